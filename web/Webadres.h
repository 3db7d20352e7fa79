#pragma once

// Where the clock in the network listens and where it can be reached.

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Webadres {
    QHostAddress adres = QHostAddress::Any; // every address of this computer
    quint16 poort = 0;
};

// "[ADRES:]POORT" as the command line and klok.ini give it: a port of 1 to 65535 (0: one
// the system finds free, which the addresses then show),
// perhaps after an IPv4 address, an IPv6 address in brackets, or "localhost". Nothing
// when the text is not of that form; the reason then in *fout.
std::optional<Webadres> LeesWebadres(const QString &tekst, QString *fout = nullptr);

// The addresses a browser on the network can open: http://ADRES:POORT/ for each address
// the server listens on. For a server on every address, the addresses of the running
// network interfaces, IPv4 first; the loopback address only when there is no other.
QStringList Paginaadressen(const Webadres &luistert, const QList<QHostAddress> &eigen);

// What the bounds on one address count as one: an IPv4 address (also as it comes over
// IPv6), or an IPv6 network of /64, which one device may fill with addresses of its own.
QString Adresgroep(const QHostAddress &adres);

// This computer's addresses, of the interfaces that are up, as Paginaadressen takes them.
QList<QHostAddress> EigenAdressen();

// The names by which a page of this computer comes: its addresses, "localhost", the
// computer's host name, alone and with its domain or ".local".
QStringList EigenNamen(const QList<QHostAddress> &eigen);

// Whether a page whose origin is `origin` (the browser's Origin header) was served by
// this clock: http, one of this computer's names, this port. A page of any other origin
// may watch but never control the clock; one that names no origin controls nothing.
bool IsEigenOorsprong(const QString &origin, const QStringList &namen, quint16 poort);

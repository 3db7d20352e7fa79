#pragma once

// Sends what the program writes on standard error into a file of its own for as long as
// it lives; Tekst reads what has come so far, also while it lives.

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

class Stderrvanger
{
public:
    Stderrvanger()
    {
        if (!m_bestand.open())
            qFatal("cannot open a file for standard error");
        std::fflush(stderr);
        m_oud = dup(STDERR_FILENO);
        dup2(m_bestand.handle(), STDERR_FILENO);
    }
    ~Stderrvanger()
    {
        std::fflush(stderr);
        dup2(m_oud, STDERR_FILENO);
        close(m_oud);
    }
    Stderrvanger(const Stderrvanger &) = delete;
    Stderrvanger &operator=(const Stderrvanger &) = delete;

    QByteArray Tekst()
    {
        std::fflush(stderr);
        QFile lezer(m_bestand.fileName());
        return lezer.open(QIODevice::ReadOnly) ? lezer.readAll() : QByteArray("(unreadable)");
    }

private:
    QTemporaryFile m_bestand;
    int m_oud = -1;
};

#pragma once

// Turns the operating system's requests to end the program (SIGTERM, SIGHUP, SIGINT)
// into a Qt signal on the GUI thread, where closing can write the settings safely.

#include <QObject>

class QSocketNotifier;

class Afsluitsignalen : public QObject
{
    Q_OBJECT
public:
    explicit Afsluitsignalen(QObject *parent = nullptr);
    ~Afsluitsignalen() override;

Q_SIGNALS:
    void afsluiten();

private:
    QSocketNotifier *m_melder = nullptr;
};

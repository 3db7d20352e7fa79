/*
 * Carries a signal from its handler into Qt's event loop over a socket pair: the handler writes a
 * byte to end 0, and the notifier on end 1 removes it and emits afsluiten.
 */
#include "app/Afsluitsignalen.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int signaalpaar[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
extern "C" void OpSignaal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signaalpaar[0], &byte, 1);
}
} // namespace

Afsluitsignalen::Afsluitsignalen(QObject *parent) : QObject(parent)
{
    // Without the pair no handlers are installed, so the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signaalpaar) != 0)
        return;
    m_melder = new QSocketNotifier(signaalpaar[1], QSocketNotifier::Read, this);
    // The byte must be read, or the notifier would fire again at once.
    connect(m_melder, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto n = ::read(signaalpaar[1], &byte, 1);
        Q_EMIT afsluiten();
    });
    struct sigaction actie = {};
    actie.sa_handler = OpSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    for (const int signaal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signaal, &actie, nullptr);
}

Afsluitsignalen::~Afsluitsignalen() = default;

#else

Afsluitsignalen::Afsluitsignalen(QObject *parent) : QObject(parent) {}
Afsluitsignalen::~Afsluitsignalen() = default;

#endif

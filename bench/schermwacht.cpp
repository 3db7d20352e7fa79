// Watches a window on an X server and writes a line for every rectangle of it that is
// drawn on, with the moment it was seen:
//
//   schermwacht WINDOW_ID
//   <monotonic nanoseconds> <x> <y> <width> <height>
//
// The moment is CLOCK_MONOTONIC, the clock that the program's own timers run on, read as
// the X server's report arrives. The server reports each drawing request as it carries it
// out, so nothing is polled and the window's program is not slowed down. Runs until the
// window goes away or a termination signal comes.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>

namespace
{

volatile std::sig_atomic_t stoppen = 0;

void Stop(int)
{
    stoppen = 1;
}

long long Nu()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window venster = std::strtoul(argv[1], nullptr, 0);
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "schermwacht: no X server\n");
        return 1;
    }
    int damageEvent = 0, damageFout = 0;
    if (!XDamageQueryExtension(x, &damageEvent, &damageFout)) {
        std::fprintf(stderr, "schermwacht: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSelectInput(x, venster, StructureNotifyMask);
    // Every drawing request as its own rectangle, as the server carries it out.
    const Damage damage = XDamageCreate(x, venster, XDamageReportRawRectangles);
    XSync(x, False);

    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    pollfd wacht{ConnectionNumber(x), POLLIN, 0};
    bool weg = false;
    while (!stoppen && !weg) {
        if (XPending(x) == 0) {
            // A signal interrupts the wait, so the loop can end.
            if (poll(&wacht, 1, 1000) < 0)
                continue;
            if (XPending(x) == 0)
                continue;
        }
        XEvent e;
        XNextEvent(x, &e);
        const long long moment = Nu();
        if (e.type == damageEvent + XDamageNotify) {
            const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(e);
            std::printf("%lld %d %d %d %d\n", moment, d.area.x, d.area.y, d.area.width,
                        d.area.height);
            std::fflush(stdout);
        } else if (e.type == DestroyNotify) {
            weg = true; // and its damage object with it
        }
    }
    if (!weg)
        XDamageDestroy(x, damage);
    XCloseDisplay(x);
    return 0;
}

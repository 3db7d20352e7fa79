// Keeping the screen awake on Linux: the desktop's screen saver service on the session
// bus, and on X11 also the X server's own screen saver and power saving, which a bare
// window manager leaves to the server.

#include "engine/Wakkerhouder.h"
#include "platform/DbusWakkerhouder.h"

#include <QGuiApplication>

#include <optional>

#if QT_CONFIG(xcb)
// After every Qt header: Xlib defines macros (None, Bool, Status …) that Qt's use too.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace
{

#if QT_CONFIG(xcb)
// Suspends the X server's screen saver, and with it its power saving, while held, and
// wakes the screen when the hold begins. The server ends the suspension by itself should
// the program die without giving it back.
class X11Wakkerhouder final : public Wakkerhouder
{
public:
    ~X11Wakkerhouder() override { LaatLos(); }

    void Houd() override { m_gehouden = Zet(true); }
    void LaatLos() override
    {
        if (m_gehouden)
            Zet(false);
        m_gehouden = false;
    }

private:
    static Display *Scherm()
    {
        const auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->display() : nullptr;
    }

    bool Zet(bool onderbreken)
    {
        Display *scherm = Scherm();
        if (!scherm)
            return false; // not on X11: Wayland, or no display at all
        if (!m_kan) {
            int gebeurtenis = 0, fout = 0, hoofd = 0, onder = 0;
            // Suspend came with version 1.1 of the extension.
            m_kan = XScreenSaverQueryExtension(scherm, &gebeurtenis, &fout) &&
                    XScreenSaverQueryVersion(scherm, &hoofd, &onder) &&
                    (hoofd > 1 || (hoofd == 1 && onder >= 1));
        }
        if (!*m_kan)
            return false;
        XScreenSaverSuspend(scherm, onderbreken ? True : False);
        // The suspension keeps the screen saver from coming on, but leaves it on if it
        // already is: the clock may take the Start key only after a signal of some
        // seconds, while the screen saver was timed from the key itself.
        if (onderbreken)
            XResetScreenSaver(scherm);
        XFlush(scherm);
        return true;
    }

    std::optional<bool> m_kan;
    bool m_gehouden = false;
};
#endif

class SysteemWakkerhouder final : public Wakkerhouder
{
public:
    void Houd() override
    {
        m_bus.Houd();
#if QT_CONFIG(xcb)
        m_x11.Houd();
#endif
    }

    void LaatLos() override
    {
        m_bus.LaatLos();
#if QT_CONFIG(xcb)
        m_x11.LaatLos();
#endif
    }

private:
    DbusWakkerhouder m_bus;
#if QT_CONFIG(xcb)
    X11Wakkerhouder m_x11;
#endif
};

} // namespace

std::unique_ptr<Wakkerhouder> MaakSysteemWakkerhouder()
{
    return std::make_unique<SysteemWakkerhouder>();
}

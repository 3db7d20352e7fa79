// Keeping the screen awake on Windows: the thread's execution state keeps the display on
// and the computer out of sleep. That leaves the screen saver, which Windows starts by
// asking the foreground window, the full-screen clock: while held, the clock says no.

#include "engine/Wakkerhouder.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

namespace
{

class WindowsWakkerhouder final : public Wakkerhouder, private QAbstractNativeEventFilter
{
public:
    ~WindowsWakkerhouder() override
    {
        if (m_gehouden)
            LaatLos();
        if (m_filterGeplaatst && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void Houd() override
    {
        // Called on the GUI thread, which lives as long as the program: the state holds
        // until it is given back on the same thread.
        SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
        if (!m_filterGeplaatst && QCoreApplication::instance()) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_filterGeplaatst = true;
        }
        m_gehouden = true;
    }

    void LaatLos() override
    {
        SetThreadExecutionState(ES_CONTINUOUS);
        m_gehouden = false;
    }

private:
    bool nativeEventFilter(const QByteArray &soort, void *bericht, qintptr *uitkomst) override
    {
        if (!m_gehouden || soort != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(bericht);
        if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != SC_SCREENSAVE)
            return false;
        *uitkomst = 0;
        return true;
    }

    bool m_gehouden = false;
    bool m_filterGeplaatst = false;
};

} // namespace

std::unique_ptr<Wakkerhouder> MaakSysteemWakkerhouder()
{
    return std::make_unique<WindowsWakkerhouder>();
}

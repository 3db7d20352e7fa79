#pragma once

// Several screens on the offscreen platform, plugged in, unplugged and changed while a
// test runs. The platform takes its screens from a file when the application starts and
// a new list at any moment through its native interface; it tells the application as a
// window system does (screenAdded, screenRemoved, geometryChanged). A window manager it
// has not: what one does when a screen changes (fit a maximised window to it again) the
// test does itself with Maximaliseer.

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

struct Testscherm {
    QString naam;
    QRect vlak;
};

inline QJsonObject Schermconfiguratie(const QList<Testscherm> &schermen)
{
    QJsonArray lijst;
    for (const Testscherm &s : schermen)
        lijst.append(QJsonObject{{"name", s.naam},
                                 {"x", s.vlak.x()},
                                 {"y", s.vlak.y()},
                                 {"width", s.vlak.width()},
                                 {"height", s.vlak.height()},
                                 {"logicalDpi", 96},
                                 {"dpr", 1.0}});
    return QJsonObject{{"screens", lijst}};
}

// The screens the application starts with; call before the application object is made.
inline void ZetBeginschermen(const QList<Testscherm> &schermen, const QTemporaryDir &map)
{
    QFile bestand(map.filePath(QStringLiteral("schermen.json")));
    if (!bestand.open(QIODevice::WriteOnly))
        qFatal("cannot write the screens of the offscreen platform");
    bestand.write(QJsonDocument(Schermconfiguratie(schermen)).toJson());
    bestand.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bestand.fileName().toLocal8Bit());
}

// The screens from now on: those missing are unplugged, the new ones plugged in, and
// those of a known name set to their new place and size. The events of the change are
// handled before this returns.
inline void ZetSchermen(const QList<Testscherm> &schermen)
{
    QPlatformNativeInterface *platform = QGuiApplication::platformNativeInterface();
    using Zet = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    const auto zet = reinterpret_cast<Zet>(
        platform ? platform->nativeResourceForIntegration("setConfiguration") : nullptr);
    if (!zet)
        qFatal("the platform takes no new screens; the tests need the offscreen platform");
    zet(Schermconfiguratie(schermen), platform);
    QCoreApplication::processEvents();
}

// What a window manager does to a maximised window whose screen changed: fit it to the
// free area of its screen again.
inline void Maximaliseer(QWindow *venster)
{
    venster->handle()->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
}

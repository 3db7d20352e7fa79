#pragma once

// The offscreen platform takes the size of its screen from a file; this writes one and
// points the platform at it. Call before the application object is made. A test run on
// another platform (a real display) keeps that platform and its screen.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// maat: "WIDTHxHEIGHT" in pixels, at 96 dots per inch.
inline void ZetOffscreenScherm(const QByteArray &maat, const QTemporaryDir &map)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QList<QByteArray> delen = maat.split('x');
    if (delen.size() != 2)
        qFatal("a screen size is WIDTHxHEIGHT");
    QFile bestand(map.filePath(QStringLiteral("scherm.json")));
    if (!bestand.open(QIODevice::WriteOnly))
        qFatal("cannot write the screen of the offscreen platform");
    bestand.write(R"({"screens": [{"name": "klok", "x": 0, "y": 0, "width": )" + delen[0] +
                  R"(, "height": )" + delen[1] + R"(, "logicalDpi": 96, "dpr": 1}]})");
    bestand.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bestand.fileName().toLocal8Bit());
}

/*
 * Loads Qt's base catalogue for Dutch from Qt's own translations directory and installs it
 * application-wide.
 */
#include "window/QtTeksten.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *LaadQtTeksten()
{
    auto *vertaling = new QTranslator(QCoreApplication::instance());
    if (vertaling->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(vertaling))
        return vertaling;
    // A translator that failed to load or install would otherwise stay with the application until
    // exit.
    delete vertaling;
    return nullptr;
}

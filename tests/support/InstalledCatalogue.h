#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

// The app's compiled catalogue for `language` from `folder`, Qt's own (key
// names such as "Leertaste") where Qt has one, and the locale, while it lives.
struct InstalledCatalogue {
    QTranslator translator;
    QTranslator qt;
    QLocale previous;
    bool loaded = false;
    InstalledCatalogue(const QString& language, const QString& folder)
    {
        loaded = translator.load(QStringLiteral("quorent_") + language, folder)
            && QCoreApplication::installTranslator(&translator);
        if (qt.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        QLocale::setDefault(QLocale(language));
    }
    ~InstalledCatalogue()
    {
        QCoreApplication::removeTranslator(&qt);
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(previous);
    }
};

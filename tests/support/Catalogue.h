#pragma once

// The app's catalogue for a language (as lrelease compiled it for the app;
// the test's target uses quorent_use_catalogues), Qt's own where Qt has one,
// and the language's locale, while it lives.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

struct Catalogue {
    QTranslator translator;
    QTranslator qt;
    QLocale previous;
    bool loaded = false;
    explicit Catalogue(const QString& language)
    {
        loaded = translator.load(QStringLiteral("quorent_") + language, QStringLiteral(QUORENT_QM_DIR))
            && QCoreApplication::installTranslator(&translator);
        if (qt.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        QLocale::setDefault(QLocale(language));
    }
    ~Catalogue()
    {
        QCoreApplication::removeTranslator(&qt);
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(previous);
    }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
};

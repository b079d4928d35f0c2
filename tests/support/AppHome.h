#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A home folder for running the real app in a test: its own settings file,
// seeded so that nothing the app does at launch reaches the internet (the
// update check goes to a closed local port) and the consent window stays shut.
class AppHome {
public:
    static QJsonObject typed(const char* type, const QJsonValue& value)
    {
        return QJsonObject { { QStringLiteral("type"), QLatin1String(type) }, { QStringLiteral("value"), value } };
    }

    explicit AppHome(QJsonObject extraValues = {})
    {
        QJsonObject values {
            { QStringLiteral("updateChecker_apiBase"), typed("string", QStringLiteral("http://127.0.0.1:9")) },
            { QStringLiteral("analyticsConsentShown"), typed("bool", true) },
        };
        for (auto it = extraValues.begin(); it != extraValues.end(); ++it)
            values.insert(it.key(), it.value());
        QDir().mkpath(m_dir.filePath(QStringLiteral(".config/Quorent")));
        QFile file(settingsPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject { { QStringLiteral("format"), QStringLiteral("quorent-defaults") },
                                         { QStringLiteral("version"), 1 }, { QStringLiteral("values"), values } })
                           .toJson());
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral(".config/Quorent/defaults.json")); }

    // `base` with HOME pointing here and the XDG folders following it. The
    // app's info lines are on, so a test can follow what it does.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const
    {
        base.insert(QStringLiteral("HOME"), path());
        base.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorent.*=true"));
        for (const char* var : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            base.remove(QString::fromLatin1(var));
        return base;
    }

private:
    QTemporaryDir m_dir;
};

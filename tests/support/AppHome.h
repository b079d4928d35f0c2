#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

// A home folder for running the real app in a test: its own settings file,
// seeded so that nothing the app does at launch reaches the internet (the
// update check goes to a closed local port) and the consent window stays shut.
class AppHome {
public:
    static QJsonObject typed(const char* type, const QJsonValue& value)
    {
        return QJsonObject { { QStringLiteral("type"), QLatin1String(type) }, { QStringLiteral("value"), value } };
    }

    // Made in `parent` (a file system of the test's own) when given, else
    // in the temporary folder.
    explicit AppHome(QJsonObject extraValues = {}, const QString& parent = {})
        : m_dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/quorent-home-XXXXXX"))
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

    // A block as the app stores it, times in seconds since 2001-01-01 UTC.
    static QJsonObject task(const QString& title, const QDateTime& start, const QDateTime& end)
    {
        constexpr qint64 referenceEpoch = 978307200; // 2001-01-01 UTC
        const double startTime = double(start.toSecsSinceEpoch() - referenceEpoch);
        const QJsonObject task {
            { QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() },
            { QStringLiteral("title"), title },
            { QStringLiteral("emoji"), QStringLiteral("⏱") },
            { QStringLiteral("colorIndex"), 2 },
            { QStringLiteral("durationIndex"), 2 },
            { QStringLiteral("timeIndex"), 0 },
            { QStringLiteral("createdAt"), startTime },
            { QStringLiteral("startTime"), startTime },
            { QStringLiteral("endTime"), double(end.toSecsSinceEpoch() - referenceEpoch) },
            { QStringLiteral("isTimerTask"), false },
            { QStringLiteral("isCompleted"), false },
            { QStringLiteral("checklist"), QJsonArray() },
        };
        return task;
    }
    // `task` as QUORENT_TEST_ADD_TASK takes it.
    static QString addTaskValue(const QJsonObject& task)
    {
        return QString::fromUtf8(QJsonDocument(task).toJson(QJsonDocument::Compact));
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral(".config/Quorent/defaults.json")); }

    // The task list the app saved (JSON), empty when there is none: in the
    // settings file, or once large in a file of its own beside it.
    QByteArray savedTasks() const
    {
        const QJsonObject stored = savedSetting(QStringLiteral("LocalTasksStorage"));
        const QString side = stored.value(QStringLiteral("file")).toString();
        if (!side.isEmpty()) {
            QFile file(m_dir.filePath(QStringLiteral(".config/Quorent/defaults.values/") + side));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return QByteArray::fromBase64(stored.value(QStringLiteral("value")).toString().toLatin1());
    }

    // A value as the settings file holds it ({"type": …, "value": …}); empty when absent.
    QJsonObject savedSetting(const QString& key) const
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("values"))
            .toObject()
            .value(key)
            .toObject();
    }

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
    // environment() for an app with no desktop of its own: the offscreen
    // platform and no session bus, so nothing reaches a real desktop.
    QProcessEnvironment offscreenEnvironment() const
    {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-test-bus"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

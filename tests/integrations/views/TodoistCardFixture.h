#pragma once

// The Todoist card in a host, over a client, a task store and a clock of its
// own, and the projects and tasks Todoist's API v1 sends, for the card tests.

#include "CardParts.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/views/TodoistCardView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

namespace todoist_card_test {

inline const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
inline const QString kToken = QStringLiteral("todoist-token");
inline const QString kTodoist = QStringLiteral("todoist");

// A project and an open task as Todoist's API v1 sends them.
inline QJsonObject project(const char* id, const char* name)
{
    return { { "id", QString::fromLatin1(id) }, { "name", QString::fromLatin1(name) }, { "color", "grey" },
        { "child_order", 1 }, { "is_archived", false }, { "is_deleted", false }, { "is_favorite", false },
        { "is_shared", false }, { "view_style", "list" } };
}

inline QJsonObject task(
    const char* id, const char* projectId, int priority, const char* due, const char* zone = nullptr)
{
    QJsonObject t { { "id", QString::fromLatin1(id) }, { "user_id", "6Jf8VQXxpwv56VQ0" },
        { "project_id", QString::fromLatin1(projectId) },
        { "content", QStringLiteral("Task %1").arg(QString::fromLatin1(id)) }, { "description", "Notes" },
        { "checked", false }, { "is_deleted", false }, { "labels", QJsonArray() }, { "child_order", 1 },
        { "priority", priority }, { "due", QJsonValue() } };
    if (due)
        t.insert("due",
            QJsonObject { { "date", QString::fromLatin1(due) }, { "is_recurring", false }, { "string", "soon" },
                { "timezone", zone ? QJsonValue(QString::fromLatin1(zone)) : QJsonValue() } });
    return t;
}

struct Fixture : CardParts<Fixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    // 23:30, so the added block runs into the next day.
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(23, 30)) };
    TaskManager store { defaults, clock };
    TodoistManager todoist { defaults, keychain };
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    bool closed = false;
    QWidget host;
    TodoistCardView* card = nullptr;

    explicit Fixture(const QUrl& base)
    {
        settings::todoistBaseUrl.write(defaults, base.toString());
        todoist.setUsageRecorder([this](const QString& e, const QMap<QString, QString>& p) { record(e, p); });
        todoist.setTaskStore(&store);
        TodoistCardView::Dependencies d;
        d.todoist = &todoist;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.setShowing = [this](bool on) { closed = !on; };
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) { record(e, p); };
        card = new TodoistCardView(d);
        place(kTheme);
    }
    void record(const QString& event, const QMap<QString, QString>& properties)
    {
        events.append({ event, properties });
        tokenStoredAtEvent.append(keychain
                                      .loadString(QString::fromLatin1(KeychainStore::service),
                                          QString::fromLatin1(keychain_account::todoistApiToken))
                                      .ok());
    }
    bool connectAndLoad()
    {
        todoist.verifyAndConnect(kToken);
        return QTest::qWaitFor(
            [this] {
                return todoist.isConnected() && !todoist.tasks().isEmpty() && !todoist.isFetchingTasks()
                    && !todoist.projects().isEmpty();
            },
            quorent_test::waitDeadlineMs);
    }
};

} // namespace todoist_card_test

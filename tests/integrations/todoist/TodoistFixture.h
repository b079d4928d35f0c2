#pragma once

// What the Todoist client's tests share: a fixture with its own settings,
// keyring, clock and task store, waits, and the projects, tasks and id pairs
// Todoist's API v1 sends.

#include "integrations/ClientFixture.h"
#include "integrations/todoist/TodoistManager.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <memory>

namespace todoist_test {

inline const QString kAccount = QString::fromLatin1(keychain_account::todoistApiToken);
inline const QString kGoodToken = QStringLiteral("todoist-token");
inline const QString kSelectionKey = QLatin1String(settings::todoistSelectedProjectsKey);
inline const QString kTodoist = QStringLiteral("todoist");

inline QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

struct Fixture : ClientFixture {
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    TaskManager store { defaults, clock };
    std::unique_ptr<TodoistManager> todoist;

    explicit Fixture(const QUrl& base)
    {
        settings::todoistBaseUrl.write(defaults, base.toString());
        make();
    }
    void make()
    {
        todoist = std::make_unique<TodoistManager>(defaults, keychain);
        todoist->setUsageRecorder(recorder());
        todoist->setTaskStore(&store);
    }
    // A block on the board linked to the Todoist task `id`.
    void addBlock(const QString& id, bool completed = false)
    {
        Task block;
        block.id = QUuid::createUuid();
        block.title = QStringLiteral("Block ") + id;
        block.todoistTaskID = id;
        block.isCompleted = completed;
        store.addTask(block);
    }
    QStringList linkedIds() const
    {
        QStringList out;
        for (const Task& t : store.tasks())
            out << t.todoistTaskID.value_or(QString());
        return out;
    }
    std::optional<QString> storedToken() const { return storedSecret(kAccount); }
    QStringList storedSelection() const { return storedTexts(kSelectionKey); }
};

inline bool settle(TodoistManager& todoist, int timeoutMs = quorent_test::waitDeadlineMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QTest::qWait(20);
        if (!todoist.isVerifying() && !todoist.isFetchingTasks())
            return true;
    }
    return false;
}

// Connects with the fake's token and waits for projects and tasks.
inline bool connectAndLoad(Fixture& f)
{
    f.todoist->verifyAndConnect(kGoodToken);
    if (!settle(*f.todoist) || !f.todoist->isConnected())
        return false;
    return QTest::qWaitFor(
        [&] { return !f.todoist->tasks().isEmpty() && !f.todoist->isFetchingTasks(); }, quorent_test::waitDeadlineMs);
}

inline QStringList paths(const QJsonArray& requests)
{
    QStringList out;
    for (const QJsonValue& r : requests)
        out << r.toObject().value(QStringLiteral("path")).toString();
    return out;
}

inline QStringList names(const QList<TodoistProject>& projects)
{
    QStringList out;
    for (const TodoistProject& p : projects)
        out << p.name;
    return out;
}

inline QStringList taskIds(const QList<TodoistTask>& tasks)
{
    QStringList out;
    for (const TodoistTask& t : tasks)
        out << t.id;
    return out;
}

inline QJsonObject task(const QString& id, const QString& project)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("user_id"), QStringLiteral("6Jf8VQXxpwv56VQ0") },
        { QStringLiteral("project_id"), project }, { QStringLiteral("content"), QStringLiteral("Do") },
        { QStringLiteral("description"), QString() }, { QStringLiteral("priority"), 1 },
        { QStringLiteral("checked"), false }, { QStringLiteral("is_deleted"), false },
        { QStringLiteral("labels"), QJsonArray() }, { QStringLiteral("due"), QJsonValue() },
        { QStringLiteral("child_order"), 1 } };
}

inline QJsonObject project(const QString& id, const QString& name)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("name"), name }, { QStringLiteral("color"), "grey" },
        { QStringLiteral("child_order"), 1 }, { QStringLiteral("is_archived"), false },
        { QStringLiteral("is_deleted"), false }, { QStringLiteral("is_favorite"), false },
        { QStringLiteral("is_shared"), false }, { QStringLiteral("view_style"), QStringLiteral("list") } };
}

inline QJsonObject pair(const char* oldId, const char* newId)
{
    return { { QStringLiteral("old_id"), QString::fromLatin1(oldId) },
        { QStringLiteral("new_id"), QString::fromLatin1(newId) } };
}

// Three v1 projects, two of them known by the ids of the retired APIs too,
// with one task each.
inline QJsonObject carriedOverState()
{
    return { { "projects",
                 QJsonArray { project("6Home0000000000a", "Home"), project("6Work0000000000b", "Work"),
                     project("6Garden00000000c", "Garden") } },
        { "tasks",
            QJsonArray { task("6tHome000000000a", "6Home0000000000a"), task("6tWork000000000b", "6Work0000000000b"),
                task("6tGarden0000000c", "6Garden00000000c") } },
        { "idMappings",
            QJsonObject { { "projects",
                QJsonArray { pair("2203306141", "6Home0000000000a"), pair("2203306142", "6Work0000000000b") } } } } };
}

inline QStringList sorted(const QSet<QString>& ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

inline int countOf(const QJsonArray& requests, const QString& prefix)
{
    int n = 0;
    for (const QString& path : paths(requests))
        n += path.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace todoist_test

#pragma once

#include "model/DayIndex.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// Small task fixtures for the schedule tests: local times written as
// "2026-12-13 09:30" (seconds optional).
namespace schedulefixture {

inline QDateTime at(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    return t;
}

// A block from `start` to `end`; an empty start gives a task without times,
// created at `created` (default: a day before everything).
inline Task task(const QString& title, const QString& start, const QString& end = QString(),
    const QString& created = QStringLiteral("2026-01-01 08:00"))
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = at(created);
    if (!start.isEmpty())
        t.startTime = at(start);
    if (!end.isEmpty())
        t.endTime = at(end);
    return t;
}

inline QStringList titles(const QList<Task>& tasks)
{
    QStringList result;
    for (const Task& t : tasks)
        result << t.title;
    return result;
}

// The same tasks in a store, for the answers taken from its day index.
struct IndexedStore {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    TaskManager store { defaults, clock };
    explicit IndexedStore(const QList<Task>& tasks)
    {
        for (const Task& t : tasks)
            store.addTask(t);
    }
    const DayIndex& index() { return DayIndex::of(store); }
};

} // namespace schedulefixture

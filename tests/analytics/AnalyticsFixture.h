#pragma once

#include "model/DayIndex.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUuid>

// Tasks for the analytics tests, in local time, in a month without a
// daylight-saving change on either hemisphere.
namespace analyticsfixture {

// Wednesday 15 July 2026, 14:00.
inline QDateTime at(int day, int hour, int minute = 0, int month = 7, int year = 2026)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}
inline const QDateTime kNow = at(15, 14);

// A block from `start` lasting `minutes`, with times set.
inline Task block(
    const QDateTime& start, int minutes, const QString& title = QStringLiteral("Write"), bool completed = false)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.createdAt = start.addDays(-1);
    task.startTime = start;
    task.endTime = start.addSecs(qint64(minutes) * 60);
    task.isCompleted = completed;
    task.durationIndex = 2;
    return task;
}

// A task without times: created at `created`, its length from the bucket.
inline Task unscheduled(const QDateTime& created, qint64 durationIndex, const QString& title = QStringLiteral("Plan"))
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.createdAt = created;
    task.durationIndex = durationIndex;
    return task;
}

// The same tasks in a store, for the figures taken through its day index.
struct IndexedTasks {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    TaskManager store { defaults, clock };
    explicit IndexedTasks(const QList<Task>& tasks)
    {
        for (const Task& t : tasks)
            store.addTask(t);
    }
    const DayIndex& index() { return DayIndex::of(store); }
};

} // namespace analyticsfixture

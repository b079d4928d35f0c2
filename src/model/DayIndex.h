#pragma once

#include "model/DayProgress.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <limits>
#include <utility>
#include <vector>

class TaskManager;

// The store's block times, sorted, for the questions asked every second:
// which block runs, which is next, which ends passed, and the day's numbers.
// Kept from the store's added, updated and removed signals and rebuilt on
// the first question after a change of times (an edit of notes or a
// checklist costs nothing). Every answer equals the rule over the plain list
// (runningTask, nextTask, dayProgress), found by binary search on UTC
// milliseconds. The tasks returned are the store's own, valid until its next
// change.
class DayIndex : public QObject {
    Q_OBJECT
public:
    struct BlockEnd {
        QUuid id;
        qint64 endMs = 0;
        friend bool operator==(const BlockEnd&, const BlockEnd&) = default;
    };

    explicit DayIndex(TaskManager& store);
    // The index of the store, made on first use as a child of the store.
    static DayIndex& of(TaskManager& store);

    TaskManager& store() const { return m_store; }

    // The first task in store order whose span holds the moment.
    const Task* runningTask(qint64 nowMs) const;
    const Task* runningTask(const QDateTime& now) const;
    // The earliest start strictly after the moment, first in store order among equals.
    const Task* nextTask(qint64 afterMs) const;
    const Task* nextTask(const QDateTime& after) const;
    // The tasks whose end lies in (afterMs, untilMs], by end, then store order.
    QList<BlockEnd> endsBetween(qint64 afterMs, qint64 untilMs) const;
    // The logical day holding `now`, from its tasks alone.
    DayProgress dayProgress(const QDateTime& now, int dayStartMinutes) const;

    // The store places of the tasks whose start (or creation, when
    // unscheduled) lies in [fromMs, untilMs), in store order.
    QList<qsizetype> placesStartingBetween(qint64 fromMs, qint64 untilMs) const;
    // Those tasks themselves, less any whose start is no time (it places a
    // task nowhere); none when either bound is no time.
    QList<Task> tasksStartingBetween(const QDateTime& from, const QDateTime& until) const;
    // How many tasks start (or were made, when unscheduled) in [fromMs, untilMs).
    qsizetype countStartingBetween(qint64 fromMs, qint64 untilMs) const;
    // The start (or creation, when unscheduled) and the deadline of the task
    // at a store place, in UTC milliseconds; an absent or invalid time is
    // below every instant.
    qint64 anchorMs(qsizetype place) const;
    qint64 deadlineMs(qsizetype place) const;

    // How often the sorted tables were built (for tests of what a change costs).
    int rebuildCount() const { return m_rebuilds; }

private:
    // A task's instants in milliseconds; absent ones as `none`.
    struct Times {
        static constexpr qint64 none = std::numeric_limits<qint64>::min();
        qint64 start = none;
        qint64 end = none;
        qint64 createdAt = none;
        qint64 deadline = none;
        static Times of(const Task& task);
        bool operator==(const Times&) const = default;
    };
    // An instant and the task's place in the store.
    using Entry = std::pair<qint64, qsizetype>;

    void tasksUpdated(const QList<QUuid>& ids);
    void ensureBuilt() const;
    void rebuild() const;
    const Task* at(qsizetype position) const;

    TaskManager& m_store;

    mutable bool m_dirty = true;
    mutable int m_rebuilds = 0;
    mutable qsizetype m_builtSize = 0;
    // The times the tables hold, by place in the store.
    mutable std::vector<Times> m_times;
    mutable QSet<QUuid> m_duplicateIDs;
    // Sorted by instant, then store place.
    mutable std::vector<Entry> m_starts;
    mutable std::vector<Entry> m_ends;
    // Start, or creation without a start: what places a task in a day.
    mutable std::vector<Entry> m_dayKeys;
    // The running block as a step function: from m_steps[i].first on (until
    // the next step) the task at m_steps[i].second runs, or none for -1.
    mutable std::vector<Entry> m_steps;
};

#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TaskManager;

// What the day list shows, apart from the drawing: its two sections, the
// summary line, the current block and the texts of a row.
namespace daylist {

struct Sections {
    // By start (stable); a task with a start but no end counts as scheduled.
    QList<Task> scheduled;
    // Without a start, by creation (stable).
    QList<Task> unscheduled;
};
Sections split(const QList<Task>& tasks);

// Whole minutes of the blocks with both times, none counted below zero.
qint64 plannedMinutes(const QList<Task>& tasks);
// "5 blocks · 3h 30m · 2 done": the duration only above zero, the done count
// only above zero. Empty for no tasks.
QString summary(const QList<Task>& tasks);

// The block runs now: `date` is today and start <= now < end.
bool isCurrent(const Task& task, const QDateTime& date, const QDateTime& now);

// The row's times in "h:mm a" or "HH:mm"; "—" without a start.
QString startText(const Task& task, bool use24Hour);
// Empty unless the task has both times.
QString endText(const Task& task, bool use24Hour);
// The block's length (at least a minute) with both times, else the
// duration bucket's label, else "—".
QString lengthText(const Task& task);

// A row's done toggle, given the row's copy of the task. An open task is
// completed by the store; a done one is reopened: only its stored
// `isCompleted` changes, so fields edited elsewhere since the row was built
// are never overwritten. Nothing for a task the store no longer has.
void toggleDone(TaskManager& store, const Task& copy);

} // namespace daylist

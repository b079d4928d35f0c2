#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>

// Instants are compared as UTC milliseconds. DayIndex gives the same answers
// without walking the list.

// Orders two tasks by start, strictly earlier first; a task without a start
// counts as starting in the distant future. Equal starts compare false both
// ways, so a stable sort keeps them in store order.
bool compareByStartTime(const Task& a, const Task& b);

// The running block: the first task in store order whose span holds `now`
// (start <= now < end). Completion is not consulted.
const Task* runningTask(const QList<Task>& tasks, const QDateTime& now);

// The next block: the earliest start strictly after `moment`, the first in
// store order among equal starts. Tasks without a start are never next.
const Task* nextTask(const QList<Task>& tasks, const QDateTime& moment);

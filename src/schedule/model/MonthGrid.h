#pragma once

#include "model/Task.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

// One cell of the month view: a date at its logical day start and the
// tasks whose order key (start, else creation) lies in that logical day,
// completed ones too, in schedule order.
struct MonthDay {
    QDate date;
    QDateTime day;
    bool inMonth = false;
    bool isToday = false;
    QList<Task> tasks;

    // How many tasks get no chip.
    int overflow(int maxChips) const { return qMax(0, int(tasks.size()) - maxChips); }
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

class DayIndex;

// The month view's model: six weeks of days from the week that holds the
// 1st, so always 42 cells. Each cell's window ends where the next date's
// logical day starts, so across a daylight-saving change every task is in
// exactly one cell. Built with one pass over the tasks.
struct MonthGrid {
    static constexpr int cellCount = 42;
    static constexpr int maxChips = 3;

    QDate monthStart;
    QList<MonthDay> days;

    static MonthGrid build(
        const QDateTime& month, const QList<Task>& tasks, int dayStartMinutes, Qt::DayOfWeek firstWeekday, QDate today);
    // The same from the store's day index: one pass over the six weeks' tasks only.
    static MonthGrid build(
        const QDateTime& month, const DayIndex& index, int dayStartMinutes, Qt::DayOfWeek firstWeekday, QDate today);
};

namespace monthgrid {

// The locale's one- or two-letter weekday names, beginning at `firstWeekday`.
QStringList weekdaySymbols(Qt::DayOfWeek firstWeekday);
// "9:05 AM Standup" or "09:05 Standup"; the title alone for a task without a start.
QString chipText(const Task& task, bool use24Hour);

} // namespace monthgrid

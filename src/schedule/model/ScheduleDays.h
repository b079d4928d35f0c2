#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "schedule/model/ScheduleViewMode.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <optional>

class DayIndex;

// The schedule drawer's day arithmetic. A day is shown by the instant at its
// logical day start; the logical day runs to the next date's start, so a
// daylight-saving day is 23 or 25 hours long and no task is listed twice or
// lost. Everything is in local time.
namespace scheduledays {

// The start of the logical day that holds `now`.
QDateTime logicalToday(const QDateTime& now, int dayStartMinutes);

// The seven days of the week that holds the logical day of `selectedDay`,
// starting on `firstWeekday`, each at its logical day start.
QList<QDateTime> weekDays(const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday);

// The header's title: "EEE, MMM d" for day and list, the first and last week
// day as "MMM d" joined by " – " for week, "LLLL yyyy" for month, each as
// the locale writes that skeleton.
QString rangeTitle(ScheduleViewMode mode, const QDateTime& selectedDay, const QList<QDateTime>& weekDays,
    const QLocale& locale = QLocale());

// The logical day of `selectedDay` moved n days (day, list), 7n days (week)
// or n calendar months (month, clamped to the month's last day), at its day
// start; nothing when the date cannot be formed. Moving the date rather than
// the instant keeps a step over a daylight-saving change on the next day.
std::optional<QDateTime> step(ScheduleViewMode mode, const QDateTime& selectedDay, int n, int dayStartMinutes);

// Where a task sorts in the schedule: its start, else its creation.
QDateTime orderKey(const Task& task);
// Stable: equal keys keep their order, and tasks without a start stay among
// the others by their creation.
void sortInScheduleOrder(QList<Task>& tasks);

// The tasks whose order key lies in the logical day of `selectedDay`,
// completed ones too, in schedule order.
QList<Task> dayTasks(const QList<Task>& tasks, const QDateTime& selectedDay, int dayStartMinutes);

// The same from the store's day index, which finds the day's tasks without
// working out any other task's time.
QList<Task> dayTasks(const DayIndex& index, const QDateTime& selectedDay, int dayStartMinutes);

// Whether a task starts in the logical day of `day`; tasks without a start
// never count.
bool hasTasks(const QList<Task>& tasks, const QDateTime& day, int dayStartMinutes);
bool hasTasks(const DayIndex& index, const QDateTime& day, int dayStartMinutes);

// Where a task dropped on the pill of `day` starts: its wall time on the
// pill's calendar date (a time the clocks skip becomes the first one after,
// a repeated time its first occurrence); without a start, the logical day
// start of `day`.
QDateTime dropStart(const Task& dropped, const QDateTime& day, int dayStartMinutes);

// The events whose ids are not hidden, in their order.
QList<GoogleCalendarEvent> visibleEvents(const QList<GoogleCalendarEvent>& events, const QSet<QString>& hiddenIDs);

} // namespace scheduledays

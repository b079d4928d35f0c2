#pragma once

#include "schedule/WeekDrawerView.h"

#include <QList>
#include <memory>

class AppleCalendarManager;
class CalendarEventSource;
class DayEventSource;

// The schedule drawer with the week grid in its week-mode seam and the
// export menu in its header. The grid always shows the week of the drawer's
// selected day: the drawer's stepping moves the grid, and the grid's week
// buttons move the drawer, so the header, the grid and an export name the
// same week.
WeekDrawerView* makeScheduleDrawerWithWeek(WeekDrawerView::Dependencies dependencies);

// The schedule's day sources over the calendar providers, in their order:
// `localCalendar` fetches the events of any day asked for; a provider that
// keeps only today's events answers with those for today and none for
// another day, until it can fetch other days too.
QList<std::shared_ptr<DayEventSource>> scheduleDaySources(
    const QList<const CalendarEventSource*>& calendars, AppleCalendarManager* localCalendar);

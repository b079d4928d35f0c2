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

// The calendar providers the schedule asks for a day; a missing one is
// left out.
struct ScheduleCalendars {
    const CalendarEventSource* google = nullptr;
    const CalendarEventSource* outlook = nullptr;
    AppleCalendarManager* local = nullptr;
    const CalendarEventSource* calendly = nullptr;
    const CalendarEventSource* notion = nullptr;
};

// The schedule's day sources, asked in the order Google, Microsoft 365, the
// local calendar, Calendly, Notion: events that start together are listed in
// that order. Google, the local calendar, Microsoft 365, Calendly and Notion fetch
// the events of any day asked for; a provider that keeps only today's events
// answers with those for today and none for another day.
QList<std::shared_ptr<DayEventSource>> scheduleDaySources(const ScheduleCalendars& calendars);

#pragma once

#include "calendars/hidden/HiddenEventsStore.h"
#include "model/GoogleCalendarEvent.h"

#include <QString>

// What the calendar event row shows and stores when it hides its event.
namespace eventrow {

// Start and end as "h:mm a" in the current locale, joined by " – ", whatever
// the 24-hour clock setting says; no dates, also for an event over midnight.
QString timeRange(const GoogleCalendarEvent& event);

// The entry the row hides: the summary or "Calendar Event", the calendar's
// name or "Calendar" (both in the user's language), and the time range.
HiddenItem hiddenItem(const GoogleCalendarEvent& event);

} // namespace eventrow

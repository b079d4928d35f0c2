#pragma once

#include "calendars/hidden/HiddenEventsStore.h"
#include "model/GoogleCalendarEvent.h"

#include <QString>

// What the calendar event row shows and stores when it hides its event.
namespace eventrow {

// Start and end on the clock the user set, joined by " – "; no dates, also
// for an event over midnight.
QString timeRange(const GoogleCalendarEvent& event, bool use24Hour);

// The entry the row hides: the summary or "Calendar Event", the calendar's
// name or "Calendar" (both in the user's language), and the time range as
// stored: "h:mm a" whatever the clock setting.
HiddenItem hiddenItem(const GoogleCalendarEvent& event);

} // namespace eventrow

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
// name or "Calendar", and the time range as stored: "h:mm a" whatever the
// clock setting. The two fallbacks are stored in English, so the record does
// not depend on the interface language, and marked as the fallbacks.
HiddenItem hiddenItem(const GoogleCalendarEvent& event);

// The entry as the hidden items card shows it: a calendar event's stored
// fallbacks and a to-do's due words in the interface language, everything
// else (an event's own name "Calendar" too) as stored.
HiddenItem shownItem(const HiddenItem& item);

} // namespace eventrow

#include "calendars/hidden/EventRowText.h"

#include "model/Formatters.h"
#include "platform/DateFormat.h"

#include <QLocale>

namespace eventrow {

QString timeRange(const GoogleCalendarEvent& event, bool use24Hour)
{
    return formatClockRange(event.start, event.end, use24Hour);
}

HiddenItem hiddenItem(const GoogleCalendarEvent& event)
{
    // The stored form, made once.
    static const DateFormat stored = DateFormat::withPattern(QStringLiteral("h:mm a"), QLocale());
    return HiddenItem { event.id, event.summary.value_or(QStringLiteral("Calendar Event")),
        event.calendarName.value_or(QStringLiteral("Calendar")),
        stored.format(event.start) + QStringLiteral(" – ") + stored.format(event.end) };
}

} // namespace eventrow

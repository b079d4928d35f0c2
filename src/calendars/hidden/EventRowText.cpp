#include "calendars/hidden/EventRowText.h"

#include "platform/DateFormat.h"

#include <QLocale>

namespace eventrow {

QString timeRange(const GoogleCalendarEvent& event)
{
    // One formatter for every row, made once.
    static const DateFormat format = DateFormat::withPattern(QStringLiteral("h:mm a"), QLocale());
    return format.format(event.start) + QStringLiteral(" – ") + format.format(event.end);
}

HiddenItem hiddenItem(const GoogleCalendarEvent& event)
{
    return HiddenItem { event.id, event.summary.value_or(QStringLiteral("Calendar Event")),
        event.calendarName.value_or(QStringLiteral("Calendar")), timeRange(event) };
}

} // namespace eventrow

#include "calendars/hidden/EventRowText.h"

#include "model/Formatters.h"
#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <QLocale>

namespace eventrow {

QString timeRange(const GoogleCalendarEvent& event, bool use24Hour)
{
    return formatClockRange(event.start, event.end, use24Hour);
}

HiddenItem hiddenItem(const GoogleCalendarEvent& event)
{
    //: Name of a hidden calendar event that has no title
    const QString name = QCoreApplication::translate("EventRowText", "Calendar Event");
    //: Source of a hidden calendar event whose calendar has no name
    const QString calendar = QCoreApplication::translate("EventRowText", "Calendar");
    // The stored form, made once.
    static const DateFormat stored = DateFormat::withPattern(QStringLiteral("h:mm a"), QLocale());
    return HiddenItem { event.id, event.summary.value_or(name), event.calendarName.value_or(calendar),
        stored.format(event.start) + QStringLiteral(" – ") + stored.format(event.end) };
}

} // namespace eventrow

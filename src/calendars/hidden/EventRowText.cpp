#include "calendars/hidden/EventRowText.h"

#include "platform/DateFormat.h"

#include <QCoreApplication>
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
    //: Name of a hidden calendar event that has no title
    const QString name = QCoreApplication::translate("EventRowText", "Calendar Event");
    //: Source of a hidden calendar event whose calendar has no name
    const QString calendar = QCoreApplication::translate("EventRowText", "Calendar");
    return HiddenItem { event.id, event.summary.value_or(name), event.calendarName.value_or(calendar),
        timeRange(event) };
}

} // namespace eventrow

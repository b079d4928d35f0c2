#include "calendars/hidden/EventRowText.h"

#include "model/Formatters.h"
#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <QLocale>

namespace eventrow {

namespace {

    constexpr auto context = "EventRowText";
    //: Name of a hidden calendar event that has no title
    constexpr auto untitled = QT_TRANSLATE_NOOP("EventRowText", "Calendar Event");
    //: Source of a hidden calendar event whose calendar has no name
    constexpr auto unnamedCalendar = QT_TRANSLATE_NOOP("EventRowText", "Calendar");

} // namespace

QString timeRange(const GoogleCalendarEvent& event, bool use24Hour)
{
    return formatClockRange(event.start, event.end, use24Hour);
}

HiddenItem hiddenItem(const GoogleCalendarEvent& event)
{
    // The stored form, made once.
    static const DateFormat stored = DateFormat::withPattern(QStringLiteral("h:mm a"), QLocale());
    return HiddenItem { event.id, event.summary.value_or(QString::fromLatin1(untitled)),
        event.calendarName.value_or(QString::fromLatin1(unnamedCalendar)),
        stored.format(event.start) + QStringLiteral(" – ") + stored.format(event.end), !event.summary.has_value(),
        !event.calendarName.has_value() };
}

HiddenItem shownItem(const HiddenItem& item)
{
    HiddenItem shown = item;
    if (item.id.startsWith(QLatin1String("todo-"))) {
        // A hidden to-do's due text: its English words in the interface language.
        static const QLatin1String today("Today "), tomorrow("Tomorrow ");
        if (shown.subtitle == QLatin1String("No due date"))
            shown.subtitle = QCoreApplication::translate("NotionTodoRow", "No due date");
        else if (shown.subtitle.startsWith(today))
            shown.subtitle
                = QCoreApplication::translate("NotionTodoRow", "Today %1").arg(shown.subtitle.mid(today.size()));
        else if (shown.subtitle.startsWith(tomorrow))
            shown.subtitle
                = QCoreApplication::translate("NotionTodoRow", "Tomorrow %1").arg(shown.subtitle.mid(tomorrow.size()));
        return shown;
    }
    // A record stored before the fallbacks were marked: their English words
    // are taken for them.
    if (item.nameIsFallback.value_or(item.name == QLatin1String(untitled)))
        shown.name = QCoreApplication::translate(context, untitled);
    if (item.sourceIsFallback.value_or(item.source == QLatin1String(unnamedCalendar)))
        shown.source = QCoreApplication::translate(context, unnamedCalendar);
    return shown;
}

} // namespace eventrow

#include "calendars/CalendarProvider.h"

CalendarProvider::CalendarProvider(QObject* parent)
    : QObject(parent)
{
}

void CalendarProvider::setTodaysEvents(QList<GoogleCalendarEvent> events)
{
    if (events == m_todaysEvents)
        return;
    m_todaysEvents = std::move(events);
    emit todaysEventsChanged(m_todaysEvents);
}

void CalendarProvider::setFetchError(const std::optional<QString>& error)
{
    if (error == m_fetchError)
        return;
    m_fetchError = error;
    emit fetchErrorChanged(m_fetchError);
}

#include "calendars/CalendarProvider.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCalendarFetch, "quorent.calendars.fetch", QtWarningMsg)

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
    if (error && !m_fetchError)
        qCWarning(lcCalendarFetch).noquote() << QStringLiteral("[%1] events request failed").arg(providerName());
    else if (!error)
        qCInfo(lcCalendarFetch).noquote() << QStringLiteral("[%1] events load again").arg(providerName());
    m_fetchError = error;
    emit fetchErrorChanged(m_fetchError);
}

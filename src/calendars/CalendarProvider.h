#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/TaskNeighbours.h"

#include <QList>
#include <QObject>

// What every calendar provider publishes: today's events of its connected
// accounts and chosen calendars, as last fetched, replaced as a whole on the
// main thread. Empty while nothing is connected.
class CalendarProvider : public QObject, public CalendarEventSource {
    Q_OBJECT
public:
    QList<GoogleCalendarEvent> todaysEvents() const override { return m_todaysEvents; }

signals:
    void todaysEventsChanged(const QList<GoogleCalendarEvent>& events);
    // The newest fetch of today ended; `error` is empty when it worked.
    void todayFetchFinished(const QString& error);

protected:
    explicit CalendarProvider(QObject* parent = nullptr);
    void setTodaysEvents(QList<GoogleCalendarEvent> events);

private:
    QList<GoogleCalendarEvent> m_todaysEvents;
};

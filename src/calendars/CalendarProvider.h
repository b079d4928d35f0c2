#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/TaskNeighbours.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// What every calendar provider publishes: today's events of its connected
// accounts and chosen calendars, as last fetched, replaced as a whole on the
// main thread. Empty while nothing is connected.
class CalendarProvider : public QObject, public CalendarEventSource {
    Q_OBJECT
public:
    QList<GoogleCalendarEvent> todaysEvents() const override { return m_todaysEvents; }
    // Why the newest fetch of today failed, in a sentence naming the service;
    // cleared by one that works and by disconnecting. The events last seen
    // stay meanwhile.
    const std::optional<QString>& fetchError() const { return m_fetchError; }
    // The service's name as the user knows it ("Microsoft 365").
    virtual QString providerName() const { return QString(); }
    // The account (its e-mail) one of this provider's events came from; none
    // for another provider's event or when no account is known.
    virtual std::optional<QString> accountOf(const GoogleCalendarEvent& event) const
    {
        Q_UNUSED(event);
        return std::nullopt;
    }

signals:
    void todaysEventsChanged(const QList<GoogleCalendarEvent>& events);
    // The newest fetch of today ended; `error` is empty when it worked.
    void todayFetchFinished(const QString& error);
    void fetchErrorChanged(const std::optional<QString>& error);
    // An account was linked and its calendars are known: time to ask every
    // provider again.
    void accountConnected();

protected:
    explicit CalendarProvider(QObject* parent = nullptr);
    void setTodaysEvents(QList<GoogleCalendarEvent> events);
    // Announces only a real change.
    void setFetchError(const std::optional<QString>& error);

private:
    QList<GoogleCalendarEvent> m_todaysEvents;
    std::optional<QString> m_fetchError;
};

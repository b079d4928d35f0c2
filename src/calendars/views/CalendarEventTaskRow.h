#pragma once

#include "calendars/views/HoverCardRow.h"
#include "model/GoogleCalendarEvent.h"
#include "ui/AppTheme.h"

#include <QPointer>
#include <QWidget>

class CalendarProvider;
class HiddenEventsStore;
class QLabel;

// The dark card under a hovered calendar event row: the signed-in Google
// account's e-mail and the event's calendar.
class EventDetailsCard : public QWidget {
    Q_OBJECT
public:
    EventDetailsCard(const QString& email, const QString& calendarName, QWidget* parent = nullptr);

    QString email() const;
    QString calendarName() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_email;
    QLabel* m_calendar;
};

// The timeline's row for one outside calendar event: a card with a dashed
// ring in the calendar's colour, the title and the time range. While the
// pointer is over it, a details card shows below its title (above the row
// where the list ends too soon for it, so it never lies over what follows
// the list) and a Hide button at its end, which hides the event through the hidden-events store. The card
// follows the row as its list scrolls, and goes with the hover once the
// row is scrolled partly out of view or hidden.
class CalendarEventTaskRow : public HoverCardRow {
    Q_OBJECT
public:
    // The first of `providers` that knows the event's account names it on
    // the details card (the local calendar folder names the event's
    // calendar); none shows "Unknown".
    CalendarEventTaskRow(const GoogleCalendarEvent& event, const AppTheme& theme, HiddenEventsStore& store,
        const QList<const CalendarProvider*>& providers, QWidget* parent = nullptr);
    ~CalendarEventTaskRow() override;

    const GoogleCalendarEvent& event() const { return m_event; }
    QColor calendarColor() const { return m_color; }
    QString title() const;
    QString timeText() const;
    // Present only while hovering; it lies over the window, below the row's
    // title or above the row.
    // On leaving, it fades out on its own before it goes.
    EventDetailsCard* detailsCard() const { return m_details; }
    EventDetailsCard* leavingDetailsCard() const { return m_leavingDetails; }

private:
    void placeDetails();
    void dropDetails();
    void hoverChanged(bool hovering) override;
    void applyHover(qreal progress) override;
    void hoverGone() override;
    void followRow() override { placeDetails(); }
    QString accountEmail() const;

    GoogleCalendarEvent m_event;
    QPointer<HiddenEventsStore> m_store;
    QList<QPointer<const CalendarProvider>> m_providers;
    QColor m_color;
    QLabel* m_title;
    QLabel* m_time;
    QPointer<EventDetailsCard> m_details;
    QPointer<EventDetailsCard> m_leavingDetails;
};

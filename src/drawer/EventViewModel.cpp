/*
 * Keeps the latest event list and relays named notices, both through Qt signals.
 */
#include "drawer/EventViewModel.h"

EventViewModel::EventViewModel(GoogleOAuthManager& oauthManager, QObject* parent)
    : QObject(parent)
    , m_oauthManager(oauthManager)
{
}

void EventViewModel::setEvents(const QList<GoogleCalendarEvent>& events)
{
    // An equal list emits nothing, sparing listeners a needless update.
    if (events == m_events)
        return;
    m_events = events;
    emit eventsChanged(m_events);
}

DrawerNotices::DrawerNotices(QObject* parent)
    : QObject(parent)
{
}

DrawerNotices& DrawerNotices::shared()
{
    // Created on first use and never deleted, so it stays usable during static destruction.
    static DrawerNotices* notices = new DrawerNotices();
    return *notices;
}

void DrawerNotices::post(const QString& name) { emit posted(name); }

#pragma once

#include "model/GoogleCalendarEvent.h"

#include <QList>
#include <QObject>
#include <QString>

class GoogleOAuthManager;

// The drawer's holder of calendar events, one per drawer view. It keeps the
// Google provider it was made with, through which the header reaches it.
class EventViewModel : public QObject {
    Q_OBJECT
public:
    explicit EventViewModel(GoogleOAuthManager& oauthManager, QObject* parent = nullptr);

    GoogleOAuthManager& oauthManager() const { return m_oauthManager; }
    const QList<GoogleCalendarEvent>& events() const { return m_events; }
    void setEvents(const QList<GoogleCalendarEvent>& events);

signals:
    void eventsChanged(const QList<GoogleCalendarEvent>& events);

private:
    GoogleOAuthManager& m_oauthManager;
    QList<GoogleCalendarEvent> m_events;
};

// In-process notices the drawer listens for; the name is the notice's text.
namespace drawernotice {
inline constexpr auto refreshCalendarEvents = "refreshCalendarEvents";
inline constexpr auto presentSettingsFromDrawer = "presentSettingsFromDrawer";
} // namespace drawernotice

// Where those notices are posted and observed.
class DrawerNotices : public QObject {
    Q_OBJECT
public:
    explicit DrawerNotices(QObject* parent = nullptr);
    static DrawerNotices& shared();
    void post(const QString& name);

signals:
    void posted(const QString& name);
};

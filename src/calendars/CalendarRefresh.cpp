#include "calendars/CalendarRefresh.h"

#include "calendars/CalendarProvider.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <memory>

CalendarRefresh::Providers CalendarRefresh::Providers::shared()
{
    Providers p;
    p.google = &GoogleOAuthManager::shared();
    p.apple = &AppleCalendarManager::shared();
    p.outlook = &OutlookOAuthManager::shared();
    p.calendly = &CalendlyManager::shared();
    return p;
}

CalendarRefresh::CalendarRefresh(QObject* parent)
    : QObject(parent)
{
}

CalendarRefresh& CalendarRefresh::shared()
{
    static CalendarRefresh* refresh = new CalendarRefresh;
    return *refresh;
}

void CalendarRefresh::disconnectAll()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_pending.clear();
}

void CalendarRefresh::start(const QList<CalendarProvider*>& providers)
{
    disconnectAll();
    m_error.clear();
    m_errors.clear();
    m_failedProviders.clear();
    for (CalendarProvider* provider : providers) {
        if (!provider || m_pending.contains(provider))
            continue;
        m_pending << provider;
        m_connections << connect(provider, &CalendarProvider::todayFetchFinished, this,
            [this, provider](const QString& error) { finishOne(provider, error); });
        // A provider that goes away will not answer: do not wait for it.
        m_connections << connect(
            provider, &QObject::destroyed, this, [this, provider] { finishOne(provider, QString()); });
    }
    m_state = m_pending.isEmpty() ? State::done : State::fetching;
    emit stateChanged();
}

void CalendarRefresh::refreshAll(const Providers& p)
{
    QList<CalendarProvider*> connected;
    if (p.google && !p.google->accounts().isEmpty())
        connected << p.google;
    if (p.apple && p.apple->isAuthorized())
        connected << p.apple;
    if (p.outlook && !p.outlook->accounts().isEmpty())
        connected << p.outlook;
    if (p.calendly && p.calendly->isConnected())
        connected << p.calendly;
    // Watched before asking, as one may answer at once.
    start(connected);

    if (p.google) {
        GoogleOAuthManager* google = p.google;
        // A fetch still out from before is not taken for this round's answer.
        google->dropTodayFetches();
        if (const std::optional<GoogleAccount> account = google->selectedAccount()) {
            // The chosen account's calendar list first, and every list that
            // could not be had before; then its stored choice and today's events.
            QPointer<GoogleOAuthManager> provider(google);
            const GoogleAccount chosen = *account;
            QList<GoogleAccount> lists { chosen };
            for (const GoogleAccount& other : google->accounts())
                if (other.id != chosen.id && google->listFailed(other.id))
                    lists << other;
            auto left = std::make_shared<qsizetype>(lists.size());
            for (const GoogleAccount& listed : std::as_const(lists))
                google->fetchCalendars(listed, [provider, chosen, listed, left](QList<GoogleCalendar> calendars) {
                    // The list may arrive on a network thread; the provider changes on the main thread.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [provider, chosen, listed, left, calendars = std::move(calendars)] {
                            if (!provider)
                                return;
                            if (listed.id == chosen.id) {
                                provider->setCalendars(calendars);
                                provider->setSelectedCalendarIDs(provider->chosenCalendarIDs(chosen.id, calendars));
                            }
                            if (--*left == 0)
                                provider->refreshTodaysEvents();
                        },
                        Qt::QueuedConnection);
                });
        } else {
            google->refreshTodaysEvents();
        }
    }
    // One not connected empties its list at once and sends nothing.
    if (p.apple)
        p.apple->fetchTodaysEvents();
    if (p.outlook)
        p.outlook->refreshTodaysEvents();
    if (p.calendly)
        p.calendly->fetchTodaysEvents();
}

void CalendarRefresh::finishOne(CalendarProvider* provider, const QString& error)
{
    const qsizetype index = m_pending.indexOf(provider);
    if (index < 0)
        return;
    m_pending.removeAt(index);
    if (!error.isEmpty()) {
        if (m_error.isEmpty())
            m_error = error;
        m_errors << error;
        const QString name = provider->providerName();
        m_failedProviders << (name.isEmpty() ? error : name);
    }
    if (!m_pending.isEmpty())
        return;
    disconnectAll();
    m_state = m_error.isEmpty() ? State::done : State::failed;
    emit stateChanged();
}

QString CalendarRefresh::statusText() const
{
    switch (m_state) {
    case State::idle:
        return QString();
    case State::fetching:
        //: Status of the calendar refresh while the providers are asked
        return tr("Refreshing calendars…");
    case State::done:
        //: Status of the calendar refresh once every provider answered
        return tr("Calendars refreshed");
    case State::failed:
        if (m_failedProviders.size() > 1)
            //: Status of a calendar refresh in which several providers failed; %1 lists their names
            return tr("Calendar refresh failed for %1.").arg(QLocale().createSeparatedList(m_failedProviders));
        //: Status of a calendar refresh that failed; %1 is the provider's message
        return tr("Calendar refresh failed: %1").arg(m_error);
    }
    return QString();
}

#include "drawer/DayListModel.h"

#include "calendars/CalendarRefresh.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "drawer/EventViewModel.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/SmartList.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QPointer>

DayListModel::Sources DayListModel::Sources::shared()
{
    Sources s;
    s.google = &GoogleOAuthManager::shared();
    s.apple = &AppleCalendarManager::shared();
    s.outlook = &OutlookOAuthManager::shared();
    s.calendly = &CalendlyManager::shared();
    s.notion = &NotionCalendarManager::shared();
    s.hidden = &HiddenEventsStore::shared();
    return s;
}

DayListModel::DayListModel(
    TaskManager& tasks, Defaults& defaults, Clock& clock, const Sources& sources, QObject* parent)
    : QObject(parent)
    , m_tasks(tasks)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_sources(sources)
{
    // Without a Google provider the header's refresh talks to one of its own.
    GoogleOAuthManager* google = m_sources.google;
    if (!google)
        google = new GoogleOAuthManager(m_defaults, this);
    m_events = new EventViewModel(*google, this);

    // Everything the day list is made of changes it.
    connect(&m_tasks, &TaskManager::tasksChanged, this, &DayListModel::changed);
    for (CalendarProvider* provider :
        std::initializer_list<CalendarProvider*> { google, m_sources.apple, m_sources.outlook, m_sources.calendly }) {
        if (!provider)
            continue;
        connect(provider, &CalendarProvider::todaysEventsChanged, this, &DayListModel::changed);
        connect(provider, &CalendarProvider::fetchErrorChanged, this, &DayListModel::calendarFailuresChanged);
        // A new account's events come at once, not at the next showing.
        connect(provider, &CalendarProvider::accountConnected, this, &DayListModel::refreshAllCalendars);
    }
    if (m_sources.notion) {
        connect(m_sources.notion, &NotionCalendarManager::todaysEventsChanged, this, &DayListModel::changed);
        connect(m_sources.notion, &NotionCalendarManager::todosChanged, this, &DayListModel::changed);
    }
    if (m_sources.hidden)
        connect(m_sources.hidden, &HiddenEventsStore::itemsChanged, this, &DayListModel::changed);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::dayStartMinutes.key() || key == settings::focusHoursEnabled.key()
            || key == settings::focusHoursStart.key() || key == settings::focusHoursEnd.key()
            || key == settings::use24HourClock.key())
            emit changed();
    });
    // A new account or calendar choice brings other events.
    connect(google, &GoogleOAuthManager::selectedAccountChanged, this, [google] { google->refreshTodaysEvents(); });
    connect(google, &GoogleOAuthManager::selectedCalendarIDsChanged, this, [google] { google->refreshTodaysEvents(); });
}

daytimeline::Sources DayListModel::gather(const QDateTime& now, int dayStartMinutes) const
{
    daytimeline::Sources s;
    s.tasks = m_tasks.tasks();
    // The index holds every task's times in UTC milliseconds: no task's local
    // time is worked out again on each showing.
    const qint64 dayStartMs = blockclock::instantMs(logicalday::start(now, dayStartMinutes));
    const qint64 dayEndMs = blockclock::instantMs(logicalday::end(now, dayStartMinutes));
    s.dayPlaces = DayIndex::of(m_tasks).placesStartingBetween(dayStartMs, dayEndMs);
    // Kept by the store as its tasks change: no walk over every task either.
    s.linkedPages = m_tasks.notionPageLinks();
    for (const CalendarProvider* provider : std::initializer_list<const CalendarProvider*> {
             m_sources.google, m_sources.apple, m_sources.outlook, m_sources.calendly })
        s.calendarEvents << (provider ? provider->todaysEvents() : QList<GoogleCalendarEvent>());
    if (m_sources.notion) {
        s.notionEvents = m_sources.notion->todaysEvents();
        s.notionTodos = m_sources.notion->todos();
    }
    if (m_sources.hidden)
        s.hiddenIDs = m_sources.hidden->hiddenIDs();
    return s;
}

QList<TimelineItem> DayListModel::combinedTimeline() const
{
    const QDateTime now = m_clock.now();
    const int dayStartMinutes = logicalday::dayStartMinutes(m_defaults);
    return daytimeline::combine(gather(now, dayStartMinutes), now, dayStartMinutes);
}

daytimeline::FocusWindow DayListModel::focusWindow() const
{
    return daytimeline::focusWindow(
        m_clock.now(), settings::focusHoursStart.read(m_defaults), settings::focusHoursEnd.read(m_defaults));
}

QList<TimelineItem> DayListModel::timelineBeforeFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).before;
}

QList<TimelineItem> DayListModel::timelineInFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).inFocus;
}

QList<TimelineItem> DayListModel::timelineAfterFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).after;
}

DayTimelineSection::Shape DayListModel::shape() const
{
    DayTimelineSection::Shape s;
    s.dayStartMinutes = logicalday::dayStartMinutes(m_defaults);
    s.use24HourClock = settings::use24HourClock.read(m_defaults);
    s.focusHoursEnabled = settings::focusHoursEnabled.read(m_defaults);
    s.focusHoursStart = settings::focusHoursStart.read(m_defaults);
    s.focusHoursEnd = settings::focusHoursEnd.read(m_defaults);
    return s;
}

QList<QUuid> DayListModel::selectableTaskIDs(const TasksListSelection& selection) const
{
    QList<QUuid> ids;
    switch (selection.kind()) {
    case TasksListSelection::Kind::smart: {
        const SmartListContext context(m_clock.now(), logicalday::dayStartMinutes(m_defaults));
        for (const Task& task : selection.smartList()->tasks(DayIndex::of(m_tasks), context))
            ids << task.id;
        break;
    }
    case TasksListSelection::Kind::custom:
        for (const Task& task : m_tasks.tasks())
            if (task.listID && task.listID == selection.listID())
                ids << task.id;
        break;
    case TasksListSelection::Kind::tasks:
        // The tasks the pane shows, never other days' blocks: Select All and
        // Delete must not reach beyond the day on screen.
        ids = daytimeline::taskIDs(combinedTimeline());
        break;
    case TasksListSelection::Kind::lists:
    case TasksListSelection::Kind::templates:
        break;
    }
    return ids;
}

void DayListModel::refreshCalendars()
{
    GoogleOAuthManager& google = m_events->oauthManager();
    if (const std::optional<GoogleAccount> account = google.selectedAccount();
        account && google.calendars().isEmpty()) {
        QPointer<GoogleOAuthManager> provider(&google);
        const GoogleAccount chosen = *account;
        google.fetchCalendars(chosen, [provider, chosen](QList<GoogleCalendar> calendars) {
            // The list may arrive on a network thread; the provider changes on the main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [provider, chosen, calendars = std::move(calendars)] {
                    if (!provider)
                        return;
                    provider->setCalendars(calendars);
                    // A stored choice stands, none chosen included; a list
                    // that could not be had is no choice either.
                    if (provider->storedCalendarChoice(chosen.id) || !provider->selectedCalendarIDs().isEmpty()
                        || calendars.isEmpty())
                        return;
                    QSet<QString> all;
                    for (const GoogleCalendar& calendar : calendars)
                        all.insert(calendar.id);
                    provider->setSelectedCalendarIDs(all);
                    provider->saveSelectedCalendarIDs(all, chosen.id);
                },
                Qt::QueuedConnection);
        });
    }
    google.refreshTodaysEvents();
    if (m_sources.apple && m_sources.apple->isAuthorized())
        m_sources.apple->fetchTodaysEvents();
    if (m_sources.outlook && !m_sources.outlook->accounts().isEmpty())
        m_sources.outlook->refreshTodaysEvents();
    if (m_sources.calendly && m_sources.calendly->isConnected())
        m_sources.calendly->fetchTodaysEvents();
}

void DayListModel::refreshAllCalendars()
{
    CalendarRefresh::Providers providers;
    providers.google = &m_events->oauthManager();
    providers.apple = m_sources.apple;
    providers.outlook = m_sources.outlook;
    providers.calendly = m_sources.calendly;
    CalendarRefresh::shared().refreshAll(providers);
}

QStringList DayListModel::calendarFailures() const
{
    QStringList failures;
    for (const CalendarProvider* provider : std::initializer_list<const CalendarProvider*> {
             &m_events->oauthManager(), m_sources.apple, m_sources.outlook, m_sources.calendly })
        if (provider && provider->fetchError())
            failures << *provider->fetchError();
    return failures;
}

#pragma once

// A main drawer over a task store of its own, a manual clock, calendar
// providers and a Notion client that tests fill by hand and that log what
// the drawer asks of them, and a usage recorder that writes into the
// store's log, so one list shows the order of events, store changes and
// saves.

#include "TimelineFixture.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "drawer/DrawerEditMode.h"
#include "drawer/MainDrawerView.h"
#include "drawer/ProgressOverlay.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QThread>

class FakeGoogle : public GoogleOAuthManager {
public:
    FakeGoogle(Defaults& defaults, QStringList& log)
        : GoogleOAuthManager(defaults)
        , m_log(log)
    {
    }
    using CalendarProvider::setTodaysEvents;
    using GoogleOAuthManager::setSelectedAccount;

    // What the service answers; handed back from a thread of its own, as a
    // network answer would be.
    QList<GoogleCalendar> remoteCalendars;

    void fetchCalendars(const GoogleAccount& account, std::function<void(QList<GoogleCalendar>)> completion) override
    {
        m_log << QStringLiteral("google.fetchCalendars ") + account.id;
        QThread* thread = QThread::create([completion, calendars = remoteCalendars] { completion(calendars); });
        thread->start();
        thread->wait();
        delete thread;
    }
    void refreshTodaysEvents() override { m_log << QStringLiteral("google.refresh"); }

private:
    QStringList& m_log;
};

class FakeApple : public AppleCalendarManager {
public:
    explicit FakeApple(QStringList& log)
        : m_log(log)
    {
    }
    using AppleCalendarManager::setAuthorized;
    using CalendarProvider::setTodaysEvents;
    void fetchTodaysEvents() override { m_log << QStringLiteral("apple.fetch"); }

private:
    QStringList& m_log;
};

class FakeOutlook : public OutlookOAuthManager {
public:
    explicit FakeOutlook(QStringList& log)
        : m_log(log)
    {
    }
    using CalendarProvider::setTodaysEvents;
    using OutlookOAuthManager::setAccounts;
    void refreshTodaysEvents() override { m_log << QStringLiteral("outlook.refresh"); }

private:
    QStringList& m_log;
};

class FakeCalendly : public CalendlyManager {
public:
    using CalendarProvider::setTodaysEvents;
};

class FakeNotion : public NotionCalendarManager {
public:
    using NotionCalendarManager::NotionCalendarManager;
    using NotionCalendarManager::setTodaysEvents;
    using NotionCalendarManager::setTodos;
};

struct UsageEvent {
    QString name;
    QMap<QString, QString> properties;
};

struct DrawerFixture {
    StoreFixture store;
    TaskListManager lists { store.defaults, *store.store };
    SecondTicker ticker { store.clock };
    RecordingActions actions;
    RowPanels panels;
    DrawerState state;
    AppWindowMode windowMode { store.defaults };
    QStringList providerLog;
    FakeGoogle google { store.defaults, providerLog };
    FakeApple apple { providerLog };
    FakeOutlook outlook { providerLog };
    FakeCalendly calendly;
    FakeNotion notion { store.defaults, *store.store };
    std::unique_ptr<HiddenEventsStore> hidden;
    QList<UsageEvent> usage;
    std::unique_ptr<MainDrawerView> view;
    // The task pane's switch and panes; the drawer's stand-ins when empty.
    MainDrawerView::PaneMakers panes;
    // Calendar providers in place of the fakes above, when set.
    std::optional<DayListModel::Sources> sources;

    // The store starts with `tasks` as if loaded from disk: nothing pending.
    explicit DrawerFixture(const QList<Task>& tasks = {})
        : store(tasks)
    {
        for (const Task& t : tasks)
            actions.titles.insert(t.id, t.title);
    }

    TimelineEnvironment env()
    {
        TimelineEnvironment e;
        e.defaults = &store.defaults;
        e.clock = &store.clock;
        e.ticker = &ticker;
        e.lists = &lists;
        e.actions = &actions;
        e.panels = &panels;
        return e;
    }

    // Items hidden before the drawer is made (the store reads them once).
    void hide(const QStringList& ids)
    {
        QVariantList stored;
        for (const QString& id : ids)
            stored << id;
        store.defaults.set(QString::fromLatin1(HiddenEventsStore::key), stored);
    }

    MainDrawerView& make(const AppTheme& theme = AppTheme::named(QStringLiteral("Light")))
    {
        hidden = std::make_unique<HiddenEventsStore>(store.defaults);
        MainDrawerView::Dependencies d;
        d.tasks = store.store.get();
        d.defaults = &store.defaults;
        d.state = &state;
        d.windowMode = &windowMode;
        d.env = env();
        d.sources.google = &google;
        d.sources.apple = &apple;
        d.sources.outlook = &outlook;
        d.sources.calendly = &calendly;
        d.sources.notion = &notion;
        d.sources.hidden = hidden.get();
        if (sources) {
            d.sources.google = sources->google;
            d.sources.apple = sources->apple;
            d.sources.outlook = sources->outlook;
            d.sources.calendly = sources->calendly;
        }
        d.theme = theme;
        d.recordUsage = [this](const QString& name, const QMap<QString, QString>& properties) {
            QStringList parts { QStringLiteral("usage ") + name };
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                parts << it.key() + QLatin1Char('=') + it.value();
            store.log << parts.join(QLatin1Char(' '));
            usage << UsageEvent { name, properties };
        };
        d.onNotes = [this](const Task& task) { notesOpened << task.title; };
        d.animate = false;
        d.panes = panes;
        view = std::make_unique<MainDrawerView>(d);
        view->resize(720, 900);
        return *view;
    }

    QStringList notesOpened;
};

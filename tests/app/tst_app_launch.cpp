/*
 * Drives AppDelegate through launch, ticking, activation and quitting inside the test process, on
 * a clock that moves only when a test moves it. Most tests use Fixture, which wires the delegate
 * to recorders that share one log, so the order of launch steps and service calls can be compared
 * as a plain list. Later tests build DefaultLaunchServices with actual managers, loopback
 * addresses and temporary folders to check what those calls do. Settings are written before
 * launch, since the launch steps read them. Timers on the manual clock need advance calls, while
 * queued calls, file watches and network replies need the event loop.
 */
#include "../analytics/FakeEventEndpoint.h"
#include "alerts/BlockEndAlertPresenter.h"
#include "alerts/BlockEndNotificationView.h"
#include "alerts/BlockEndNotificationWindow.h"
#include "analytics/AnalyticsCollector.h"
#include "analytics/views/AnalyticsConsentWindow.h"
#include "app/AppDelegate.h"
#include "app/AppDrawer.h"
#include "app/FloatingTimerPresenter.h"
#include "app/LaunchServices.h"
#include "app/StatusItem.h"
#include "app/ThemeController.h"
#include "app/TrayController.h"
#include "calendars/CalendarRefresh.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "platform/WallClockWatch.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "support/Waits.h"
#include "sync/CloudSyncEngine.h"
#include "sync/TitleStore.h"
#include "ui/CustomThemeColors.h"
#include "ui/ToggleSwitch.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The half minute makes countdowns easy to check: a block ending at 11:00:00 has 44:30 left at
// this moment.
const QDateTime kLaunch(QDate(2026, 3, 2), QTime(10, 15, 30));

// Writes every call it gets, in order, to one shared log.
class RecordingServices : public LaunchServices {
public:
    // Holds a reference, so the log has to outlive this object. The floating timer recorder writes
    // to the same list, which puts its entries in order with these.
    explicit RecordingServices(QStringList& log)
        : m_log(log)
    {
    }

    // The callbacks handed over at registration, kept so that a test can call them as a key press
    // would.
    HotKeyActions hotKeys;
    // Stored and never called here, so the consent notice counts as showing until a test calls
    // this itself.
    std::function<void()> consentDone;
    // Optional hook, run from inside launch(), for looking at the delegate between two steps.
    std::function<void()> onStep;

    void launchStepStarted(LaunchStep step) override
    {
        // The prefix separates step names from service calls, so tests can filter and count them.
        // The name is appended before the hook runs, which lets the hook read the current step
        // from the end of the log.
        m_log.append(QStringLiteral("step:") + launchStepName(step));
        if (onStep)
            onStep();
    }
    void touchAppleCalendar() override { m_log.append(QStringLiteral("touchAppleCalendar")); }
    void startCloudSync() override { m_log.append(QStringLiteral("startCloudSync")); }
    void startLocalPeerSync() override { m_log.append(QStringLiteral("startLocalPeerSync")); }
    void startSettingsSync() override { m_log.append(QStringLiteral("startSettingsSync")); }
    void applyScheduledRoutines(const QDateTime& now) override
    {
        m_log.append(QStringLiteral("applyScheduledRoutines ") + now.toString(Qt::ISODate));
    }
    void materializeRecurrences(int days) override
    {
        m_log.append(QStringLiteral("materializeRecurrences %1").arg(days));
    }
    void reconnectSlack() override { m_log.append(QStringLiteral("reconnectSlack")); }
    void reconnectDiscord() override { m_log.append(QStringLiteral("reconnectDiscord")); }
    void refreshNotion() override { m_log.append(QStringLiteral("refreshNotion")); }
    void refreshJira() override { m_log.append(QStringLiteral("refreshJira")); }
    void refreshGitHub() override { m_log.append(QStringLiteral("refreshGitHub")); }
    void refreshGitLab() override { m_log.append(QStringLiteral("refreshGitLab")); }
    void registerHotKeys(const HotKeyActions& actions) override
    {
        // Copied before the log entry is made. The copy stays here after the delegate is
        // destroyed, which is how a test can call stale callbacks.
        hotKeys = actions;
        m_log.append(QStringLiteral("registerHotKeys"));
    }
    void startUpdateChecker() override { m_log.append(QStringLiteral("startUpdateChecker")); }
    void configureUsageCollector() override { m_log.append(QStringLiteral("configureUsageCollector")); }
    void startLocalTaskApi() override { m_log.append(QStringLiteral("startLocalTaskApi")); }
    void showAnalyticsConsent(const AppTheme& theme, std::function<void()> onDone) override
    {
        // Shows nothing. The theme name in the log entry proves which theme the delegate resolved
        // for the notice.
        consentDone = std::move(onDone);
        m_log.append(QStringLiteral("showAnalyticsConsent ") + theme.name);
    }
    void refreshCalendarsNow() override { m_log.append(QStringLiteral("refreshCalendarsNow")); }
    void flushUsageCollector() override { m_log.append(QStringLiteral("flushUsageCollector")); }
    void saveTasksNow() override { m_log.append(QStringLiteral("saveTasksNow")); }
    void saveSyncStateNow() override { m_log.append(QStringLiteral("saveSyncStateNow")); }
    void stopLocalTaskApi() override { m_log.append(QStringLiteral("stopLocalTaskApi")); }

private:
    QStringList& m_log;
};

// Records what the delegate tells the floating timer. Only the registration of the callback goes
// into the shared log; updates are just counted, because an entry for each tick would upset the
// exact log comparisons.
class RecordingFloatingTimer : public FloatingTimerPresenter {
public:
    explicit RecordingFloatingTimer(QStringList& log)
        : m_log(log)
    {
    }
    std::function<void()> onOpen;
    // Empty when the last update named no running task, so a test that dereferences it needs a
    // running block first.
    std::optional<Task> lastRunning;
    int updates = 0;

    void setOnOpenRequested(std::function<void()> onOpenRequested) override
    {
        onOpen = std::move(onOpenRequested);
        m_log.append(QStringLiteral("floatingTimer.setOnOpenRequested"));
    }
    void update(const std::optional<Task>& running, bool, const AppTheme&, std::optional<ColorScheme>) override
    {
        lastRunning = running;
        ++updates;
    }

private:
    QStringList& m_log;
};

// One app start in a fresh temporary folder, so no settings carry over between tests. Members are
// destroyed in reverse order, which makes their order matter: the delegate comes after the
// settings, clock, store and recorders it points to and goes before them, and the folder goes
// after all of them.
struct Fixture {
    QTemporaryDir dir;
    ManualClock clock { kLaunch };
    // Both the store and the sync engine below are built on this object, so a test can also change
    // a setting after launch and watch the delegate react.
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudSyncEngine cloud { defaults };
    TaskManager tasks { defaults, clock };
    std::unique_ptr<AppWindowMode> windowMode;
    // Declared before the two recorders, which keep references to it.
    QStringList log;
    RecordingServices services { log };
    RecordingFloatingTimer floating { log };
    std::unique_ptr<AppDelegate> delegate;
    // Another store in place of `tasks` (one that loads in the background).
    TaskManager* otherStore = nullptr;
    // Not owned, and null unless a test sets it before make().
    WallClockWatch* wallClock = nullptr;
    // False runs the launch steps inside launch() itself; true spreads those after the tray over
    // turns of the event loop.
    bool stepByStep = false;

    explicit Fixture(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : locale(locale)
    {
    }

    // Builds the delegate without launching it, so a test can attach signal spies first. The
    // store, watch and step mode are read here, so setting them afterwards has no effect on this
    // delegate.
    AppDelegate& make()
    {
        windowMode = std::make_unique<AppWindowMode>(defaults);
        AppDelegate::Dependencies deps;
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.wallClock = wallClock;
        deps.tasks = otherStore ? otherStore : &tasks;
        deps.windowMode = windowMode.get();
        deps.services = &services;
        deps.floatingTimer = &floating;
        deps.locale = locale;
        // No icon is put in the desktop's tray. Tests read the title from the status item's
        // appearance instead.
        deps.showTrayIcon = false;
        deps.stepByStepLaunch = stepByStep;
        delegate = std::make_unique<AppDelegate>(deps);
        return *delegate;
    }

    AppDelegate& launch()
    {
        make().launch();
        return *delegate;
    }

    // Adds to the fixture's own store, not to otherStore. It may be called before launch or after
    // it.
    void addBlock(const QString& title, const QDateTime& start, const QDateTime& end)
    {
        Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.createdAt = start;
        task.startTime = start;
        task.endTime = end;
        tasks.addTask(task);
    }

    QLocale locale;
};

// The full log of a launch in which the integrations are asked unconditionally: whether an account
// is connected is decided inside the services, not by the delegate. Only the local task API call
// depends on the setting, and its step is logged either way.
QStringList expectedLaunchLog(bool localApi)
{
    QStringList log {
        "step:clockFormatDefault",
        "step:statusItem",
        "step:tick",
        "step:appleCalendar",
        "touchAppleCalendar",
        "step:cloudSync",
        "startCloudSync",
        "step:localSync",
        "startLocalPeerSync",
        "startSettingsSync",
        "step:routinesAndOccurrences",
        "applyScheduledRoutines " + kLaunch.toString(Qt::ISODate),
        "materializeRecurrences 42",
        "step:integrations",
        "reconnectSlack",
        "reconnectDiscord",
        "refreshNotion",
        "refreshJira",
        "refreshGitHub",
        "refreshGitLab",
        "step:hotKeys",
        "registerHotKeys",
        "step:mainMenu",
        "step:windowMode",
        "step:floatingTimer",
        "floatingTimer.setOnOpenRequested",
        "step:updates",
        "startUpdateChecker",
        "step:usageCollector",
        "configureUsageCollector",
        "step:localTaskApi",
    };
    if (localApi)
        log.append("startLocalTaskApi");
    // The consent step is logged at launch even when no notice is due, and the notice itself comes
    // later, so no service call follows it here.
    log += QStringList { "step:consent", "step:settingsObserver" };
    return log;
}

} // namespace

class AppLaunchTest : public QObject {
    Q_OBJECT

private slots:
    // Text formatted with the default locale must not depend on the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void seventeenStepsInOrder_data()
    {
        QTest::addColumn<bool>("localApi");
        QTest::newRow("local task API off") << false;
        QTest::newRow("local task API on") << true;
    }

    void seventeenStepsInOrder()
    {
        QFETCH(bool, localApi);
        Fixture f;
        f.defaults.set(settings::claudeCodeEnabled.key(), localApi);
        f.defaults.set(settings::analyticsConsentShown.key(), true);
        f.launch();
        QCOMPARE(f.log, expectedLaunchLog(localApi));
        // Counts the steps apart from the service calls between them, so a step added to both the
        // code and the expected list still fails here until the number is changed.
        QCOMPARE(f.log.filter(QStringLiteral("step:")).size(), 17);
    }

    // As the app starts: the steps after the tray each take a turn of the
    // event loop, in the same order, so the tray can be drawn between them.
    void stepByStepLaunchKeepsTheOrder()
    {
        Fixture f;
        f.defaults.set(settings::analyticsConsentShown.key(), true);
        f.stepByStep = true;
        f.launch();
        // Clock format, status item and tick run inside launch() even in this mode, so the tray
        // has its title before the event loop turns.
        QCOMPARE(f.log, (QStringList { "step:clockFormatDefault", "step:statusItem", "step:tick" }));
        QCoreApplication::processEvents();
        // A single round of event processing must not run through the whole launch, or the tray
        // would get no chance to be drawn in between.
        QVERIFY(f.log.filter(QStringLiteral("step:")).size() < 17);
        QTRY_COMPARE(f.log, expectedLaunchLog(false));
        // Gone before its turns are through: the rest never runs.
        Fixture early;
        // A second fixture whose delegate is destroyed after the first three steps, while turns
        // for the others are still to come.
        early.stepByStep = true;
        early.launch();
        early.delegate.reset();
        // Gives turns that were already queued the time to run, so that a step reaching the
        // destroyed delegate would show up in the log.
        QTest::qWait(20);
        QCOMPARE(early.log.filter(QStringLiteral("step:")).size(), 3);
    }

    void stepsAfterTheTrayWaitForTheStoredTasks_data()
    {
        QTest::addColumn<TaskManager::Loading>("loading");
        QTest::newRow("loaded in the background") << TaskManager::Loading::inBackground;
        // The launch releases such a store itself, or it never loads.
        QTest::newRow("loaded on release") << TaskManager::Loading::onRelease;
    }
    // The tray comes up at once; what reads or changes the tasks waits for the stored list.
    void stepsAfterTheTrayWaitForTheStoredTasks()
    {
        QFETCH(TaskManager::Loading, loading);
        Fixture f;
        f.defaults.set(settings::analyticsConsentShown.key(), true);
        Task stored;
        stored.id = QUuid::createUuid();
        stored.title = QStringLiteral("Stored");
        stored.createdAt = kLaunch;
        // Written before the store below is built, because that store takes its list from these
        // settings.
        f.defaults.set(QLatin1String(TaskManager::localTasksKey), Task::listToJson({ stored }));
        TaskManager background(f.defaults, f.clock, nullptr, loading);
        f.otherStore = &background;
        f.launch();
        // Step-by-step mode is off here, so it is the unloaded store alone that holds the launch
        // back after the tick.
        QCOMPARE(f.log, (QStringList { "step:clockFormatDefault", "step:statusItem", "step:tick" }));
        QTRY_VERIFY(background.isLoaded());
        // Compared at once, not polled: the remaining steps have to be through by the time the
        // store is seen as loaded.
        QCOMPARE(f.log, expectedLaunchLog(false));
        QCOMPARE(background.tasks().size(), 1);
        // The background store is declared after the fixture and is destroyed before it, so the
        // delegate pointing to that store has to go first.
        f.delegate.reset();
    }

    void clockFormatFromLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        // An invalid QVariant means that nothing is stored, as on a first launch; the test then
        // leaves the key unset.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        QTest::newRow("en_US first launch") << us << QVariant() << QVariant(false);
        QTest::newRow("de_DE first launch") << de << QVariant() << QVariant(true);
        // English in both cases, yet the result differs from en_US, so the choice has to follow
        // the territory's time format and not the language.
        QTest::newRow("en_GB first launch")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QVariant() << QVariant(true);
        QTest::newRow("stored value kept after locale change") << de << QVariant(false) << QVariant(false);
        // Any stored value blocks the default, even one of the wrong type. The launch neither
        // converts nor replaces it.
        QTest::newRow("stored non-bool kept")
            << us << QVariant(QStringLiteral("yes")) << QVariant(QStringLiteral("yes"));
    }

    void clockFormatFromLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        Fixture f(locale);
        if (stored.isValid())
            f.defaults.set(settings::use24HourClock.key(), stored);
        f.launch();
        // Compares the raw stored variant, not a bool read through the setting, so a converted
        // "yes" would be noticed.
        QCOMPARE(f.defaults.value(settings::use24HourClock.key()), expected);
    }

    void statusItemShowsRealTitleBeforeFirstTick()
    {
        Fixture f;
        f.addBlock(QStringLiteral("Deep work"), QDateTime(kLaunch.date(), QTime(10, 0)),
            QDateTime(kLaunch.date(), QTime(11, 0)));
        QString titleWhenTickStarts;
        // Runs inside launch(), just after "step:tick" is logged and before that step does its
        // work, and so catches the title that the status item step left.
        f.services.onStep = [&] {
            if (f.log.last() == QLatin1String("step:tick"))
                titleWhenTickStarts = f.delegate->tray().statusItem()->appearance().title;
        };
        AppDelegate& d = f.launch();
        QCOMPARE(titleWhenTickStarts, QStringLiteral("01:00"));
        // Replaced right away, before any tick.
        QCOMPARE(d.tray().statusItem()->appearance().title, QStringLiteral("44:30"));
        QVERIFY(d.tray().isTickRunning());

        // The tick is driven by the store's clock.
        f.clock.advanceSecs(1);
        QCOMPARE(d.tray().statusItem()->appearance().title, QStringLiteral("44:29"));
        QCOMPARE(f.floating.lastRunning->title, QStringLiteral("Deep work"));
        f.clock.advanceSecs(60);
        QCOMPARE(d.tray().statusItem()->appearance().title, QStringLiteral("43:29"));
        // The clock has moved 1 + 60 = 61 seconds, so the count fits one update for each second
        // and none from the launch itself.
        QCOMPARE(f.floating.updates, 61);
    }

    // A jump of the wall clock or a new time zone reaches the tray through
    // the watch: an idle tray's next tick may be hours off.
    void wallClockChangesReachTheTray()
    {
        Fixture f;
        // An ordinary file in the temporary folder takes the place of the system's time zone file,
        // so the test can change it at will.
        const QString zone = f.dir.filePath(QStringLiteral("localtime"));
        QFile file(zone);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("TZif one") > 0);
        file.close();
        WallClockWatch watch(zone);
        // Has to be set before launch(), which hands the watch to the delegate through make().
        f.wallClock = &watch;
        const QDate day = kLaunch.date();
        f.addBlock(QStringLiteral("Deep work"), QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(11, 0)));
        f.addBlock(QStringLiteral("Review"), QDateTime(day, QTime(16, 0)), QDateTime(day, QTime(17, 0)));
        AppDelegate& d = f.launch();
        const auto title = [&] { return d.tray().statusItem()->appearance().title; };
        QCOMPARE(title(), QStringLiteral("44:30"));

        // 11:30 lies between the two blocks. Setting the time and then advancing by a second lets
        // the tick that was already due run and find no block in progress.
        f.clock.setNow(QDateTime(day, QTime(11, 30)));
        f.clock.advanceSecs(1);
        const QString idle = title();
        // With no block running the title no longer counts down. It ends in a clock time in the
        // 12-hour format, which fits the next block at 16:00.
        QVERIFY(idle.endsWith(QLatin1String("PM")));
        // Set back into the first block: nothing is due yet.
        f.clock.setNow(QDateTime(day, QTime(10, 30)));
        f.clock.advanceSecs(1);
        // It is 10:30:01 and the first block covers that time again, but the title stays as it was
        // because the idle tray waits for a later tick.
        QCOMPARE(title(), idle);

        QSignalSpy zoneChanged(&watch, &WallClockWatch::zoneChanged);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("TZif two, longer") > 0);
        file.close();
        // The file watch works in real time, not on the manual clock, so this wait needs a
        // deadline of its own.
        QVERIFY(zoneChanged.wait(quorent_test::waitDeadlineMs));
        f.clock.advanceSecs(1);
        // The time is now 10:30:02, two seconds after the 10:30:00 set above, which leaves 29:58
        // until 11:00.
        QCOMPARE(title(), QStringLiteral("29:58"));
    }

    void tickDrivesBlockEndAlerts()
    {
        Fixture f;
        f.defaults.set(settings::popupWindowEnabled.key(), true);
        // The clock passes the 0.8 seconds after which the consent notice would appear, so it is
        // marked as already shown to keep it out of this test.
        f.defaults.set(settings::analyticsConsentShown.key(), true);
        f.clock.setNow(QDateTime(kLaunch.date(), QTime(9, 59, 57)));
        AppDelegate& d = f.launch();
        f.addBlock(
            QStringLiteral("Write"), QDateTime(kLaunch.date(), QTime(9, 0)), QDateTime(kLaunch.date(), QTime(10, 0)));
        // Three seconds are left at 9:59:57. After two of them it is 9:59:59 and no alert may
        // exist yet; the next second reaches the block's end at 10:00:00.
        f.clock.advance(2000);
        QVERIFY(!d.alerts().popup());
        f.clock.advance(1000);
        QVERIFY(d.alerts().popup() && d.alerts().popup()->isVisible());
        QCOMPARE(d.alerts().popup()->view()->task().title, QStringLiteral("Write"));
        // Left alone, the popup hides itself after its countdown.
        f.clock.advance(11 * 1000);
        // The popup object is kept after hiding, so it is its visibility that is checked here and
        // not its existence.
        QVERIFY(!d.alerts().popup()->isVisible());
    }

    void windowModeAtLaunch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<AppDrawer::WindowPresence>("policy");
        QTest::newRow("unset: docked, nothing shown") << "" << false << AppDrawer::WindowPresence::trayOnly;
        QTest::newRow("panel") << "panel" << false << AppDrawer::WindowPresence::trayOnly;
        QTest::newRow("window: drawer shown without a click")
            << "window" << true << AppDrawer::WindowPresence::withWindow;
    }

    void windowModeAtLaunch()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        QFETCH(AppDrawer::WindowPresence, policy);
        Fixture f;
        if (!stored.isEmpty())
            f.defaults.set(settings::drawerPresentation.key(), stored);
        // Built and launched separately so that the spy is connected before the launch can ask for
        // the drawer.
        AppDelegate& d = f.make();
        QSignalSpy showRequests(&d.drawer(), &AppDrawer::showRequested);
        d.launch();
        // The window presence is already right when launch() returns. Only the request to show the
        // drawer is put off.
        QCOMPARE(d.drawer().windowPresence(), policy);
        // Shown on the next turn of the event loop, not inside the launch.
        QCOMPARE(showRequests.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(showRequests.count(), shown ? 1 : 0);
    }

    void windowModeChangesAfterLaunch()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        QCOMPARE(d.drawer().windowPresence(), AppDrawer::WindowPresence::trayOnly);
        // Switches from the docked default to the detached window. The drawer must not change
        // inside this call, which the check straight after it proves.
        f.windowMode->toggle();
        // Delivered on the event loop.
        QCOMPARE(d.drawer().windowPresence(), AppDrawer::WindowPresence::trayOnly);
        QTRY_COMPARE(d.drawer().windowPresence(), AppDrawer::WindowPresence::withWindow);
        // The resign-active that a policy change causes is not a close request.
        QVERIFY(d.drawer().ignoresNextDeactivation());
    }

    void consentShownLater_data()
    {
        QTest::addColumn<QVariant>("shownFlag");
        QTest::addColumn<bool>("shows");
        QTest::newRow("unset") << QVariant() << true;
        QTest::newRow("false") << QVariant(false) << true;
        QTest::newRow("already shown") << QVariant(true) << false;
    }

    void consentShownLater()
    {
        QFETCH(QVariant, shownFlag);
        QFETCH(bool, shows);
        Fixture f;
        // Stored in lower case, while the log entry expects "Nord": the notice gets the resolved
        // theme's own name, not the stored text.
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("nord"));
        if (shownFlag.isValid())
            f.defaults.set(settings::analyticsConsentShown.key(), shownFlag);
        AppDelegate& d = f.launch();
        const auto shown = [&f] { return f.log.filter(QStringLiteral("showAnalyticsConsent")); };
        // The delay is 800 ms, so at 799 the notice must still be missing and one more millisecond
        // brings it.
        f.clock.advance(799);
        QVERIFY(shown().isEmpty());
        f.clock.advance(1);
        QCOMPARE(shown(), shows ? QStringList { QStringLiteral("showAnalyticsConsent Nord") } : QStringList());
        if (!shows)
            return;
        QVERIFY(d.isConsentShowing());
        // Plays the part of the user closing the notice. Until this callback runs the delegate
        // regards the notice as open.
        f.services.consentDone();
        QVERIFY(!d.isConsentShowing());
    }

    void themeRefreshOnlyOnThemeChange()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        QCOMPARE(d.theme().lastRefreshedTheme(), QStringLiteral("System"));
        // Connected after launch, so the theme set up during the launch is not counted.
        QSignalSpy refreshed(&d.theme(), &ThemeController::themeRefreshed);

        // Any settings change reaches the observer, but one that leaves the theme alone must not
        // cause a refresh.
        f.defaults.set(QStringLiteral("showButtonHints"), false);
        QCOMPARE(refreshed.count(), 0);
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Dracula"));
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(refreshed.last().at(0).value<AppTheme>().name, QStringLiteral("Dracula"));
        QCOMPARE(refreshed.last().at(1).value<std::optional<ColorScheme>>(), ColorScheme::dark);
        // Writing the value that is already stored is no theme change, so the count stays at 1.
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Dracula"));
        QCOMPARE(refreshed.count(), 1);

        // Custom colours are new content at every version.
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Custom"));
        // With no version stored the name uses 0. The version is part of the name, so new colours
        // under the same theme still differ from the last refreshed one.
        QCOMPARE(d.theme().lastRefreshedTheme(), QStringLiteral("Custom_v0"));
        f.defaults.set(settings::customThemeVersion.key(), 1);
        QCOMPARE(d.theme().lastRefreshedTheme(), QStringLiteral("Custom_v1"));
        // One refresh for Dracula, one for Custom_v0 and one for Custom_v1.
        QCOMPARE(refreshed.count(), 3);
        f.defaults.set(QStringLiteral("appOpacity"), 0.8);
        QCOMPARE(refreshed.count(), 3);
    }

    void hotKeysReachTheDelegateWhileItLives()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        QSignalSpy showRequests(&d.drawer(), &AppDrawer::showRequested);
        // A hot key both opens its panel and asks for the drawer to be shown, so it also works
        // while the drawer is hidden.
        f.services.hotKeys.openWeek();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::week);
        QCOMPARE(showRequests.count(), 1);
        f.services.hotKeys.quickTask();
        QCOMPARE(d.drawer().state().activePanel(), ActivePanel::taskEditor());
        f.services.hotKeys.calendarSync();
        QCOMPARE(f.log.last(), QStringLiteral("refreshCalendarsNow"));

        f.services.hotKeys.opacityDown();
        // Opacity starts at 1.0 and one step is 0.05.
        QCOMPARE(f.defaults.doubleValue(settings::appOpacity.key()), 0.95);
        f.services.hotKeys.opacityUp();
        f.services.hotKeys.opacityUp();
        // From 0.95 the first step up reaches 1.0 and the second changes nothing, as 1.0 is the
        // upper limit.
        QCOMPARE(f.defaults.doubleValue(settings::appOpacity.key()), 1.0);
        f.defaults.set(settings::appOpacity.key(), 0.4);
        f.services.hotKeys.opacityDown();
        // 0.4 is the lower limit, so a step down from it leaves the stored value as it is.
        QCOMPARE(f.defaults.doubleValue(settings::appOpacity.key()), 0.4);

        // Once the delegate is gone the callbacks do nothing.
        const HotKeyActions keys = f.services.hotKeys;
        f.delegate.reset();
        keys.togglePanel();
        keys.openTemplates();
        keys.opacityUp();
        // A callback that still acted would have raised the value by a step to 0.45.
        QCOMPARE(f.defaults.doubleValue(settings::appOpacity.key()), 0.4);
    }

    void peekClosesAfterItsDuration()
    {
        Fixture f;
        f.defaults.set(settings::peekDurationSeconds.key(), 3);
        AppDelegate& d = f.launch();
        d.drawer().peek();
        d.drawer().openPanel(ActivePanel::Kind::todos);
        f.clock.advanceSecs(2);
        // The first peek would end at second 3. This one, made at second 2, moves the end to
        // second 5, so the panel is still open at second 4 and closes one second later.
        d.drawer().peek(); // restarts the count
        f.clock.advanceSecs(2);
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::todos);
        f.clock.advanceSecs(1);
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::none);
    }

    void becomingActiveCreatesTodaysItems()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        // Drops the launch entries, so the comparison below shows the calls made by the activation
        // alone.
        f.log.clear();
        // Same time on the next day. The date in the logged call proves that the activation reads
        // the clock anew and does not reuse the launch time.
        f.clock.setNow(kLaunch.addDays(1));
        d.activated();
        QCOMPARE(f.log,
            (QStringList {
                "applyScheduledRoutines " + kLaunch.addDays(1).toString(Qt::ISODate), "materializeRecurrences 42" }));
    }

    void resignActive()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().show();
        // Showing the drawer makes it ignore the next deactivation, so the first call below uses
        // that up and only the second closes the panel.
        d.drawer().openPanel(ActivePanel::Kind::settings);
        // The one right after showing is ignored.
        d.deactivated();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::settings);
        d.deactivated();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::none);

        f.defaults.set(settings::disableAutoClose.key(), true);
        d.drawer().openPanel(ActivePanel::Kind::week);
        d.deactivated(); // consumes the flag set by showing
        // The deactivation that counts. Nothing but the setting keeps the panel open now.
        d.deactivated();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::week);

        // The detached window stays whatever the setting says.
        f.defaults.set(settings::disableAutoClose.key(), false);
        f.windowMode->setPresentation(DrawerPresentation::window);
        // The mode change arrives through the event loop. Without this turn the drawer would still
        // be docked when it is deactivated.
        QCoreApplication::processEvents();
        const int updates = f.floating.updates;
        d.deactivated(); // consumes the policy-change flag
        d.deactivated();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::week);
        // Two deactivations bring exactly one update, and it comes although the panel stays open.
        QCOMPARE(f.floating.updates, updates + 1);
    }

    void terminationOrderAndOnce()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        f.log.clear();
        d.aboutToQuit();
        // The repeated call must add nothing to the log: quitting does its work once.
        d.aboutToQuit();
        // The sync state is written while the settings it goes to still stand.
        QCOMPARE(
            f.log, (QStringList { "flushUsageCollector", "saveTasksNow", "saveSyncStateNow", "stopLocalTaskApi" }));
    }

    // The launch step creates the system calendar, which finds the consent
    // of an earlier run and loads the calendars without fetching; the
    // calendar hot key then reads today's events.
    void systemCalendarAtLaunchAndHotKey()
    {
        // Built by hand and not with Fixture, because the calls must reach actual managers. The
        // services are declared after the objects they point to and so are destroyed before them.
        QTemporaryDir dir;
        ManualClock clock(kLaunch);
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        // The subfolder is what becomes the one calendar expected below, and the .ics file in it
        // holds the one event.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("calendars/work")));
        QFile ics(dir.filePath(QStringLiteral("calendars/work/review.ics")));
        QVERIFY(ics.open(QIODevice::WriteOnly));
        // The start and end carry no zone suffix, which in iCalendar means local time. The event
        // is thus at 14:00 on the launch day wherever the test runs.
        ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:review\r\n"
                  "DTSTAMP:20260101T000000Z\r\nSUMMARY:Review\r\nDTSTART:20260302T140000\r\n"
                  "DTEND:20260302T150000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        ics.close();
        settings::localCalendarFolder.write(defaults, dir.filePath(QStringLiteral("calendars")));
        settings::localCalendarEventsAccess.write(defaults, true);
        CloudSyncEngine cloud(defaults);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        AppleCalendarManager calendar(defaults, clock);
        DefaultLaunchServices services(defaults, tasks, cloud, collector);
        services.setAppleCalendar(&calendar);
        // Calendly's meetings are fetched again too.
        struct CountingCalendly : CalendlyManager {
            int fetches = 0;
            void fetchTodaysEvents() override { ++fetches; }
        } calendly;
        services.setCalendly(&calendly);
        // No account: asked, but not waited for.
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        GoogleOAuthManager google(defaults, clock, keychain);
        OutlookOAuthManager outlook(defaults, clock, keychain);
        services.setGoogle(&google);
        services.setOutlook(&outlook);

        services.touchAppleCalendar();
        QTRY_COMPARE(calendar.availableCalendars().size(), 1);
        // Real time for an unwanted fetch to finish. An empty list checked straight away would
        // prove nothing.
        QTest::qWait(50);
        QVERIFY(calendar.todaysEvents().isEmpty());

        // The round waits for the system calendar, not for an unconnected Calendly.
        CalendarRefresh refresh;
        services.setCalendarRefresh(&refresh);
        services.refreshCalendarsNow();
        QCOMPARE(calendly.fetches, 1);
        // Checked before the event loop turns again, while the system calendar is still being
        // read.
        QCOMPARE(refresh.state(), CalendarRefresh::State::fetching);
        QTRY_COMPARE(refresh.state(), CalendarRefresh::State::done);
        QTRY_COMPARE(calendar.todaysEvents().size(), 1);
        // The event's UID "review" with the prefix "apple-".
        QCOMPARE(calendar.todaysEvents().first().id, QStringLiteral("apple-review"));
        QCOMPARE(calendar.todaysEvents().first().start, QDateTime(QDate(2026, 3, 2), QTime(14, 0)));
    }

    // Entering the schedule fetches what another machine changed, on a
    // share whose changes this machine is not told of (no file watch, a
    // poll far away).
    // The launch refresh asks GitHub and GitLab for their lists only when
    // connected (a stored token; for GitLab also a stored site).
    void launchRefreshFetchesConnectedCodeReview_data()
    {
        // The GitHub row value is also the expected result. GitLab needs both its token and a
        // site, so the last row expects no request although the token is there.
        QTest::addColumn<bool>("githubToken");
        QTest::addColumn<bool>("gitlabToken");
        QTest::addColumn<QString>("gitlabDomain");

        QTest::newRow("both connected") << true << true << QStringLiteral("gitlab.com");
        QTest::newRow("neither") << false << false << QStringLiteral("gitlab.com");
        QTest::newRow("GitLab token without a site") << false << true << QString();
    }
    void launchRefreshFetchesConnectedCodeReview()
    {
        QFETCH(bool, githubToken);
        QFETCH(bool, gitlabToken);
        QFETCH(QString, gitlabDomain);
        QTemporaryDir dir;
        ManualClock clock(kLaunch);
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        // Nothing listens there: a request sent ends quietly.
        settings::githubBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:1"));
        settings::gitlabPublicBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:1"));
        settings::gitlabDomain.write(defaults, gitlabDomain);
        settings::gitlabUsername.write(defaults, QStringLiteral("ada"));
        // In memory, so each row starts without a token and has only those saved below.
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        const QString service = QString::fromLatin1(KeychainStore::service);
        if (githubToken)
            QVERIFY(keychain.saveString(service, QString::fromLatin1(keychain_account::githubPat), "t").ok());
        if (gitlabToken)
            QVERIFY(keychain.saveString(service, QString::fromLatin1(keychain_account::gitlabPat), "t").ok());
        GitHubManager github(defaults, keychain);
        GitLabManager gitlab(defaults, keychain);
        CloudSyncEngine cloud(defaults);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        DefaultLaunchServices services(defaults, tasks, cloud, collector);
        services.setGitHub(&github);
        services.setGitLab(&gitlab);

        services.refreshGitHub();
        services.refreshGitLab();
        // Checked with no event loop turn after the calls, so a request that was started cannot
        // have ended yet, even though the address refuses it.
        QCOMPARE(github.isFetching(), githubToken);
        QCOMPARE(gitlab.isFetching(), gitlabToken && !gitlabDomain.isEmpty());
    }

    void launchRefreshFetchesConnectedJira_data()
    {
        // The site is stored in all rows. Token and e-mail address vary, and a search is expected
        // only with both.
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("searches");
        QTest::newRow("connected") << true << QStringLiteral("ada@example.com") << true;
        QTest::newRow("no token") << false << QStringLiteral("ada@example.com") << false;
        QTest::newRow("no e-mail address") << true << QString() << false;
    }
    void launchRefreshFetchesConnectedJira()
    {
        QFETCH(bool, token);
        QFETCH(QString, email);
        QFETCH(bool, searches);
        QTemporaryDir dir;
        ManualClock clock(kLaunch);
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        // Nothing listens there: a request sent ends quietly.
        settings::jiraSiteBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:1"));
        settings::jiraDomain.write(defaults, QStringLiteral("acme"));
        if (!email.isEmpty())
            settings::jiraEmail.write(defaults, email);
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        if (token)
            QVERIFY(keychain
                        .saveString(QString::fromLatin1(KeychainStore::service),
                            QString::fromLatin1(keychain_account::jiraApiToken), "t")
                        .ok());
        JiraManager jira(defaults, keychain);
        CloudSyncEngine cloud(defaults);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        DefaultLaunchServices services(defaults, tasks, cloud, collector);
        services.setJira(&jira);

        services.refreshJira();
        // As with the code review managers, the state is read before the event loop could deliver
        // the failed request.
        QCOMPARE(jira.isFetchingIssues(), searches);
    }

    void enteringTheScheduleFetches()
    {
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        // Both backends use the same shared folder and container but each has its own cache
        // directory, which makes them act as two machines.
        const auto options = [&](const QString& cache) {
            CkFolderBackend::Options o;
            o.rootPath = shared;
            o.containerIdentifier = QString::fromLatin1(CloudSyncEngine::containerIdentifier);
            o.cacheDirectory = dir.filePath(cache);
            // An hour, far longer than the test, so polling cannot be what brings in the other
            // machine's change.
            o.pollIntervalMs = 3600 * 1000;
            o.recentWindowMs = 0;
            return o;
        };
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        CkContainer container(QString::fromLatin1(CloudSyncEngine::containerIdentifier));
        container.setBackend(std::make_unique<CkFolderBackend>(options(QStringLiteral("cache-a"))));
        CloudSyncEngineOptions cloudOptions;
        cloudOptions.container = &container;
        cloudOptions.metadataFilePath = dir.filePath(QStringLiteral("sync-metadata.json"));
        // Short delays let the first sync finish quickly, and they make the later wait meaningful:
        // an automatic fetch would start after only 10 ms.
        cloudOptions.automaticFetchDelayMs = 10;
        cloudOptions.automaticSendDelayMs = 10;
        CloudSyncEngine cloud(defaults, cloudOptions);
        TitleStore store;
        // Created before start(), so even a very quick first sync is not missed.
        QSignalSpy synced(&cloud, &CloudSyncEngine::lastSyncDateChanged);
        cloud.start({ &store });
        QVERIFY(QTest::qWaitFor([&] { return !synced.isEmpty(); }, quorent_test::waitDeadlineMs));
        // The other machine writes into this zone, so its folder has to exist in the share first.
        QTRY_VERIFY(QFileInfo(QDir(shared + u'/' + QString::fromLatin1(CloudSyncEngine::containerIdentifier))
                                  .filePath(QStringLiteral("zones/QuorentZone")))
                        .isDir());
        // Told nothing of changes in the folder, as on a network share.
        QObject::disconnect(container.privateCloudDatabase(), &CkBackend::zoneChanged, nullptr, nullptr);

        // The other machine writes a task into the shared folder.
        CkFolderBackend other(options(QStringLiteral("cache-b")));
        CkRecord record(QStringLiteral("Task"),
            CkRecordID { QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6"), cloud.zoneID() });
        record.setString(QStringLiteral("title"), QStringLiteral("from the other machine"));
        bool written = false;
        QObject context;
        // The result can be ok as a whole while single records were refused, so the list of failed
        // saves has to be empty too.
        other.modifyRecords(&context, { record }, {},
            [&](const CkResult<CkModifyResult>& r) { written = r.ok() && r.value().failedSaves.isEmpty(); });
        QVERIFY(QTest::qWaitFor([&] { return written; }, quorent_test::waitDeadlineMs));
        // Thirty times the automatic fetch delay. If the store is still empty after it, the engine
        // did not learn of the change by itself.
        QTest::qWait(300);
        QVERIFY(store.items.isEmpty());

        ManualClock clock(kLaunch);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        DefaultLaunchServices services(defaults, tasks, cloud, collector);
        // The explicit fetch, now the only way for the new title to reach the store.
        services.syncCloudNow();
        QTRY_COMPARE(store.items.value(QUuid::fromString(QStringLiteral("{0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6}"))),
            QStringLiteral("from the other machine"));
    }

    // With this build's own services: the launch records "app_launched",
    // quitting sends it, and a change made just before quitting is saved.
    void realServicesLaunchAndQuit()
    {
        QTemporaryDir dir;
        ManualClock clock(kLaunch);
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        FakeEventEndpoint endpoint;
        // Points the collector at a server inside this process. It is set before launch so that
        // the event goes there.
        defaults.set(settings::analyticsApiBase.key(), endpoint.baseUrl());
        defaults.set(settings::analyticsConsentShown.key(), true);
        CloudSyncEngine cloud(defaults);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        DefaultLaunchServices services(defaults, tasks, cloud, collector);
        AppWindowMode windowMode(defaults);
        AppDelegate::Dependencies deps;
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.tasks = &tasks;
        deps.windowMode = &windowMode;
        deps.services = &services;
        deps.showTrayIcon = false;
        AppDelegate delegate(deps);
        delegate.launch();

        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Saved at quit");
        task.createdAt = kLaunch;
        tasks.addTask(task);
        // Adding a task only schedules the write, so there is something left for quitting to save.
        QVERIFY(tasks.isSavePending());
        clock.advance(100);

        delegate.aboutToQuit();
        QVERIFY(!tasks.isSavePending());
        // A second object on the same file reads what is on disk, not what the first one holds in
        // memory.
        Defaults reread(dir.filePath(QStringLiteral("defaults.json")));
        QVERIFY(reread.data(QLatin1String(TaskManager::localTasksKey)).contains("Saved at quit"));

        // Sent before the delegate returned from termination.
        QCOMPARE(endpoint.requestCount(), 1);
        const QJsonObject body = QJsonDocument::fromJson(endpoint.requests().first().body).object();
        QCOMPARE(body.value(QStringLiteral("platform")).toString(), QStringLiteral("linux-direct"));
        const QJsonArray events = body.value(QStringLiteral("events")).toArray();
        // Only the launch is recorded; adding the task sends no event of its own.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("app_launched"));
    }

    // The usage-data notice with this build's own services: 0.8 s after a
    // first launch; "Continue" stores the choice and closes it, and the next
    // launch shows nothing.
    void realServicesShowTheConsentOnce()
    {
        QTemporaryDir dir;
        ManualClock clock(kLaunch);
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        CloudSyncEngine cloud(defaults);
        TaskManager tasks(defaults, clock);
        AnalyticsCollector collector(defaults, clock);
        AppWindowMode windowMode(defaults);
        // Each call is a new app start on the same settings. The caller owns the delegate and must
        // let it go before the services, which the order of the locals in both blocks below
        // ensures.
        const auto launch = [&](DefaultLaunchServices& services) {
            AppDelegate::Dependencies deps;
            deps.defaults = &defaults;
            deps.clock = &clock;
            deps.tasks = &tasks;
            deps.windowMode = &windowMode;
            deps.services = &services;
            deps.showTrayIcon = false;
            auto delegate = std::make_unique<AppDelegate>(deps);
            delegate->launch();
            return delegate;
        };

        {
            DefaultLaunchServices services(defaults, tasks, cloud, collector);
            auto delegate = launch(services);
            clock.advance(AppDelegate::consentDelayMs - 1);
            QVERIFY(!services.consentWindow());
            clock.advance(1);
            // QPointer becomes null when the window is deleted, so the test can follow the
            // deletion without a dangling pointer.
            QPointer<AnalyticsConsentWindow> window = services.consentWindow();
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QVERIFY(delegate->isConsentShowing());

            // One click turns the switch off, as the stored choice of false below shows, so it
            // stands at on when the notice opens.
            QTest::mouseClick(window->optInSwitch(), Qt::LeftButton);
            QTest::mouseClick(window->continueButton(), Qt::LeftButton);
            QVERIFY(!services.consentWindow());
            QVERIFY(!delegate->isConsentShowing());
            // The services drop the window at once, but it is deleted only later on the event
            // loop, so this has to be polled.
            QTRY_VERIFY(!window);
            QCOMPARE(defaults.storedBool(settings::analyticsConsentShown.key()), true);
            QCOMPARE(defaults.storedBool(settings::analyticsOptIn.key()), false);
        }
        {
            DefaultLaunchServices services(defaults, tasks, cloud, collector);
            auto delegate = launch(services);
            // Well past the 800 ms delay, so a notice that was merely late would be seen as well.
            clock.advance(5000);
            QVERIFY(!services.consentWindow());
            QVERIFY(!delegate->isConsentShowing());
        }
    }
};

// Unlike the killed-app test this one creates widgets and clicks on them in its own process, so it
// needs the full application object.
QTEST_MAIN(AppLaunchTest)
#include "tst_app_launch.moc"

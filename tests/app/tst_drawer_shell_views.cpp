// The shell as the app builds it: its day view is the main drawer with the
// real day timeline, the dial adds an instant task, the bottom bar opens the
// panels (still stand-ins where their subsystem is missing) and records its
// usage events through the shell's recorder.

#include "QuietOffscreen.h"
#include "ShellFixture.h"
#include "app/shell/AppShell.h"
#include "app/shell/SettingsCardWiring.h"
#include "drawer/BarButton.h"
#include "drawer/DayTimelineSection.h"
#include "drawer/FooterBar.h"
#include "drawer/HeaderBar.h"
#include "drawer/MainDrawerView.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/RowParts.h"
#include "drawer/TimelineSectionView.h"
#include "panes/lists/TaskListPaneView.h"
#include "panes/lists/TasksListTypeSwitch.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardHost.h"
#include "settings/SyncSettingsDialog.h"
#include "settings/WebDavServerForm.h"

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// The stores sit in the base class, so they are built before the shell that holds pointers to them
// and destroyed after it. The usage list is declared ahead of the shell for the same reason: the
// recorder appends to it.
struct Fixture : ShellStores {
    QStringList usage;
    std::unique_ptr<AppShell> shell;

    // Call it after the test has prepared the stores, because the shell is built and shown here.
    // The reference is valid until the fixture ends or make() is called again, which replaces the
    // shell.
    AppShell& make()
    {
        AppShell::Dependencies d;
        d.state = &state;
        d.windowMode = &windowMode;
        d.defaults = &defaults;
        d.clock = &clock;
        d.tasks = &tasks;
        d.services = &services;
        d.views = &ShellViews::shared();
        d.theme = AppTheme::named(QStringLiteral("Nord"));
        // Flattens an event into one string, the name followed by key=value pairs. QMap iterates
        // in key order, so the text does not depend on the order of insertion: view_opened with
        // view set to week becomes "view_opened view=week".
        d.recordUsage = [this](const QString& name, const QMap<QString, QString>& properties) {
            QStringList parts { name };
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                parts << it.key() + QLatin1Char('=') + it.value();
            usage << parts.join(QLatin1Char(' '));
        };
        // The tests look at a panel straight after the click that opens it, without waiting for a
        // reveal.
        d.revealMs = 0;
        shell = std::make_unique<AppShell>(d);
        shell->resize(1421, 900);
        shell->show();
        return *shell;
    }
};

} // namespace

class DrawerShellViewsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { quietOffscreenPlatform(); }
    void dayViewIsTheMainDrawer();
    void dialAddsAnInstantTask();
    void bottomBarOpensPanelsAndRecords();
    void switchReachesTheListPanes();
    void detachedScheduleHasTheRealBottomBar();
    void syncSettingsChooseTheBackend();
    void integrationCardsAreInstalled_data();
    void integrationCardsAreInstalled();
};

void DrawerShellViewsTest::dayViewIsTheMainDrawer()
{
    Fixture f;
    Task today;
    today.id = QUuid::createUuid();
    today.title = QStringLiteral("Review");
    today.createdAt = kShellNow;
    // Starts an hour after the fixed time and runs for 5400 - 3600 = 1800 seconds, half an hour,
    // so it lies ahead of the clock.
    today.startTime = kShellNow.addSecs(3600);
    today.endTime = kShellNow.addSecs(5400);
    // Added before the shell is made, so this covers the first fill of the timeline;
    // dialAddsAnInstantTask() covers a task that arrives later.
    f.tasks.addTask(today);
    AppShell& shell = f.make();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    auto* day = qobject_cast<MainDrawerView*>(shell.dayView());
    QVERIFY(day);
    const QList<TimelineItem> shown = day->timelineSection()->lists().first()->entries();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().taskValue()->title, QStringLiteral("Review"));
    QVERIFY(day->timelineSection()->lists().first()->taskRow(today.id)->isVisible());
}

// Clicks through the strip's segments and compares the content pane by pointer, which shows that
// existing panes are swapped in and not rebuilt.
void DrawerShellViewsTest::switchReachesTheListPanes()
{
    Fixture f;
    AppShell& shell = f.make();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    auto* day = qobject_cast<MainDrawerView*>(shell.dayView());
    QVERIFY(day);
    auto* strip = qobject_cast<TasksListTypeSwitch*>(day->paneSwitch());
    QVERIFY(strip);
    QVERIFY(strip->isVisible());
    QVERIFY(qobject_cast<TaskListPaneView*>(day->listPane()));
    QTest::mouseClick(strip->segment(TasksListSelection::Kind::lists), Qt::LeftButton);
    QCOMPARE(day->contentPane(), day->listPane());
    // A smart list shares the pane of the plain lists, so the pane must stay the same one here.
    QTest::mouseClick(strip->segment(TasksListSelection::smart(SmartList::overdue)), Qt::LeftButton);
    QCOMPARE(day->contentPane(), day->listPane());
    QTest::mouseClick(strip->segment(TasksListSelection::Kind::templates), Qt::LeftButton);
    QCOMPARE(day->contentPane(), day->templatesPane());
    QTest::mouseClick(strip->segment(TasksListSelection::Kind::tasks), Qt::LeftButton);
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
    QCOMPARE(day->contentPane(), static_cast<QWidget*>(day->timelineScroll()));
}

void DrawerShellViewsTest::dialAddsAnInstantTask()
{
    Fixture f;
    AppShell& shell = f.make();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    auto* day = qobject_cast<MainDrawerView*>(shell.dayView());
    QVERIFY(day);
    QTest::mouseClick(day->header()->quickTaskButton(), Qt::LeftButton);
    // Asked for only after the click on the button, which is what brings the dial up.
    QuickTaskDial* dial = day->header()->quickTaskDial();
    QVERIFY(dial);
    // The chip's value is in minutes: 60 gives the end time 3600 seconds after the start checked
    // below.
    QTest::mouseClick(dial->chip(60), Qt::LeftButton);
    QTest::mouseClick(dial->startButton(), Qt::LeftButton);

    QCOMPARE(f.tasks.tasks().size(), 1);
    const Task& made = f.tasks.tasks().first();
    QCOMPARE(made.title, QStringLiteral("Instant Task"));
    // The shell's clock stands still at kShellNow, so the start can be compared exactly.
    QCOMPARE(made.startTime, kShellNow);
    QCOMPARE(made.endTime, kShellNow.addSecs(3600));
    QCOMPARE(made.durationIndex, 2);
    // Starting the task also puts the dial away, and the new task reaches the timeline without the
    // shell being rebuilt.
    QVERIFY(!day->header()->isQuickTaskDialShown());
    QCOMPARE(day->timelineSection()->lists().first()->entries().size(), 1);
    // Saved after the store's debounce.
    f.clock.advance(1000);
    QVERIFY(!f.tasks.hasUnsavedChanges());
}

// Each click is checked on both sides: the shared state the footer changes, and the usage events
// that come out of the shell.
void DrawerShellViewsTest::bottomBarOpensPanelsAndRecords()
{
    Fixture f;
    AppShell& shell = f.make();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    auto* day = qobject_cast<MainDrawerView*>(shell.dayView());
    QVERIFY(day);
    FooterBarSection* footer = day->footer();

    QTest::mouseClick(footer->settingsButton(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::settings);
    QVERIFY(shell.panelView());
    QCOMPARE(shell.panelView()->objectName(), QStringLiteral("SettingsView"));
    QTest::mouseClick(footer->scheduleSegment(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::week);
    QTest::mouseClick(footer->tasksSegment(), Qt::LeftButton);
    // The tasks segment stands for no panel at all, so choosing it closes the schedule.
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    // The whole list is compared, so this also shows that opening the settings recorded nothing.
    QCOMPARE(f.usage, (QStringList { "view_opened view=schedule", "view_opened view=tasks" }));

    QTest::mouseClick(footer->detachButton(), Qt::LeftButton);
    QCOMPARE(f.usage.last(), QStringLiteral("window_mode_toggled to=window"));
    // The shell only switches the shared mode object; no window controller takes part in this
    // test.
    QCOMPARE(f.windowMode.presentation(), DrawerPresentation::window);
}

void DrawerShellViewsTest::detachedScheduleHasTheRealBottomBar()
{
    Fixture f;
    // Set before make(), so the shell is built detached. The week panel that follows then takes
    // the full window instead of sitting beside the day view.
    f.windowMode.setPresentation(DrawerPresentation::window);
    AppShell& shell = f.make();
    f.state.setActivePanel(ActivePanel::Kind::week);
    QCOMPARE(shell.currentLayout(), AppShell::Layout::fullWindowSchedule);
    auto* footer = qobject_cast<FooterBarSection*>(shell.footerBar());
    QVERIFY(footer);
    // The shell's bar has no list tools and shows the schedule selected.
    QCOMPARE(footer->toolButtons().size(), 3);
    QVERIFY(footer->state().isScheduleActive);
    QCOMPARE(footer->detachButton()->hint(), QStringLiteral("Dock to Tray"));
    QTest::mouseClick(footer->tasksSegment(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    // The week panel was opened through the state and left no event; only the click on the bar is
    // recorded.
    QCOMPARE(f.usage, QStringList { "view_opened view=tasks" });
}

// Needs only the class declaration above, so the test functions defined below it still run as part
// of this program.
QTEST_MAIN(DrawerShellViewsTest)

// The sync card's settings hold the server form, and the section the user
// picks is the backend the app syncs through.
void DrawerShellViewsTest::syncSettingsChooseTheBackend()
{
    Fixture f;
    KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
    // Written before the dialog opens, because the dialog takes its first section from this
    // setting.
    settings::syncBackend.write(f.defaults, QStringLiteral("webdav"));
    // The pointer clears itself when the dialog is deleted, which is how the last check sees it
    // go. The dialog is given the keychain and the defaults, so it has to be gone before they
    // leave scope.
    QPointer<SyncSettingsDialog> dialog = openSyncSettings(nullptr, f.defaults, keychain);
    QVERIFY(dialog);
    QVERIFY(qobject_cast<WebDavServerForm*>(dialog->serverForm()));
    QCOMPARE(dialog->source(), SyncSettingsDialog::Source::server);

    // Finds the radio buttons by their order among the dialog's children, folder at 0 and server
    // at 1, so another radio button placed ahead of them would break it. A failed QVERIFY in here
    // leaves only the lambda.
    const auto pick = [&](SyncSettingsDialog::Source source) {
        auto* button = qobject_cast<QAbstractButton*>(
            dialog->findChildren<QRadioButton*>().at(source == SyncSettingsDialog::Source::server ? 1 : 0));
        QVERIFY(button);
        button->click();
    };
    // The dialog starts on the server, so the folder comes first: clicking a radio button that is
    // already checked would change nothing.
    pick(SyncSettingsDialog::Source::folder);
    QCOMPARE(settings::syncBackend.read(f.defaults), QStringLiteral("folder"));
    pick(SyncSettingsDialog::Source::server);
    QCOMPARE(settings::syncBackend.read(f.defaults), QStringLiteral("webdav"));
    dialog->close();
    // The deletion may wait for the event loop, which this macro keeps running until the pointer
    // is null or time is up.
    QTRY_VERIFY(!dialog);
}

// An integration's card shows in the overview only once it is installed.
void DrawerShellViewsTest::integrationCardsAreInstalled_data()
{
    // The card travels through the table as an int and is cast back in the test. With a row for
    // each integration, a failure names the card concerned.
    QTest::addColumn<int>("card");
    QTest::newRow("Asana") << int(SettingsCard::asana);
    QTest::newRow("Jira") << int(SettingsCard::jira);
    QTest::newRow("Todoist") << int(SettingsCard::todoist);
    QTest::newRow("Trello") << int(SettingsCard::trello);
    QTest::newRow("Slack") << int(SettingsCard::slack);
    QTest::newRow("Discord") << int(SettingsCard::discord);
    QTest::newRow("Notion") << int(SettingsCard::notion);
}

void DrawerShellViewsTest::integrationCardsAreInstalled()
{
    QFETCH(int, card);
    // A new, empty registry for every row, so a card is present only if the install call put it
    // there.
    SettingsCardRegistry registry;
    installSettingsCardViews(registry);
    QVERIFY(registry.hasCard(SettingsCard(card)));
}

#include "tst_drawer_shell_views.moc"

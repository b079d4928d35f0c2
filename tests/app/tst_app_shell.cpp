// The root shell: layouts by window mode and panel, the panel reveal, the
// callbacks every panel gets, what entering the schedule and the settings
// sets off, the notes callback, and the full-window schedule's bottom bar.

#include "QuietOffscreen.h"
#include "ShellFixture.h"
#include "analytics/AnalyticsCollector.h"
#include "app/shell/AppShell.h"
#include "app/shell/PlaceholderViews.h"
#include "app/window/DrawerGeometry.h"
#include "app/window/DrawerScreens.h"
#include "model/Template.h"
#include "platform/SettingsCatalog.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Views that remember what the shell handed them.
struct RecordingViews {
    // The stores below are filled by lambdas that capture this, so a RecordingViews must stay at
    // one address for as long as a shell may call its views. Fixture holds it by value and hands
    // out a pointer to the views.
    ShellViews views;
    ShellContext dayContext;
    ShellContext panelContext;
    // Replaced on every panel build, so it holds the callbacks of the panel built last. A test
    // that changes the panel and then calls one is using the new panel's callbacks.
    PanelActions panelActions;
    FooterBarActions footerActions;
    // Counts panel builds only, not those of the day view or the footer bar, which lets a test
    // tell a kept panel from a rebuilt one.
    int panelsBuilt = 0;

    RecordingViews()
    {
        // Each factory records its arguments and then returns the ordinary placeholder, so the
        // shell still gets a real widget to lay out, show and delete.
        views.setDayView([this](const ShellContext& context) {
            dayContext = context;
            return makePlaceholderDayView(context);
        });
        for (int k = int(ActivePanel::Kind::taskEditor); k <= int(ActivePanel::Kind::todos); ++k)
            views.setPanel(ActivePanel::Kind(k),
                [this](const ShellContext& context, const ActivePanel& panel, const PanelActions& actions) {
                    panelContext = context;
                    panelActions = actions;
                    ++panelsBuilt;
                    return makePlaceholderPanel(context, panel, actions);
                });
        views.setFooterBar([this](const ShellContext& context, const FooterBarActions& actions) {
            footerActions = actions;
            return makePlaceholderFooterBar(context, actions);
        });
    }
};

// One screen whose whole area is the work area.
class OneScreen : public DrawerScreens {
public:
    explicit OneScreen(const QRect& frame)
        : m_frame(frame)
    {
    }
    // All three queries give the same rectangle and ignore the widget, so the widths a test
    // expects follow from that one frame and not from the machine's screens.
    std::optional<QRect> mainScreenFrame() const override { return m_frame; }
    std::optional<QRect> screenFrame(const QWidget*) const override { return m_frame; }
    std::optional<QRect> visibleFrame(const QWidget*) const override { return m_frame; }

private:
    QRect m_frame;
};

// The stores come from the base class and the shell is the last member, so the shell is destroyed
// first, while the stores, the recorded views and the notes list it points to still exist. Keep it
// last when adding members.
struct Fixture : ShellStores {
    RecordingViews recorded;
    // Read once, in make(), so a test that wants its own screen has to set it before that call.
    const DrawerScreens* screens = nullptr;
    QList<Task> notesOpened;
    std::unique_ptr<AppShell> shell;

    // Builds and shows the shell over this fixture's stores. The window mode should be set
    // beforehand, since the starting size depends on it; a panel may be set before, to be open
    // from the start, or after, to be a change. With revealMs at 0 a reveal reaches its final
    // width at once, so most tests can check widths without waiting.
    AppShell& make(bool withNotes = true, int revealMs = 0)
    {
        AppShell::Dependencies d;
        d.state = &state;
        d.windowMode = &windowMode;
        d.defaults = &defaults;
        d.clock = &clock;
        d.tasks = &tasks;
        d.services = &services;
        d.views = &recorded.views;
        d.theme = AppTheme::named(QStringLiteral("Nord"));
        // Left unset otherwise, which is the case notesCallback checks with withNotes false.
        if (withNotes)
            d.onNotes = [this](const Task& task) { notesOpened << task; };
        d.revealMs = revealMs;
        d.screens = screens;
        shell = std::make_unique<AppShell>(d);
        // No window controller resizes the shell here, so the size is given by hand. Docked, 1421
        // is the day view's 720, the divider's 1 and the schedule's 700, the widest panel these
        // tests open.
        shell->resize(windowMode.presentation() == DrawerPresentation::panel ? 1421 : 1180, 550);
        shell->show();
        return *shell;
    }
};

Task task(const QString& title)
{
    Task t;
    // A new id on every call makes two tasks different even when their titles match; the editor
    // test depends on this to tell a renamed task from another one.
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = kShellNow;
    return t;
}

// Gives a path in an artifacts folder beside the test binary, creating the folder when needed. It
// needs the application object to exist, because the folder is found through it.
QString artifactPath(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

} // namespace

class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row.
    void init() { quietOffscreenPlatform(); }

    void layoutByModeAndPanel_data()
    {
        QTest::addColumn<DrawerPresentation>("presentation");
        QTest::addColumn<ActivePanel>("panel");
        QTest::addColumn<AppShell::Layout>("layout");
        QTest::addColumn<int>("cornerRadius");
        QTest::addColumn<int>("dayMin");
        QTest::addColumn<int>("dayMax");
        // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum size: detached, the day
        // view may grow from 640 upwards, while docked its equal minimum and maximum fix it at
        // 720.
        const int any = QWIDGETSIZE_MAX;
        using K = ActivePanel::Kind;
        QTest::newRow("docked, day view alone")
            << DrawerPresentation::panel << ActivePanel(K::none) << AppShell::Layout::sideBySide << 32 << 720 << 720;
        QTest::newRow("docked, schedule beside the day")
            << DrawerPresentation::panel << ActivePanel(K::week) << AppShell::Layout::sideBySide << 32 << 720 << 720;
        QTest::newRow("detached, templates beside the day") << DrawerPresentation::window << ActivePanel(K::templates)
                                                            << AppShell::Layout::sideBySide << 0 << 640 << any;
        QTest::newRow("detached, schedule fills the window") << DrawerPresentation::window << ActivePanel(K::week)
                                                             << AppShell::Layout::fullWindowSchedule << 0 << 640 << any;
    }

    void layoutByModeAndPanel()
    {
        QFETCH(DrawerPresentation, presentation);
        QFETCH(ActivePanel, panel);
        QFETCH(AppShell::Layout, layout);
        QFETCH(int, cornerRadius);
        QFETCH(int, dayMin);
        QFETCH(int, dayMax);
        Fixture f;
        f.windowMode.setPresentation(presentation);
        AppShell& shell = f.make();
        // Set after the shell is built, so the layout under test comes from a state change and not
        // from construction.
        f.state.setActivePanel(panel);
        QCOMPARE(shell.currentLayout(), layout);
        QCOMPARE(shell.cornerRadius(), cornerRadius);
        QCOMPARE(shell.dayView()->minimumWidth(), dayMin);
        QCOMPARE(shell.dayView()->maximumWidth(), dayMax);
        // The schedule in a detached window is the one row where the panel replaces the day view.
        // The day view is then hidden rather than removed, so its width limits can still be
        // checked, and the footer bar exists only in this layout.
        const bool full = layout == AppShell::Layout::fullWindowSchedule;
        QCOMPARE(shell.dayView()->isVisible(), !full);
        QCOMPARE(shell.footerBar() != nullptr, full);
        // With no panel there is nothing more to check, and no picture is saved for this row.
        if (panel.kind() == ActivePanel::Kind::none) {
            QVERIFY(!shell.panelView());
            return;
        }
        QVERIFY(shell.panelView() && shell.panelView()->isVisible());
        if (full) {
            QVERIFY(f.recorded.footerActions.isScheduleActive);
            QVERIFY(!f.recorded.panelContext.embeddedInShell);
        } else {
            QVERIFY(f.recorded.panelContext.embeddedInShell);
            // Only the schedule and the templates panel get this far side by side, hence the two
            // widths.
            QCOMPARE(shell.panelView()->width(), panel.kind() == K_week() ? 700 : 480);
        }
        // Lets pending layout and paint events run before the picture is taken. The picture is for
        // looking at and is compared with nothing; its name is the row's tag with spaces turned
        // into dashes, such as shell-docked,-schedule-beside-the-day.png.
        QCoreApplication::processEvents();
        shell.grab().save(artifactPath(QStringLiteral("shell-%1.png").arg(QTest::currentDataTag()).replace(' ', '-')));
    }

    void revealWidthAndDivider()
    {
        Fixture f;
        AppShell& shell = f.make();
        QCOMPARE(shell.panelRevealWidth(), 0);
        QCOMPARE(shell.dividerWidth(), 0);
        QVERIFY(!shell.panelView());
        f.state.setActivePanel(ActivePanel::Kind::templates);
        // 1201 is 720 for the day view, 1 for the divider and 480 for the templates panel.
        shell.resize(1201, 550); // as the docked window grows
        QCoreApplication::processEvents();
        QCOMPARE(shell.panelRevealWidth(), 480);
        QCOMPARE(shell.dividerWidth(), 1);
        // The panel keeps its own width; the day view keeps 720.
        QCOMPARE(shell.panelView()->width(), 480);
        // The panel lies to the left, so the day view starts after its 480 and the divider's 1.
        QCOMPARE(shell.dayView()->x(), 481);
        f.state.setActivePanel(ActivePanel::Kind::todos);
        QCOMPARE(shell.panelRevealWidth(), 320);
        // Closing has to take the divider and the panel widget away as well, at once, because the
        // reveal takes no time here.
        f.state.setActivePanel(ActivePanel::Kind::none);
        QCOMPARE(shell.panelRevealWidth(), 0);
        QCOMPARE(shell.dividerWidth(), 0);
        QVERIFY(!shell.panelView());
    }

    // Docked on a screen too narrow for the drawer and the panel: the panel
    // is laid out fitted to the screen and revealed as far as the window goes,
    // still touching the day view.
    void panelFitsANarrowScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<ActivePanel>("panel");
        QTest::addColumn<int>("laidOut");
        QTest::addColumn<int>("revealed");
        // The room for a panel is the screen's width less 721 for the day view and the divider:
        // 1280 - 721 = 559. The schedule, 700 wide by itself, is laid out narrower to fit, so all
        // of it is revealed.
        QTest::newRow("schedule, 1280 wide") << QRect(0, 0, 1280, 800) << ActivePanel(K_week()) << 559 << 559;
        // 1024 - 721 leaves 303, but the settings are still laid out at their own 460, so the laid
        // out and the revealed widths differ.
        QTest::newRow("settings, 1024 wide")
            << QRect(0, 0, 1024, 768) << ActivePanel(ActivePanel::Kind::settings) << 460 << 303;
        // 1440 - 721 leaves 719, more than the schedule's 700, so nothing is cut.
        QTest::newRow("schedule, room enough") << QRect(0, 0, 1440, 1000) << ActivePanel(K_week()) << 700 << 700;
    }

    void panelFitsANarrowScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(ActivePanel, panel);
        QFETCH(int, laidOut);
        QFETCH(int, revealed);
        Fixture f;
        const OneScreen screens(screen);
        f.screens = &screens;
        AppShell& shell = f.make();
        f.state.setActivePanel(panel);
        // Gives the shell exactly the width that the day view, the divider and the revealed part
        // take: 1024 for the settings row, 1280 for the first row, 1421 for the last.
        shell.resize(720 + 1 + revealed, 440); // as the docked window grows
        QCoreApplication::processEvents();
        QCOMPARE(shell.panelRevealWidth(), revealed);
        QCOMPARE(shell.panelView()->width(), laidOut);
        QCOMPARE(shell.dayView()->x(), revealed + 1);
        // The panel's right edge must meet the end of the reveal, so whatever does not fit is cut
        // off on the left. In the settings row the panel starts at 303 - 460 = -157.
        QCOMPARE(shell.panelView()->mapTo(&shell, QPoint(laidOut, 0)).x(), revealed);
        // Detached, the panel has its own width again.
        f.windowMode.setPresentation(DrawerPresentation::window);
        // The schedule is left out because a detached window shows it in the full-window layout,
        // where it is not a side panel.
        if (panel.kind() != K_week())
            QCOMPARE(shell.panelRevealWidth(), drawergeometry::sidePanelWidth(panel));
    }

    void revealSlidesOverTime()
    {
        Fixture f;
        // Uses the app's real duration instead of the fixture's 0, so the steps in between can be
        // seen.
        AppShell& shell = f.make(true, AppShell::revealDurationMs);
        f.state.setActivePanel(ActivePanel::Kind::templates);
        // The panel exists at once; its reveal grows to its width.
        QVERIFY(shell.panelView());
        // Checked before the event loop has run again, so the animation cannot have finished yet.
        // QTRY_COMPARE then runs the loop until the full width is reached.
        QVERIFY(shell.panelRevealWidth() < 480);
        QTRY_COMPARE(shell.panelRevealWidth(), 480);
        // Anchored at the edge that touches the day view.
        f.state.setActivePanel(ActivePanel::Kind::none);
        QTRY_COMPARE(shell.panelRevealWidth(), 0);
    }

    void aPanelOpenWhenBuiltIsShownAtOnce()
    {
        Fixture f;
        // Set before make(), so the shell finds the panel open when it is built and sees no change
        // of panel.
        f.state.setActivePanel(ActivePanel::Kind::settings);
        // Entering the settings stores false for the cards, so starting from true makes an
        // unwanted reset visible.
        f.defaults.set(QStringLiteral("showStorageCard"), true);
        AppShell& shell = f.make();
        QCOMPARE(shell.panelRevealWidth(), 460);
        QVERIFY(shell.panelView());
        // Its side effects belong to changes only.
        QVERIFY(f.defaults.boolValue(QStringLiteral("showStorageCard")));
        QVERIFY(f.services.log.isEmpty());
    }

    void panelCallbacksWriteTheState()
    {
        Fixture f;
        f.make();
        f.state.setActivePanel(ActivePanel::Kind::settings);
        // Each callback changes the state, and the shell builds the next panel in response.
        // backToSettings below is therefore the calendar sync panel's callback, and close is that
        // of the settings panel built after it.
        f.recorded.panelActions.openCalendarSync();
        QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::calendarSync);
        f.recorded.panelActions.backToSettings();
        QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::settings);
        f.recorded.panelActions.close();
        QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);

        f.state.setActivePanel(ActivePanel::Kind::week);
        const Task tapped = task(QStringLiteral("Tapped"));
        f.recorded.panelActions.openTask(tapped);
        QCOMPARE(f.state.activePanel(), ActivePanel::taskEditor(tapped));
        // Checks that the state carries the tapped task itself, title included, and not only an
        // editor that compares equal.
        QCOMPARE(f.state.activePanel().task()->title, QStringLiteral("Tapped"));

        // Placeholders close their panel too.
        f.state.setActivePanel(ActivePanel::Kind::history);
        const auto buttons = f.shell->panelView()->findChildren<QToolButton*>();
        // The placeholder's close button has to be its only tool button, or first() below could
        // click something else.
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    }

    void applyingATemplateUsesTheDayOffset_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("skipConflicts");
        QTest::addColumn<int>("created");
        QTest::newRow("today") << 0 << false << 2;
        QTest::newRow("tomorrow") << 1 << false << 2;
        // The two blocks, 10:00 to 11:00 and 10:30 to 11:30, overlap. With skipping on, the first
        // is created and the second, which now conflicts with it, is left out, so one task
        // remains.
        QTest::newRow("tomorrow, skipping the overlap") << 1 << true << 1;
    }

    void applyingATemplateUsesTheDayOffset()
    {
        QFETCH(int, dayOffset);
        QFETCH(bool, skipConflicts);
        QFETCH(int, created);
        Fixture f;
        f.make();
        f.state.setActivePanel(ActivePanel::Kind::templates);
        Template t;
        TemplateBlock a;
        a.startTime = QStringLiteral("10:00 AM");
        a.endTime = QStringLiteral("11:00 AM");
        TemplateBlock b = a;
        b.startTime = QStringLiteral("10:30 AM");
        b.endTime = QStringLiteral("11:30 AM");
        t.blocks = { a, b };
        f.recorded.panelActions.applyTemplate(t, dayOffset, skipConflicts);
        // The count is of all tasks in the store, so it holds only because the fixture starts
        // without any.
        QCOMPARE(f.tasks.tasks().size(), created);
        for (const Task& made : f.tasks.tasks())
            QCOMPARE(made.startTime->date(), kShellNow.date().addDays(dayOffset));
        // Applying a template also closes the panel.
        QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    }

    void enteringTheScheduleAndTheSettings()
    {
        Fixture f;
        f.make();
        for (const Setting<bool>* card : settings::settingsCards)
            card->write(f.defaults, true);

        f.state.setActivePanel(ActivePanel::Kind::week);
        // The order is part of the check: the cloud sync is asked for first, then the routines,
        // then the recurrences. The log holds one entry for each call, with the argument written
        // after the name.
        const QStringList weekRun { "syncCloudNow", "applyUpcomingRoutines", "materializeRecurrences 42" };
        QCOMPARE(f.services.log, weekRun);
        // Setting the same panel again is no change.
        f.state.setActivePanel(ActivePanel::Kind::week);
        QCOMPARE(f.services.log, weekRun);
        // Entering the schedule must leave the cards open; only entering the settings closes them.
        for (const Setting<bool>* card : settings::settingsCards)
            QVERIFY(card->read(f.defaults));

        f.state.setActivePanel(ActivePanel::Kind::settings);
        for (const Setting<bool>* card : settings::settingsCards) {
            // Looks at the stored value by its key rather than through the card's own read(), so
            // the check is on what was written.
            QVERIFY2(f.defaults.storedBool(card->key()) == false, qPrintable(card->key()));
            // Opened again so that the second visit to the settings has something to close;
            // otherwise the later check would pass on values left from the first visit.
            card->write(f.defaults, true);
        }
        // Back from the calendar sync page closes the cards again.
        f.state.setActivePanel(ActivePanel::Kind::calendarSync);
        f.state.setActivePanel(ActivePanel::Kind::settings);
        for (const Setting<bool>* card : settings::settingsCards)
            QVERIFY2(f.defaults.storedBool(card->key()) == false, qPrintable(card->key()));

        f.state.setActivePanel(ActivePanel::Kind::week);
        // One more run of the same three calls and nothing else, which also shows that the visits
        // to the settings and the calendar sync page in between called no service.
        QCOMPARE(f.services.log, weekRun + weekRun);
    }

    // With this build's services over a template store of the test's own.
    void enteringTheScheduleFillsTheWeek()
    {
        Fixture f;
        TemplateManager templates(f.defaults, f.clock, f.tasks);
        // Starts from an empty list, so the routine added below is the only template that can
        // produce tasks.
        templates.setTemplates({});
        Template routine;
        routine.name = QStringLiteral("Stand-up");
        TemplateBlock block;
        block.startTime = QStringLiteral("9:30 AM");
        block.endTime = QStringLiteral("9:45 AM");
        routine.blocks = { block };
        // All seven weekdays, so the routine falls on every day and the result does not depend on
        // which weekday kShellNow is.
        routine.routineDays = { 0, 1, 2, 3, 4, 5, 6 };
        templates.addTemplate(routine);

        Task seed = task(QStringLiteral("Daily review"));
        seed.startTime = QDateTime(kShellNow.date(), QTime(17, 0));
        seed.endTime = QDateTime(kShellNow.date(), QTime(17, 30));
        RecurrenceRule daily;
        daily.frequency = RecurrenceRule::Frequency::daily;
        seed.recurrence = daily;
        f.tasks.addTask(seed);
        // Adding the recurring task already creates occurrences, as the check below confirms. This
        // total, the seed included, is what the schedule has to restore.
        const qsizetype withOccurrences = f.tasks.tasks().size();
        QVERIFY(withOccurrences > 1);
        // Occurrences made at launch are gone; the schedule makes them again.
        TaskRecurrence::of(f.tasks).rebuildSeries(seed.id);

        // The shell is built by hand here because make() always passes the fixture's recording
        // services. It is declared after the collector, the services and the templates, so it is
        // destroyed before them.
        AnalyticsCollector collector(f.defaults, f.clock);
        DefaultLaunchServices services(f.defaults, f.tasks, f.cloud, collector);
        services.setTemplateManager(&templates);
        AppShell::Dependencies d;
        d.state = &f.state;
        d.windowMode = &f.windowMode;
        d.defaults = &f.defaults;
        d.clock = &f.clock;
        d.tasks = &f.tasks;
        d.services = &services;
        d.views = &f.recorded.views;
        d.revealMs = 0;
        AppShell shell(d);
        f.state.setActivePanel(ActivePanel::Kind::week);

        // A set keeps each date once, so a size of 7 means seven different days, and the two
        // checks after it pin the run to today through six days on.
        QSet<QDate> routineDays;
        for (const Task& t : f.tasks.tasks())
            if (t.sourceTemplateID == routine.id)
                routineDays.insert(t.startTime->date());
        QCOMPARE(routineDays.size(), 7);
        QVERIFY(routineDays.contains(kShellNow.date()));
        QVERIFY(routineDays.contains(kShellNow.date().addDays(6)));
        // Taking off one routine task a day must leave exactly the earlier total. A second routine
        // task on some day, or a missing or doubled occurrence of the daily review, would change
        // the count.
        QCOMPARE(f.tasks.tasks().size() - 7, withOccurrences);
    }

    void switchingEditorsRebuildsOnlyForAnotherTask()
    {
        Fixture f;
        AppShell& shell = f.make();
        const Task a = task(QStringLiteral("A"));
        f.state.setActivePanel(ActivePanel::taskEditor(a));
        // A QPointer turns null when its widget is deleted, so it shows both that the editor is
        // kept for the renamed task and that it is gone after the switch to B.
        QPointer<QWidget> first = shell.panelView();
        const int built = f.recorded.panelsBuilt;

        Task renamed = a;
        renamed.title = QStringLiteral("A, renamed");
        // Same id, new title: the shell must keep the editor it has, since a rebuild would throw
        // away the widget the user is working in.
        f.state.setActivePanel(ActivePanel::taskEditor(renamed));
        QCOMPARE(shell.panelView(), first.data());
        QCOMPARE(f.recorded.panelsBuilt, built);

        f.state.setActivePanel(ActivePanel::taskEditor(task(QStringLiteral("B"))));
        QCOMPARE(f.recorded.panelsBuilt, built + 1);
        // No events are processed since the switch, so the old editor must be deleted during it
        // and not left for the event loop.
        QVERIFY(!first);
        QCOMPARE(shell.panelRevealWidth(), 460);
        QVERIFY(f.services.log.isEmpty());
    }

    void notesCallback_data()
    {
        QTest::addColumn<bool>("withNotes");
        QTest::newRow("given") << true;
        QTest::newRow("absent") << false;
    }

    void notesCallback()
    {
        QFETCH(bool, withNotes);
        Fixture f;
        f.make(withNotes);
        // The day view can always call it; without one nothing happens.
        QVERIFY(bool(f.recorded.dayContext.onNotes));
        f.recorded.dayContext.onNotes(task(QStringLiteral("From the day")));
        f.state.setActivePanel(ActivePanel::Kind::week);
        // Unlike the day view, a panel gets an empty callback when none was given, so a panel has
        // to test it before calling.
        QCOMPARE(bool(f.recorded.panelContext.onNotes), withNotes);
        if (withNotes)
            f.recorded.panelContext.onNotes(task(QStringLiteral("From the schedule")));
        // One call from the day view and one from the schedule when the callback is given. Without
        // it the day view's call was still made and must have recorded nothing.
        QCOMPARE(f.notesOpened.size(), withNotes ? 2 : 0);
    }

    void fullWindowBottomBar_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ActivePanel>("panel");
        using K = ActivePanel::Kind;
        // The first column names a field of FooterBarActions and is looked up in the map below;
        // the second is the panel expected after the call. Every row starts on the schedule, so
        // the rows that expect week are those where nothing changes.
        QTest::newRow("tasks") << "onTasksMode" << ActivePanel(K::none);
        QTest::newRow("schedule") << "onScheduleMode" << ActivePanel(K::week);
        QTest::newRow("analytics") << "onAnalyticsTap" << ActivePanel(K::analytics);
        QTest::newRow("history") << "onHistoryTap" << ActivePanel(K::history);
        QTest::newRow("todos") << "onTodosTap" << ActivePanel(K::todos);
        QTest::newRow("settings") << "onSettingsTap" << ActivePanel(K::settings);
        QTest::newRow("new task") << "onPlus" << ActivePanel::taskEditor();
        QTest::newRow("grid does nothing") << "onGridToggle" << ActivePanel(K::week);
        QTest::newRow("select does nothing") << "onEditToggle" << ActivePanel(K::week);
    }

    void fullWindowBottomBar()
    {
        QFETCH(QString, button);
        QFETCH(ActivePanel, panel);
        Fixture f;
        f.windowMode.setPresentation(DrawerPresentation::window);
        AppShell& shell = f.make();
        f.state.setActivePanel(ActivePanel::Kind::week);
        const FooterBarActions& a = f.recorded.footerActions;
        QVERIFY(a.isScheduleActive && !a.isGridActive && !a.isEditMode && !a.showsTaskListTools);
        // The map holds copies of the callbacks. A callback can close the full-window layout, and
        // a copy stays valid whatever happens to the recorded actions meanwhile.
        const QMap<QString, std::function<void()>> actions {
            { "onTasksMode", a.onTasksMode },
            { "onScheduleMode", a.onScheduleMode },
            { "onAnalyticsTap", a.onAnalyticsTap },
            { "onHistoryTap", a.onHistoryTap },
            { "onTodosTap", a.onTodosTap },
            { "onSettingsTap", a.onSettingsTap },
            { "onPlus", a.onPlus },
            { "onGridToggle", a.onGridToggle },
            { "onEditToggle", a.onEditToggle },
        };
        // A name missing from the map would give an empty std::function, and calling that throws,
        // so a new row needs an entry in the map too.
        actions.value(button)();
        QCOMPARE(f.state.activePanel(), panel);
        // Leaving the schedule for any other panel, or for none, brings back the side by side
        // layout with the day view visible.
        const bool stays = panel.kind() == ActivePanel::Kind::week;
        QCOMPARE(shell.currentLayout(), stays ? AppShell::Layout::fullWindowSchedule : AppShell::Layout::sideBySide);
        QCOMPARE(shell.dayView()->isVisible(), !stays);
    }

    void modeSwitchRebuildsTheSchedule()
    {
        Fixture f;
        f.windowMode.setPresentation(DrawerPresentation::window);
        AppShell& shell = f.make();
        f.state.setActivePanel(ActivePanel::Kind::week);
        // Watches the full-window schedule, which must be deleted and replaced by a new one when
        // the window is docked, although the active panel stays the same.
        QPointer<QWidget> full = shell.panelView();
        QCOMPARE(shell.currentLayout(), AppShell::Layout::fullWindowSchedule);
        f.windowMode.setPresentation(DrawerPresentation::panel);
        QCOMPARE(shell.currentLayout(), AppShell::Layout::sideBySide);
        QVERIFY(!full);
        QVERIFY(shell.panelView());
        QCOMPARE(shell.panelRevealWidth(), 700);
        QCOMPARE(shell.cornerRadius(), 32);
        QCOMPARE(shell.dayView()->maximumWidth(), 720);
        // Only the panel change ran the schedule's side effects.
        QCOMPARE(f.services.log.count(QStringLiteral("applyUpcomingRoutines")), 1);
    }

private:
    static ActivePanel::Kind K_week() { return ActivePanel::Kind::week; }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(AppShellTest)
#include "tst_app_shell.moc"

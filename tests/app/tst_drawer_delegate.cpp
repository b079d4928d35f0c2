// The delegate's drawer operations with real windows on an offscreen screen
// of 1440 × 1000: showing and toggling, clicks outside the docked drawer,
// peeking, the window mode switch, theme and opacity changes, and one notes
// window per task.

#include "QuietOffscreen.h"
#include "ShellFixture.h"

#include "app/AppDelegate.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "app/shell/AppShell.h"
#include "editor/details/TaskNotesWindow.h"
#include "platform/GlobalClickMonitor.h"
#include "platform/SettingsCatalog.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// Drives a real AppDelegate through its drawer operations and checks the window's geometry,
// visibility and active panel, and whether clicks are being watched. A test builds a Fixture,
// whose launch() hands the delegate the fixture's stores, a clock moved only by advance() and a
// factory for the fake click monitor. The test then calls the delegate, presses the monitor or
// advances the clock, and reads the result back through window() and shell(). Settings the
// delegate must start with go into the fixture before launch().
class FakeClickMonitor : public GlobalClickMonitor {
    Q_OBJECT
public:
    FakeClickMonitor(bool available, QObject* parent)
        : GlobalClickMonitor(parent)
        , m_available(available)
    {
    }
    bool isAvailable() const override { return m_available; }
    QString unavailableReason() const override { return m_available ? QString() : QStringLiteral("no X11 here"); }
    // Emits at once; clickOutside() checks the drawer right after this call, so the delegate has
    // to react within it, without a turn of the event loop.
    void press(const QPoint& at) { emit pressed(at); }

private:
    bool m_available;
};

// The stores sit in the base class, so they outlive the delegate, which holds plain pointers to
// them. The factory captures this, so a Fixture has to stay where it was built.
struct Fixture : ShellStores {
    bool monitorAvailable = true;
    // Null until the factory has run, and null again once the monitor is deleted, so a test can
    // tell whether one exists without owning it.
    QPointer<FakeClickMonitor> monitor;
    // Declared last and so destroyed first, while the stores, the clock and the monitor pointer
    // still exist.
    std::unique_ptr<AppDelegate> delegate;

    // The presentation is set before launch() because it decides how the delegate starts: in
    // window mode the drawer is already visible after launch, in panel mode it is not.
    explicit Fixture(DrawerPresentation presentation = DrawerPresentation::panel)
    {
        defaults.set(settings::analyticsConsentShown.key(), true);
        windowMode.setPresentation(presentation);
    }

    AppDelegate& launch()
    {
        AppDelegate::Dependencies d;
        d.defaults = &defaults;
        d.clock = &clock;
        d.tasks = &tasks;
        d.windowMode = &windowMode;
        d.services = &services;
        d.showTrayIcon = false;
        // Tests compare the window's geometry right after toggleDrawer(), so it has to be at its
        // final place by then.
        d.animateDrawer = false;
        // Runs when the delegate asks for a monitor, not at launch, and reads monitorAvailable at
        // that moment. The object gets the delegate's chosen parent; the fixture keeps only a
        // guarded pointer.
        d.clickMonitorFactory = [this](QObject* parent) -> GlobalClickMonitor* {
            monitor = new FakeClickMonitor(monitorAvailable, parent);
            return monitor;
        };
        d.recordUsage = [](const QString&, const QMap<QString, QString>&) { };
        delegate = std::make_unique<AppDelegate>(d);
        delegate->applicationDidFinishLaunching();
        // Lets work queued during launch run before the test makes its first check.
        QCoreApplication::processEvents();
        return *delegate;
    }

    // Looked up anew on each call, since showing the drawer again or changing the theme can
    // replace the window. Null while there is no main drawer.
    DrawerWindow* window() const
    {
        return delegate->mainDrawer() ? delegate->mainDrawer()->window() : nullptr;
    }
    AppShell* shell() const
    {
        return delegate->mainDrawer() ? qobject_cast<AppShell*>(delegate->mainDrawer()->rootView()) : nullptr;
    }
    // Panel changes reach the window on the next turn of the event loop.
    void settle() { QCoreApplication::processEvents(); }

    // Counts hidden windows too, so a replaced drawer that was merely hidden and not deleted would
    // show up here.
    static int drawerWindowCount()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<DrawerWindow*>(top))
                ++count;
        return count;
    }
};

// Each task gets a fresh id, so two tasks never share a notes window. Empty notes leave the field
// unset instead of storing an empty string.
Task makeTask(const QString& title, const QString& notes = QString())
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = QStringLiteral("📝");
    t.createdAt = kShellNow;
    if (!notes.isEmpty())
        t.notes = notes;
    return t;
}

} // namespace

class DrawerDelegateTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row.
    void init() { quietOffscreenPlatform(); }
    // Focus left by one test would otherwise carry over into the next, and the detached toggle
    // depends on which window is active.
    void cleanup() { QApplication::setActiveWindow(nullptr); }

    void toggleShowsAndCloses()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        QVERIFY(!d.isDrawerVisible());
        d.toggleDrawer();
        QVERIFY(d.isDrawerVisible());
        // Flush with the right edge of the 1440 wide screen: 1440 - 720 = 720 for x.
        QCOMPARE(f.window()->geometry(), QRect(720, 0, 720, 550));
        QCOMPARE(f.window()->presentation(), DrawerPresentation::panel);
        QVERIFY(f.shell());
        f.window()->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/drawer-docked.png"));

        d.openPanel(ActivePanel::Kind::settings);
        f.settle();
        // The open panel widens the window to the left, and the right edge stays: x is 1440 - 1181
        // = 259.
        QCOMPARE(f.window()->geometry(), QRect(1440 - 1181, 0, 1181, 550));
        d.toggleDrawer();
        QVERIFY(!d.isDrawerVisible());
        // Closing the docked drawer also drops its panel, unlike the detached window, which keeps
        // it.
        QCOMPARE(d.drawerState().activePanel().kind(), ActivePanel::Kind::none);
    }

    void panelHotKeyShowsTheDrawerThenThePanel()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        // Drops what launching logged, so that the comparison below sees only what openWeek()
        // caused.
        f.services.log.clear();
        d.openWeek();
        QVERIFY(d.isDrawerVisible());
        QCOMPARE(d.drawerState().activePanel().kind(), ActivePanel::Kind::week);
        // The shell saw the change: the schedule's side effects ran and the panel shows.
        QCOMPARE(f.services.log, (QStringList { "syncCloudNow", "applyUpcomingRoutines", "materializeRecurrences 42" }));
        // The shell knows the new width at once, while the window follows after settle(). It ends
        // up 1421 wide: 720 for the drawer, 700 for the panel and 1 more, with x at 19.
        QCOMPARE(f.shell()->panelRevealWidth(), 700);
        f.settle();
        QCOMPARE(f.window()->geometry(), QRect(1440 - 1421, 0, 1421, 550));
    }

    // A toggle on a visible but inactive window raises it; only a toggle on the active one hides
    // it. The other widget takes the focus to set up the first case.
    void detachedToggleBringsTheWindowForwardFirst()
    {
        Fixture f(DrawerPresentation::window);
        AppDelegate& d = f.launch();
        // Shown at launch without a click.
        QVERIFY(d.isDrawerVisible());
        DrawerWindow* window = f.window();
        QCOMPARE(window->presentation(), DrawerPresentation::window);
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation arrives through the event loop, so it is polled for here and below.
        QTRY_VERIFY(!window->isActiveWindow());

        d.toggleDrawer();
        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(d.isDrawerVisible());
        d.toggleDrawer();
        QVERIFY(!d.isDrawerVisible());
        d.toggleDrawer();
        QVERIFY(d.isDrawerVisible());
        // Hiding and showing reuses the same window object.
        QCOMPARE(f.window(), window);
    }

    void detachedCloseButtonKeepsThePanel()
    {
        Fixture f(DrawerPresentation::window);
        AppDelegate& d = f.launch();
        d.openTemplates();
        f.window()->close();
        QVERIFY(!d.isDrawerVisible());
        QCOMPARE(d.drawerState().activePanel().kind(), ActivePanel::Kind::templates);
        // Shown again with the panel it had.
        d.toggleDrawer();
        QCOMPARE(f.shell()->panelRevealWidth(), 480);
    }

    void clickOutside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("disableAutoClose");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<ActivePanel::Kind>("panelAfter");
        // The drawer covers at least x 720 to 1439 and y 0 to 549, so (1000, 100) is inside, while
        // (100, 800) lies below its lower edge.
        QTest::newRow("inside the drawer") << QPoint(1000, 100) << false << false << ActivePanel::Kind::templates;
        QTest::newRow("on the desktop") << QPoint(100, 800) << false << true << ActivePanel::Kind::none;
        QTest::newRow("auto-close off: back to the day view")
            << QPoint(100, 800) << true << false << ActivePanel::Kind::none;
    }

    void clickOutside()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, disableAutoClose);
        QFETCH(bool, closes);
        QFETCH(ActivePanel::Kind, panelAfter);
        Fixture f;
        f.defaults.set(settings::disableAutoClose.key(), disableAutoClose);
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        d.openTemplates();
        f.settle();
        // The click that opened the drawer is not an outside click.
        f.clock.advance(AppDelegate::backgroundClickDelayMs - 1);
        QVERIFY(!d.hasBackgroundClickMonitor());
        f.clock.advance(1);
        QVERIFY(d.hasBackgroundClickMonitor());

        f.monitor->press(at);
        QCOMPARE(d.isDrawerVisible(), !closes);
        QCOMPARE(d.drawerState().activePanel().kind(), panelAfter);
        // The monitor lasts as long as the drawer is shown: gone after a closing click, kept when
        // auto-close is off.
        QCOMPARE(d.hasBackgroundClickMonitor(), !closes);
    }

    void clicksInTheAppsOwnWindowsAreNotOutside()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        f.clock.advance(AppDelegate::backgroundClickDelayMs);
        const Task task = makeTask(QStringLiteral("Notes"));
        d.openNotesWindow(task);
        QWidget* own = d.notesWindow(task.id);
        QVERIFY(own);
        own->move(100, 700);
        // Makes sure the press below lands outside the drawer, so that only the window being the
        // app's own can keep the drawer open.
        QVERIFY(!own->frameGeometry().intersects(f.window()->frameGeometry()));
        f.monitor->press(own->geometry().center());
        QVERIFY(d.isDrawerVisible());
    }

    void withoutAMonitorFocusLossIsTheFallback()
    {
        Fixture f;
        f.monitorAvailable = false;
        AppDelegate& d = f.launch();
        // Capturing starts before the drawer is shown, because the line is logged on the way to
        // installing the monitor, and it carries the monitor's own reason.
        LogCapture log;
        d.toggleDrawer();
        f.clock.advance(AppDelegate::backgroundClickDelayMs);
        QVERIFY(!d.hasBackgroundClickMonitor());
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("[Drawer] no click monitor: no X11 here")));
    }

    void closedWithinTheDelayInstallsNoMonitor()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        d.toggleDrawer();
        f.clock.advance(AppDelegate::backgroundClickDelayMs);
        QVERIFY(!d.hasBackgroundClickMonitor());
        // No monitor object is left either: the close has to cancel the pending installation, not
        // just hide its result.
        QVERIFY(!f.monitor);
    }

    void aReplacedDrawerWindowIsDeleted()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.showMainDrawer();
        QPointer<DrawerWindow> first = f.window();
        QPointer<QWidget> firstShell = f.shell();
        d.showMainDrawer();
        // Old window and shell are gone by the time showMainDrawer() returns; no settle() is
        // needed.
        QVERIFY(!first);
        QVERIFY(!firstShell);
        QCOMPARE(Fixture::drawerWindowCount(), 1);
        QVERIFY(d.isDrawerVisible());
    }

    void peekClosesAfterItsDuration()
    {
        Fixture f;
        f.defaults.set(settings::peekDurationSeconds.key(), 3);
        AppDelegate& d = f.launch();
        d.peekDrawer();
        QVERIFY(d.isDrawerVisible());
        // Opening a panel does not prolong the peek: with 3 seconds set, the drawer is still there
        // at 2999 ms and gone at 3000, along with the panel.
        d.openTodos();
        f.clock.advance(2999);
        QVERIFY(d.isDrawerVisible());
        f.clock.advance(1);
        QVERIFY(!d.isDrawerVisible());
        QCOMPARE(d.drawerState().activePanel().kind(), ActivePanel::Kind::none);
    }

    void switchingModeWhileShown()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        f.clock.advance(AppDelegate::backgroundClickDelayMs);
        QVERIFY(d.hasBackgroundClickMonitor());

        // Leaving panel mode removes the click monitor, as a detached window does not close on
        // outside clicks.
        f.windowMode.setPresentation(DrawerPresentation::window);
        f.settle();
        QCOMPARE(d.activationPolicy(), AppDelegate::ActivationPolicy::regular);
        QVERIFY(!d.hasBackgroundClickMonitor());
        QCOMPARE(f.window()->presentation(), DrawerPresentation::window);
        QVERIFY(d.isDrawerVisible());
        QCOMPARE(f.shell()->cornerRadius(), 0);

        f.windowMode.setPresentation(DrawerPresentation::panel);
        f.settle();
        QCOMPARE(f.window()->presentation(), DrawerPresentation::panel);
        QCOMPARE(f.window()->geometry(), QRect(720, 0, 720, 550));
        // Coming back counts as a new showing, so the monitor returns only after the full delay.
        f.clock.advance(AppDelegate::backgroundClickDelayMs);
        QVERIFY(d.hasBackgroundClickMonitor());
    }

    void themeChangesRebuildAShownDrawer()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        QPointer<AppShell> first = f.shell();
        // A setting unrelated to the theme must leave the shell alone; the theme change after it
        // replaces the shell before set() returns.
        f.defaults.set(QStringLiteral("showButtonHints"), false);
        QCOMPARE(f.shell(), first.data());
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Dracula"));
        QVERIFY(!first);
        QCOMPARE(f.shell()->theme().name, QStringLiteral("Dracula"));

        // Hidden, nothing is rebuilt until the next showing.
        d.toggleDrawer();
        QPointer<AppShell> hidden = f.shell();
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Nord"));
        QCOMPARE(f.shell(), hidden.data());
        d.toggleDrawer();
        QCOMPARE(f.shell()->theme().name, QStringLiteral("Nord"));
    }

    void opacityFollowsTheSetting()
    {
        Fixture f;
        f.defaults.set(settings::appOpacity.key(), 0.8);
        AppDelegate& d = f.launch();
        d.toggleDrawer();
        QCOMPARE(f.window()->windowOpacity(), 0.8);
        d.adjustOpacity(-0.05);
        // Qt keeps a widget's opacity in steps of 1/255: 0.8 is exactly 204 steps, but 0.75
        // becomes 191, about 0.749, hence the tolerance.
        QVERIFY(qAbs(f.window()->windowOpacity() - 0.75) < 0.01);
    }

    void oneNotesWindowPerTask()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"));
        const Task b = makeTask(QStringLiteral("B"));
        d.openNotesWindow(a);
        QPointer<QWidget> first = d.notesWindow(a.id);
        QVERIFY(first && first->isVisible());
        // The floating notes window, not some other widget.
        QVERIFY(qobject_cast<TaskNotesWindow*>(first.data()));
        QCOMPARE(first->windowTitle(), QStringLiteral("📝 A"));
        d.openNotesWindow(a);
        QCOMPARE(d.notesWindowCount(), 1);
        QCOMPARE(d.notesWindow(a.id), first.data());
        d.openNotesWindow(b);
        QCOMPARE(d.notesWindowCount(), 2);
        QVERIFY(d.notesWindow(b.id) != first.data());

        first->close();
        // The closed window is deleted through the event loop, so its pointer is polled until it
        // turns null.
        QTRY_VERIFY(!first);
        QCOMPARE(d.notesWindowCount(), 1);
        d.openNotesWindow(a);
        QCOMPARE(d.notesWindowCount(), 2);
        QVERIFY(d.notesWindow(a.id));
    }

    void notesWindowWritesWhatIsTyped()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"), QStringLiteral("first"));
        f.tasks.addTask(a);
        d.openNotesWindow(a);
        auto* notes = qobject_cast<TaskNotesWindow*>(d.notesWindow(a.id));
        QVERIFY(notes);
        QCOMPARE(notes->editor()->toPlainText(), QStringLiteral("first"));

        // On the delegate's clock.
        notes->editor()->setPlainText(QStringLiteral("first, then more"));
        // Typing is written only after a pause of saveDelayMs: one millisecond earlier the store
        // still has the old text.
        f.clock.advance(TaskNotesView::saveDelayMs - 1);
        QCOMPARE(f.tasks.task(a.id)->notes, QStringLiteral("first"));
        f.clock.advance(1);
        QCOMPARE(f.tasks.task(a.id)->notes, QStringLiteral("first, then more"));

        // Closed before the pause ends: written at closing.
        notes->editor()->setPlainText(QString());
        notes->close();
        // Emptied notes are stored as no notes at all, not as an empty string, and close() writes
        // them without waiting for the clock.
        QCOMPARE(f.tasks.task(a.id)->notes, std::nullopt);
    }

    void quittingKeepsWhatANotesWindowHeld()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"), QStringLiteral("first"));
        f.tasks.addTask(a);
        d.openNotesWindow(a);
        auto* notes = qobject_cast<TaskNotesWindow*>(d.notesWindow(a.id));
        QVERIFY(notes);
        notes->editor()->setPlainText(QStringLiteral("typed just before quitting"));
        // The last save of the tasks already holds the text.
        std::optional<QString> atSave;
        // Each save overwrites atSave, so it ends with what the last one saw. Had the notes window
        // been flushed after that save, it would hold "first"; with no save at all it would stay
        // unset.
        f.services.onSaveTasksNow = [&] { atSave = f.tasks.task(a.id)->notes; };
        d.applicationWillTerminate();
        QCOMPARE(atSave, QStringLiteral("typed just before quitting"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(DrawerDelegateTest)
#include "tst_drawer_delegate.moc"

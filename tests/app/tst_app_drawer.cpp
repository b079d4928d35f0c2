// The app drawer, as the delegate wires it, with real windows on an offscreen screen
// of 1440 × 1000: showing and toggling, clicks outside the docked drawer,
// peeking, the window mode switch, theme and opacity changes, and one notes
// window per task.

#include "DelegateFixture.h"
#include "QuietOffscreen.h"
#include "app/AppDelegate.h"
#include "app/AppDrawer.h"
#include "app/NotesWindows.h"
#include "app/shell/AppShell.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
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

// Lets a test deliver a click by calling press(), with no real input. Whether the monitor is
// available is fixed at construction, so both the monitored and the fallback path can be run on
// the same machine.
class FakeClickMonitor : public GlobalClickMonitor {
    Q_OBJECT
public:
    FakeClickMonitor(bool available, QObject* parent)
        : GlobalClickMonitor(parent)
        , m_available(available)
    {
    }
    bool isAvailable() const override { return m_available; }
    // This text matters beyond the fake: withoutAMonitorFocusLossIsTheFallback looks for it at the
    // end of the drawer's log line.
    QString unavailableReason() const override { return m_available ? QString() : QStringLiteral("no X11 here"); }
    void press(const QPoint& at) { emit pressed(at); }

private:
    bool m_available;
};

// Holds the stores and the delegate that runs on them. Construct it, change settings or
// monitorAvailable, then call launch(); window() and shell() dereference the delegate, so they
// need launch() first. The delegate is declared last and so is destroyed first, while the stores
// in the base class still exist.
struct Fixture : ShellStores {
    bool monitorAvailable = true;
    // Null until the factory has run, and null again once the monitor's owner deletes it. A test
    // must get past the background click delay before it calls press() through this pointer.
    QPointer<FakeClickMonitor> monitor;
    std::unique_ptr<AppDelegate> delegate;

    explicit Fixture(DrawerPresentation presentation = DrawerPresentation::panel)
    {
        defaults.set(settings::analyticsConsentShown.key(), true);
        windowMode.setPresentation(presentation);
    }

    AppDelegate& launch()
    {
        AppDelegate::Dependencies d = quietDelegateDependencies(*this);
        // The return type is spelled out because the lambda would otherwise return the QPointer
        // itself. The parent passed in owns the fake; the fixture just watches it.
        // monitorAvailable is read when the factory runs, not when the fixture is built.
        d.clickMonitorFactory = [this](QObject* parent) -> GlobalClickMonitor* {
            monitor = new FakeClickMonitor(monitorAvailable, parent);
            return monitor;
        };
        delegate = std::make_unique<AppDelegate>(d);
        delegate->launch();
        QCoreApplication::processEvents();
        return *delegate;
    }

    // Looked up afresh at each call, because showing a docked drawer again replaces its window.
    // Don't keep the raw pointer across a show() or a theme change; use a QPointer, as the tests
    // below do.
    DrawerWindow* window() const { return drawerWindowOf(*delegate); }
    // Null when the drawer has no controller, or when its root view is not an AppShell.
    AppShell* shell() const
    {
        return delegate->drawer().controller() ? qobject_cast<AppShell*>(delegate->drawer().controller()->rootView())
                                               : nullptr;
    }
    // Panel changes reach the window on the next turn of the event loop.
    void settle() { QCoreApplication::processEvents(); }

    // Counts over the whole application, hidden windows included, so a replaced window that was
    // hidden but never deleted would still show up here.
    static int drawerWindowCount()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<DrawerWindow*>(top))
                ++count;
        return count;
    }
};

// Gives each task a fresh id and leaves notes unset, rather than empty, when none are passed. The
// task is not in any store: a test that expects notes to be written must also call
// f.tasks.addTask().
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

// Each test function builds its own Fixture, so no settings, windows or tasks carry over. Delays
// run on f.clock, which moves when a test advances it, so nothing here waits for a real timeout.
class AppDrawerTest : public QObject {
    Q_OBJECT

private slots:
    void init() { quietOffscreenPlatform(); }
    // Runs after failed tests too, so a window that one test activated does not count as active in
    // the next.
    void cleanup() { QApplication::setActiveWindow(nullptr); }

    void toggleShowsAndCloses()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        QVERIFY(!d.drawer().isVisible());
        d.drawer().toggle();
        QVERIFY(d.drawer().isVisible());
        // The drawer is docked to the right edge: 1440 − 720 = 720 for its left side. Opening a
        // panel widens it leftwards, so with settings below the left side moves to 1440 − 1181 =
        // 259 while the right edge stays put.
        QCOMPARE(f.window()->geometry(), QRect(720, 0, 720, 550));
        QCOMPARE(f.window()->presentation(), DrawerPresentation::panel);
        QVERIFY(f.shell());
        // A picture for people to look at. The result of save() is not checked, so a missing
        // artifacts directory does not fail the test.
        f.window()->grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/drawer-docked.png"));

        d.drawer().openPanel(ActivePanel::Kind::settings);
        f.settle();
        QCOMPARE(f.window()->geometry(), QRect(1440 - 1181, 0, 1181, 550));
        d.drawer().toggle();
        QVERIFY(!d.drawer().isVisible());
        // Closing a docked drawer also drops its panel, unlike closing the detached window in
        // detachedCloseButtonKeepsThePanel.
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::none);
    }

    void panelHotKeyShowsTheDrawerThenThePanel()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        // The log is compared as a whole below, so anything the launch put there has to go first.
        f.services.log.clear();
        d.drawer().openPanel(ActivePanel::Kind::week);
        QVERIFY(d.drawer().isVisible());
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::week);
        // The shell saw the change: the schedule's side effects ran and the panel shows.
        QCOMPARE(
            f.services.log, (QStringList { "syncCloudNow", "applyUpcomingRoutines", "materializeRecurrences 42" }));
        // Checked before settle() on purpose: the shell reveals the panel within openPanel(),
        // while the window takes its new width one event loop turn later.
        QCOMPARE(f.shell()->panelRevealWidth(), 700);
        f.settle();
        QCOMPARE(f.window()->geometry(), QRect(1440 - 1421, 0, 1421, 550));
    }

    void detachedToggleBringsTheWindowForwardFirst()
    {
        Fixture f(DrawerPresentation::window);
        AppDelegate& d = f.launch();
        // Shown at launch without a click.
        QVERIFY(d.drawer().isVisible());
        DrawerWindow* window = f.window();
        QCOMPARE(window->presentation(), DrawerPresentation::window);
        QWidget other;
        other.show();
        other.activateWindow();
        // The drawer must really have lost activation before the toggle, since toggling an active
        // detached window hides it. Activation changes arrive through the event loop, hence the
        // retrying checks.
        QTRY_VERIFY(!window->isActiveWindow());

        d.drawer().toggle();
        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(d.drawer().isVisible());
        d.drawer().toggle();
        QVERIFY(!d.drawer().isVisible());
        d.drawer().toggle();
        QVERIFY(d.drawer().isVisible());
        // The detached window is hidden and shown again, not rebuilt, so the pointer taken at the
        // start must still match.
        QCOMPARE(f.window(), window);
    }

    void detachedCloseButtonKeepsThePanel()
    {
        Fixture f(DrawerPresentation::window);
        AppDelegate& d = f.launch();
        d.drawer().openPanel(ActivePanel::Kind::templates);
        f.window()->close();
        QVERIFY(!d.drawer().isVisible());
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::templates);
        // Shown again with the panel it had.
        d.drawer().toggle();
        QCOMPARE(f.shell()->panelRevealWidth(), 480);
    }

    void clickOutside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("disableAutoClose");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<ActivePanel::Kind>("panelAfter");
        // This point lies within even the bare drawer, which covers x from 720 and y below 550.
        // The other point, at y = 800, is beneath the drawer however wide a panel makes it.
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
        d.drawer().toggle();
        d.drawer().openPanel(ActivePanel::Kind::templates);
        f.settle();
        // The click that opened the drawer is not an outside click.
        f.clock.advance(AppDrawer::backgroundClickDelayMs - 1);
        QVERIFY(!d.drawer().hasBackgroundClickMonitor());
        f.clock.advance(1);
        QVERIFY(d.drawer().hasBackgroundClickMonitor());

        f.monitor->press(at);
        QCOMPARE(d.drawer().isVisible(), !closes);
        QCOMPARE(d.drawer().state().activePanel().kind(), panelAfter);
        // The monitor lives as long as the drawer stays open: closing removes it, while a click
        // that merely returns to the day view leaves it in place for the next one.
        QCOMPARE(d.drawer().hasBackgroundClickMonitor(), !closes);
    }

    void clicksInTheAppsOwnWindowsAreNotOutside()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().toggle();
        f.clock.advance(AppDrawer::backgroundClickDelayMs);
        const Task task = makeTask(QStringLiteral("Notes"));
        d.notes().open(task);
        QWidget* own = d.notes().window(task.id);
        QVERIFY(own);
        own->move(100, 700);
        // Guards the premise. If the notes window overlapped the drawer, the click could count as
        // inside the drawer and the test would prove nothing about the app's other windows.
        QVERIFY(!own->frameGeometry().intersects(f.window()->frameGeometry()));
        f.monitor->press(own->geometry().center());
        QVERIFY(d.drawer().isVisible());
    }

    void withoutAMonitorFocusLossIsTheFallback()
    {
        Fixture f;
        f.monitorAvailable = false;
        AppDelegate& d = f.launch();
        LogCapture log;
        d.drawer().toggle();
        f.clock.advance(AppDrawer::backgroundClickDelayMs);
        QVERIFY(!d.drawer().hasBackgroundClickMonitor());
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("[Drawer] no click monitor: no X11 here")));
    }

    void closedWithinTheDelayInstallsNoMonitor()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().toggle();
        // The second toggle closes the drawer while the installation is still pending, so the
        // delay must run out without leaving a monitor behind.
        d.drawer().toggle();
        f.clock.advance(AppDrawer::backgroundClickDelayMs);
        QVERIFY(!d.drawer().hasBackgroundClickMonitor());
        QVERIFY(!f.monitor);
    }

    void aReplacedDrawerWindowIsDeleted()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().show();
        QPointer<DrawerWindow> first = f.window();
        QPointer<QWidget> firstShell = f.shell();
        d.drawer().show();
        // No event loop turn comes between show() and this check, so the old window and its shell
        // must already be deleted when show() returns.
        QVERIFY(!first);
        QVERIFY(!firstShell);
        QCOMPARE(Fixture::drawerWindowCount(), 1);
        QVERIFY(d.drawer().isVisible());
    }

    void peekClosesAfterItsDuration()
    {
        Fixture f;
        f.defaults.set(settings::peekDurationSeconds.key(), 3);
        AppDelegate& d = f.launch();
        d.drawer().peek();
        QVERIFY(d.drawer().isVisible());
        d.drawer().openPanel(ActivePanel::Kind::todos);
        // Three seconds is 3000 ms: still open at 2999, closed at 3000. Opening a panel in between
        // neither cancels nor extends the peek.
        f.clock.advance(2999);
        QVERIFY(d.drawer().isVisible());
        f.clock.advance(1);
        QVERIFY(!d.drawer().isVisible());
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::none);
    }

    void switchingModeWhileShown()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().toggle();
        f.clock.advance(AppDrawer::backgroundClickDelayMs);
        QVERIFY(d.drawer().hasBackgroundClickMonitor());

        f.windowMode.setPresentation(DrawerPresentation::window);
        f.settle();
        QCOMPARE(d.drawer().windowPresence(), AppDrawer::WindowPresence::withWindow);
        // A detached window is not closed by clicks elsewhere, so the switch has to take the
        // monitor away. Switching back starts the full delay again before a new one is installed.
        QVERIFY(!d.drawer().hasBackgroundClickMonitor());
        QCOMPARE(f.window()->presentation(), DrawerPresentation::window);
        QVERIFY(d.drawer().isVisible());
        QCOMPARE(f.shell()->cornerRadius(), 0);

        f.windowMode.setPresentation(DrawerPresentation::panel);
        f.settle();
        QCOMPARE(f.window()->presentation(), DrawerPresentation::panel);
        QCOMPARE(f.window()->geometry(), QRect(720, 0, 720, 550));
        f.clock.advance(AppDrawer::backgroundClickDelayMs);
        QVERIFY(d.drawer().hasBackgroundClickMonitor());
    }

    void themeChangesRebuildAShownDrawer()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        d.drawer().toggle();
        QPointer<AppShell> first = f.shell();
        // A setting unrelated to the theme must leave the shell alone; rebuilding on just any
        // settings change would fail the next check.
        f.defaults.set(QStringLiteral("showButtonHints"), false);
        QCOMPARE(f.shell(), first.data());
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Dracula"));
        QVERIFY(!first);
        QCOMPARE(f.shell()->theme().name, QStringLiteral("Dracula"));

        // Hidden, nothing is rebuilt until the next showing.
        d.drawer().toggle();
        QPointer<AppShell> hidden = f.shell();
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Nord"));
        // The theme change leaves the hidden drawer's shell as it was; the toggle below is what
        // brings in Nord.
        QCOMPARE(f.shell(), hidden.data());
        d.drawer().toggle();
        QCOMPARE(f.shell()->theme().name, QStringLiteral("Nord"));
    }

    void opacityFollowsTheSetting()
    {
        Fixture f;
        f.defaults.set(settings::appOpacity.key(), 0.8);
        AppDelegate& d = f.launch();
        d.drawer().toggle();
        QCOMPARE(f.window()->windowOpacity(), 0.8);
        d.drawer().adjustOpacity(-0.05);
        // QWidget keeps opacity in steps of 1/255. 0.8 × 255 = 204 comes back exactly, but 0.75 ×
        // 255 = 191.25 is cut to 191, which reads as about 0.749, hence the tolerance.
        QVERIFY(qAbs(f.window()->windowOpacity() - 0.75) < 0.01);
    }

    void oneNotesWindowPerTask()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"));
        const Task b = makeTask(QStringLiteral("B"));
        d.notes().open(a);
        QPointer<QWidget> first = d.notes().window(a.id);
        QVERIFY(first && first->isVisible());
        // The floating notes window, not some other widget.
        QVERIFY(qobject_cast<TaskNotesWindow*>(first.data()));
        QCOMPARE(first->windowTitle(), QStringLiteral("📝 A"));
        // Windows are found by task id, so opening the same task again reuses its window and the
        // count stays at 1.
        d.notes().open(a);
        QCOMPARE(d.notes().count(), 1);
        QCOMPARE(d.notes().window(a.id), first.data());
        d.notes().open(b);
        QCOMPARE(d.notes().count(), 2);
        QVERIFY(d.notes().window(b.id) != first.data());

        first->close();
        // The window is deleted some time after close() returns, so this waits for the QPointer to
        // clear. After that the task no longer counts as open and can get a new window.
        QTRY_VERIFY(!first);
        QCOMPARE(d.notes().count(), 1);
        d.notes().open(a);
        QCOMPARE(d.notes().count(), 2);
        QVERIFY(d.notes().window(a.id));
    }

    // A theme picked while a notes window is open recolours it, keeping what is typed.
    void themeChangesReachAnOpenNotesWindow()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"), QStringLiteral("kept"));
        d.notes().open(a);
        auto* notes = qobject_cast<TaskNotesWindow*>(d.notes().window(a.id));
        QVERIFY(notes);
        // Differs from the task's own notes, so a theme change that refilled the editor from the
        // task would show "kept" and fail.
        notes->editor()->setPlainText(QStringLiteral("typed"));
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Dracula"));
        QCOMPARE(notes->view()->appTheme().name, QStringLiteral("Dracula"));
        QCOMPARE(notes->editor()->palette().color(QPalette::Base), notes->view()->appTheme().background);
        QCOMPARE(notes->editor()->toPlainText(), QStringLiteral("typed"));
        // With a second window open, the next theme change must still reach the first one, not
        // just the latest.
        d.notes().open(makeTask(QStringLiteral("B")));
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Nord"));
        QCOMPARE(notes->view()->appTheme().name, QStringLiteral("Nord"));
    }

    void notesWindowWritesWhatIsTyped()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"), QStringLiteral("first"));
        f.tasks.addTask(a);
        d.notes().open(a);
        auto* notes = qobject_cast<TaskNotesWindow*>(d.notes().window(a.id));
        QVERIFY(notes);
        QCOMPARE(notes->editor()->toPlainText(), QStringLiteral("first"));

        // On the delegate's clock.
        notes->editor()->setPlainText(QStringLiteral("first, then more"));
        // The text is saved once the pause reaches saveDelayMs; one millisecond earlier the store
        // still holds the old notes.
        f.clock.advance(TaskNotesView::saveDelayMs - 1);
        QCOMPARE(f.tasks.task(a.id)->notes, QStringLiteral("first"));
        f.clock.advance(1);
        QCOMPARE(f.tasks.task(a.id)->notes, QStringLiteral("first, then more"));

        // Closed before the pause ends: written at closing.
        notes->editor()->setPlainText(QString());
        notes->close();
        // Clearing the editor stores no notes at all, rather than an empty string. The clock has
        // not moved since the edit, so it was close() that wrote it.
        QCOMPARE(f.tasks.task(a.id)->notes, std::nullopt);
    }

    void quittingKeepsWhatANotesWindowHeld()
    {
        Fixture f;
        AppDelegate& d = f.launch();
        const Task a = makeTask(QStringLiteral("A"), QStringLiteral("first"));
        f.tasks.addTask(a);
        d.notes().open(a);
        auto* notes = qobject_cast<TaskNotesWindow*>(d.notes().window(a.id));
        QVERIFY(notes);
        notes->editor()->setPlainText(QStringLiteral("typed just before quitting"));
        // The last save of the tasks already holds the text.
        std::optional<QString> atSave;
        // Reads the store at the moment of saving. Checking after aboutToQuit() would also pass if
        // the text reached the store after the last save, too late to be kept. If no save happens,
        // atSave stays unset and the comparison fails.
        f.services.onSaveTasksNow = [&] { atSave = f.tasks.task(a.id)->notes; };
        d.aboutToQuit();
        QCOMPARE(atSave, QStringLiteral("typed just before quitting"));
    }
};

// Real widgets need the QApplication this macro creates. The moc include comes after the classes
// because they are declared in this source file.
QTEST_MAIN(AppDrawerTest)
#include "tst_app_drawer.moc"

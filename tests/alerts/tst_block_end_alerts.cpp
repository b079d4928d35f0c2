// The block-end alerts fed by the watcher, with a set clock: what a check
// announces, once per block, which alert the settings choose, completed
// blocks, replaced alerts, and the alerts' choices carried out through the store.

#include "alerts/AlertRescheduleChips.h"
#include "alerts/AlertSlotPickerOverlay.h"
#include "alerts/AlertWidgets.h"
#include "alerts/BlockEndAlertPresenter.h"
#include "alerts/BlockEndNotificationView.h"
#include "alerts/BlockEndNotificationWindow.h"
#include "alerts/FullscreenAlertView.h"
#include "alerts/FullscreenAlertWindow.h"
#include "editor/details/MoveToSlotPicker.h"
#include "model/BlockEndWatcher.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Monday 2 March 2026 at hh:mm:ss local time, `days` later.
QDateTime at(int hh, int mm, int ss = 0, int days = 0)
{
    // The time is local, with no zone given; at(9, 0, 0, 1) is Tuesday 3 March at 09:00.
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm, ss));
}

// One simulated run of the app. Member order matters: the store is built on the settings and the
// clock, and the watcher and presenter on the store, so they are constructed in that order and
// destroyed in reverse. No timer drives the checks; a test moves the clock and calls the watcher
// through checkAt, and the watcher's announcements reach the presenter, which raises the alerts.
struct Fixture {
    QTemporaryDir dir;
    // Starts before the blocks' ends used below, so adding a block does not put its end in the
    // past.
    ManualClock clock { at(8, 0) };
    // The settings file lives in the fixture's own temporary directory, so no test sees another's
    // settings or the user's.
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    TaskManager tasks { defaults, clock };
    std::unique_ptr<BlockEndWatcher> watcher;
    std::unique_ptr<BlockEndAlertPresenter> alerts;

    Fixture() { relaunch(); }

    // What a new start of the app makes afresh.
    void relaunch()
    {
        // The presenter refers to the watcher, so it must go before the next line destroys the old
        // one. Settings, store and clock are kept, as they would be across a restart.
        alerts.reset();
        watcher = std::make_unique<BlockEndWatcher>(DayIndex::of(tasks));
        alerts = std::make_unique<BlockEndAlertPresenter>(*watcher, tasks);
    }

    // An empty optional removes the stored value instead of writing false, so the behaviour of a
    // setting never touched can be tested apart from one switched off.
    void settings(std::optional<bool> popup, std::optional<bool> fullscreen)
    {
        const auto put = [this](const Setting<bool>& flag, std::optional<bool> value) {
            if (value)
                flag.write(defaults, *value);
            else
                flag.reset(defaults);
        };
        put(::settings::popupWindowEnabled, popup);
        put(::settings::fullscreenAlertsEnabled, fullscreen);
    }

    // Returns the task as it was handed to the store. Later changes do not reach this copy, so
    // tests read the task again by its id to see them.
    Task add(const QString& title, const QDateTime& start, const QDateTime& end, bool timer = false)
    {
        Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.emoji = QStringLiteral("📝");
        task.createdAt = at(7, 0);
        task.startTime = start;
        task.endTime = end;
        task.isTimerTask = timer;
        tasks.addTask(task);
        return task;
    }

    // Checks at `moment`, as the tick would.
    void checkAt(const QDateTime& moment)
    {
        // The clock moves first, so that the check and whatever else reads the clock agree on the
        // present moment.
        clock.setNow(moment);
        watcher->check(clock.nowMs());
    }

    bool announced(const QUuid& id) const { return watcher->wasAnnounced(id); }
    BlockEndNotificationWindow* popup() const { return alerts->popup(); }
    FullscreenAlertWindow* fullscreen() const { return alerts->fullscreen(); }
    // Names what is visible, not what exists: a hidden window counts as none. Both at once would
    // give "popup+fullscreen", which no test expects, so a leftover alert fails the comparison.
    QString shown() const
    {
        QStringList kinds;
        if (popup() && popup()->isVisible())
            kinds << QStringLiteral("popup");
        if (fullscreen() && fullscreen()->isVisible())
            kinds << QStringLiteral("fullscreen");
        return kinds.isEmpty() ? QStringLiteral("none") : kinds.join(QLatin1Char('+'));
    }
};

// On a null widget the check fails and returns from this helper only; the calling test is marked
// failed but carries on with its next line.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Gives both kinds of alert through their common base, so one test body can serve both. It is null
// only when there is no such window; a hidden window still yields its content.
BlockEndAlertContent* contentOf(Fixture& f, bool full)
{
    if (full)
        return f.fullscreen() ? f.fullscreen()->contentView() : nullptr;
    return f.popup() ? f.popup()->view() : nullptr;
}

} // namespace

// Each test slot builds its own Fixture, so no announcement or setting carries over between tests
// or rows. A slot ending in _data supplies the rows for the slot of the same name.
class TestBlockEndAlerts : public QObject {
    Q_OBJECT

private slots:
    void detectionWindow_data();
    void detectionWindow();
    void announcedOncePerBlock();
    void alertChosenBySettings_data();
    void alertChosenBySettings();
    void silentEndIsNotAnnouncedLater();
    void completedBlockRaisesNoAlert();
    void blocksEndingTogether_data();
    void blocksEndingTogether();
    void popupHidesAStaleOverlay();
    void rescheduleMovesThroughTheStore_data();
    void rescheduleMovesThroughTheStore();
    void alertControlsReachTheStore_data();
    void alertControlsReachTheStore();
    void snoozedBlockIsNotAnnouncedAgain();
    void choicesForAVanishedTask();
    void relaunchForgetsAnnouncements();
};

void TestBlockEndAlerts::detectionWindow_data()
{
    QTest::addColumn<int>("msAfterEnd");
    // Whether the watcher already checked at 09:59:59. With an earlier check it covers everything
    // since then; without one it can only look back a fixed span.
    QTest::addColumn<bool>("tickBefore");
    QTest::addColumn<bool>("announced");
    QTest::newRow("before the end") << -1 << true << false;
    QTest::newRow("the end itself") << 0 << true << true;
    QTest::newRow("one second after") << 1000 << true << true;
    // With the 2000 ms row below, this pins the edge of the look-back: 1999 ms is inside, exactly
    // 2000 ms is outside.
    QTest::newRow("first check just under two seconds after") << 1999 << false << true;
    // A late tick still takes every end since the one before.
    QTest::newRow("tick two seconds late") << 2000 << true << true;
    QTest::newRow("tick a minute late") << 60000 << true << true;
    // A first check looks back two seconds only.
    QTest::newRow("first check two seconds after") << 2000 << false << false;
    QTest::newRow("first check a minute after") << 60000 << false << false;
}

void TestBlockEndAlerts::detectionWindow()
{
    QFETCH(int, msAfterEnd);
    QFETCH(bool, tickBefore);
    QFETCH(bool, announced);
    Fixture f;
    f.settings(true, false);
    const Task task = f.add("Write", at(9, 0), at(10, 0));
    if (tickBefore)
        f.checkAt(at(9, 59, 59));
    // For -1 this is 09:59:59.999, when the end is still ahead; for 60000 it is 10:01:00.
    f.checkAt(at(10, 0).addMSecs(msAfterEnd));
    QCOMPARE(f.announced(task.id), announced);
    QCOMPARE(f.shown(), announced ? QStringLiteral("popup") : QStringLiteral("none"));
    // Without an announcement no popup is expected, so there is no view to look into.
    if (announced)
        QCOMPARE(f.popup()->view()->task().id, task.id);
}

void TestBlockEndAlerts::announcedOncePerBlock()
{
    Fixture f;
    f.settings(true, false);
    f.add("Write", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    // The guarded pointer turns null if the popup is deleted, so a new popup at the same address
    // could not pass for the first one.
    QPointer<BlockEndNotificationWindow> first = f.popup();
    QVERIFY(first);
    // Both later checks come within two seconds of the end, close enough for a first check to
    // announce it, so a repeat would show up here.
    f.checkAt(at(10, 0, 1));
    f.checkAt(at(10, 0).addMSecs(1999));
    QCOMPARE(f.popup(), first.data());
    QVERIFY(first->isVisible());
}

void TestBlockEndAlerts::alertChosenBySettings_data()
{
    QTest::addColumn<std::optional<bool>>("popup");
    QTest::addColumn<std::optional<bool>>("fullscreen");
    QTest::addColumn<QString>("shown");
    // Unset has to behave like off: the first row expects no alert, and an unset flag beside one
    // that is on changes nothing.
    const std::optional<bool> unset;
    QTest::newRow("both unset") << unset << unset << "none";
    QTest::newRow("both off") << std::optional(false) << std::optional(false) << "none";
    QTest::newRow("popup only") << std::optional(true) << unset << "popup";
    QTest::newRow("popup on, full screen off") << std::optional(true) << std::optional(false) << "popup";
    QTest::newRow("full screen only") << unset << std::optional(true) << "fullscreen";
    QTest::newRow("both on: full screen wins") << std::optional(true) << std::optional(true) << "fullscreen";
}

void TestBlockEndAlerts::alertChosenBySettings()
{
    QFETCH(std::optional<bool>, popup);
    QFETCH(std::optional<bool>, fullscreen);
    QFETCH(QString, shown);
    Fixture f;
    f.settings(popup, fullscreen);
    const Task task = f.add("Write", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0, 1));
    QCOMPARE(f.shown(), shown);
    // Recorded whatever was shown.
    QVERIFY(f.announced(task.id));
    if (shown == QLatin1String("fullscreen")) {
        // The whole screen is expected, not just the area that panels leave free.
        QCOMPARE(f.fullscreen()->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(f.fullscreen()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(f.fullscreen()->testAttribute(Qt::WA_ShowWithoutActivating));
        // The clock has stood still since the alert was raised, so the countdown must be at its
        // full value.
        QCOMPARE(f.fullscreen()->contentView()->secondsRemaining(), FullscreenAlertView::countdownSeconds);
    }
}

void TestBlockEndAlerts::silentEndIsNotAnnouncedLater()
{
    Fixture f;
    f.settings(false, false);
    const Task task = f.add("Write", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    QVERIFY(f.announced(task.id));
    // Both alerts are switched on one second after the end, while it is still recent. Only the
    // record made by the silent check keeps the next one from raising an alert.
    f.settings(true, true);
    f.checkAt(at(10, 0, 1));
    QCOMPARE(f.shown(), QStringLiteral("none"));
}

void TestBlockEndAlerts::completedBlockRaisesNoAlert()
{
    Fixture f;
    f.settings(true, true);
    const Task done = f.add("Done early", at(9, 0), at(10, 0));
    // Only the clock moves here, with no check, so the watcher has not looked at anything before
    // the block is completed.
    f.clock.setNow(at(9, 30));
    f.tasks.completeTask(done.id);
    // Completion ends the block now; its end still passes later for a completed block moved back.
    Task stored = *f.tasks.task(done.id);
    QVERIFY(stored.isCompleted);
    // The check falls exactly on the end that completion left in the store, a moment that would
    // raise an alert for an open block.
    f.checkAt(*stored.endTime);
    QCOMPARE(f.shown(), QStringLiteral("none"));
    QVERIFY(f.announced(done.id));

    // A completed block beside an open one ending at the same moment: only the open one is announced.
    const Task open = f.add("Still open", at(10, 0), at(11, 0));
    const Task alsoDone = f.add("Ticked off", at(10, 30), at(11, 0));
    // The times are passed unchanged, so both blocks still end at 11:00 and one check meets them
    // together.
    f.tasks.commitTimeChange(alsoDone.id, true, at(10, 30), at(11, 0));
    f.checkAt(at(11, 0, 1));
    QVERIFY(f.announced(alsoDone.id));
    QCOMPARE(f.shown(), QStringLiteral("fullscreen"));
    // Both settings are on, so the overlay is the one to inspect; it must belong to the open block
    // although the completed one is recorded as announced too.
    QCOMPARE(f.fullscreen()->contentView()->task().id, open.id);
}

void TestBlockEndAlerts::blocksEndingTogether_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("popups") << false;
    QTest::newRow("full-screen alerts") << true;
}

void TestBlockEndAlerts::blocksEndingTogether()
{
    QFETCH(bool, full);
    Fixture f;
    // Switches on exactly one kind of alert, the one this row is about.
    f.settings(!full, full);
    const Task first = f.add("First", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    // Guarded pointers let the test see the moment the window is deleted. The cast gives both
    // branches of the conditional a common type.
    QPointer<QWidget> firstWindow = full ? static_cast<QWidget*>(f.fullscreen()) : f.popup();
    QPointer<BlockEndAlertContent> firstContent = contentOf(f, full);
    QVERIFY(firstWindow && firstWindow->isVisible());
    QVERIFY(firstContent->isCountingDown());

    // Another block ending within the same two seconds gets its own alert.
    const Task second = f.add("Second", at(9, 30), at(10, 0, 1));
    // The second block ends at 10:00:01, one second after the first. The presenter must now return
    // the new alert, so the content is fetched again instead of reusing firstContent.
    f.checkAt(at(10, 0, 1));
    QVERIFY(f.announced(first.id));
    QVERIFY(f.announced(second.id));
    QCOMPARE(contentOf(f, full)->task().id, second.id);
    QVERIFY(contentOf(f, full)->window()->isVisible());
    // The earlier one is hidden and its countdown stopped; it cannot dismiss anything later.
    QVERIFY(firstWindow);
    // The window is hidden at once but still exists, because its deletion waits for the event
    // loop, which has not run yet.
    QVERIFY(!firstWindow->isVisible());
    QVERIFY(!firstContent->isCountingDown());
    // Alert countdowns follow this clock, so a minute passes without waiting; a first countdown
    // left running would fire here.
    f.clock.advance(60 * 1000);
    QVERIFY(!firstWindow->isVisible());
    // Polling runs the event loop, which lets the postponed deletion happen.
    QTRY_VERIFY(firstWindow.isNull());
    // By now the second alert's own countdown has closed it.
    QCOMPARE(f.shown(), QStringLiteral("none"));
}

void TestBlockEndAlerts::popupHidesAStaleOverlay()
{
    Fixture f;
    f.settings(false, true);
    f.add("First", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    QCOMPARE(f.shown(), QStringLiteral("fullscreen"));
    // The setting is turned off while the overlay is still up.
    f.settings(true, false);
    f.add("Second", at(10, 0), at(10, 5));
    f.checkAt(at(10, 5));
    // An exact match: with the overlay left up beside the popup, this would read
    // "popup+fullscreen".
    QCOMPARE(f.shown(), QStringLiteral("popup"));
}

void TestBlockEndAlerts::rescheduleMovesThroughTheStore_data()
{
    // Selects how the option is built: 0 uses minutes, 1 uses date, and any other value means
    // tomorrow. A column that the row's kind does not use holds a filler.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("newStart");
    QTest::newRow("+15m at 10:00:40, seconds dropped") << 0 << 15 << QDateTime() << at(10, 15);
    QTest::newRow("+1h") << 0 << 60 << QDateTime() << at(11, 0);
    QTest::newRow("a chosen slot") << 1 << 0 << at(14, 30, 0, 1) << at(14, 30, 0, 1);
    QTest::newRow("tomorrow") << 2 << 0 << QDateTime() << at(9, 0, 0, 1);
}

void TestBlockEndAlerts::rescheduleMovesThroughTheStore()
{
    QFETCH(int, kind);
    QFETCH(int, minutes);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, newStart);
    Fixture f;
    f.settings(true, false);
    const Task task = f.add("Write", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    QVERIFY(f.announced(task.id));

    // Moves the clock without a check, so the choice is made at an uneven time: 10:00:40 plus 15
    // minutes must give 10:15:00, not 10:15:40.
    f.clock.setNow(at(10, 0, 40));
    const AlertRescheduleOption option = kind == 0 ? AlertRescheduleOption::inMinutes(minutes)
        : kind == 1                                ? AlertRescheduleOption::at(date)
                                                   : AlertRescheduleOption::toTomorrow();
    // Calls the presenter directly, without a button, so no alert control takes part in the
    // result.
    f.alerts->applyReschedule(option, task);
    const Task moved = *f.tasks.task(task.id);
    QCOMPARE(moved.startTime, std::optional(newStart));
    // The one-hour length is kept: a start at 10:15 gives an end at 11:15.
    QCOMPARE(moved.endTime, std::optional(newStart.addSecs(3600)));
    // The move has to clear the record of the old end, or the check at the new end below would
    // stay silent.
    QVERIFY(!f.announced(task.id));

    // Re-armed: the new end is announced.
    QPointer<BlockEndNotificationWindow> before = f.popup();
    f.checkAt(*moved.endTime);
    // If the old popup has been deleted by now, before is null and this only asks that a popup
    // exists; the next line ties it to the task.
    QVERIFY(f.popup() != before.data());
    QCOMPARE(f.popup()->view()->task().id, task.id);
    QVERIFY(f.announced(task.id));
}

void TestBlockEndAlerts::alertControlsReachTheStore_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("control");
    // Two kinds of alert times five controls make ten rows, each named after both.
    for (const bool full : { false, true }) {
        const char* kind = full ? "full screen" : "popup";
        QTest::addRow("%s: complete", kind) << full << "complete";
        QTest::addRow("%s: snooze +15m", kind) << full << "snooze";
        QTest::addRow("%s: reschedule tomorrow", kind) << full << "tomorrow";
        QTest::addRow("%s: slot from the picker", kind) << full << "slot";
        QTest::addRow("%s: start next", kind) << full << "start next";
    }
}

void TestBlockEndAlerts::alertControlsReachTheStore()
{
    QFETCH(bool, full);
    QFETCH(QString, control);
    Fixture f;
    f.settings(!full, full);
    // A timer block, because the snooze row expects its end to be extended. The later block at
    // 11:00 gives the alert a next task to offer.
    const Task task = f.add("Focus", at(9, 0), at(10, 0), true);
    const Task next = f.add("Next", at(11, 0), at(11, 30));
    f.checkAt(at(10, 0, 1));
    BlockEndAlertContent* content = contentOf(f, full);
    QVERIFY(content);
    QCOMPARE(content->nextTask()->id, next.id);

    // Chips are picked by position: the first snooze chip is +15m and the third reschedule chip is
    // tomorrow. A change in their order would make these rows press the wrong one.
    if (control == QLatin1String("complete"))
        click(content->completeButton());
    else if (control == QLatin1String("snooze"))
        click(content->snoozeChips().first());
    else if (control == QLatin1String("tomorrow"))
        click(content->rescheduleChips()->chips().at(2));
    else if (control == QLatin1String("start next"))
        click(content->startNextButton());
    else {
        // The time chip opens the overlay, so it must be clicked before a slot in the overlay's
        // picker can be.
        click(content->rescheduleChips()->pickTimeChip());
        click(content->slotPickerOverlay()->picker()->slotRows().at(4));
    }
    // Whatever was chosen, the alert closes at once and stops counting, so no later countdown can
    // act on a choice already made.
    QVERIFY(!content->window()->isVisible());
    QVERIFY(!content->isCountingDown());

    const Task stored = *f.tasks.task(task.id);
    // The record separates the outcomes: moving a block to a new time clears it, while completing
    // or snoozing keeps it.
    const bool stillAnnounced = f.announced(task.id);
    if (control == QLatin1String("complete")) {
        QVERIFY(stored.isCompleted);
        QVERIFY(stillAnnounced);
    } else if (control == QLatin1String("snooze")) {
        // A timer block is extended from now.
        QCOMPARE(stored.endTime, std::optional(at(10, 15, 1)));
        // The expected end keeps the second of the click, 10:00:01 plus 15 minutes, where
        // rescheduling by minutes drops it. The block stays recorded, so its new end raises
        // nothing.
        QVERIFY(stillAnnounced);
    } else if (control == QLatin1String("tomorrow")) {
        QCOMPARE(stored.startTime, std::optional(at(9, 0, 0, 1)));
        QVERIFY(!stillAnnounced);
    } else if (control == QLatin1String("slot")) {
        // Tomorrow's fifth quarter-hour: 01:00.
        QCOMPARE(stored.startTime, std::optional(at(1, 0, 0, 1)));
        // The block keeps its one-hour length in the new slot.
        QCOMPARE(stored.endTime, std::optional(at(2, 0, 0, 1)));
        QVERIFY(!stillAnnounced);
    } else {
        // Starting the next block only closes the alert: comparing whole tasks shows that neither
        // was changed in the store.
        QCOMPARE(stored, task);
        QCOMPARE(*f.tasks.task(next.id), next);
    }
}

void TestBlockEndAlerts::snoozedBlockIsNotAnnouncedAgain()
{
    Fixture f;
    f.settings(true, false);
    const Task task = f.add("Focus", at(9, 0), at(10, 0), true);
    f.checkAt(at(10, 0));
    click(f.popup()->view()->snoozeChips().first());
    QCOMPARE(f.tasks.task(task.id)->endTime, std::optional(at(10, 15)));
    // This is exactly the extended end, with a check already made at 10:00, so timing alone would
    // allow an alert. A rescheduled block would get one here, since moving clears the record.
    f.checkAt(at(10, 15));
    QCOMPARE(f.shown(), QStringLiteral("none"));
}

void TestBlockEndAlerts::choicesForAVanishedTask()
{
    // No setting is written, so the end is recorded without an alert, and the choices below are
    // made on the presenter directly.
    Fixture f;
    const Task task = f.add("Gone", at(9, 0), at(10, 0), true);
    f.checkAt(at(10, 0));
    f.tasks.deleteTasks({ task.id });
    // The caller's copy outlives the deleted task, as it would in an alert still open; its id no
    // longer finds anything in the store.
    f.alerts->applyReschedule(AlertRescheduleOption::inMinutes(15), task);
    f.alerts->applyReschedule(AlertRescheduleOption::toTomorrow(), task);
    f.alerts->completeFromAlert(task.id);
    QVERIFY(!f.tasks.task(task.id));
    // A choice must not bring the task back by saving the stale copy.
    QVERIFY(f.tasks.tasks().isEmpty());
    // Nothing was moved, so the block stays announced.
    QVERIFY(f.announced(task.id));
}

void TestBlockEndAlerts::relaunchForgetsAnnouncements()
{
    Fixture f;
    f.settings(true, false);
    f.add("Write", at(9, 0), at(10, 0));
    f.checkAt(at(10, 0));
    QVERIFY(f.popup());
    f.relaunch();
    QVERIFY(f.watcher->announcedIDs().isEmpty());
    // For the new watcher this is a first check, one second after the end and so within its
    // look-back. From 10:00:02 on, a restart would no longer repeat the alert.
    f.checkAt(at(10, 0, 1));
    QCOMPARE(f.shown(), QStringLiteral("popup"));
}

// These tests create real widgets in their own process, so they need the full GUI application
// object.
QTEST_MAIN(TestBlockEndAlerts)
#include "tst_block_end_alerts.moc"

// The floating timer: when the card is up (setting × running block × drawer ×
// dismissal), the usage event on every show, theme rebuilds, the open and
// hide actions, what the card shows, and where the panel sits.

#include "AlertFixture.h"
#include "alerts/AlertWidgets.h"
#include "alerts/FloatingTimerController.h"
#include "alerts/FloatingTimerView.h"
#include "alerts/FloatingTimerWindow.h"
#include "model/Formatters.h"
#include "platform/SettingsCatalog.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Declaration order matters here: the controller is built from store.tasks and its callback writes
// to events, so both must come before it, and on destruction the controller goes first.
struct Timer {
    AlertStore store;
    QStringList events;
    int openRequests = 0;
    FloatingTimerController controller { store.tasks, [this](const QString& name) { events << name; } };

    Timer()
    {
        controller.onOpenRequested = [this] { ++openRequests; };
    }

    // The interval is half open, start included and end excluded. With blocks 10:00 to 11:00 and
    // 11:00 to 11:30, a clock at 11:00 gives the second one. Tasks lacking either time are
    // skipped.
    std::optional<Task> running() const
    {
        for (const Task& task : store.tasks.tasks())
            if (task.startTime && task.endTime && *task.startTime <= store.clock.now()
                && store.clock.now() < *task.endTime)
                return task;
        return std::nullopt;
    }
    // Stands in for the app's refresh: after changing the clock, the store or a setting, a test
    // calls this to pass the new state to the controller.
    void update(bool drawerVisible = false, const QString& theme = QStringLiteral("Dark"))
    {
        controller.update(running(), drawerVisible, AppTheme::named(theme), forcedColorScheme(theme));
    }
    // Only writes the setting; a card appears or goes at the next update().
    void enable(bool on = true) { store.defaults.set(settings::floatingTimerEnabled.key(), on); }
};

} // namespace

// Each test builds its own store, so no setting, dismissal or saved frame carries over from one to
// the next. The _data slots supply the rows for the test of the same name.
class TestFloatingTimer : public QObject {
    Q_OBJECT

private slots:
    void whenTheCardIsUp_data();
    void whenTheCardIsUp();
    void shownAgainAfterTheDrawerCloses();
    void dismissalLastsForTheBlock();
    void hideWithNothingRunningRecordsNoDismissal();
    void themeChangeRebuildsThePanel();
    void openHidesTheCardAndAsksForTheDrawer();
    void cardButtons();
    void cardShows_data();
    void cardShows();
    void cardClockRunsOnlyWhileUp();
    void panelPlacement();
    void screenshot();
};

void TestFloatingTimer::whenTheCardIsUp_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("drawerVisible");
    QTest::addColumn<bool>("dismissed");
    QTest::addColumn<bool>("shown");
    const QList<std::pair<const char*, QVariant>> settings { { "unset", QVariant() }, { "off", QVariant(false) },
        { "on", QVariant(true) } };
    // Three settings times three two-way switches make 24 rows, and just one of them expects a
    // card: on, running, drawer hidden, not dismissed.
    for (const auto& [name, value] : settings)
        for (const bool running : { false, true })
            for (const bool drawer : { false, true })
                for (const bool dismissed : { false, true }) {
                    // The comparison is with a boolean QVariant, so the unset row, an invalid
                    // QVariant, counts as not on.
                    const bool shown = value == QVariant(true) && running && !drawer && !dismissed;
                    QTest::addRow("%s, %s, drawer %s, %s", name, running ? "running" : "idle",
                        drawer ? "shown" : "hidden", dismissed ? "dismissed" : "not dismissed")
                        << value << running << drawer << dismissed << shown;
                }
    // Only a stored boolean turns it on.
    QTest::newRow("the text \"true\"") << QVariant(QStringLiteral("true")) << true << false << false << false;
    // QVariant would convert this number to true, so the row fails if the setting is read by
    // conversion instead of by its stored type.
    QTest::newRow("the number 1") << QVariant(qlonglong(1)) << true << false << false << false;
}

void TestFloatingTimer::whenTheCardIsUp()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, running);
    QFETCH(bool, drawerVisible);
    QFETCH(bool, dismissed);
    QFETCH(bool, shown);
    Timer t;
    t.store.clock.setNow(at(10, 15));
    if (running)
        t.store.add("Focus", at(10, 0), at(11, 0));
    // This comes before the first update(), so the controller has not been handed a running block
    // yet and has to find it from the store and the clock. In the idle rows there is nothing to
    // dismiss.
    if (dismissed)
        t.controller.dismissCurrent();
    // The unset row leaves the key out of the defaults altogether rather than storing an empty
    // value.
    if (setting.isValid())
        t.store.defaults.set(settings::floatingTimerEnabled.key(), setting);
    t.update(drawerVisible);
    QCOMPARE(t.controller.isPanelVisible(), shown);
    // Compares the whole list, so a second event for one show fails as well as a missing one.
    QCOMPARE(t.events, shown ? QStringList({ "floating_timer_shown" }) : QStringList());
    // The panel is built only when the card first has to show.
    QCOMPARE(t.controller.panel() != nullptr, shown);

    // A visible card goes at the next update after the setting is turned off.
    if (shown) {
        t.enable(false);
        t.update(drawerVisible);
        QVERIFY(!t.controller.isPanelVisible());
        // Turning the setting off hides the panel but does not destroy it.
        QVERIFY(t.controller.panel());
    }
}

void TestFloatingTimer::shownAgainAfterTheDrawerCloses()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    t.store.add("Focus", at(10, 0), at(11, 0));
    t.update();
    // Remembered so that the later comparison can tell a reused panel from a rebuilt one.
    FloatingTimerWindow* panel = t.controller.panel();
    t.update(true);
    QVERIFY(!t.controller.isPanelVisible());
    // Kept while hidden, and shown again (with the event) once the drawer closes.
    t.update();
    QCOMPARE(t.controller.panel(), panel);
    QVERIFY(t.controller.isPanelVisible());
    // The card is already up, so this update must add no event: four updates, of which the first
    // and third show the card, leave two entries.
    t.update();
    QCOMPARE(t.events, QStringList({ "floating_timer_shown", "floating_timer_shown" }));
}

void TestFloatingTimer::dismissalLastsForTheBlock()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    const Task first = t.store.add("Focus", at(10, 0), at(11, 0));
    // Starts at the very second Focus ends, so no idle moment lies between the two that could
    // clear the dismissal by itself.
    t.store.add("Email", at(11, 0), at(11, 30));
    t.update();
    t.controller.dismissCurrent();
    QCOMPARE(t.controller.dismissedTaskID(), std::optional(first.id));
    QVERIFY(!t.controller.isPanelVisible());
    // The last second of the dismissed block; the card must still stay away.
    t.store.clock.setNow(at(10, 59, 59));
    t.update();
    QVERIFY(!t.controller.isPanelVisible());
    // The block that follows at once brings the card back.
    t.store.clock.setNow(at(11, 0));
    // The running block is now Email, whose id differs from the dismissed one. The stored
    // dismissal is cleared too, not merely passed over.
    t.update();
    QVERIFY(t.controller.isPanelVisible());
    QCOMPARE(t.controller.dismissedTaskID(), std::nullopt);
}

void TestFloatingTimer::hideWithNothingRunningRecordsNoDismissal()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    t.store.add("Focus", at(10, 0), at(11, 0));
    t.update();
    // The block ended between the last update and the click.
    t.store.clock.setNow(at(11, 0));
    // No update() has run since the clock moved, so the card is still up. The dismissal goes by
    // the current time, and 11:00 is outside a block ending at 11:00: the card hides, but no id is
    // recorded.
    t.controller.dismissCurrent();
    QCOMPARE(t.controller.dismissedTaskID(), std::nullopt);
    QVERIFY(!t.controller.isPanelVisible());
}

void TestFloatingTimer::themeChangeRebuildsThePanel()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    t.store.add("Focus", at(10, 0), at(11, 0));
    t.update(false, QStringLiteral("Dark"));
    // A QPointer, because the controller discards this panel later on; it turns null on deletion
    // where a plain pointer would dangle.
    QPointer<FloatingTimerWindow> dark = t.controller.panel();
    QCOMPARE(t.controller.builtForTheme(), std::optional(QStringLiteral("Dark")));

    // A hidden panel is left alone until it shows again.
    t.update(true, QStringLiteral("Nord"));
    QCOMPARE(t.controller.panel(), dark.data());
    // The drawer is closed again, so the card has to show, and only now is the panel replaced by
    // one built for Nord.
    t.update(false, QStringLiteral("Nord"));
    QVERIFY(t.controller.panel() != dark.data());
    QCOMPARE(t.controller.builtForTheme(), std::optional(QStringLiteral("Nord")));
    QVERIFY(t.controller.isPanelVisible());
    // The old panel may already be deleted or still be waiting for it, but it must not be on
    // screen beside the new one.
    QVERIFY(!dark || !dark->isVisible());
    // One event for the Dark card and one for the Nord card; the update with the drawer open adds
    // none.
    QCOMPARE(t.events.size(), 2);
    // Deletion may wait for the event loop, so this keeps processing events until the pointer
    // clears.
    QTRY_VERIFY(dark.isNull());
}

void TestFloatingTimer::openHidesTheCardAndAsksForTheDrawer()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    t.store.add("Focus", at(10, 0), at(11, 0));
    t.update();
    FloatingTimerView* view = t.controller.panel()->view();
    // The point lies inside the 286 by 58 card. A double click is made of several mouse events,
    // yet it must ask for the drawer exactly once.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(t.openRequests, 1);
    QVERIFY(!t.controller.isPanelVisible());
    // Not a dismissal: with the drawer open it stays away, and returns once it closes.
    QCOMPARE(t.controller.dismissedTaskID(), std::nullopt);
    // The callback in Timer only counts requests, so the test itself has to report the drawer as
    // open.
    t.update(true);
    QVERIFY(!t.controller.isPanelVisible());
    t.update(false);
    QVERIFY(t.controller.isPanelVisible());
}

void TestFloatingTimer::cardButtons()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    const Task task = t.store.add("Focus", at(10, 0), at(11, 0));
    t.update();
    FloatingTimerView* view = t.controller.panel()->view();
    QVERIFY(!view->openButton()->isVisible());
    // Sent straight to the view, so hovering does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(view, &enter);
    QVERIFY(view->isHovering());
    QVERIFY(view->openButton()->isVisible());
    QCOMPARE(view->hideButton()->toolTip(), QStringLiteral("Hide Timer"));
    QCOMPARE(view->openButton()->toolTip(), QStringLiteral("Open Quorent"));
    QCOMPARE(view->toolTip(), QStringLiteral("Drag to move · double-click to open Quorent"));

    QTest::mouseClick(view->openButton(), Qt::LeftButton);
    QCOMPARE(t.openRequests, 1);
    // Opening hid the card without dismissing it, so an update with the drawer closed brings it
    // back. The theme is unchanged, so the panel and the view pointer stay the same.
    t.update();
    QApplication::sendEvent(view, &enter);
    QTest::mouseClick(view->hideButton(), Qt::LeftButton);
    QCOMPARE(t.controller.dismissedTaskID(), std::optional(task.id));
    QVERIFY(!t.controller.isPanelVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QVERIFY(!view->openButton()->isVisible());
}

void TestFloatingTimer::cardShows_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<qint64>("colorIndex");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<double>("progress");
    // True where the card should take the theme's accent instead of a palette colour.
    QTest::addColumn<bool>("accent");
    QTest::addColumn<QString>("range");
    QTest::newRow("a quarter in") << at(10, 0) << at(11, 0) << qint64(2) << at(10, 15) << "00:45:00" << 0.25 << false
                                  << "10:00 – 11:00";
    // At 10:17:49.5 there are 42 minutes and 10.5 seconds left; the text drops the half second,
    // while progress keeps it: 1069.5 / 3600, about 0.297.
    QTest::newRow("seconds cut") << at(10, 0) << at(11, 0) << qint64(0) << at(10, 17, 49).addMSecs(500) << "00:42:10"
                                 << (17 * 60 + 49.5) / 3600.0 << false << "10:00 – 11:00";
    // The end is four days and four hours after the start, and 4 × 24 + 4 = 100, so the hours
    // field must grow to three digits. The range still shows times of day only.
    QTest::newRow("100 hours are not days")
        << at(10, 0) << at(14, 0, 0, 4) << qint64(1) << at(10, 0) << "100:00:00" << 0.0 << false << "10:00 – 14:00";
    // Index 7 has no palette entry, so the card falls back to the accent and the rest is shown as
    // usual.
    QTest::newRow("colour outside the palette")
        << at(10, 0) << at(11, 0) << qint64(7) << at(10, 30) << "00:30:00" << 0.5 << true << "10:00 – 11:00";
    // The end is excluded, so at 11:00 the card is empty. Index 2 is a valid colour, but with no
    // running task the accent is used.
    QTest::newRow("after the end: nothing runs")
        << at(10, 0) << at(11, 0) << qint64(2) << at(11, 0) << "00:00:00" << 0.0 << true << "";
    // Start, end and now are all 10:00: the block has begun but no moment lies before its end.
    // Progress has to come out as 0 although the length is zero.
    QTest::newRow("end not after start never runs")
        << at(10, 0) << at(10, 0) << qint64(2) << at(10, 0) << "00:00:00" << 0.0 << true << "";
}

void TestFloatingTimer::cardShows()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(qint64, colorIndex);
    QFETCH(QDateTime, now);
    QFETCH(QString, remaining);
    QFETCH(double, progress);
    QFETCH(bool, accent);
    QFETCH(QString, range);
    AlertStore store;
    // Fixes the format of the range text, so the expected strings hold whatever the machine's own
    // clock style is.
    store.defaults.set(QStringLiteral("use24HourClock"), true);
    store.add("Focus", start, end, false, colorIndex);
    store.clock.setNow(now);
    // Built last, because the test never updates the view: the task, setting and time must be in
    // place beforehand.
    FloatingTimerView view(store.tasks, AppTheme::named("Dark"), {}, {});
    QCOMPARE(view.remainingText(), remaining);
    QVERIFY(qAbs(view.progress() - progress) < 1e-6);
    // The palette is read only when no accent is expected, so the row with index 7 never looks up
    // a missing entry.
    QCOMPARE(view.taskColor(), accent ? AppTheme::named("Dark").accent : taskColors().at(colorIndex));
    QCOMPARE(view.timeRangeText(), range);
    // An empty expected range also marks the rows in which no task runs.
    QCOMPARE(view.runningTask().has_value(), !range.isEmpty());
}

void TestFloatingTimer::cardClockRunsOnlyWhileUp()
{
    Timer t;
    t.enable();
    t.store.clock.setNow(at(10, 15));
    t.store.add("Focus", at(10, 0), at(11, 0));
    t.update();
    FloatingTimerView* view = t.controller.panel()->view();
    QVERIFY(view->isClockRunning());
    // Five seconds in milliseconds. The view follows the clock by itself, with no update() in
    // between: 10:15:05 leaves 44:55.
    t.store.clock.advance(5000);
    QCOMPARE(view->now(), at(10, 15, 5));
    QCOMPARE(view->remainingText(), QStringLiteral("00:44:55"));
    t.update(true);
    QVERIFY(!view->isClockRunning());
}

void TestFloatingTimer::panelPlacement()
{
    AlertStore store;
    FloatingTimerWindow first(store.tasks, AppTheme::named("Dark"), std::nullopt, {}, {});
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(first.size(), QSize(286, 58));
    // With no saved frame the panel sits 24 pixels in from the top right of the usable area; on
    // one 1920 wide starting at 0, x is 1920 - 286 - 24 = 1610.
    QCOMPARE(first.pos(), QPoint(usable.x() + usable.width() - 286 - 24, usable.y() + 24));
    // Together with the next check, this keeps the card from taking the keyboard away from the
    // window in use.
    QVERIFY(first.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(first.testAttribute(Qt::WA_ShowWithoutActivating));

    // Where the user put it is where the next panel starts.
    first.orderFront();
    first.move(40, 50);
    // Stored as x, y, width and height. The move alone must save it, as the panel is neither
    // hidden nor closed first.
    QCOMPARE(store.defaults.string(settings::floatingTimerFrame.key()), std::optional(QStringLiteral("40 50 286 58")));
    FloatingTimerWindow second(store.tasks, AppTheme::named("Dark"), std::nullopt, {}, {});
    QCOMPARE(second.pos(), QPoint(40, 50));

    // A frame saved on a screen that is gone is not used.
    store.defaults.set(settings::floatingTimerFrame.key(), QStringLiteral("90000 90000 286 58"));
    FloatingTimerWindow third(store.tasks, AppTheme::named("Dark"), std::nullopt, {}, {});
    // The saved position is dropped as a whole and the default corner is used again.
    QCOMPARE(third.pos(), QPoint(usable.x() + usable.width() - 286 - 24, usable.y() + 24));
}

// Checks nothing; it renders the card in a dark and a light theme for looking at, with a long
// title and 42:10 left on the clock.
void TestFloatingTimer::screenshot()
{
    AlertStore store;
    store.clock.setNow(at(10, 17, 50));
    store.add("Design review with the platform team", at(10, 0), at(11, 0), false, 4);
    for (const QString& theme : { QStringLiteral("Dark"), QStringLiteral("Solarized Light") }) {
        FloatingTimerWindow panel(store.tasks, AppTheme::named(theme), std::nullopt, {}, {});
        panel.orderFront();
        // Lower case with hyphens for spaces, so "Solarized Light" gives
        // floating-timer-solarized-light.
        saveArtifact(
            panel, QStringLiteral("floating-timer-") + theme.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }
}

QTEST_MAIN(TestFloatingTimer)
#include "tst_floating_timer.moc"

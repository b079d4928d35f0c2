// The block-end alerts' content and windows on a manual clock: the timer
// summary, which sections show, the dismiss countdown and its pause while
// the slot picker is open, the task vanishing, what each control hands
// back, and the popup window's size and growth.

#include "AlertFixture.h"
#include "alerts/AlertRescheduleChips.h"
#include "alerts/AlertSlotPickerOverlay.h"
#include "alerts/AlertTexts.h"
#include "alerts/AlertWidgets.h"
#include "alerts/BlockEndNotificationView.h"
#include "alerts/BlockEndNotificationWindow.h"
#include "alerts/FullscreenAlertView.h"
#include "editor/details/MoveToSlotPicker.h"
#include "model/Formatters.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

// Most tests here run once per kind, since popup and full screen share the content class behind
// Alert::content. The popup starts its countdown at 10 seconds and reports the picker opening and
// closing; the full-screen view starts at 30 and has no such report, so expected logs differ
// between the two.
enum class Kind { popup, fullscreen };

// Turns an option into plain text so that a log can be compared as a list of strings. An explicit
// date is written in ISO form, which makes both day and time part of the comparison.
QString describe(const AlertRescheduleOption& option)
{
    switch (option.kind) {
    case AlertRescheduleOption::Kind::minutesFromNow:
        return QStringLiteral("reschedule in %1").arg(option.minutes);
    case AlertRescheduleOption::Kind::explicitDate:
        return QStringLiteral("reschedule at ") + option.date.toString(Qt::ISODate);
    case AlertRescheduleOption::Kind::tomorrow:
        return QStringLiteral("reschedule tomorrow");
    }
    // The switch has no default, so this line is reached just for a value outside the three named
    // kinds; it keeps the function returning a string on that path too.
    return {};
}

// One alert's content with every callback writing to a log.
struct Alert {
    // Declared before content, so it is destroyed after it: a callback fired while the content is
    // torn down would still write into a live list.
    QStringList log;
    std::unique_ptr<BlockEndAlertContent> content;

    // The callbacks capture this, so an Alert must stay where it was built; moving one would leave
    // them writing through the old address. The store is held by the content too, which is why the
    // tests declare their AlertStore first and let it outlive the alert.
    Alert(Kind kind, AlertStore& store, const Task& task, const std::optional<Task>& next = std::nullopt)
    {
        // These callbacks write to the log and do nothing else. No one hides or stops the content
        // when it asks to be dismissed, so a test can go on using it after a "dismiss" entry.
        BlockEndAlertCallbacks callbacks;
        callbacks.onDismiss = [this] { log << QStringLiteral("dismiss"); };
        callbacks.onSnooze = [this](int minutes) { log << QStringLiteral("snooze %1").arg(minutes); };
        callbacks.onComplete = [this] { log << QStringLiteral("complete"); };
        callbacks.onReschedule = [this](const AlertRescheduleOption& option) { log << describe(option); };
        // The popup view takes one more callback than the full-screen view, for the picker's
        // visibility. That is why "picker shown" and "picker hidden" turn up in popup logs alone.
        if (kind == Kind::popup) {
            content = std::make_unique<BlockEndNotificationView>(
                store.tasks, task, next, AppTheme::named("Dark"), callbacks, [this](bool shown) {
                    log << (shown ? QStringLiteral("picker shown") : QStringLiteral("picker hidden"));
                });
            // The same sizes that BlockEndNotificationWindow gives its view: 400 high for a timer
            // block, 340 otherwise. Keep them in step with popupWindowSizeAndPlacement.
            content->resize(460, task.isTimerTask ? 400 : 340);
        } else {
            content
                = std::make_unique<FullscreenAlertView>(store.tasks, task, next, AppTheme::named("Dark"), callbacks);
            content->resize(1280, 800);
        }
        content->show();
    }

    // Reads the text from the button's face, so the countdown is checked through what the user
    // sees as well as through secondsRemaining().
    QString dismissLabel() const { return content->dismissButton()->face().text; }
};

// Clicks the middle of the widget. A failed QVERIFY returns from this helper and not from the test
// that called it: a null widget is recorded as a failure and not clicked, and the calling test
// carries on with its next line.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// Lets Kind travel through the data tables, where addColumn and QFETCH go by meta type. It stands
// outside the unnamed namespace because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Kind)

class TestAlertContent : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: a slot ending in _data fills the table, and the slot
    // without the ending then runs once per row. Renaming one of a pair means renaming the other,
    // or the test loses its rows.
    void durationTexts_data();
    void durationTexts();
    void timerSummaryTexts_data();
    void timerSummaryTexts();
    void summaryLineFollowsTheClock_data();
    void summaryLineFollowsTheClock();
    void sectionsFollowTheTask_data();
    void sectionsFollowTheTask();
    void badgeColourOutsideThePaletteIsTheAccent_data();
    void badgeColourOutsideThePaletteIsTheAccent();
    void countdownClosesTheAlert_data();
    void countdownClosesTheAlert();
    void countdownPausesWhilePickerIsOpen_data();
    void countdownPausesWhilePickerIsOpen();
    void vanishedTaskDisablesCompleteAndReschedule_data();
    void vanishedTaskDisablesCompleteAndReschedule();
    void controlsCallBackThenDismiss_data();
    void controlsCallBackThenDismiss();
    void slotChosenInPickerReschedulesOnce_data();
    void slotChosenInPickerReschedulesOnce();
    void dimmedAreaClosesOnlyThePicker();
    void chipRow();
    void fullscreenBackdropAndEscape();
    void popupWindowSizeAndPlacement_data();
    void popupWindowSizeAndPlacement();
    void popupGrowsForThePickerAboutItsCentre();
    void popupDismissHidesAndStopsTheCountdown();
    void screenshots();
};

// The rows sit on both sides of the change to hours: 59 stays in minutes, 60 drops the minutes
// part, 61 shows both. 1440 is 24 × 60 and must not turn into days.
void TestAlertContent::durationTexts_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0m";
    QTest::newRow("one") << qint64(1) << "1m";
    QTest::newRow("59") << qint64(59) << "59m";
    QTest::newRow("hour") << qint64(60) << "1h";
    QTest::newRow("61") << qint64(61) << "1h 1m";
    QTest::newRow("90") << qint64(90) << "1h 30m";
    QTest::newRow("119") << qint64(119) << "1h 59m";
    QTest::newRow("two hours") << qint64(120) << "2h";
    QTest::newRow("a day stays hours") << qint64(1440) << "24h";
}

void TestAlertContent::durationTexts()
{
    QFETCH(qint64, minutes);
    QFETCH(QString, text);
    QCOMPARE(formatDurationShort(minutes), text);
}

// Both columns are minutes. The first part is the difference and the second the total, each in the
// short duration form: 75 spent against 60 planned gives +15m and 1h 15m.
void TestAlertContent::timerSummaryTexts_data()
{
    QTest::addColumn<int>("planned");
    QTest::addColumn<int>("actual");
    QTest::addColumn<QString>("text");
    QTest::newRow("over") << 30 << 42 << QStringLiteral("+12m over planned · 42m total");
    QTest::newRow("exact") << 30 << 30 << QStringLiteral("Exactly on time · 30m");
    QTest::newRow("under") << 60 << 45 << QStringLiteral("15m under planned · 45m total");
    QTest::newRow("over into hours") << 60 << 75 << QStringLiteral("+15m over planned · 1h 15m total");
    QTest::newRow("exact hours") << 90 << 90 << QStringLiteral("Exactly on time · 1h 30m");
}

void TestAlertContent::timerSummaryTexts()
{
    QFETCH(int, planned);
    QFETCH(int, actual);
    QFETCH(QString, text);
    QCOMPARE(timerSummaryText(planned, actual), text);
}

// durationIndex picks the planned length: 1 stands for 30 minutes and 2 for 60, while 7 and -1
// fall back to 30. Spent time is in seconds to show that part minutes are dropped before
// comparing.
void TestAlertContent::summaryLineFollowsTheClock_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("durationIndex");
    QTest::addColumn<int>("spentSeconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("overrun");
    QTest::newRow("30 planned, 42 spent") << Kind::popup << 1 << 42 * 60 + 1 << "+12m over planned · 42m total" << true;
    // 30 × 60 + 59 is 1859 seconds, which is 30 whole minutes. The difference from the plan is
    // therefore 0, and the line must neither say "over" nor take the overrun colour.
    QTest::newRow("seconds are cut") << Kind::popup << 1 << 30 * 60 + 59 << "Exactly on time · 30m" << false;
    QTest::newRow("60 planned, 45 spent") << Kind::popup << 2 << 45 * 60 << "15m under planned · 45m total" << false;
    QTest::newRow("index 7 counts as 30") << Kind::popup << 7 << 42 * 60 << "+12m over planned · 42m total" << true;
    QTest::newRow("negative index counts as 30")
        << Kind::fullscreen << -1 << 20 * 60 << "10m under planned · 20m total" << false;
    QTest::newRow("full screen, 60 planned, 75 spent")
        << Kind::fullscreen << 2 << 75 * 60 << "+15m over planned · 1h 15m total" << true;
}

// The summary measures from the task's start to the clock's present time, so the task starts at
// 10:00 and the clock is placed relative to that. The task's own end time of 10:30 has no part in
// the planned length: the rows with 60 planned use the same end.
void TestAlertContent::summaryLineFollowsTheClock()
{
    QFETCH(Kind, kind);
    QFETCH(int, durationIndex);
    QFETCH(int, spentSeconds);
    QFETCH(QString, text);
    QFETCH(bool, overrun);
    AlertStore store;
    const Task task = store.add("Write", at(10, 0), at(10, 30), true, 1, durationIndex);
    // Built three seconds earlier: the line is drawn again with each step of the countdown.
    store.clock.setNow(at(10, 0).addSecs(spentSeconds - 3));
    Alert alert(kind, store, task);
    QVERIFY(alert.content->summaryLabel());
    // In the first row the alert is built at 10:41:58, when 41 whole minutes have passed, and this
    // step brings it to 10:42:01. The expected 42m can come just from a redraw. Three seconds is
    // short enough for both countdowns to be still running.
    store.clock.advance(3000);
    QCOMPARE(alert.content->summaryLabel()->text(), text);
    const AppTheme theme = AppTheme::named("Dark");
    QCOMPARE(alert.content->summaryLabel()->color(), overrun ? alertOverrunColor() : theme.secondary);
}

// The summary needs both a timer block and a start time, so one row is a timer without a start.
// The next block is varied on its own because it decides the "up next" parts.
void TestAlertContent::sectionsFollowTheTask_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("hasStart");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<QString>("header");
    QTest::newRow("timer with next") << Kind::popup << true << true << true << "TIMER COMPLETE!";
    QTest::newRow("timer without start") << Kind::popup << true << false << false << "TIMER COMPLETE!";
    QTest::newRow("ordinary without next") << Kind::popup << false << true << false << "BLOCK COMPLETE!";
    QTest::newRow("full screen timer with next") << Kind::fullscreen << true << true << true << "TIMER COMPLETE!";
    QTest::newRow("full screen ordinary") << Kind::fullscreen << false << true << false << "BLOCK COMPLETE!";
}

// Checks a freshly built alert without moving the clock, so the countdown label still shows its
// full start value. Alert supplies every callback, so a section missing here is missing because of
// the task or the next block and not for want of a callback.
void TestAlertContent::sectionsFollowTheTask()
{
    QFETCH(Kind, kind);
    QFETCH(bool, timer);
    QFETCH(bool, hasStart);
    QFETCH(bool, hasNext);
    QFETCH(QString, header);
    AlertStore store;
    const Task task = store.add("Deep work", hasStart ? std::optional(at(9, 0)) : std::nullopt, at(10, 0), timer);
    std::optional<Task> next;
    if (hasNext)
        next = store.add("Standup", at(10, 30), at(10, 45));
    Alert alert(kind, store, task, next);
    const auto& content = *alert.content;

    QCOMPARE(content.headerLabel()->text(), header);
    QCOMPARE(content.titleLabel()->text(), QStringLiteral("Deep work"));
    QCOMPARE(content.summaryLabel() != nullptr, timer && hasStart);
    QStringList snooze;
    for (const FaceButton* chip : content.snoozeChips())
        snooze << chip->face().text;
    // An ordinary block has no snooze chips even though onSnooze is set; being a timer block is
    // the deciding condition.
    QCOMPARE(snooze, timer ? QStringList({ "+15m", "+30m", "+1h" }) : QStringList());
    QCOMPARE(content.upNextSection() != nullptr, hasNext);
    QCOMPARE(content.startNextButton() != nullptr, hasNext);
    QVERIFY(content.rescheduleChips());
    QVERIFY(content.completeButton());
    QCOMPARE(
        alert.dismissLabel(), kind == Kind::popup ? QStringLiteral("Dismiss (10s)") : QStringLiteral("Dismiss (30s)"));

    QStringList chips;
    for (const FaceButton* chip : content.rescheduleChips()->chips())
        chips << chip->face().text;
    // chips() includes the chip that opens the picker, in last place. Other tests use positions 0
    // to 2 for the quick options and rely on this order.
    QCOMPARE(chips, QStringList({ "+15m", "+1h", "Tomorrow", "Pick a time…" }));
    const AlertChipStyle style = content.rescheduleChips()->style();
    QCOMPARE(style.fontSize, kind == Kind::popup ? 13.0 : 15.0);
    QCOMPARE(style.spacing, kind == Kind::popup ? 8 : 10);

    // Without a next block the dismiss button sits in the middle of the card.
    if (!hasNext) {
        // The geometry is relative to the parent, so half the parent's width is the right middle
        // to compare with. The two pixels of slack absorb integer rounding in the layout and in
        // QRect::center().
        const QRect button = content.dismissButton()->geometry();
        const QWidget* row = content.dismissButton()->parentWidget();
        QVERIFY(qAbs(button.center().x() - row->width() / 2) <= 2);
    }
}

// 5 and -1 lie just outside the palette at either end, and 2 is an ordinary entry as a
// counter-example.
void TestAlertContent::badgeColourOutsideThePaletteIsTheAccent_data()
{
    QTest::addColumn<qint64>("colorIndex");
    QTest::addColumn<bool>("accent");
    QTest::newRow("5") << qint64(5) << true;
    QTest::newRow("-1") << qint64(-1) << true;
    QTest::newRow("green") << qint64(2) << false;
}

void TestAlertContent::badgeColourOutsideThePaletteIsTheAccent()
{
    QFETCH(qint64, colorIndex);
    QFETCH(bool, accent);
    AlertStore store;
    const Task task = store.add("Read", at(9, 0), at(10, 0), false, colorIndex);
    Alert alert(Kind::popup, store, task);
    const AppTheme theme = AppTheme::named("Dark");
    // The condition also keeps at() from being called with an index outside the palette, which Qt
    // asserts on. The 0.18 opacity applies to the accent and to palette colours alike.
    const QColor expected = withOpacity(accent ? theme.accent : taskColors().at(colorIndex), 0.18);
    QCOMPARE(alert.content->taskBadge()->tint(), expected);
}

void TestAlertContent::countdownClosesTheAlert_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("start");
    QTest::newRow("popup from 10") << Kind::popup << 10;
    QTest::newRow("full screen from 30") << Kind::fullscreen << 30;
}

// Walks the label down one second at a time. A popup shows 10 to 0, which is eleven labels, so it
// asks to be closed after eleven seconds and not ten.
void TestAlertContent::countdownClosesTheAlert()
{
    QFETCH(Kind, kind);
    QFETCH(int, start);
    AlertStore store;
    const Task task = store.add("Plan", at(9, 0), at(10, 0));
    Alert alert(kind, store, task);
    QVERIFY(alert.content->isCountingDown());
    for (int left = start; left >= 0; --left) {
        QCOMPARE(alert.dismissLabel(), QStringLiteral("Dismiss (%1s)").arg(left));
        // Also checked while the label reads 0: reaching zero must not close the alert by itself.
        QVERIFY(alert.log.isEmpty());
        store.clock.advance(1000);
    }
    // The fire after showing 0 closes it, and every later one asks again.
    QCOMPARE(alert.log, QStringList({ "dismiss" }));
    // The content does not stop its own countdown after asking. Whoever owns it has to hide or
    // stop it, as the popup window does in popupDismissHidesAndStopsTheCountdown.
    store.clock.advance(1000);
    QCOMPARE(alert.log, QStringList({ "dismiss", "dismiss" }));
}

void TestAlertContent::countdownPausesWhilePickerIsOpen_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("openAt");
    QTest::addColumn<QStringList>("pickerLog");
    QTest::newRow("popup at 4") << Kind::popup << 4 << QStringList({ "picker shown", "picker hidden" });
    QTest::newRow("full screen at 12") << Kind::fullscreen << 12 << QStringList();
}

// Stops the countdown partway by opening the picker, lets time pass, then closes the picker and
// follows the countdown to its end.
void TestAlertContent::countdownPausesWhilePickerIsOpen()
{
    QFETCH(Kind, kind);
    QFETCH(int, openAt);
    QFETCH(QStringList, pickerLog);
    AlertStore store;
    const Task task = store.add("Plan", at(9, 0), at(10, 0));
    Alert alert(kind, store, task);
    const int start = alert.content->secondsRemaining();
    // For the popup this is (10 - 4) × 1000, six one-second steps that leave 4 on the label.
    store.clock.advance(qint64(start - openAt) * 1000);
    QCOMPARE(alert.content->secondsRemaining(), openAt);

    click(alert.content->rescheduleChips()->pickTimeChip());
    QVERIFY(alert.content->showSlotPicker());
    QVERIFY(alert.content->slotPickerOverlay());
    QVERIFY(alert.content->slotPickerOverlay()->isVisible());
    // Twenty seconds is longer than what either row has left (4 or 12), so a countdown that had
    // kept running would have dismissed the alert by now.
    store.clock.advance(20 * 1000);
    QCOMPARE(alert.content->secondsRemaining(), openAt);
    QCOMPARE(alert.dismissLabel(), QStringLiteral("Dismiss (%1s)").arg(openAt));

    click(alert.content->slotPickerOverlay()->picker()->closeButton());
    QVERIFY(!alert.content->showSlotPicker());
    QCOMPARE(alert.log, pickerLog);
    // Resumes from where it stood, never reset.
    store.clock.advance(1000);
    QCOMPARE(alert.content->secondsRemaining(), openAt - 1);
    // One second was already used above, so the popup stands at 3. Four more steps show 2, 1 and 0
    // and then dismiss, giving exactly one entry.
    store.clock.advance(qint64(openAt) * 1000);
    QCOMPARE(alert.log.count(QStringLiteral("dismiss")), 1);
}

void TestAlertContent::vanishedTaskDisablesCompleteAndReschedule_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("popup") << Kind::popup;
    QTest::newRow("full screen") << Kind::fullscreen;
}

// Deletes the task under an open alert, then stores it again. A timer block is used so that there
// are snooze chips to show which controls stay active.
void TestAlertContent::vanishedTaskDisablesCompleteAndReschedule()
{
    QFETCH(Kind, kind);
    AlertStore store;
    const Task task = store.add("Draft", at(9, 0), at(10, 0), true);
    Alert alert(kind, store, task);
    // Opened before the deletion, so that the test covers an open picker being closed when its
    // task goes. It also means the next clock step happens while the countdown is paused.
    click(alert.content->rescheduleChips()->pickTimeChip());
    QVERIFY(alert.content->showSlotPicker());
    alert.log.clear();

    // The local task is a copy, so it stays usable after the deletion and can be stored again
    // later with the same id.
    store.tasks.deleteTasks({ task.id });
    store.clock.advance(1000);
    QVERIFY(!alert.content->taskAvailable());
    QVERIFY(!alert.content->showSlotPicker());
    QVERIFY(!alert.content->completeButton()->isEnabled());
    QVERIFY(!alert.content->rescheduleChips()->isRowEnabled());
    if (kind == Kind::popup)
        QCOMPARE(alert.log, QStringList({ "picker hidden" }));
    alert.log.clear();

    // Disabled controls call nothing; the picker cannot be reopened.
    click(alert.content->completeButton());
    click(alert.content->rescheduleChips()->chips().first());
    click(alert.content->rescheduleChips()->pickTimeChip());
    QVERIFY(alert.log.isEmpty());
    QVERIFY(!alert.content->showSlotPicker());
    // The countdown keeps running.
    const int left = alert.content->secondsRemaining();
    store.clock.advance(1000);
    QCOMPARE(alert.content->secondsRemaining(), left - 1);
    // Snooze stays active and still closes the alert.
    click(alert.content->snoozeChips().at(1));
    // Position 1 is the +30m chip. The alert has logged a dismiss here, but nothing acts on it, so
    // the same content can be used for the return of the task below.
    QCOMPARE(alert.log, QStringList({ "snooze 30", "dismiss" }));

    // Stored again under the same id: everything comes back.
    store.tasks.addTask(task);
    // The controls are checked after one more clock step, as they were after the deletion; the
    // state between storing the task and that step is not covered.
    store.clock.advance(1000);
    QVERIFY(alert.content->taskAvailable());
    QVERIFY(alert.content->completeButton()->isEnabled());
    QVERIFY(alert.content->rescheduleChips()->isRowEnabled());
}

// The control column is a small code for the test body: the first word names the group of chips
// and a final number is the position in it, so "snooze 2" is the third snooze chip, +1h. The log
// column fixes the order too: the action comes first, then the dismissal.
void TestAlertContent::controlsCallBackThenDismiss_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("log");
    for (const Kind kind : { Kind::popup, Kind::fullscreen }) {
        const QString prefix = kind == Kind::popup ? QStringLiteral("popup: ") : QStringLiteral("full screen: ");
        // addRow takes a printf-style format, hence the conversion of the prefix to a C string.
        // The prefix keeps the row names of the two kinds apart.
        QTest::addRow("%s+30m", qPrintable(prefix)) << kind << "snooze 1" << QStringList({ "snooze 30", "dismiss" });
        QTest::addRow("%s+1h snooze", qPrintable(prefix))
            << kind << "snooze 2" << QStringList({ "snooze 60", "dismiss" });
        QTest::addRow("%scomplete", qPrintable(prefix)) << kind << "complete" << QStringList({ "complete", "dismiss" });
        QTest::addRow("%sreschedule +15m", qPrintable(prefix))
            << kind << "reschedule 0" << QStringList({ "reschedule in 15", "dismiss" });
        QTest::addRow("%sreschedule +1h", qPrintable(prefix))
            << kind << "reschedule 1" << QStringList({ "reschedule in 60", "dismiss" });
        QTest::addRow("%sreschedule tomorrow", qPrintable(prefix))
            << kind << "reschedule 2" << QStringList({ "reschedule tomorrow", "dismiss" });
        // Starting the next block has no callback of its own; the expected log shows it as a plain
        // dismissal.
        QTest::addRow("%sstart next", qPrintable(prefix)) << kind << "start next" << QStringList({ "dismiss" });
        QTest::addRow("%sdismiss", qPrintable(prefix)) << kind << "dismiss" << QStringList({ "dismiss" });
    }
}

void TestAlertContent::controlsCallBackThenDismiss()
{
    QFETCH(Kind, kind);
    QFETCH(QString, control);
    QFETCH(QStringList, log);
    AlertStore store;
    // A timer block together with a next block makes every control in the table present: the
    // snooze chips need the first and the start button the second.
    const Task task = store.add("Review", at(9, 0), at(10, 0), true);
    const Task next = store.add("Lunch", at(12, 0), at(13, 0));
    Alert alert(kind, store, task, next);
    // "snooze" and "reschedule" are matched by their first word and the rest by the whole text.
    // Anything unmatched ends at the dismiss button, so a new control name needs its own branch.
    const QStringList parts = control.split(QLatin1Char(' '));
    if (parts.first() == QLatin1String("snooze"))
        click(alert.content->snoozeChips().at(parts.last().toInt()));
    else if (parts.first() == QLatin1String("reschedule"))
        click(alert.content->rescheduleChips()->chips().at(parts.last().toInt()));
    else if (control == QLatin1String("complete"))
        click(alert.content->completeButton());
    else if (control == QLatin1String("start next"))
        click(alert.content->startNextButton());
    else
        click(alert.content->dismissButton());
    QCOMPARE(alert.log, log);
    // The content itself changed nothing.
    QCOMPARE(store.tasks.task(task.id)->endTime, std::optional(at(10, 0)));
    // Completing, rescheduling and starting the next block are left to the receiver of the
    // callbacks. Here that is just a log, so both tasks must keep their times.
    QCOMPARE(store.tasks.task(next.id)->startTime, std::optional(at(12, 0)));
}

void TestAlertContent::slotChosenInPickerReschedulesOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("popup") << Kind::popup << QStringList({ "picker hidden" });
    QTest::newRow("full screen") << Kind::fullscreen << QStringList();
}

// Choosing a slot must give one reschedule and one dismissal. The log is compared as a whole, so a
// repeated call would show up as an extra entry.
void TestAlertContent::slotChosenInPickerReschedulesOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, tail);
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0));
    Alert alert(kind, store, task);
    click(alert.content->rescheduleChips()->pickTimeChip());
    // The overlay is fetched after the click on the chip, since that click is what opens the
    // picker.
    MoveToSlotPicker* picker = alert.content->slotPickerOverlay()->picker();
    QCOMPARE(picker->selectedDayOffset(), 1);
    alert.log.clear();
    // Tomorrow's third row: 00:30 for a one-hour block.
    click(picker->slotRows().at(2));
    // at(0, 30, 0, 1) is 00:30 on Tuesday 3 March, one day after the fixture's Monday. In the
    // popup the picker's closing is reported last, after the dismissal, so a receiver may see
    // "picker hidden" for an alert it has already been asked to close.
    QCOMPARE(alert.log, QStringList({ "reschedule at " + at(0, 30, 0, 1).toString(Qt::ISODate), "dismiss" }) + tail);
    QVERIFY(!alert.content->showSlotPicker());
}

void TestAlertContent::dimmedAreaClosesOnlyThePicker()
{
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0));
    Alert alert(Kind::fullscreen, store, task);
    click(alert.content->rescheduleChips()->pickTimeChip());
    AlertSlotPickerOverlay* overlay = alert.content->slotPickerOverlay();
    QVERIFY(overlay);
    // A click on the picker's own empty area does nothing.
    QTest::mouseClick(overlay->picker(), Qt::LeftButton, {}, QPoint(150, 370));
    QVERIFY(alert.content->showSlotPicker());
    // This point is in the overlay's corner, outside the picker. The click must be used up by the
    // overlay: if it reached the full-screen backdrop beneath, it would dismiss the alert.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!alert.content->showSlotPicker());
    QVERIFY(alert.log.isEmpty());
    // Closing this way also ends the pause, just as the close button does.
    QVERIFY(alert.content->isCountingDown());
}

// Builds the chip row on its own, without an alert around it, to reach cases the alerts do not
// produce: a row disabled from the start, an empty option list and repeated labels.
void TestAlertContent::chipRow()
{
    QStringList log;
    const auto onSelect = [&log](const AlertRescheduleOption& option) { log << describe(option); };
    const auto onPick = [&log] { log << QStringLiteral("pick"); };

    // The third argument is the enabled state. With it off, the picker chip is as dead as the
    // quick options, so clicking through the whole row must leave the log empty.
    AlertRescheduleChips disabled(
        AppTheme::named("Dark"), AlertChipStyle::popup(), false, onSelect, onPick, alertQuickRescheduleOptions());
    disabled.show();
    for (FaceButton* chip : disabled.chips())
        click(chip);
    QVERIFY2(log.isEmpty(), qPrintable(log.join(", ")));

    // With no options the row keeps its picker chip, and that chip still works.
    AlertRescheduleChips empty(AppTheme::named("Dark"), AlertChipStyle::fullscreen(), true, onSelect, onPick, {});
    empty.show();
    QCOMPARE(empty.chips().size(), 1);
    QCOMPARE(empty.chips().first()->face().text, QStringLiteral("Pick a time…"));
    click(empty.chips().first());
    QCOMPARE(log, QStringList({ "pick" }));

    // Two chips with the same label are both there, each with its own option.
    AlertRescheduleChips twins(AppTheme::named("Dark"), AlertChipStyle::popup(), true, onSelect, onPick,
        { { "Later", AlertRescheduleOption::inMinutes(5) }, { "Later", AlertRescheduleOption::toTomorrow() } });
    twins.show();
    // Position 1 is the second "Later". Getting tomorrow instead of five minutes shows that a chip
    // is tied to its own option and not looked up by label.
    click(twins.chips().at(1));
    QCOMPARE(log.last(), QStringLiteral("reschedule tomorrow"));
}

void TestAlertContent::fullscreenBackdropAndEscape()
{
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0));
    Alert alert(Kind::fullscreen, store, task);
    // Valid because Alert builds a FullscreenAlertView for this kind; the base class does not
    // offer what is checked next.
    auto* view = static_cast<FullscreenAlertView*>(alert.content.get());
    QVERIFY(view->appeared());
    const QRect card = view->card()->geometry();
    QCOMPARE(card.width(), FullscreenAlertView::cardWidth);
    // QRect::center() halves left plus right, and right is left plus width minus 1. For an even
    // card width centred in 1280 the result is therefore 639, one less than half.
    QCOMPARE(card.center().x(), view->width() / 2 - 1);

    // The card's empty areas take clicks without effect.
    QTest::mouseClick(view->card(), Qt::LeftButton, {}, QPoint(4, card.height() / 2));
    QVERIFY(alert.log.isEmpty());
    // Near the view's corner, outside the card, where a click on the backdrop dismisses.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(alert.log, QStringList({ "dismiss" }));
    // Escape counts just without a modifier, so the log must keep its single entry here.
    QTest::keyClick(view, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(alert.log.size(), 1);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(alert.log, QStringList({ "dismiss", "dismiss" }));
}

void TestAlertContent::popupWindowSizeAndPlacement_data()
{
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QSize>("size");
    QTest::newRow("ordinary block") << false << QSize(460, 340);
    QTest::newRow("timer block") << true << QSize(460, 400);
}

// Checks the real window, where the other tests mostly use the bare view. The three empty
// callbacks are for snooze, complete and reschedule, in that order.
void TestAlertContent::popupWindowSizeAndPlacement()
{
    QFETCH(bool, timer);
    QFETCH(QSize, size);
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0), timer);
    BlockEndNotificationWindow window(store.tasks, task, std::nullopt, AppTheme::named("Dark"), {}, {}, {});
    window.orderFront();
    QCOMPARE(window.baseSize(), size);
    QCOMPARE(window.size(), size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the full screen area, with each half rounded down on its own. On a screen 1920
    // wide starting at 0, x is 960 - 230 = 730.
    QCOMPARE(window.pos(),
        QPoint(
            screen.x() + screen.width() / 2 - size.width() / 2, screen.y() + screen.height() / 2 - size.height() / 2));
    // Together with the flag below, this lets the popup appear above other windows without taking
    // the keyboard from what the user is typing in.
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Missing callbacks remove their sections.
    QVERIFY(!window.view()->completeButton());
    QVERIFY(!window.view()->rescheduleChips());
    // Holds for the timer row as well: a timer block alone is not enough for snooze chips, the
    // callback must be there too.
    QVERIFY(window.view()->snoozeChips().isEmpty());
}

// The window has to make room for the picker and then return to its base size, without its centre
// drifting over repeated openings and closings.
void TestAlertContent::popupGrowsForThePickerAboutItsCentre()
{
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0));
    // The reschedule callback may do nothing, but it has to be present: without it there are no
    // chips and so no way to open the picker.
    BlockEndNotificationWindow window(
        store.tasks, task, std::nullopt, AppTheme::named("Dark"), {}, {}, [](const AlertRescheduleOption&) {});
    window.orderFront();
    const QPoint centre = window.geometry().center();

    click(window.view()->rescheduleChips()->pickTimeChip());
    // The height goes from 340 to 440, with 50 of the extra 100 above and 50 below; the width
    // stays the same.
    QCOMPARE(window.size(), QSize(460, 440));
    QCOMPARE(window.geometry().center(), centre);
    // A second notice changes nothing.
    window.pickerVisibilityChanged(true);
    QCOMPARE(window.size(), QSize(460, 440));
    QCOMPARE(window.geometry().center(), centre);
    click(window.view()->slotPickerOverlay()->picker()->closeButton());
    QCOMPARE(window.size(), QSize(460, 340));
    QCOMPARE(window.geometry().center(), centre);
    window.pickerVisibilityChanged(false);
    QCOMPARE(window.geometry().center(), centre);

    // Dragged to a corner, it grows about its new centre.
    window.move(0, 0);
    const QPoint corner = window.geometry().center();
    window.pickerVisibilityChanged(true);
    // At the corner the 50 pixels above put the top edge at -50. The window is not pushed back
    // onto the screen, because then closing the picker would not return it to where the user left
    // it.
    QCOMPARE(window.geometry(), QRect(0, -50, 460, 440));
    window.pickerVisibilityChanged(false);
    QCOMPARE(window.geometry().center(), corner);

    // A timer block's popup grows only by 40.
    const Task timer = store.add("Timer", at(9, 0), at(10, 0), true);
    BlockEndNotificationWindow timerWindow(store.tasks, timer, std::nullopt, AppTheme::named("Dark"), {}, {}, {});
    // This window is never shown; the resizing works from its geometry alone. From 400 to 440 high
    // is 20 on either side, so y goes from 100 to 80.
    timerWindow.move(100, 100);
    timerWindow.pickerVisibilityChanged(true);
    QCOMPARE(timerWindow.geometry(), QRect(100, 80, 460, 440));
}

// The view keeps asking to be dismissed as long as its countdown runs, so the window must stop the
// countdown when it hides. No callbacks are passed, which shows that closing does not depend on
// them.
void TestAlertContent::popupDismissHidesAndStopsTheCountdown()
{
    AlertStore store;
    const Task task = store.add("Review", at(9, 0), at(10, 0));
    BlockEndNotificationWindow window(store.tasks, task, std::nullopt, AppTheme::named("Dark"), {}, {}, {});
    window.orderFront();
    QVERIFY(window.view()->isCountingDown());
    click(window.view()->dismissButton());
    QVERIFY(!window.isVisible());
    QVERIFY(!window.view()->isCountingDown());
    // Dismissing a hidden window again changes nothing.
    window.orderOut();
    QVERIFY(!window.isVisible());

    // Left alone it hides itself after its countdown.
    BlockEndNotificationWindow second(store.tasks, task, std::nullopt, AppTheme::named("Dark"), {}, {}, {});
    second.orderFront();
    // Ten steps bring the label to 0 with the popup still up; the eleventh closes it, the same
    // boundary as in countdownClosesTheAlert.
    store.clock.advance(10 * 1000);
    QVERIFY(second.isVisible());
    store.clock.advance(1000);
    QVERIFY(!second.isVisible());
}

// Saves pictures for a person to look at; the images are not compared with anything. What can fail
// here is a click on a missing control or the wait for the card's entrance.
void TestAlertContent::screenshots()
{
    AlertStore store;
    // With a start at 10:00 and 30 minutes planned, 10:42 makes the summary read "+12m over
    // planned · 42m total" in the pictures.
    store.clock.setNow(at(10, 42));
    const Task task = store.add("Write the quarterly planning memo for the team", at(10, 0), at(10, 30), true, 1, 1);
    const Task next = store.add("Standup with design", at(11, 0), at(11, 15), false, 2);
    // Placed on the following day, which is the day the picker opens on, so that day is not
    // without blocks.
    store.add("Lunch", at(12, 0, 0, 1), at(13, 0, 0, 1));

    for (const QString& theme : { QStringLiteral("Dark"), QStringLiteral("Light") }) {
        BlockEndNotificationWindow popup(
            store.tasks, task, next, AppTheme::named(theme), [](int) {}, [] {}, [](const AlertRescheduleOption&) {});
        popup.orderFront();
        saveArtifact(popup, QStringLiteral("popup-timer-") + theme.toLower());
        // Done after the first picture, so each theme gives one image at base size and one with
        // the window grown for the picker.
        click(popup.view()->rescheduleChips()->pickTimeChip());
        saveArtifact(popup, QStringLiteral("popup-picker-") + theme.toLower());
    }
    const Task plain = store.add("Inbox zero", at(10, 0), at(10, 30), false, 4);
    BlockEndNotificationWindow plainPopup(
        store.tasks, plain, std::nullopt, AppTheme::named("Nord"), [](int) {}, [] {},
        [](const AlertRescheduleOption&) {});
    plainPopup.orderFront();
    saveArtifact(plainPopup, QStringLiteral("popup-block-nord"));

    Alert full(Kind::fullscreen, store, task, next);
    // Matches the size of the desktop picture made below. Alert shows its content at 1280 by 800,
    // so the change comes after building it.
    full.content->resize(1440, 900);
    // A stand-in desktop under the backdrop, and the card's entrance run to its end.
    QPixmap desktop(1440, 900);
    {
        // The inner block ends the painter before the pixmap is handed on; a pixmap should not be
        // used elsewhere while a painter is still active on it.
        QPainter p(&desktop);
        QLinearGradient sky(0, 0, 1440, 900);
        sky.setColorAt(0, QColor(70, 130, 180));
        sky.setColorAt(1, QColor(220, 160, 90));
        p.fillRect(desktop.rect(), sky);
        p.fillRect(QRect(120, 120, 600, 400), QColor(250, 250, 250));
    }
    static_cast<FullscreenAlertView*>(full.content.get())->setBackdropPicture(desktop);
    // The manual clock does not drive this animation, so the test waits in real time, running the
    // event loop until the card has dropped its graphics effect. A picture taken earlier would
    // catch the card partway through its entrance.
    QTRY_VERIFY(!full.content->card()->graphicsEffect());
    saveArtifact(*full.content, QStringLiteral("fullscreen-timer-dark"));
    click(full.content->rescheduleChips()->pickTimeChip());
    saveArtifact(*full.content, QStringLiteral("fullscreen-picker-dark"));
}

// Supplies main() with the application object that widgets need. The generated file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAlertContent)
#include "tst_alert_content.moc"

// Rules of the timeline's rows, menu, timer strip, progress panel, markers
// and dial, checked without widgets.

#include "drawer/ProgressModel.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/TaskRowLogic.h"
#include "drawer/TimelineMarkers.h"
#include "model/Formatters.h"
#include "platform/Defaults.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using taskrow::DisplayState;

// Checks the rules behind the timeline on hand-made Task values, with the current moment passed in
// as an argument, so no running clock decides a result. Many checks are tables: a _data method
// fills the rows, and Qt Test then runs the method of the same name once for each row, reading the
// columns with QFETCH. The progress checks also hand in a Defaults kept in a temporary directory,
// which lets a case choose when its day starts. The metatype declarations are what allow these
// enums to travel through QVariant as table columns.
Q_DECLARE_METATYPE(DisplayState)
Q_DECLARE_METATYPE(taskrow::StripColor)
Q_DECLARE_METATYPE(progress::Status)

namespace {

// Monday 3 March 2025, local time (New York).
QDateTime at(int hh, int mm, int ss = 0, int days = 0)
{
    // The days argument moves the calendar date before the time is attached: at(23, 0, 0, -1) is 2
    // March 23:00 and at(0, 30, 0, 1) is 4 March 00:30. No zone is given, so the result is in the
    // system's local time.
    return QDateTime(QDate(2025, 3, 3).addDays(days), QTime(hh, mm, ss));
}

// Either time may be left out. The id is fresh for each call, so two blocks with equal times can
// still be told apart, and the creation time is fixed at 08:00 on 3 March, which places a block
// without a start on that day until a test changes it.
Task block(std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Block");
    t.emoji = QStringLiteral("📋");
    t.createdAt = at(8, 0);
    t.startTime = start;
    t.endTime = end;
    return t;
}

// The theme is looked up once and shared, so the expected colours in the tables and the colours
// the code under test returns come from the same object. The static keeps the reference valid
// until the program ends.
const AppTheme& theme()
{
    static const AppTheme t = AppTheme::named(QStringLiteral("Dracula"));
    return t;
}

// The id is left as TaskList itself sets it. listOrderAndChoice relies on two lists made here
// having different ids, since listChoice is told apart by id there.
TaskList list(const QString& name, qint64 order, const QString& emoji = QStringLiteral("📁"))
{
    TaskList l;
    l.name = name;
    l.sortOrder = order;
    l.emoji = emoji;
    return l;
}

} // namespace

// Qt Test finds its tests through the private slots, so a test declared outside that section would
// compile but not run. A slot ending in _data is no test of its own; it is called before its
// namesake to fill the table.
class TimelineLogicTest : public QObject {
    Q_OBJECT
private slots:
    void displayState_data();
    void displayState();
    void timeTexts_data();
    void timeTexts();
    void lengthText_data();
    void lengthText();
    void colourFallback_data();
    void colourFallback();
    void menuItems_data();
    void menuItems();
    void listOrderAndChoice();
    void timerStrip_data();
    void timerStrip();

    void roundHalfToEven_data();
    void roundHalfToEven();
    void durationText_data();
    void durationText();
    void progressCounters();
    void overlappingRunningBlocks();
    void noTasks();
    void logicalDayWindow_data();
    void logicalDayWindow();
    void logicalDayOnClockChange();
    void blockStatusAndBar_data();
    void blockStatusAndBar();

    void markerTexts();
    void dialDurations_data();
    void dialDurations();
};

// A block counts as running from its start up to, but not including, its end. At 10:00 a block of
// 10:00 to 10:30 is current, while one of 09:30 to 10:00 is already past.
void TimelineLogicTest::displayState_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<DisplayState>("state");
    const QDateTime now = at(10, 0);
    QTest::newRow("start equals now") << block(now, now.addSecs(1800)) << DisplayState::current;
    QTest::newRow("one second before start") << block(now.addSecs(1), now.addSecs(1800)) << DisplayState::upcoming;
    QTest::newRow("end equals now is past") << block(now.addSecs(-1800), now) << DisplayState::past;
    QTest::newRow("a second before the end") << block(now.addSecs(-1800), now.addSecs(1)) << DisplayState::current;
    // Started an hour ago, yet not current: without an end there is nothing to be inside of. The
    // two rows without a start show the other side, where the end alone decides between upcoming
    // and past.
    QTest::newRow("no end: upcoming") << block(now.addSecs(-3600), std::nullopt) << DisplayState::upcoming;
    QTest::newRow("no start, end ahead") << block(std::nullopt, now.addSecs(60)) << DisplayState::upcoming;
    QTest::newRow("no start, end passed: past by end alone") << block(std::nullopt, now) << DisplayState::past;
    // The completed flag wins over the clock: this block runs from 11:00 to 12:00, which is still
    // ahead at 10:00, and is shown as completed all the same.
    Task done = block(now.addSecs(3600), now.addSecs(7200));
    done.isCompleted = true;
    QTest::newRow("done in the future") << done << DisplayState::completed;
}

void TimelineLogicTest::displayState()
{
    QFETCH(Task, task);
    QFETCH(DisplayState, state);
    // The moment must be the same 10:00 that the table was built around, as its rows sit exactly
    // on that boundary or one second beside it.
    QCOMPARE(taskrow::displayState(task, at(10, 0)), state);
    // Fading is derived from the state alone, so each row also proves that upcoming and current
    // rows are drawn at full strength.
    QCOMPARE(taskrow::isFaded(state), state == DisplayState::past || state == DisplayState::completed);
}

// Real times are used when both are there; otherwise the fixed range picked by timeIndex supplies
// both texts. The 24-hour setting changes only how they are written, with a leading zero: 9:00 AM
// becomes 09:00.
void TimelineLogicTest::timeTexts_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("use24");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    QTest::newRow("12 h") << block(at(9, 0), at(9, 30)) << false << "9:00 AM"
                          << "9:30 AM";
    QTest::newRow("24 h") << block(at(9, 0), at(9, 30)) << true << "09:00"
                          << "09:30";
    QTest::newRow("afternoon 24 h") << block(at(13, 5), at(14, 35)) << true << "13:05"
                                    << "14:35";
    // The row stores a copy of the task when it is streamed in, so the same slot variable can be
    // given another timeIndex for the next row without touching the earlier ones.
    Task slot = block(std::nullopt, std::nullopt);
    slot.timeIndex = 6;
    QTest::newRow("fixed range, 12 h") << slot << false << "10:00 AM"
                                       << "12:00 PM";
    QTest::newRow("fixed range on the 24-hour clock") << slot << true << "10:00"
                                                      << "12:00";
    // The ranges sampled here last two hours each, but their starts do not follow a single step:
    // index 0 to 1 moves from 9:25 to 9:30, while index 1 to 6 moves from 9:30 to 10:00, thirty
    // minutes over five indexes.
    slot.timeIndex = 0;
    QTest::newRow("first range") << slot << false << "9:25 AM"
                                 << "11:25 AM";
    slot.timeIndex = 11;
    QTest::newRow("last range") << slot << false << "10:25 AM"
                                << "12:25 PM";
    // Index 11 is the last range, so 12 is the first one outside. Both texts are then empty; the
    // index is not clamped to the nearest range, and a negative one is treated the same way.
    slot.timeIndex = 12;
    QTest::newRow("index past the table") << slot << false << ""
                                          << "";
    slot.timeIndex = -1;
    QTest::newRow("negative index") << slot << false << ""
                                    << "";
    // A start alone is not mixed with a range: the 09:00 is ignored and index 1 supplies both
    // ends, 09:30 and 11:30.
    Task startOnly = block(at(9, 0), std::nullopt);
    startOnly.timeIndex = 1;
    QTest::newRow("start without end uses the range") << startOnly << true << "09:30"
                                                      << "11:30";
}

void TimelineLogicTest::timeTexts()
{
    QFETCH(Task, task);
    QFETCH(bool, use24);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const taskrow::TimeTexts texts = taskrow::timeTexts(task, use24);
    QCOMPARE(texts.start, start);
    QCOMPARE(texts.end, end);
}

// A length taken from real times is written in whole minutes however long it is, so an hour reads
// "60 mins". The hour form, such as "1h", appears only where the label comes from durationIndex.
void TimelineLogicTest::lengthText_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("text");
    QTest::newRow("30 minutes") << block(at(9, 0), at(9, 30)) << "30 mins";
    // This is 2759 seconds, or 45 minutes and 59 seconds; the rest is dropped, not rounded up to
    // 46.
    QTest::newRow("45 min 59 s truncates") << block(at(9, 0), at(9, 45, 59)) << "45 mins";
    // Equal times are still times: the length is zero minutes and does not fall back to the
    // durationIndex label.
    QTest::newRow("end equals start") << block(at(9, 0), at(9, 0)) << "0 mins";
    QTest::newRow("across midnight") << block(at(23, 30), at(0, 30, 0, 1)) << "60 mins";
    Task bucket = block(std::nullopt, std::nullopt);
    bucket.durationIndex = 2;
    QTest::newRow("bucket label without times") << bucket << "1h";
    bucket.durationIndex = 3;
    QTest::newRow("bucket 3") << bucket << "1h 30m";
    // An index outside the labels, on either side, gives an em dash, so the row has something to
    // show instead of an empty text.
    bucket.durationIndex = 5;
    QTest::newRow("bucket past the table") << bucket << QString(QChar(0x2014));
    bucket.durationIndex = -1;
    QTest::newRow("negative bucket") << bucket << QString(QChar(0x2014));
}

void TimelineLogicTest::lengthText()
{
    QFETCH(Task, task);
    QFETCH(QString, text);
    QCOMPARE(taskrow::lengthText(task), text);
}

void TimelineLogicTest::colourFallback_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QColor>("colour");
    // The casts matter: Qt Test compares the type of the streamed value with the type of the
    // column, and a plain 0 would arrive as int where qint64 is declared.
    QTest::newRow("red") << qint64(0) << taskColors().at(0);
    QTest::newRow("purple") << qint64(4) << taskColors().at(4);
    // Indexes 0 to 4 pick a task colour; 5 and -1 are the nearest values outside that range, and
    // both give the theme's accent.
    QTest::newRow("5 is the accent") << qint64(5) << theme().accent;
    QTest::newRow("-1 is the accent") << qint64(-1) << theme().accent;
}

void TimelineLogicTest::colourFallback()
{
    QFETCH(qint64, index);
    QFETCH(QColor, colour);
    QCOMPARE(taskrow::colorForIndex(index, theme()), colour);
    Task t = block(at(9, 0), at(10, 0));
    t.colorIndex = index;
    // The progress panel's colour function must agree with the row's for the same index, or one
    // task would change colour between the two views.
    QCOMPARE(progress::blockColor(t, theme()), colour);
}

// Two rules are tabled. "Mark complete" is offered while the end is missing or still ahead, and
// snooze only for a timer block whose end has been reached. The completed flag changes neither of
// them.
void TimelineLogicTest::menuItems_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("markComplete");
    QTest::addColumn<bool>("snooze");
    const QDateTime now = at(10, 0);
    QTest::newRow("no end") << block(now, std::nullopt) << true << false;
    QTest::newRow("end in the future") << block(now, now.addSecs(60)) << true << false;
    QTest::newRow("non-timer block ended") << block(now.addSecs(-600), now) << false << false;
    // An end equal to now counts as reached, the same boundary that displayState uses, so the menu
    // and the row change over at the same moment.
    Task timer = block(now.addSecs(-600), now);
    timer.isTimerTask = true;
    QTest::newRow("timer ended exactly now") << timer << false << true;
    timer.isCompleted = true;
    QTest::newRow("completed timer ended") << timer << false << true;
    Task doneAhead = block(now, now.addSecs(600));
    doneAhead.isCompleted = true;
    QTest::newRow("completed, end ahead") << doneAhead << true << false;
    Task running = block(now.addSecs(-60), now.addSecs(600));
    running.isTimerTask = true;
    QTest::newRow("running timer") << running << true << false;
    Task timerNoEnd = block(now, std::nullopt);
    timerNoEnd.isTimerTask = true;
    QTest::newRow("timer without end") << timerNoEnd << true << false;
}

void TimelineLogicTest::menuItems()
{
    QFETCH(Task, task);
    QFETCH(bool, markComplete);
    QFETCH(bool, snooze);
    // No lists are passed and the tasks in the table belong to none, so the plan must have no list
    // entries and no entry for removal.
    const taskrow::MenuPlan plan = taskrow::menuPlan(task, at(10, 0), {});
    QCOMPARE(plan.markComplete, markComplete);
    QCOMPARE(plan.snooze, snooze);
    QVERIFY(plan.lists.isEmpty());
    QVERIFY(!plan.removeFromList);
}

// Lists are ordered by sortOrder, then by name without regard to case, and lists equal in both
// keep the order they came in.
void TimelineLogicTest::listOrderAndChoice()
{
    TaskList beta = list(QStringLiteral("beta"), 0);
    TaskList alpha = list(QStringLiteral("Alpha"), 0);
    TaskList zed = list(QStringLiteral("Zed"), -1);
    TaskList same1 = list(QStringLiteral("same"), 2);
    TaskList same2 = list(QStringLiteral("SAME"), 2);
    Task t = block(at(9, 0), at(10, 0));

    // Zed comes first through its -1. Alpha and beta share 0 and go by name, although beta was
    // passed first. "same" and "SAME" are equal in both keys, so they stay in input order.
    taskrow::MenuPlan plan = taskrow::menuPlan(t, at(10, 0), { beta, same1, alpha, same2, zed });
    QStringList names;
    for (const TaskList& l : plan.lists)
        names << l.name;
    QCOMPARE(names, (QStringList { "Zed", "Alpha", "beta", "same", "SAME" }));
    QVERIFY(!plan.removeFromList);

    // Choosing the current list takes the task out; another list files it.
    t.listID = alpha.id;
    // The offer to remove depends on the task having a list id, not on the list being found. An
    // empty result from listChoice means "take the task out", and an id means "file it there".
    plan = taskrow::menuPlan(t, at(10, 0), { alpha, beta });
    QVERIFY(plan.removeFromList);
    QCOMPARE(taskrow::listChoice(t, alpha), std::nullopt);
    QCOMPARE(taskrow::listChoice(t, beta), std::optional<QUuid>(beta.id));
    // A list that was deleted: no check mark anywhere, but "Remove from list" stays.
    t.listID = QUuid::createUuid();
    // The task still carries the id of a list that is not among those passed in. Choosing Alpha is
    // then an ordinary filing, as its id differs from the stale one.
    plan = taskrow::menuPlan(t, at(10, 0), { alpha });
    QVERIFY(plan.removeFromList);
    QCOMPARE(taskrow::listChoice(t, alpha), std::optional<QUuid>(alpha.id));

    QCOMPARE(taskrow::listEmoji(list(QStringLiteral("x"), 0, QString())), QString::fromUtf8("\U0001F5C2"));
    QCOMPARE(taskrow::listEmoji(list(QStringLiteral("x"), 0, QStringLiteral("🎯"))), QStringLiteral("🎯"));
}

// The countdown changes colour at fixed points: 301 s is still the normal foreground, 300 s is
// yellow and 60 s is red. The text gains an hours field from 3600 s on.
void TimelineLogicTest::timerStrip_data()
{
    QTest::addColumn<qint64>("leftMs");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<taskrow::StripColor>("colour");
    QTest::addColumn<QString>("symbol");

    using C = taskrow::StripColor;
    const QString cd = QStringLiteral("countdown");
    QTest::newRow("301 s") << qint64(301000) << cd << "05:01" << C::foreground << "timer";
    QTest::newRow("300 s") << qint64(300000) << cd << "05:00" << C::yellow << "timer";
    QTest::newRow("61 s") << qint64(61000) << cd << "01:01" << C::yellow << "timer";
    QTest::newRow("60 s") << qint64(60000) << cd << "01:00" << C::red << "timer";
    // Fractions of a second are dropped, so the last 900 ms already read "00:00" while the block
    // is still running.
    QTest::newRow("0.9 s") << qint64(900) << cd << "00:00" << C::red << "timer";
    QTest::newRow("3599 s") << qint64(3599000) << cd << "59:59" << C::foreground << "timer";
    QTest::newRow("3600 s") << qint64(3600000) << cd << "01:00:00" << C::foreground << "timer";
    // The hours field is padded to two digits but not limited to them: 360000 s divided by 3600
    // gives 100 hours.
    QTest::newRow("100 hours") << qint64(360000000) << cd << "100:00:00" << C::foreground << "timer";
    QTest::newRow("unknown mode counts down") << qint64(61000) << "sideways"
                                              << "01:01" << C::yellow << "timer";
    // The block started 3 s ago.
    QTest::newRow("stopwatch") << qint64(3600000) << "stopwatch"
                               << "00:03" << C::accent << "stopwatch";
    // With 30 s left a countdown would be red. The stopwatch counts from the start, so neither its
    // text nor its accent colour depends on the time that is left.
    QTest::newRow("stopwatch in the last minute") << qint64(30000) << "stopwatch"
                                                  << "00:03" << C::accent << "stopwatch";
}

void TimelineLogicTest::timerStrip()
{
    QFETCH(qint64, leftMs);
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(taskrow::StripColor, colour);
    QFETCH(QString, symbol);
    const QDateTime now = at(10, 0);
    // The start lies 3 s back in each row, which is where the stopwatch rows get "00:03" from. The
    // end is set in milliseconds so that a row can have less than a second to go.
    Task t = block(now.addSecs(-3), now.addMSecs(leftMs));
    t.isTimerTask = true;
    // The strip is meant for a timer block in its current state. The shortest row ends 900 ms
    // after now, so the condition holds throughout the table.
    QVERIFY(taskrow::showsTimerStrip(t, taskrow::displayState(t, now)));
    const taskrow::TimerStrip strip = taskrow::timerStrip(t, now, mode);
    QCOMPARE(strip.text, text);
    QCOMPARE(strip.color, colour);
    QCOMPARE(strip.symbol, symbol);
    // A clock that lags the start shows no negative time.
    QCOMPARE(taskrow::timerStrip(t, now.addSecs(-10), QStringLiteral("stopwatch")).text, QStringLiteral("00:00"));
}

// Exact halves go to the even neighbour: 62.5 becomes 62 and 63.5 becomes 64. The values 62.49 and
// 62.51 show that ordinary rounding applies on both sides of a half.
void TimelineLogicTest::roundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("62.5") << 62.5 << 62.0;
    QTest::newRow("63.5") << 63.5 << 64.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("99.5") << 99.5 << 100.0;
    QTest::newRow("62.51") << 62.51 << 63.0;
    QTest::newRow("62.49") << 62.49 << 62.0;
    QTest::newRow("100") << 100.0 << 100.0;
}

void TimelineLogicTest::roundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    // QCOMPARE allows doubles a tiny relative difference, but that margin shrinks to nothing at
    // zero, so the row for 0.5 needs a result of exactly 0.
    QCOMPARE(progress::roundHalfToEven(value), rounded);
}

// Seconds are cut off before the text is made, and a zero minutes part is left out after an hour:
// 3659 s is 1 h 0 min 59 s and reads "1h". Below an hour the minutes stay even when they are zero.
void TimelineLogicTest::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0m";
    QTest::newRow("59 s") << qint64(59) << "0m";
    QTest::newRow("45 min") << qint64(2700) << "45m";
    QTest::newRow("3599 s") << qint64(3599) << "59m";
    QTest::newRow("3600 s") << qint64(3600) << "1h";
    QTest::newRow("3659 s") << qint64(3659) << "1h";
    QTest::newRow("3660 s") << qint64(3660) << "1h 1m";
    QTest::newRow("7199 s") << qint64(7199) << "1h 59m";
    QTest::newRow("7200 s") << qint64(7200) << "2h";
    QTest::newRow("7259 s") << qint64(7259) << "2h";
}

void TimelineLogicTest::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(progress::durationText(seconds), text);
}

void TimelineLogicTest::progressCounters()
{
    QTemporaryDir dir;
    // The settings live in a temporary file, so a user's own day start cannot shift the result.
    // The directory is declared first and therefore outlives the object that uses it.
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    // 90 minutes planned: 30 over, 15 into the running block of 60.
    const QDateTime now = at(10, 15);
    const Task over = block(at(9, 0), at(9, 30));
    const Task running = block(at(10, 0), at(11, 0));
    Task unscheduled = block(std::nullopt, std::nullopt);
    // Created at 07:00 on the same day, which is what makes a block without a start belong to
    // today. It has no length and adds nothing to the totals.
    unscheduled.createdAt = at(7, 0);
    // The tasks are passed out of order on purpose: the summary must sort by start and put the one
    // without a start at the end.
    const progress::Summary s = progress::summarize({ running, unscheduled, over }, now, defaults);

    QCOMPARE(s.todayTasks.size(), 3);
    QCOMPARE(s.todayTasks.at(0).id, over.id);
    QCOMPARE(s.todayTasks.at(1).id, running.id);
    QCOMPARE(s.todayTasks.at(2).id, unscheduled.id); // no start: last
    // 30 and 60 minutes make 5400 s. The finished block gives 1800 s, the running one 15 minutes
    // or 900 s, and 5400 - 1800 - 900 leaves 2700 s.
    QCOMPARE(s.totalSeconds, qint64(5400));
    QCOMPARE(s.completedSeconds, qint64(1800));
    QCOMPARE(s.inProgressSeconds, qint64(900));
    QCOMPARE(s.remainingSeconds(), qint64(2700));
    // 1800 / 5400 and 900 / 5400. The percentage is taken from the sum of both fractions, a half,
    // so time already spent in the running block counts as progress.
    QCOMPARE(s.completedFraction, 1.0 / 3.0);
    QCOMPARE(s.activeFraction, 1.0 / 6.0);
    QCOMPARE(s.percent(), 50);
    QCOMPARE(progress::percentText(s.percent()), QStringLiteral("50%"));
    QVERIFY(s.activeTask && s.activeTask->id == running.id);

    // 62.5 % shows 62, 63.5 % shows 64: halves go to the even neighbour.
    progress::Summary half;
    // The fractions are set by hand because percent() needs nothing else from the summary. In the
    // second case 0.5 + 0.135 gives 63.5 %.
    half.completedFraction = 0.625;
    QCOMPARE(half.percent(), 62);
    half.completedFraction = 0.5;
    half.activeFraction = 0.135;
    QCOMPARE(half.percent(), 64);
    // A completed flag is not what counts; the clock is.
    Task flagged = block(at(11, 0), at(12, 0));
    // The block starts at 11:00 and the clock stands at 10:15, so no time has passed in it and
    // none is counted, whatever the flag says.
    flagged.isCompleted = true;
    QCOMPARE(progress::summarize({ flagged }, now, defaults).completedSeconds, qint64(0));
}

void TimelineLogicTest::overlappingRunningBlocks()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    const QDateTime now = at(10, 30);
    const Task early = block(at(10, 0), at(11, 0));
    const Task late = block(at(10, 20), at(11, 20));
    // Both blocks run at 10:30. The later one is passed first, so the test shows that the earlier
    // start decides which is the active task, not the place in the list.
    const progress::Summary s = progress::summarize({ late, early }, now, defaults);
    QVERIFY(s.activeTask && s.activeTask->id == early.id);
    // Only the active task's time is counted, 10:00 to 10:30. Adding the other block's ten minutes
    // would count the same stretch of the day twice.
    QCOMPARE(s.inProgressSeconds, qint64(1800));
    // The later block's ten minutes stay in "Remaining".
    QCOMPARE(s.remainingSeconds(), qint64(7200 - 1800));
    // The status is worked out for a block by itself, so the later one is still marked active
    // although the summary chose the other.
    QCOMPARE(progress::status(late, now), progress::Status::active);
}

void TimelineLogicTest::noTasks()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    // With a total of zero there is nothing to divide by; the fractions have to stay at zero so
    // that percent() gives 0.
    const progress::Summary empty = progress::summarize({}, at(10, 0), defaults);
    QCOMPARE(empty.percent(), 0);
    QCOMPARE(empty.totalSeconds, qint64(0));
    // Only tasks without a length: listed, but nothing counted.
    Task noEnd = block(at(9, 0), std::nullopt);
    const progress::Summary lengthless = progress::summarize({ noEnd }, at(10, 0), defaults);
    QCOMPARE(lengthless.todayTasks.size(), 1);
    QCOMPARE(lengthless.totalSeconds, qint64(0));
    QCOMPARE(lengthless.completedFraction, 0.0);
    QCOMPARE(lengthless.percent(), 0);
}

// The day start is given in minutes after midnight, so 240 is 04:00. A day includes its first
// moment and excludes the first moment of the next one.
void TimelineLogicTest::logicalDayWindow_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("listed");

    // Day starts at 04:00; at 02:00 the day began yesterday at 04:00.
    QTest::newRow("23:00 the evening before") << 240 << at(2, 0) << at(23, 0, 0, -1) << true;
    QTest::newRow("03:00 today") << 240 << at(2, 0) << at(3, 0) << true;
    QTest::newRow("05:00 today belongs to the next day") << 240 << at(2, 0) << at(5, 0) << false;
    QTest::newRow("04:00 yesterday is the first moment") << 240 << at(2, 0) << at(4, 0, 0, -1) << true;
    QTest::newRow("calendar day: midnight next is out") << 0 << at(12, 0) << at(0, 0, 0, 1) << false;
    QTest::newRow("calendar day: 23:59:59 is in") << 0 << at(12, 0) << at(23, 59, 59) << true;
    // Only the start decides. This block starts at 23:00 the day before, so it belongs to that day
    // even though it reaches midnight.
    QTest::newRow("block from yesterday ending today") << 0 << at(12, 0) << at(23, 0, 0, -1) << false;
}

void TimelineLogicTest::logicalDayWindow()
{
    QFETCH(int, dayStart);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    defaults.set(QStringLiteral("dayStartMinutes"), dayStart);
    const Task t = block(start, start.addSecs(3600));
    QCOMPARE(progress::todayTasks({ t }, now, defaults).size(), listed ? 1 : 0);

    // Unscheduled tasks go by when they were made.
    Task made = block(std::nullopt, start.addSecs(3600));
    // Without a start the creation time takes over. It is set to the same moment, so the expected
    // answer from the table stays valid; the end time plays no part.
    made.createdAt = start;
    QCOMPARE(progress::todayTasks({ made }, now, defaults).size(), listed ? 1 : 0);
}

void TimelineLogicTest::logicalDayOnClockChange()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    // 9 March 2025 has 23 hours in New York: a fixed 24-hour window would
    // take in 00:30 of the next day and show it twice.
    const QDateTime now(QDate(2025, 3, 9), QTime(12, 0));
    // No end is given, as membership goes by the start alone. 23:30 must stay in and 00:30 must
    // stay out, although a window of 24 hours from midnight would run until 01:00 on the short
    // day.
    const Task lateEvening = block(QDateTime(QDate(2025, 3, 9), QTime(23, 30)), std::nullopt);
    const Task nextDay = block(QDateTime(QDate(2025, 3, 10), QTime(0, 30)), std::nullopt);
    const QList<Task> today = progress::todayTasks({ lateEvening, nextDay }, now, defaults);
    QCOMPARE(today.size(), 1);
    QCOMPARE(today.first().id, lateEvening.id);
    // The 25-hour day in November keeps its last hour.
    const QDateTime fallNow(QDate(2025, 11, 2), QTime(12, 0));
    // On the 25-hour day a window of 24 hours from midnight would close at 23:00 by the clock and
    // lose this block.
    const Task lastHour = block(QDateTime(QDate(2025, 11, 2), QTime(23, 30)), std::nullopt);
    QCOMPARE(progress::todayTasks({ lastHour }, fallNow, defaults).size(), 1);
}

// Unlike the row's state, the panel's status needs both times: a block with only a passed end is
// past in the row but upcoming here, with an empty bar.
void TimelineLogicTest::blockStatusAndBar_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<progress::Status>("status");
    QTest::addColumn<double>("bar");
    const QDateTime now = at(10, 0);
    QTest::newRow("start equals now is active") << block(now, now.addSecs(600)) << progress::Status::active << 0.0;
    QTest::newRow("end equals now is done") << block(now.addSecs(-600), now) << progress::Status::done << 1.0;
    // 300 of 600 seconds have gone by, hence 0.5. The bar is held at 0 before the start and
    // reaches 1 at the end.
    QTest::newRow("halfway") << block(now.addSecs(-300), now.addSecs(300)) << progress::Status::active << 0.5;
    QTest::newRow("ahead") << block(now.addSecs(60), now.addSecs(600)) << progress::Status::upcoming << 0.0;
    QTest::newRow("no start") << block(std::nullopt, now.addSecs(-60)) << progress::Status::upcoming << 0.0;
    QTest::newRow("no end") << block(now.addSecs(-60), std::nullopt) << progress::Status::upcoming << 0.0;
}

void TimelineLogicTest::blockStatusAndBar()
{
    QFETCH(Task, task);
    QFETCH(progress::Status, status);
    QFETCH(double, bar);
    QCOMPARE(progress::status(task, at(10, 0)), status);
    QCOMPARE(progress::barProgress(task, at(10, 0)), bar);
}

void TimelineLogicTest::markerTexts()
{
    const AppTheme& t = theme();
    // The flag picks the wording: true gives the line for the start of the focus time, false the
    // one for its end. The time is passed in ready-made, so the bar does no formatting.
    QCOMPARE(FocusBoundaryBar(QStringLiteral("9:00 AM"), true, t).text(), QStringLiteral("Focus · 9:00 AM"));
    QCOMPARE(FocusBoundaryBar(QStringLiteral("6:00 PM"), false, t).text(), QStringLiteral("Focus ends · 6:00 PM"));
    QCOMPARE(DayResetMarker(QStringLiteral("04:00"), t).text(), QStringLiteral("Day resets · 04:00"));
    // An empty label keeps the fixed text and its trailing space.
    DayResetMarker empty(QString(), t);
    QCOMPARE(empty.text(), QStringLiteral("Day resets · "));
    // The size comes from the whole text, so the marker keeps room for its fixed part even when no
    // time is given.
    QVERIFY(empty.sizeHint().width() > 60);
}

void TimelineLogicTest::dialDurations_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("15") << 15 << "15m";
    QTest::newRow("45") << 45 << "45m";
    QTest::newRow("60") << 60 << "1h";
    QTest::newRow("90") << 90 << "1h 30m";
    QTest::newRow("120") << 120 << "2h";
}

void TimelineLogicTest::dialDurations()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    // The formatter is checked for each row. The loop below adds a check only where a preset has
    // exactly that many minutes, so a length without a chip passes on the formatter alone.
    QCOMPARE(formatDurationShort(minutes), text);
    // The dial's chip for that length says it the same way.
    for (const QuickTaskDial::Preset& preset : QuickTaskDial::presets())
        if (preset.minutes == minutes)
            QCOMPARE(preset.label, text);
}

// Expands to a main() that creates the application object before the slots run. The moc file has
// to be included after it because a Q_OBJECT class defined in a .cpp has no header from which its
// meta-object code would be built.
QTEST_MAIN(TimelineLogicTest)
#include "tst_timeline_logic.moc"

// The week grid's geometry, its drawn drafts and the cross-day drop through
// the task store. Run in New York, whose clock changes fall on days the
// tests name; the week of Monday 3 March 2025 is the fixture week.

#include "grid/geometry/GridLayout.h"
#include "grid/geometry/WeekGridGeometry.h"
#include "model/DayIndex.h"
#include "model/TaskStoreFixture.h"
#include "platform/SettingsCatalog.h"

#include <QTest>
#include <limits>

using namespace weekgrid;

namespace {

// A NaN fails every ordering comparison, so a plain clamp to a minimum and maximum would hand it
// back unchanged. The rows that use it ask for 0, which the geometry has to produce on purpose.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// With this width, day n covers labelWidth + 100n up to labelWidth + 100(n + 1), so the tables
// write n + 0.5 columns for the middle of day n: 3.5 is Thursday.
const double columnW = 100;

// The fixture week's days at midnight: 0 is Monday 3 March 2025.
QDateTime day(int index, int dayStartMinutes = 0)
{
    // addSecs counts elapsed time, so the offset equals the wall clock only if no clock change
    // falls between midnight and that time. The tables pass 240 for 4 and 14 March, where 04:00 is
    // exactly what comes out; on 9 March the same call would give 05:00.
    return QDateTime(QDate(2025, 3, 3).addDays(index), QTime(0, 0)).addSecs(dayStartMinutes * 60);
}

// The first weekday is left to the default of weekDays, which has to be Monday for index 0 to be 3
// March and index 6 to be Sunday 9 March.
QList<QDateTime> fixtureWeek() { return weekDays(day(0), 0); }

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its rows, so the two names must stay in step. A QFETCH must name a column of that table and
// its exact type. Tests that touch tasks build their own StoreFixture, so no stored task carries
// over from one test or row to the next.
class WeekGridGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void snappedY_data();
    void snappedY();
    void dateFromY_data();
    void dateFromY();
    void hoursAreUsableOnRead_data();
    void hoursAreUsableOnRead();
    void dayIndex_data();
    void dayIndex();
    void hourLabels_data();
    void hourLabels();
    void nowMarks_data();
    void nowMarks();
    void nowLineOnlyInTodaysWeek_data();
    void nowLineOnlyInTodaysWeek();
    void lengthLabels_data();
    void lengthLabels();
    void timeRanges();
    void weekOfTheSelectedDay_data();
    void weekOfTheSelectedDay();
    void tasksOfADay();
    void blockSpans_data();
    void blockSpans();
    void blockTextsRunToTheNextBlock_data();
    void blockTextsRunToTheNextBlock();
    void drawnDrafts_data();
    void drawnDrafts();
    void confirmedDraftBecomesATask();
    void crossDayDropCommitsThroughTheStore();
    void crossDayDrop_data();
    void crossDayDrop();
    void crossDayDropKeepsTheStoredRecord();
    void crossDayDropOfANotionOnlyTaskWritesBack();
    void crossDayDropThatCannotCommit();
};

void WeekGridGeometryTest::snappedY_data()
{
    // At 60 points an hour a quarter hour is 15 points, and y is cut down to a multiple of 15,
    // never rounded: 74 is one point short of 75 and still gives 60, and 310 gives 300. Negative
    // values stop at 0, but there is no lower limit at the grid's end: 1035 lies past the 1020
    // points of 6 to 23 and comes back as it is.
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("snapped");
    QTest::newRow("on a line") << 60.0 << 60.0;
    QTest::newRow("just under a line") << 74.0 << 60.0;
    QTest::newRow("drop of the fixture") << 310.0 << 300.0;
    QTest::newRow("above the grid") << -10.0 << 0.0;
    QTest::newRow("below the last row") << 1035.0 << 1035.0;
    QTest::newRow("no number") << notANumber << 0.0;
}

void WeekGridGeometryTest::snappedY()
{
    QFETCH(double, y);
    QFETCH(double, snapped);
    QCOMPARE(WeekGridGeometry(6, 23).snappedY(y), snapped);
}

void WeekGridGeometryTest::dateFromY_data()
{
    // The y counts minutes after 6:00. For 1035 that would be 23:15, but the hour is held at the
    // last row, 22, while the 15 minutes stay, giving 22:15. On the day of the clock change, 30
    // must read 6:30 on the wall clock; adding 390 elapsed minutes to midnight would give 7:30
    // instead.
    QTest::addColumn<double>("y");
    QTest::addColumn<QDateTime>("day");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("quarter below the last row keeps its minutes")
        << 1035.0 << day(2) << QDateTime(day(2).date(), QTime(22, 15));
    QTest::newRow("above the grid") << -20.0 << day(2) << QDateTime(day(2).date(), QTime(6, 0));
    QTest::newRow("cut to the quarter hour above") << 314.0 << day(3) << QDateTime(day(3).date(), QTime(11, 0));
    // The day's time of day plays no part, only its date.
    QTest::newRow("day given at its day start") << 60.0 << day(1, 240) << QDateTime(day(1).date(), QTime(7, 0));
    // 2:00 to 3:00 does not exist on 9 March 2025: the next time that does.
    QTest::newRow("clock change") << 30.0 << day(6) << QDateTime(day(6).date(), QTime(6, 30));
}

void WeekGridGeometryTest::dateFromY()
{
    QFETCH(double, y);
    QFETCH(QDateTime, day);
    QFETCH(QDateTime, expected);
    // dateFrom returns an optional, so the expected value is wrapped to match its type; an empty
    // result then fails the comparison instead of being dereferenced.
    QCOMPARE(WeekGridGeometry(6, 23).dateFrom(y, day), std::optional<QDateTime>(expected));
}

void WeekGridGeometryTest::hoursAreUsableOnRead_data()
{
    // An invalid QVariant stands for a key that was never stored. A start at or after the end
    // makes both hours fall back to 6 and 23, not just one of them, whereas hours outside the day
    // are limited one by one: -5 becomes 0 and 99 becomes 24.
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedEnd");
    QTest::newRow("defaults") << QVariant() << QVariant() << 6 << 23;
    QTest::newRow("stored") << QVariant(qint64(8)) << QVariant(qint64(20)) << 8 << 20;
    QTest::newRow("reversed") << QVariant(qint64(20)) << QVariant(qint64(8)) << 6 << 23;
    QTest::newRow("equal") << QVariant(qint64(9)) << QVariant(qint64(9)) << 6 << 23;
    QTest::newRow("out of bounds") << QVariant(qint64(-5)) << QVariant(qint64(99)) << 0 << 24;
}

void WeekGridGeometryTest::hoursAreUsableOnRead()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedEnd);
    // A new directory for each row means the settings file starts out absent, so a key set by one
    // row can't reach the next.
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    // The key is left unset, not set to an invalid value, so the read takes the path of a first
    // start.
    if (start.isValid())
        defaults.set(QStringLiteral("timelineStartHour"), start);
    if (end.isValid())
        defaults.set(QStringLiteral("timelineEndHour"), end);
    const WeekGridGeometry g = WeekGridGeometry::read(defaults);
    QCOMPARE(g.startHour(), expectedStart);
    QCOMPARE(g.endHour(), expectedEnd);
    QVERIFY(g.totalGridHeight() > 0);
    // A y anywhere maps to a shown hour; nothing divides by zero.
    const auto date = g.dateFrom(1.0e12, day(0));
    // The optional is checked before it is dereferenced below. The huge y must land in the last
    // shown row, which starts an hour before the end: 22 for the defaults, and 23 when the end is
    // 24, since QTime has no hour 24.
    QVERIFY(date);
    QCOMPARE(date->time().hour(), expectedEnd - 1);
}

void WeekGridGeometryTest::dayIndex_data()
{
    // The index is the number of whole columns between labelWidth and x, held within 0 to 6. Half
    // a point before Sunday's right edge is 6.995 columns, so 6; twenty columns to the right also
    // gives 6, and x over the labels or further left gives 0.
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("index");
    QTest::newRow("over the hour labels") << 10.0 << 0;
    QTest::newRow("Monday's left edge") << labelWidth << 0;
    QTest::newRow("Thursday") << labelWidth + 3.5 * columnW << 3;
    QTest::newRow("Sunday's right edge") << labelWidth + 7 * columnW - 0.5 << 6;
    QTest::newRow("right of Sunday") << labelWidth + 20 * columnW << 6;
    QTest::newRow("far left") << -500.0 << 0;
    QTest::newRow("no number") << notANumber << 0;
}

void WeekGridGeometryTest::dayIndex()
{
    QFETCH(double, x);
    QFETCH(int, index);
    QCOMPARE(WeekGridGeometry::dayIndex(x, columnW), index);
    // A column width of 0 or an empty week never divides by zero.
    QCOMPARE(WeekGridGeometry::dayIndex(x, 0), 0);
    // The third argument is the number of days. With none there is no last index to hold x to, and
    // the answer is still 0, so a caller must check that its list of days isn't empty before using
    // the index.
    QCOMPARE(WeekGridGeometry::dayIndex(x, columnW, 0), 0);
}

void WeekGridGeometryTest::hourLabels_data()
{
    // Noon and midnight are the cases that a bare hour % 12 gets wrong, as it would print 0 for
    // both. The 24-hour labels carry no leading zero, so 9 is "9:00", unlike the padded times of
    // timeRangeText.
    QTest::addColumn<int>("hour");
    QTest::addColumn<bool>("use24");
    QTest::addColumn<QString>("label");
    QTest::newRow("midnight 12h") << 0 << false << "12:00 am";
    QTest::newRow("morning 12h") << 9 << false << "9:00 am";
    QTest::newRow("noon 12h") << 12 << false << "12:00 pm";
    QTest::newRow("afternoon 12h") << 13 << false << "1:00 pm";
    QTest::newRow("last default row 12h") << 22 << false << "10:00 pm";
    QTest::newRow("morning 24h") << 9 << true << "9:00";
    QTest::newRow("evening 24h") << 14 << true << "14:00";
}

void WeekGridGeometryTest::hourLabels()
{
    QFETCH(int, hour);
    QFETCH(bool, use24);
    QFETCH(QString, label);
    QCOMPARE(WeekGridGeometry::hourLabel(hour, use24), label);
}

void WeekGridGeometryTest::nowMarks_data()
{
    // For times within the rows, y is the minutes since 6:00, not cut to quarters: 15:07 is 9
    // hours and 7 minutes, so 547. The texts are checked in every row, also where the line itself
    // is hidden, because nowTimeLabel doesn't depend on the shown hours.
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("label12");
    QTest::addColumn<QString>("label24");
    QTest::addColumn<double>("y"); // -1: not shown
    QTest::newRow("after midnight, before the grid") << QTime(0, 5) << "12:05 am"
                                                     << "0:05" << -1.0;
    QTest::newRow("noon half") << QTime(12, 30) << "12:30 pm"
                               << "12:30" << 390.0;
    QTest::newRow("afternoon") << QTime(15, 7) << "3:07 pm"
                               << "15:07" << 547.0;
    QTest::newRow("end of the last row") << QTime(22, 59) << "10:59 pm"
                                         << "22:59" << 1019.0;
    QTest::newRow("after the end hour") << QTime(23, 30) << "11:30 pm"
                                        << "23:30" << -1.0;
}

void WeekGridGeometryTest::nowMarks()
{
    QFETCH(QTime, time);
    QFETCH(QString, label12);
    QFETCH(QString, label24);
    QFETCH(double, y);
    const QDateTime now(day(2).date(), time);
    QCOMPARE(WeekGridGeometry::nowTimeLabel(now, false), label12);
    QCOMPARE(WeekGridGeometry::nowTimeLabel(now, true), label24);
    const auto nowY = WeekGridGeometry(6, 23).nowY(now);
    // The sign of y tells whether a line is expected. Comparing this first makes a missing line
    // fail here, and the guard below keeps an empty optional from being read.
    QCOMPARE(nowY.has_value(), y >= 0);
    if (nowY)
        QCOMPARE(*nowY, y);
}

void WeekGridGeometryTest::nowLineOnlyInTodaysWeek_data()
{
    // The week of Monday 3 March 2025; the line of 10:00 lies 240 down.
    QTest::addColumn<QDateTime>("now");
    // The offset moves the shown week while now stays put, so a line needs both a shown day that
    // is today and a time within the rows. On 10 March at 10:00 the time fits but the week of 3
    // March doesn't contain the day, hence -1.
    QTest::addColumn<int>("weekOffset");
    QTest::addColumn<double>("y");
    QTest::newRow("today's week") << at(10, 0, 2) << 0 << 240.0;
    QTest::newRow("today is its Sunday") << at(10, 0, 6) << 0 << 240.0;
    QTest::newRow("today is its Monday") << at(10, 0) << 0 << 240.0;
    QTest::newRow("the week after") << at(10, 0, 2) << 1 << -1.0;
    QTest::newRow("the week before") << at(10, 0, 2) << -1 << -1.0;
    QTest::newRow("today is the next Monday") << at(10, 0, 7) << 0 << -1.0;
    QTest::newRow("today's week, before the first hour") << at(5, 0, 2) << 0 << -1.0;
}

void WeekGridGeometryTest::nowLineOnlyInTodaysWeek()
{
    QFETCH(QDateTime, now);
    QFETCH(int, weekOffset);
    QFETCH(double, y);
    const QList<QDateTime> days = weekDays(day(7 * weekOffset), 0);
    const auto nowY = WeekGridGeometry(6, 23).nowY(now, days);
    // No real line has a negative y, so -1 can stand for an empty optional without being mistaken
    // for a position.
    QCOMPARE(nowY.value_or(-1.0), y);
}

void WeekGridGeometryTest::lengthLabels_data()
{
    // Whole minutes are counted first and the label is built from them: 3659 seconds are 60
    // minutes, so "(1h)" with no minutes part. A length of 0 is raised to one minute, so the label
    // never reads "(0m)".
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("label");
    QTest::newRow("minutes") << qint64(45 * 60) << "(45m)";
    QTest::newRow("ten minutes") << qint64(10 * 60) << "(10m)";
    QTest::newRow("whole hours") << qint64(3 * 3600) << "(3h)";
    QTest::newRow("hours and minutes") << qint64(95 * 60) << "(1h 35m)";
    QTest::newRow("hours and a few minutes") << qint64(185 * 60) << "(3h 5m)";
    QTest::newRow("seconds are cut") << qint64(60 * 60 + 59) << "(1h)";
    QTest::newRow("end equals start") << qint64(0) << "(1m)";
}

void WeekGridGeometryTest::lengthLabels()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, label);
    const QDateTime start(day(1).date(), QTime(9, 0));
    // Both functions are tested as one chain: blockMinutes does the cutting and sets the least
    // length, and lengthLabel only formats the number it gets.
    QCOMPARE(lengthLabel(blockMinutes(start, start.addSecs(seconds))), label);
}

void WeekGridGeometryTest::timeRanges()
{
    const QDateTime start(day(1).date(), QTime(9, 5));
    const QDateTime end(day(1).date(), QTime(14, 30));
    // The 24-hour form pads the hour to two digits and the 12-hour form doesn't. The separator is
    // an en dash, so a plain hyphen in the output fails the comparison.
    QCOMPARE(timeRangeText(start, end, true), QStringLiteral("09:05 – 14:30"));
    QCOMPARE(timeRangeText(start, end, false), QStringLiteral("9:05 AM – 2:30 PM"));
}

void WeekGridGeometryTest::weekOfTheSelectedDay_data()
{
    QTest::addColumn<QDateTime>("selected");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("firstWeekday");
    // This column holds the first day of the expected week whatever weekday that is. In the two
    // rows with weeks from Sunday it is a Sunday, 9 March and 2 March.
    QTest::addColumn<QDate>("monday");
    // The weekdays are kept as int so that the values match the int column; the test casts them
    // back to Qt::DayOfWeek.
    const int monday = Qt::Monday;
    const int sunday = Qt::Sunday;
    QTest::newRow("a Wednesday") << day(2) << 0 << monday << QDate(2025, 3, 3);
    QTest::newRow("a Sunday belongs to the week before it") << day(6) << 0 << monday << QDate(2025, 3, 3);
    QTest::newRow("a Monday") << day(7) << 0 << monday << QDate(2025, 3, 10);
    QTest::newRow("across the year") << QDateTime(QDate(2026, 1, 1), QTime(12, 0)) << 0 << monday
                                     << QDate(2025, 12, 29);
    QTest::newRow("late day start") << day(11, 240) << 240 << monday << QDate(2025, 3, 10);
    QTest::newRow("weeks from Sunday: a Sunday starts one") << day(6) << 0 << sunday << QDate(2025, 3, 9);
    QTest::newRow("weeks from Sunday: a Saturday ends one") << day(5) << 0 << sunday << QDate(2025, 3, 2);
}

void WeekGridGeometryTest::weekOfTheSelectedDay()
{
    QFETCH(QDateTime, selected);
    QFETCH(int, dayStart);
    QFETCH(int, firstWeekday);
    QFETCH(QDate, monday);
    const QList<QDateTime> days = weekDays(selected, dayStart, Qt::DayOfWeek(firstWeekday));
    QCOMPARE(days.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(days[i].date(), monday.addDays(i));
        // Every day must carry the day start as its wall-clock time, so 240 gives 04:00 on all
        // seven. The week of 3 March contains the clock change, which makes its Sunday fail if the
        // days were built by adding 24 hours at a time from a point before the change and then
        // shifted off the expected time.
        QCOMPARE(days[i].time(), QTime(dayStart / 60, dayStart % 60));
    }
}

void WeekGridGeometryTest::tasksOfADay()
{
    // Tuesday with the day starting at 04:00: Tuesday 04:00 up to Wednesday 04:00.
    Task before = makeTask(QStringLiteral("before"), at(3, 59, 1), at(4, 30, 1));
    // A task belongs to the day its start falls in: this one starts at 02:00 on Wednesday and
    // still counts as Tuesday's. By the same rule "before" is left out, although it runs past
    // 04:00, and "done" is in because the lower limit itself counts.
    Task late = makeTask(QStringLiteral("late"), at(2, 0, 2), at(3, 0, 2));
    // Placed in the list ahead of "first" with the same start but a later end, so sorting ties by
    // end time or by title would change the expected order.
    Task second = makeTask(QStringLiteral("second"), at(9, 0, 1), at(10, 0, 1));
    Task first = makeTask(QStringLiteral("first"), at(9, 0, 1), at(9, 30, 1));
    Task untimed = makeTask(QStringLiteral("untimed"));
    // Without a start time the creation time decides both the day and the place in the order:
    // 08:00 puts it between 04:00 and 09:00.
    untimed.createdAt = at(8, 0, 1);
    Task done = makeTask(QStringLiteral("done"), at(4, 0, 1), at(5, 0, 1));
    done.isCompleted = true;
    const QList<Task> all { before, late, second, first, untimed, done };

    QStringList titles;
    for (const Task& t : tasksOfDay(all, day(1, 240), 240))
        titles << t.title;
    // Equal starts keep store order; the untimed task by its creation.
    QCOMPARE(titles, (QStringList { "done", "untimed", "second", "first", "late" }));
    // The store's day index finds the same, in the same order.
    StoreFixture f(all);
    // The lookup through the index and the plain scan of the list must agree task by task, so a
    // change to the day limits or to the order has to be made for both. The size check after it
    // rules out two empty lists passing as equal.
    QCOMPARE(tasksOfDay(DayIndex::of(*f.store), day(1, 240), 240), tasksOfDay(f.store->tasks(), day(1, 240), 240));
    QCOMPARE(tasksOfDay(DayIndex::of(*f.store), day(1, 240), 240).size(), 5);
}

void WeekGridGeometryTest::blockSpans_data()
{
    // Top and height come from the part of the block after 6:00: from 0:01 to 7:45 only 105
    // minutes remain. The least height is applied after that cut, so 5:00 to 6:10, with 10 minutes
    // left, is raised to it. There is no such cut at the bottom: 23:15 keeps its top of 1035,
    // beyond the 1020 points of the rows.
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::newRow("within the rows") << QTime(10, 0) << QTime(11, 30) << 240.0 << 90.0;
    QTest::newRow("short: the least height") << QTime(9, 0) << QTime(9, 10) << 180.0 << minimumBlockHeight;
    // Cut at the first hour, down to its own end.
    QTest::newRow("from just past midnight") << QTime(0, 1) << QTime(7, 45) << 0.0 << 105.0;
    QTest::newRow("across the first hour") << QTime(5, 30) << QTime(6, 30) << 0.0 << 30.0;
    QTest::newRow("cut to less than the least height") << QTime(5, 0) << QTime(6, 10) << 0.0 << minimumBlockHeight;
    // Nothing of it lies in the rows, and no cap above them shows those
    // hours: a least block on the top edge keeps it in sight.
    QTest::newRow("before the first hour") << QTime(5, 0) << QTime(5, 30) << 0.0 << minimumBlockHeight;
    QTest::newRow("below the last row") << QTime(23, 15) << QTime(23, 45) << 1035.0 << 30.0;
}

void WeekGridGeometryTest::blockSpans()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(double, top);
    QFETCH(double, height);
    const BlockSpan span
        = WeekGridGeometry(6, 23).blockSpan(QDateTime(day(1).date(), start), QDateTime(day(1).date(), end));
    QCOMPARE(span.top, top);
    QCOMPARE(span.height, height);
}

// Blocks of one column at the default hours (6 to 23, 60 points an hour):
// each (start minute after 6:00, length in minutes), in the order drawn.
using Spans = QList<std::pair<int, int>>;
// Qt's meta-type system carries the values between addColumn and QFETCH, and this makes the type
// known to it. The alias is needed because the macro would split the full type at the comma inside
// the pair.
Q_DECLARE_METATYPE(Spans)

void WeekGridGeometryTest::blockTextsRunToTheNextBlock_data()
{
    // "block" is the index into the spans of the one under test, and since the list is in drawing
    // order it also tells what lies over it. "titleWraps" is how many lines the title would take,
    // "titleLines" how many of them may be shown.
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("titleWraps");
    QTest::addColumn<int>("titleLines");
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("length");
    // Nothing below: all three lines, past the block's 26 or 30 points.
    QTest::newRow("15 min alone") << Spans { { 180, 15 } } << 0 << 1 << 1 << true << true;
    QTest::newRow("30 min alone") << Spans { { 180, 30 } } << 0 << 1 << 1 << true << true;
    QTest::newRow("45 min alone") << Spans { { 180, 45 } } << 0 << 1 << 1 << true << true;
    QTest::newRow("45 min alone, two title lines") << Spans { { 180, 45 } } << 0 << 2 << 2 << true << true;
    QTest::newRow("15 min, a block far below") << Spans { { 180, 15 }, { 240, 60 } } << 0 << 1 << 1 << true << true;
    // A block right after: the texts stop at its top, whole lines only.
    QTest::newRow("15 min, next right after") << Spans { { 180, 15 }, { 195, 15 } } << 0 << 1 << 1 << false << false;
    QTest::newRow("30 min, next right after") << Spans { { 180, 30 }, { 210, 15 } } << 0 << 1 << 1 << false << false;
    // The room is 30 points, the distance to the next top at 210. Two title lines of 13 points
    // don't fit along with the space above them, so the title is cut to one line and the range and
    // length are dropped.
    QTest::newRow("30 min, two title lines, next right after")
        << Spans { { 180, 30 }, { 210, 15 } } << 0 << 2 << 1 << false << false;
    QTest::newRow("45 min, next right after") << Spans { { 180, 45 }, { 225, 15 } } << 0 << 1 << 1 << true << false;
    // The 45 points hold two title lines and the range, 38 points plus spacing, but not another 12
    // for the length. When room runs short, the length goes first, then the range, then title
    // lines.
    QTest::newRow("45 min, two title lines, next right after")
        << Spans { { 180, 45 }, { 225, 15 } } << 0 << 2 << 2 << true << false;
    QTest::newRow("60 min, next right after") << Spans { { 180, 60 }, { 240, 15 } } << 0 << 1 << 1 << true << true;
    // The next block's order makes no difference: drawn before, it would be drawn over.
    QTest::newRow("15 min, next drawn before") << Spans { { 195, 15 }, { 180, 15 } } << 1 << 1 << 1 << false << false;
    // The last quarter hour: the grid ends 15 points below its top.
    QTest::newRow("15 min at the grid's end") << Spans { { 1005, 15 } } << 0 << 1 << 1 << false << false;
    // On a longer block drawn before it: within its own shape only.
    QTest::newRow("15 min on a longer block") << Spans { { 120, 180 }, { 180, 15 } } << 1 << 1 << 1 << false << false;
    // The longer block reaches from 120 to 300, so the texts could run on over it, but the limit
    // is the block's own 45 points. The result is the same as with another block right after it.
    QTest::newRow("45 min on a longer block") << Spans { { 120, 180 }, { 180, 45 } } << 1 << 1 << 1 << true << false;
    QTest::newRow("60 min on a longer block") << Spans { { 120, 180 }, { 180, 60 } } << 1 << 1 << 1 << true << true;
    // A block of the same start drawn over it hides its texts.
    QTest::newRow("same start, drawn over") << Spans { { 180, 15 }, { 180, 15 } } << 0 << 1 << 0 << false << false;
    // The last block drawn lies on top, so an equal start under it takes no room away, and with
    // nothing further down all three lines fit.
    QTest::newRow("same start, drawn last") << Spans { { 180, 15 }, { 180, 15 } } << 1 << 1 << 1 << true << true;
}

void WeekGridGeometryTest::blockTextsRunToTheNextBlock()
{
    QFETCH(Spans, spans);
    QFETCH(int, block);
    QFETCH(int, titleWraps);
    // The default constructor has to give the hours 6 to 23, as the spans are counted from 6:00
    // and the row at the grid's end relies on a height of 1020.
    const WeekGridGeometry geometry;
    QList<QRectF> rects;
    for (const auto& [start, minutes] : spans) {
        // The 6 hours turn a span's minute into a time of day: 180 becomes 9:00, whose top is 180
        // again. Tuesday has no clock change, so adding seconds gives that wall-clock time.
        const QDateTime from = day(1).addSecs((6 * 60 + start) * 60);
        const BlockSpan span = geometry.blockSpan(from, from.addSecs(minutes * 60));
        // All blocks get the same left edge and width, so each pair overlaps sideways and the
        // vertical positions and drawing order alone decide the room.
        rects << QRectF(4, span.top, columnW - 8, span.height);
    }
    // Line heights near those of the block fonts (10 pt bold, 9 pt, 9 pt).
    const BlockTextMetrics metrics { 13, 12, 12 };
    // The room is measured from the block's top and may be larger than the block. For the span at
    // 1005 it is 1020 - 1005 = 15, less than the least height the block is drawn with.
    const double room = gridlayout::textRoom(rects, block, geometry.totalGridHeight());
    const BlockTexts shown = fitBlockTexts(room, titleWraps, metrics);
    QFETCH(int, titleLines);
    QFETCH(bool, range);
    QFETCH(bool, length);
    QCOMPARE(shown.titleLines, titleLines);
    QCOMPARE(shown.range, range);
    QCOMPARE(shown.length, length);
    // Every line shown lies within the room, and the first below the block's top.
    const double used = shown.top + shown.titleLines * metrics.titleLine
        + (shown.range ? blockTextSpacing + metrics.rangeLine : 0)
        + (shown.length ? blockTextSpacing + metrics.lengthLine : 0);
    QVERIFY(shown.top >= 0);
    // A block without any title line is exempt, because its room may be 0 and the top offset alone
    // could exceed that. The message prints both numbers, as a bare failed condition would not
    // show by how much the texts overflow.
    QVERIFY2(shown.titleLines == 0 || used <= room, qPrintable(QStringLiteral("%1 > %2").arg(used).arg(room)));
}

void WeekGridGeometryTest::drawnDrafts_data()
{
    // The two ends are put in order and each is cut down to its quarter, so 70 to 130 gives 60 to
    // 120 and not 135. If both fall in the same quarter, as 62 and 70 do, the end moves one
    // quarter down to 75, so a draft is never empty.
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::newRow("downward") << 70.0 << 130.0 << 60.0 << 120.0 << QTime(7, 0) << QTime(8, 0);
    QTest::newRow("upward gives the same") << 130.0 << 70.0 << 60.0 << 120.0 << QTime(7, 0) << QTime(8, 0);
    QTest::newRow("within one quarter") << 62.0 << 70.0 << 60.0 << 75.0 << QTime(7, 0) << QTime(7, 15);
    QTest::newRow("above the top") << -40.0 << 30.0 << 0.0 << 30.0 << QTime(6, 0) << QTime(6, 30);
}

void WeekGridGeometryTest::drawnDrafts()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    const weekgrid::NewTaskDraft draft = makeDraft(WeekGridGeometry(6, 23), from, to, day(1));
    QCOMPARE(draft.startY, top);
    QCOMPARE(draft.endY, bottom);
    QCOMPARE(draft.startDate, QDateTime(day(1).date(), start));
    QCOMPARE(draft.endDate, QDateTime(day(1).date(), end));
    // The draft leaves the title blank; the default title is filled in by createTask when the
    // draft is confirmed.
    QVERIFY(draft.title.isEmpty());
    QCOMPARE(draft.colorIndex, 0);
}

void WeekGridGeometryTest::confirmedDraftBecomesATask()
{
    StoreFixture f;
    weekgrid::NewTaskDraft draft = makeDraft(WeekGridGeometry(6, 23), 70, 130, day(1));
    // A title of spaces and a tab must count as empty, so the trimming has to happen before the
    // check for an empty title.
    draft.title = QStringLiteral(" \t ");
    draft.colorIndex = 3;

    const QUuid id = createTask(*f.store, draft);
    const Task& t = f.task(id);
    QCOMPARE(t.title, QStringLiteral("New task"));
    QCOMPARE(t.emoji, QStringLiteral("✦"));
    QCOMPARE(t.colorIndex, 3);
    QCOMPARE(t.durationIndex, 2);
    QCOMPARE(t.timeIndex, 0);
    QCOMPARE(t.createdAt, f.clock.now());
    QCOMPARE(t.startTime, std::optional<QDateTime>(draft.startDate));
    QCOMPARE(t.endTime, std::optional<QDateTime>(draft.endDate));
    QVERIFY(!t.isTimerTask && !t.isCompleted);
    // A new task goes to the end of the list, which matters because tasks with equal starts are
    // shown in store order.
    QCOMPARE(f.store->tasks().last().id, id);
    // Saved and queued for upload; no chat or Notion call for a new task.
    QCOMPARE(f.log, (QStringList { "store", "save" }));
    QVERIFY(f.reported().contains(id));

    draft.title = QStringLiteral("  Plan week\t");
    QCOMPARE(f.task(createTask(*f.store, draft)).title, QStringLiteral("Plan week"));
}

void WeekGridGeometryTest::crossDayDropCommitsThroughTheStore()
{
    // Tuesday 10:00-11:30 (top 240), dragged 70 points down over Thursday.
    const Task t = linkedTask(QStringLiteral("Review"), at(10, 0, 1), at(11, 30, 1), true, true, true);
    StoreFixture f({ t });
    const WeekGridGeometry g(6, 23);
    // The drag starts from the block's top 240, its height 90, the pressed point and the source
    // day's index. The pressed y of 300 is kept as the reference, so what counts is the distance
    // moved and not where in the block it was grabbed.
    CrossDayDrag drag = beginCrossDayDrag(t, 240, 90, QPointF(labelWidth + 150, 300), 1);
    const QPointF release(labelWidth + 3.5 * columnW, 370);
    updateCrossDayDrag(drag, release, columnW);
    QCOMPARE(drag.targetDayIdx, 3);
    // 370 - 300 moves the top by 70 to 310, which is cut to the quarter at 300. The ghost must use
    // the same cut as the commit, or the block would land somewhere other than where it was shown:
    // 300 is 11:00, the start expected below.
    QCOMPARE(ghostTop(g, drag), 300.0);

    QVERIFY(commitCrossDayDrop(*f.store, g, drag, release, fixtureWeek(), day(1)));
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(at(11, 0, 3)));
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(at(12, 30, 3)));
    // The order is part of the contract: both chat updates come before the store change, then the
    // page gets its new time, and the save is last.
    QCOMPARE(f.log, (QStringList { "slack.update", "discord.update", "store", "notion.time", "save" }));
    QCOMPARE(f.slack.updates.size(), 1);
    QVERIFY(f.slack.updates[0].lines.first().startsWith(QStringLiteral("Rescheduled to *")));
    QCOMPARE(f.notion.timesSeen[0].first, std::optional<QDateTime>(at(11, 0, 3)));
    QVERIFY(f.reported().contains(t.id));
}

void WeekGridGeometryTest::crossDayDrop_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<double>("baseY");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<int>("targetOverride"); // -1: from the release
    QTest::addColumn<QDateTime>("newStart");
    QTest::addColumn<QDateTime>("newEnd");
    // The middle of Wednesday's column, which is also where every drag below begins, so the rows
    // that use it test the vertical move alone.
    const double x = labelWidth + 2.5 * columnW; // Wednesday
    QTest::newRow("over the hour labels drops on Monday")
        << at(10, 0, 2) << at(11, 0, 2) << 240.0 << QPointF(5, 300) << -1 << at(10, 0) << at(11, 0);
    QTest::newRow("right of Sunday drops on Sunday")
        << at(10, 0, 2) << at(11, 0, 2) << 240.0 << QPointF(2000, 300) << -1 << at(10, 0, 6) << at(11, 0, 6);
    QTest::newRow("above the grid starts at the first hour")
        << at(7, 0, 2) << at(8, 0, 2) << 60.0 << QPointF(x, 100) << -1 << at(6, 0, 2) << at(7, 0, 2);
    // The new top is 180 + (1110 - 300) = 990, which is 16.5 hours after 6:00, so 22:30. The two
    // hours are kept in full and the end passes midnight instead of being cut at the grid's end.
    QTest::newRow("a late block ends the next day")
        << at(9, 0, 2) << at(11, 0, 2) << 180.0 << QPointF(x, 1110) << -1 << at(22, 30, 2) << at(0, 30, 3);
    QTest::newRow("below the grid keeps its minutes")
        << at(9, 0, 2) << at(9, 30, 2) << 180.0 << QPointF(x, 1155) << -1 << at(22, 15, 2) << at(22, 45, 2);
    // The base is 0 because the drawn block is cut at 6:00, so the new start is counted from the
    // top edge: 30 points give 6:30, not 5:30. The length comes from the stored times, 45 minutes,
    // and not from the visible part.
    QTest::newRow("started before the grid keeps its length")
        << at(5, 0, 2) << at(5, 45, 2) << 0.0 << QPointF(x, 330) << -1 << at(6, 30, 2) << at(7, 15, 2);
    // The drag is begun with a height of 40 in every row, yet this block ends 15 minutes after its
    // start. The drawn height must not be turned into a length, as short blocks are drawn taller
    // than they last.
    QTest::newRow("a quarter-hour block keeps its quarter")
        << at(9, 0, 2) << at(9, 15, 2) << 180.0 << QPointF(x, 360) << -1 << at(10, 0, 2) << at(10, 15, 2);
    QTest::newRow("a target outside the week falls back on the source day")
        << at(9, 0, 2) << at(10, 0, 2) << 180.0 << QPointF(x, 300) << 9 << at(9, 0, 1) << at(10, 0, 1);
}

void WeekGridGeometryTest::crossDayDrop()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(double, baseY);
    QFETCH(QPointF, release);
    QFETCH(int, targetOverride);
    QFETCH(QDateTime, newStart);
    QFETCH(QDateTime, newEnd);
    const Task t = makeTask(QStringLiteral("Block"), start, end);
    StoreFixture f({ t });
    // Pressed 300 points down: the release's y minus 300 is the move.
    CrossDayDrag drag = beginCrossDayDrag(t, baseY, 40, QPointF(labelWidth + 2.5 * columnW, 300), 2);
    updateCrossDayDrag(drag, release, columnW);
    // This has to follow updateCrossDayDrag, which sets the target from the release point. The
    // release lies over Wednesday, index 2, so the expected Tuesday also shows that the commit
    // goes by the drag's target and, for index 9, by the source day passed last.
    if (targetOverride >= 0)
        drag.targetDayIdx = targetOverride;

    QVERIFY(commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), drag, release, fixtureWeek(), day(1)));
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(newStart));
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(newEnd));
}

void WeekGridGeometryTest::crossDayDropKeepsTheStoredRecord()
{
    Task t = makeTask(QStringLiteral("Title when dragged"), at(10, 0, 1), at(11, 0, 1));
    t.isTimerTask = true;
    StoreFixture f({ t });
    CrossDayDrag drag = beginCrossDayDrag(t, 240, 60, QPointF(labelWidth + 150, 250), 1);
    // Renamed, recoloured and completed (by sync) while the block was moving.
    Task stored = t;
    stored.title = QStringLiteral("Renamed meanwhile");
    stored.emoji = QStringLiteral("🧪");
    stored.colorIndex = 4;
    stored.durationIndex = 1;
    stored.isCompleted = true;
    // The store now holds a newer record than the one the drag began with. Writing the drag's task
    // back as a whole would undo the rename, the colour and the completion.
    QVERIFY(f.store->updateTask(stored));

    // Released where it began: same times, yet no longer a timer task.
    QVERIFY(commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), drag, drag.location, fixtureWeek(), day(1)));
    Task expected = stored;
    expected.isTimerTask = false;
    // Comparing the whole record, not single fields, also catches a drop that changes something it
    // has no business with, such as durationIndex.
    QCOMPARE(f.task(t.id), expected);
}

void WeekGridGeometryTest::crossDayDropOfANotionOnlyTaskWritesBack()
{
    // No chat link, so no change lines; the page still gets its new time.
    const Task t = linkedTask(QStringLiteral("Spec"), at(10, 0, 1), at(11, 0, 1), false, false, true);
    StoreFixture f({ t });
    CrossDayDrag drag = beginCrossDayDrag(t, 240, 60, QPointF(labelWidth + 150, 250), 1);
    const QPointF release(labelWidth + 4.5 * columnW, 310);
    updateCrossDayDrag(drag, release, columnW);
    QVERIFY(commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), drag, release, fixtureWeek(), day(1)));
    // The same sequence as for a fully linked task, without the two chat updates at its head. The
    // move is 310 - 250 = 60 points, so the page is sent 11:00 on Friday.
    QCOMPARE(f.log, (QStringList { "store", "notion.time", "save" }));
    QVERIFY(f.slack.updates.isEmpty());
    QCOMPARE(f.notion.timesSeen[0].first, std::optional<QDateTime>(at(11, 0, 4)));
}

void WeekGridGeometryTest::crossDayDropThatCannotCommit()
{
    const Task timed = linkedTask(QStringLiteral("Gone"), at(10, 0, 1), at(11, 0, 1), true, true, true);
    // It has a start but no end, so there is no length for the drop to keep.
    const Task untimed = linkedTask(QStringLiteral("Untimed"), at(10, 0, 1), std::nullopt, true, true, true);
    StoreFixture f({ timed, untimed });
    const QPointF release(labelWidth + 3.5 * columnW, 400);

    CrossDayDrag drag = beginCrossDayDrag(timed, 240, 60, QPointF(labelWidth + 150, 250), 1);
    updateCrossDayDrag(drag, release, columnW);
    f.store->removeTasks({ timed.id });
    // The removal may leave entries in the log, so settling comes before clearing. The other way
    // round, entries written while settling would stay and break the check for an empty log at the
    // end.
    f.settle();
    f.log.clear();
    QVERIFY(!commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), drag, release, fixtureWeek(), day(1)));

    CrossDayDrag noEnd = beginCrossDayDrag(untimed, 240, 60, QPointF(labelWidth + 150, 250), 1);
    // A refused drop returns false without a partial change: the checks at the end want the record
    // as it was, nothing logged and nothing reported.
    QVERIFY(!commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), noEnd, release, fixtureWeek(), day(1)));
    // No day to drop on: an empty week and no source day.
    CrossDayDrag noDay = beginCrossDayDrag(timed, 240, 60, QPointF(labelWidth + 150, 250), 1);
    QVERIFY(!commitCrossDayDrop(*f.store, WeekGridGeometry(6, 23), noDay, release, {}, QDateTime()));

    QVERIFY(f.log.isEmpty());
    QCOMPARE(f.task(untimed.id), untimed);
    QVERIFY(f.reported().isEmpty());
}

// Creates a QCoreApplication, so the tests need no display; the points and rectangles used here
// are Qt Core types. The moc include after it is required because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(WeekGridGeometryTest)
#include "tst_weekgridgeometry.moc"

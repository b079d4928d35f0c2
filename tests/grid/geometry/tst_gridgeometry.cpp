// The hour grid's geometry, settings, block placement, moves and caps. Run in
// New York, whose clock changes fall on days the tests name.

#include "grid/geometry/ExpandCap.h"
#include "grid/geometry/GridGeometry.h"
#include "grid/geometry/GridLayout.h"
#include "grid/geometry/GridMove.h"
#include "grid/geometry/GridSettings.h"
#include "grid/geometry/WeekGridGeometry.h"
#include "model/TaskStoreFixture.h"
#include "platform/SettingsCatalog.h"

#include <QTest>
#include <limits>

namespace {

// Checks how the hour grid turns clock times into vertical positions and back, how blocks are
// placed on it, and how a dragged block ends up in the task store. The table-driven tests take
// hand-worked numbers from a matching data function and compare them with what the geometry, drag
// and cap functions return. With the default settings the grid runs from 6:00 to 23:00 at 64
// points an hour, so a quarter hour is 16 points and the grid 1088 high. The tests at the end work
// on a StoreFixture and check both the stored task and the order of the recorded calls.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// NaN compares false with every number, so a plain bounds check can let it through, and converting
// a non-finite double to an integer is undefined in C++. These two values make sure the geometry
// handles such input before it rounds or casts.
const double endless = std::numeric_limits<double>::infinity();

// Fills the settings directly instead of going through GridSettings::read, so the bounds that read
// applies are not in play here. Fields other than these three keep their defaults, and hours(6,
// 23) describes the same grid as a default GridSettings.
GridSettings hours(int start, int end, double height = 64)
{
    GridSettings s;
    s.startHour = start;
    s.endHour = end;
    s.hourHeight = height;
    return s;
}

// The QDateTime is built in the process's local time zone, which is why the clock-change tests
// depend on running in New York.
QDateTime on(QDate date, int hh, int mm, int ss = 0) { return QDateTime(date, QTime(hh, mm, ss)); }

// An ordinary 24-hour day, so rows built on it test the arithmetic alone. It is also the day that
// the fixture's at() gives without a day offset, as the Slack line expected further down shows.
const QDate monday(2025, 3, 3);
// New York's clock changes of 2025.
const QDate springForward(2025, 3, 9);
// At 2:00 the clocks go back to 1:00, so the times from 1:00 to 1:59 occur twice and the day lasts
// 25 hours.
const QDate fallBack(2025, 11, 2);

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, which fills its table first. A new test therefore has to be declared here under that
// naming rule, or it will not run or will find no rows.
class GridGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void yPosition_data();
    void yPosition();
    void earlyTaskSlots_data();
    void earlyTaskSlots();
    void snappedY_data();
    void snappedY();
    void dateFrom_data();
    void dateFrom();
    void dateFromOnClockChanges();
    void focusBand_data();
    void focusBand();
    void dayStartMarker_data();
    void dayStartMarker();
    void nowLine_data();
    void nowLine();
    void settingsReadWithinBounds_data();
    void settingsReadWithinBounds();
    void blockHeights_data();
    void blockHeights();
    void eventPlacement_data();
    void eventPlacement();
    void tasksOfTheDay();
    void hourLabels();
    void initialScrollAnchor_data();
    void initialScrollAnchor();
    void quarterSteps_data();
    void quarterSteps();
    void caps_data();
    void caps();
    void capHourText_data();
    void capHourText();
    void commitMoveThroughTheStore();
    void commitMoveKeepsTheStoredRecord();
    void commitMoveOfLessThanAQuarterHourDoesNothing();
    void commitMoveOfARemovedTask();
    void movedTimerBlockIsScheduled_data();
    void movedTimerBlockIsScheduled();
};

// The position is the clock time's distance from the first hour: 6:45 is 0.75 hours after 6:00,
// and 0.75 * 64 = 48. It is held at 0 above the grid but not at the bottom, so 23:30 gives 17.5 *
// 64 = 1120 on a grid 1088 high. Callers that must stay inside the grid have to check the lower
// edge themselves.
void GridGeometryTest::yPosition_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("height");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("y");

    QTest::newRow("before the first hour") << 6 << 64.0 << on(monday, 5, 30) << 0.0;
    QTest::newRow("6:45") << 6 << 64.0 << on(monday, 6, 45) << 48.0;
    QTest::newRow("23:30, below the grid") << 6 << 64.0 << on(monday, 23, 30) << 1120.0;
    QTest::newRow("seconds are not looked at") << 6 << 64.0 << on(monday, 6, 45, 59) << 48.0;
    QTest::newRow("another day, same clock time") << 6 << 64.0 << on(monday.addDays(5), 6, 45) << 48.0;
    QTest::newRow("taller hours") << 0 << 120.0 << on(monday, 7, 30) << 900.0;
}

void GridGeometryTest::yPosition()
{
    QFETCH(int, start);
    QFETCH(double, height);
    QFETCH(QDateTime, time);
    QFETCH(double, y);
    QCOMPARE(GridGeometry(hours(start, 23, height)).yPosition(time), y);
}

// Snapping goes down to the quarter hour that contains y, not to the nearest one. At 16 points a
// quarter, 63.9 lies in the fourth quarter and gives 3 * 16 = 48 although 64 is much closer; 100
// gives 6 * 16 = 96.
void GridGeometryTest::snappedY_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("snapped");

    QTest::newRow("above the grid") << -10.0 << 0.0;
    QTest::newRow("just short of an hour") << 63.9 << 48.0;
    QTest::newRow("on the hour") << 64.0 << 64.0;
    QTest::newRow("a drawing drag's start") << 100.0 << 96.0;
    QTest::newRow("no number") << notANumber << 0.0;
}

void GridGeometryTest::snappedY()
{
    QFETCH(double, y);
    QFETCH(double, snapped);
    QCOMPARE(GridGeometry().snappedY(y), snapped);
}

// The inverse of yPosition, rounded down to a quarter hour: 100 snaps to 96, which is 1.5 hours
// after 6:00, so 7:30. For 1120 the sum would be 23:30; the hour is held to 22, the last row,
// while the 30 minutes stay.
void GridGeometryTest::dateFrom_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<QDateTime>("date");

    QTest::newRow("above the grid") << -5.0 << on(monday, 6, 0);
    QTest::newRow("quarter hour under y") << 100.0 << on(monday, 7, 30);
    // The hour is held to the last row, the minute kept.
    QTest::newRow("below the grid") << 1120.0 << on(monday, 22, 30);
    QTest::newRow("far below the grid") << 1.0e300 << on(monday, 22, 0);
    QTest::newRow("no number") << notANumber << on(monday, 6, 0);
}

void GridGeometryTest::dateFrom()
{
    QFETCH(double, y);
    QFETCH(QDateTime, date);
    // The day is any moment of it; the calendar day counts.
    QCOMPARE(GridGeometry().dateFrom(y, on(monday, 0, 30)), date);
}

// The clock time read from y has to be turned into a real moment of that day, which a plain number
// of seconds after midnight would get wrong once the clocks have changed. The offset of -4 hours
// is New York's daylight time; comparing it as well as the time tells the two 1:30s apart.
void GridGeometryTest::dateFromOnClockChanges()
{
    const GridGeometry geometry(hours(0, 24));
    // 2:30 does not exist on the spring day: the next existing time, 3:00.
    const QDateTime skipped = geometry.dateFrom(2.5 * 64, springForward.startOfDay());
    QCOMPARE(skipped.time(), QTime(3, 0));
    QCOMPARE(skipped.date(), springForward);
    QCOMPARE(skipped.offsetFromUtc(), -4 * 3600);
    // 1:30 happens twice on the autumn day: the first, still on daylight time.
    const QDateTime repeated = geometry.dateFrom(1.5 * 64, fallBack.startOfDay());
    QCOMPARE(repeated.time(), QTime(1, 30));
    QCOMPARE(repeated.offsetFromUtc(), -4 * 3600);
    // Times after the change are plain.
    QCOMPARE(geometry.dateFrom(9 * 64, fallBack.startOfDay()), on(fallBack, 9, 0));
}

// The focus times are minutes since midnight: 540 is 9:00, three hours below 6:00, so 3 * 64 =
// 192. The top is held from above the grid and the bottom from below it, so 1440 would give 1152
// and is cut to 1088. Because the bottom is not held at 0, a band that ends before it starts keeps
// a bottom smaller than its top.
void GridGeometryTest::focusBand_data()
{
    QTest::addColumn<int>("startHour");
    QTest::addColumn<qint64>("focusStart");
    QTest::addColumn<qint64>("focusEnd");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<bool>("shown");

    QTest::newRow("9:00 to 18:00") << 6 << qint64(540) << qint64(1080) << 192.0 << 768.0 << true;
    // End before start: no band, the end only held from below the grid.
    QTest::newRow("20:00 to 2:00") << 6 << qint64(1200) << qint64(120) << 896.0 << -256.0 << false;
    QTest::newRow("starts before the first hour") << 6 << qint64(300) << qint64(600) << 0.0 << 256.0 << true;
    QTest::newRow("ends after the grid") << 6 << qint64(1320) << qint64(1440) << 1024.0 << 1088.0 << true;
    QTest::newRow("empty") << 6 << qint64(600) << qint64(600) << 256.0 << 256.0 << false;
}

void GridGeometryTest::focusBand()
{
    QFETCH(int, startHour);
    QFETCH(qint64, focusStart);
    QFETCH(qint64, focusEnd);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(bool, shown);
    GridSettings s = hours(startHour, 23);
    s.focusHoursEnabled = true;
    s.focusHoursStart = focusStart;
    s.focusHoursEnd = focusEnd;
    const GridGeometry geometry(s);
    QCOMPARE(geometry.focusBandTop(), top);
    QCOMPARE(geometry.focusBandBottom(), bottom);
    // The band shows only when its bottom lies below its top, so equal start and end times hide it
    // just as a reversed pair does.
    QCOMPARE(geometry.showsFocusBand(), shown);
    // With the switch off the band stays hidden whatever the hours are, including the rows where
    // it was shown a moment ago. The geometry is built anew because the settings were changed
    // after the first one was made.
    s.focusHoursEnabled = false;
    QVERIFY(!GridGeometry(s).showsFocusBand());
}

// Both edges of the grid count as inside: 1380 minutes is 23:00 and gives 17 * 64 = 1088, while
// one minute more yields no marker. Times above the first hour also yield none instead of being
// held at the top, so the marker cannot sit at 6:00 and suggest a day start that is not set there.
void GridGeometryTest::dayStartMarker_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<double>("y"); // -1: none

    QTest::newRow("midnight") << qint64(0) << -1.0;
    QTest::newRow("4:00, before the first hour") << qint64(240) << -1.0;
    QTest::newRow("6:00, the top edge") << qint64(360) << 0.0;
    QTest::newRow("6:30") << qint64(390) << 32.0;
    QTest::newRow("23:00, the bottom edge") << qint64(1380) << 1088.0;
    QTest::newRow("23:01, below the grid") << qint64(1381) << -1.0;
}

void GridGeometryTest::dayStartMarker()
{
    QFETCH(qint64, minutes);
    QFETCH(double, y);
    GridSettings s;
    s.dayStartMinutes = minutes;
    const std::optional<double> marker = GridGeometry(s).dayStartMarkerY();
    // A negative y in the table stands for an empty optional; positions that are returned are
    // never negative here, so the two cannot be confused.
    if (y < 0)
        QVERIFY(!marker);
    else
        QCOMPARE(marker, std::optional<double>(y));
}

// Unlike the day-start marker, the line is held at the top edge before the first hour, so 5:30
// still shows it at 0. Past the last hour it disappears: 23:00 is exactly 1088 and shown, 23:10 is
// hidden. 14:30 is 8.5 hours down, 8.5 * 64 = 544.
void GridGeometryTest::nowLine_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("y"); // -1: hidden

    QTest::newRow("before the first hour: the top edge") << on(monday, 5, 30) << 0.0;
    QTest::newRow("14:30") << on(monday, 14, 30) << 544.0;
    QTest::newRow("23:00: the bottom edge") << on(monday, 23, 0) << 1088.0;
    QTest::newRow("23:10: hidden") << on(monday, 23, 10) << -1.0;
}

void GridGeometryTest::nowLine()
{
    QFETCH(QDateTime, now);
    QFETCH(double, y);
    const std::optional<double> line = GridGeometry().nowLineY(now);
    if (y < 0)
        QVERIFY(!line);
    else
        QCOMPARE(line, std::optional<double>(y));
}

// Each hour is first held to 0 through 24, and only then is the pair checked. A pair whose start
// is not before its end is dropped as a whole for 6 and 23: a start of 30 becomes 24, meets the
// end of 24 and falls back. The height is held to 16 through 400, and NaN, which has no nearest
// bound, becomes the default 64.
void GridGeometryTest::settingsReadWithinBounds_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<int>("readStart");
    QTest::addColumn<int>("readEnd");
    QTest::addColumn<double>("readHeight");

    const QVariant unset;
    QTest::newRow("unset") << unset << unset << unset << 6 << 23 << 64.0;
    QTest::newRow("whole day") << QVariant(0) << QVariant(24) << QVariant(120.0) << 0 << 24 << 120.0;
    QTest::newRow("hour height 0") << unset << unset << QVariant(0.0) << 6 << 23 << 16.0;
    QTest::newRow("hour height negative") << unset << unset << QVariant(-64.0) << 6 << 23 << 16.0;
    QTest::newRow("hour height huge") << unset << unset << QVariant(1.0e12) << 6 << 23 << 400.0;
    QTest::newRow("hour height text") << unset << unset << QVariant(QStringLiteral("80")) << 6 << 23 << 80.0;
    QTest::newRow("hour height not a number") << unset << unset << QVariant(QStringLiteral("nan")) << 6 << 23 << 64.0;
    QTest::newRow("hour height endless") << unset << unset << QVariant(QStringLiteral("inf")) << 6 << 23 << 400.0;
    QTest::newRow("hours out of order") << QVariant(10) << QVariant(8) << unset << 6 << 23 << 64.0;
    QTest::newRow("no hours") << QVariant(12) << QVariant(12) << unset << 6 << 23 << 64.0;
    QTest::newRow("start past the day, held to 24") << QVariant(30) << QVariant(24) << unset << 6 << 23 << 64.0;
    QTest::newRow("negative start, held to 0") << QVariant(-3) << QVariant(10) << unset << 0 << 10 << 64.0;
    QTest::newRow("end past the day, held to 24") << QVariant(6) << QVariant(99) << unset << 6 << 24 << 64.0;
    // The check runs after the defaults are filled in: the unset end reads as 23, the stored start
    // is also 23, and the empty range sends both back to the defaults, including the start that
    // was valid by itself.
    QTest::newRow("start after the default end") << QVariant(23) << unset << unset << 6 << 23 << 64.0;
}

void GridGeometryTest::settingsReadWithinBounds()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QVariant, height);
    QFETCH(int, readStart);
    QFETCH(int, readEnd);
    QFETCH(double, readHeight);

    // Declared before the Defaults object, so it is destroyed after it and the folder still exists
    // for as long as the settings use their file.
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    defaults.set(settings::timelineStartHour.key(), start);
    defaults.set(settings::timelineEndHour.key(), end);
    defaults.set(settings::timelineHourHeight.key(), height);
    const GridSettings s = GridSettings::read(defaults);
    QCOMPARE(s.startHour, readStart);
    QCOMPARE(s.endHour, readEnd);
    QCOMPARE(s.hourHeight, readHeight);

    // Whatever was stored, the geometry divides by a usable height and
    // converts only finite values.
    const GridGeometry geometry(s);
    QVERIFY(geometry.gridHeight() > 0);
    QVERIFY(std::isfinite(geometry.snappedY(endless)));
    QVERIFY(geometry.dateFrom(endless, monday.startOfDay()).isValid());
}

// Two minimums apply in turn. A length is first raised to a quarter hour, so 10 minutes at 120
// points an hour gives 30 and not 20. The height is then raised to 26 for a task or 22 for an
// event, which is what counts at 64 points, where a quarter hour is only 16. A negative length
// ends at the same minimums.
void GridGeometryTest::blockHeights_data()
{
    QTest::addColumn<double>("hourHeight");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("taskSlot");
    QTest::addColumn<double>("eventBlock");

    QTest::newRow("5 minutes") << 64.0 << 5 << 26.0 << 22.0;
    QTest::newRow("10 minutes, tall hours") << 120.0 << 10 << 30.0 << 30.0;
    QTest::newRow("a quarter hour") << 64.0 << 15 << 26.0 << 22.0;
    QTest::newRow("90 minutes") << 64.0 << 90 << 96.0 << 96.0;
    QTest::newRow("2 hours") << 64.0 << 120 << 128.0 << 128.0;
    QTest::newRow("ends before it starts") << 64.0 << -30 << 26.0 << 22.0;
}

void GridGeometryTest::blockHeights()
{
    QFETCH(double, hourHeight);
    QFETCH(int, minutes);
    QFETCH(double, taskSlot);
    QFETCH(double, eventBlock);

    const QDateTime start = on(monday, 9, 0);
    const QDateTime end = start.addSecs(minutes * 60);
    const GridGeometry geometry(hours(6, 23, hourHeight));
    Task task = makeTask(QStringLiteral("Block"), start, end);
    const std::optional<QRectF> slot = gridlayout::taskSlot(geometry, task, 400);
    QVERIFY(slot);
    QCOMPARE(slot->height(), taskSlot);
    // 9:00 lies three hours below the first hour of 6:00, so the top grows with the hour height
    // while the minimum block heights do not.
    QCOMPARE(slot->top(), 3 * hourHeight);
    // The block column: 52 + 4 to the width - 4.
    QCOMPARE(slot->left(), 56.0);
    QCOMPARE(slot->right(), 396.0);
    // The event height comes from a length in minutes, worked out separately, so this function can
    // be checked without a placed event; the short lengths are raised inside this pair of calls.
    QCOMPARE(GridGeometry::eventBlockHeight(GridGeometry::lengthInMinutes(start, end), hourHeight), eventBlock);

    // A task without an end has no length to draw, so it gets no slot even though its start lies
    // within the grid.
    task.endTime.reset();
    QVERIFY(!gridlayout::taskSlot(geometry, task, 400));
}

// An event is placed by the part of it inside the grid: 5:30 to 7:00 keeps only the hour from 6:00
// and gets 64 points at the top. At the lower end the start decides: 23:00 lies exactly on the
// edge at 1088 and is still drawn, while 23:15 would be at 1104 and is not.
void GridGeometryTest::eventPlacement_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("y"); // -1: not drawn
    QTest::addColumn<double>("height");

    QTest::newRow("9:00 to 9:05") << on(monday, 9, 0) << 5 << 192.0 << 22.0;
    QTest::newRow("9:00 to 10:30") << on(monday, 9, 0) << 90 << 192.0 << 96.0;
    // Hours the top cap hides: nothing piles up on the top edge.
    QTest::newRow("5:00 to 6:00, before the grid: not drawn") << on(monday, 5, 0) << 60 << -1.0 << 0.0;
    QTest::newRow("5:30 to 7:00: cut at the top") << on(monday, 5, 30) << 90 << 0.0 << 64.0;
    QTest::newRow("23:00, below the last row") << on(monday, 23, 0) << 30 << 1088.0 << 32.0;
    QTest::newRow("23:15, not drawn") << on(monday, 23, 15) << 30 << -1.0 << 0.0;
}

void GridGeometryTest::eventPlacement()
{
    QFETCH(QDateTime, start);
    QFETCH(int, minutes);
    QFETCH(double, y);
    QFETCH(double, height);
    const GoogleCalendarEvent event = makeEvent(QStringLiteral("e"), start, start.addSecs(minutes * 60));
    const std::optional<QRectF> frame = gridlayout::eventFrame(GridGeometry(), event, 400);
    if (y < 0) {
        QVERIFY(!frame);
        return;
    }
    QVERIFY(frame);
    QCOMPARE(frame->top(), y);
    QCOMPARE(frame->height(), height);
    QCOMPARE(frame->left(), 56.0);
    // The same column as for tasks: at a width of 400 it runs from 56 to 396, which leaves 340.
    QCOMPARE(frame->width(), 340.0);
}

// Blocks of the hours above the first one shown: gone when they end before
// it, cut at the top when they reach into it, never on top of each other.
void GridGeometryTest::earlyTaskSlots_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("y"); // -1: not drawn
    QTest::addColumn<double>("height");

    QTest::newRow("4:00 to 4:45") << QTime(4, 0) << 45 << -1.0 << 0.0;
    QTest::newRow("5:00 to 6:00") << QTime(5, 0) << 60 << -1.0 << 0.0;
    QTest::newRow("5:30 to 7:00") << QTime(5, 30) << 90 << 0.0 << 64.0;
    // Only the ten minutes after 6:00 are visible, about 10.7 points, so the minimum height for
    // tasks applies after the cut and not before it.
    QTest::newRow("5:50 to 6:10: as tall as a short block") << QTime(5, 50) << 20 << 0.0 << 26.0;
    QTest::newRow("6:00 to 6:30") << QTime(6, 0) << 30 << 0.0 << 32.0;
}

void GridGeometryTest::earlyTaskSlots()
{
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QFETCH(double, y);
    QFETCH(double, height);
    const QDateTime from(monday, start);
    const Task task = makeTask(QStringLiteral("Early"), from, from.addSecs(minutes * 60));
    const std::optional<QRectF> slot = gridlayout::taskSlot(GridGeometry(hours(6, 23)), task, 400);
    if (y < 0) {
        QVERIFY(!slot);
        return;
    }
    QVERIFY(slot);
    QCOMPARE(slot->top(), y);
    QCOMPARE(slot->height(), height);
}

void GridGeometryTest::tasksOfTheDay()
{
    // A task belongs to the day on which it starts. This one reaches into the autumn day until
    // 0:30 but starts before it, so it is left out; the one that starts exactly at the next
    // midnight is left out too, as the end of a day is not part of it.
    const Task yesterday = makeTask(QStringLiteral("Yesterday"), on(fallBack.addDays(-1), 23, 0), on(fallBack, 0, 30));
    const Task midnight = makeTask(QStringLiteral("Midnight"), on(fallBack, 0, 0), on(fallBack, 0, 30));
    // The autumn day has 25 hours; its last half hour still belongs to it.
    const Task late = makeTask(QStringLiteral("Late"), on(fallBack, 23, 30), on(fallBack.addDays(1), 0, 15));
    const Task tomorrow
        = makeTask(QStringLiteral("Tomorrow"), on(fallBack.addDays(1), 0, 0), on(fallBack.addDays(1), 1, 0));
    const Task unscheduled = makeTask(QStringLiteral("Unscheduled"));
    const QList<Task> all { yesterday, midnight, late, tomorrow, unscheduled };

    // Any moment of the day names it, also one in the repeated hour.
    const gridlayout::Day day = gridlayout::Day::of(on(fallBack, 1, 30));
    QCOMPARE(day.start, fallBack.startOfDay());
    QCOMPARE(day.start.secsTo(day.end), 25 * 3600);
    QList<QString> titles;
    for (const Task& t : gridlayout::tasksOfDay(all, day))
        titles << t.title;
    QCOMPARE(titles, (QList<QString> { "Midnight", "Late" }));

    // Only the timeline's events are the grid's.
    const Task timelineTask = makeTask(QStringLiteral("T"), on(monday, 9, 0), on(monday, 9, 30));
    const GoogleCalendarEvent event = makeEvent(QStringLiteral("e1"), on(monday, 9, 0), on(monday, 10, 0));
    const QList<TimelineItem> timeline { TimelineItem::task(timelineTask), TimelineItem::event(event),
        TimelineItem::notionTodo(
            NotionTodo { QStringLiteral("n1"), QStringLiteral("N"), std::nullopt, std::nullopt }) };
    // The task and the Notion entry in the timeline are skipped, and the event comes back with its
    // fields unchanged.
    QCOMPARE(gridlayout::eventsOf(timeline), QList<GoogleCalendarEvent> { event });
}

void GridGeometryTest::hourLabels()
{
    const QStringList expected { "12 AM", "1 AM", "9 AM", "11 AM", "12 PM", "1 PM", "11 PM" };
    QStringList labels;
    for (int hour : { 0, 1, 9, 11, 12, 13, 23 })
        labels << GridGeometry::hourLabel(hour);
    QCOMPARE(labels, expected);
    // 17 rows with the defaults; the last half-hour line at 1056.
    const GridGeometry geometry;
    QCOMPARE(geometry.hourCount(), 17);
    QCOMPARE(geometry.gridHeight(), 1088.0);
    QCOMPARE(geometry.halfHourLineY(22), 1056.0);
}

// The anchor is a fraction of the grid's height. Today at 14:30 is 544 / 1088 = 0.5, and 0.2 is
// taken off so that some earlier hours stay in view. On another day the focus start takes the
// place of the current time, less 0.08. The result is held to 0 through 0.9, so 20:00 on a grid
// that ends at 12:00 gives 0.9.
void GridGeometryTest::initialScrollAnchor_data()
{
    QTest::addColumn<int>("endHour");
    QTest::addColumn<bool>("today");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("anchor");

    QTest::newRow("another day: above the focus hours") << 23 << false << on(monday, 14, 30) << 192.0 / 1088.0 - 0.08;
    QTest::newRow("today at 14:30") << 23 << true << on(monday, 14, 30) << 0.3;
    QTest::newRow("today before the first hour") << 23 << true << on(monday, 5, 0) << 0.0;
    QTest::newRow("today, long past the grid") << 12 << true << on(monday, 20, 0) << 0.9;
}

void GridGeometryTest::initialScrollAnchor()
{
    QFETCH(int, endHour);
    QFETCH(bool, today);
    QFETCH(QDateTime, now);
    QFETCH(double, anchor);
    // qFuzzyCompare compares relative to the size of its arguments and does not work when one of
    // them is 0, as in the row before the first hour. Adding 1 to both sides avoids that.
    QVERIFY(qFuzzyCompare(1 + GridGeometry(hours(6, endHour)).initialScrollAnchor(today, now), 1 + anchor));
}

// Steps are cut toward zero, not rounded down, so a drag needs a full quarter hour in either
// direction: 15 points are about 14 minutes and give 0 both up and down. The offset is the steps
// turned back into points, which makes the block jump by quarters: 70 points are 4 steps and draw
// at 64. NaN or a zero hour height gives no movement.
void GridGeometryTest::quarterSteps_data()
{
    QTest::addColumn<double>("translation");
    QTest::addColumn<double>("hourHeight");
    QTest::addColumn<qint64>("steps");
    QTest::addColumn<double>("offset");

    // 30 points are 28 minutes: one step.
    QTest::newRow("30 down") << 30.0 << 64.0 << qint64(1) << 16.0;
    QTest::newRow("30 up") << -30.0 << 64.0 << qint64(-1) << -16.0;
    QTest::newRow("15 down") << 15.0 << 64.0 << qint64(0) << 0.0;
    QTest::newRow("15 up") << -15.0 << 64.0 << qint64(0) << 0.0;
    QTest::newRow("exactly a quarter hour") << 16.0 << 64.0 << qint64(1) << 16.0;
    QTest::newRow("an hour and a bit") << 70.0 << 64.0 << qint64(4) << 64.0;
    QTest::newRow("tall hours") << 30.0 << 120.0 << qint64(1) << 30.0;
    QTest::newRow("no number") << notANumber << 64.0 << qint64(0) << 0.0;
    QTest::newRow("no hour height") << 30.0 << 0.0 << qint64(0) << 0.0;
}

void GridGeometryTest::quarterSteps()
{
    QFETCH(double, translation);
    QFETCH(double, hourHeight);
    QFETCH(qint64, steps);
    QFETCH(double, offset);
    QCOMPARE(gridmove::quarterSteps(translation, hourHeight), steps);
    QCOMPARE(gridmove::dragOffset(translation, hourHeight), offset);
}

// A plus moves its own edge outward by one hour and stops at 0 or 24; a minus moves it inward only
// while more than four hours are shown. Ten to fifteen can still become 11 to 15, but ten to
// fourteen stays as it is. An action that is not possible returns the hours unchanged, so callers
// can apply the result without asking first.
void GridGeometryTest::caps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("topCanExpand");
    QTest::addColumn<bool>("bottomCanExpand");
    QTest::addColumn<bool>("canShrink");
    // Hours after each action.
    QTest::addColumn<QList<int>>("topPlus");
    QTest::addColumn<QList<int>>("bottomPlus");
    QTest::addColumn<QList<int>>("topMinus");
    QTest::addColumn<QList<int>>("bottomMinus");

    QTest::newRow("defaults") << 6 << 23 << true << true << true << QList<int> { 5, 23 } << QList<int> { 6, 24 }
                              << QList<int> { 7, 23 } << QList<int> { 6, 22 };
    QTest::newRow("whole day") << 0 << 24 << false << false << true << QList<int> { 0, 24 } << QList<int> { 0, 24 }
                               << QList<int> { 1, 24 } << QList<int> { 0, 23 };
    QTest::newRow("five hours") << 10 << 15 << true << true << true << QList<int> { 9, 15 } << QList<int> { 10, 16 }
                                << QList<int> { 11, 15 } << QList<int> { 10, 14 };
    QTest::newRow("four hours") << 10 << 14 << true << true << false << QList<int> { 9, 14 } << QList<int> { 10, 15 }
                                << QList<int> { 10, 14 } << QList<int> { 10, 14 };
    // Fewer than four hours from the settings file: a minus never widens.
    QTest::newRow("two hours") << 10 << 12 << true << true << false << QList<int> { 9, 12 } << QList<int> { 10, 13 }
                               << QList<int> { 10, 12 } << QList<int> { 10, 12 };
}

void GridGeometryTest::caps()
{
    using expandcap::Edge;
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, topCanExpand);
    QFETCH(bool, bottomCanExpand);
    QFETCH(bool, canShrink);
    QFETCH(QList<int>, topPlus);
    QFETCH(QList<int>, bottomPlus);
    QFETCH(QList<int>, topMinus);
    QFETCH(QList<int>, bottomMinus);

    const expandcap::Hours h { start, end };
    const auto pair = [](expandcap::Hours r) { return QList<int> { r.startHour, r.endHour }; };
    QCOMPARE(expandcap::canExpand(Edge::top, h), topCanExpand);
    QCOMPARE(expandcap::canExpand(Edge::bottom, h), bottomCanExpand);
    QCOMPARE(expandcap::canShrink(h), canShrink);
    QCOMPARE(pair(expandcap::expanded(Edge::top, h)), topPlus);
    QCOMPARE(pair(expandcap::expanded(Edge::bottom, h)), bottomPlus);
    QCOMPARE(pair(expandcap::shrunk(Edge::top, h)), topMinus);
    QCOMPARE(pair(expandcap::shrunk(Edge::bottom, h)), bottomMinus);
    QCOMPARE(expandcap::shownHour(Edge::top, h), start);
    QCOMPARE(expandcap::shownHour(Edge::bottom, h), end);
}

// Hour 24 is a valid end of the grid but not a valid clock time, so it is read as midnight in both
// styles.
void GridGeometryTest::capHourText_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<QString>("twentyFour");

    QTest::newRow("0") << 0 << "12 AM"
                       << "00:00";
    QTest::newRow("6") << 6 << "6 AM"
                       << "06:00";
    QTest::newRow("7") << 7 << "7 AM"
                       << "07:00";
    QTest::newRow("12") << 12 << "12 PM"
                        << "12:00";
    QTest::newRow("23") << 23 << "11 PM"
                        << "23:00";
    QTest::newRow("24 reads as 0") << 24 << "12 AM"
                                   << "00:00";
}

void GridGeometryTest::capHourText()
{
    QFETCH(int, hour);
    QFETCH(QString, twelve);
    QFETCH(QString, twentyFour);
    QCOMPARE(expandcap::hourText(hour, false), twelve);
    QCOMPARE(expandcap::hourText(hour, true), twentyFour);
}

void GridGeometryTest::commitMoveThroughTheStore()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, true, true);
    StoreFixture f({ t });
    // Starts as true so that the check below also fails if the save hook never runs. The hook
    // looks at the upload marks at the moment of saving, which proves that the task is reported
    // only after it has been saved.
    bool markedBeforeSave = true;
    f.clock.onSave = [&] { markedBeforeSave = f.reported().contains(t.id); };

    QVERIFY(gridmove::commitMove(*f.store, t.id, *t.startTime, *t.endTime, 1));

    QCOMPARE(f.log, (QStringList { "slack.update", "discord.update", "store", "notion.time", "save" }));
    QVERIFY(!markedBeforeSave);
    QVERIFY(f.reported().contains(t.id));
    QCOMPARE(f.slack.updates.size(), 1);
    QCOMPARE(f.slack.updates[0].lines.first(),
        QStringLiteral("Rescheduled to *Mon, Mar 3 at 9:15 AM* (was Mon, Mar 3 at 9:00 AM)"));
    // The page gets the times the store holds by then.
    QCOMPARE(f.notion.timesSeen.size(), 1);
    QCOMPARE(f.notion.timesSeen[0].first, std::optional<QDateTime>(at(9, 15)));
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(at(9, 15)));
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(at(10, 15)));
}

// Only the times come from the caller's drawn copy; everything else is taken from the store when
// the move is committed. Writing the whole drawn task back would undo the new title, emoji, colour
// and notes. From 9:00 to 9:30, two steps up give 8:30 to 9:00, and the move also ends the task's
// time as a timer block.
void GridGeometryTest::commitMoveKeepsTheStoredRecord()
{
    Task t = makeTask(QStringLiteral("Drawn title"), at(9, 0), at(9, 30));
    t.isTimerTask = true;
    StoreFixture f({ t });
    // Changed while the block was being dragged, as by sync.
    Task stored = t;
    stored.title = QStringLiteral("Renamed meanwhile");
    stored.emoji = QStringLiteral("🧪");
    stored.colorIndex = 3;
    stored.durationIndex = 4;
    stored.notes = QStringLiteral("notes");
    QVERIFY(f.store->updateTask(stored));

    // The block was drawn from the old copy; two quarter hours up.
    QVERIFY(gridmove::commitMove(*f.store, t.id, *t.startTime, *t.endTime, -2));
    Task expected = stored;
    expected.startTime = at(8, 30);
    expected.endTime = at(9, 0);
    expected.isTimerTask = false;
    QCOMPARE(f.task(t.id), expected);
}

// Zero steps is what quarterSteps gives for a drag that is too short. It has to return before the
// store or the linked services are touched, or letting go of a block without moving it would post
// a change and leave something to save.
void GridGeometryTest::commitMoveOfLessThanAQuarterHourDoesNothing()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, false, true);
    StoreFixture f({ t });
    QVERIFY(!gridmove::commitMove(*f.store, t.id, *t.startTime, *t.endTime, 0));
    QVERIFY(f.log.isEmpty());
    QVERIFY(!f.store->hasUnsavedChanges());
    QVERIFY(f.reported().isEmpty());
}

void GridGeometryTest::commitMoveOfARemovedTask()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, true, true);
    StoreFixture f({ t });
    f.store->removeTasks({ t.id });
    f.settle();
    // The removal may leave entries of its own in the log, so it is emptied here; whatever appears
    // afterwards comes from the attempted move.
    f.log.clear();
    QVERIFY(!gridmove::commitMove(*f.store, t.id, *t.startTime, *t.endTime, 4));
    QVERIFY(f.log.isEmpty());
    QVERIFY(!f.store->task(t.id));
}

void GridGeometryTest::movedTimerBlockIsScheduled_data()
{
    // A timer block from 9:00 to 9:30 on Monday, moved on the day grid by
    // whole quarter hours, or dragged on the week grid (60 points an hour,
    // columns 100 wide) by quarters down and days across.
    QTest::addColumn<bool>("week");
    QTest::addColumn<int>("quarters");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("timer");
    QTest::newRow("day: a quarter hour down") << false << 1 << 0 << true << at(9, 15) << false;
    QTest::newRow("day: an hour up") << false << -4 << 0 << true << at(8, 0) << false;
    QTest::newRow("day: less than a quarter hour") << false << 0 << 0 << false << at(9, 0) << true;
    QTest::newRow("week: onto Tuesday") << true << 0 << 1 << true << at(9, 0, 1) << false;
    QTest::newRow("week: an hour down the same day") << true << 4 << 0 << true << at(10, 0) << false;
}

void GridGeometryTest::movedTimerBlockIsScheduled()
{
    QFETCH(bool, week);
    QFETCH(int, quarters);
    QFETCH(int, days);
    QFETCH(bool, committed);
    QFETCH(QDateTime, start);
    QFETCH(bool, timer);
    Task t = makeTask(QStringLiteral("Timed"), at(9, 0), at(9, 30));
    t.isTimerTask = true;
    StoreFixture f({ t });

    bool done = false;
    if (week) {
        using namespace weekgrid;
        // Seventeen hours from 6:00, as on the day grid, but at 60 points an hour, so one point is
        // one minute. The task at 9:00 therefore starts at 180 and its half hour is 30 high.
        const WeekGridGeometry g(6, 23);
        // Hides the file's date constant of the same name within this branch; here it is the list
        // of the week's days, whose first entry is used as a day start.
        const QList<QDateTime> monday = weekDays(at(0, 0), 0);
        CrossDayDrag drag = beginCrossDayDrag(t, 180, 30, QPointF(labelWidth + 50, 190), 0);
        // The block is picked up 10 points below its top, in the middle of the first column, and
        // let go with the same grip. Four quarters add 60 points, so the pointer ends at 250 and
        // the block at 240, which is 10:00. One day adds a full column width and lands in the
        // middle of Tuesday's column.
        const QPointF release(labelWidth + 50 + days * 100, 190 + quarters * 15);
        updateCrossDayDrag(drag, release, 100);
        done = commitCrossDayDrop(*f.store, g, drag, release, monday, monday.first());
    } else {
        done = gridmove::commitMove(*f.store, t.id, *t.startTime, *t.endTime, quarters);
    }
    QCOMPARE(done, committed);
    QCOMPARE(f.task(t.id).startTime, std::optional(start));
    // Both paths move start and end together, so the half hour stays whole; a move that was not
    // committed leaves the old times and the timer mark in place.
    QCOMPARE(f.task(t.id).endTime, std::optional(start.addSecs(30 * 60)));
    QCOMPARE(f.task(t.id).isTimerTask, timer);
}

// Creates a QCoreApplication and needs no display. The class with Q_OBJECT is defined in this
// source file and not in a header, so the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(GridGeometryTest)
#include "tst_gridgeometry.moc"

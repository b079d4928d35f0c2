// The month view's model: 42 days from the week of the 1st, tasks of each
// cell by logical day with three chips and a count of the rest, the chip
// texts and the weekday row.

#include "ScheduleFixture.h"
#include "schedule/model/MonthGrid.h"

#include <QTest>

using namespace schedulefixture;

// Checks the month grid by building it for a chosen moment and then looking at its cells: which
// dates they cover, which tasks they hold and in what order. Tasks come either as a plain list or
// from a store's day index, and the two ways must give equal cells. Chip texts and weekday symbols
// are separate functions, tested without a grid. The metatype lets a task be a column of the chip
// table.
Q_DECLARE_METATYPE(Task)

class MonthGridTest : public QObject {
    Q_OBJECT
private slots:
    void gridDays_data();
    void gridDays();
    void chipsAndOverflow_data();
    void chipsAndOverflow();
    void cellWindows_data();
    void cellWindows();
    void cellOrder();
    void chipText_data();
    void chipText();
    void weekdayRow();
};

void MonthGridTest::gridDays_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // February 2026 begins on a Sunday: no day of January, two rows of March.
    QTest::newRow("1st on the first weekday")
        << QDate(2026, 2, 10) << int(Qt::Sunday) << QDate(2026, 2, 1) << QDate(2026, 3, 14);
    // August 2026 begins on a Saturday: six days of July, then its 31 days, five of September.
    QTest::newRow("31 days from the last weekday")
        << QDate(2026, 8, 31) << int(Qt::Sunday) << QDate(2026, 7, 26) << QDate(2026, 9, 5);
    // 1 December 2026 is a Tuesday, so one day of November leads. With 31 days of December, ten of
    // January fill the 42 cells.
    QTest::newRow("Monday first") << QDate(2026, 12, 13) << int(Qt::Monday) << QDate(2026, 11, 30)
                                  << QDate(2027, 1, 10);
}

void MonthGridTest::gridDays()
{
    QFETCH(QDate, month);
    QFETCH(int, firstWeekday);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    // The grid is asked for at 15:00 on the chosen date, well past the 04:00 day start, so the
    // logical day and the calendar date agree. The same date is passed as today.
    const MonthGrid grid
        = MonthGrid::build(month.startOfDay().addSecs(3600 * 15), {}, 240, Qt::DayOfWeek(firstWeekday), month);
    QCOMPARE(grid.days.size(), MonthGrid::cellCount);
    QCOMPARE(grid.days.first().date, first);
    QCOMPARE(grid.days.last().date, last);
    QCOMPARE(grid.monthStart, QDate(month.year(), month.month(), 1));
    QCOMPARE(grid.days.first().date.dayOfWeek(), firstWeekday);
    int inMonth = 0;
    for (const MonthDay& day : grid.days) {
        // Each cell stands for its date at the day start.
        QCOMPARE(day.day, day.date.startOfDay().addSecs(4 * 3600));
        QCOMPARE(day.isToday, day.date == month);
        inMonth += day.inMonth ? 1 : 0;
    }
    // Days of the neighbouring months fill the grid but are not counted, leaving 28 for February
    // 2026 and 31 for August or December.
    QCOMPARE(inMonth, month.daysInMonth());
}

void MonthGridTest::chipsAndOverflow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("overflow");
    QTest::newRow("three: no count") << 3 << 0;
    QTest::newRow("four: +1") << 4 << 1;
    // Three chips fit in a cell, so ten tasks leave 10 - 3 = 7 for the count.
    QTest::newRow("ten: +7") << 10 << 7;
}

void MonthGridTest::chipsAndOverflow()
{
    QFETCH(int, count);
    QFETCH(int, overflow);
    QList<Task> tasks;
    // Starts run from 08:00 to at most 17:00, all on the 15th. The hour is padded to two digits
    // because the fixture's time format expects them.
    for (int i = 0; i < count; ++i)
        tasks << task(QString::number(i), QStringLiteral("2026-12-15 %1:00").arg(8 + i, 2, 10, QChar(u'0')));
    const MonthGrid grid = MonthGrid::build(at("2026-12-01 00:00"), tasks, 0, Qt::Monday, {});
    // Cells follow one another by date, so the distance from the first date is the index: 30
    // November to 15 December gives 15.
    const MonthDay& cell = grid.days.at(grid.days.first().date.daysTo(QDate(2026, 12, 15)));
    // The cell keeps all its tasks; the chip limit affects only the count of the rest.
    QCOMPARE(cell.tasks.size(), count);
    QCOMPARE(cell.overflow(MonthGrid::maxChips), overflow);
}

// A cell covers the time from its day start up to the next one, first moment included and last
// excluded. The end has to come from the next date: where 1 November has 25 hours, 24 hours after
// midnight would end that day at 23:00 and lose the block at 23:30.
void MonthGridTest::cellWindows_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QDate>("cell");
    QTest::newRow("02:00 belongs to the day before") << 240 << "2026-12-16 02:00" << QDate(2026, 12, 15);
    QTest::newRow("04:00 starts its own day") << 240 << "2026-12-16 04:00" << QDate(2026, 12, 16);
    QTest::newRow("window start is in") << 0 << "2026-12-16 00:00" << QDate(2026, 12, 16);
    // 1 November has 25 hours; 23:30 must not also land in the 2nd.
    QTest::newRow("last hour of the long day") << 0 << "2026-11-01 23:30" << QDate(2026, 11, 1);
    QTest::newRow("adjacent month days list tasks too") << 0 << "2027-01-02 09:00" << QDate(2027, 1, 2);
}

void MonthGridTest::cellWindows()
{
    QFETCH(int, dayStart);
    QFETCH(QString, start);
    QFETCH(QDate, cell);
    // Start and end are the same, so only the start can decide the cell and the block cannot reach
    // into a second one.
    const QList<Task> tasks { task("t", start, start) };
    const MonthGrid grid = MonthGrid::build(at(start), tasks, dayStart, Qt::Sunday, {});
    IndexedStore indexed(tasks);
    QCOMPARE(MonthGrid::build(at(start), indexed.index(), dayStart, Qt::Sunday, {}).days, grid.days);
    int cells = 0;
    for (const MonthDay& day : grid.days) {
        if (!day.tasks.isEmpty()) {
            ++cells;
            QCOMPARE(day.date, cell);
        }
    }
    // The task must appear exactly once: zero would mean it fell between two cells, two that their
    // windows overlap.
    QCOMPARE(cells, 1);
}

void MonthGridTest::cellOrder()
{
    Task done = task("done 12:00", "2026-12-15 12:00", "2026-12-15 13:00");
    done.isCompleted = true;
    // The untimed task takes its place by creation time, 14:00, between the blocks at 13:00 and
    // 15:00. A completed task stays in time order instead of moving to the end.
    const QList<Task> tasks { task("15:00", "2026-12-15 15:00"), task("untimed", "", "", "2026-12-15 14:00"),
        task("13:00 a", "2026-12-15 13:00"), done, task("13:00 b", "2026-12-15 13:00") };
    const MonthGrid grid = MonthGrid::build(at("2026-12-15 00:00"), tasks, 0, Qt::Sunday, {});
    const MonthDay& cell = grid.days.at(grid.days.first().date.daysTo(QDate(2026, 12, 15)));
    QCOMPARE(titles(cell.tasks), QStringList({ "done 12:00", "13:00 a", "13:00 b", "untimed", "15:00" }));
    // From the store's day index: the same grid.
    IndexedStore indexed(tasks);
    QCOMPARE(MonthGrid::build(at("2026-12-15 00:00"), indexed.index(), 0, Qt::Sunday, {}).days, grid.days);
}

// The time comes first and follows the clock setting. Without a start there is neither time nor
// leading space.
void MonthGridTest::chipText_data()
{
    QTest::addColumn<Task>("chip");
    QTest::addColumn<bool>("use24Hour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("24-hour") << task("Standup", "2026-12-15 09:05") << true << "09:05 Standup";
    QTest::newRow("12-hour") << task("Standup", "2026-12-15 09:05") << false << "9:05 AM Standup";
    QTest::newRow("no start: the title alone") << task("Standup", "") << false << "Standup";
}

void MonthGridTest::chipText()
{
    QFETCH(Task, chip);
    QFETCH(bool, use24Hour);
    QFETCH(QString, expected);
    QCOMPARE(monthgrid::chipText(chip, use24Hour), expected);
}

void MonthGridTest::weekdayRow()
{
    const QStringList monday = monthgrid::weekdaySymbols(Qt::Monday);
    const QStringList sunday = monthgrid::weekdaySymbols(Qt::Sunday);
    QCOMPARE(monday.size(), 7);
    QCOMPARE(sunday.size(), 7);
    // The expected symbol is read from the same locale, so the test is not tied to one language.
    // Qt numbers Monday 1 and Sunday 7.
    QCOMPARE(monday.first(), QLocale().dayName(1, QLocale::NarrowFormat));
    QCOMPARE(sunday.first(), QLocale().dayName(7, QLocale::NarrowFormat));
    // The row is rotated, not renamed: Sunday ends a week that begins on Monday.
    QCOMPARE(monday.last(), sunday.first());
}

QTEST_GUILESS_MAIN(MonthGridTest)
#include "tst_month_grid.moc"

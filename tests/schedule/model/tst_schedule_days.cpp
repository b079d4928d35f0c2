// The schedule drawer's day arithmetic: today's logical day, the week around
// the selected day, the header titles, stepping, the tasks of a day, the
// pill dots and where a task dropped on a pill lands.

#include "ScheduleFixture.h"
#include "schedule/model/ScheduleDays.h"

#include <QTest>

using namespace schedulefixture;

// Feeds tables of wall-clock strings to the scheduledays functions and compares the date-times,
// titles or task lists they return. A row's columns are fetched by name, at() turns the strings
// into date-times, and the function under test is called with them. Where a function accepts a
// task list or the store's index, both forms get the same tasks and must agree. Day starts are
// minutes after midnight, so 240 means 04:00 on an ordinary day. The rows for 8 March and 1
// November 2026 need a local time zone that changes its clocks on those dates.
Q_DECLARE_METATYPE(ScheduleViewMode)
Q_DECLARE_METATYPE(Task)

class ScheduleDaysTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds a table by name: the slot with the _data suffix runs first, then the slot
    // without it runs once per row. Renaming one of the two leaves the other without its partner.
    void logicalToday_data();
    void logicalToday();
    void weekDays_data();
    void weekDays();
    void rangeTitle_data();
    void rangeTitle();
    void step_data();
    void step();
    void dayTasksBounds_data();
    void dayTasksBounds();
    void dayTasksOrder();
    void pillDots_data();
    void pillDots();
    void dropStart_data();
    void dropStart();
    void hiddenEventsLeftOut();
};

void ScheduleDaysTest::logicalToday_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");
    // The 14th begins at 04:00, so 02:30 falls short of it and the answer is the 13th's start, a
    // full date-time and not just a date.
    QTest::newRow("before a 04:00 start: yesterday") << 240 << "2026-12-14 02:30"
                                                     << "2026-12-13 04:00";
    // The day start is inclusive: at exactly 04:00 the new day has begun.
    QTest::newRow("at the start itself") << 240 << "2026-12-14 04:00"
                                         << "2026-12-14 04:00";
    QTest::newRow("midnight start, late evening") << 0 << "2026-12-14 23:59"
                                                  << "2026-12-14 00:00";
    // Midnight plus four hours of plain time: 05:00 on the day the clocks skip 02:00.
    QTest::newRow("spring-forward day: four hours after midnight") << 240 << "2026-03-08 12:00"
                                                                   << "2026-03-08 05:00";
}

void ScheduleDaysTest::logicalToday()
{
    QFETCH(int, dayStart);
    QFETCH(QString, now);
    QFETCH(QString, expected);
    QCOMPARE(scheduledays::logicalToday(at(now), dayStart), at(expected));
}

// The columns first and last are the day starts of the week's two ends, so they carry the day
// start's time as well as the date.
void ScheduleDaysTest::weekDays_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // 13 December 2026 is a Sunday. With Monday first it closes its week, so the week reaches back
    // six days to the 7th.
    QTest::newRow("Monday first, a Sunday: the Monday before")
        << "2026-12-13 00:00" << 0 << int(Qt::Monday) << "2026-12-07 00:00"
        << "2026-12-13 00:00";
    // The same Sunday now opens its week, so the list runs forward to the 19th.
    QTest::newRow("Sunday first, a Sunday: to Saturday")
        << "2026-12-13 00:00" << 0 << int(Qt::Sunday) << "2026-12-13 00:00"
        << "2026-12-19 00:00";
    // 02:00 on Monday still belongs to Sunday's logical day.
    QTest::newRow("before the day start: the day before's week")
        << "2026-12-14 02:00" << 240 << int(Qt::Monday) << "2026-12-07 04:00"
        << "2026-12-13 04:00";
    // The last day reads 05:00 while the first reads 04:00: four hours of elapsed time after
    // midnight on 8 March pass over the skipped hour.
    QTest::newRow("a week ending on the spring change")
        << "2026-03-08 12:00" << 240 << int(Qt::Monday) << "2026-03-02 04:00"
        << "2026-03-08 05:00";
}

void ScheduleDaysTest::weekDays()
{
    QFETCH(QString, selected);
    QFETCH(int, dayStart);
    QFETCH(int, firstWeekday);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The weekday travels through the table as an int and is turned back into the enum here.
    const QList<QDateTime> days = scheduledays::weekDays(at(selected), dayStart, Qt::DayOfWeek(firstWeekday));
    // A failed QCOMPARE leaves the function, so first() and last() below are not reached with an
    // empty list.
    QCOMPARE(days.size(), 7);
    QCOMPARE(days.first(), at(first));
    QCOMPARE(days.last(), at(last));
    for (qsizetype i = 1; i < days.size(); ++i) {
        // Counts calendar dates, not hours: from 05:00 on 8 March to 04:00 on the 9th would be 23
        // hours, yet still one day.
        QCOMPARE(days.at(i - 1).date().daysTo(days.at(i).date()), 1);
        // addSecs moves by elapsed time, which is the rule for a day start: 240 * 60 = 14400
        // seconds after midnight reads 04:00 on most dates and 05:00 on 8 March.
        QCOMPARE(days.at(i), days.at(i).date().startOfDay().addSecs(qint64(dayStart) * 60));
    }
}

void ScheduleDaysTest::rangeTitle_data()
{
    QTest::addColumn<ScheduleViewMode>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day") << ScheduleViewMode::day << "2026-12-13 00:00"
                         << "Sun, Dec 13";
    QTest::newRow("list reads as day") << ScheduleViewMode::list << "2026-12-12 00:00"
                                       << "Sat, Dec 12";
    QTest::newRow("week, en dash between") << ScheduleViewMode::week << "2026-12-13 00:00"
                                           << "Dec 13 \u2013 Dec 19";
    // 31 December 2026 is a Thursday, so its Sunday-first week runs from the 27th to 2 January.
    // The title names no year, even when the week crosses one.
    QTest::newRow("week across the year") << ScheduleViewMode::week << "2026-12-31 00:00"
                                          << "Dec 27 \u2013 Jan 2";
    QTest::newRow("month: stand-alone name and year") << ScheduleViewMode::month << "2026-12-13 00:00"
                                                      << "December 2026";
}

void ScheduleDaysTest::rangeTitle()
{
    QFETCH(ScheduleViewMode, mode);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    // A fixed locale keeps month names, weekday names and their order independent of the machine
    // the test runs on.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The caller supplies the week, so its first weekday decides the week titles: Sunday first
    // turns 13 December into the 13th to the 19th.
    const QList<QDateTime> week = scheduledays::weekDays(at(selected), 0, Qt::Sunday);
    QCOMPARE(scheduledays::rangeTitle(mode, at(selected), week, us), expected);
}

void ScheduleDaysTest::step_data()
{
    QTest::addColumn<ScheduleViewMode>("mode");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day back") << ScheduleViewMode::day << "2026-12-13 00:00" << -1 << 0 << "2026-12-12 00:00";
    QTest::newRow("list forward") << ScheduleViewMode::list << "2026-12-13 00:00" << 1 << 0 << "2026-12-14 00:00";
    QTest::newRow("week: seven days") << ScheduleViewMode::week << "2026-12-13 00:00" << 1 << 0 << "2026-12-20 00:00";
    // February 2026 has no 31st, so the step is cut back to the 28th instead of running over into
    // March.
    QTest::newRow("month from 31 January: end of February")
        << ScheduleViewMode::month << "2026-01-31 00:00" << 1 << 0 << "2026-02-28 00:00";
    QTest::newRow("month into a leap February")
        << ScheduleViewMode::month << "2028-01-31 00:00" << 1 << 0 << "2028-02-29 00:00";
    // The month step keeps the day start: 04:00 on 15 January goes back to 04:00 on 15 December of
    // the year before.
    QTest::newRow("month back over the year")
        << ScheduleViewMode::month << "2026-01-15 04:00" << -1 << 240 << "2025-12-15 04:00";
    // 04:00 on 8 March lies before that day's start (05:00 by the wall
    // clock): moving the instant by a day would stay on the 7th.
    QTest::newRow("day onto the spring change reaches the next day")
        << ScheduleViewMode::day << "2026-03-07 04:00" << 1 << 240 << "2026-03-08 05:00";
    // 02:00 on the 14th belongs to the 13th's logical day, so one step forward gives the 14th at
    // 04:00, not the 15th.
    QTest::newRow("a selection inside the day steps from its logical day")
        << ScheduleViewMode::day << "2026-12-14 02:00" << 1 << 240 << "2026-12-14 04:00";
}

void ScheduleDaysTest::step()
{
    QFETCH(ScheduleViewMode, mode);
    QFETCH(QString, from);
    QFETCH(int, n);
    QFETCH(int, dayStart);
    QFETCH(QString, expected);
    const std::optional<QDateTime> moved = scheduledays::step(mode, at(from), n, dayStart);
    // The result is optional and must hold a value before the next line reads it.
    QVERIFY(moved);
    QCOMPARE(*moved, at(expected));
}

void ScheduleDaysTest::dayTasksBounds_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("listed");
    const QString dec13 = QStringLiteral("2026-12-13 04:00");
    QTest::newRow("start at the day start")
        << 240 << dec13 << task("t", "2026-12-13 04:00", "2026-12-13 05:00") << true;
    // The end of the day is exclusive, so a task starting exactly at 04:00 on the 14th belongs to
    // the 14th alone and is not listed twice.
    QTest::newRow("start at the next day start")
        << 240 << dec13 << task("t", "2026-12-14 04:00", "2026-12-14 05:00") << false;
    QTest::newRow("02:30 next morning is still this day")
        << 240 << dec13 << task("t", "2026-12-14 02:30", "2026-12-14 03:00") << true;
    // The start alone decides. This task runs until 04:30, half an hour into the day, and is still
    // left out.
    QTest::newRow("before the day start") << 240 << dec13 << task("t", "2026-12-13 03:59", "2026-12-13 04:30") << false;
    // Without a start the creation time takes its place, held to the same bounds.
    QTest::newRow("no start, created that day") << 240 << dec13 << task("t", "", "", "2026-12-13 14:00") << true;
    QTest::newRow("no start, created the day before") << 240 << dec13 << task("t", "", "", "2026-12-12 14:00") << false;
    Task done = task("t", "2026-12-13 09:00", "2026-12-13 10:00");
    done.isCompleted = true;
    QTest::newRow("completed tasks count") << 240 << dec13 << done << true;
    // 8 March has 23 hours: a fixed 24-hour window would take in 00:30 of the 9th.
    QTest::newRow("short day ends at the next midnight")
        << 0 << "2026-03-08 00:00" << task("t", "2026-03-09 00:30", "2026-03-09 01:00") << false;
    // 1 November has 25 hours where the clocks go back, so 23:30 lies 24.5 hours after midnight. A
    // fixed 24-hour window would miss this task.
    QTest::newRow("long day runs to its own midnight")
        << 0 << "2026-11-01 00:00" << task("t", "2026-11-01 23:30", "2026-11-02 00:00") << true;
}

void ScheduleDaysTest::dayTasksBounds()
{
    QFETCH(int, dayStart);
    QFETCH(QString, selected);
    QFETCH(Task, task);
    QFETCH(bool, listed);
    const QList<Task> listedTasks = scheduledays::dayTasks({ task }, at(selected), dayStart);
    QCOMPARE(listedTasks.size(), listed ? 1 : 0);
    // The store's day index finds the same.
    IndexedStore indexed({ task });
    // The whole lists are compared, so the index has to return an equal task and not merely the
    // same number of them.
    QCOMPARE(scheduledays::dayTasks(indexed.index(), at(selected), dayStart), listedTasks);
}

void ScheduleDaysTest::dayTasksOrder()
{
    // A task without a start sorts by its creation among the timed ones;
    // equal keys keep the store's order.
    const QList<Task> store { task("15:00", "2026-12-13 15:00", "2026-12-13 16:00"),
        task("created 14:00", "", "", "2026-12-13 14:00"), task("13:00 a", "2026-12-13 13:00", "2026-12-13 13:30"),
        task("other day", "2026-12-14 13:00", "2026-12-14 13:30"),
        task("13:00 b", "2026-12-13 13:00", "2026-12-13 14:00") };
    // The store order is deliberately unsorted: 15:00 comes first and has to end last. The two
    // 13:00 tasks tie, so a before b holds only if the sort is stable.
    QCOMPARE(titles(scheduledays::dayTasks(store, at("2026-12-13 00:00"), 0)),
        QStringList({ "13:00 a", "13:00 b", "created 14:00", "15:00" }));
    IndexedStore indexed(store);
    // The index must keep the store's order for the tie as well, or the two 13:00 tasks could
    // swap.
    QCOMPARE(titles(scheduledays::dayTasks(indexed.index(), at("2026-12-13 00:00"), 0)),
        QStringList({ "13:00 a", "13:00 b", "created 14:00", "15:00" }));
}

void ScheduleDaysTest::pillDots_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("thisPill");
    QTest::addColumn<bool>("nextPill");
    // The same half-open bounds as for the day's tasks: 04:00 on the 10th lights the 10th's pill,
    // and 04:00 on the 11th lights the next one.
    QTest::newRow("start at the pill's day start")
        << task("t", "2026-12-10 04:00", "2026-12-10 05:00") << true << false;
    QTest::newRow("start a day later: the next pill")
        << task("t", "2026-12-11 04:00", "2026-12-11 05:00") << false << true;
    // Unlike the day's list, the dots do not fall back on the creation time, so a task can be
    // listed on a day whose pill stays dark.
    QTest::newRow("no start never lights a dot") << task("t", "", "", "2026-12-10 12:00") << false << false;
    Task done = task("t", "2026-12-10 09:00", "2026-12-10 10:00");
    done.isCompleted = true;
    QTest::newRow("completed lights it") << done << true << false;
}

void ScheduleDaysTest::pillDots()
{
    QFETCH(Task, task);
    QFETCH(bool, thisPill);
    QFETCH(bool, nextPill);
    // The two calls ask about neighbouring days, which shows both that the right pill lights and
    // that the one beside it does not.
    QCOMPARE(scheduledays::hasTasks({ task }, at("2026-12-10 04:00"), 240), thisPill);
    QCOMPARE(scheduledays::hasTasks({ task }, at("2026-12-11 04:00"), 240), nextPill);
    IndexedStore indexed({ task });
    QCOMPARE(scheduledays::hasTasks(indexed.index(), at("2026-12-10 04:00"), 240), thisPill);
    QCOMPARE(scheduledays::hasTasks(indexed.index(), at("2026-12-11 04:00"), 240), nextPill);
}

void ScheduleDaysTest::dropStart_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<Task>("dropped");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("keeps the seconds of the time of day")
        << 0 << task("t", "2026-12-08 09:30:15", "2026-12-08 10:30:15") << "2026-12-10 00:00"
        << at("2026-12-10 09:30:15");
    // 02:00 on Thursday lies in Wednesday's logical day; the drop still
    // takes Thursday's date.
    QTest::newRow("early hours land on the pill's date")
        << 240 << task("t", "2026-12-08 02:00", "2026-12-08 03:00") << "2026-12-10 04:00" << at("2026-12-10 02:00");
    // 02:30 does not exist on 8 March. The first valid time is 03:00, which is 07:00 UTC; the
    // result is not shifted on to 03:30.
    QTest::newRow("a skipped time: the first after the gap")
        << 0 << task("t", "2026-03-05 02:30", "2026-03-05 03:00") << "2026-03-08 00:00"
        << QDateTime(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC);
    // 01:30 comes twice on 1 November, at 05:30 and at 06:30 UTC. Writing the expected value in
    // UTC says which of the two is meant.
    QTest::newRow("a repeated time: its first occurrence")
        << 0 << task("t", "2026-10-29 01:30", "2026-10-29 02:00") << "2026-11-01 00:00"
        << QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC);
    // With no time of day to keep, the task takes the pill's own start.
    QTest::newRow("no start: the pill's day start")
        << 240 << task("t", "", "", "2026-12-01 10:00") << "2026-12-10 04:00" << at("2026-12-10 04:00");
}

void ScheduleDaysTest::dropStart()
{
    QFETCH(int, dayStart);
    QFETCH(Task, dropped);
    QFETCH(QString, pill);
    QFETCH(QDateTime, expected);
    const QDateTime start = scheduledays::dropStart(dropped, at(pill), dayStart);
    // Compares instants in milliseconds, because both occurrences of 01:30 on 1 November read the
    // same on the wall clock.
    QCOMPARE(start.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

void ScheduleDaysTest::hiddenEventsLeftOut()
{
    // The events differ in nothing but their id, so the id alone can decide what is hidden.
    auto event = [](const QString& id) {
        GoogleCalendarEvent e;
        e.id = id;
        e.start = at("2026-12-13 09:00");
        e.end = at("2026-12-13 10:00");
        return e;
    };
    const QList<GoogleCalendarEvent> events { event("a"), event("apple-b"), event("c") };
    QCOMPARE(scheduledays::visibleEvents(events, {}), events);
    // The id is matched whole, its prefix included, and the remaining events keep their order.
    const QList<GoogleCalendarEvent> visible = scheduledays::visibleEvents(events, { QStringLiteral("apple-b") });
    QCOMPARE(visible.size(), 2);
    QCOMPARE(visible.at(0).id, QStringLiteral("a"));
    QCOMPARE(visible.at(1).id, QStringLiteral("c"));
}

// The functions under test need no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(ScheduleDaysTest)
#include "tst_schedule_days.moc"

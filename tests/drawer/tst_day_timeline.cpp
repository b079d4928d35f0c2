// The drawer's merged day list and its focus-hours slices, as plain
// functions of their inputs (New York time, whose clocks change on
// Sunday 9 March 2025).

#include "drawer/DayTimeline.h"

#include <QTest>

namespace {

// Monday 3 March 2025, local time, `days` later.
QDateTime at(int hh, int mm, int days = 0) { return QDateTime(QDate(2025, 3, 3).addDays(days), QTime(hh, mm)); }

Task task(const QString& title, std::optional<QDateTime> start, QDateTime created = at(8, 0, -7))
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = created;
    t.startTime = start;
    if (start)
        t.endTime = start->addSecs(1800);
    return t;
}

GoogleCalendarEvent calEvent(const QString& id, const QDateTime& start)
{
    return GoogleCalendarEvent { id, QStringLiteral("Meeting"), start, start.addSecs(1800), QStringLiteral("cal"),
        std::nullopt, std::nullopt };
}

NotionTodo todo(const QString& id, std::optional<QDateTime> due = std::nullopt)
{
    return NotionTodo { id, QStringLiteral("To-do ") + id, due, std::nullopt };
}

daytimeline::Sources empty()
{
    daytimeline::Sources s;
    s.calendarEvents = { {}, {}, {}, {} };
    return s;
}

// Tasks by title, events by id, to-dos as "todo:" + id.
QStringList labels(const QList<TimelineItem>& items)
{
    QStringList out;
    for (const TimelineItem& item : items) {
        if (const Task* t = item.taskValue())
            out << t->title;
        else if (const GoogleCalendarEvent* e = item.eventValue())
            out << e->id;
        else if (const NotionTodo* d = item.todoValue())
            out << QStringLiteral("todo:") + d->id;
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(daytimeline::Sources)

class DayTimelineTest : public QObject {
    Q_OBJECT
private slots:
    void combine_data();
    void combine();
    void focusSlices_data();
    void focusSlices();
    void focusWindowIsOnTheCalendarDay();
    void identityFollowsEntriesNotTheirContent();
};

void DayTimelineTest::combine_data()
{
    QTest::addColumn<daytimeline::Sources>("sources");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QStringList>("expected");

    {
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("Task at ten"), at(10, 0)), task(QStringLiteral("Early"), at(9, 0)) };
        s.calendarEvents[0] = { calEvent(QStringLiteral("g-ten"), at(10, 0)) };
        QTest::newRow("event before task at an equal start")
            << s << at(12, 0) << 0 << QStringList { "Early", "g-ten", "Task at ten" };
    }
    {
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("B"), at(10, 0)), task(QStringLiteral("A"), at(10, 0)) };
        QTest::newRow("equal task starts keep store order") << s << at(12, 0) << 0 << QStringList { "B", "A" };
    }
    {
        daytimeline::Sources s = empty();
        s.calendarEvents[3] = { calEvent(QStringLiteral("calendly-1"), at(9, 0)) };
        s.calendarEvents[1] = { calEvent(QStringLiteral("apple-1"), at(9, 0)) };
        s.calendarEvents[0] = { calEvent(QStringLiteral("g-1"), at(9, 0)) };
        s.notionEvents = { calEvent(QStringLiteral("notion-p9"), at(9, 0)) };
        s.calendarEvents[2] = { calEvent(QStringLiteral("outlook-1"), at(9, 0)) };
        QTest::newRow("providers in their fixed order")
            << s << at(12, 0) << 0 << QStringList { "g-1", "apple-1", "outlook-1", "calendly-1", "notion-p9" };
    }
    {
        daytimeline::Sources s = empty();
        s.calendarEvents[0] = { calEvent(QStringLiteral("dup"), at(9, 0)), calEvent(QStringLiteral("gone"), at(8, 0)) };
        s.calendarEvents[2] = { calEvent(QStringLiteral("dup"), at(9, 0)) };
        s.hiddenIDs = { QStringLiteral("gone") };
        QTest::newRow("hidden event out, a repeated id listed twice")
            << s << at(12, 0) << 0 << QStringList { "dup", "dup" };
    }
    {
        daytimeline::Sources s = empty();
        // The task lies on another day; its page still counts as shown.
        Task linked = task(QStringLiteral("Linked last week"), at(10, 0, -5));
        linked.notionPageID = QStringLiteral("p1");
        s.tasks = { linked };
        s.notionTodos = { todo(QStringLiteral("p1")), todo(QStringLiteral("p2")) };
        QTest::newRow("to-do of any task's page is left out") << s << at(12, 0) << 0 << QStringList { "todo:p2" };
    }
    {
        // The store's count of linked pages stands for the walk over every task.
        daytimeline::Sources s = empty();
        Task today = task(QStringLiteral("Today"), at(10, 0));
        Task linked = task(QStringLiteral("Linked last week"), at(10, 0, -5));
        linked.notionPageID = QStringLiteral("p1");
        s.tasks = { linked, today };
        s.dayPlaces = QList<qsizetype> { 1 };
        s.linkedPages = QHash<QString, qsizetype> { { QStringLiteral("p2"), 1 } };
        s.notionTodos = { todo(QStringLiteral("p1")), todo(QStringLiteral("p2")), todo(QStringLiteral("p3")) };
        QTest::newRow("to-do of a page the store counts as linked is left out")
            << s << at(12, 0) << 0 << QStringList { "Today", "todo:p1", "todo:p3" };
    }
    {
        daytimeline::Sources s = empty();
        s.notionEvents
            = { calEvent(QStringLiteral("notion-p2"), at(11, 0)), calEvent(QStringLiteral("notion-p3"), at(12, 0)) };
        s.hiddenIDs = { QStringLiteral("notion-p3") };
        s.notionTodos = { todo(QStringLiteral("p2")), todo(QStringLiteral("p3")), todo(QStringLiteral("p4")) };
        QTest::newRow("to-do shown as a Notion event, hidden or not, is left out")
            << s << at(12, 0) << 0 << QStringList { "notion-p2", "todo:p4" };
    }
    {
        daytimeline::Sources s = empty();
        s.notionTodos = { todo(QStringLiteral("p5")), todo(QStringLiteral("p6")) };
        // Only the "todo-" form hides a to-do; its bare id names an event.
        s.hiddenIDs = { QStringLiteral("todo-p5"), QStringLiteral("p6") };
        QTest::newRow("to-do hidden as todo- plus its id") << s << at(12, 0) << 0 << QStringList { "todo:p6" };
    }
    {
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("Unscheduled today"), std::nullopt, at(7, 0)),
            task(QStringLiteral("Unscheduled last week"), std::nullopt, at(7, 0, -7)),
            task(QStringLiteral("Afternoon"), at(15, 0)) };
        s.notionTodos = { todo(QStringLiteral("undated")), todo(QStringLiteral("next-month"), at(9, 0, 28)) };
        QTest::newRow("dated to-do by its date, undated items last in kind order")
            << s << at(12, 0) << 0
            << QStringList { "Afternoon", "todo:next-month", "Unscheduled today", "todo:undated" };
    }
    {
        daytimeline::Sources s = empty();
        Task done = task(QStringLiteral("Done"), at(8, 0));
        done.isCompleted = true;
        s.tasks = { done };
        QTest::newRow("completed tasks count like any other") << s << at(12, 0) << 0 << QStringList { "Done" };
    }
    const auto dayStartTasks = [] {
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("yesterday 03:59"), at(3, 59, -1)),
            task(QStringLiteral("yesterday 04:00"), at(4, 0, -1)), task(QStringLiteral("today 03:59"), at(3, 59)),
            task(QStringLiteral("today 04:00"), at(4, 0)), task(QStringLiteral("tomorrow 03:59"), at(3, 59, 1)) };
        return s;
    };
    QTest::newRow("day start 240 at 01:30: yesterday 04:00 to today 04:00")
        << dayStartTasks() << at(1, 30) << 240 << QStringList { "yesterday 04:00", "today 03:59" };
    QTest::newRow("day start 240 at 04:00: the window moves to today")
        << dayStartTasks() << at(4, 0) << 240 << QStringList { "today 04:00", "tomorrow 03:59" };
    {
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("last night"), at(23, 59, -1)), task(QStringLiteral("midnight"), at(0, 0)),
            task(QStringLiteral("late"), at(23, 59)), task(QStringLiteral("next midnight"), at(0, 0, 1)) };
        QTest::newRow("day start 0 is the calendar day") << s << at(12, 0) << 0 << QStringList { "midnight", "late" };
    }
    {
        // Sunday 9 March: 02:00 does not exist, the day has 23 hours. The day
        // ends where the next one starts, so 04:00 on the 10th is not listed
        // on both days.
        daytimeline::Sources s = empty();
        s.tasks = { task(QStringLiteral("sunday 05:00"), at(5, 0, 6)),
            task(QStringLiteral("monday 03:59"), at(3, 59, 7)), task(QStringLiteral("monday 04:00"), at(4, 0, 7)) };
        QTest::newRow("a day with a clock change ends at the next day's start")
            << s << at(12, 0, 6) << 240 << QStringList { "sunday 05:00", "monday 03:59" };
    }
}

void DayTimelineTest::combine()
{
    QFETCH(daytimeline::Sources, sources);
    QFETCH(QDateTime, now);
    QFETCH(int, dayStart);
    QFETCH(QStringList, expected);
    QCOMPARE(labels(daytimeline::combine(sources, now, dayStart)), expected);
}

void DayTimelineTest::focusSlices_data()
{
    QTest::addColumn<qint64>("focusStart");
    QTest::addColumn<qint64>("focusEnd");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("inFocus");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("9:00 to 18:00") << qint64(540) << qint64(1080) << QStringList { "e-0859" }
                                   << QStringList { "e-0900", "e-1200", "e-1759" }
                                   << QStringList { "e-1800", "Unscheduled" };
    QTest::newRow("nothing in the window")
        << qint64(1200) << qint64(1260) << QStringList { "e-0859", "e-0900", "e-1200", "e-1759", "e-1800" }
        << QStringList {} << QStringList { "Unscheduled" };
    // An end not after the start: nothing is in focus, and what lies
    // between the two falls in both outer parts.
    QTest::newRow("end before start") << qint64(1080) << qint64(540)
                                      << QStringList { "e-0859", "e-0900", "e-1200", "e-1759" } << QStringList {}
                                      << QStringList { "e-0900", "e-1200", "e-1759", "e-1800", "Unscheduled" };
}

void DayTimelineTest::focusSlices()
{
    QFETCH(qint64, focusStart);
    QFETCH(qint64, focusEnd);
    QFETCH(QStringList, before);
    QFETCH(QStringList, inFocus);
    QFETCH(QStringList, after);

    daytimeline::Sources s = empty();
    s.calendarEvents[0] = { calEvent(QStringLiteral("e-0859"), at(8, 59)), calEvent(QStringLiteral("e-0900"), at(9, 0)),
        calEvent(QStringLiteral("e-1200"), at(12, 0)), calEvent(QStringLiteral("e-1759"), at(17, 59)),
        calEvent(QStringLiteral("e-1800"), at(18, 0)) };
    s.tasks = { task(QStringLiteral("Unscheduled"), std::nullopt, at(7, 0)) };
    const QList<TimelineItem> timeline = daytimeline::combine(s, at(12, 0), 0);
    const daytimeline::Slices slices
        = daytimeline::slice(timeline, daytimeline::focusWindow(at(12, 0), focusStart, focusEnd));
    QCOMPARE(labels(slices.before), before);
    QCOMPARE(labels(slices.inFocus), inFocus);
    QCOMPARE(labels(slices.after), after);
}

void DayTimelineTest::focusWindowIsOnTheCalendarDay()
{
    // At 01:30 with the day starting at 04:00 the tasks are those of the
    // logical day that began yesterday, but the focus hours are today's: so
    // yesterday's working blocks all lie before the focus block.
    daytimeline::Sources s = empty();
    s.tasks = { task(QStringLiteral("yesterday 10:00"), at(10, 0, -1)),
        task(QStringLiteral("yesterday 20:00"), at(20, 0, -1)) };
    const daytimeline::FocusWindow window = daytimeline::focusWindow(at(1, 30), 540, 1080);
    QCOMPARE(window.start, at(9, 0));
    QCOMPARE(window.end, at(18, 0));
    const daytimeline::Slices slices = daytimeline::slice(daytimeline::combine(s, at(1, 30), 240), window);
    QCOMPARE(labels(slices.before), (QStringList { "yesterday 10:00", "yesterday 20:00" }));
    QVERIFY(slices.inFocus.isEmpty());
    QVERIFY(slices.after.isEmpty());
}

void DayTimelineTest::identityFollowsEntriesNotTheirContent()
{
    daytimeline::Sources s = empty();
    Task a = task(QStringLiteral("A"), at(9, 0));
    Task b = task(QStringLiteral("B"), at(10, 0));
    s.tasks = { a, b };
    s.calendarEvents[1] = { calEvent(QStringLiteral("apple-1"), at(11, 0)) };
    s.notionTodos = { todo(QStringLiteral("p1")) };
    const QString first = daytimeline::identity(daytimeline::combine(s, at(12, 0), 0));
    QCOMPARE(first,
        QStringLiteral("task-%1,task-%2,event-apple-1,notion-p1")
            .arg(a.id.toString(QUuid::WithoutBraces).toUpper(), b.id.toString(QUuid::WithoutBraces).toUpper()));

    s.tasks[0].title = QStringLiteral("A renamed");
    QCOMPARE(daytimeline::identity(daytimeline::combine(s, at(12, 0), 0)), first);
    s.tasks[1].startTime = at(8, 0);
    QVERIFY(daytimeline::identity(daytimeline::combine(s, at(12, 0), 0)) != first);
    QCOMPARE(daytimeline::taskIDs(daytimeline::combine(s, at(12, 0), 0)), (QList<QUuid> { b.id, a.id }));
}

QTEST_GUILESS_MAIN(DayTimelineTest)
#include "tst_day_timeline.moc"

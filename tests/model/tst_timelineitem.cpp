/*
 * Checks how a TimelineItem wraps an event, a task or a Notion to-do: the id it builds, the start
 * it reports and the order sortTimeline() gives a mixed list. Small builders make items on one
 * fixed day, so a test names only the id or title and the time that matter to it. The table-driven
 * tests take their rows from the matching _data() slot, which Qt Test calls first. Ordering
 * results are turned into strings before they are compared, so a failure shows readable names.
 */
#include "model/TimelineItem.h"

#include <QTest>

namespace {

QDateTime at(int hh, int mm) { return QDateTime(QDate(2025, 3, 3), QTime(hh, mm)); }

TimelineItem eventItem(const QString& id, const QDateTime& start)
{
    return TimelineItem::event(GoogleCalendarEvent {
        id, QStringLiteral("Meeting"), start, start.addSecs(1800), QStringLiteral("cal"), std::nullopt, std::nullopt });
}

// Each task gets the same creation time, so that field cannot settle a tie between two of them.
// The id is random, so tests tell these tasks apart by title.
TimelineItem taskItem(const QString& title, std::optional<QDateTime> start)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = at(8, 0);
    t.startTime = start;
    return TimelineItem::task(t);
}

TimelineItem todoItem(const QString& id, std::optional<QDateTime> due)
{
    return TimelineItem::notionTodo(NotionTodo { id, QStringLiteral("To-do ") + id, due, std::nullopt });
}

// The entries' titles or ids, in list order, to compare orders readably.
QStringList names(const QList<TimelineItem>& items)
{
    QStringList out;
    for (const TimelineItem& item : items) {
        // A task's id changes on each run, so its title stands in for it; events and to-dos have
        // fixed ids.
        if (const Task* t = item.taskValue())
            out << t->title;
        else
            out << item.id();
    }
    return out;
}

} // namespace

class TimelineItemTest : public QObject {
    Q_OBJECT
private slots:
    void ids_data();
    void ids();
    void taskIdIsUpperCase();
    void startDates();
    void ordering_data();
    void ordering();
};

void TimelineItemTest::ids_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payloadID");
    QTest::addColumn<QString>("expected");
    QTest::newRow("google event") << 0 << "abc123"
                                  << "event-abc123";
    QTest::newRow("apple event keeps its prefix") << 0 << "apple-XYZ"
                                                  << "event-apple-XYZ";
    QTest::newRow("event from a Notion calendar") << 0 << "notion-page1"
                                                  << "event-notion-page1";
    // Kind 2 with payload "page1" gives "notion-page1", the very text that is an event's payload
    // in the row above. Only the "event-" prefix keeps the two ids apart.
    QTest::newRow("notion to-do") << 2 << "page1"
                                  << "notion-page1";
    QTest::newRow("empty event id") << 0 << ""
                                    << "event-";
}

void TimelineItemTest::ids()
{
    QFETCH(int, kind);
    QFETCH(QString, payloadID);
    QFETCH(QString, expected);
    // Any kind other than 0 builds a to-do, so a row for a task would need a branch of its own
    // here.
    const TimelineItem item = kind == 0 ? eventItem(payloadID, at(9, 0)) : todoItem(payloadID, std::nullopt);
    QCOMPARE(item.id(), expected);
    QCOMPARE(int(item.kind()), kind);
}

void TimelineItemTest::taskIdIsUpperCase()
{
    Task t;
    // Parsed from lower case with braces, while the expected id has upper case and no braces.
    t.id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    const TimelineItem item = TimelineItem::task(t);
    QCOMPARE(item.id(), QStringLiteral("task-0F8FAD5B-D9CB-469F-A165-70867728950E"));
    // A Notion calendar event and a to-do of the same page never share an id.
    QVERIFY(eventItem(QStringLiteral("notion-p"), at(9, 0)).id() != todoItem(QStringLiteral("p"), std::nullopt).id());
}

void TimelineItemTest::startDates()
{
    QCOMPARE(eventItem(QStringLiteral("e"), at(9, 15)).startDate(), at(9, 15));
    QCOMPARE(taskItem(QStringLiteral("t"), at(10, 0)).startDate(), at(10, 0));
    // An item without a time reports the distant future instead of an empty date, which lets a
    // plain comparison of starts put it last.
    QCOMPARE(taskItem(QStringLiteral("t"), std::nullopt).startDate(), TimelineItem::distantFuture());
    QCOMPARE(todoItem(QStringLiteral("d"), at(11, 0)).startDate(), at(11, 0));
    QCOMPARE(todoItem(QStringLiteral("d"), std::nullopt).startDate(), TimelineItem::distantFuture());
    // Far beyond any schedule.
    QVERIFY(TimelineItem::distantFuture() > QDateTime(QDate(3000, 1, 1), QTime(0, 0)));
}

void TimelineItemTest::ordering_data()
{
    QTest::addColumn<QList<TimelineItem>>("gathered");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("equal starts: event, task, to-do")
        << QList<TimelineItem> { eventItem(QStringLiteral("e"), at(10, 0)), taskItem(QStringLiteral("T"), at(10, 0)),
               todoItem(QStringLiteral("d"), at(10, 0)) }
        << QStringList { "event-e", "T", "notion-d" };
    QTest::newRow("by start, whatever the kind") << QList<TimelineItem> { eventItem(QStringLiteral("late"), at(15, 0)),
        taskItem(QStringLiteral("T"), at(9, 0)), todoItem(QStringLiteral("d"), at(12, 0)) }
                                                 << QStringList { "T", "notion-d", "event-late" };
    // T (9:00) comes before the event (18:00); U1, U2 and the undated to-do share the distant
    // future and so stay as gathered.
    QTest::newRow("unscheduled last, in gathering order")
        << QList<TimelineItem> { eventItem(QStringLiteral("e"), at(18, 0)),
               taskItem(QStringLiteral("U1"), std::nullopt), taskItem(QStringLiteral("T"), at(9, 0)),
               taskItem(QStringLiteral("U2"), std::nullopt), todoItem(QStringLiteral("undated"), std::nullopt) }
        << QStringList { "T", "event-e", "U1", "U2", "notion-undated" };
    // B stays ahead of A, so neither title nor id may break a tie.
    QTest::newRow("two tasks at one start keep store order")
        << QList<TimelineItem> { taskItem(QStringLiteral("B"), at(10, 0)), taskItem(QStringLiteral("A"), at(10, 0)) }
        << QStringList { "B", "A" };
    QTest::newRow("empty") << QList<TimelineItem> {} << QStringList {};
}

void TimelineItemTest::ordering()
{
    QFETCH(QList<TimelineItem>, gathered);
    QFETCH(QStringList, expected);
    // Sorts in place, on this test's own copy of the row's list.
    sortTimeline(gathered);
    QCOMPARE(names(gathered), expected);
}

QTEST_GUILESS_MAIN(TimelineItemTest)
#include "tst_timelineitem.moc"

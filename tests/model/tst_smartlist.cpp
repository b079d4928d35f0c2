#include "StoreFixture.h"
#include "model/SmartList.h"
#include "model/TaskListManager.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkRecord.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using OptSecs = std::optional<qint64>;
Q_DECLARE_METATYPE(OptSecs)

namespace {

// 2026-03-02 is a Monday in winter time; the test runs in Europe/Berlin.
const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 0));
const SmartListContext kContext(kNow, 0);

QDateTime local(int y, int mo, int d, int h, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

// Offsets in seconds: start and creation from the day's start, deadline from now.
Task taskAt(const QString& title, OptSecs start, qint64 created, OptSecs deadline = {}, bool completed = false)
{
    Task t = makeTask(title);
    t.createdAt = kContext.dayStart.addSecs(created);
    t.startTime = start ? std::optional<QDateTime>(kContext.dayStart.addSecs(*start)) : std::nullopt;
    t.deadline = deadline ? std::optional<QDateTime>(kNow.addSecs(*deadline)) : std::nullopt;
    t.isCompleted = completed;
    return t;
}

QStringList memberships(const Task& t, const SmartListContext& context)
{
    QStringList out;
    for (SmartList list : SmartList::allCases())
        if (list.contains(t, context))
            out << list.rawValue();
    return out;
}

QStringList titles(const QList<Task>& tasks)
{
    QStringList out;
    for (const Task& t : tasks)
        out << t.title;
    return out;
}

struct CountsFixture : StoreFixture {
    TaskListManager lists { defaults, tasks };
    std::unique_ptr<SmartListCounts> counts;

    SmartListCounts& start()
    {
        counts = std::make_unique<SmartListCounts>(defaults, clock, tasks, lists);
        return *counts;
    }
    qint64 smart(SmartList list) const { return counts->smart().value(list, -1); }
};

} // namespace

class TestSmartList : public QObject {
    Q_OBJECT
private slots:
    void casesAndTexts();
    void context_data();
    void context();
    void membership_data();
    void membership();
    void displayOrder_data();
    void displayOrder();
    void countsByListAndUnlisted();
    void countsWithNoListsAreAllUnlisted();
    void countsPublishOnlyOnChange();
    void countsFollowListsAtOnce();
    void countsFollowTheClock();
};

void TestSmartList::casesAndTexts()
{
    QStringList raw;
    for (SmartList list : SmartList::allCases())
        raw << list.rawValue();
    QCOMPARE(raw, (QStringList { "today", "upcoming", "overdue", "completed" }));
    QCOMPARE(SmartList::fromRawValue(u"overdue"), std::optional<SmartList>(SmartList::overdue));
    QVERIFY(!SmartList::fromRawValue(u"Today"));
    QVERIFY(!SmartList::fromRawValue(u""));

    QCOMPARE(SmartList(SmartList::today).title(), QStringLiteral("Today"));
    QCOMPARE(SmartList(SmartList::completed).title(), QStringLiteral("Completed"));
    QCOMPARE(SmartList(SmartList::today).emptyMessage(), QStringLiteral("Nothing scheduled for today yet."));
    QCOMPARE(SmartList(SmartList::upcoming).emptyMessage(), QStringLiteral("No blocks scheduled beyond today."));
    QCOMPARE(SmartList(SmartList::overdue).emptyMessage(), QStringLiteral("Nothing past its due date. All clear."));
    QCOMPARE(SmartList(SmartList::completed).emptyMessage(), QStringLiteral("No completed tasks yet."));
}

void TestSmartList::context_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QDateTime>("dayStart");
    QTest::addColumn<QDateTime>("dayEnd");
    QTest::newRow("before a 04:00 start, yesterday still counts")
        << local(2026, 3, 2, 3) << qint64(240) << local(2026, 3, 1, 4) << local(2026, 3, 2, 4);
    QTest::newRow("at a 04:00 start exactly")
        << local(2026, 3, 2, 4) << qint64(240) << local(2026, 3, 2, 4) << local(2026, 3, 3, 4);
    QTest::newRow("midnight start at midnight")
        << local(2026, 3, 2, 0) << qint64(0) << local(2026, 3, 2, 0) << local(2026, 3, 3, 0);
    QTest::newRow("minutes above the day are clamped")
        << local(2026, 3, 2, 10) << qint64(5000) << local(2026, 3, 1, 23, 59) << local(2026, 3, 2, 23, 59);
    QTest::newRow("negative minutes are clamped")
        << local(2026, 3, 2, 0, 30) << qint64(-30) << local(2026, 3, 2, 0) << local(2026, 3, 3, 0);
    // The window is a fixed 86,400 s, so across a clock change its end moves by an hour.
    QTest::newRow("spring forward day") << local(2026, 3, 29, 12) << qint64(0) << local(2026, 3, 29, 0)
                                        << local(2026, 3, 30, 1);
    QTest::newRow("fall back day") << local(2026, 10, 25, 12) << qint64(0) << local(2026, 10, 25, 0)
                                   << local(2026, 10, 25, 23);
    // The start is midnight plus 4 h of real time (05:00 after the jump);
    // going back a day keeps that wall-clock time.
    QTest::newRow("spring forward before the day start")
        << local(2026, 3, 29, 3, 30) << qint64(240) << local(2026, 3, 28, 5) << local(2026, 3, 29, 6);
}

void TestSmartList::context()
{
    QFETCH(QDateTime, now);
    QFETCH(qint64, minutes);
    QFETCH(QDateTime, dayStart);
    QFETCH(QDateTime, dayEnd);
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"))) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("time zone data missing in CI: install tzdata");
        QSKIP("time zone data not installed (tzdata)");
    }
    QVERIFY(now.isValid() && dayStart.isValid() && dayEnd.isValid());
    const SmartListContext c(now, minutes);
    QCOMPARE(c.now, now);
    QCOMPARE(c.dayStart, dayStart);
    QCOMPARE(c.dayEnd, dayEnd);
    QCOMPARE(c.dayStart.secsTo(c.dayEnd), qint64(86400));
}

void TestSmartList::membership_data()
{
    QTest::addColumn<OptSecs>("start");
    QTest::addColumn<qint64>("created");
    QTest::addColumn<OptSecs>("deadline");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QStringList>("lists");
    const OptSecs none;
    const qint64 day = 86400;
    QTest::newRow("starts at the day start") << OptSecs(0) << qint64(0) << none << false << QStringList { "today" };
    QTest::newRow("starts a second before") << OptSecs(-1) << qint64(0) << none << false << QStringList {};
    QTest::newRow("starts a second before the end")
        << OptSecs(day - 1) << qint64(0) << none << false << QStringList { "today" };
    QTest::newRow("starts at the day end") << OptSecs(day) << qint64(0) << none << false << QStringList { "upcoming" };
    QTest::newRow("unscheduled, created today") << none << qint64(3600) << none << false << QStringList { "today" };
    QTest::newRow("unscheduled, created yesterday") << none << qint64(-3600) << none << false << QStringList {};
    QTest::newRow("start wins over creation")
        << OptSecs(day + 60) << qint64(3600) << none << false << QStringList { "upcoming" };
    QTest::newRow("completed later today")
        << OptSecs(50000) << qint64(0) << none << true << QStringList { "today", "completed" };
    QTest::newRow("open and past due, starting tomorrow")
        << OptSecs(day + 3600) << qint64(0) << OptSecs(-60) << false << QStringList { "upcoming", "overdue" };
    QTest::newRow("past due but completed")
        << OptSecs(3600) << qint64(0) << OptSecs(-60) << true << QStringList { "today", "completed" };
    QTest::newRow("due exactly now") << OptSecs(3600) << qint64(0) << OptSecs(0) << false << QStringList { "today" };
    QTest::newRow("due a millisecond ago, long unscheduled")
        << none << qint64(-30 * day) << OptSecs(-1) << false << QStringList { "overdue" };
    QTest::newRow("completed long ago") << none << qint64(-30 * day) << none << true << QStringList { "completed" };
}

void TestSmartList::membership()
{
    QFETCH(OptSecs, start);
    QFETCH(qint64, created);
    QFETCH(OptSecs, deadline);
    QFETCH(bool, completed);
    QFETCH(QStringList, lists);
    const Task t = taskAt(QStringLiteral("t"), start, created, deadline, completed);
    QCOMPARE(memberships(t, kContext), lists);
}

void TestSmartList::displayOrder_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("today, earliest first, ties in store order") << "today" << QStringList { "t2", "t3", "t1", "t7" };
    QTest::newRow("upcoming, earliest first") << "upcoming" << QStringList { "t5", "t4" };
    QTest::newRow("overdue, by deadline, ties in store order") << "overdue" << QStringList { "t8", "t4", "t6" };
    QTest::newRow("completed, latest first, ties in store order") << "completed" << QStringList { "t5", "t1", "t7" };
}

void TestSmartList::displayOrder()
{
    QFETCH(QString, list);
    QFETCH(QStringList, order);
    const qint64 h = 3600, day = 86400;
    const QList<Task> store {
        taskAt("t1", OptSecs(2 * h), 0, {}, true),
        taskAt("t2", OptSecs(h), 0),
        taskAt("t3", {}, h),
        taskAt("t4", OptSecs(day + h), 0, OptSecs(-h)),
        taskAt("t5", OptSecs(day), 0, OptSecs(-2 * h), true),
        taskAt("t6", OptSecs(-day), 0, OptSecs(-h)),
        taskAt("t7", OptSecs(2 * h), 0, {}, true),
        taskAt("t8", {}, -h, OptSecs(-10000)),
    };
    const auto smart = SmartList::fromRawValue(list);
    QVERIFY(smart);
    QCOMPARE(titles(smart->tasks(store, kContext)), order);
}

void TestSmartList::countsByListAndUnlisted()
{
    CountsFixture f;
    f.clock.setNow(kNow);
    const TaskList work = f.lists.create(QStringLiteral("Work"), {}, 1);
    const TaskList home = f.lists.create(QStringLiteral("Home"), {}, 1);
    const TaskList empty = f.lists.create(QStringLiteral("Empty"), {}, 1);
    auto add = [&f](Task t, std::optional<QUuid> list) {
        t.listID = list;
        f.tasks.addTask(t);
    };
    add(taskAt("w1", OptSecs(3600), 0), work.id);
    add(taskAt("w2", OptSecs(7200), 0, {}, true), work.id); // today + completed
    add(taskAt("h1", OptSecs(90000), 0, OptSecs(-60)), home.id); // upcoming + overdue
    add(taskAt("gone", OptSecs(3600), 0), QUuid::createUuid()); // a deleted list
    add(taskAt("u1", {}, -86400 * 3, {}, true), std::nullopt); // completed only
    add(taskAt("u2", OptSecs(-86400), 0), std::nullopt); // none

    SmartListCounts& counts = f.start();
    QCOMPARE(f.smart(SmartList::today), qint64(3));
    QCOMPARE(f.smart(SmartList::upcoming), qint64(1));
    QCOMPARE(f.smart(SmartList::overdue), qint64(1));
    QCOMPARE(f.smart(SmartList::completed), qint64(2));
    const QHash<QUuid, qint64> custom { { work.id, 2 }, { home.id, 1 }, { empty.id, 0 } };
    QCOMPARE(counts.custom(), custom);
    QCOMPARE(counts.unlisted(), qint64(3));
}

void TestSmartList::countsWithNoListsAreAllUnlisted()
{
    CountsFixture f;
    Task t = taskAt("a", OptSecs(0), 0);
    t.listID = QUuid::createUuid();
    f.tasks.addTask(t);
    f.tasks.addTask(taskAt("b", OptSecs(0), 0));
    SmartListCounts& counts = f.start();
    QVERIFY(counts.custom().isEmpty());
    QCOMPARE(counts.unlisted(), qint64(2));
    QCOMPARE(counts.smart().size(), 4);
    QCOMPARE(f.smart(SmartList::overdue), qint64(0));
}

void TestSmartList::countsPublishOnlyOnChange()
{
    CountsFixture f;
    f.clock.setNow(kNow);
    const TaskList work = f.lists.create(QStringLiteral("Work"), {}, 1);
    f.tasks.addTask(taskAt("a", OptSecs(3600), 0));
    SmartListCounts& counts = f.start();
    QSignalSpy smart(&counts, &SmartListCounts::smartChanged);
    QSignalSpy custom(&counts, &SmartListCounts::customChanged);
    QSignalSpy unlisted(&counts, &SmartListCounts::unlistedChanged);

    counts.recount(f.tasks.tasks());
    counts.recount(f.tasks.tasks());
    QCOMPARE(smart.count() + custom.count() + unlisted.count(), 0);

    // A task in a list, due tomorrow: only the smart counts and that list move.
    Task t = taskAt("b", OptSecs(90000), 0);
    t.listID = work.id;
    f.tasks.addTask(t);
    QCOMPARE(smart.count(), 1);
    QCOMPARE(custom.count(), 1);
    QCOMPARE(unlisted.count(), 0);
    using Counts = QHash<QUuid, qint64>;
    QCOMPARE(custom.last().first().value<Counts>().value(work.id), qint64(1));

    // A change that moves no count publishes nothing.
    Task renamed = t;
    renamed.title = QStringLiteral("renamed");
    f.tasks.updateTask(renamed);
    QCOMPARE(smart.count(), 1);
    QCOMPARE(custom.count(), 1);
    QCOMPARE(unlisted.count(), 0);
}

void TestSmartList::countsFollowListsAtOnce()
{
    CountsFixture f;
    SmartListCounts& counts = f.start();
    QSignalSpy custom(&counts, &SmartListCounts::customChanged);

    const TaskList work = f.lists.create(QStringLiteral("Work"), {}, 1);
    QCOMPARE(custom.count(), 1);
    QCOMPARE(counts.custom(), (QHash<QUuid, qint64> { { work.id, 0 } }));

    Task t = taskAt("filed", OptSecs(0), 0);
    t.listID = work.id;
    f.tasks.addTask(t);
    QCOMPARE(counts.custom().value(work.id), qint64(1));
    QCOMPARE(counts.unlisted(), qint64(0));

    f.lists.deleteList(work.id);
    QVERIFY(counts.custom().isEmpty());
    QCOMPARE(counts.unlisted(), qint64(1));
    QCOMPARE(f.clock.now(), QDateTime(QDate(2026, 3, 2), QTime(10, 0))); // no time had to pass
}

void TestSmartList::countsFollowTheClock()
{
    CountsFixture f;
    f.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 30)));
    f.tasks.addTask([] {
        Task t = makeTask(QStringLiteral("tomorrow"), local(2026, 3, 3, 9));
        return t;
    }());
    SmartListCounts& counts = f.start();
    QCOMPARE(f.smart(SmartList::upcoming), qint64(1));
    QSignalSpy smart(&counts, &SmartListCounts::smartChanged);

    f.clock.advanceSecs(40); // the new day has begun, but no tick yet
    QCOMPARE(f.smart(SmartList::upcoming), qint64(1));
    f.clock.advanceSecs(20); // the first tick
    QCOMPARE(f.smart(SmartList::today), qint64(1));
    QCOMPARE(f.smart(SmartList::upcoming), qint64(0));
    QCOMPARE(smart.count(), 1);

    // The day start is read at every recount.
    // From 08:00, 00:01:30 still belongs to 2 March, so 09:00 tomorrow is upcoming again.
    f.defaults.set(settings::dayStartMinutes.key(), qint64(480));
    f.clock.advanceSecs(60);
    QCOMPARE(f.smart(SmartList::today), qint64(0));
    QCOMPARE(f.smart(SmartList::upcoming), qint64(1));
    QCOMPARE(smart.count(), 2);
}

int main(int argc, char** argv)
{
    // Local time is pinned so the daylight-saving rows mean the same everywhere.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestSmartList test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_smartlist.moc"

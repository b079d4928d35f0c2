// Todoist's lists as v1 gives them, against the fake Todoist service: the
// three forms of a due, a chosen project's tasks asked for by themselves in a
// big account, lists cut at the limit said and logged once, and the blocks of
// the task store linked by the retired APIs' task ids relinked to v1's.

#include "integrations/todoist/TodoistFixture.h"
#include "support/FakeServices.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using namespace todoist_test;

class TestTodoistLists : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "todoist" });
    }
    void init() { QVERIFY(m_fakes.reset(kTodoist)); }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // v1's three forms of `due.date`, here in Berlin: the day on the user's
    // calendar, and the moment when there is a time (a floating one at that
    // wall time here, a UTC one as the instant it names).
    void parseDue_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("at");

        const QDate dec18(2026, 12, 18);
        QTest::newRow("a day") << "2026-12-18" << true << dec18 << QDateTime();
        QTest::newRow("floating: the wall time here")
            << "2026-12-18T09:00:00" << true << dec18 << QDateTime(dec18, QTime(9, 0));
        QTest::newRow("UTC on the 17th is the 18th in Berlin")
            << "2026-12-17T23:30:00Z" << true << dec18 << QDateTime(dec18, QTime(0, 30));
        QTest::newRow("UTC in summer time")
            << "2026-07-01T22:15:00Z" << true << QDate(2026, 7, 2) << QDateTime(QDate(2026, 7, 2), QTime(0, 15));
        QTest::newRow("floating in the spring gap: the first time after it")
            << "2026-03-29T02:30:00" << true << QDate(2026, 3, 29) << QDateTime(QDate(2026, 3, 29), QTime(3, 0));
        QTest::newRow("an offset is no form of v1's") << "2026-12-18T09:00:00+01:00" << false << QDate() << QDateTime();
        QTest::newRow("fractions are not either") << "2026-12-18T09:00:00.000000Z" << false << QDate() << QDateTime();
        QTest::newRow("no seconds") << "2026-12-18T09:00" << false << QDate() << QDateTime();
        QTest::newRow("no such day") << "2026-02-30" << false << QDate() << QDateTime();
        QTest::newRow("no such hour") << "2026-12-18T25:00:00" << false << QDate() << QDateTime();
        QTest::newRow("words") << "Dec 18" << false << QDate() << QDateTime();
    }
    void parseDue()
    {
        QFETCH(QString, date);
        QFETCH(bool, read);
        QFETCH(QDate, day);
        QFETCH(QDateTime, at);
        const std::optional<TodoistDue> due = TodoistManager::parseDue(date);
        QCOMPARE(due.has_value(), read);
        if (!due)
            return;
        QCOMPARE(due->day, day);
        QCOMPARE(due->at.has_value(), at.isValid());
        if (at.isValid())
            QCOMPARE(due->at->toLocalTime(), at);
    }

    // With projects chosen each is asked for by itself, so a big account
    // never hides a chosen project's tasks behind the others; the chosen
    // projects come in the projects' order. A list cut at the limit says so
    // (exactly 1,000 read with more named too) and logs it once.
    void chosenProjectsAreAskedOneByOne_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("taskRequests");

        const int none = int(TodoistManager::TasksCut::none);
        const int all = int(TodoistManager::TasksCut::all);
        const int chosenCut = int(TodoistManager::TasksCut::chosenProject);
        const QStringList chosen { "6Chosen000000000" };
        QTest::newRow("1,200 others before a chosen project's 30: all 30")
            << 1200 << 30 << 0 << chosen << 30 << none << 1;
        QTest::newRow("two chosen, each by itself, in name order")
            << 1200 << 30 << 20 << QStringList { "6Second000000000", "6Chosen000000000" } << 50 << none << 2;
        QTest::newRow("a chosen project with 1,200: its first 1,000, said")
            << 0 << 1200 << 0 << chosen << 1000 << chosenCut << 5;
        QTest::newRow("every project, 1,230: the first 1,000, said")
            << 1200 << 30 << 0 << QStringList() << 1000 << all << 5;
        QTest::newRow("every project, exactly 1,000: whole") << 1000 << 0 << 0 << QStringList() << 1000 << none << 5;
        QTest::newRow("every project, 1,001: 1,000 read, more named, said")
            << 1001 << 0 << 0 << QStringList() << 1000 << all << 5;
    }
    void chosenProjectsAreAskedOneByOne()
    {
        QFETCH(int, others);
        QFETCH(int, chosen);
        QFETCH(int, second);
        QFETCH(QStringList, selection);
        QFETCH(int, shown);
        QFETCH(int, cut);
        QFETCH(int, taskRequests);
        const QString chosenId = QStringLiteral("6Chosen000000000");
        const QString secondId = QStringLiteral("6Second000000000");
        QJsonArray tasks;
        const auto add = [&tasks](int count, const QString& project, const QString& prefix) {
            for (int i = 0; i < count; ++i)
                tasks.append(task(prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), project));
        };
        add(others, QStringLiteral("6Others000000000"), QStringLiteral("o"));
        // The second project's tasks come before the first's in the service's list.
        add(second, secondId, QStringLiteral("s"));
        add(chosen, chosenId, QStringLiteral("c"));
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects",
                              QJsonArray { project("6Others000000000", "Others"), project(secondId, "Second"),
                                  project(chosenId, "Chosen") } },
                { "tasks", tasks } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist->setSelectedProjectIDs(QSet<QString>(selection.begin(), selection.end()));
        const QRegularExpression cutLog(QStringLiteral("open tasks"));
        if (cut != int(TodoistManager::TasksCut::none))
            QTest::ignoreMessage(QtWarningMsg, cutLog);
        else
            QTest::failOnWarning(cutLog);
        f.todoist->verifyAndConnect(kGoodToken);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.todoist->isConnected() && !f.todoist->isFetchingTasks() && f.todoist->tasks().size() == shown,
            quorent_test::waitDeadlineMs);
        QVERIFY(!f.todoist->fetchError());
        QCOMPARE(int(f.todoist->tasksCut()), cut);
        QCOMPARE(countOf(m_fakes.requests(kTodoist), QStringLiteral("/api/v1/tasks")), taskRequests);
        QStringList askedProjects;
        for (const QJsonValue& r : m_fakes.requests(kTodoist))
            if (r[QStringLiteral("path")].toString() == QStringLiteral("/api/v1/tasks"))
                askedProjects << r[QStringLiteral("query")][QStringLiteral("project_id")].toString();
        askedProjects.removeDuplicates();
        QStringList expectedProjects { QString() };
        if (!selection.isEmpty())
            expectedProjects = second > 0 ? QStringList { chosenId, secondId } : QStringList { chosenId };
        QCOMPARE(askedProjects, expectedProjects);
        if (!selection.isEmpty()) {
            QCOMPARE(f.todoist->tasks().first().projectId, std::optional<QString>(chosenId));
            for (const TodoistTask& t : f.todoist->tasks())
                QVERIFY(t.projectId == chosenId || t.projectId == secondId);
            if (second > 0)
                QCOMPARE(f.todoist->tasks().last().projectId, std::optional<QString>(secondId));
        }

        // Once: the same cut list again logs nothing.
        QTest::failOnWarning(cutLog);
        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        QCOMPARE(f.todoist->tasks().size(), shown);
        QCOMPARE(int(f.todoist->tasksCut()), cut);
    }

    // Blocks added before v1 are linked by the retired APIs' task ids: the
    // first task list maps them once through the id mapping and relinks them
    // through the task store, open and completed alike; an id the service
    // does not know is left as it is and not asked for again.
    void storedBlocksAreRelinked_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QString>("asked");

        QTest::newRow("retired ids relinked") << QStringList { "2995100002", "2995100001" } << false
                                              << QStringList { "6tWork000000000b", "6tHome000000000a" }
                                              << "/api/v1/id_mappings/tasks/2995100001,2995100002";
        QTest::newRow("a completed block too")
            << QStringList { "2995100001" } << true << QStringList { "6tHome000000000a" }
            << "/api/v1/id_mappings/tasks/2995100001";
        QTest::newRow("an unknown id left as it is")
            << QStringList { "999", "2995100001" } << false << QStringList { "999", "6tHome000000000a" }
            << "/api/v1/id_mappings/tasks/2995100001,999";
        QTest::newRow("v1 ids: nothing asked")
            << QStringList { "6tHome000000000a" } << false << QStringList { "6tHome000000000a" } << QString();
    }
    void storedBlocksAreRelinked()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, completed);
        QFETCH(QStringList, linked);
        QFETCH(QString, asked);
        QJsonObject state = carriedOverState();
        QJsonObject mappings = state.value(QStringLiteral("idMappings")).toObject();
        mappings.insert(QStringLiteral("tasks"),
            QJsonArray { pair("2995100001", "6tHome000000000a"), pair("2995100002", "6tWork000000000b") });
        state.insert(QStringLiteral("idMappings"), mappings);
        QVERIFY(m_fakes.setState(kTodoist, state, true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        for (const QString& id : stored)
            f.addBlock(id, completed);
        QSignalSpy relinked(f.todoist.get(), &TodoistManager::blocksRelinked);
        QVERIFY(connectAndLoad(f));
        QCOMPARE(f.linkedIds(), linked);
        QCOMPARE(relinked.size(), linked == stored ? 0 : 1);
        QCOMPARE(f.store.tasks().size(), stored.size());
        QStringList mappings2;
        for (const QString& path : paths(m_fakes.requests(kTodoist)))
            if (path.startsWith(QStringLiteral("/api/v1/id_mappings/")))
                mappings2 << path;
        QCOMPARE(mappings2, asked.isEmpty() ? QStringList() : QStringList { asked });
        // Before the tasks are listed, so no row shows an add button for a block on the board.
        const QStringList sent = paths(m_fakes.requests(kTodoist));
        if (!asked.isEmpty())
            QVERIFY(sent.indexOf(asked) < sent.indexOf(QStringLiteral("/api/v1/tasks")));

        // Once: later lists ask for no mapping.
        f.todoist->fetchProjects();
        QVERIFY(settle(*f.todoist));
        QCOMPARE(countOf(m_fakes.requests(kTodoist), QStringLiteral("/api/v1/id_mappings/")), mappings2.size());
        QCOMPARE(f.linkedIds(), linked);
    }

    // At launch the task store may still be loading its list: the task list
    // waits for the blocks, then relinks them and lists the tasks, so no row
    // offers to add a task already on the board.
    void taskListWaitsForTheStore()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.addBlock(QStringLiteral("2995104339"));
        f.store.saveNow();
        TaskManager launching(f.defaults, f.clock, nullptr, TaskManager::Loading::onRelease);
        QVERIFY(!launching.isLoaded());
        f.todoist->setTaskStore(&launching);
        f.todoist->verifyAndConnect(kGoodToken);
        QTRY_VERIFY(!f.todoist->projects().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(f.todoist->isFetchingTasks());
        QCOMPARE(countOf(m_fakes.requests(kTodoist), QStringLiteral("/api/v1/tasks")), 0);

        launching.releaseHandOver();
        QTRY_VERIFY(!f.todoist->isFetchingTasks() && !f.todoist->tasks().isEmpty());
        QCOMPARE(launching.tasks().size(), 1);
        QCOMPARE(launching.tasks().first().todoistTaskID, std::optional<QString>(QStringLiteral("6X7rM8997g3RQmvh")));
        const QStringList sent = paths(m_fakes.requests(kTodoist));
        QVERIFY(sent.indexOf(QStringLiteral("/api/v1/id_mappings/tasks/2995104339"))
            < sent.indexOf(QStringLiteral("/api/v1/tasks")));
    }

    // Many old blocks: the ids go in mappings of 100 at most, each answer
    // relinking its blocks.
    void manyStoredBlocksAreRelinkedInParts()
    {
        QJsonArray pairs;
        Fixture f(m_fakes.baseUrl(kTodoist));
        for (int i = 0; i < 150; ++i) {
            const QString old = QString::number(3000000000LL + i);
            pairs.append(QJsonObject {
                { "old_id", old }, { "new_id", QStringLiteral("6tNew%1").arg(i, 11, 10, QLatin1Char('0')) } });
            f.addBlock(old);
        }
        QVERIFY(m_fakes.setState(kTodoist, QJsonObject { { "idMappings", QJsonObject { { "tasks", pairs } } } }, true));
        QVERIFY(connectAndLoad(f));
        QStringList asked;
        for (const QString& path : paths(m_fakes.requests(kTodoist)))
            if (path.startsWith(QStringLiteral("/api/v1/id_mappings/tasks/")))
                asked << path;
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.first().section(QLatin1Char('/'), -1).split(QLatin1Char(',')).size(), 100);
        QCOMPARE(asked.last().section(QLatin1Char('/'), -1).split(QLatin1Char(',')).size(), 50);
        for (const QString& id : f.linkedIds())
            QVERIFY2(id.startsWith(QStringLiteral("6tNew")), qPrintable(id));
    }

    // A mapping of the blocks that fails shows no list (its rows would offer
    // to add what is on the board) and says why; the next list maps them.
    void failedBlockMappingShowsNoList()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "serverError", "path": "/api/v1/id_mappings/tasks/"})"))
                     .isEmpty());
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.addBlock(QStringLiteral("2995104339"));
        f.todoist->verifyAndConnect(kGoodToken);
        QVERIFY(settle(*f.todoist));
        QTRY_COMPARE(f.todoist->fetchError(),
            std::optional<QString>(QStringLiteral("Could not load from Todoist (status 500).")));
        QVERIFY(!f.todoist->isFetchingTasks());
        QVERIFY(f.todoist->tasks().isEmpty());
        QCOMPARE(f.linkedIds(), QStringList { "2995104339" });

        f.todoist->fetchTasks();
        QTRY_VERIFY(!f.todoist->isFetchingTasks() && !f.todoist->tasks().isEmpty());
        QCOMPARE(f.linkedIds(), QStringList { "6X7rM8997g3RQmvh" });
        QVERIFY(!f.todoist->fetchError());
    }
};

int main(int argc, char** argv)
{
    // Local time is pinned: a UTC due of 23:30 is the next day here.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestTodoistLists test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_todoistlists.moc"

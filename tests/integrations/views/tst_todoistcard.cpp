// The Todoist card with what Todoist's API v1 gives, against the fake
// service: each form of a due as every due in the app reads, a block added
// before v1 keeping its mark, and a list cut at the limit said. Pictures go
// to artifacts/.

#include "TodoistCardFixture.h"
#include "model/Task.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <ctime>

using namespace todoist_card_test;

class TestTodoistCard : public QObject {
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

    // A due reads as every due in the app: the day in the user's date form
    // (the year only when it is not this one), and a time only when the due
    // has one, on the user's clock, in the user's zone (here Berlin: a UTC
    // due at 23:30 on the 17th is 00:30 on the 18th).
    void dueShowsAsEveryDue_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("use24Hour");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a day") << "2026-12-18" << QString() << false << "Due Fri, Dec 18";
        QTest::newRow("a day on the 24-hour clock") << "2026-12-18" << QString() << true << "Due Fri, Dec 18";
        QTest::newRow("a day next year") << "2027-01-04" << QString() << false << "Due Jan 4, 2027";
        QTest::newRow("floating, 12 h") << "2026-12-18T09:00:00" << QString() << false << "Due Fri, Dec 18, 9:00 AM";
        QTest::newRow("floating, 24 h") << "2026-12-18T09:00:00" << QString() << true << "Due Fri, Dec 18, 09:00";
        QTest::newRow("UTC across midnight, 12 h") << "2026-12-17T23:30:00Z"
                                                   << "Europe/Berlin" << false << "Due Fri, Dec 18, 12:30 AM";
        QTest::newRow("UTC across midnight, 24 h") << "2026-12-17T23:30:00Z"
                                                   << "Europe/Berlin" << true << "Due Fri, Dec 18, 00:30";
        QTest::newRow("UTC fixed elsewhere, shown here") << "2026-12-18T14:00:00Z"
                                                         << "America/New_York" << true << "Due Fri, Dec 18, 15:00";
    }
    void dueShowsAsEveryDue()
    {
        QFETCH(QString, date);
        QFETCH(QString, zone);
        QFETCH(bool, use24Hour);
        QFETCH(QString, shown);
        const QByteArray dateText = date.toLatin1();
        const QByteArray zoneText = zone.toLatin1();
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("P", "Home") } },
                { "tasks",
                    QJsonArray {
                        task("t1", "P", 1, dateText.constData(), zone.isEmpty() ? nullptr : zoneText.constData()) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        settings::use24HourClock.write(f.defaults, use24Hour);
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find<QWidget>(QStringLiteral("TodoistTaskRow")));
        QStringList dues;
        for (const QString& line : f.shownText().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Due ")))
                dues << line;
        QCOMPARE(dues, QStringList { shown });
        if (QByteArray(QTest::currentDataTag()) == "UTC across midnight, 12 h")
            f.save(QStringLiteral("todoist-card-due-time.png"));
    }

    // A block added before Todoist's API v1 is linked by the retired id of
    // its task: connecting relinks it, so its row shows the mark, not the
    // add button, and no second block can be made.
    void blockAddedBeforeV1KeepsItsMark()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        Task onBoard;
        onBoard.id = QUuid::createUuid();
        onBoard.title = QStringLiteral("Buy oil");
        // The fake's task 6X7rM8997g3RQmvh, by its REST v2 id.
        onBoard.todoistTaskID = QStringLiteral("2995104339");
        f.store.addTask(onBoard);
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistAddedMark")));
        QVERIFY(f.all(QStringLiteral("TodoistAddButton")).isEmpty());
        QCOMPARE(f.store.tasks().size(), 1);
        QCOMPARE(f.store.tasks().first().todoistTaskID, std::optional<QString>(QStringLiteral("6X7rM8997g3RQmvh")));
        // Coming into view again reads the board afresh: still marked.
        f.host.hide();
        f.host.show();
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistAddedMark")));
        QVERIFY(f.all(QStringLiteral("TodoistAddButton")).isEmpty());
    }

    // A list cut at the limit says so under the list's head: for every
    // project, or for a chosen one.
    void cutListIsSaid_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("notice");
        QTest::newRow("every project") << QStringList()
                                       << "Only the first 1,000 open tasks are listed: Todoist has more.";
        QTest::newRow("a chosen project")
            << QStringList { "6Work" }
            << "Only the first 1,000 open tasks of each chosen project are listed: a project has more.";
    }
    void cutListIsSaid()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, notice);
        QJsonArray tasks;
        for (int i = 0; i < 1200; ++i)
            tasks.append(task(QByteArray("o").append(QByteArray::number(i)).constData(), "6Home", 1, nullptr));
        for (int i = 0; i < 1200; ++i)
            tasks.append(task(QByteArray("c").append(QByteArray::number(i)).constData(), "6Work", 1, nullptr));
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject {
                { "projects", QJsonArray { project("6Home", "Home"), project("6Work", "Work") } }, { "tasks", tasks } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist.setSelectedProjectIDs(QSet<QString>(selection.begin(), selection.end()));
        f.host.show();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("open tasks")));
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistListNotice")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("TodoistListNotice"))->text(), notice);
        QCOMPARE(f.todoist.tasks().size(), TodoistManager::maxListed);
        f.save(selection.isEmpty() ? QStringLiteral("todoist-card-cut.png")
                                   : QStringLiteral("todoist-card-cut-chosen.png"));

        // A list that is whole says nothing.
        QVERIFY(m_fakes.setState(
            kTodoist, QJsonObject { { "tasks", QJsonArray { task("t1", "6Work", 1, nullptr) } } }, true));
        click(f.find(QStringLiteral("TodoistRefreshButton")));
        QTRY_VERIFY(!f.todoist.isFetchingTasks() && f.todoist.tasks().size() == 1);
        QTRY_VERIFY(!f.find<QLabel>(QStringLiteral("TodoistListNotice")));
    }
};

int main(int argc, char** argv)
{
    // Local time is pinned: a UTC due of 23:30 is the next day here.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestTodoistCard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_todoistcard.moc"

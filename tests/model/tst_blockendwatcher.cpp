// The block-end watcher on a set clock: late ticks, a sleep over several
// ends, blocks completed, deleted, extended or moved around their end, and a
// clock set back. Each row gives the blocks, the steps, and the alerts raised
// as "title@time of the check".

#include "model/BlockEndWatcher.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Monday 2 March 2026, local time; "hh:mm", "hh:mm:ss" or "hh:mm:ss.zzz".
QDateTime at(const QString& text)
{
    // The length of the text picks the format: 5 characters have no seconds, 8 have seconds, and
    // the rest, such as 09:59:59.999, must carry milliseconds.
    const QString format = text.size() == 5 ? QStringLiteral("HH:mm")
        : text.size() == 8                  ? QStringLiteral("HH:mm:ss")
                                            : QStringLiteral("HH:mm:ss.zzz");
    const QTime time = QTime::fromString(text, format);
    Q_ASSERT(time.isValid());
    return QDateTime(QDate(2026, 3, 2), time);
}

// One set of stores, clock and watcher for a single row. The order of the members matters: the
// defaults need the directory, the tasks need the defaults and the clock, and the watcher needs
// the tasks. Destruction runs the other way round.
struct Fixture {
    QTemporaryDir dir;
    ManualClock clock { at(QStringLiteral("08:00")) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    TaskManager tasks { defaults, clock };
    BlockEndWatcher watcher { DayIndex::of(tasks) };
    // Maps a title to its id so that steps can name blocks. Titles must be unique within a row,
    // because a second insert would replace the first id.
    QHash<QString, QUuid> ids;
    QStringList raised;

    Fixture()
    {
        // The time is read from the set clock when the signal arrives, and its format drops
        // milliseconds: a check at 10:00:01.999 is recorded as 10:00:01.
        QObject::connect(&watcher, &BlockEndWatcher::blockEnded, [this](const Task& task) {
            raised << task.title + QLatin1Char('@') + clock.now().toString(QStringLiteral("HH:mm:ss"));
        });
    }

    // "A 09:00 10:00" or "A 09:00 10:00 done".
    void add(const QString& spec)
    {
        const QStringList parts = spec.split(QLatin1Char(' '));
        Task task;
        task.id = QUuid::createUuid();
        task.title = parts.at(0);
        task.createdAt = at(QStringLiteral("07:00"));
        task.startTime = at(parts.at(1));
        task.endTime = at(parts.at(2));
        // The fourth word is optional, so the size is tested before it is read.
        task.isCompleted = parts.size() > 3 && parts.at(3) == QLatin1String("done");
        ids.insert(task.title, task.id);
        tasks.addTask(task);
    }

    // "check T", "set T", "complete A", "delete A", "end A T", "move A T", "rearm A".
    void run(const QString& step)
    {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString& verb = parts.at(0);
        if (verb == QLatin1String("check")) {
            // The clock moves before the check, so the watcher and the recorded text see the same
            // time.
            clock.setNow(at(parts.at(1)));
            watcher.check(clock.nowMs());
        } else if (verb == QLatin1String("set")) {
            // Moves the time without a check, so that an edit can fall between two ticks.
            clock.setNow(at(parts.at(1)));
        } else if (verb == QLatin1String("complete")) {
            tasks.completeTask(ids.value(parts.at(1)));
        } else if (verb == QLatin1String("delete")) {
            tasks.deleteTasks({ ids.value(parts.at(1)) });
        } else if (verb == QLatin1String("end")) {
            // The step must name a block that is still stored, since its start is read here and
            // passed back unchanged; just the end differs.
            const Task* task = tasks.task(ids.value(parts.at(1)));
            tasks.commitTimeChange(task->id, std::nullopt, task->startTime, at(parts.at(2)));
        } else if (verb == QLatin1String("move")) {
            // Takes a new start. The length is kept: moving 09:00-10:00 to 10:15 ends it at 11:15,
            // as the rearm row expects.
            tasks.moveTask(ids.value(parts.at(1)), at(parts.at(2)));
        } else if (verb == QLatin1String("rearm")) {
            watcher.rearm(ids.value(parts.at(1)));
        } else {
            // QFAIL marks the test as failed but returns from this function alone, so the
            // remaining steps still run.
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
    }
};

} // namespace

class TestBlockEndWatcher : public QObject {
    Q_OBJECT

private slots:
    void alerts_data();
    void alerts();
    void completedBlockIsRecordedButNotRaised();
};

// Each row starts with nothing told. Where a row has an early first check, it sets the point from
// which later checks look for ends.
void TestBlockEndWatcher::alerts_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("raised");
    const QStringList one { "A 09:00 10:00" };
    const QStringList three { "A 09:00 10:00", "B 10:00 10:30", "C 10:30 11:00" };

    QTest::newRow("tick at the end") << one << QStringList { "check 09:59:59", "check 10:00:00" }
                                     << QStringList { "A@10:00:00" };
    // The second check is 1 ms before the end, so an end must be reached and not merely rounded
    // to.
    QTest::newRow("not before the end") << one << QStringList { "check 09:59:59", "check 09:59:59.999" }
                                        << QStringList {};
    QTest::newRow("tick 1 s late") << one << QStringList { "check 09:59:59", "check 10:00:01" }
                                   << QStringList { "A@10:00:01" };
    QTest::newRow("tick 5 s late") << one << QStringList { "check 09:59:59", "check 10:00:05" }
                                   << QStringList { "A@10:00:05" };
    QTest::newRow("tick 10 min late: the one block still told")
        << one << QStringList { "check 09:59:59", "check 10:10:00" } << QStringList { "A@10:10:00" };
    QTest::newRow("later ticks do not repeat it")
        << one << QStringList { "check 10:00:00", "check 10:00:01", "check 10:00:02", "check 10:30:00" }
        << QStringList { "A@10:00:00" };
    QTest::newRow("first check looks back two seconds")
        << one << QStringList { "check 10:00:01.999" } << QStringList { "A@10:00:01" };
    // Together with the row above this fixes the first window: an end 1.999 s old is told, one
    // exactly 2 s old is not.
    QTest::newRow("first check two seconds after: past") << one << QStringList { "check 10:00:02" } << QStringList {};
    QTest::newRow("suspend over three ends: one alert for the latest")
        << three << QStringList { "check 09:50:00", "check 11:20:00" } << QStringList { "C@11:20:00" };
    // At 11:02 C ended 2 minutes ago, B 32 and A 62. The older two are dropped although they also
    // fall after the previous check.
    QTest::newRow("waking just after the last of three ends: only that one")
        << three << QStringList { "check 09:50:00", "check 11:02:00" } << QStringList { "C@11:02:00" };
    // The ends are 4 minutes and 1 minute old, recent enough for both to be told. B is added
    // first, so the expected order comes from the ends and not from the store.
    QTest::newRow("two recent ends after a stall: each told, in end order")
        << QStringList { "B 09:30 10:03", "A 09:00 10:00" } << QStringList { "check 09:59:00", "check 10:04:00" }
        << QStringList { "A@10:04:00", "B@10:04:00" };
    QTest::newRow("equal ends: store order")
        << QStringList { "B 09:30 10:00", "A 09:00 10:00" } << QStringList { "check 10:00:00" }
        << QStringList { "B@10:00:00", "A@10:00:00" };
    QTest::newRow("completed before its end")
        << one << QStringList { "check 09:29:59", "set 09:30:00", "complete A", "check 09:30:01", "check 10:00:01" }
        << QStringList {};
    QTest::newRow("deleted before its end")
        << one << QStringList { "check 09:29:59", "delete A", "check 10:00:01" } << QStringList {};
    // B has the later end but is done, so the summary falls to A, an hour after its end.
    QTest::newRow("a completed block is not the summary")
        << QStringList { "A 09:00 10:00", "B 10:00 10:30 done" } << QStringList { "check 09:50:00", "check 11:00:00" }
        << QStringList { "A@11:00:00" };
    QTest::newRow("extended before its end: told at the new end")
        << one << QStringList { "check 09:30:00", "end A 10:30", "check 10:00:01", "check 10:30:00" }
        << QStringList { "A@10:30:00" };
    // The block counts as told even with a new end, so 10:15 passes in silence.
    QTest::newRow("extended after its alert: not told again")
        << one << QStringList { "check 10:00:00", "set 10:00:30", "end A 10:15", "check 10:15:00", "check 10:15:01" }
        << QStringList { "A@10:00:00" };
    // Moving gives A the end 11:15, so the check at 11:00 is silent. Unlike the extended block
    // above, A is told twice, because rearm follows the move.
    QTest::newRow("moved from its alert and rearmed: told at the new end")
        << one
        << QStringList { "check 10:00:00", "set 10:00:40", "move A 10:15", "rearm A", "check 11:00:00",
               "check 11:15:00" }
        << QStringList { "A@10:00:00", "A@11:15:00" };
    // The first check leaves out B, which ended 30 minutes earlier. Once the clock is back at
    // 09:00, B's end is reached anew and told, while A stays silent at its second 10:00.
    QTest::newRow("clock set back: told ends stay told, new ones come")
        << QStringList { "A 09:00 10:00", "B 09:00 09:30" }
        << QStringList { "check 10:00:00", "check 09:00:00", "check 09:30:00", "check 10:00:00" }
        << QStringList { "A@10:00:00", "B@09:30:00" };
}

void TestBlockEndWatcher::alerts()
{
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, raised);
    // A new fixture for each row, so no told block or clock time carries over.
    Fixture f;
    for (const QString& spec : blocks)
        f.add(spec);
    for (const QString& step : steps)
        f.run(step);
    // Comparing the whole list also catches extra alerts and a wrong order.
    QCOMPARE(f.raised, raised);
}

void TestBlockEndWatcher::completedBlockIsRecordedButNotRaised()
{
    Fixture f;
    f.add(QStringLiteral("A 09:00 10:00 done"));
    // B shares A's end and is open, so its alert proves that the check did cover that end.
    f.add(QStringLiteral("B 09:00 10:00"));
    f.run(QStringLiteral("check 10:00:00"));
    QCOMPARE(f.raised, QStringList { "B@10:00:00" });
    // Recorded all the same: undoing the completion later tells nothing.
    QVERIFY(f.watcher.wasAnnounced(f.ids.value("A")));
}

QTEST_GUILESS_MAIN(TestBlockEndWatcher)
#include "tst_blockendwatcher.moc"

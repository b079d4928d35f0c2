/*
 * Checks the time layer: callbacks scheduled on a clock, the repeating timer and the debouncer
 * built on one, and the watch on a zone file. Most tests use a clock that moves only when told to,
 * schedule callbacks that bump a counter, step time to just before and then onto a due moment, and
 * compare. The system clock and zone watch tests depend on real events instead, so they spin the
 * event loop and wait with a limit. Tests share no state; each builds its own clock or folder.
 */
#include "platform/Clock.h"
#include "platform/Debouncer.h"
#include "platform/WallClockWatch.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void manualClockRunsDueCallsInOrder();
    void cancelledAndOrphanedCallsDoNotRun();
    void callScheduledDuringAdvanceRunsIfDue();
    void clockTimerRepeatsAndStops();
    void systemClockRunsCallsOnTheEventLoop();
    void debouncerRunsOnceAfterTheLastSchedule();
    void debouncerFlushAndCancel();
    void timersOutlivingTheirClockStopQuietly();
    void wallClockWatchSeesZoneChanges_data();
    void wallClockWatchSeesZoneChanges();
};

void TestClock::manualClockRunsDueCallsInOrder()
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QStringList order;
    QList<qint64> seenAt;
    // Reads the clock inside the callback, which shows whether time steps to each due moment or
    // jumps straight to the end of the advance.
    auto record = [&](const QString& name) {
        order << name;
        seenAt << start.msecsTo(clock.now());
    };
    // b and c fall due together while a, scheduled between them, is due first: the order must
    // follow due time, then order of scheduling.
    clock.callAfter(300, nullptr, [&] { record(QStringLiteral("b")); });
    clock.callAfter(100, nullptr, [&] { record(QStringLiteral("a")); });
    clock.callAfter(300, nullptr, [&] { record(QStringLiteral("c")); });
    clock.advance(299);
    QCOMPARE(order, QStringList { QStringLiteral("a") });
    clock.advance(1);
    QCOMPARE(order, (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    // Each call sees the time it fell due at.
    QCOMPARE(seenAt, (QList<qint64> { 100, 300, 300 }));
    QCOMPARE(start.msecsTo(clock.now()), 300);
}

void TestClock::cancelledAndOrphanedCallsDoNotRun()
{
    ManualClock clock;
    int runs = 0;
    const auto token = clock.callAfter(10, nullptr, [&] { ++runs; });
    QVERIFY(clock.isPending(token));
    clock.cancel(token);
    QVERIFY(!clock.isPending(token));
    // This call is never cancelled by token; deleting its context object must be enough to drop
    // it.
    auto* context = new QObject;
    clock.callAfter(10, context, [&] { ++runs; });
    delete context;
    clock.advance(50);
    QCOMPARE(runs, 0);
}

void TestClock::callScheduledDuringAdvanceRunsIfDue()
{
    ManualClock clock;
    int runs = 0;
    clock.callAfter(100, nullptr, [&] {
        ++runs;
        // Due at 200, as the delay counts from 100, when the outer call runs. Counted from the end
        // of the advance it would be due at 250 and the last check would fail.
        clock.callAfter(100, nullptr, [&] { ++runs; });
    });
    clock.advance(150);
    QCOMPARE(runs, 1);
    clock.advance(50);
    QCOMPARE(runs, 2);
}

void TestClock::clockTimerRepeatsAndStops()
{
    ManualClock clock;
    ClockTimer timer(clock);
    QSignalSpy spy(&timer, &ClockTimer::timeout);
    timer.start(1000);
    // One long step must still deliver each period on its own: timeouts at 1000, 2000 and 3000.
    clock.advance(3500);
    QCOMPARE(spy.count(), 3);
    timer.stop();
    QVERIFY(!timer.isActive());
    clock.advance(5000);
    QCOMPARE(spy.count(), 3);

    // Single shot: 1000 ms would hold five periods of 200, but the count rises only from 3 to 4.
    timer.setSingleShot(true);
    timer.start(200);
    clock.advance(1000);
    QCOMPARE(spy.count(), 4);
    QVERIFY(!timer.isActive());
}

void TestClock::systemClockRunsCallsOnTheEventLoop()
{
    Clock clock;
    bool ran = false;
    // Due before the 5 ms call below, so it would have had its turn by the time ran is true.
    const auto cancelled = clock.callAfter(1, nullptr, [] { QFAIL("cancelled call ran"); });
    clock.cancel(cancelled);
    clock.callAfter(5, this, [&] { ran = true; });
    QTRY_VERIFY(ran);

    // Timers are used again: one freed by a cancel or a run carries the next
    // call, never the old one, and they do not pile up.
    const qsizetype timers = clock.findChildren<QTimer*>().size();
    QStringList order;
    for (int round = 0; round < 20; ++round) {
        const auto dropped = clock.callAfter(1, nullptr, [&] { order << QStringLiteral("dropped"); });
        clock.callAfter(2, nullptr, [&] { order << QStringLiteral("late"); });
        clock.cancel(dropped);
        QVERIFY(!clock.isPending(dropped));
        clock.callAfter(0, this, [&] { order << QStringLiteral("early"); });
        // Waits for both remaining calls, so rounds do not overlap. At most two calls are
        // outstanding at once, dropped and late, then late and early, hence the limit of two extra
        // timers below.
        QTRY_COMPARE(order.size(), 2 * (round + 1));
    }
    QCOMPARE(order.count(QStringLiteral("dropped")), 0);
    QCOMPARE(order.count(QStringLiteral("early")), 20);
    QCOMPARE(order.count(QStringLiteral("late")), 20);
    QVERIFY(clock.findChildren<QTimer*>().size() <= timers + 2);
}

void TestClock::debouncerRunsOnceAfterTheLastSchedule()
{
    ManualClock clock;
    int runs = 0;
    Debouncer debouncer(clock, 500, [&] { ++runs; });
    debouncer.schedule();
    clock.advance(300);
    // A new input pushes the run back.
    debouncer.schedule();
    // Scheduled at 0 and again at 300, the run is due at 800, not 500; this step stops at 799.
    clock.advance(499);
    QCOMPARE(runs, 0);
    QVERIFY(debouncer.isPending());
    clock.advance(1);
    QCOMPARE(runs, 1);
    QVERIFY(!debouncer.isPending());
    clock.advance(5000);
    QCOMPARE(runs, 1);
}

void TestClock::debouncerFlushAndCancel()
{
    ManualClock clock;
    int runs = 0;
    Debouncer debouncer(clock, 700, [&] { ++runs; });
    // With nothing pending, flush() returns false and leaves the action alone.
    QVERIFY(!debouncer.flush());
    QCOMPARE(runs, 0);

    debouncer.schedule();
    QVERIFY(debouncer.flush());
    QCOMPARE(runs, 1);
    clock.advance(5000);
    QCOMPARE(runs, 1);

    debouncer.schedule();
    debouncer.cancel();
    QVERIFY(!debouncer.isPending());
    QVERIFY(!debouncer.flush());
    clock.advance(5000);
    QCOMPARE(runs, 1);

    // Gone before its time: nothing runs.
    {
        Debouncer shortLived(clock, 100, [&] { ++runs; });
        shortLived.schedule();
    }
    clock.advance(5000);
    QCOMPARE(runs, 1);
    QCOMPARE(clock.pendingCount(), 0);
}

void TestClock::timersOutlivingTheirClockStopQuietly()
{
    // Held by pointer so that the clock can be destroyed before the objects that use it.
    auto clock = std::make_unique<ManualClock>();
    int runs = 0;
    Debouncer debouncer(*clock, 100, [&] { ++runs; });
    ClockTimer timer(*clock);
    debouncer.schedule();
    timer.start(100);
    clock.reset();
    debouncer.cancel();
    timer.stop();
    // With the clock gone, scheduling must do nothing, not leave a run pending for ever.
    debouncer.schedule();
    QVERIFY(!debouncer.isPending());
    QCOMPARE(runs, 0);
}

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

void TestClock::wallClockWatchSeesZoneChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("seen");
    QTest::newRow("link replaced, as a zone tool does") << "relink" << true;
    QTest::newRow("zone file rewritten in place") << "rewrite" << true;
    QTest::newRow("zone file removed") << "remove" << true;
    QTest::newRow("another file in the folder") << "neighbour" << false;
}

// The zone is watched without waking the app: only a change of the zone file
// or where it points is reported.
void TestClock::wallClockWatchSeesZoneChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, seen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The zones live in a folder of their own, as the system's do, so a
    // change to one is seen on the file, not on the link's folder.
    const QString zone = dir.filePath(QStringLiteral("localtime"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zoneinfo")));
    const QString berlin = dir.filePath(QStringLiteral("zoneinfo/Berlin"));
    const QString tokyo = dir.filePath(QStringLiteral("zoneinfo/Tokyo"));
    QVERIFY(writeFile(berlin, "TZif berlin"));
    QVERIFY(writeFile(tokyo, "TZif tokyo, longer"));
    QVERIFY(QFile::link(berlin, zone));

    WallClockWatch watch(zone);
    // The kernel reports clock sets on every Linux this runs on.
    QVERIFY(watch.isWatching());
    QSignalSpy zoneChanged(&watch, &WallClockWatch::zoneChanged);
    QSignalSpy jumped(&watch, &WallClockWatch::jumped);

    if (change == QLatin1String("relink")) {
        // Builds the new link beside the old one and renames it over, so the path never goes
        // missing. QFile::rename() refuses an existing target, hence the C call.
        const QString fresh = dir.filePath(QStringLiteral("localtime.new"));
        QVERIFY(QFile::link(tokyo, fresh));
        QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(zone).constData()) == 0);
    } else if (change == QLatin1String("rewrite")) {
        QVERIFY(writeFile(berlin, "TZif berlin, new rules"));
    } else if (change == QLatin1String("remove")) {
        // Removes the link itself; the file it points to stays.
        QVERIFY(QFile::remove(zone));
    } else {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("resolv.conf")), "nameserver 127.0.0.1"));
    }

    if (seen) {
        QVERIFY(zoneChanged.wait(quorent_test::waitDeadlineMs));
        // One replacement or rewrite can raise several file events; by now they must have led to a
        // single signal.
        QCOMPARE(zoneChanged.size(), 1);
    } else {
        QVERIFY(!zoneChanged.wait(300));
    }
    QCOMPARE(jumped.size(), 0);

    if (change == QLatin1String("relink")) {
        // The new link's target is watched in turn.
        QVERIFY(writeFile(tokyo, "TZif tokyo, new rules"));
        // wait() looks only at signals sent after it starts, so the report of the relink cannot
        // satisfy it.
        QVERIFY(zoneChanged.wait(quorent_test::waitDeadlineMs));
    }
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"

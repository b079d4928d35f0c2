#include "platform/Clock.h"
#include "platform/Debouncer.h"

#include <QSignalSpy>
#include <QTest>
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
};

void TestClock::manualClockRunsDueCallsInOrder()
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QStringList order;
    QList<qint64> seenAt;
    auto record = [&](const QString& name) {
        order << name;
        seenAt << start.msecsTo(clock.now());
    };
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
    clock.advance(3500);
    QCOMPARE(spy.count(), 3);
    timer.stop();
    QVERIFY(!timer.isActive());
    clock.advance(5000);
    QCOMPARE(spy.count(), 3);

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
    const auto cancelled = clock.callAfter(1, nullptr, [] { QFAIL("cancelled call ran"); });
    clock.cancel(cancelled);
    clock.callAfter(5, this, [&] { ran = true; });
    QTRY_VERIFY(ran);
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
    auto clock = std::make_unique<ManualClock>();
    int runs = 0;
    Debouncer debouncer(*clock, 100, [&] { ++runs; });
    ClockTimer timer(*clock);
    debouncer.schedule();
    timer.start(100);
    clock.reset();
    debouncer.cancel();
    timer.stop();
    debouncer.schedule();
    QVERIFY(!debouncer.isPending());
    QCOMPARE(runs, 0);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"

// The pacer that keeps a chat service's requests within its rate limits:
// windows counted in the clock's time, waits the service asks for, the
// overall limit, cancelling by tag, and the bounded queue.

#include "chat/RequestPacer.h"
#include "platform/Clock.h"

#include <QTest>

class TestRequestPacer : public QObject {
    Q_OBJECT
private slots:
    void windowLetsCountThroughThenWaits_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("windowMs");
        QTest::addColumn<int>("jobs");
        QTest::newRow("Slack Tier 3: 50 a minute") << 50 << qint64(60000) << 120;
        QTest::newRow("one a second per channel") << 1 << qint64(1000) << 3;
    }
    void windowLetsCountThroughThenWaits()
    {
        QFETCH(int, count);
        QFETCH(qint64, windowMs);
        QFETCH(int, jobs);
        ManualClock clock;
        RequestPacer pacer(clock);
        pacer.setLimit(QStringLiteral("method"), { count, windowMs });
        QList<qint64> started;
        for (int i = 0; i < jobs; ++i)
            QVERIFY(pacer.enqueue(QStringLiteral("method:C1"), {}, [&] { started << clock.nowMs(); }));
        QCOMPARE(started.size(), count);
        clock.advance(windowMs - 1);
        QCOMPARE(started.size(), count);
        clock.advance(1);
        QCOMPARE(started.size(), std::min(jobs, 2 * count));
        clock.advance(10 * windowMs);
        QCOMPARE(started.size(), jobs);
        // In no window of that length did more than `count` start.
        for (qsizetype i = count; i < started.size(); ++i)
            QVERIFY(started.at(i) - started.at(i - count) >= windowMs);
    }

    // A service counts requests as they reach it, each up to a tenth of the
    // window after it started here, in any order: the planned limit keeps
    // every window of arrivals within the published one.
    void plannedLimitKeepsLateArrivalsWithin_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("windowMs");
        QTest::newRow("Slack Tier 3: 50 a minute") << 50 << qint64(60000);
        QTest::newRow("Slack Tier 2: 20 a minute") << 20 << qint64(60000);
        QTest::newRow("Discord: 50 a second") << 50 << qint64(1000);
        QTest::newRow("one a second per channel") << 1 << qint64(1000);
    }
    void plannedLimitKeepsLateArrivalsWithin()
    {
        QFETCH(int, count);
        QFETCH(qint64, windowMs);
        ManualClock clock;
        RequestPacer pacer(clock);
        const RequestPacer::Limit planned = RequestPacer::plannedBelow(count, windowMs);
        pacer.setLimit(QStringLiteral("method"), planned);
        QCOMPARE(pacer.limit(QStringLiteral("method:C1")).count, planned.count);
        const qint64 latest = windowMs / 10 - 1;
        QList<qint64> arrivals;
        for (int i = 0; i < 10 * count; ++i)
            pacer.enqueue(QStringLiteral("method:C1"), {}, [&, i] {
                // Late and early by turns, so later starts overtake earlier ones.
                arrivals << clock.nowMs() + (i % 3 == 0 ? latest : i % 3 == 1 ? 0 : latest / 2);
            });
        QCOMPARE(arrivals.size(), planned.count);
        for (int step = 0; step < 200; ++step)
            clock.advance(windowMs / 10);
        QCOMPARE(arrivals.size(), 10 * count);
        std::sort(arrivals.begin(), arrivals.end());
        // No window (t - windowMs, t] holds more than `count` arrivals.
        for (qsizetype i = 0; i + count < arrivals.size(); ++i)
            QVERIFY2(arrivals.at(i + count) - arrivals.at(i) >= windowMs,
                qPrintable(QStringLiteral("%1 arrivals within %2 ms")
                               .arg(count + 1)
                               .arg(arrivals.at(i + count) - arrivals.at(i))));
        // The room costs at most a fifth of the published rate.
        QVERIFY(planned.count * windowMs * 5 >= count * planned.windowMs * 4);
    }

    // One job of a bucket at a time: the next starts once the answer before
    // it is in, while other buckets go on; cancelAll() forgets those under way.
    void oneAtATimeWaitsForTheAnswer()
    {
        ManualClock clock;
        RequestPacer pacer(clock);
        pacer.setOneAtATime(true);
        QStringList ran;
        for (const char* name : { "a1", "a2", "a3" })
            pacer.enqueue(QStringLiteral("a"), {}, [&, name] { ran << QString::fromLatin1(name); });
        pacer.enqueue(QStringLiteral("b"), {}, [&] { ran << "b1"; });
        QCOMPARE(ran, (QStringList { "a1", "b1" }));
        clock.advance(10000);
        QCOMPARE(ran.size(), 2);
        pacer.finished(QStringLiteral("b"));
        QCOMPARE(ran.size(), 2);
        pacer.finished(QStringLiteral("a"));
        QCOMPARE(ran.last(), QStringLiteral("a2"));
        // A bucket held as the service asked waits for that too.
        pacer.holdUntil(QStringLiteral("a"), clock.nowMs() + 1000);
        pacer.finished(QStringLiteral("a"));
        QCOMPARE(ran.size(), 3);
        clock.advance(1000);
        QCOMPARE(ran.last(), QStringLiteral("a3"));
        pacer.cancelAll();
        pacer.enqueue(QStringLiteral("a"), {}, [&] { ran << "a4"; });
        QCOMPARE(ran.last(), QStringLiteral("a4"));
    }

    void holdsAndTheOverallLimit()
    {
        ManualClock clock;
        RequestPacer pacer(clock);
        pacer.setOverallLimit({ 2, 1000 });
        QStringList ran;
        pacer.holdUntil(QStringLiteral("a"), clock.nowMs() + 5000);
        pacer.enqueue(QStringLiteral("a"), {}, [&] { ran << "a1"; });
        for (const char* name : { "b1", "b2", "b3" })
            pacer.enqueue(QStringLiteral("b"), {}, [&, name] { ran << QString::fromLatin1(name); });
        QCOMPARE(ran, (QStringList { "b1", "b2" }));
        clock.advance(1000);
        QCOMPARE(ran, (QStringList { "b1", "b2", "b3" }));
        clock.advance(4000);
        QCOMPARE(ran.last(), QStringLiteral("a1"));
        // A wait for every bucket.
        pacer.holdUntil({}, clock.nowMs() + 3000);
        pacer.enqueue(QStringLiteral("c"), {}, [&] { ran << "c1"; });
        clock.advance(2999);
        QCOMPARE(ran.size(), 4);
        clock.advance(1);
        QCOMPARE(ran.last(), QStringLiteral("c1"));
    }

    void cancelFirstAndBound()
    {
        ManualClock clock;
        RequestPacer pacer(clock);
        pacer.setLimit(QStringLiteral("read"), { 1, 1000 });
        pacer.setQueueLimit(3);
        QStringList ran;
        const auto job = [&](const char* name) { return [&, name] { ran << QString::fromLatin1(name); }; };
        QVERIFY(pacer.enqueue(QStringLiteral("read"), QStringLiteral("C1"), job("C1")));
        QVERIFY(pacer.enqueue(QStringLiteral("read"), QStringLiteral("C2"), job("C2")));
        QVERIFY(pacer.enqueue(QStringLiteral("read"), QStringLiteral("C3"), job("C3")));
        QVERIFY(pacer.enqueue(QStringLiteral("read"), QStringLiteral("C4"), job("C4")));
        // Full: dropped.
        QVERIFY(!pacer.enqueue(QStringLiteral("read"), QStringLiteral("C5"), job("C5")));
        QVERIFY(pacer.isQueued(QStringLiteral("read"), QStringLiteral("C3")));
        pacer.cancel(QStringLiteral("read"), [](const QString& tag) { return tag == QLatin1String("C3"); });
        QVERIFY(!pacer.isQueued(QStringLiteral("read"), QStringLiteral("C3")));
        // The next page of a read under way goes first.
        QVERIFY(pacer.enqueue(QStringLiteral("read"), QStringLiteral("C1"), job("C1 page 2"), true));
        clock.advance(10000);
        QCOMPARE(ran, (QStringList { "C1", "C1 page 2", "C2", "C4" }));
        QCOMPARE(pacer.queuedTotal(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRequestPacer)
#include "tst_requestpacer.moc"

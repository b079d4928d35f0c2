// "In N minutes" from a block-end alert: whole minutes from now, seconds
// dropped, and right in the hour a clock change repeats or skips (Berlin).

#include "model/RescheduleRule.h"

#include <QTest>

class TestRescheduleRule : public QObject {
    Q_OBJECT

private slots:
    void start_data();
    void start();
};

void TestRescheduleRule::start_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("expectedUtc");
    const QDate day(2026, 3, 2); // CET, UTC+1
    const auto local = [](QDate d, QTime t) { return QDateTime(d, t); };
    const auto utc = [](QDate d, QTime t) { return QDateTime(d, t, Qt::UTC); };
    QTest::newRow("+15m at 10:00:40") << local(day, QTime(10, 0, 40)) << 15 << utc(day, QTime(9, 15));
    QTest::newRow("+1h at 10:00:40") << local(day, QTime(10, 0, 40)) << 60 << utc(day, QTime(10, 0));
    QTest::newRow("on the minute stays") << local(day, QTime(10, 0)) << 15 << utc(day, QTime(9, 15));
    QTest::newRow("milliseconds go too") << local(day, QTime(10, 0, 59, 999)) << 0 << utc(day, QTime(9, 0));
    QTest::newRow("over midnight") << local(day, QTime(23, 50, 10)) << 30 << utc(day, QTime(23, 20));
    // 25 October 2026: 2:00 to 3:00 happens twice; 2:40:30 of the first pass
    // plus 30 minutes is 2:10 of the second pass (01:10 UTC), not the first (00:10 UTC).
    const QDate autumn(2026, 10, 25);
    QTest::newRow("into the repeated hour")
        << QDateTime::fromMSecsSinceEpoch(utc(autumn, QTime(0, 40, 30)).toMSecsSinceEpoch(), Qt::LocalTime) << 30
        << utc(autumn, QTime(1, 10));
    // 29 March 2026: 2:00 to 3:00 does not exist.
    const QDate spring(2026, 3, 29);
    QTest::newRow("over the skipped hour") << local(spring, QTime(1, 50, 30)) << 15 << utc(spring, QTime(1, 5));
}

void TestRescheduleRule::start()
{
    QFETCH(QDateTime, now);
    QFETCH(int, minutes);
    QFETCH(QDateTime, expectedUtc);
    const QDateTime start = rescheduledStart(now, minutes);
    QCOMPARE(start.toMSecsSinceEpoch(), expectedUtc.toMSecsSinceEpoch());
    QCOMPARE(start.toLocalTime().time().second(), 0);
}

QTEST_APPLESS_MAIN(TestRescheduleRule)
#include "tst_reschedulerule.moc"

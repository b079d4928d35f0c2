// The running block's clock: its texts, how urgent the end is, whole
// seconds truncated toward zero and never negative, and the shares of the span.

#include "model/BlockClock.h"

#include <QTest>
#include <limits>

// Checks the blockclock functions without building any task or store, since each call takes plain
// numbers or a QDateTime. Texts and urgency run from data tables whose rows sit at the edges where
// the answer changes, while seconds and shares are compared directly. The metatype declaration
// lets an Urgency travel through a test data column, so it must come before the column is added.
Q_DECLARE_METATYPE(blockclock::Urgency)

class TestBlockClock : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void urgency_data();
    void urgency();
    void seconds();
    void fractions();
};

void TestBlockClock::texts_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("countdown");
    QTest::newRow("zero") << qint64(0) << "00:00"
                          << "00:00:00";
    QTest::newRow("59:59 stays short") << qint64(3599) << "59:59"
                                       << "00:59:59";
    QTest::newRow("one hour") << qint64(3600) << "01:00:00"
                              << "01:00:00";
    // 3909 is 3600 + 5 * 60 + 9, so a minute and a second below ten must each keep their leading
    // zero.
    QTest::newRow("one hour five") << qint64(3909) << "01:05:09"
                                   << "01:05:09";
    QTest::newRow("ten hours") << qint64(36000 + 61) << "10:01:01"
                               << "10:01:01";
    QTest::newRow("100 hours: not wrapped") << qint64(360000) << "100:00:00"
                                            << "100:00:00";
}

void TestBlockClock::texts()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, clock);
    QFETCH(QString, countdown);
    QCOMPARE(blockclock::clockText(seconds), clock);
    QCOMPARE(blockclock::countdownText(seconds), countdown);
}

void TestBlockClock::urgency_data()
{
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<blockclock::Urgency>("urgency");
    using U = blockclock::Urgency;
    // The rows pin both limits from each side: calm starts above 300, warning covers 61 to 300,
    // and urgent is 60 or less.
    QTest::newRow("301 s") << qint64(301) << U::calm;
    QTest::newRow("300 s") << qint64(300) << U::warning;
    QTest::newRow("61 s") << qint64(61) << U::warning;
    QTest::newRow("60 s") << qint64(60) << U::urgent;
    QTest::newRow("0 s") << qint64(0) << U::urgent;
}

void TestBlockClock::urgency()
{
    QFETCH(qint64, remaining);
    QFETCH(blockclock::Urgency, urgency);
    QCOMPARE(blockclock::urgency(remaining), urgency);
}

void TestBlockClock::seconds()
{
    // 0.9 s left shows 0; a clock a little behind the start shows 0, not -1.
    QCOMPARE(blockclock::remainingSeconds(10900, 10000), qint64(0));
    QCOMPARE(blockclock::remainingSeconds(10000, 12000), qint64(0));
    // The end comes first, then now: 71999 - 10000 is 61999 ms, which gives 61 and is not rounded
    // up to 62.
    QCOMPARE(blockclock::remainingSeconds(71999, 10000), qint64(61));
    QCOMPARE(blockclock::elapsedSeconds(10000, 9500), qint64(0));
    QCOMPARE(blockclock::elapsedSeconds(10000, 3000), qint64(0));
    QCOMPARE(blockclock::elapsedSeconds(10000, 12999), qint64(2));
    QCOMPARE(blockclock::countdownText(-5), QStringLiteral("00:00:00"));
    // An invalid date maps to the smallest qint64, so it sorts before any real instant.
    QCOMPARE(blockclock::instantMs(QDateTime()), std::numeric_limits<qint64>::min());
}

void TestBlockClock::fractions()
{
    QCOMPARE(blockclock::elapsedFraction(0, 4000, 1000), 0.25);
    QCOMPARE(blockclock::remainingFraction(0, 4000, 1000), 0.75);
    QCOMPARE(blockclock::elapsedFraction(0, 4000, -1000), 0.0);
    QCOMPARE(blockclock::elapsedFraction(0, 4000, 5000), 1.0);
    QCOMPARE(blockclock::remainingFraction(0, 4000, 5000), 0.0);
    // Start and end are equal here, so the span is zero and the result must be 0 without dividing
    // by it.
    QCOMPARE(blockclock::elapsedFraction(4000, 4000, 4000), 0.0);
    QCOMPARE(blockclock::remainingFraction(4000, 3000, 3500), 0.0);
}

QTEST_APPLESS_MAIN(TestBlockClock)
#include "tst_blockclock.moc"

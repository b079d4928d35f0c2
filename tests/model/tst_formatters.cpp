/*
 * Checks the text and colour formatters of the model layer: hex colours, duration buckets, the
 * palette, times of day and weekday names. Most checks are table driven, a _data slot filling rows
 * that the slot of the same name reads back one at a time. Two pieces of process-wide state steer
 * the results: the default QLocale and the shared Clock. Both are set before the first test, and a
 * test that changes the locale has to put it back, because later rows and slots rely on US
 * English.
 */
#include "model/Formatters.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"

#include <QTest>

// Runs with TZ=America/New_York.
class TestFormatters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hexColours_data();
    void hexColours();
    void nearestBucket_data();
    void nearestBucket();
    void bucketsAndPalette();
    void timeOfDay_data();
    void timeOfDay();
    void weekdaysStartOnSunday();
    void weekdayNamesOfTheLocale_data();
    void weekdayNamesOfTheLocale();

private:
    // Installed as the process-wide clock for the whole run, so it has to outlive every formatter
    // call. The tests move it to choose which day counts as today.
    ManualClock m_clock;
};

void TestFormatters::initTestCase()
{
    // Texts such as "1:30 PM" and "Sun" depend on the default locale, so it is pinned here and not
    // taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Clock::setShared(&m_clock);
}

// The shared pointer refers to a member of this object, so it is cleared before the object is
// destroyed.
void TestFormatters::cleanupTestCase() { Clock::setShared(nullptr); }

void TestFormatters::hexColours_data()
{
    QTest::addColumn<QVariant>("text"); // invalid: no text
    QTest::addColumn<QString>("expected"); // empty: no colour
    QTest::newRow("hash upper") << QVariant(QStringLiteral("#FF8800")) << "#ff8800";
    QTest::newRow("lower") << QVariant(QStringLiteral("ff8800")) << "#ff8800";
    QTest::newRow("mixed") << QVariant(QStringLiteral("Ff8800")) << "#ff8800";
    // Six characters long, with the sign taken as part of the number: +ABCDE is 0xABCDE, which
    // padded to six digits gives 0abcde.
    QTest::newRow("plus sign") << QVariant(QStringLiteral("+ABCDE")) << "#0abcde";
    QTest::newRow("minus zero") << QVariant(QStringLiteral("-00000")) << "#000000";
    // Same shape as the row above, but the value is below zero, so there is no colour. Minus zero
    // passes because its value is 0.
    QTest::newRow("minus value") << QVariant(QStringLiteral("-00001")) << "";
    QTest::newRow("three digits") << QVariant(QStringLiteral("#FFF")) << "";
    QTest::newRow("with alpha") << QVariant(QStringLiteral("FF8800AA")) << "";
    QTest::newRow("leading blank") << QVariant(QStringLiteral(" FF8800")) << "";
    // Six characters, the right length, yet the 0x prefix is not accepted as part of the digits.
    QTest::newRow("0x") << QVariant(QStringLiteral("0xFF88")) << "";
    QTest::newRow("two hashes") << QVariant(QStringLiteral("##FF8800")) << "";
    QTest::newRow("no text") << QVariant() << "";
}

void TestFormatters::hexColours()
{
    QFETCH(QVariant, text);
    QFETCH(QString, expected);
    // Keeps a missing text apart from an empty one: an invalid QVariant becomes nullopt, not an
    // empty string.
    const std::optional<QString> input = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
    const auto colour = colorFromHex(input);
    QCOMPARE(colour.has_value(), !expected.isEmpty());
    if (colour) {
        // QColor::name() gives lower-case #rrggbb and leaves alpha out, which is why the opacity
        // is compared separately.
        QCOMPARE(colour->name(), expected);
        QCOMPARE(colour->alphaF(), 1.0f);
    }
}

void TestFormatters::nearestBucket_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("index");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -30 << 0;
    // The buckets are 15, 30, 60, 90 and 120 minutes. 22 is 7 away from 15 and 8 away from 30, so
    // index 0 wins; 23 is the first value nearer to 30.
    QTest::newRow("22") << 22 << 0;
    QTest::newRow("23") << 23 << 1;
    // 45 lies 15 minutes from both 30 and 60, and the shorter bucket is chosen. The ties at 75 and
    // 105 go the same way, to 60 and 90.
    QTest::newRow("tie 45 to shorter") << 45 << 1;
    QTest::newRow("tie 75") << 75 << 2;
    QTest::newRow("tie 105") << 105 << 3;
    // Values beyond the last bucket stay at index 4, just as negative ones stay at index 0.
    QTest::newRow("500") << 500 << 4;
}

void TestFormatters::nearestBucket()
{
    QFETCH(int, minutes);
    QFETCH(int, index);
    QCOMPARE(nearestDurationBucket(minutes), index);
}

void TestFormatters::bucketsAndPalette()
{
    QCOMPARE(durationBucketLabels(),
        (QStringList { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("1h 30m"),
            QStringLiteral("2h") }));
    QCOMPARE(taskColors().size(), 5);
    QVERIFY(paletteColor(0));
    // With five colours the valid indexes are 0 to 4, so 5 is the first one past the end.
    // Out-of-range indexes give no colour and do not wrap around.
    QVERIFY(!paletteColor(5));
    QVERIFY(!paletteColor(-1));
}

void TestFormatters::timeOfDay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("use24");
    QTest::addColumn<QString>("expected");
    const QDate plain(2026, 3, 2);
    QTest::newRow("midnight 24h") << plain << 0 << true << "00:00";
    QTest::newRow("afternoon 24h") << plain << 810 << true << "13:30";
    QTest::newRow("afternoon 12h") << plain << 810 << false << "1:30 PM";
    // 1500 minutes is 25 hours, shown as 01:00 with nothing to say that it belongs to the
    // following day.
    QTest::newRow("next day, no marker") << plain << 1440 + 60 << true << "01:00";
    // Minutes are elapsed time from midnight, so the lost hour shows.
    QTest::newRow("spring day") << QDate(2026, 3, 8) << 810 << true << "14:30";
}

void TestFormatters::timeOfDay()
{
    QFETCH(QDate, today);
    QFETCH(int, minutes);
    QFETCH(bool, use24);
    QFETCH(QString, expected);
    // The formatter is given no date, so the day whose midnight it counts from comes from the
    // shared clock. This must be set before the call below.
    m_clock.setNow(QDateTime(today, QTime(9, 0)));
    QCOMPARE(formatTimeOfDay(minutes, use24), expected);
}

void TestFormatters::weekdaysStartOnSunday()
{
    const QStringList names = shortWeekdaySymbols();
    QCOMPARE(names.size(), 7);
    QCOMPARE(names.first(), QStringLiteral("Sun"));
    QCOMPARE(names.last(), QStringLiteral("Sat"));
    QCOMPARE(veryShortWeekdaySymbols().first(), QStringLiteral("S"));
}

void TestFormatters::weekdayNamesOfTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("narrow");
    QTest::addColumn<QString>("abbreviated");
    // C (as under LC_ALL=C.UTF-8) has digits for narrow day names: English is shown instead.
    QTest::newRow("C") << QLocale::c() << "S M T W T F S"
                       << "Sun Mon Tue Wed Thu Fri Sat";
    // Sunday stays first although the German week begins on Monday: the order of the list is fixed
    // and only the names follow the locale.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "S M D M D F S"
                            << "So. Mo. Di. Mi. Do. Fr. Sa.";
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "日 月 火 水 木 金 土"
                              << "日 月 火 水 木 金 土";
}

void TestFormatters::weekdayNamesOfTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, narrow);
    QFETCH(QString, abbreviated);
    QLocale::setDefault(locale);
    const QString narrowNames = veryShortWeekdaySymbols().join(QLatin1Char(' '));
    const QString shortNames = shortWeekdaySymbols().join(QLatin1Char(' '));
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the foreign locale in place for the following rows.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(narrowNames, narrow);
    QCOMPARE(shortNames, abbreviated);
}

QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"

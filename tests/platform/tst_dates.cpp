/*
 * Tests how dates become text and are read back, how a wall-clock time maps to a moment, and which
 * logical day a moment belongs to when days start some minutes after midnight. Most tests are
 * tables: a _data slot adds the rows and the slot of the same name runs once per row. Many
 * expectations are fixed to New York's clock changes, so initTestCase() checks the process time
 * zone before the rest runs. In the parsing tables an invalid date or time stands for text that
 * must be refused.
 */
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"

#include <QTemporaryDir>
#include <QTest>

// Runs with TZ=America/New_York: clocks go forward on 2026-03-08 at 02:00
// and back on 2026-11-01 at 02:00.
class TestDates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void patterns_data();
    void patterns();
    void numericPatternsMatchIcu_data();
    void numericPatternsMatchIcu();
    void skeletons_data();
    void skeletons();
    void parsesBlockTimes_data();
    void parsesBlockTimes();
    void isoFormat();
    void isoParse_data();
    void isoParse();
    void wallTimes_data();
    void wallTimes();
    void logicalDays_data();
    void logicalDays();
    void logicalDaysTile();
    void dayStartSettingIsClamped_data();
    void dayStartSettingIsClamped();
    void relativeTexts_data();
    void relativeTexts();
};

static QDateTime local(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// When initTestCase() fails, Qt Test runs none of the other tests, which would otherwise fail one
// by one for the wrong reason.
void TestDates::initTestCase() { QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/New_York")); }

void TestDates::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");
    const QDateTime d = local(2026, 3, 2, 13, 30);
    QTest::newRow("12h posix") << "h:mm a"
                               << "en_US_POSIX" << d << "1:30 PM";
    // The quotes keep 'at' as plain text; unquoted, its a would be read as the AM/PM field.
    QTest::newRow("change line") << "EEE, MMM d 'at' h:mm a"
                                 << "en_US_POSIX" << d << "Mon, Mar 2 at 1:30 PM";
    QTest::newRow("24h") << "HH:mm"
                         << "de_DE" << d << "13:30";
    // The first minute after the clocks jump from 02:00 to 03:00, so the zone name must already be
    // the summer one.
    QTest::newRow("after spring forward") << "HH:mm zzz"
                                          << "en_US_POSIX" << local(2026, 3, 8, 3, 0) << "03:00 EDT";
}

void TestDates::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    QCOMPARE(DateFormat::withPattern(pattern, locale).format(date), expected);
}

// The POSIX locale's numeric patterns are formatted without ICU; en_US goes
// through ICU and must give the same text.
void TestDates::numericPatternsMatchIcu_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QByteArray>("zone");
    const QList<QString> patterns { QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd-HH"),
        QStringLiteral("h:mm a"), QStringLiteral("H:m:s d/M/yyyy"), QStringLiteral("hh.mm.ss a") };
    const QDateTime fallBack = QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC);
    // Besides ordinary times, the rows hold hours where 12-hour text wraps and years where QDate
    // and ICU can part ways: ICU's Gregorian calendar by default turns Julian before October 1582,
    // QDate does not.
    const struct {
        const char* name;
        QDateTime date;
        // The zone to show the moment in, which may differ from the one it was built in: 23:45 on
        // 31 December in New York is 10:15 on 1 January in Kolkata.
        QByteArray zone;
    } dates[] = {
        { "midnight", local(2026, 1, 1, 0, 0), "America/New_York" },
        { "half past midnight", local(2026, 3, 2, 0, 30, 5), "America/New_York" },
        { "noon", local(2026, 3, 2, 12, 0), "America/New_York" },
        { "after spring forward", local(2026, 3, 8, 3, 0), "America/New_York" },
        { "repeated hour, first", fallBack.addSecs(-3600), "America/New_York" },
        { "repeated hour, second", fallBack, "America/New_York" },
        { "half-hour zone", local(2026, 12, 31, 23, 45), "Asia/Kolkata" },
        { "utc", local(2026, 6, 30, 22, 0), "UTC" },
        { "first gregorian year", QDateTime(QDate(1583, 1, 1), QTime(12, 0), Qt::UTC), "UTC" },
        { "julian date", QDateTime(QDate(1500, 3, 1), QTime(12, 0), Qt::UTC), "UTC" },
        { "last four-digit year", QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::UTC), "UTC" },
        { "five-digit year", QDateTime(QDate(12026, 1, 1), QTime(1, 0), Qt::UTC), "UTC" },
    };
    // Each pattern meets each date: 5 patterns by 12 dates give 60 rows.
    for (const QString& pattern : patterns) {
        for (const auto& d : dates)
            QTest::addRow("%s, %s", qPrintable(pattern), d.name) << pattern << d.date << d.zone;
    }
}

void TestDates::numericPatternsMatchIcu()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, date);
    QFETCH(QByteArray, zone);
    const QTimeZone tz(zone);
    const QString expected = DateFormat::withPattern(pattern, QStringLiteral("en_US"), tz).format(date);
    // Without this, two formatters that both gave empty text would pass as equal.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(DateFormat::withPattern(pattern, QStringLiteral("en_US_POSIX"), tz).format(date), expected);
}

void TestDates::skeletons_data()
{
    QTest::addColumn<QString>("skeleton");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // ICU puts a narrow no-break space, U+202F, before PM in this locale; an ordinary space would
    // not match.
    QTest::newRow("en_US 12h") << "hmm" << QLocale(QLocale::English, QLocale::UnitedStates) << "1:30\u202fPM";
    QTest::newRow("en_US 24h") << "Hmm" << QLocale(QLocale::English, QLocale::UnitedStates) << "13:30";
    QTest::newRow("de 24h") << "Hmm" << QLocale(QLocale::German, QLocale::Germany) << "13:30";
    // A skeleton only names the wanted fields; the locale settles their order and adds the day
    // period, here in front.
    QTest::newRow("ko 12h") << "hmm" << QLocale(QLocale::Korean, QLocale::SouthKorea) << "오후 1:30";
}

void TestDates::skeletons()
{
    QFETCH(QString, skeleton);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const DateFormat f = DateFormat::withSkeleton(skeleton, QStringLiteral("h:mm a"), locale);
    QCOMPARE(f.format(local(2026, 3, 2, 13, 30)), expected);
}

void TestDates::parsesBlockTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("morning") << "10:00 AM" << QTime(10, 0);
    QTest::newRow("noon") << "12:15 PM" << QTime(12, 15);
    // Hour 12 wraps: 12:00 AM is 00:00, while 12:15 PM stays 12:15.
    QTest::newRow("midnight") << "12:00 AM" << QTime(0, 0);
    QTest::newRow("24h text") << "14:00" << QTime();
    // The text must match to its end, so a valid start is not enough.
    QTest::newRow("trailing junk") << "10:00 AMX" << QTime();
}

void TestDates::parsesBlockTimes()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto parsed = DateFormat::withPattern(QStringLiteral("h:mm a"), QStringLiteral("en_US_POSIX")).parse(text);
    QCOMPARE(parsed.has_value(), time.isValid());
    // Only the time of day is compared; the pattern has no date fields, so the date of the result
    // is left unchecked.
    if (parsed)
        QCOMPARE(parsed->toLocalTime().time(), time);
}

void TestDates::isoFormat()
{
    const QDateTime d = QDateTime(QDate(2026, 3, 8), QTime(7, 5, 9, 120), Qt::UTC);
    QCOMPARE(isoFormatter().format(d), QStringLiteral("2026-03-08T07:05:09Z"));
    // Given as local time, 03:05:09 EDT, and still written in UTC. Only the fractional formatter
    // prints the 120 ms; the others drop them.
    QCOMPARE(isoInternetFormatter().format(d.toLocalTime()), QStringLiteral("2026-03-08T07:05:09Z"));
    QCOMPARE(isoFractionalFormatter().format(d), QStringLiteral("2026-03-08T07:05:09.120Z"));
    QCOMPARE(isoUTCFormatter().format(d), QStringLiteral("2026-03-08T07:05:09Z"));
    QCOMPARE(isoDateOnlyFormatter().format(d), QStringLiteral("2026-03-08"));
}

void TestDates::isoParse_data()
{
    // The enum travels as an int, which Qt Test can store without registering a type; isoParse()
    // casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const int internet = int(IsoDateFormatter::Kind::InternetDateTime);
    const int fractional = int(IsoDateFormatter::Kind::FractionalSeconds);
    const int dateOnly = int(IsoDateFormatter::Kind::DateOnly);
    const QDateTime base(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC);
    QTest::newRow("zulu") << internet << "2026-03-08T07:00:00Z" << base;
    // The same moment as the row above: 02:00 at five hours behind UTC is 07:00, and so is 09:00
    // at two hours ahead in the next row.
    QTest::newRow("offset") << internet << "2026-03-08T02:00:00-05:00" << base;
    QTest::newRow("offset no colon") << internet << "2026-03-08T09:00:00+0200" << base;
    QTest::newRow("fraction refused") << internet << "2026-03-08T07:00:00.5Z" << QDateTime();
    QTest::newRow("fraction") << fractional << "2026-03-08T07:00:00.5Z" << base.addMSecs(500);
    // The two kinds do not overlap: one refuses a fraction, the other insists on it.
    QTest::newRow("fraction required") << fractional << "2026-03-08T07:00:00Z" << QDateTime();
    QTest::newRow("no zone") << internet << "2026-03-08T07:00:00" << QDateTime();
    QTest::newRow("bad month") << internet << "2026-13-08T07:00:00Z" << QDateTime();
    QTest::newRow("date only") << dateOnly << "2026-03-08" << QDateTime(QDate(2026, 3, 8), QTime(0, 0), Qt::UTC);
    QTest::newRow("date only with time") << dateOnly << "2026-03-08T07:00:00Z" << QDateTime();
}

void TestDates::isoParse()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto parsed = IsoDateFormatter(IsoDateFormatter::Kind(kind)).parse(text);
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

void TestDates::wallTimes_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("utc");
    QTest::newRow("plain") << QDate(2026, 3, 2) << QTime(9, 0) << QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC);
    // 02:30 does not exist on the spring day: the first time after the gap is 03:00 EDT.
    QTest::newRow("gap") << QDate(2026, 3, 8) << QTime(2, 30) << QDateTime(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC);
    // 01:30 happens twice on the autumn day: the first is still EDT.
    QTest::newRow("repeated") << QDate(2026, 11, 1) << QTime(1, 30)
                              << QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC);
}

void TestDates::wallTimes()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QDateTime, utc);
    // Compared in UTC, because local text could not tell the two 01:30s apart: 05:30 UTC is the
    // first, 06:30 UTC the second. In the gap, 02:30 gives 03:00 and is not moved an hour to
    // 03:30.
    QCOMPARE(wallTime(date, time).toUTC(), utc);
}

void TestDates::logicalDays_data()
{
    // Minutes after local midnight at which a day begins, so 240 is four hours.
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("hours");
    QTest::newRow("midnight start") << 0 << local(2026, 3, 2, 10, 0) << local(2026, 3, 2, 0, 0) << qint64(24);
    QTest::newRow("02:00 belongs to yesterday")
        << 240 << local(2026, 3, 3, 2, 0) << local(2026, 3, 2, 4, 0) << qint64(24);
    QTest::newRow("03:59 still yesterday") << 240 << local(2026, 3, 3, 3, 59) << local(2026, 3, 2, 4, 0) << qint64(24);
    QTest::newRow("04:00 starts today") << 240 << local(2026, 3, 3, 4, 0) << local(2026, 3, 3, 4, 0) << qint64(24);
    QTest::newRow("spring day is 23 hours") << 0 << local(2026, 3, 8, 12, 0) << local(2026, 3, 8, 0, 0) << qint64(23);
    QTest::newRow("autumn day is 25 hours") << 0 << local(2026, 11, 1, 12, 0) << local(2026, 11, 1, 0, 0) << qint64(25);
    // Midnight plus four hours of elapsed time is 05:00 on the spring day.
    QTest::newRow("spring boundary by elapsed time")
        << 240 << local(2026, 3, 8, 4, 30) << local(2026, 3, 7, 4, 0) << qint64(24);
    // Starts at 05:00 EDT, four elapsed hours after midnight, and ends at 04:00 EDT the next day,
    // which leaves 23 hours.
    QTest::newRow("spring day with late start")
        << 240 << local(2026, 3, 8, 5, 0) << local(2026, 3, 8, 5, 0) << qint64(23);
}

void TestDates::logicalDays()
{
    QFETCH(int, dayStart);
    QFETCH(QDateTime, moment);
    QFETCH(QDateTime, start);
    QFETCH(qint64, hours);
    QCOMPARE(logicalday::start(moment, dayStart), start);
    const QDateTime end = logicalday::end(moment, dayStart);
    QCOMPARE(start.secsTo(end), hours * 3600);
    // The end is not part of the day: at 04:00 sharp with a start of 240, the new day has begun.
    QVERIFY(moment >= start && moment < end);
}

void TestDates::logicalDaysTile()
{
    // Over a year with both changes, each day ends where the next begins.
    for (int dayStart : { 0, 90, 240, 1439 }) {
        // Noon lies before a start of 1439 minutes, so that run begins in the day that started on
        // 31 December at 23:59.
        QDateTime moment = local(2026, 1, 1, 12, 0);
        QDateTime previousEnd;
        for (int i = 0; i < 366; ++i) {
            const QDateTime start = logicalday::start(moment, dayStart);
            const QDateTime end = logicalday::end(moment, dayStart);
            if (previousEnd.isValid())
                QCOMPARE(start, previousEnd);
            previousEnd = end;
            // The end must count as part of the next day; if it fell in the day just left, the
            // next start would not equal previousEnd.
            moment = end;
        }
    }
}

void TestDates::dayStartSettingIsClamped_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("minutes");
    QTest::newRow("unset") << QVariant() << 0;
    QTest::newRow("normal") << QVariant(qint64(240)) << 240;
    QTest::newRow("negative") << QVariant(qint64(-5)) << 0;
    QTest::newRow("too late") << QVariant(qint64(2000)) << 1439;
    // Too large for an int: cut to 32 bits before the clamp, 2^53 would become 0 and give 0 in
    // place of 1439.
    QTest::newRow("huge") << QVariant(qint64(9007199254740992LL)) << 1439;
}

void TestDates::dayStartSettingIsClamped()
{
    QFETCH(QVariant, stored);
    QFETCH(int, minutes);
    // A file of its own keeps each row from seeing a value stored by another.
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    d.set(settings::dayStartMinutes.key(), stored);
    QCOMPARE(logicalday::dayStartMinutes(d), minutes);
}

void TestDates::relativeTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("moments ago") << "en_US" << qint64(-30) << "30 seconds ago";
    QTest::newRow("now") << "en_US" << qint64(0) << "now";
    // Units are cut, not rounded: 90 s is one whole minute, and 7259 s further down is two hours.
    QTest::newRow("90 s: whole minutes") << "en_US" << qint64(-90) << "1 minute ago";
    QTest::newRow("two minutes") << "en_US" << qint64(-120) << "2 minutes ago";
    QTest::newRow("ahead") << "en_US" << qint64(2 * 3600 + 59) << "in 2 hours";
    QTest::newRow("a named day") << "en_US" << qint64(-86400 - 3600) << "yesterday";
    QTest::newRow("days") << "en_US" << qint64(-3 * 86400) << "3 days ago";
    QTest::newRow("weeks") << "en_US" << qint64(-15 * 86400) << "2 weeks ago";
    QTest::newRow("German") << "de_DE" << qint64(-90) << "vor 1 Minute";
}

void TestDates::relativeTexts()
{
    QFETCH(QString, locale);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const RelativeDateTimeFormatter format { QLocale(locale) };
    // A fixed now is passed in, so the text does not depend on when the test runs.
    const QDateTime now = local(2026, 3, 2, 9, 0);
    QCOMPARE(format.localizedString(now.addSecs(seconds), now), text);
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"

// Recurrence rules checked against dateutil's rrule over the 42 days the
// store materializes: occurs() day by day, and the occurrences the store
// actually makes (end dates included). Runs in Europe/Berlin.

#include "RecurrenceFixture.h"
#include "model/UserCalendar.h"
#include "platform/LogicalDay.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

// One rule together with the day it starts from and the first day of the window to compare. The
// name doubles as the key of the oracle's answer, so it has to be unique.
struct OracleCase {
    QString name;
    RecurrenceRule::Frequency frequency;
    // May be zero or negative; the cases include both to check that they are handled like the
    // oracle's reading of them.
    qint64 interval;
    // Sunday is 0 and Saturday 6. Some cases carry 7 or -1 on purpose, numbers that name no day.
    QList<qint64> weekdays;
    // Decides which days share a week, and so which ones an every-second-week rule skips.
    Qt::DayOfWeek firstWeekday;
    QDate seed;
    QDate today;
    // A local moment, not a date: with the default hour it is the very start of the day named.
    std::optional<QDateTime> until;
};

QList<OracleCase> cases()
{
    using F = RecurrenceRule::Frequency;
    const Qt::DayOfWeek sun = Qt::Sunday;
    const Qt::DayOfWeek mon = Qt::Monday;
    auto endOf = [](int y, int m, int d, int h = 0) {
        return std::optional<QDateTime>(QDateTime(QDate(y, m, d), QTime(h, 0)));
    };
    // Pairs of cases differ in one input to isolate its effect. Every second week on Sunday and
    // Monday from Monday 2 March 2026, Sunday the 8th is in the seed's week when weeks begin on
    // Monday, but opens the skipped week when they begin on Sunday.
    return {
        { "daily from today", F::daily, 1, {}, sun, { 2026, 3, 2 }, { 2026, 3, 2 }, {} },
        { "daily every 3 from an earlier seed", F::daily, 3, {}, sun, { 2026, 2, 20 }, { 2026, 3, 2 }, {} },
        { "daily every 2 from a later seed", F::daily, 2, {}, sun, { 2026, 3, 10 }, { 2026, 3, 2 }, {} },
        { "daily interval 0", F::daily, 0, {}, sun, { 2026, 3, 1 }, { 2026, 3, 2 }, {} },
        { "daily interval -2", F::daily, -2, {}, sun, { 2026, 3, 1 }, { 2026, 3, 2 }, {} },
        { "daily until a day start", F::daily, 1, {}, sun, { 2026, 3, 1 }, { 2026, 3, 2 }, endOf(2026, 3, 20) },
        { "daily until before today", F::daily, 1, {}, sun, { 2026, 2, 1 }, { 2026, 3, 2 }, endOf(2026, 2, 27) },
        { "daily across the clock change", F::daily, 1, {}, sun, { 2026, 3, 28 }, { 2026, 3, 20 }, {} },
        { "weekly on the seed's weekday", F::weekly, 1, {}, sun, { 2026, 2, 25 }, { 2026, 3, 2 }, {} },
        { "weekly every 2, seed weekday, Monday weeks", F::weekly, 2, {}, mon, { 2026, 3, 1 }, { 2026, 3, 2 }, {} },
        { "weekly every 2, Mon and Wed, Sunday weeks", F::weekly, 2, { 1, 3 }, sun, { 2026, 3, 2 }, { 2026, 3, 2 },
            {} },
        { "weekly every 2, Sun and Mon, Monday weeks", F::weekly, 2, { 0, 1 }, mon, { 2026, 3, 2 }, { 2026, 3, 2 },
            {} },
        { "weekly every 2, Sun and Mon, Sunday weeks", F::weekly, 2, { 0, 1 }, sun, { 2026, 3, 2 }, { 2026, 3, 2 },
            {} },
        { "weekly every 3, four days, Monday weeks", F::weekly, 3, { 0, 2, 4, 6 }, mon, { 2026, 1, 7 }, { 2026, 3, 2 },
            {} },
        { "weekly Mon and Fri until midday", F::weekly, 1, { 1, 5 }, sun, { 2026, 2, 23 }, { 2026, 3, 2 },
            endOf(2026, 3, 27, 12) },
        { "weekly with out-of-range numbers", F::weekly, 1, { 7, -1, 4 }, sun, { 2026, 2, 26 }, { 2026, 3, 2 }, {} },
        { "weekly with only out-of-range numbers", F::weekly, 1, { 7 }, sun, { 2026, 2, 26 }, { 2026, 3, 2 }, {} },
        { "monthly on the 31st", F::monthly, 1, {}, sun, { 2026, 1, 31 }, { 2026, 2, 20 }, {} },
        { "monthly every 2 on the 15th", F::monthly, 2, {}, sun, { 2026, 1, 15 }, { 2026, 2, 1 }, {} },
        { "monthly on the 30th over February", F::monthly, 1, {}, sun, { 2025, 12, 30 }, { 2026, 2, 15 }, {} },
        { "monthly on the 29th", F::monthly, 1, {}, sun, { 2026, 1, 29 }, { 2026, 2, 1 }, {} },
        { "monthly every 5", F::monthly, 5, {}, sun, { 2025, 10, 12 }, { 2026, 3, 1 }, {} },
        { "monthly until the day itself", F::monthly, 1, {}, sun, { 2026, 1, 10 }, { 2026, 3, 1 }, endOf(2026, 3, 10) },
        { "yearly on 29 February, leap year ahead", F::yearly, 1, {}, sun, { 2024, 2, 29 }, { 2028, 2, 10 }, {} },
        { "yearly on 29 February, no leap year", F::yearly, 1, {}, sun, { 2024, 2, 29 }, { 2027, 2, 10 }, {} },
        { "yearly every 3 on 29 February", F::yearly, 3, {}, sun, { 2024, 2, 29 }, { 2028, 2, 10 }, {} },
        { "yearly every 4 on 29 February", F::yearly, 4, {}, sun, { 2024, 2, 29 }, { 2028, 2, 10 }, {} },
        { "yearly every 2", F::yearly, 2, {}, sun, { 2024, 3, 15 }, { 2026, 3, 1 }, {} },
        { "yearly every 2, off year", F::yearly, 2, {}, sun, { 2025, 3, 15 }, { 2026, 3, 1 }, {} },
        { "yearly ended last year", F::yearly, 1, {}, sun, { 2025, 3, 5 }, { 2026, 3, 1 }, endOf(2026, 3, 4) },
    };
}

// Writes the cases in the form the Python script reads. The window length is sent along, so both
// sides cover the same number of days if the constant changes.
QJsonArray casesJson(const QList<OracleCase>& list)
{
    QJsonArray out;
    for (const OracleCase& c : list) {
        QJsonArray days;
        for (qint64 d : c.weekdays)
            days.append(d);
        QJsonObject o {
            { "name", c.name },
            { "freq", RecurrenceRule::frequencyText(c.frequency) },
            { "interval", c.interval },
            { "weekdays", days },
            { "wkst", c.firstWeekday == Qt::Sunday ? 0 : 1 },
            { "seed", c.seed.toString(Qt::ISODate) },
            { "today", c.today.toString(Qt::ISODate) },
            { "days", TaskRecurrence::materializeDayCount },
        };
        // Open-ended rules have no such key. The moment is written as wall-clock time without an
        // offset.
        if (c.until)
            o.insert("until", c.until->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        out.append(o);
    }
    return out;
}

// The weekday list becomes a set, so its order is lost and must not matter to the rule.
RecurrenceRule ruleOf(const OracleCase& c)
{
    RecurrenceRule r;
    r.frequency = c.frequency;
    r.interval = c.interval;
    r.weekdays = QSet<qint64>(c.weekdays.cbegin(), c.weekdays.cend());
    r.endDate = c.until;
    return r;
}

// A missing or non-array value reads as an empty list, the same as a rule with no occurrences in
// the window.
QStringList dates(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& d : v.toArray())
        out.append(d.toString());
    return out;
}

} // namespace

// The oracle script runs once for all cases in initTestCase, and the two tests then look up their
// expected dates in its stored answer by case name.
class TestRecurrenceOracle : public QObject {
    Q_OBJECT

    QJsonObject m_oracle;

private slots:
    void initTestCase()
    {
        // The expected dates and the cases around the clock change assume this zone, so a wrong
        // environment stops the run before anything is compared.
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Berlin"));
        QUORENT_REQUIRE_TOOL("python3");
        QProcess probe;
        // Only tries the import: a non-zero exit code means the module cannot be loaded.
        probe.start(QStringLiteral("python3"), { QStringLiteral("-c"), QStringLiteral("import dateutil.rrule") });
        QVERIFY(probe.waitForFinished(30000));
        if (probe.exitCode() != 0) {
            // On a developer's machine a missing module merely skips the tests. In CI it is a
            // failure, since a skip there could go unnoticed.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("python3-dateutil is missing in CI");
            QSKIP("python3-dateutil not installed");
        }

        QTemporaryFile input;
        QVERIFY(input.open());
        input.write(QJsonDocument(casesJson(cases())).toJson());
        // The script opens the file by name while this process still holds it open, so buffered
        // text has to reach the disk first. The file is removed when input goes out of scope,
        // after the script has finished.
        input.flush();

        QProcess oracle;
        oracle.start(QStringLiteral("python3"), { QStringLiteral(RRULE_ORACLE_SCRIPT), input.fileName() });
        // Returns false when the program does not start or overruns the minute, so the exit code
        // below is read only from a finished process.
        QVERIFY(oracle.waitForFinished(60000));
        QVERIFY2(oracle.exitCode() == 0, oracle.readAllStandardError().constData());
        QJsonParseError err {};
        // Standard output has to be pure JSON; the script's messages belong on standard error,
        // which is shown when it fails.
        const QJsonDocument doc = QJsonDocument::fromJson(oracle.readAllStandardOutput(), &err);
        QVERIFY2(err.error == QJsonParseError::NoError && doc.isObject(), qPrintable(err.errorString()));
        m_oracle = doc.object();
        // Two cases with the same name would collapse into one key of the JSON object, and this
        // count would then fall short.
        QCOMPARE(m_oracle.size(), cases().size());
    }

    void occursAgreesDayByDay()
    {
        for (const OracleCase& c : cases()) {
            const RecurrenceRule rule = ruleOf(c);
            const UserCalendar calendar(QTimeZone::systemTimeZone(), c.firstWeekday);
            QStringList mine;
            for (int i = 0; i < TaskRecurrence::materializeDayCount; ++i) {
                const QDate day = c.today.addDays(i);
                // The candidate day comes first and the seed second. Both are taken at their day
                // start with an offset of 0 minutes, so only dates are being compared.
                if (rule.occurs(logicalday::boundaryOf(day, 0), logicalday::boundaryOf(c.seed, 0), calendar))
                    mine.append(day.toString(Qt::ISODate));
            }
            // The list for the rule without its end date. The other test uses "bounded", because
            // it is the store that applies the end.
            const QStringList expected = dates(m_oracle.value(c.name).toObject().value("all"));
            QVERIFY2(mine == expected,
                qPrintable(
                    QStringLiteral("%1: ours [%2], rrule [%3]").arg(c.name, mine.join(' '), expected.join(' '))));
        }
    }

    void materializedOccurrencesAgree()
    {
        for (const OracleCase& c : cases()) {
            // The store is given no calendar, so the first weekday has to reach it through the
            // default locale: US English for Sunday, German for Monday. This must happen before
            // the fixture is built, and the check after it confirms that it worked.
            QLocale::setDefault(QLocale(c.firstWeekday == Qt::Sunday ? QLocale::English : QLocale::German,
                c.firstWeekday == Qt::Sunday ? QLocale::UnitedStates : QLocale::Germany));
            // A fresh store for each case, with its clock at 9:00 on the first day of the window,
            // so occurrences of one rule cannot mix with those of another.
            StoreFixture f(StoreFixture::Sync::Off, QDateTime(c.today, QTime(9, 0)));
            QCOMPARE(UserCalendar::current().firstWeekday(), c.firstWeekday);
            Task seed;
            seed.id = QUuid::createUuid();
            seed.title = c.name;
            seed.startTime = QDateTime(c.seed, QTime(9, 30));
            seed.endTime = QDateTime(c.seed, QTime(10, 15));
            seed.recurrence = ruleOf(c);
            f.tasks->addTask(seed);

            QStringList mine;
            for (const Task& t : f.tasks->tasks()) {
                // Occurrences point back to their seed through this id. The seed was added without
                // one, so it is passed over here.
                if (t.recurrenceSeedID != seed.id)
                    continue;
                // Occurrences keep the seed's wall-clock time, also on the far side of a clock
                // change, and its length of 45 minutes.
                QCOMPARE(t.startTime->time(), QTime(9, 30));
                QCOMPARE(t.startTime->secsTo(*t.endTime), 45 * 60);
                // The list is not sorted before the comparison, so the store also has to hold the
                // occurrences in date order.
                mine.append(t.startTime->date().toString(Qt::ISODate));
            }
            const QStringList expected = dates(m_oracle.value(c.name).toObject().value("bounded"));
            QVERIFY2(mine == expected,
                qPrintable(
                    QStringLiteral("%1: ours [%2], rrule [%3]").arg(c.name, mine.join(' '), expected.join(' '))));
        }
        // The loop leaves the locale of its last case behind, so it is replaced once all cases are
        // done.
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(TestRecurrenceOracle)
#include "tst_recurrenceoracle.moc"

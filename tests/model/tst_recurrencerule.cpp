// Recurrence matching and texts. Runs in Europe/Berlin (clocks go forward on
// 2026-03-29 at 02:00) so daylight-saving days are covered.

#include "model/Task.h"
#include "model/UserCalendar.h"
#include "platform/LogicalDay.h"

#include <QTest>

using Frequency = RecurrenceRule::Frequency;

Q_DECLARE_METATYPE(Frequency)

class TestRecurrenceRule : public QObject {
    Q_OBJECT

    static RecurrenceRule rule(Frequency f, qint64 interval, const QList<qint64>& days = {})
    {
        RecurrenceRule r;
        r.frequency = f;
        r.interval = interval;
        // Days count from Sunday as 0. Left empty, a weekly rule falls back on the weekday of its
        // seed. No end date is set, so nothing here depends on one.
        r.weekdays = QSet<qint64>(days.cbegin(), days.cend());
        return r;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Berlin"));
        // The expected summaries contain English day names such as Mon and Wed, which come from
        // the default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void calendarCountsWholeWallClockUnits_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("months");
        QTest::addColumn<qint64>("years");
        const QTimeZone berlin("Europe/Berlin");
        auto at = [&](int y, int m, int d, int h = 0, int min = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min), berlin);
        };
        // The date changes, but 10:00 has not come round again, so no whole day has passed.
        QTest::newRow("23 hours are no day") << at(2026, 3, 2, 10) << at(2026, 3, 3, 9) << 0LL << 0LL << 0LL;
        // Midnight to midnight is only 23 elapsed hours here. Dividing seconds by 86400 would give
        // 0, so the count has to follow the calendar.
        QTest::newRow("the 23-hour day is one day") << at(2026, 3, 29) << at(2026, 3, 30) << 1LL << 0LL << 0LL;
        QTest::newRow("the 25-hour day is one day") << at(2026, 10, 25) << at(2026, 10, 26) << 1LL << 0LL << 0LL;
        // 47 hours back is one whole day and a remainder; the remainder is dropped, giving -1 and
        // not -2.
        QTest::newRow("backwards truncates toward zero")
            << at(2026, 3, 3, 9) << at(2026, 3, 1, 10) << -1LL << 0LL << 0LL;
        // One month after 31 January would be 31 February, which is drawn back to the 28th, so
        // that day completes the month. A day earlier does not, as the next row shows.
        QTest::newRow("31 Jan to 28 Feb: month end is pinned")
            << at(2026, 1, 31) << at(2026, 2, 28) << 28LL << 1LL << 0LL;
        QTest::newRow("31 Jan to 27 Feb is no month") << at(2026, 1, 31) << at(2026, 2, 27) << 27LL << 0LL << 0LL;
        // The same pinning for years: 29 February 2024 plus a year falls on 28 February 2025,
        // which also completes twelve months.
        QTest::newRow("leap day to next 28 Feb is a year")
            << at(2024, 2, 29) << at(2025, 2, 28) << 365LL << 12LL << 1LL;
    }
    void calendarCountsWholeWallClockUnits()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, days);
        QFETCH(qint64, months);
        QFETCH(qint64, years);
        const UserCalendar cal(QTimeZone("Europe/Berlin"), Qt::Sunday);
        QCOMPARE(cal.wholeDays(from, to), days);
        QCOMPARE(cal.wholeMonths(from, to), months);
        QCOMPARE(cal.wholeYears(from, to), years);
    }

    void occurs_data()
    {
        QTest::addColumn<RecurrenceRule>("rule");
        QTest::addColumn<QDate>("seed");
        QTest::addColumn<QDate>("candidate");
        QTest::addColumn<int>("firstWeekday");
        // Minutes after midnight at which a day begins, 240 meaning 04:00.
        QTest::addColumn<int>("dayStartMinutes");
        QTest::addColumn<bool>("expected");

        const int sun = Qt::Sunday;
        const int mon = Qt::Monday;
        const QDate monday(2026, 3, 2);
        const QDate wednesday(2026, 3, 4);
        // Puts the expected value before the two settings that most rows leave at their defaults,
        // then streams everything in the order the columns were added. That order has to match,
        // since QTest assigns the values by position.
        auto row = [&](const char* name, const RecurrenceRule& r, QDate seed, QDate candidate, bool expected,
                       int first = Qt::Sunday, int dayStart = 0) {
            QTest::newRow(name) << r << seed << candidate << first << dayStart << expected;
        };

        for (Frequency f : RecurrenceRule::allFrequencies()) {
            const QByteArray name = RecurrenceRule::frequencyText(f).toLatin1();
            // The seed is a Monday and the rule names Monday, so weekday and interval would both
            // fit. The seed's own day is still no occurrence, whatever the frequency, because the
            // seed task already stands for it.
            row(QByteArray(name + " seed day itself").constData(), rule(f, 1, { 1 }), monday, monday, false);
            // Seven days earlier with all weekdays allowed: being before the seed has to be enough
            // to say no.
            row(QByteArray(name + " before the seed").constData(), rule(f, 1, { 0, 1, 2, 3, 4, 5, 6 }), monday,
                monday.addDays(-7), false);
        }

        // Multiples of three days match (3, 6 and 9), and the days between do not.
        row("daily/3 after 3 days", rule(Frequency::daily, 3), monday, monday.addDays(3), true);
        row("daily/3 after 4 days", rule(Frequency::daily, 3), monday, monday.addDays(4), false);
        row("daily/3 after 5 days", rule(Frequency::daily, 3), monday, monday.addDays(5), false);
        row("daily/3 after 6 days", rule(Frequency::daily, 3), monday, monday.addDays(6), true);
        row("daily/3 after 9 days", rule(Frequency::daily, 3), monday, monday.addDays(9), true);
        // An interval below 1 counts as 1. Used as it stands, 0 could not serve as a divisor.
        row("daily interval 0 acts as 1", rule(Frequency::daily, 0), monday, monday.addDays(1), true);
        row("daily interval -2 acts as 1", rule(Frequency::daily, -2), monday, monday.addDays(1), true);
        row("weekly interval -2 acts as 1", rule(Frequency::weekly, -2), monday, monday.addDays(7), true);

        // Without listed days the seed's weekday applies. From Wednesday 4 March, the 11th falls
        // in the skipped week and the 18th matches.
        row("weekly/2 no days, one week on", rule(Frequency::weekly, 2), wednesday, wednesday.addDays(7), false);
        row("weekly/2 no days, two weeks on", rule(Frequency::weekly, 2), wednesday, wednesday.addDays(14), true);
        row("weekly/2 no days, other weekday", rule(Frequency::weekly, 2), wednesday, wednesday.addDays(15), false);
        row("weekly/2 no days, next day", rule(Frequency::weekly, 2), wednesday, wednesday.addDays(1), false);

        // Weeks begin on Sunday here, so the seed's week is 1 to 7 March, the next one is skipped,
        // and 15 to 21 March counts again. Wednesday the 4th therefore matches only two days after
        // the seed.
        const RecurrenceRule monWed = rule(Frequency::weekly, 2, { 1, 3 });
        row("Mon+Wed/2: Wed of seed week", monWed, monday, QDate(2026, 3, 4), true);
        row("Mon+Wed/2: Tue of seed week", monWed, monday, QDate(2026, 3, 3), false);
        row("Mon+Wed/2: Mon next week", monWed, monday, QDate(2026, 3, 9), false);
        row("Mon+Wed/2: Wed next week", monWed, monday, QDate(2026, 3, 11), false);
        row("Mon+Wed/2: Mon in two weeks", monWed, monday, QDate(2026, 3, 16), true);
        row("Mon+Wed/2: Wed in two weeks", monWed, monday, QDate(2026, 3, 18), true);

        const RecurrenceRule sunMon = rule(Frequency::weekly, 2, { 0, 1 });
        // With Monday first, the seed's week is 2 to 8 March and includes this Sunday. With Sunday
        // first, the 8th opens the following week, which is skipped.
        row("Sun+Mon/2: Sunday after, Monday-first week", sunMon, monday, QDate(2026, 3, 8), true, mon);
        row("Sun+Mon/2: Sunday after, Sunday-first week", sunMon, monday, QDate(2026, 3, 8), false, sun);

        // 7 is not wrapped round to Sunday nor -1 to Saturday; such numbers are ignored while the
        // valid 1 keeps working.
        const RecurrenceRule outOfRange = rule(Frequency::weekly, 1, { 7, -1, 1 });
        row("weekday 7 or -1 never matches: Sunday", outOfRange, monday, QDate(2026, 3, 8), false);
        row("weekday 7 or -1 never matches: Saturday", outOfRange, monday, QDate(2026, 3, 7), false);
        row("weekday 7 or -1: Monday still does", outOfRange, monday, QDate(2026, 3, 9), true);

        const QDate jan31(2026, 1, 31);
        // Short months are left out, not moved to their last day. The calendar counts 31 January
        // to 28 February as a whole month, so the month count alone would accept this date and the
        // day of the month has to be compared as well.
        row("monthly 31st: none in February", rule(Frequency::monthly, 1), jan31, QDate(2026, 2, 28), false);
        row("monthly 31st: 31 March", rule(Frequency::monthly, 1), jan31, QDate(2026, 3, 31), true);
        row("monthly 31st: none on 30 April", rule(Frequency::monthly, 1), jan31, QDate(2026, 4, 30), false);
        row("monthly 31st: not on 30 March", rule(Frequency::monthly, 1), jan31, QDate(2026, 3, 30), false);
        row("monthly/2 15th: 15 March", rule(Frequency::monthly, 2), QDate(2026, 1, 15), QDate(2026, 3, 15), true);
        row("monthly/2 15th: 15 February", rule(Frequency::monthly, 2), QDate(2026, 1, 15), QDate(2026, 2, 15), false);
        // The rule lists Wednesday and 15 February 2026 is a Sunday, yet it matches: listed days
        // matter only to weekly rules.
        row("monthly ignores weekdays", rule(Frequency::monthly, 1, { 3 }), QDate(2026, 1, 15), QDate(2026, 2, 15),
            true);

        const QDate leap(2024, 2, 29);
        // As with months, the calendar counts a full year up to this date, but month and day must
        // be those of the seed.
        row("yearly 29 Feb: not 28 Feb 2025", rule(Frequency::yearly, 1), leap, QDate(2025, 2, 28), false);
        row("yearly 29 Feb: not 1 Mar 2025", rule(Frequency::yearly, 1), leap, QDate(2025, 3, 1), false);
        row("yearly 29 Feb: 29 Feb 2028", rule(Frequency::yearly, 1), leap, QDate(2028, 2, 29), true);
        // 2028 is four years on, not a multiple of three. The years 2027, 2030 and 2033 have no 29
        // February, so the first match is 2036, twelve years after the seed.
        row("yearly/3 29 Feb: not 2028", rule(Frequency::yearly, 3), leap, QDate(2028, 2, 29), false);
        row("yearly/3 29 Feb: 2036", rule(Frequency::yearly, 3), leap, QDate(2036, 2, 29), true);
        row("yearly: months differ", rule(Frequency::yearly, 1), QDate(2026, 3, 10), QDate(2027, 4, 10), false);
        row("yearly: next year", rule(Frequency::yearly, 1), QDate(2026, 3, 10), QDate(2027, 3, 10), true);

        // With the day starting at 04:00, the day start of 29 March lies an hour
        // later on the wall clock than on the days around it.
        row("daily with a late day start: into the spring-forward day", rule(Frequency::daily, 1), QDate(2026, 3, 28),
            QDate(2026, 3, 29), true, sun, 240);
        // From 05:00 on the 29th to 04:00 on the 30th is an hour short of a day on the wall clock.
        // A plain count of whole days would give 0 and lose this occurrence.
        row("daily with a late day start: out of the spring-forward day", rule(Frequency::daily, 1), QDate(2026, 3, 29),
            QDate(2026, 3, 30), true, sun, 240);
        // In 2027 the clocks change on 28 March, so the 29th begins at 04:00 again, an hour short
        // of a full year after the seed's 05:00.
        row("yearly with a late day start on the spring-forward day", rule(Frequency::yearly, 1), QDate(2026, 3, 29),
            QDate(2027, 3, 29), true, sun, 240);
        // Both day starts read 04:00, but only 167 hours lie between them, one fewer than in a
        // usual week.
        row("weekly across the spring-forward day", rule(Frequency::weekly, 1), QDate(2026, 3, 25), QDate(2026, 4, 1),
            true, sun, 240);
    }
    void occurs()
    {
        QFETCH(RecurrenceRule, rule);
        QFETCH(QDate, seed);
        QFETCH(QDate, candidate);
        QFETCH(int, firstWeekday);
        QFETCH(int, dayStartMinutes);
        QFETCH(bool, expected);
        const UserCalendar cal(QTimeZone::systemTimeZone(), Qt::DayOfWeek(firstWeekday));
        // Rules work on day starts, not on arbitrary moments, so both dates are turned into their
        // boundaries with the same offset before occurs() sees them.
        const QDateTime from = logicalday::boundaryOf(seed, dayStartMinutes);
        const QDateTime on = logicalday::boundaryOf(candidate, dayStartMinutes);
        QCOMPARE(rule.occurs(on, from, cal), expected);
    }

    void summary_data()
    {
        QTest::addColumn<RecurrenceRule>("rule");
        QTest::addColumn<QString>("expected");
        QTest::newRow("daily") << rule(Frequency::daily, 1) << QStringLiteral("Daily");
        QTest::newRow("every 3 days") << rule(Frequency::daily, 3) << QStringLiteral("Every 3 days");
        QTest::newRow("every 2 days") << rule(Frequency::daily, 2) << QStringLiteral("Every 2 days");
        // Interval 0 reads like interval 1, in line with how occurs() treats it.
        QTest::newRow("weekly, interval 0, no days") << rule(Frequency::weekly, 0) << QStringLiteral("Weekly");
        // The days are kept in a set, which has no order, so the summary has to sort them: 3 and 1
        // become Mon, Wed.
        QTest::newRow("weekly, days sorted")
            << rule(Frequency::weekly, 1, { 3, 1 }) << QStringLiteral("Weekly on Mon, Wed");
        // Sunday is number 0 and therefore comes first, even when it was listed after Saturday.
        QTest::newRow("weekly, week reads from Sunday")
            << rule(Frequency::weekly, 1, { 6, 0 }) << QStringLiteral("Weekly on Sun, Sat");
        QTest::newRow("every 2 weeks with days")
            << rule(Frequency::weekly, 2, { 5, 1 }) << QStringLiteral("Every 2 weeks on Mon, Fri");
        // The same numbers that match no day in occurs() are dropped from the text, leaving no gap
        // or stray comma.
        QTest::newRow("numbers without a name are skipped")
            << rule(Frequency::weekly, 1, { 7, -1, 1 }) << QStringLiteral("Weekly on Mon");
        QTest::newRow("monthly ignores days") << rule(Frequency::monthly, 2, { 2 }) << QStringLiteral("Every 2 months");
        QTest::newRow("yearly") << rule(Frequency::yearly, 1) << QStringLiteral("Yearly");
        QTest::newRow("every 4 years") << rule(Frequency::yearly, 4) << QStringLiteral("Every 4 years");
    }
    void summary()
    {
        QFETCH(RecurrenceRule, rule);
        QFETCH(QString, expected);
        QCOMPARE(rule.summary(), expected);
    }

    void weekdayNamesFollowTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = rule(Frequency::weekly, 1, { 1 }).summary();
        // Put back before the comparison, which returns on failure and would otherwise leave later
        // tests in German.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The expected name is asked from QLocale and not spelled out, since the locale data
        // decides how it is abbreviated. Only the day name is translated; "Weekly on" stays
        // English. QLocale also numbers Monday as 1, but Sunday as 7 where the rule uses 0.
        QCOMPARE(text, QStringLiteral("Weekly on %1").arg(QLocale(QLocale::German).dayName(1, QLocale::ShortFormat)));
    }

    void texts()
    {
        QCOMPARE(RecurrenceRule::displayName(Frequency::daily), QStringLiteral("Daily"));
        QCOMPARE(RecurrenceRule::displayName(Frequency::weekly), QStringLiteral("Weekly"));
        QCOMPARE(RecurrenceRule::displayName(Frequency::monthly), QStringLiteral("Monthly"));
        QCOMPARE(RecurrenceRule::displayName(Frequency::yearly), QStringLiteral("Yearly"));
        // The phrase is the number and the plural unit only; "Every" is not part of it.
        QCOMPARE(RecurrenceRule::intervalPhrase(12, Frequency::monthly), QStringLiteral("12 months"));
        QCOMPARE(RecurrenceRule::intervalPhrase(2, Frequency::weekly), QStringLiteral("2 weeks"));
    }
};

QTEST_GUILESS_MAIN(TestRecurrenceRule)
#include "tst_recurrencerule.moc"

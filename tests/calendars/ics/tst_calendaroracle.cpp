// The calendar folder's occurrences against an independent expansion
// (expand_ics.py: python's dateutil and zoneinfo) over two windows of three
// months, each holding one daylight-saving change of every zone: events in
// Berlin, New York and Sydney, their zones defined in the file or only
// named, and in ten other names of the zone database the file does not
// define; durations and periods of days and weeks, moved and cancelled
// occurrences, moved and cancelled ranges of them (this and the following
// ones), a cancelled series, starts the change skips; with the test's own
// local zone set by ctest (one entry per zone).

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/IndependentExpansion.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

class TestCalendarOracle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void occurrences_data();
    void occurrences();
};

void TestCalendarOracle::initTestCase() { QUORENT_REQUIRE_INDEPENDENT_EXPANSION(); }

void TestCalendarOracle::occurrences_data()
{
    // The events' zone, another zone for dates of their own, the dates of
    // the spring change (a gap) and the autumn one (an hour twice), and the
    // local time that happens twice.
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QDate>("gap");
    QTest::addColumn<QDate>("fold");
    QTest::addColumn<QTime>("twice");
    const QList<std::pair<QDateTime, QDateTime>> windows {
        { QDateTime(QDate(2024, 2, 15), QTime(0, 0), Qt::UTC), QDateTime(QDate(2024, 5, 15), QTime(0, 0), Qt::UTC) },
        { QDateTime(QDate(2024, 9, 15), QTime(0, 0), Qt::UTC), QDateTime(QDate(2024, 12, 15), QTime(0, 0), Qt::UTC) },
    };
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    struct Zone {
        const char* name;
        const char* other;
        QDate gap;
        QDate fold;
        QTime twice;
    };
    const Zone zones[] = {
        { "Europe/Berlin", "America/New_York", QDate(2024, 3, 31), QDate(2024, 10, 27), QTime(2, 30) },
        { "America/New_York", "Europe/Berlin", QDate(2024, 3, 10), QDate(2024, 11, 3), QTime(1, 30) },
        { "Australia/Sydney", "America/New_York", QDate(2024, 10, 6), QDate(2024, 4, 7), QTime(2, 30) },
    };
    for (const Zone& z : zones)
        for (const auto& [from, to] : windows)
            QTest::addRow("%s, %s", z.name, qPrintable(from.date().toString(QStringLiteral("MMMM"))))
                << QString::fromLatin1(z.name) << QString::fromLatin1(z.other) << z.gap << z.fold << z.twice << from
                << to;
}

void TestCalendarOracle::occurrences()
{
    QFETCH(QString, zone);
    QFETCH(QString, other);
    QFETCH(QDate, gap);
    QFETCH(QDate, fold);
    QFETCH(QTime, twice);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);

    const auto day = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };
    // An EXDATE in the other zone that names an occurrence of the Monday rule.
    const QDateTime excluded
        = QDateTime(QDate(2024, 3, 18), QTime(9, 0), QTimeZone(zone.toUtf8())).toTimeZone(QTimeZone(other.toUtf8()));
    // A cancelled occurrence named in the other zone.
    const QDateTime cancelled
        = QDateTime(QDate(2024, 10, 21), QTime(11, 0), QTimeZone(zone.toUtf8())).toTimeZone(QTimeZone(other.toUtf8()));
    // The occurrence a range of changes starts from, named in the other zone.
    const QDateTime rangeStart
        = QDateTime(QDate(2024, 9, 26), QTime(8, 30), QTimeZone(zone.toUtf8())).toTimeZone(QTimeZone(other.toUtf8()));
    const QList<std::pair<QString, QString>> values {
        { "@ZONE@", zone },
        { "@OTHER@", other },
        { "@TWICE@", twice.toString(QStringLiteral("HHmmss")) },
        { "@TWICE_END@", twice.addSecs(3600).toString(QStringLiteral("HHmmss")) },
        { "@GAP@", day(gap) },
        { "@GAP_BEFORE@", day(gap.addDays(-3)) },
        { "@FOLD_BEFORE@", day(fold.addDays(-3)) },
        { "@FOLD_AFTER@", day(fold.addDays(4)) },
        { "@EXDATE_OTHER@", excluded.toString(QStringLiteral("yyyyMMddTHHmmss")) },
        { "@CANCELLED_OTHER@", cancelled.toString(QStringLiteral("yyyyMMddTHHmmss")) },
        { "@RANGE_OTHER@", rangeStart.toString(QStringLiteral("yyyyMMddTHHmmss")) },
    };
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("cal"));
    QVERIFY(QDir().mkpath(folder));
    QStringList files;
    for (const QString& name :
        { QStringLiteral("zoned"), QStringLiteral("plain"), QStringLiteral("names"), QStringLiteral("rules") }) {
        QFile in(QStringLiteral(QUORENT_ORACLE_DATA "/%1.ics.in").arg(name));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        for (const auto& [key, value] : values)
            text.replace(key, value);
        QFile out(QDir(folder).filePath(name + QStringLiteral(".ics")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        files << out.fileName();
    }

    QSet<QString> titles;
    const QList<GoogleCalendarEvent> events = calendarfolder::events(home.path(), {}, from, to);
    for (const GoogleCalendarEvent& e : events)
        titles.insert(e.summary.value_or(QString()));
    const QStringList listed = independent::lines(events);
    QString error;
    const std::optional<QStringList> expected
        = independent::expand(QStringLiteral(QUORENT_ORACLE_SCRIPT), files, from, to, &error);
    QVERIFY2(expected, qPrintable(error));

    // At least 28 of the 42 titles have occurrences in each window: those
    // around a change (every 7 hours, the counted monthly one, days and
    // weeks long, from a time the change skips) only near theirs, the
    // cancelled series never.
    QVERIFY2(titles.size() >= 28, qPrintable(QStringList(titles.cbegin(), titles.cend()).join(u'\n')));
    QVERIFY2(listed == *expected, qPrintable(independent::differences(listed, *expected)));
}

QTEST_GUILESS_MAIN(TestCalendarOracle)
#include "tst_calendaroracle.moc"

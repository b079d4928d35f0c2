// Local calendars as people keep them, read whole: a folder of one event per
// file as CalDAV sync tools store them (each file with its own zone), a
// whole calendar exported as one file, and a folder of three calendars of
// different sizes; every event of the shown day equal to the independent
// expansion (expand_ics.py). Then the caps: a calendar of thousands of tiny
// files beside another, and to-dos past the cap.

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/CalendarShapes.h"
#include "calendars/ics/IndependentExpansion.h"
#include "platform/SettingsCatalog.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace calendarshapes;

namespace {

QDateTime dayStart(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// Every .ics file under `root`, as the script takes them.
QStringList icsFiles(const QString& root)
{
    QStringList files;
    for (const QString& calendar : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& name : QDir(root + u'/' + calendar).entryList({ QStringLiteral("*.ics") }, QDir::Files))
            files << root + u'/' + calendar + u'/' + name;
    return files;
}

// The shown day's events of the folder, read as the app reads it.
QList<GoogleCalendarEvent> shownDay(const QString& root, const QStringList& calendars = {})
{
    calendarfolder::Limits limits;
    limits.maxFileBytes = settings::localCalendarMaxFileBytes.defaultValue();
    return calendarfolder::events(root, calendars, dayStart(kShownDay), dayStart(kShownDay.addDays(1)), limits);
}

// What is wrong with the shown day's events of the folder: not those of the
// independent expansion, fewer than `atLeast`, or something said in the
// log (nothing is left out); nothing when all is right.
std::optional<QString> shownDayWrong(const QString& root, int atLeast)
{
    LogCapture log;
    const QStringList listed = independent::lines(shownDay(root));
    QString error;
    const std::optional<QStringList> expected = independent::expand(QStringLiteral(QUORENT_ORACLE_SCRIPT),
        icsFiles(root), dayStart(kShownDay), dayStart(kShownDay.addDays(1)), &error);
    if (!expected)
        return error;
    if (expected->size() < atLeast)
        return QStringLiteral("only %1 events on the day").arg(expected->size());
    if (listed != *expected)
        return independent::differences(listed, *expected);
    if (!log.warnings().isEmpty())
        return log.warnings().mid(0, 10).join(u'\n');
    return std::nullopt;
}

QByteArray todoFile(const QByteArrayList& todos)
{
    QByteArray body;
    for (const QByteArray& todo : todos)
        body += todo;
    return calendarText(body);
}

QByteArray todo(const QByteArray& uid, const QByteArray& summary, const QByteArray& due)
{
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20240301T101500Z\r\nSUMMARY:" + summary
        + (due.isEmpty() ? QByteArray() : "\r\nDUE:" + due) + "\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n";
}

} // namespace

class TestCalendarLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void perEventFolder_data();
    void perEventFolder();
    void wholeExports_data();
    void wholeExports();
    void calendarsKeepTheirShareOfTheCap();
    void todosPastTheCapSoonestFirst();
};

void TestCalendarLayouts::initTestCase()
{
    QUORENT_REQUIRE_INDEPENDENT_EXPANSION();
    // Shown on Berlin time, as a new user there sees it.
    QCOMPARE(QDateTime(kShownDay, QTime(12, 0)).offsetFromUtc(), 3600);
}

void TestCalendarLayouts::perEventFolder_data()
{
    // How many files, whether each is a weekly meeting on the shown day, and
    // how many events the day must have at least.
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("weeklyOnTheDay");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("1,000 weekly meetings on the day") << 1000 << true << 1000;
    QTest::newRow("3,000 series, all-day and single events in five zones") << 3000 << false << 60;
}

void TestCalendarLayouts::perEventFolder()
{
    QFETCH(int, files);
    QFETCH(bool, weeklyOnTheDay);
    QFETCH(int, atLeast);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(writePerEventFolder(root + QStringLiteral("/personal"), files, weeklyOnTheDay));

    const std::optional<QString> wrong = shownDayWrong(root, atLeast);
    QVERIFY2(!wrong, qPrintable(wrong.value_or(QString())));
}

void TestCalendarLayouts::wholeExports_data()
{
    // Each calendar's name and the number of events its one export holds.
    QTest::addColumn<QStringList>("calendars");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("an export of 20,000 events over ten years") << QStringList { "work" } << QList<int> { 20000 };
    QTest::newRow("three calendars of different sizes")
        << QStringList { "family", "team", "work" } << QList<int> { 3000, 6000, 9000 };
}

void TestCalendarLayouts::wholeExports()
{
    QFETCH(QStringList, calendars);
    QFETCH(QList<int>, events);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    qint64 largest = 0;
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        const QByteArray text = exportCalendar(events.at(i), "c" + QByteArray::number(i));
        largest = std::max<qint64>(largest, text.size());
        QVERIFY(QDir().mkpath(root + u'/' + calendars.at(i)));
        QVERIFY(writeFile(root + u'/' + calendars.at(i) + QStringLiteral("/export.ics"), text));
    }
    // As big as such exports are, some 800 bytes an event: more than the 4 MiB a file once could hold.
    QVERIFY2(largest > 7 * 1024 * 1024, qPrintable(QString::number(largest)));

    const std::optional<QString> wrong = shownDayWrong(root, 20);
    QVERIFY2(!wrong, qPrintable(wrong.value_or(QString())));
}

void TestCalendarLayouts::calendarsKeepTheirShareOfTheCap()
{
    // A calendar of 5,000 tiny files, each one event on the day, and a team
    // calendar of twenty, each a file of its own with its zone.
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/crowd")));
    for (int i = 0; i < 5000; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/crowd/%1.ics").arg(i),
            calendarText("BEGIN:VEVENT\r\nUID:c" + QByteArray::number(i) + "\r\nDTSTART:20240312T"
                + QByteArray::number(100000 + i % 60 * 100) + "\r\nSUMMARY:Crowd\r\nEND:VEVENT\r\n")));
    QVERIFY(writePerEventFolder(root + QStringLiteral("/team"), 20, true));

    calendarfolder::Limits limits;
    limits.maxFileBytes = settings::localCalendarMaxFileBytes.defaultValue();
    QList<calendarfolder::LeftOut> leftOut;
    const QList<GoogleCalendarEvent> events = calendarfolder::events(
        root, {}, dayStart(kShownDay), dayStart(kShownDay.addDays(1)), limits, nullptr, &leftOut);
    int team = 0;
    int crowd = 0;
    for (const GoogleCalendarEvent& e : events)
        (e.calendarId == QLatin1String("team") ? team : crowd) += 1;
    QCOMPARE(team, 20);
    // The crowd keeps what the team left of the read's share, and what it left out is said of it alone.
    QCOMPARE(crowd, int(calendarfolder::Limits().maxEventsPerRead) - 20);
    QCOMPARE(leftOut.size(), 1);
    QCOMPARE(leftOut.first().calendarId, QStringLiteral("crowd"));
    QVERIFY(leftOut.first().capped);
}

void TestCalendarLayouts::todosPastTheCapSoonestFirst()
{
    // 3,001 open to-dos in one file, the one due tomorrow last; a second
    // calendar of twenty to-dos, due later still.
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/inbox")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/shopping")));
    QByteArrayList many;
    for (int i = 0; i < 3000; ++i)
        many << todo("far-" + QByteArray::number(i), "Someday " + QByteArray::number(i),
            i % 10 == 0 ? QByteArray() : dateText(QDate(2026, 1, 1).addDays(i)) + "T090000");
    many << todo("tomorrow", "Due tomorrow", dateText(kShownDay.addDays(1)) + "T090000");
    QVERIFY(writeFile(root + QStringLiteral("/inbox/all.ics"), todoFile(many)));
    for (int i = 0; i < 20; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/shopping/%1.ics").arg(i),
            todoFile({ todo("shop-" + QByteArray::number(i), "Buy " + QByteArray::number(i),
                dateText(QDate(2030, 1, 1).addDays(i)) + "T090000") })));

    const QList<LocalReminder> kept = calendarfolder::incompleteReminders(root);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(kept.first().id, QStringLiteral("tomorrow"));
    int shopping = 0;
    for (const LocalReminder& r : kept)
        shopping += r.calendarId == QLatin1String("shopping");
    QCOMPARE(shopping, 20);
    // The soonest are kept: every one due by the last kept one's date is there.
    QSet<QString> ids;
    QDateTime lastDue;
    for (const LocalReminder& r : kept) {
        ids.insert(r.id);
        if (r.due && r.calendarId == QLatin1String("inbox"))
            lastDue = std::max(lastDue, *r.due);
    }
    for (int i = 0; i < 3000; ++i)
        if (i % 10 != 0 && QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 0)) <= lastDue)
            QVERIFY2(ids.contains(QStringLiteral("far-%1").arg(i)), qPrintable(QStringLiteral("far-%1").arg(i)));
}

QTEST_GUILESS_MAIN(TestCalendarLayouts)
#include "tst_calendarlayouts.moc"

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

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <malloc.h>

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

// What the app may spend on a read, as on a machine `times` slower: the
// allowance of work past what files' own bytes justify, cut down as much.
calendarfolder::Limits slower(int times)
{
    calendarfolder::Limits limits = calendarfolder::Limits::forApp(settings::localCalendarMaxFileBytes.defaultValue());
    limits.extraStepsPerRead /= times;
    limits.zoneStepsPerRead /= times;
    return limits;
}

// The child: reads the folder (the given calendars, or all) `reads` times as
// the app does, giving memory back between reads as the app's trim thread
// does, and prints each read's events as the script lists them after a line
// "read".
int childRead(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    const int reads = QByteArray(argv[3]).toInt();
    QStringList calendars;
    for (int i = 4; i < argc; ++i)
        calendars << QString::fromLocal8Bit(argv[i]);
    const calendarfolder::Limits limits
        = calendarfolder::Limits::forApp(settings::localCalendarMaxFileBytes.defaultValue());
    for (int i = 0; i < reads; ++i) {
        if (i > 0)
            malloc_trim(0);
        const QList<GoogleCalendarEvent> events
            = calendarfolder::events(root, calendars, dayStart(kShownDay), dayStart(kShownDay.addDays(1)), limits);
        std::printf("read\n");
        for (const QString& line : independent::lines(events))
            std::printf("%s\n", line.toUtf8().constData());
    }
    return 0;
}

// Each read's events of a child reading as childRead() with `arguments`,
// and `environment` besides its own; nothing when it fails.
std::optional<QList<QStringList>> readInChild(const QStringList& arguments, const QStringList& environment = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--read") } + arguments);
    if (!child.waitForFinished(240000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    QList<QStringList> reads;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line == QLatin1String("read"))
            reads << QStringList();
        else if (!reads.isEmpty())
            reads.last() << line;
    }
    return reads;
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
    void exportBesideSyncedFolder_data();
    void exportBesideSyncedFolder();
    void slowDisk();
    void slowerMachine();

private:
    // A 16 MB export of 20,012 events beside a folder of 3,000 files of one
    // event each, as a sync tool keeps them; made once, and the shown day's
    // events of both, and of the synced folder alone, as the independent
    // expansion lists them.
    QTemporaryDir m_home;
    QString m_root;
    QStringList m_expected;
    QStringList m_expectedSynced;
};

void TestCalendarLayouts::initTestCase()
{
    QUORENT_REQUIRE_INDEPENDENT_EXPANSION();
    // Shown on Berlin time, as a new user there sees it.
    QCOMPARE(QDateTime(kShownDay, QTime(12, 0)).offsetFromUtc(), 3600);

    m_root = m_home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/work")));
    QVERIFY(writeFile(m_root + QStringLiteral("/work/export.ics"), exportCalendar(20012)));
    QVERIFY(writePerEventFolder(m_root + QStringLiteral("/synced"), 3000, false));
    QString error;
    const std::optional<QStringList> all = independent::expand(QStringLiteral(QUORENT_ORACLE_SCRIPT), icsFiles(m_root),
        dayStart(kShownDay), dayStart(kShownDay.addDays(1)), &error);
    QVERIFY2(all, qPrintable(error));
    m_expected = *all;
    const std::optional<QStringList> synced = independent::expand(QStringLiteral(QUORENT_ORACLE_SCRIPT),
        icsFiles(m_root).filter(QStringLiteral("/synced/")), dayStart(kShownDay), dayStart(kShownDay.addDays(1)),
        &error);
    QVERIFY2(synced, qPrintable(error));
    m_expectedSynced = *synced;
    // Both calendars have events on the day, the export some twenty.
    QVERIFY2(m_expectedSynced.size() >= 60, qPrintable(QString::number(m_expectedSynced.size())));
    QVERIFY2(m_expected.size() >= m_expectedSynced.size() + 20, qPrintable(QString::number(m_expected.size())));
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

void TestCalendarLayouts::exportBesideSyncedFolder_data()
{
    // How many reads one process makes, memory given back between them.
    QTest::addColumn<int>("reads");
    QTest::newRow("the first read in a fresh process") << 1;
    QTest::newRow("reads after memory is given back") << 3;
}

void TestCalendarLayouts::exportBesideSyncedFolder()
{
    QFETCH(int, reads);
    const std::optional<QList<QStringList>> read = readInChild({ m_root, QString::number(reads) });
    QVERIFY2(read, "the child failed");
    QCOMPARE(read->size(), reads);
    for (const QStringList& listed : *read)
        QVERIFY2(listed == m_expected, qPrintable(independent::differences(listed, m_expected)));
}

void TestCalendarLayouts::slowDisk()
{
    // Every open of the folder's files takes 3 ms, as on a network home.
    const std::optional<QList<QStringList>> read
        = readInChild({ m_root, QStringLiteral("1"), QStringLiteral("synced") },
            { QStringLiteral("LD_PRELOAD=" QUORENT_SLOW_OPEN), QStringLiteral("QUORENT_SLOW_OPEN_MS=3"),
                QStringLiteral("QUORENT_SLOW_OPEN_UNDER=") + m_root });
    QVERIFY2(read, "the child failed");
    QCOMPARE(read->size(), 1);
    QVERIFY2(read->first() == m_expectedSynced, qPrintable(independent::differences(read->first(), m_expectedSynced)));
}

void TestCalendarLayouts::slowerMachine()
{
    QList<calendarfolder::LeftOut> leftOut;
    const QStringList listed = independent::lines(calendarfolder::events(
        m_root, {}, dayStart(kShownDay), dayStart(kShownDay.addDays(1)), slower(4), nullptr, &leftOut));
    QVERIFY2(listed == m_expected, qPrintable(independent::differences(listed, m_expected)));
    QVERIFY(leftOut.isEmpty());
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--read") == 0)
        return childRead(argc, argv);
    QCoreApplication app(argc, argv);
    TestCalendarLayouts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarlayouts.moc"

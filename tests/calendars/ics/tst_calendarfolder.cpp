// Reading the local calendar folder (vdir of .ics files): one day's events
// with recurrences expanded, checked by hand and against khal, bad files,
// and the open to-dos.

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/CalendarShapes.h"
#include "support/LogCapture.h"
#include "support/OwnTime.h"
#include "support/TestSupport.h"
#include "support/UnreadableFolder.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {
QString fixture() { return QStringLiteral(QUORENT_CALENDAR_FIXTURE); }

QDateTime dayStart(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// One event as khal's "{start}|{end}|{title}" prints it: an all-day event as
// its first and last dates, a timed one as local wall times.
QString line(const GoogleCalendarEvent& e)
{
    const bool allDay
        = e.start.time() == QTime(0, 0) && e.end.time() == QTime(0, 0) && e.end > e.start && e.start.daysTo(e.end) >= 1;
    const QString start
        = allDay ? e.start.date().toString(Qt::ISODate) : e.start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString end
        = allDay ? e.end.date().addDays(-1).toString(Qt::ISODate) : e.end.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return start + QLatin1Char('|') + end + QLatin1Char('|') + e.summary.value_or(QString());
}

QStringList lines(const QList<GoogleCalendarEvent>& events)
{
    QStringList out;
    for (const GoogleCalendarEvent& e : events)
        out << line(e);
    return out;
}

// What `khal list` prints for `days` days from `date` over the given
// calendars of `root`, on Berlin time; nothing when khal fails.
std::optional<QStringList> khalList(const QString& root, const QStringList& calendars, const QDate& date, int days)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QString sections;
    for (const QString& calendar : calendars)
        sections += QStringLiteral("[[%1]]\npath = %2/%1\ntype = calendar\n").arg(calendar, root);
    const QString config = home.filePath(QStringLiteral("config"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(QStringLiteral("[calendars]\n%1"
                              "[sqlite]\npath = %2/khal.db\n"
                              "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                              "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                              "local_timezone = Europe/Berlin\ndefault_timezone = Europe/Berlin\n")
                   .arg(sections, home.path())
                   .toUtf8());
    file.close();

    QProcess khal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    khal.setProcessEnvironment(env);
    khal.start(QStringLiteral("khal"),
        { QStringLiteral("-c"), config, QStringLiteral("list"), QStringLiteral("--format"),
            QStringLiteral("{start}|{end}|{title}"), QStringLiteral("--day-format"), QString(),
            date.toString(Qt::ISODate), QStringLiteral("%1d").arg(days) });
    if (!khal.waitForFinished(60000) || khal.exitStatus() != QProcess::NormalExit || khal.exitCode() != 0) {
        qWarning() << "khal failed:" << khal.readAllStandardError();
        return std::nullopt;
    }
    QStringList printed = QString::fromUtf8(khal.readAllStandardOutput()).split(QLatin1Char('\n'));
    printed.removeAll(QString());
    return printed;
}

QList<GoogleCalendarEvent> day(const QDate& date, const QStringList& calendars = { "work", "misc" })
{
    return calendarfolder::events(fixture(), calendars, dayStart(date), dayStart(date.addDays(1)));
}
} // namespace

class TestCalendarFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dayEvents_data();
    void dayEvents();
    void matchesKhal_data() { dayEvents_data(); }
    void matchesKhal();
    void recordFields();
    void badFilesAreSkipped();
    void calendars();
    void normalizedColor_data();
    void normalizedColor();
    void openReminders();
    void folderThatCannotBeReadIsNoEmptyFolder_data();
    void folderThatCannotBeReadIsNoEmptyFolder();
    void hostileEntriesCostLittle_data();
    void hostileEntriesCostLittle();
    void everyRuleAndDateCounts_data();
    void everyRuleAndDateCounts();
    void costlyRulesAreBounded_data();
    void costlyRulesAreBounded();
    void costlyFilesLeaveTheOthers_data();
    void costlyFilesLeaveTheOthers();
    void crowdedFilesAreCapped_data();
    void crowdedFilesAreCapped();
    void zonedTimes_data();
    void zonedTimes();
    void zoneNames_data();
    void zoneNames();
    void cancelledEvents_data();
    void cancelledEvents();
    void thisAndFuture_data();
    void thisAndFuture();
    void leftOutPerCalendar_data();
    void leftOutPerCalendar();
    void todosPastTheCapAreNamed();
};

void TestCalendarFolder::initTestCase()
{
    // The fixture's DST day is Berlin's; the test's local zone must be too.
    QCOMPARE(QDateTime(QDate(2024, 3, 31), QTime(12, 0)).offsetFromUtc(), 7200);
}

void TestCalendarFolder::dayEvents_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("weekly occurrence and a rule without end since 2000")
        << QDate(2024, 3, 17)
        << QStringList { "2024-03-17 08:00|2024-03-17 08:15|Vitamins", "2024-03-17 09:00|2024-03-17 09:30|Standup" };
    QTest::newRow("excluded occurrence") << QDate(2024, 3, 24)
                                         << QStringList { "2024-03-24 08:00|2024-03-24 08:15|Vitamins" };
    // 23 hours: the night shift runs 01:00 to 04:00 on the clock (two real
    // hours); the standup is overridden, and a UTC event lands at 17:00 CEST.
    QTest::newRow("DST day: all-day, override, UTC, no VTIMEZONE")
        << QDate(2024, 3, 31)
        << QStringList { "2024-03-31|2024-03-31|Easter", "2024-03-31 01:00|2024-03-31 04:00|Night shift",
               "2024-03-31 08:00|2024-03-31 08:15|Vitamins", "2024-03-31 10:30|2024-03-31 11:00|Standup (moved)",
               "2024-03-31 14:00|2024-03-31 15:00|Dentist", "2024-03-31 17:00|2024-03-31 18:00|Call with Tokyo" };
    QTest::newRow("all-day event ends at midnight")
        << QDate(2024, 4, 1) << QStringList { "2024-04-01 08:00|2024-04-01 08:15|Vitamins" };
}

void TestCalendarFolder::dayEvents()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, expected);
    QCOMPARE(lines(day(date)), expected);
}

void TestCalendarFolder::matchesKhal()
{
    QUORENT_REQUIRE_TOOL("khal");
    QFETCH(QDate, date);
    const std::optional<QStringList> printed = khalList(fixture(), { "work", "misc" }, date, 1);
    QVERIFY(printed);
    QCOMPARE(lines(day(date)), *printed);
}

void TestCalendarFolder::recordFields()
{
    const QList<GoogleCalendarEvent> events = day(QDate(2024, 3, 31));
    QCOMPARE(events.size(), 6);
    for (const GoogleCalendarEvent& e : events) {
        QVERIFY2(e.id.startsWith(QStringLiteral("apple-")), qPrintable(e.id));
        if (e.calendarId == QStringLiteral("work")) {
            QCOMPARE(e.calendarName, std::optional<QString>(QStringLiteral("Work")));
            // Written lower-case in the folder, published as #RRGGBB.
            QCOMPARE(e.calendarColor, std::optional<QString>(QStringLiteral("#3A87AD")));
        } else {
            // No name and no colour files: the folder's name and no colour.
            QCOMPARE(e.calendarId, QStringLiteral("misc"));
            QCOMPARE(e.calendarName, std::optional<QString>(QStringLiteral("misc")));
            QCOMPARE(e.calendarColor, std::nullopt);
        }
    }
    // Every occurrence of a rule keeps the event's id; an override too.
    QCOMPARE(events.at(3).id, QStringLiteral("apple-standup"));
    QCOMPARE(events.at(2).id, QStringLiteral("apple-vitamins"));
    // The DST night: three hours on the clock, two in fact.
    QCOMPARE(events.at(1).start.secsTo(events.at(1).end), 2 * 3600);
}

void TestCalendarFolder::badFilesAreSkipped()
{
    QElapsedTimer timer;
    timer.start();
    const QList<GoogleCalendarEvent> events = day(QDate(2024, 3, 31), { "broken" });
    // A rule every twelve hours since 1990 is walked only near the day.
    QVERIFY2(timer.elapsed() < 5000, "an endless rule was walked from its start");
    // The file that does not parse and the event without a start are
    // skipped; the calendar's other events still show.
    QCOMPARE(lines(events),
        QStringList({ "2024-03-31 01:00|2024-03-31 01:00|Every minute", "2024-03-31 10:00|2024-03-31 11:00|Survivor",
            "2024-03-31 14:00|2024-03-31 14:00|Every minute" }));
    for (const GoogleCalendarEvent& e : events)
        QCOMPARE(e.calendarColor, std::nullopt);
}

void TestCalendarFolder::calendars()
{
    const QList<LocalCalendar> list = calendarfolder::calendars(fixture());
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0), (LocalCalendar { "broken", "Broken", std::nullopt }));
    QCOMPARE(list.at(1), (LocalCalendar { "misc", "misc", std::nullopt }));
    QCOMPARE(list.at(2), (LocalCalendar { "work", "Work", QStringLiteral("#3A87AD") }));
}

void TestCalendarFolder::normalizedColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower case") << "#a1b2c3"
                                << "#A1B2C3";
    QTest::newRow("with alpha") << "#A1B2C3FF"
                                << "#A1B2C3";
    QTest::newRow("surrounding blanks") << "  #00ff00 "
                                        << "#00FF00";
    QTest::newRow("no hash") << "a1b2c3" << QString();
    QTest::newRow("short") << "#abc" << QString();
    QTest::newRow("not hex") << "#12345G" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestCalendarFolder::normalizedColor()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QString> color = calendarfolder::normalizedColor(text);
    QCOMPARE(color.value_or(QString()), expected);
}

void TestCalendarFolder::openReminders()
{
    const QList<LocalReminder> reminders = calendarfolder::incompleteReminders(fixture());
    QStringList ids;
    for (const LocalReminder& r : reminders)
        ids << r.id;
    // By due date; two equal due dates keep file order; no due date last;
    // a completed to-do is left out.
    QCOMPARE(ids, QStringList({ "todo-taxes", "todo-bike", "todo-untitled", "todo-plants" }));
    QCOMPARE(reminders.at(0).due, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 20), QTime(0, 0))));
    QCOMPARE(reminders.at(0).title, std::optional<QString>(QStringLiteral("File taxes")));
    QCOMPARE(reminders.at(1).due,
        std::optional<QDateTime>(QDateTime(QDate(2024, 4, 1), QTime(10, 0), QTimeZone::utc()).toLocalTime()));
    QCOMPARE(reminders.at(2).title, std::nullopt);
    QCOMPARE(reminders.at(3).due, std::nullopt);
    QCOMPARE(reminders.at(3).calendarId, QStringLiteral("misc"));
}

void TestCalendarFolder::folderThatCannotBeReadIsNoEmptyFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << false << int(calendarfolder::FolderProblem::Kind::missing);
    QTest::newRow("unreadable") << true << int(calendarfolder::FolderProblem::Kind::unreadable);
}

// The folder may go between the look before a read and the read: the read
// itself says so, so no calendar reads as emptied.
void TestCalendarFolder::folderThatCannotBeReadIsNoEmptyFolder()
{
    QFETCH(bool, exists);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("calendars"));
    std::optional<UnreadableFolder> guard;
    if (exists) {
        QVERIFY(QDir().mkpath(root + QStringLiteral("/work")));
        QFile file(root + QStringLiteral("/work/a.ics"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240331T100000\r\n"
                   "SUMMARY:A\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        file.close();
        QVERIFY(openToAll(dir.path()));
        guard.emplace(root);
        QVERIFY2(guard->isUnreadable(), qPrintable(guard->why()));
    }
    QVERIFY(calendarfolder::calendars(root).isEmpty());
    QList<calendarfolder::FolderProblem> eventProblems;
    QVERIFY(
        calendarfolder::events(root, {}, dayStart(QDate(2024, 3, 31)), dayStart(QDate(2024, 4, 1)), {}, &eventProblems)
            .isEmpty());
    QList<calendarfolder::FolderProblem> todoProblems;
    QVERIFY(calendarfolder::incompleteReminders(root, {}, &todoProblems).isEmpty());
    for (const QList<calendarfolder::FolderProblem>& problems : { eventProblems, todoProblems }) {
        const std::optional<calendarfolder::FolderProblem> problem = calendarfolder::folderItself(problems);
        QVERIFY(problem);
        QCOMPARE(int(problem->kind), kind);
        QCOMPARE(problem->reason.isEmpty(), !exists);
    }
}

namespace {

QByteArray calendarText(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray eventText(const QByteArray& uid, const QByteArray& title, const QByteArray& extra = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240312T090000\r\n"
        + "DTEND:20240312T091500\r\nSUMMARY:" + title + "\r\n" + extra + "END:VEVENT\r\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

long maxResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

void TestCalendarFolder::hostileEntriesCostLittle_data()
{
    QTest::addColumn<QString>("entry");
    // What the log says of it, and how many of its occurrences are listed.
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("listed");
    QTest::newRow("link to /dev/zero")
        << "zero"
        << "In cal: skipped 1 file(s) that could not be read: zero.ics: a link is not followed" << 0;
    QTest::newRow("FIFO") << "fifo"
                          << "In cal: skipped 1 file(s) that could not be read: fifo.ics: not a regular file" << 0;
    QTest::newRow("a file past the size bound")
        << "big"
        << "In cal: skipped 1 file(s) larger than the limit of 67108864 bytes: big.ics (68157440 bytes)" << 0;
    QTest::newRow("SECONDLY rule") << "secondly"
                                   << "In cal: listed only the first 96 occurrences of 1 event(s), of secondly.ics"
                                   << 96;
    QTest::newRow("symlink loop")
        << "loop"
        << "In cal: skipped 1 file(s) that could not be read: loop.ics: a link is not followed" << 0;
    QTest::newRow("link pointing outside")
        << "outside"
        << "In cal: skipped 1 file(s) that could not be read: outside.ics: a link is not followed" << 0;
    QTest::newRow("calendar folder linked outside") << "linked folder"
                                                    << "Skipped linked: a link is not followed" << 0;
}

void TestCalendarFolder::hostileEntriesCostLittle()
{
    QFETCH(QString, entry);
    QFETCH(QString, logged);
    QFETCH(int, listed);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    const QString cal = root + QStringLiteral("/cal");
    QVERIFY(QDir().mkpath(cal));
    QVERIFY(writeFile(cal + QStringLiteral("/good.ics"), calendarText(eventText("good", "Good"))));
    // Something outside the folder that must never be read.
    const QString outside = home.filePath(QStringLiteral("secret"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeFile(outside + QStringLiteral("/secret.ics"), calendarText(eventText("secret", "Secret"))));

    const QByteArray at = QFile::encodeName(cal + u'/' + entry + QStringLiteral(".ics"));
    if (entry == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", at.constData()), 0);
    } else if (entry == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(at.constData(), 0600), 0);
    } else if (entry == QLatin1String("big")) {
        // A calendar that parses, grown (sparse) to 65 MiB.
        QVERIFY(writeFile(QFile::decodeName(at), calendarText(eventText("big", "Big"))));
        QVERIFY(QFile::resize(QFile::decodeName(at), 65 * 1024 * 1024));
    } else if (entry == QLatin1String("secondly")) {
        QVERIFY(writeFile(QFile::decodeName(at), calendarText(eventText("tick", "Tick", "RRULE:FREQ=SECONDLY\r\n"))));
    } else if (entry == QLatin1String("loop")) {
        QCOMPARE(::symlink(at.constData(), at.constData()), 0);
    } else if (entry == QLatin1String("outside")) {
        QCOMPARE(::symlink(QFile::encodeName(outside + QStringLiteral("/secret.ics")).constData(), at.constData()), 0);
    } else {
        QCOMPARE(::symlink(QFile::encodeName(outside).constData(),
                     QFile::encodeName(root + QStringLiteral("/linked")).constData()),
            0);
    }

    LogCapture log;
    const long residentBefore = maxResidentKiB();
    QElapsedTimer timer;
    timer.start();
    const QList<GoogleCalendarEvent> events
        = calendarfolder::events(root, {}, dayStart(QDate(2024, 3, 12)), dayStart(QDate(2024, 3, 13)));
    const QList<LocalReminder> reminders = calendarfolder::incompleteReminders(root);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(maxResidentKiB() - residentBefore < 32 * 1024, "reading took more than 32 MiB");

    int good = 0;
    int others = 0;
    for (const GoogleCalendarEvent& e : events) {
        QVERIFY2(e.summary != QStringLiteral("Secret"), "an event outside the folder was read");
        (e.summary == QStringLiteral("Good") ? good : others) += 1;
    }
    QCOMPARE(good, 1);
    QCOMPARE(others, listed);
    QVERIFY(reminders.isEmpty());
    QVERIFY2(log.contains(logged), qPrintable(log.lines().join(u'\n')));
}

void TestCalendarFolder::everyRuleAndDateCounts_data()
{
    // The event's start and end, its rules, its extra and excluded dates.
    QTest::addColumn<QByteArray>("span");
    QTest::addColumn<QByteArrayList>("rules");
    QTest::addColumn<QByteArray>("dates");
    QTest::addColumn<QStringList>("expected");
    // Mondays from the 4th (three), Thursdays to the 21st, two extra dates,
    // and two of the rules' dates left out.
    const QStringList weekly { "2024-03-04 09:00|2024-03-04 09:30|Both", "2024-03-05 09:00|2024-03-05 09:30|Both",
        "2024-03-06 12:00|2024-03-06 12:30|Both", "2024-03-07 09:00|2024-03-07 09:30|Both",
        "2024-03-18 09:00|2024-03-18 09:30|Both", "2024-03-21 09:00|2024-03-21 09:30|Both" };
    QTest::newRow("local times") << QByteArray("DTSTART:20240304T090000\r\nDTEND:20240304T093000\r\n")
                                 << QByteArrayList { "FREQ=WEEKLY;BYDAY=MO;COUNT=3",
                                        "FREQ=WEEKLY;BYDAY=TH;UNTIL=20240322T000000" }
                                 << QByteArray("RDATE:20240305T090000\r\nRDATE:20240306T120000\r\n"
                                               "EXDATE:20240311T090000\r\nEXDATE:20240314T090000\r\n")
                                 << weekly;
    QTest::newRow("UTC times") << QByteArray("DTSTART:20240304T080000Z\r\nDTEND:20240304T083000Z\r\n")
                               << QByteArrayList { "FREQ=WEEKLY;BYDAY=MO;COUNT=3",
                                      "FREQ=WEEKLY;BYDAY=TH;UNTIL=20240322T000000Z" }
                               << QByteArray("RDATE:20240305T080000Z\r\nRDATE:20240306T110000Z\r\n"
                                             "EXDATE:20240311T080000Z\r\nEXDATE:20240314T080000Z\r\n")
                               << weekly;
    // A counted rule searched minute by minute from a month before (in many
    // slices), and one every 97 hours that is reckoned to the window.
    QTest::newRow("walked from the start")
        << QByteArray("DTSTART:20240205T090000\r\nDTEND:20240205T093000\r\n")
        << QByteArrayList { "FREQ=MINUTELY;BYDAY=MO;BYHOUR=9;BYMINUTE=0;COUNT=6", "FREQ=HOURLY;INTERVAL=97;COUNT=300" }
        << QByteArray("RDATE:20240320T090000\r\nEXDATE:20240311T090000\r\n")
        << QStringList { "2024-03-04 09:00|2024-03-04 09:30|Both", "2024-03-04 16:00|2024-03-04 16:30|Both",
               "2024-03-08 17:00|2024-03-08 17:30|Both", "2024-03-12 18:00|2024-03-12 18:30|Both",
               "2024-03-16 19:00|2024-03-16 19:30|Both", "2024-03-20 09:00|2024-03-20 09:30|Both",
               "2024-03-20 20:00|2024-03-20 20:30|Both", "2024-03-24 21:00|2024-03-24 21:30|Both" };
    // Every seventh day twice, the 20th of two months; one extra date is
    // also excluded.
    QTest::newRow("all-day") << QByteArray("DTSTART;VALUE=DATE:20240304\r\nDTEND;VALUE=DATE:20240305\r\n")
                             << QByteArrayList { "FREQ=DAILY;INTERVAL=7;COUNT=2", "FREQ=MONTHLY;BYMONTHDAY=20;COUNT=2" }
                             << QByteArray("RDATE;VALUE=DATE:20240308\r\nRDATE;VALUE=DATE:20240309\r\n"
                                           "EXDATE;VALUE=DATE:20240311\r\nEXDATE;VALUE=DATE:20240309\r\n")
                             << QStringList { "2024-03-04|2024-03-04|Both", "2024-03-08|2024-03-08|Both",
                                    "2024-03-20|2024-03-20|Both" };
}

void TestCalendarFolder::everyRuleAndDateCounts()
{
    QFETCH(QByteArray, span);
    QFETCH(QByteArrayList, rules);
    QFETCH(QByteArray, dates);
    QFETCH(QStringList, expected);
    const auto event = [&](const QByteArray& uid, const QByteArrayList& eventRules) {
        // The title last: reading it must not lose the rules and dates before it.
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240301T000000Z\r\n" + span
            + "RRULE:" + eventRules.join("\r\nRRULE:") + "\r\n" + dates + "SUMMARY:Both\r\nEND:VEVENT\r\n";
    };
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    QVERIFY(writeFile(root + QStringLiteral("/cal/both.ics"), calendarText(event("both", rules))));
    const QDate first(2024, 3, 4);
    const int days = 21;
    const QStringList listed = lines(calendarfolder::events(root, {}, dayStart(first), dayStart(first.addDays(days))));
    QCOMPARE(listed, expected);

    // khal refuses an event with more than one rule, so it reads the same
    // rules as one event each, with the same dates; what both list is ours.
    QUORENT_REQUIRE_TOOL("khal");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/split")));
    for (qsizetype i = 0; i < rules.size(); ++i)
        QVERIFY(writeFile(root + QStringLiteral("/split/rule%1.ics").arg(i),
            calendarText(event("rule" + QByteArray::number(i), { rules.at(i) }))));
    std::optional<QStringList> printed = khalList(root, { "split" }, first, days);
    QVERIFY(printed);
    printed->removeDuplicates();
    QCOMPARE(listed, *printed);
}

namespace {

// `count` events, each with the given start and rule.
QByteArray ruleEvents(const QByteArray& prefix, int count, const QByteArray& start, const QByteArray& rule)
{
    QByteArray events;
    for (int i = 0; i < count; ++i)
        events += "BEGIN:VEVENT\r\nUID:" + prefix + QByteArray::number(i) + "\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:"
            + start + "\r\nRRULE:" + rule + "\r\nSUMMARY:" + prefix + "\r\nEND:VEVENT\r\n";
    return events;
}

// Rules that cost much to walk unless skipped well, a few that cannot be
// skipped (a counted rule matching once a day from 1990 to 2017, counted
// to its end), and plain weekly events, repeated up to `bytes`.
QByteArray mixedCalendar(qsizetype bytes)
{
    const QByteArray kinds[] = {
        ruleEvents("Mixed", 1, "19700101T000000Z", "FREQ=SECONDLY;COUNT=300000"),
        ruleEvents("Mixed", 1, "19700101T000000", "FREQ=HOURLY;UNTIL=29991231T000000Z;BYDAY=1MO"),
        ruleEvents("Mixed", 1, "19700101T000000", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"),
        ruleEvents("Mixed", 1, "19700101T000000", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"),
        ruleEvents("Mixed", 1, "19900101T090000", "FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0;COUNT=10000"),
        ruleEvents("Mixed", 1, "19700101T000000", "FREQ=HOURLY;BYDAY=FR;BYMONTHDAY=13;COUNT=1000"),
        ruleEvents("Weekly", 1, "20240101T100000", "FREQ=WEEKLY"),
    };
    QByteArray events;
    const QByteArray frame = calendarText({});
    for (qsizetype i = 0;; ++i) {
        const QByteArray& next = kinds[i % std::size(kinds)];
        if (frame.size() + events.size() + next.size() > bytes)
            break;
        events += next;
    }
    return calendarText(events);
}

} // namespace

void TestCalendarFolder::costlyRulesAreBounded_data()
{
    QTest::addColumn<QStringList>("files");
    // The read's allowance of work past files' guarantees, other than the
    // default (0 keeps the default, less than 0 allows none).
    QTest::addColumn<qint64>("extraSteps");
    // The file the log names as cut short, if any; how many of the two
    // small files' events are listed.
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("good");

    // Skipped forward or reckoned, these take few steps beyond the file's
    // scan and parse (some 400,000); walked from 1970 they would take
    // hundreds of millions.
    QTest::newRow("1,000 SECONDLY;COUNT=300000 from 1970, few steps allowed")
        << QStringList { "secondly" } << qint64(600000) << QString() << 2;
    QTest::newRow("1,000 hourly to 2999 on the first Monday, few steps allowed")
        << QStringList { "hourly" } << qint64(600000) << QString() << 2;
    QTest::newRow("4 MiB of mixed rules: steps run out")
        << QStringList { "mixed" } << qint64(0) << QStringLiteral("mixed.ics") << 2;
    // The defaults.
    QTest::newRow("all three, default limits")
        << QStringList { "secondly", "hourly", "mixed" } << qint64(0) << QStringLiteral("mixed.ics") << 2;
    // Nothing past the guarantees at all: the plain files are still read,
    // the costly one is cut and named.
    QTest::newRow("no work past the guarantees")
        << QStringList { "mixed" } << qint64(-1) << QStringLiteral("mixed.ics") << 2;
}

void TestCalendarFolder::costlyRulesAreBounded()
{
    QFETCH(QStringList, files);
    QFETCH(qint64, extraSteps);
    QFETCH(QString, cut);
    QFETCH(int, good);

    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/other")));
    // One small file beside the costly ones, one in another calendar.
    QVERIFY(writeFile(root + QStringLiteral("/cal/good.ics"), calendarText(eventText("good", "Good"))));
    QVERIFY(writeFile(root + QStringLiteral("/other/good.ics"), calendarText(eventText("good2", "Good"))));
    for (const QString& file : files) {
        QByteArray bytes;
        if (file == QLatin1String("secondly"))
            bytes = calendarText(ruleEvents("Secondly", 1000, "19700101T000000Z", "FREQ=SECONDLY;COUNT=300000"));
        else if (file == QLatin1String("hourly"))
            bytes = calendarText(
                ruleEvents("Hourly", 1000, "19700101T000000", "FREQ=HOURLY;UNTIL=29991231T000000Z;BYDAY=1MO"));
        else
            bytes = mixedCalendar(4 * 1024 * 1024);
        QVERIFY(writeFile(root + QStringLiteral("/cal/%1.ics").arg(file), bytes));
    }

    calendarfolder::Limits limits;
    if (extraSteps)
        limits.extraStepsPerRead = std::max<qint64>(0, extraSteps);

    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    const QList<GoogleCalendarEvent> events
        = calendarfolder::events(root, {}, dayStart(QDate(2024, 3, 12)), dayStart(QDate(2024, 3, 13)), limits);
    // Generous for a loaded machine; the budget itself is 1.5 s a read.
    QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));

    int listedGood = 0;
    for (const GoogleCalendarEvent& e : events) {
        // Nothing of the costly rules falls on the day; a weekly event of
        // the mixed file does (a Tuesday), up to where the file was cut.
        QVERIFY2(e.summary == QStringLiteral("Good") || e.summary == QStringLiteral("Weekly"),
            qPrintable(e.summary.value_or(QString())));
        listedGood += e.summary == QStringLiteral("Good");
    }
    QCOMPARE(listedGood, good);

    const QStringList warned = log.lines();
    const QStringList cutLines = warned.filter(QStringLiteral("skipped the rest of"));
    if (cut.isEmpty()) {
        QVERIFY2(cutLines.isEmpty(), qPrintable(cutLines.join(u'\n')));
    } else {
        // One line names the file.
        QCOMPARE(cutLines.size(), 1);
        QVERIFY2(cutLines.first().contains(cut), qPrintable(cutLines.first()));
    }
}

namespace {

const QByteArray berlinZone = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
                              "BEGIN:DAYLIGHT\r\nDTSTART:19810329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                              "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                              "BEGIN:STANDARD\r\nDTSTART:19961027T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                              "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// One of twenty plain files as calendar programs write them, each with one
// event on Tuesday 2024-03-12: in a zone the file defines, in UTC, at local
// time every day, or all day.
QByteArray ordinaryFile(int i)
{
    const QByteArray title = "Ordinary " + QByteArray::number(i);
    const QByteArray hour = QByteArray::number(8 + i / 2).rightJustified(2, '0');
    QByteArray event = "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "-4f3c-9a1e-ordinary@example.com\r\n"
        + "DTSTAMP:20240301T101500Z\r\nCREATED:20240301T101500Z\r\nLAST-MODIFIED:20240301T101500Z\r\n"
        + "DESCRIPTION:Agenda and notes are in the shared folder\\, as usual.\r\n";
    QByteArray zones;
    switch (i % 4) {
    case 0:
        zones = berlinZone;
        event += "DTSTART;TZID=Europe/Berlin:20240305T" + hour + "0000\r\nDTEND;TZID=Europe/Berlin:20240305T" + hour
            + "3000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU\r\n";
        break;
    case 1:
        event += "DTSTART:20240312T" + hour + "1500Z\r\nDTEND:20240312T" + hour + "4500Z\r\n";
        break;
    case 2:
        event += "DTSTART:20240301T" + hour + "0000\r\nRRULE:FREQ=DAILY;COUNT=30\r\n";
        break;
    default:
        event += "DTSTART;VALUE=DATE:20240312\r\n";
        break;
    }
    return calendarText(zones + event + "SUMMARY:" + title + "\r\nEND:VEVENT\r\n");
}

// A zone whose one rule changes the offset every second since 1601.
QByteArray tickingZoneFile(const QByteArray& tzid)
{
    return calendarText("BEGIN:VTIMEZONE\r\nTZID:" + tzid
        + "\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\nRRULE:FREQ=SECONDLY\r\n"
          "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
          "BEGIN:VEVENT\r\nUID:zone\r\nDTSTART;TZID="
        + tzid + ":20240312T090000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\n");
}

// One rule that matches often since 1970 and must be counted to the window.
QByteArray countedRuleFile(const QByteArray& rule)
{
    return calendarText(
        "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:19700101T000000\r\nRRULE:" + rule + ";COUNT=2000000000\r\nEND:VEVENT\r\n");
}

// One calendar file of `count` calendars (VCALENDAR), each of one event
// years before the day.
QByteArray manyCalendarsFile(int count)
{
    QByteArray bytes;
    const QByteArray one = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20100101\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    bytes.reserve(one.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += one;
    return bytes;
}

// Components opened and never closed, then ends of a component never opened.
QByteArray unclosedFile(int begins, int ends)
{
    return "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:A\r\n").repeated(begins) + QByteArray("END:B\r\n").repeated(ends);
}

// An export of a long-lived calendar as one file, as calendar programs
// write them: `count` events over seven years in a zone the file defines,
// each with the lines those programs add, 27 % of them recurring (most
// ended or on other days, a few with a moved or excluded date), and 40
// single events on Tuesday 2024-03-12. `day` gets that day's occurrences.
QByteArray exportFile(int count, QStringList* day)
{
    QByteArray events;
    const QDate first(2018, 1, 2);
    const QDate theDay(2024, 3, 12);
    const auto hhmm = [](int minutes) {
        return QByteArray::number(minutes / 60).rightJustified(2, '0')
            + QByteArray::number(minutes % 60).rightJustified(2, '0') + "00";
    };
    const auto dateText = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")).toLatin1(); };
    const auto shown = [&](int startMinutes, int endMinutes, const QByteArray& title) {
        const QString date = theDay.toString(Qt::ISODate);
        *day << QStringLiteral("%1 %2|%1 %3|%4")
                    .arg(date, QTime(0, 0).addSecs(startMinutes * 60).toString(QStringLiteral("HH:mm")),
                        QTime(0, 0).addSecs(endMinutes * 60).toString(QStringLiteral("HH:mm")),
                        QString::fromLatin1(title));
    };
    int plainOnTheDay = 0;
    int recurring = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray uid = QByteArray::number(i) + "-1b7e-4c2f-9d3a-" + QByteArray::number(i * 7919 % 100000)
            + "@calendar.example.com";
        const int start = 7 * 60 + (i * 37) % (11 * 60);
        const int length = 15 + (i % 8) * 15;
        QByteArray title = "Meeting " + QByteArray::number(i);
        QDate date = first.addDays((i * 13) % 2550);
        QByteArray rule;
        QByteArray extra;
        // 27 of each 100 recur.
        const bool recurs = i * 27 / 100 != (i + 1) * 27 / 100;
        if (recurs) {
            const int r = recurring++;
            title = "Series " + QByteArray::number(i);
            if (r % 38 == 0) {
                // On the day: weekly on Tuesdays, monthly on the 12th, or daily to a count.
                date = QDate(2021, 1, 5).addDays(7 * (r % 50));
                switch (r / 38 % 3) {
                case 0:
                    rule = "FREQ=WEEKLY;BYDAY=TU";
                    break;
                case 1:
                    date = QDate(2020, 1 + r % 12, 12);
                    rule = "FREQ=MONTHLY;BYMONTHDAY=12";
                    break;
                default:
                    rule = "FREQ=DAILY;COUNT=2000";
                    break;
                }
                if (r / 38 % 7 == 3) {
                    // That day's meeting moved an hour later.
                    extra = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nRECURRENCE-ID;TZID=Europe/Berlin:" + dateText(theDay)
                        + "T" + hhmm(start) + "\r\nDTSTAMP:20240301T101500Z\r\nDTSTART;TZID=Europe/Berlin:"
                        + dateText(theDay) + "T" + hhmm(start + 60) + "\r\nDTEND;TZID=Europe/Berlin:" + dateText(theDay)
                        + "T" + hhmm(start + 60 + length) + "\r\nSUMMARY:" + title + " (moved)\r\nEND:VEVENT\r\n";
                    shown(start + 60, start + 60 + length, title + " (moved)");
                } else {
                    shown(start, start + length, title);
                }
            } else {
                switch (r % 5) {
                case 0:
                    rule = "FREQ=WEEKLY;BYDAY=MO,WE,FR";
                    break;
                case 1:
                    rule = "FREQ=WEEKLY;BYDAY=TU;UNTIL=20220101T000000Z";
                    break;
                case 2:
                    rule = "FREQ=DAILY;COUNT=10";
                    break;
                case 3:
                    rule = "FREQ=MONTHLY;BYDAY=2TH";
                    break;
                default:
                    rule = "FREQ=YEARLY;BYMONTH=7";
                    break;
                }
                if (date >= QDate(2024, 1, 1))
                    date = date.addYears(-3);
            }
        } else if (plainOnTheDay < 40 && i % 100 == 50) {
            ++plainOnTheDay;
            date = theDay;
            shown(start, start + length, title);
        } else if (qAbs(date.daysTo(theDay)) <= 1) {
            date = date.addDays(7);
        }
        QByteArray event = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240301T101500Z\r\nSEQUENCE:2\r\n"
            + "DTSTART;TZID=Europe/Berlin:" + dateText(date) + "T" + hhmm(start)
            + "\r\nDTEND;TZID=Europe/Berlin:" + dateText(date) + "T" + hhmm(start + length) + "\r\n";
        if (!rule.isEmpty())
            event += "RRULE:" + rule + "\r\nEXDATE;TZID=Europe/Berlin:" + dateText(date.addDays(28)) + "T" + hhmm(start)
                + "\r\n";
        event += "SUMMARY:" + title + "\r\nLOCATION:Room " + QByteArray::number(i % 40)
            + "\\, second floor\r\nDESCRIPTION:Agenda: the numbers of the quarter\\, open points\\, and\r\n"
              "  what comes next.\r\n"
            + "ATTENDEE;CN=Sam Example;PARTSTAT=ACCEPTED:mailto:sam@example.com\r\nSTATUS:CONFIRMED\r\n";
        if (i % 3 == 0)
            event += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n";
        event += "END:VEVENT\r\n";
        events += event + extra;
    }
    day->sort();
    return calendarText(berlinZone + events);
}

// Warnings as a normal run prints them, kept instead of printed: costly
// folders log a line for each of thousands of files.
class QuietLog {
public:
    QuietLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&QuietLog::handle);
    }
    ~QuietLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        QuietLog* self = s_current;
        if (self && QByteArray(context.category ? context.category : "").startsWith("quorent.")) {
            if (type != QtDebugMsg && type != QtInfoMsg) {
                QMutexLocker lock(&self->m_mutex);
                self->m_lines.append(message);
            }
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }
    static inline QuietLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Runs a folder read on a thread of its own; nothing when it does not end in
// `deadlineMs`. Its time is the thread's own, less the waits for a core on a
// loaded machine (a read that blocks still counts in full).
std::optional<QList<GoogleCalendarEvent>> readWithin(const QString& root, const QDateTime& from, const QDateTime& to,
    int deadlineMs, qint64* tookMs, const calendarfolder::Limits& limits = {},
    QList<calendarfolder::LeftOut>* leftOut = nullptr)
{
    using Read = std::tuple<QList<GoogleCalendarEvent>, qint64, QList<calendarfolder::LeftOut>>;
    auto done = std::make_shared<std::promise<Read>>();
    std::future<Read> result = done->get_future();
    std::thread([root, from, to, done, limits] {
        const OwnTime own;
        QList<calendarfolder::LeftOut> said;
        QList<GoogleCalendarEvent> events = calendarfolder::events(root, {}, from, to, limits, nullptr, &said);
        done->set_value({ std::move(events), own.elapsedMs(), std::move(said) });
    }).detach();
    if (result.wait_for(std::chrono::milliseconds(deadlineMs)) != std::future_status::ready)
        return std::nullopt;
    auto [events, ownMs, said] = result.get();
    *tookMs = ownMs;
    if (leftOut)
        *leftOut = said;
    return events;
}

} // namespace

void TestCalendarFolder::costlyFilesLeaveTheOthers_data()
{
    // Each costly file by name and content, and how many copies of each
    // there are; those whose rest is skipped, said in one line that names
    // the first few and no file twice.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("cut");
    // The events the costly files themselves list on the day.
    QTest::addColumn<QStringList>("theirs");

    // Refused as no zone changes so often, at little cost: the system's zone
    // of the name stands in, or its events are skipped (and said).
    QTest::newRow("zone changing every second, a name the system knows")
        << QStringList { "zone" } << QByteArrayList { tickingZoneFile("Europe/Berlin") } << 1 << QStringList {}
        << QStringList { "2024-03-12 09:00|2024-03-12 09:00|Zoned" };
    QTest::newRow("zone changing every second, a name of its own")
        << QStringList { "zone" } << QByteArrayList { tickingZoneFile("Nowhere/Tick") } << 1 << QStringList {}
        << QStringList {};
    QTest::newRow("four small files of costly counted rules")
        << QStringList { "c1", "c2", "c3", "c4" }
        << QByteArrayList { countedRuleFile("FREQ=SECONDLY;BYSECOND=0"),
               countedRuleFile("FREQ=HOURLY;BYDAY=FR;BYMONTHDAY=13"),
               countedRuleFile("FREQ=MINUTELY;INTERVAL=7;BYSECOND=0,30"),
               countedRuleFile("FREQ=MINUTELY;BYDAY=FR;BYMONTHDAY=13") }
        << 1 << QStringList { "c1", "c3", "c4" } << QStringList {};
    // Each costs its own small share, not one a file may spend whatever its size.
    QTest::newRow("5,000 tiny files of costly counted rules")
        << QStringList { "s", "m" }
        << QByteArrayList { countedRuleFile("FREQ=SECONDLY;BYSECOND=0"),
               countedRuleFile("FREQ=MINUTELY;INTERVAL=7;BYSECOND=0,30") }
        << 2500 << QStringList { "s", "m" } << QStringList {};
    // Ten costly files beside the twenty: each past its guarantee and its
    // part of the read's allowance, cut and said; every ordinary one whole.
    QTest::newRow("ten files of ranges of overrides")
        << QStringList { "ranged" } << QByteArrayList { calendarshapes::rangedFile(256 * 1024, false) } << 10
        << QStringList { "ranged" } << QStringList {};
    QTest::newRow("4 MiB of mixed rules")
        << QStringList { "mixed" } << QByteArrayList { mixedCalendar(4 * 1024 * 1024) } << 1 << QStringList { "mixed" }
        << QStringList {};
    // libical's parse of one property grows with the square of its parameters.
    QByteArray parameters = "X-PARAMETERS";
    for (int i = 0; parameters.size() < 3 * 1024 * 1024; ++i)
        parameters += ";X-P" + QByteArray::number(i) + "=1";
    QTest::newRow("a property of 3 MiB of parameters")
        << QStringList { "parameters" }
        << QByteArrayList { calendarText(eventText("parameters", "Parameters", parameters + ":x\r\n")) } << 1
        << QStringList {} << QStringList { "2024-03-12 09:00|2024-03-12 09:15|Parameters" };
    // libical would open the zone "file" the name leads to, and wait on a FIFO
    // for ever; a name the system does not know is read as local time.
    QTest::newRow("a zone named by a path to a FIFO")
        << QStringList { "piped" } << QByteArrayList { "FIFO" } << 1 << QStringList {}
        << QStringList { "2024-03-12 09:00|2024-03-12 09:00|Piped" };
    // Each end looked up through every open component would cost the square of the lines.
    QTest::newRow("71,000 components opened, then 91,000 ends of another, three files")
        << QStringList { "unclosed" } << QByteArrayList { unclosedFile(71000, 91000) } << 3 << QStringList {}
        << QStringList {};
    // Each calendar of a file looked at with all the file's components would
    // cost the square of the calendars.
    QTest::newRow("ten files of 17,000 calendars")
        << QStringList { "calendars" } << QByteArrayList { manyCalendarsFile(17000) } << 10 << QStringList {}
        << QStringList {};
    // As big as a file of plain events gets: read whole, whatever it costs.
    QStringList exported;
    const QByteArray bigExport = exportFile(8000, &exported);
    QTest::newRow("an export of 8,000 events")
        << QStringList { "export" } << QByteArrayList { bigExport } << 1 << QStringList {} << exported;
}

void TestCalendarFolder::costlyFilesLeaveTheOthers()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, contents);
    QFETCH(int, copies);
    QFETCH(QStringList, cut);
    QFETCH(QStringList, theirs);
    auto home = std::make_unique<QTemporaryDir>();
    const QString root = home->filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    for (int i = 0; i < 20; ++i)
        QVERIFY(
            writeFile(root + QStringLiteral("/cal/ordinary%1.ics").arg(i, 2, 10, QLatin1Char('0')), ordinaryFile(i)));
    const auto fileName = [copies](const QString& name, int copy) {
        return copies == 1 ? name + QStringLiteral(".ics")
                           : QStringLiteral("%1-%2.ics").arg(name).arg(copy, 4, 10, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        QByteArray content = contents.at(i);
        if (content == "FIFO") {
            const QByteArray fifo = QFile::encodeName(home->filePath(QStringLiteral("fifo")));
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            content = calendarText("BEGIN:VEVENT\r\nUID:piped\r\nDTSTART;TZID=../../../../../../../.." + fifo
                + ":20240312T090000\r\nSUMMARY:Piped\r\nEND:VEVENT\r\n");
        }
        for (int copy = 0; copy < copies; ++copy)
            QVERIFY(writeFile(root + QStringLiteral("/cal/") + fileName(names.at(i), copy), content));
    }

    QuietLog log;
    const long residentBefore = maxResidentKiB();
    qint64 took = 0;
    QList<calendarfolder::LeftOut> leftOut;
    const std::optional<QList<GoogleCalendarEvent>> events
        = readWithin(root, dayStart(QDate(2024, 3, 12)), dayStart(QDate(2024, 3, 13)), 30000, &took, {}, &leftOut);
    if (!events) {
        // The read still runs and may still use the folder.
        home.release();
        QFAIL("the read did not end within 30 s");
    }
    QVERIFY2(took < 3000, qPrintable(QString::number(took)));
    QVERIFY2(maxResidentKiB() - residentBefore < 64 * 1024, "reading took more than 64 MiB");

    QStringList ordinary;
    QStringList others;
    for (const GoogleCalendarEvent& e : *events)
        (e.summary.value_or(QString()).startsWith(QStringLiteral("Ordinary ")) ? ordinary : others) << line(e);
    QCOMPARE(ordinary.size(), 20);
    others.sort();
    QCOMPARE(others, theirs);
    // Every cut file is counted; one line says so, naming the first few,
    // none twice and no ordinary one.
    const int cutFiles = leftOut.isEmpty() ? 0 : leftOut.first().cutFiles;
    QCOMPARE(cutFiles, int(cut.size()) * copies);
    const QStringList lines = log.lines();
    QVERIFY2(lines.size() <= 1, qPrintable(lines.mid(0, 20).join(u'\n')));
    QHash<QString, int> named;
    static const QRegularExpression file(QStringLiteral("[\\w-]+\\.ics"));
    for (const QString& l : lines)
        for (const QRegularExpressionMatch& m : file.globalMatch(l))
            ++named[m.captured()];
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        QVERIFY2(it.value() == 1 && !it.key().startsWith(QStringLiteral("ordinary")),
            qPrintable(it.key() + u'\n' + lines.mid(0, 20).join(u'\n')));
    if (cutFiles > 0) {
        QVERIFY2(lines.first().contains(QStringLiteral("skipped the rest of %1 file(s)").arg(cutFiles)),
            qPrintable(lines.first()));
        const QStringList cutNamed = QStringList(named.keyBegin(), named.keyEnd())
                                         .filter(QRegularExpression(QStringLiteral("^(%1)[-.]").arg(cut.join(u'|'))));
        QVERIFY2(!cutNamed.isEmpty() && cutNamed.size() <= 3, qPrintable(lines.first()));
    }
}

namespace {

// The memory the process holds now (its resident set), in KiB.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A calendar of as many events as fit in `bytes`, each at 10:00 on Tuesday
// 2024-03-12, plain or with the given rule.
QByteArray crowdedFile(const QByteArray& prefix, qsizetype bytes, const QByteArray& rule)
{
    QByteArray events;
    events.reserve(bytes);
    const QByteArray frame = calendarText({});
    for (int i = 0;; ++i) {
        const QByteArray event = "BEGIN:VEVENT\r\nUID:" + prefix + QByteArray::number(i)
            + "\r\nDTSTART:20240312T100000\r\nDTEND:20240312T103000\r\n"
            + (rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n") + "SUMMARY:Crowd\r\nEND:VEVENT\r\n";
        if (frame.size() + events.size() + event.size() > bytes)
            break;
        events += event;
    }
    return calendarText(events);
}

} // namespace

void TestCalendarFolder::crowdedFilesAreCapped_data()
{
    // How many crowded files beside the twenty ordinary ones, and what each
    // event of theirs repeats by; how many events the read lists in all.
    QTest::addColumn<int>("files");
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<int>("listed");
    const calendarfolder::Limits limits;
    QTest::newRow("one 4 MB file of single events: its own cap")
        << 1 << QByteArray() << int(20 + limits.maxEventsPerFile);
    QTest::newRow("ten 4 MB files of single events: the read's cap")
        << 10 << QByteArray() << int(limits.maxEventsPerRead);
    QTest::newRow("ten 4 MB files of events every minute: the read's cap")
        << 10 << QByteArray("FREQ=MINUTELY") << int(limits.maxEventsPerRead);
}

void TestCalendarFolder::crowdedFilesAreCapped()
{
    QFETCH(int, files);
    QFETCH(QByteArray, rule);
    QFETCH(int, listed);
    auto home = std::make_unique<QTemporaryDir>();
    const QString root = home->filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    for (int i = 0; i < 20; ++i)
        QVERIFY(
            writeFile(root + QStringLiteral("/cal/ordinary%1.ics").arg(i, 2, 10, QLatin1Char('0')), ordinaryFile(i)));
    const QDateTime from = dayStart(QDate(2024, 3, 12));
    const QDateTime to = dayStart(QDate(2024, 3, 13));
    // What reading the ordinary files alone keeps.
    qint64 took = 0;
    std::optional<QList<GoogleCalendarEvent>> ordinaryOnly = readWithin(root, from, to, 30000, &took);
    QVERIFY(ordinaryOnly);
    QCOMPARE(ordinaryOnly->size(), 20);
    const long residentBefore = residentKiB();

    // Crowded files, each larger than any ordinary one and within the file size limit.
    for (int i = 0; i < files; ++i)
        QVERIFY(writeFile(root + QStringLiteral("/cal/crowd%1.ics").arg(i, 2, 10, QLatin1Char('0')),
            crowdedFile("crowd" + QByteArray::number(i) + '-', 4000000, rule)));
    QuietLog log;
    std::optional<QList<GoogleCalendarEvent>> events = readWithin(root, from, to, 30000, &took);
    if (!events) {
        // The read still runs and may still use the folder.
        home.release();
        QFAIL("the read did not end within 30 s");
    }
    QVERIFY2(took < 3000, qPrintable(QString::number(took)));
    const long grewKiB = residentKiB() - residentBefore;
    QVERIFY2(grewKiB < 150 * 1024, qPrintable(QStringLiteral("%1 KiB more than the ordinary read").arg(grewKiB)));

    QCOMPARE(events->size(), listed);
    int ordinary = 0;
    for (const GoogleCalendarEvent& e : std::as_const(*events))
        ordinary += e.summary.value_or(QString()).startsWith(QStringLiteral("Ordinary "));
    QCOMPARE(ordinary, 20);
    // One line says so, naming no ordinary file; events of so many
    // occurrences are told of in it too, not once a file or once each.
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("In cal: ")) && lines.first().contains(QStringLiteral("crowd"))
            && lines.first().contains(QStringLiteral("listed only %1 events").arg(listed))
            && !lines.first().contains(QStringLiteral("ordinary")),
        qPrintable(lines.first()));
}

void TestCalendarFolder::zonedTimes_data()
{
    // An event's lines after its summary, and the instants of its
    // occurrences from March to May 2024 (start and end, in UTC).
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QStringList>("expected");
    // Zones the file defines under names the system does not know.
    QTest::addColumn<QByteArray>("zones");
    // A period's days and weeks count on the clock of its start, as DURATION's do.
    QTest::newRow("RDATE of a day's period across the change")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240305T090000\r\nDTEND;TZID=Europe/Berlin:20240305T093000\r\n"
                      "RDATE;VALUE=PERIOD;TZID=Europe/Berlin:20240330T100000/P1D\r\n")
        << QStringList { "03-05 08:00/08:30", "03-30 09:00/08:00" } << QByteArray();
    QTest::newRow("RDATE of a floating period of a week and two hours across the change")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240305T090000\r\nDTEND;TZID=Europe/Berlin:20240305T093000\r\n"
                      "RDATE;VALUE=PERIOD:20240325T100000/P1WT2H\r\n")
        << QStringList { "03-05 08:00/08:30", "03-25 09:00/10:00" } << QByteArray();
    QTest::newRow("RDATE of a day's period in UTC: 24 hours")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240305T090000\r\nDTEND;TZID=Europe/Berlin:20240305T093000\r\n"
                      "RDATE;VALUE=PERIOD:20240330T100000Z/P1D\r\n")
        << QStringList { "03-05 08:00/08:30", "03-30 10:00/10:00" } << QByteArray();
    QTest::newRow("RDATE in a zone of its own")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240305T090000\r\nDTEND;TZID=Europe/Berlin:20240305T093000\r\n"
                      "RDATE;TZID=America/New_York:20240312T080000\r\n")
        << QStringList { "03-05 08:00/08:30", "03-12 12:00/12:30" } << QByteArray();
    QTest::newRow("RDATE of a period") << QByteArray(
        "DTSTART;TZID=Europe/Berlin:20240305T090000\r\nDTEND;TZID=Europe/Berlin:20240305T093000\r\n"
        "RDATE;VALUE=PERIOD:20240312T100000Z/20240312T130000Z,20240314T100000Z/PT2H\r\n")
                                       << QStringList { "03-05 08:00/08:30", "03-12 10:00/13:00", "03-14 10:00/12:00" }
                                       << QByteArray();
    QTest::newRow("EXDATE in a zone of its own")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240311T140000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                      "EXDATE;TZID=America/New_York:20240312T090000\r\n")
        << QStringList { "03-11 13:00/13:00", "03-13 13:00/13:00" } << QByteArray();
    // 02:30 does not exist on 31 March in Berlin: it is read with the
    // offset before the change (03:30 summer time), and the rule goes on at 02:30.
    QTest::newRow("weekly at a time the change skips")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240324T023000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n")
        << QStringList { "03-24 01:30/01:30", "03-31 01:30/01:30", "04-07 00:30/00:30" } << QByteArray();
    // Months without a 31st are left out.
    QTest::newRow("monthly starting at a time the change skips")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240331T023000\r\nRRULE:FREQ=MONTHLY;COUNT=2\r\n")
        << QStringList { "03-31 01:30/01:30", "05-31 00:30/00:30" } << QByteArray();
    QTest::newRow("daily at a time the change skips")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240330T023000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n")
        << QStringList { "03-30 01:30/01:30", "03-31 01:30/01:30", "04-01 00:30/00:30" } << QByteArray();
    QTest::newRow("every seven hours across the change")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240330T200000\r\nRRULE:FREQ=HOURLY;INTERVAL=7;COUNT=5\r\n")
        << QStringList { "03-30 19:00/19:00", "03-31 01:00/01:00", "03-31 08:00/08:00", "03-31 15:00/15:00",
               "03-31 22:00/22:00" }
        << QByteArray();
    QTest::newRow("BYSETPOS in a daily rule")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240312T063000\r\n"
                      "RRULE:FREQ=DAILY;COUNT=2;BYHOUR=6,18;BYMINUTE=0,30;BYSETPOS=2,4\r\n")
        << QStringList { "03-12 05:30/05:30", "03-12 17:30/17:30" } << QByteArray();
    // 02:30 happens twice on 7 April in Sydney: the first one counts.
    QTest::newRow("a time that happens twice")
        << QByteArray("DTSTART;TZID=Australia/Sydney:20240405T023000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n")
        << QStringList { "04-04 15:30/15:30", "04-05 15:30/15:30", "04-06 15:30/15:30" } << QByteArray();
    QTest::newRow("a fixed zone only the file defines")
        << QByteArray("DTSTART;TZID=Custom/Fixed:20240312T090000\r\n") << QStringList { "03-12 03:30/03:30" }
        << QByteArray("BEGIN:VTIMEZONE\r\nTZID:Custom/Fixed\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                      "TZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
    // DURATION counts days and weeks on the clock of each occurrence (23
    // hours across the change), hours and less exactly.
    QTest::newRow("a day's DURATION across the change")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240330T100000\r\nDURATION:P1D\r\nRRULE:FREQ=DAILY;COUNT=2\r\n")
        << QStringList { "03-30 09:00/08:00", "03-31 08:00/08:00" } << QByteArray();
    QTest::newRow("a week and half an hour across the change")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240325T090000\r\nDURATION:P1WT30M\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\n")
        << QStringList { "03-25 08:00/07:30", "04-01 07:00/07:30" } << QByteArray();
    // Moved on by the change past its end, a start keeps the event's length.
    QTest::newRow("a start the change skips, past its end")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240331T023000\r\nDTEND;TZID=Europe/Berlin:20240331T030000\r\n"
                      "RRULE:FREQ=WEEKLY;COUNT=2\r\n")
        << QStringList { "03-31 01:30/02:00", "04-07 00:30/01:00" } << QByteArray();
    QTest::newRow("a start and an end the change skips")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240331T021500\r\nDTEND;TZID=Europe/Berlin:20240331T024500\r\n")
        << QStringList { "03-31 01:15/01:45" } << QByteArray();
    QTest::newRow("an end the change skips")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20240331T013000\r\nDTEND;TZID=Europe/Berlin:20240331T023000\r\n")
        << QStringList { "03-31 00:30/01:30" } << QByteArray();
    QByteArray berlinRules = berlinZone;
    berlinRules.replace("Europe/Berlin", "Custom/Berlin");
    QTest::newRow("changes of a zone only the file defines")
        << QByteArray("DTSTART;TZID=Custom/Berlin:20240330T023000\r\nDTEND;TZID=Custom/Berlin:20240330T033000\r\n"
                      "RRULE:FREQ=DAILY;COUNT=3\r\n")
        << QStringList { "03-30 01:30/02:30", "03-31 01:30/02:30", "04-01 00:30/01:30" } << berlinRules;
}

void TestCalendarFolder::zonedTimes()
{
    QFETCH(QByteArray, properties);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, zones);
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    QVERIFY(writeFile(home.filePath(QStringLiteral("cal/event.ics")),
        calendarText(zones + "BEGIN:VEVENT\r\nUID:e\r\nSUMMARY:E\r\n" + properties + "END:VEVENT\r\n")));
    QStringList listed;
    for (const GoogleCalendarEvent& e :
        calendarfolder::events(home.path(), {}, dayStart(QDate(2024, 3, 1)), dayStart(QDate(2024, 6, 1)))) {
        const QDateTime start = e.start.toUTC();
        const QDateTime end = e.end.toUTC();
        listed << start.toString(QStringLiteral("MM-dd HH:mm")) + u'/' + end.toString(QStringLiteral("HH:mm"));
    }
    QCOMPARE(listed, expected);
}

void TestCalendarFolder::zoneNames_data()
{
    // A zone the file only names, and the instant its noon on 12 March 2024 is.
    QTest::addColumn<QByteArray>("tzid");
    QTest::addColumn<QString>("noon");
    // Whether a line says it was read as local time.
    QTest::addColumn<bool>("logged");
    const QList<std::pair<const char*, const char*>> known {
        { "US/Eastern", "03-12 16:00" },
        { "US/Pacific", "03-12 19:00" },
        { "EST5EDT", "03-12 16:00" },
        { "Etc/GMT-5", "03-12 07:00" },
        { "Etc/GMT+12", "03-13 00:00" },
        { "GMT", "03-12 12:00" },
        { "Japan", "03-12 03:00" },
        { "Asia/Calcutta", "03-12 06:30" },
        { "America/Indianapolis", "03-12 16:00" },
        { "Europe/Kiev", "03-12 10:00" },
        // A vendor's prefix before the zone's name.
        { "/example.org/2024a/Asia/Tokyo", "03-12 03:00" },
    };
    for (const auto& [tzid, noon] : known)
        QTest::newRow(tzid) << QByteArray(tzid) << QString::fromLatin1(noon) << false;
    // Local time (Berlin) for the rest.
    QTest::newRow("a name no database has") << QByteArray("Nowhere/Else") << "03-12 11:00" << true;
    QTest::newRow("a rule that is no name of the database") << QByteArray("ABC3") << "03-12 11:00" << true;
    QTest::newRow("a path out of the database") << QByteArray("../../../../etc/passwd") << "03-12 11:00" << true;
}

void TestCalendarFolder::zoneNames()
{
    QFETCH(QByteArray, tzid);
    QFETCH(QString, noon);
    QFETCH(bool, logged);
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    // Two events in the zone, and no definition of it.
    QByteArray events;
    for (const QByteArray& uid : { QByteArray("a"), QByteArray("b") })
        events += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\nDTSTART;TZID=" + tzid
            + ":20240312T120000\r\nDTEND;TZID=" + tzid + ":20240312T130000\r\nEND:VEVENT\r\n";
    QVERIFY(writeFile(home.filePath(QStringLiteral("cal/zoned.ics")), calendarText(events)));
    LogCapture log;
    QStringList listed;
    for (const GoogleCalendarEvent& e :
        calendarfolder::events(home.path(), {}, dayStart(QDate(2024, 3, 11)), dayStart(QDate(2024, 3, 14)))) {
        QCOMPARE(e.start.secsTo(e.end), 3600);
        listed << e.start.toUTC().toString(QStringLiteral("MM-dd HH:mm"));
    }
    QCOMPARE(listed, QStringList({ noon, noon }));
    // Once a file, naming the zone.
    const QStringList warned = log.warnings();
    QCOMPARE(warned.size(), logged ? 1 : 0);
    if (logged)
        QVERIFY2(
            warned.first().contains(QString::fromUtf8(tzid)) && warned.first().contains(QStringLiteral("zoned.ics")),
            qPrintable(warned.first()));
}

void TestCalendarFolder::cancelledEvents_data()
{
    // The file's events, and the starts listed in March 2024 (UTC).
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QStringList>("expected");
    const QByteArray daily = "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Daily\r\nDTSTART;TZID=Europe/Berlin:20240311T090000\r\n"
                             "DTEND;TZID=Europe/Berlin:20240311T093000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n";
    const auto override = [](const QByteArray& lines) {
        return "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Daily\r\nRECURRENCE-ID;TZID=Europe/Berlin:20240312T090000\r\n"
               "DTSTART;TZID=Europe/Berlin:20240312T150000\r\nDTEND;TZID=Europe/Berlin:20240312T153000\r\n"
            + lines + "END:VEVENT\r\n";
    };
    QTest::newRow("an occurrence moved") << daily + "END:VEVENT\r\n" + override("STATUS:CONFIRMED\r\n")
                                         << QStringList { "03-11 08:00", "03-12 14:00", "03-13 08:00" };
    QTest::newRow("an occurrence cancelled")
        << daily + "END:VEVENT\r\n" + override("STATUS:CANCELLED\r\n") << QStringList { "03-11 08:00", "03-13 08:00" };
    QTest::newRow("a series cancelled") << daily + "STATUS:CANCELLED\r\nEND:VEVENT\r\n"
            + override("STATUS:CANCELLED\r\n")
                                        << QStringList {};
    QTest::newRow("a single event cancelled")
        << eventText("s", "Single", "STATUS:CANCELLED\r\n") + eventText("t", "Tentative", "STATUS:TENTATIVE\r\n")
        << QStringList { "03-12 08:00" };
}

void TestCalendarFolder::cancelledEvents()
{
    QFETCH(QByteArray, events);
    QFETCH(QStringList, expected);
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    QVERIFY(writeFile(home.filePath(QStringLiteral("cal/event.ics")), calendarText(events)));
    QStringList listed;
    for (const GoogleCalendarEvent& e :
        calendarfolder::events(home.path(), {}, dayStart(QDate(2024, 3, 1)), dayStart(QDate(2024, 4, 1))))
        listed << e.start.toUTC().toString(QStringLiteral("MM-dd HH:mm"));
    QCOMPARE(listed, expected);
}

void TestCalendarFolder::thisAndFuture_data()
{
    // The file's events, and what is listed in March and April 2024: start
    // and end in UTC, and the title.
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QStringList>("expected");
    const auto daily = [](const QByteArray& start, int count, const QByteArray& extra = {}) {
        return "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Daily\r\nDTSTART;TZID=Europe/Berlin:" + start
            + "T090000\r\nDTEND;TZID=Europe/Berlin:" + start
            + "T093000\r\nRRULE:FREQ=DAILY;COUNT=" + QByteArray::number(count) + "\r\n" + extra + "END:VEVENT\r\n";
    };
    // An override of the occurrence at 09:00 on `day`; `range` for it and the following ones.
    const auto override = [](const QByteArray& day, bool range, const QByteArray& lines) {
        return "BEGIN:VEVENT\r\nUID:d\r\nRECURRENCE-ID" + QByteArray(range ? ";RANGE=THISANDFUTURE" : "")
            + ";TZID=Europe/Berlin:" + day + "T090000\r\n" + lines + "END:VEVENT\r\n";
    };
    const QByteArray laterAndLonger = "DTSTART;TZID=Europe/Berlin:20240312T150000\r\n"
                                      "DTEND;TZID=Europe/Berlin:20240312T160000\r\nSUMMARY:Later\r\n";
    QTest::newRow("moved later, longer and renamed: the following ones too")
        << daily("20240311", 4) + override("20240312", true, laterAndLonger)
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 14:00/15:00 Later", "03-13 14:00/15:00 Later",
               "03-14 14:00/15:00 Later" };
    QTest::newRow("without the range only that one")
        << daily("20240311", 4) + override("20240312", false, laterAndLonger)
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 14:00/15:00 Later", "03-13 08:00/08:30 Daily",
               "03-14 08:00/08:30 Daily" };
    QTest::newRow("the override read before its series")
        << override("20240312", true, laterAndLonger) + daily("20240311", 4)
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 14:00/15:00 Later", "03-13 14:00/15:00 Later",
               "03-14 14:00/15:00 Later" };
    // A day later on the clock: the same wall time across the change, not 24 hours.
    QTest::newRow("a day later across the change")
        << daily("20240329", 4)
            + override("20240330", true,
                "DTSTART;TZID=Europe/Berlin:20240331T090000\r\nDTEND;TZID=Europe/Berlin:20240331T093000\r\n"
                "SUMMARY:Daily\r\n")
        << QStringList { "03-29 08:00/08:30 Daily", "03-31 07:00/07:30 Daily", "04-01 07:00/07:30 Daily",
               "04-02 07:00/07:30 Daily" };
    QTest::newRow("an hour earlier, named in UTC")
        << daily("20240311", 3)
            + override("20240312", true, "DTSTART:20240312T070000Z\r\nDTEND:20240312T073000Z\r\nSUMMARY:Early\r\n")
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 07:00/07:30 Early", "03-13 07:00/07:30 Early" };
    // An occurrence overridden on its own, or excluded, stays as it is.
    QTest::newRow("later overrides and exclusions keep theirs")
        << daily("20240311", 5, "EXDATE;TZID=Europe/Berlin:20240315T090000\r\n")
            + override("20240312", true, laterAndLonger)
            + override("20240314", false,
                "DTSTART;TZID=Europe/Berlin:20240314T120000\r\nDTEND;TZID=Europe/Berlin:20240314T123000\r\n"
                "SUMMARY:Own\r\n")
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 14:00/15:00 Later", "03-13 14:00/15:00 Later",
               "03-14 11:00/11:30 Own" };
    QTest::newRow("two ranges: the later one from its own")
        << daily("20240311", 5) + override("20240312", true, laterAndLonger)
            + override("20240314", true,
                "DTSTART;TZID=Europe/Berlin:20240314T100000\r\nDTEND;TZID=Europe/Berlin:20240314T101500\r\n"
                "SUMMARY:Then\r\n")
        << QStringList { "03-11 08:00/08:30 Daily", "03-12 14:00/15:00 Later", "03-13 14:00/15:00 Later",
               "03-14 09:00/09:15 Then", "03-15 09:00/09:15 Then" };
    QTest::newRow("cancelled: the following ones too")
        << daily("20240311", 4) + override("20240312", true, laterAndLonger + "STATUS:CANCELLED\r\n")
        << QStringList { "03-11 08:00/08:30 Daily" };
    QTest::newRow("all day, two days later")
        << QByteArray("BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Weekly\r\nDTSTART;VALUE=DATE:20240304\r\n"
                      "RRULE:FREQ=WEEKLY;COUNT=3\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:d\r\n"
                      "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20240311\r\nDTSTART;VALUE=DATE:20240313\r\n"
                      "DTEND;VALUE=DATE:20240315\r\nSUMMARY:Moved\r\nEND:VEVENT\r\n")
        << QStringList { "03-03 23:00/23:00 Weekly", "03-12 23:00/23:00 Moved", "03-19 23:00/23:00 Moved" };
}

void TestCalendarFolder::thisAndFuture()
{
    QFETCH(QByteArray, events);
    QFETCH(QStringList, expected);
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    QVERIFY(writeFile(home.filePath(QStringLiteral("cal/event.ics")), calendarText(berlinZone + events)));
    QStringList listed;
    for (const GoogleCalendarEvent& e :
        calendarfolder::events(home.path(), {}, dayStart(QDate(2024, 3, 1)), dayStart(QDate(2024, 5, 1))))
        listed << e.start.toUTC().toString(QStringLiteral("MM-dd HH:mm")) + u'/'
                + e.end.toUTC().toString(QStringLiteral("HH:mm")) + u' ' + e.summary.value_or(QString());
    QCOMPARE(listed, expected);
}

void TestCalendarFolder::leftOutPerCalendar_data()
{
    // The file put in "cal" beside a plain one ("UNREADABLE": a plain one
    // no one may open; "LINK": a link to the plain one), the read's caps,
    // and what the read says it left out of "cal"; "other" holds one plain
    // event.
    QTest::addColumn<QByteArray>("trouble");
    QTest::addColumn<qsizetype>("maxEventsPerRead");
    QTest::addColumn<calendarfolder::LeftOut>("said");
    QTest::addColumn<int>("listedOfCal");
    const auto leftOut = [](int large, int cut, bool capped, const QStringList& zones, int unreadable,
                             const QList<calendarfolder::FileFailure>& failures = {}) {
        calendarfolder::LeftOut l;
        l.calendarId = QStringLiteral("cal");
        l.largeFiles = large;
        l.cutFiles = cut;
        l.capped = capped;
        l.zones = zones;
        l.unreadable = unreadable;
        l.unreadFiles = int(failures.size());
        l.failures = failures;
        return l;
    };
    QTest::newRow("nothing amiss") << calendarText(eventText("fine", "Fine")) << qsizetype(5000)
                                   << calendarfolder::LeftOut() << 2;
    QTest::newRow("a file past the size bound")
        << calendarText(eventText("big", "Big", "DESCRIPTION:" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n"))
        << qsizetype(5000) << leftOut(1, 0, false, {}, 0) << 1;
    // Said with the system's reason, as the user's own tools would say it.
    QTest::newRow("a file no one may open")
        << QByteArray("UNREADABLE") << qsizetype(5000)
        << leftOut(0, 0, false, {}, 0,
               { { calendarfolder::FileFailure::Kind::system, QString::fromLocal8Bit(strerror(EACCES)) } })
        << 1;
    QTest::newRow("a link") << QByteArray("LINK") << qsizetype(5000)
                            << leftOut(0, 0, false, {}, 0, { { calendarfolder::FileFailure::Kind::link, {} } }) << 1;
    QTest::newRow("a file that needs more work than a read allows")
        << countedRuleFile("FREQ=SECONDLY;BYSECOND=0") << qsizetype(5000) << leftOut(0, 1, false, {}, 0) << 1;
    // The read's 10 shared by two: "other" needs one, "cal" keeps the other nine.
    QByteArray crowd;
    for (int i = 0; i < 30; ++i)
        crowd += eventText("crowd" + QByteArray::number(i), "Crowd");
    QTest::newRow("events past the calendar's share")
        << calendarText(crowd) << qsizetype(10) << leftOut(0, 0, true, {}, 0) << 9;
    // A definition of more changes than zones have, under a name the system lacks.
    QByteArray onsets;
    for (int i = 0; i < 3000; ++i)
        onsets += "RDATE:"
            + QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                  .addDays(i)
                  .toString(QStringLiteral("yyyyMMddTHHmmss"))
                  .toLatin1()
            + "\r\n";
    QTest::newRow("a zone neither the file nor the system can give")
        << calendarText("BEGIN:VTIMEZONE\r\nTZID:Custom/Crowded\r\nBEGIN:STANDARD\r\nDTSTART:19991231T000000\r\n"
                        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
               + onsets
               + "END:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:zoned\r\n"
                 "DTSTART;TZID=Custom/Crowded:20240312T090000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\n")
        << qsizetype(5000) << leftOut(0, 0, false, { "Custom/Crowded" }, 0) << 1;
    // libical takes no more set positions than a year has days: the rule is dropped.
    QByteArray positions;
    for (int i = 1; i <= 5000; ++i)
        positions += (i == 1 ? "" : ",") + QByteArray::number(i);
    QTest::newRow("a repeat rule libical refuses")
        << calendarText("BEGIN:VEVENT\r\nUID:refused\r\nDTSTART:20240305T090000\r\nRRULE:FREQ=YEARLY;BYSETPOS="
               + positions + "\r\nSUMMARY:Refused\r\nEND:VEVENT\r\n")
        << qsizetype(5000) << leftOut(0, 0, false, {}, 1) << 1;
    QTest::newRow("an event too long to read") << calendarText(
        eventText("long", "Long", "RRULE:FREQ=DAILY\r\n" + QByteArray("EXDATE:20240101T090000\r\n").repeated(50000)))
                                               << qsizetype(5000) << leftOut(0, 0, false, {}, 1) << 1;
}

void TestCalendarFolder::leftOutPerCalendar()
{
    QFETCH(QByteArray, trouble);
    QFETCH(qsizetype, maxEventsPerRead);
    QFETCH(calendarfolder::LeftOut, said);
    QFETCH(int, listedOfCal);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/other")));
    QVERIFY(writeFile(root + QStringLiteral("/cal/good.ics"), calendarText(eventText("good", "Good"))));
    QVERIFY(writeFile(root + QStringLiteral("/other/other.ics"), calendarText(eventText("other", "Other"))));
    const QString troubleFile = root + QStringLiteral("/cal/trouble.ics");
    std::optional<UnreadableFolder> unreadable;
    if (trouble == "LINK") {
        QVERIFY(QFile::link(root + QStringLiteral("/cal/good.ics"), troubleFile));
    } else if (trouble == "UNREADABLE") {
        QVERIFY(writeFile(troubleFile, calendarText(eventText("secret", "Secret"))));
        QVERIFY(openToAll(home.path()));
        unreadable.emplace(troubleFile);
        QVERIFY2(unreadable->isUnreadable(), qPrintable(unreadable->why()));
    } else {
        QVERIFY(writeFile(troubleFile, trouble));
    }
    calendarfolder::Limits limits;
    limits.maxFileBytes = 3 * 1024 * 1024 / 2;
    limits.maxEventsPerRead = maxEventsPerRead;

    LogCapture log;
    QList<calendarfolder::LeftOut> leftOut;
    const QList<GoogleCalendarEvent> events = calendarfolder::events(
        root, {}, dayStart(QDate(2024, 3, 12)), dayStart(QDate(2024, 3, 13)), limits, nullptr, &leftOut);
    int ofCal = 0;
    int ofOther = 0;
    for (const GoogleCalendarEvent& e : events)
        (e.calendarId == QLatin1String("cal") ? ofCal : ofOther) += 1;
    QCOMPARE(ofOther, 1);
    QCOMPARE(ofCal, listedOfCal);
    if (said.calendarId.isEmpty()) {
        QVERIFY(leftOut.isEmpty());
        QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join(u'\n')));
        return;
    }
    QCOMPARE(leftOut.size(), 1);
    QCOMPARE(leftOut.first().calendarId, said.calendarId);
    QCOMPARE(leftOut.first().largeFiles, said.largeFiles);
    QCOMPARE(leftOut.first().cutFiles, said.cutFiles);
    QCOMPARE(leftOut.first().capped, said.capped);
    QCOMPARE(leftOut.first().zones, said.zones);
    QCOMPARE(leftOut.first().unreadable, said.unreadable);
    QCOMPARE(leftOut.first().unreadFiles, said.unreadFiles);
    QCOMPARE(leftOut.first().failures, said.failures);
    // What could not be read is never said to need more work.
    QCOMPARE(leftOut.first().cutFiles, said.cutFiles);
    // One line of the log, naming the calendar.
    const QStringList warned = log.warnings();
    QCOMPARE(warned.size(), 1);
    QVERIFY2(warned.first().contains(QStringLiteral("In cal: ")) && !warned.first().contains(QStringLiteral("other")),
        qPrintable(warned.first()));
    for (const calendarfolder::FileFailure& failure : said.failures)
        QVERIFY2(warned.first().contains(QStringLiteral("trouble.ics: ") + failure.reason), qPrintable(warned.first()));
}

// The to-dos a calendar's share of the cap leaves out, all in one file or
// one a file: the line says how many were listed and how many left out.
void TestCalendarFolder::todosPastTheCapAreNamed()
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/inbox")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/errands")));
    const auto todo = [](int i) {
        return "BEGIN:VTODO\r\nUID:todo-" + QByteArray::number(i) + "\r\nSUMMARY:To-do " + QByteArray::number(i)
            + "\r\nDUE:" + QDate(2030, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1()
            + "T090000\r\nEND:VTODO\r\n";
    };
    QByteArray all;
    for (int i = 0; i < 30; ++i) {
        all += todo(i);
        QVERIFY(writeFile(root + QStringLiteral("/errands/%1.ics").arg(i), calendarText(todo(i))));
    }
    QVERIFY(writeFile(root + QStringLiteral("/inbox/all.ics"), calendarText(all)));
    calendarfolder::Limits limits;
    limits.maxEventsPerRead = 20;
    LogCapture log;
    QList<calendarfolder::LeftOut> leftOut;
    QCOMPARE(calendarfolder::incompleteReminders(root, limits, nullptr, &leftOut).size(), 20);
    QCOMPARE(leftOut.size(), 2);
    const QStringList warned = log.warnings();
    QCOMPARE(warned.size(), 2);
    for (const QString& calendar : { QStringLiteral("errands"), QStringLiteral("inbox") }) {
        const QStringList line = warned.filter(QStringLiteral("In %1: ").arg(calendar));
        QCOMPARE(line.size(), 1);
        QVERIFY2(line.first().endsWith(QStringLiteral("listed only 10 to-dos, leaving out 20 to-dos due later")),
            qPrintable(line.first()));
    }
}

QTEST_GUILESS_MAIN(TestCalendarFolder)
#include "tst_calendarfolder.moc"

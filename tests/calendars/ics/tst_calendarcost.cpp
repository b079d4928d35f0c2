// Calendar files whose content makes single steps of a read costly: rules
// with long lists, zones of very many onsets, very long properties. Each
// sits beside twenty plain files and is read by a child process of its own,
// so that its time and its memory are its own; another child quits while
// reading it. The rest checks that what these changes touch still reads
// right: defined zones against the system's, long lines cut or skipped.

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/CalendarShapes.h"
#include "platform/SettingsCatalog.h"
#include "support/HostileWatch.h"
#include "support/LogCapture.h"
#include "support/OwnTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <limits>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

using calendarshapes::calendarText;
using calendarshapes::eventsUpTo;
using calendarshapes::ordinaryFile;
using calendarshapes::writeFile;

namespace {

const QDate kDay = calendarshapes::kShownDay;

QDateTime dayStart(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// "first,…,last", each value followed by `suffix`.
QByteArray numbers(int first, int last, const QByteArray& suffix = {})
{
    QByteArrayList values;
    for (int i = first; i <= last; ++i)
        values << QByteArray::number(i) + suffix;
    return values.join(',');
}

// Events each with one rule counted from 1970 (so walked from there).
QByteArray ruleFile(qsizetype bytes, const QByteArray& rule)
{
    return eventsUpTo(bytes, [&rule](int i) {
        return "BEGIN:VEVENT\r\nUID:rule-" + QByteArray::number(i) + "\r\nDTSTART:19700101T000000\r\nRRULE:" + rule
            + "\r\nSUMMARY:Rule\r\nEND:VEVENT\r\n";
    });
}

// Every second of the day, 385 positions picked from them.
QByteArray setPositionsRule()
{
    return "FREQ=DAILY;COUNT=2000000000;BYHOUR=" + numbers(0, 23) + ";BYMINUTE=" + numbers(0, 59)
        + ";BYSECOND=" + numbers(0, 59) + ";BYSETPOS=" + numbers(1, 193) + "," + numbers(-192, -1);
}

// 385 ordinal weekdays of months that no month has (the sixth Monday…).
QByteArray ordinalDaysRule()
{
    QByteArrayList days;
    for (const QByteArray day : { "MO", "TU", "WE", "TH", "FR", "SA", "SU" })
        days << numbers(6, 53, day) << numbers(-12, -6, day);
    return "FREQ=YEARLY;COUNT=2000000000;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYDAY=" + days.join(',');
}

// 385 days of the year, none of them in February.
QByteArray yearDaysRule()
{
    return "FREQ=YEARLY;COUNT=2000000000;BYMONTH=2;BYYEARDAY=" + numbers(100, 292) + "," + numbers(-192, -1);
}

// Onsets of a zone, one every `step` seconds from the wall time `first`,
// 1,000 to an RDATE line.
QByteArray onsetLines(const QDateTime& first, int count, int step)
{
    QByteArray lines;
    for (int i = 0; i < count; i += 1000) {
        QByteArrayList values;
        for (int j = i; j < std::min(count, i + 1000); ++j)
            values << first.addSecs(qint64(j) * step).toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1();
        lines += "RDATE:" + values.join(',') + "\r\n";
    }
    return lines;
}

// A zone the file defines whose onsets (every other one to summer time)
// all lie in one year, from `first`.
QByteArray crowdedZone(const QByteArray& tzid, const QDateTime& first, int count, int step)
{
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid
        + "\r\nBEGIN:STANDARD\r\nDTSTART:" + first.toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1()
        + "\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n" + onsetLines(first, count / 2, 2 * step)
        + "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:"
        + first.addSecs(step).toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1()
        + "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n" + onsetLines(first.addSecs(step), count / 2, 2 * step)
        + "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
}

// `onsets` onsets in year 1 and an event on the day; with `exdates`, a
// daily event whose excluded dates lie one in each of 5,000 far years.
QByteArray earlyZoneFile(int onsets, bool exdates)
{
    QByteArray event = "BEGIN:VEVENT\r\nUID:early\r\nDTSTART;TZID=Europe/Berlin:20240312T090000\r\n";
    if (exdates) {
        event += "RRULE:FREQ=DAILY\r\n";
        for (int year = 3000; year < 8000; year += 10) {
            QByteArrayList values;
            for (int y = year; y < year + 10; ++y)
                values << QByteArray::number(y) + "0101T090000";
            event += "EXDATE;TZID=Europe/Berlin:" + values.join(',') + "\r\n";
        }
    }
    const QDateTime yearOne(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return calendarText(crowdedZone("Europe/Berlin", yearOne, onsets, 120) + event + "SUMMARY:Early\r\nEND:VEVENT\r\n");
}

// `onsets` onsets in 2024 and 17,000 events on the day in that zone.
QByteArray busyYearFile(int onsets)
{
    QByteArray body
        = crowdedZone("Custom/Busy", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC), onsets, 366 * 86400 / onsets);
    for (int i = 0; i < 17000; ++i)
        body += "BEGIN:VEVENT\r\nUID:busy-" + QByteArray::number(i) + "\r\nDTSTART;TZID=Custom/Busy:20240312T"
            + QTime(0, 0).addSecs(i * 5).toString(QStringLiteral("HHmmss")).toLatin1()
            + "\r\nSUMMARY:Busy\r\nEND:VEVENT\r\n";
    return calendarText(body);
}

// One event whose summary fills the file, folded as calendar programs fold.
QByteArray longSummaryFile(qsizetype bytes)
{
    const QByteArray head = "BEGIN:VEVENT\r\nUID:long\r\nDTSTART:20240312T090000\r\nSUMMARY:";
    const QByteArray tail = "\r\nEND:VEVENT\r\n";
    const qsizetype room = bytes - calendarText({}).size() - head.size() - tail.size();
    QByteArray summary;
    summary.reserve(room);
    while (summary.size() + 77 <= room)
        summary += QByteArray(74, 'x') + "\r\n ";
    summary += QByteArray(room - summary.size(), 'y');
    return calendarText(head + summary + tail);
}

// Events on the day, each in a zone of its own the file defines.
QByteArray zoneEachFile(qsizetype bytes)
{
    return eventsUpTo(bytes, [](int i) {
        const QByteArray tzid = "Zone/" + QByteArray::number(i);
        return "BEGIN:VTIMEZONE\r\nTZID:" + tzid
            + "\r\nBEGIN:DAYLIGHT\r\nDTSTART:19810329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
              "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
              "BEGIN:STANDARD\r\nDTSTART:19961027T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
              "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
              "BEGIN:VEVENT\r\nUID:zoned-"
            + QByteArray::number(i) + "\r\nDTSTART;TZID=" + tzid
            + ":20240312T120000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\n";
    });
}

// The costly file of a kind (see costlyRead_data()).
QByteArray makeCostlyContent(const QString& kind, qint64 bytes)
{
    if (kind == QLatin1String("set positions"))
        return ruleFile(bytes, setPositionsRule());
    if (kind == QLatin1String("ordinal weekdays"))
        return ruleFile(bytes, ordinalDaysRule());
    if (kind == QLatin1String("year days"))
        return ruleFile(bytes, yearDaysRule());
    if (kind == QLatin1String("early zone"))
        return earlyZoneFile(int(bytes), false);
    if (kind == QLatin1String("early zone, far exclusions"))
        return earlyZoneFile(int(bytes), true);
    if (kind == QLatin1String("busy year"))
        return busyYearFile(int(bytes));
    if (kind == QLatin1String("long summary"))
        return longSummaryFile(bytes);
    if (kind == QLatin1String("ranges"))
        return calendarshapes::rangedFile(bytes, false);
    if (kind == QLatin1String("ranges, series each"))
        return calendarshapes::rangedFile(bytes, true);
    if (kind == QLatin1String("excluded dates"))
        return calendarshapes::excludedDatesFile(bytes);
    if (kind == QLatin1String("zone each"))
        return zoneEachFile(bytes);
    return {};
}

// The same, made once for the reads and the quits.
QByteArray costlyContent(const QString& kind, qint64 bytes)
{
    static QHash<std::pair<QString, qint64>, QByteArray> made;
    const std::pair key { kind, bytes };
    if (!made.contains(key))
        made.insert(key, makeCostlyContent(kind, bytes));
    return made.value(key);
}

// What one folder read in a child reports.
struct ChildRead {
    qint64 ownMs = 0;
    qint64 residentKiB = 0;
    QStringList summaries;
    QByteArray log;
};

constexpr int childDeadlineMs = 30000;

// Runs this program as a child with `arguments`: its output, and its log in
// `log`; nothing when it does not end in time (it is killed) or fails.
std::optional<QByteArray> runChild(const QStringList& arguments, QByteArray* log)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted())
        return std::nullopt;
    if (!child.waitForFinished(childDeadlineMs)) {
        child.kill();
        child.waitForFinished();
        qWarning("the child did not end within %d s", childDeadlineMs / 1000);
        return std::nullopt;
    }
    *log = child.readAllStandardError();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("the child failed: %s", log->constData());
        return std::nullopt;
    }
    return child.readAllStandardOutput();
}

std::optional<ChildRead> readInChild(const QString& root, qint64 maxFileBytes)
{
    ChildRead read;
    const std::optional<QByteArray> out
        = runChild({ QStringLiteral("--read"), root, QString::number(maxFileBytes) }, &read.log);
    if (!out)
        return std::nullopt;
    for (const QByteArray& line : out->split('\n')) {
        if (line.startsWith("ms "))
            read.ownMs = line.mid(3).toLongLong();
        else if (line.startsWith("rss "))
            read.residentKiB = line.mid(4).toLongLong();
        else if (line.startsWith("event "))
            read.summaries << QString::fromUtf8(line.mid(6));
    }
    return read;
}

qint64 largestFileBytes() { return settings::localCalendarMaxFileBytes.maximumVariant().toLongLong(); }

// The child of a read: the day's events of the folder, its own time, its
// peak memory (its own: the rusage figure would carry the parent's over
// from before the exec).
int childRead(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    calendarfolder::Limits limits;
    limits.maxFileBytes = QByteArray(argv[3]).toLongLong();
    const OwnTime own;
    const QList<GoogleCalendarEvent> events
        = calendarfolder::events(root, {}, dayStart(kDay), dayStart(kDay.addDays(1)), limits);
    const qint64 ms = own.elapsedMs();
    std::printf(
        "ms %lld\nrss %lld\n", static_cast<long long>(ms), static_cast<long long>(HostileWatch::peakKiB().value_or(0)));
    for (const GoogleCalendarEvent& e : events)
        std::printf("event %s\n", e.summary.value_or(QString()).left(64).toUtf8().constData());
    return 0;
}

// The child of a quit: reads the folder on the reader thread without limits
// of work or time, the largest files the setting allows, and quits once the
// reader has worked 0.3 s (or is done); says how long quitting waited for
// the read (its own time and the reader's, waits for a core left out).
int childQuit(int argc, char** argv)
{
    const QString root = QString::fromLocal8Bit(argv[2]);
    QCoreApplication app(argc, argv);
    calendarfolder::Limits none;
    none.maxFileBytes = largestFileBytes();
    none.guaranteedStepsPerFile = none.extraStepsPerRead = std::numeric_limits<qint64>::max() / 4;
    struct Reader {
        std::atomic<qint64> tid { 0 };
        std::atomic<clockid_t> clock { 0 };
        std::atomic<bool> started { false };
        std::atomic<bool> done { false };
    } reader;
    calendarfolder::readerThread().start([root, none, &reader] {
        clockid_t clock {};
        pthread_getcpuclockid(pthread_self(), &clock);
        reader.tid = gettid();
        reader.clock = clock;
        reader.started = true;
        (void)calendarfolder::events(root, {}, dayStart(kDay), dayStart(kDay.addDays(1)), none);
        reader.done = true;
    });
    std::optional<OwnTime> quitting;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        timespec worked {};
        if (reader.started)
            clock_gettime(reader.clock, &worked);
        if (!reader.done && worked.tv_sec * 1000 + worked.tv_nsec / 1000000 < 300 && waited.elapsed() < 10000)
            return;
        poll.stop();
        quitting.emplace(QList<RunQueueWait> { RunQueueWait::thisThread(), RunQueueWait::ofThread(reader.tid) });
        QCoreApplication::quit();
    });
    poll.start(10);
    // After the reader thread's own handler, which stops the read and waits for it.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        std::printf("quit %lld\n", static_cast<long long>(quitting ? quitting->elapsedMs() : -1));
        std::fflush(stdout);
    });
    return app.exec();
}

} // namespace

class TestCalendarCost : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void costlyRead_data();
    void costlyRead();
    void quitDuringCostlyRead_data() { costlyRead_data(); }
    void quitDuringCostlyRead();
    void definedZones_data();
    void definedZones();
    void crowdedZones_data();
    void crowdedZones();
    void longLines_data();
    void longLines();

private:
    // A folder of the twenty plain files and the row's costly files; their bytes.
    std::optional<qint64> makeFolder(const QTemporaryDir& home);
    qint64 m_ordinaryKiB = 0;
    // An ordinary export of some 5,000 events, the measure of a read's time.
    QTemporaryDir m_reference;
    qint64 m_referenceBytes = 0;
};

void TestCalendarCost::initTestCase()
{
    // The memory of a read of the plain files alone, the measure of the others.
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    for (int i = 0; i < 20; ++i)
        QVERIFY(writeFile(home.filePath(QStringLiteral("cal/ordinary%1.ics").arg(i)), ordinaryFile(i)));
    const std::optional<ChildRead> read = readInChild(home.path(), largestFileBytes());
    QVERIFY(read);
    QCOMPARE(read->summaries.size(), 20);
    m_ordinaryKiB = read->residentKiB;

    const QByteArray reference = calendarshapes::exportCalendar(5000);
    m_referenceBytes = reference.size();
    QVERIFY(QDir().mkpath(m_reference.filePath(QStringLiteral("cal"))));
    QVERIFY(writeFile(m_reference.filePath(QStringLiteral("cal/export.ics")), reference));
}

void TestCalendarCost::costlyRead_data()
{
    // What the costly file holds (made by costlyContent()), its size where
    // that is chosen, how many copies of it there are, and the file size the
    // read allows.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("copies");
    QTest::addColumn<qint64>("maxFileBytes");
    const qint64 standard = settings::localCalendarMaxFileBytes.defaultValue();
    const qint64 largest = largestFileBytes();
    const qint64 fourMiB = 4 * 1024 * 1024;
    const qint64 rules = 17 * 1024 * 1024 / 10;
    QTest::newRow("every second of the day, 385 set positions") << "set positions" << rules << 1 << standard;
    QTest::newRow("385 ordinal weekdays") << "ordinal weekdays" << rules << 1 << standard;
    QTest::newRow("385 days of the year") << "year days" << rules << 1 << standard;
    // For zones, the size is the number of onsets: as many as a file holds,
    // and as many as a zone may have.
    QTest::newRow("230,000 zone onsets in year 1") << "early zone" << qint64(230000) << 1 << standard;
    QTest::newRow("230,000 zone onsets in year 1, excluded dates in far years")
        << "early zone, far exclusions" << qint64(230000) << 1 << standard;
    QTest::newRow("1,990 zone onsets in year 1, excluded dates in far years")
        << "early zone, far exclusions" << qint64(1990) << 1 << standard;
    QTest::newRow("120,000 zone onsets in one year, 17,000 events") << "busy year" << qint64(120000) << 1 << standard;
    QTest::newRow("1,990 zone onsets in one year, 17,000 events") << "busy year" << qint64(1990) << 1 << standard;
    QTest::newRow("a folded summary as long as the largest file") << "long summary" << largest << 1 << largest;
    QTest::newRow("ten folded summaries of 4 MiB") << "long summary" << fourMiB << 10 << largest;
    QTest::newRow("a series moved by 25,000 later overrides") << "ranges" << fourMiB << 1 << standard;
    QTest::newRow("15,000 series each moved by 15,000 later overrides")
        << "ranges, series each" << fourMiB << 1 << standard;
    // Many costly files: each costs its own part of the read's clock.
    QTest::newRow("ten files of 25,000 later overrides") << "ranges" << fourMiB << 10 << standard;
    QTest::newRow("twenty files of 3 MB of excluded dates in far years")
        << "excluded dates" << qint64(3000000) << 20 << standard;
    // Among the costliest contents per byte there are: the largest file of it
    // still ends with the read's clock.
    QTest::newRow("the largest file of events each in a zone of its own") << "zone each" << largest << 1 << largest;
}

std::optional<qint64> TestCalendarCost::makeFolder(const QTemporaryDir& home)
{
    QFETCH(QString, kind);
    QFETCH(qint64, bytes);
    QFETCH(int, copies);
    QFETCH(qint64, maxFileBytes);
    if (!QDir().mkpath(home.filePath(QStringLiteral("cal"))))
        return std::nullopt;
    qint64 written = 0;
    for (int i = 0; i < 20; ++i) {
        const QByteArray ordinary = ordinaryFile(i);
        if (!writeFile(home.filePath(QStringLiteral("cal/ordinary%1.ics").arg(i)), ordinary))
            return std::nullopt;
        written += ordinary.size();
    }
    const QByteArray content = costlyContent(kind, bytes);
    if (content.isEmpty() || content.size() > maxFileBytes)
        return std::nullopt;
    for (int i = 0; i < copies; ++i) {
        if (!writeFile(home.filePath(QStringLiteral("cal/costly%1.ics").arg(i)), content))
            return std::nullopt;
        written += content.size();
    }
    return written;
}

void TestCalendarCost::costlyRead()
{
    QFETCH(qint64, maxFileBytes);
    QTemporaryDir home;
    const std::optional<qint64> bytes = makeFolder(home);
    QVERIFY(bytes);
    // The time an ordinary export takes here and now, just before.
    const std::optional<ChildRead> reference = readInChild(m_reference.path(), maxFileBytes);
    QVERIFY2(reference && reference->summaries.size() >= 5, "the ordinary export was not read");
    const std::optional<ChildRead> read = readInChild(home.path(), maxFileBytes);
    QVERIFY2(read, "the read did not end");
    // What costly content may cost is what its bytes justify: its guarantee
    // is some five times the work an ordinary export of as many bytes takes,
    // and work past it is bounded by the read's allowance, here at most as
    // much as 2 s of it.
    const qint64 boundMs = 2000 + 10 * std::max<qint64>(1, reference->ownMs) * *bytes / m_referenceBytes;
    QVERIFY2(read->ownMs < boundMs,
        qPrintable(QStringLiteral("%1 ms, more than %2 ms: an ordinary export of %3 bytes took %4 ms")
                       .arg(read->ownMs)
                       .arg(boundMs)
                       .arg(m_referenceBytes)
                       .arg(reference->ownMs)));
    QCOMPARE(read->summaries.filter(QStringLiteral("Ordinary ")).size(), 20);
    QVERIFY2(read->residentKiB - m_ordinaryKiB < 150 * 1024,
        qPrintable(QStringLiteral("%1 MiB more than the plain files").arg((read->residentKiB - m_ordinaryKiB) / 1024)));
    // No plain file is named in the log.
    QVERIFY2(!read->log.contains("ordinary"), read->log.left(2000).constData());
}

void TestCalendarCost::quitDuringCostlyRead()
{
    QTemporaryDir home;
    QVERIFY(makeFolder(home).has_value());
    QByteArray log;
    const std::optional<QByteArray> quit = runChild({ QStringLiteral("--quit"), home.path() }, &log);
    QVERIFY2(quit, "quitting did not end");
    QVERIFY2(quit->startsWith("quit "), quit->constData());
    const qint64 quitMs = quit->mid(5).trimmed().toLongLong();
    QVERIFY2(quitMs >= 0 && quitMs < 1000, qPrintable(QStringLiteral("quitting took %1 ms").arg(quitMs)));
}

namespace {

// The day's events of one file beside nothing else, over a window of `days`
// from `first`.
QList<GoogleCalendarEvent> readOne(const QByteArray& content, const QDate& first = kDay, int days = 1)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("cal")));
    writeFile(home.filePath(QStringLiteral("cal/one.ics")), content);
    return calendarfolder::events(home.path(), {}, dayStart(first), dayStart(first.addDays(days)));
}

// A zone the file defines as a VTIMEZONE of the given observances.
QByteArray zone(const QByteArray& tzid, const QByteArrayList& observances)
{
    QByteArray text = "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\n";
    for (const QByteArray& o : observances) {
        const bool daylight = o.startsWith("D ");
        const QByteArray kind = daylight ? "DAYLIGHT" : "STANDARD";
        text += "BEGIN:" + kind + "\r\n" + o.mid(2) + "END:" + kind + "\r\n";
    }
    return text + "END:VTIMEZONE\r\n";
}

QByteArray observance(
    bool daylight, const QByteArray& start, const QByteArray& from, const QByteArray& to, const QByteArray& more = {})
{
    return QByteArray(daylight ? "D " : "S ") + "DTSTART:" + start + "\r\nTZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to
        + "\r\n" + more;
}

} // namespace

void TestCalendarCost::definedZones_data()
{
    // A zone a file defines under a name of its own, the system's zone it
    // stands for, and wall times whose instants must be the system's.
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QList<QDateTime>>("walls");
    const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); };
    // Rules that end and rules that begin, as zones with a history are written.
    QTest::newRow("New York since 1987") << zone("Custom/Zone",
        { observance(false, "19671029T020000", "-0400", "-0500",
              "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20061029T060000Z\r\n"),
            observance(true, "19870405T020000", "-0500", "-0400",
                "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU;UNTIL=20060402T070000Z\r\n"),
            observance(true, "20070311T020000", "-0500", "-0400", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"),
            observance(false, "20071104T020000", "-0400", "-0500", "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n") })
                                         << QByteArray("America/New_York")
                                         << QList<QDateTime> { at(1990, 7, 1), at(1990, 12, 1), at(2006, 10, 28),
                                                at(2006, 10, 30), at(2024, 3, 9), at(2024, 3, 12), at(2100, 7, 1),
                                                at(2500, 1, 15) };
    // Its summer time ended in 1951: the rules' last onset holds ever since.
    QTest::newRow("Tokyo, summer time long gone")
        << zone("Custom/Zone",
               { observance(false, "18880101T000000", "+0900", "+0900"),
                   observance(true, "19480502T010000", "+0900", "+1000",
                       "RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=1SU;UNTIL=19510506T000000Z\r\n"),
                   observance(false, "19480911T000000", "+1000", "+0900",
                       "RRULE:FREQ=YEARLY;BYMONTH=9;BYDAY=2SA;UNTIL=19510908T000000Z\r\n") })
        << QByteArray("Asia/Tokyo") << QList<QDateTime> { at(1960, 7, 1), at(2024, 7, 1), at(2300, 1, 1) };
    // Every change written out as a date.
    QTest::newRow("Berlin as dates") << zone("Custom/Zone",
        { observance(true, "20220327T020000", "+0100", "+0200",
              "RDATE:20230326T020000,20240331T020000,20250330T020000,20260329T020000\r\n"),
            observance(false, "20221030T030000", "+0200", "+0100",
                "RDATE:20231029T030000,20241027T030000,20251026T030000,20261025T030000\r\n") })
                                     << QByteArray("Europe/Berlin")
                                     << QList<QDateTime> { at(2021, 1, 15), at(2022, 6, 1), at(2024, 3, 12),
                                            at(2024, 7, 1), at(2026, 12, 1), at(2030, 1, 15) };
    // A rule counted to its end, then another.
    QTest::newRow("Berlin, a counted rule") << zone("Custom/Zone",
        { observance(true, "19810329T020000", "+0100", "+0200", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;COUNT=43\r\n"),
            observance(true, "20240331T020000", "+0100", "+0200", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"),
            observance(false, "19961027T030000", "+0200", "+0100", "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n") })
                                            << QByteArray("Europe/Berlin")
                                            << QList<QDateTime> { at(2000, 7, 1), at(2023, 7, 1), at(2024, 1, 15),
                                                   at(2024, 7, 1), at(2031, 7, 1) };
}

void TestCalendarCost::definedZones()
{
    QFETCH(QByteArray, definition);
    QFETCH(QByteArray, system);
    QFETCH(QList<QDateTime>, walls);
    QByteArray events;
    for (const QDateTime& wall : walls)
        events += "BEGIN:VEVENT\r\nUID:" + wall.toString(Qt::ISODate).toLatin1()
            + "\r\nDTSTART;TZID=Custom/Zone:" + wall.toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1()
            + "\r\nSUMMARY:" + wall.toString(Qt::ISODate).toLatin1() + "\r\nEND:VEVENT\r\n";
    LogCapture log;
    QStringList listed;
    for (const GoogleCalendarEvent& e : readOne(calendarText(definition + events), QDate(1900, 1, 1), 700 * 366))
        listed << e.summary.value_or(QString()) + u'|' + e.start.toUTC().toString(Qt::ISODate);
    QStringList expected;
    for (const QDateTime& wall : walls)
        expected << wall.toString(Qt::ISODate) + u'|'
                + QDateTime(wall.date(), wall.time(), QTimeZone(system)).toUTC().toString(Qt::ISODate);
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join(u'\n')));
}

void TestCalendarCost::crowdedZones_data()
{
    // A zone files define, and the start of their event at noon on the day
    // (UTC), or nothing when the event is skipped; how many files carry the
    // definition (and an event), and why the log says the definition was
    // not used (once a read, however many files carry it), if it was not.
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("reason");
    const QDateTime newYear(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    const QString changes = QStringLiteral("the file's definition changes more often than zones do");
    const QString tooLarge = QStringLiteral("the file's definition is too large to read");
    // A change every third day, to summer time every other time: the last
    // before the day (the 70th of the year) is to summer time.
    QTest::newRow("122 onsets in a year: read")
        << crowdedZone("Custom/Zone", newYear, 122, 3 * 86400) << "2024-03-12T10:00:00Z" << 1 << QString();
    QTest::newRow("10,000 onsets, a name of its own: skipped")
        << crowdedZone("Custom/Zone", newYear, 10000, 120) << QString() << 1 << changes;
    QTest::newRow("10,000 onsets, a name the system knows: the system's")
        << crowdedZone("Europe/Berlin", newYear, 10000, 120) << "2024-03-12T11:00:00Z" << 1 << changes;
    QTest::newRow("10,000 onsets in forty files: said once")
        << crowdedZone("Europe/Berlin", newYear, 10000, 120) << "2024-03-12T11:00:00Z" << 40 << changes;
    // More than libical is given of one component: the system's zone of the name stands in.
    QTest::newRow("a definition over 1 MiB, a name the system knows: the system's")
        << crowdedZone("Europe/Berlin", newYear, 70000, 120) << "2024-03-12T11:00:00Z" << 3 << tooLarge;
    QTest::newRow("a definition over 1 MiB, a name of its own: skipped")
        << crowdedZone("Custom/Zone", newYear, 70000, 120) << QString() << 3 << tooLarge;
    QByteArrayList rules;
    for (int i = 0; i < 200; ++i)
        rules << observance(i % 2, QByteArray::number(1800 + i) + "0101T000000", "+0100", "+0200",
            "RRULE:FREQ=YEARLY;BYMONTH=" + QByteArray::number(1 + i % 12)
                + ";BYDAY=1MO;UNTIL=" + QByteArray::number(1801 + i) + "0101T000000Z\r\n");
    QTest::newRow("200 rules: skipped") << zone("Custom/Zone", rules) << QString() << 1 << changes;
    QTest::newRow("a rule of 30 changes a year: skipped") << zone("Custom/Zone",
        { observance(false, "20000101T000000", "+0100", "+0200",
            "RRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=" + numbers(1, 30) + "\r\n") })
                                                          << QString() << 1 << changes;
}

void TestCalendarCost::crowdedZones()
{
    QFETCH(QByteArray, definition);
    QFETCH(QString, start);
    QFETCH(int, files);
    QFETCH(QString, reason);
    const QByteArray tzid = definition.mid(definition.indexOf("TZID:") + 5).split('\r').first();
    const QByteArray event
        = "BEGIN:VEVENT\r\nUID:e\r\nDTSTART;TZID=" + tzid + ":20240312T120000\r\nSUMMARY:E\r\nEND:VEVENT\r\n";
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cal"))));
    for (int i = 0; i < files; ++i)
        QVERIFY(writeFile(home.filePath(QStringLiteral("cal/%1.ics").arg(i)), calendarText(definition + event)));
    LogCapture log;
    QList<calendarfolder::LeftOut> leftOut;
    QStringList listed;
    for (const GoogleCalendarEvent& e :
        calendarfolder::events(home.path(), {}, dayStart(kDay), dayStart(kDay.addDays(1)), {}, nullptr, &leftOut))
        listed << e.start.toUTC().toString(Qt::ISODate);
    QStringList expected;
    for (int i = 0; i < files && !start.isEmpty(); ++i)
        expected << start;
    QCOMPARE(listed, expected);
    const QStringList warned = log.warnings();
    QCOMPARE(warned.filter(QStringLiteral("definition")).size(), reason.isEmpty() ? 0 : 1);
    if (!reason.isEmpty())
        QVERIFY2(warned.filter(reason).size() == 1, qPrintable(warned.join(u'\n')));
    // The file has a definition: nothing says it has none.
    QVERIFY2(
        warned.filter(QStringLiteral("neither the file nor the system")).isEmpty(), qPrintable(warned.join(u'\n')));
    // Events skipped for their zone are said on the calendar's line.
    QCOMPARE(leftOut.isEmpty() ? QStringList() : leftOut.first().zones,
        start.isEmpty() ? QStringList { QString::fromLatin1(tzid) } : QStringList());
}

void TestCalendarCost::longLines_data()
{
    // The events of a file (after the zone of Berlin the file defines), the
    // titles listed (a title of more than 100 characters as its length and
    // first ten), and how many titles are said to be cut and components
    // skipped (nothing said when both are 0).
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("skipped");
    const auto event = [](const QByteArray& uid, const QByteArray& lines) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART;TZID=Europe/Berlin:20240312T090000\r\n" + lines
            + "END:VEVENT\r\n";
    };
    const auto folded = [](const QByteArray& text) {
        QByteArray out;
        for (qsizetype i = 0; i < text.size(); i += 70)
            out += (i == 0 ? "" : "\r\n ") + text.mid(i, 70);
        return out + "\r\n";
    };
    const QByteArray shortOne = event("short", "SUMMARY:Short\r\n");
    QTest::newRow("a title of 100,000 characters is cut")
        << event("long", "SUMMARY:" + folded(QByteArray(100000, 'a'))) + shortOne
        << QStringList { "65528 aaaaaaaaaa", "Short" } << 1 << 0;
    // After one byte, the cut falls inside a character.
    QTest::newRow("a title of 2-byte characters is cut between them")
        << event("long", "SUMMARY:" + folded("x" + QString(50000, QChar(0xe9)).toUtf8())) + shortOne
        << QStringList { QStringLiteral("65527 x") + QString(9, QChar(0xe9)), "Short" } << 1 << 0;
    QTest::newRow("a title of escapes is cut between them")
        << event("long", "SUMMARY:" + folded(QByteArray("x\\,").repeated(40000))) + shortOne
        << QStringList { "43685 x,x,x,x,x,", "Short" } << 1 << 0;
    QTest::newRow("a title just short enough is whole")
        << event("long", "SUMMARY:" + folded(QByteArray(65528, 'a'))) + shortOne
        << QStringList { "65528 aaaaaaaaaa", "Short" } << 0 << 0;
    QTest::newRow("two long titles, one line") << event("one", "SUMMARY:" + folded(QByteArray(70000, 'a')))
            + event("two", "SUMMARY:" + folded(QByteArray(70000, 'b')))
                                               << QStringList { "65528 aaaaaaaaaa", "65528 bbbbbbbbbb" } << 2 << 0;
    QByteArrayList far;
    for (int i = 0; i < 8000; ++i)
        far << QByteArray::number(2100 + i) + "0312T090000";
    QTest::newRow("an event excluding 8,000 dates in one line is skipped")
        << event("daily", "RRULE:FREQ=DAILY\r\nEXDATE;TZID=Europe/Berlin:" + far.join(',') + "\r\nSUMMARY:Daily\r\n")
            + shortOne
        << QStringList { "Short" } << 0 << 1;
    QTest::newRow("an event of 1.5 MiB of lines the reader reads is skipped")
        << event("daily",
               "RRULE:FREQ=DAILY\r\n" + QByteArray("EXDATE;TZID=Europe/Berlin:20240101T090000\r\n").repeated(35000)
                   + "SUMMARY:Daily\r\n")
            + shortOne
        << QStringList { "Short" } << 0 << 1;
    QTest::newRow("a long line the reader does not read")
        << event("long", "DESCRIPTION:" + folded(QByteArray(1000000, 'd')) + "SUMMARY:Described\r\n")
        << QStringList { "Described" } << 0 << 0;
    QTest::newRow("a start whose zone is named 20,000 times") << event("named",
        "DTEND" + QByteArray(";TZID=Europe/Berlin").repeated(20000) + ":20240312T100000\r\n" + "SUMMARY:Named\r\n")
                                                              << QStringList { "Named" } << 0 << 0;
}

void TestCalendarCost::longLines()
{
    QFETCH(QByteArray, events);
    QFETCH(QStringList, titles);
    QFETCH(int, cut);
    QFETCH(int, skipped);
    LogCapture log;
    QStringList listed;
    const QList<GoogleCalendarEvent> read = readOne(calendarText(
        zone("Europe/Berlin",
            { observance(true, "19810329T020000", "+0100", "+0200", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"),
                observance(false, "19961027T030000", "+0200", "+0100", "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n") })
        + events));
    for (const GoogleCalendarEvent& e : read) {
        const QString title = e.summary.value_or(QString());
        listed << (title.size() > 100 ? QStringLiteral("%1 %2").arg(title.toUtf8().size()).arg(title.left(10)) : title);
        // 09:00 to 10:00 or no end, in Berlin (the file's zone) or the system's.
        QCOMPARE(e.start.toUTC(), QDateTime(kDay, QTime(8, 0), Qt::UTC));
    }
    QCOMPARE(listed, titles);
    const QStringList said = log.warnings();
    if (cut == 0 && skipped == 0) {
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(
            said.first().contains(QStringLiteral("cut %1 titles and skipped %2 components too long to read, of one.ics")
                                      .arg(cut)
                                      .arg(skipped)),
            qPrintable(said.first()));
    }
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--read") == 0)
        return childRead(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--quit") == 0)
        return childQuit(argc, argv);
    QCoreApplication app(argc, argv);
    TestCalendarCost test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarcost.moc"

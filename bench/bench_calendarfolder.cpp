// Reading the local calendar folder as people keep it, one day shown on
// Berlin time: 1,000 files of a weekly meeting on that day and 20,000 of
// series and single events, each file with its own zone (as CalDAV sync
// tools store them), a 20,000-event export of 16 MB, the same beside a
// synced folder of 3,000 such files, an export of 64 MB, and ten costly files
// (ranges of overrides, long lists of excluded dates) beside 20 ordinary
// ones, also on a busy machine (the reader sharing its core with three
// threads that spin). Each folder is read by a child process of its own, five
// times: the median read (wall time and the reading thread's own time), the
// events shown, what the read left out (files cut, too large or unreadable,
// zones, calendars capped), and the child's peak memory over a child reading
// an empty folder. Beside it, another child parses the same files with bare
// libical (each file whole, as one string), five times, its median own time.
// Goals: the 1,000 files and the 16 MB export read whole within 1 s, and
// within the time of the bare parse of the same files (<= 1x).
//
//     bench_calendarfolder                      all the figures
//     bench_calendarfolder --make KIND ROOT     writes a folder (export, vdir, mixed) for a profiler
//     bench_calendarfolder --read ROOT [busy]   the app's read of ROOT, five times
//     bench_calendarfolder --bare ROOT          bare libical's parse of ROOT's files, five times
#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/CalendarShapes.h"
#include "platform/SettingsCatalog.h"
#include "support/HostileWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <libical/ical.h>
#include <sched.h>
#include <thread>
#include <vector>

using namespace calendarshapes;

namespace {

constexpr int kReads = 5;

qint64 threadMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The child: reads the folder kReads times as the app does; prints each
// read's wall and own milliseconds, the events and ordinary ones of the
// last, and its peak memory. Busy: on one core with three spinning threads.
int childRead(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    const bool busy = argc >= 4 && qstrcmp(argv[3], "busy") == 0;
    std::atomic<bool> spin { busy };
    std::vector<std::thread> spinners;
    if (busy) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int i = 0; i < 3; ++i)
            spinners.emplace_back([&spin] {
                while (spin.load(std::memory_order_relaxed)) { }
            });
    }
    const calendarfolder::Limits limits
        = calendarfolder::Limits::forApp(settings::localCalendarMaxFileBytes.defaultValue());
    const QDateTime from(kShownDay, QTime(0, 0));
    for (int i = 0; i < kReads; ++i) {
        QElapsedTimer wall;
        wall.start();
        const qint64 own = threadMs();
        QList<calendarfolder::LeftOut> leftOut;
        const QList<GoogleCalendarEvent> events
            = calendarfolder::events(root, {}, from, from.addDays(1), limits, nullptr, &leftOut);
        const qint64 ownMs = threadMs() - own;
        int ordinary = 0;
        for (const GoogleCalendarEvent& e : events)
            ordinary += e.summary.value_or(QString()).startsWith(QStringLiteral("Ordinary "));
        int cut = 0;
        for (const calendarfolder::LeftOut& l : std::as_const(leftOut))
            cut += l.cutFiles + l.largeFiles + l.unreadFiles + (l.capped ? 1 : 0) + l.unreadable + int(l.zones.size());
        std::printf("read %lld %lld %lld %d %d\n", static_cast<long long>(wall.elapsed()),
            static_cast<long long>(ownMs), static_cast<long long>(events.size()), ordinary, cut);
    }
    spin = false;
    for (std::thread& t : spinners)
        t.join();
    std::printf("peak %lld\n", static_cast<long long>(HostileWatch::peakKiB().value_or(0)));
    return 0;
}

// The child of the reference: every .ics file of the folder read and parsed
// whole by libical, kReads times; prints each pass's wall and own ms.
int childBare(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    QStringList files;
    QDirIterator it(root, { QStringLiteral("*.ics") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (int i = 0; i < kReads; ++i) {
        QElapsedTimer wall;
        wall.start();
        const qint64 own = threadMs();
        qint64 components = 0;
        for (const QString& path : std::as_const(files)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            icalcomponent* calendar = icalparser_parse_string(bytes.constData());
            if (!calendar)
                continue;
            components += icalcomponent_count_components(calendar, ICAL_ANY_COMPONENT);
            icalcomponent_free(calendar);
        }
        std::printf("bare %lld %lld %lld\n", static_cast<long long>(wall.elapsed()),
            static_cast<long long>(threadMs() - own), static_cast<long long>(components));
    }
    return 0;
}

struct Figures {
    qint64 wallMs = 0;
    qint64 ownMs = 0;
    qint64 events = 0;
    int ordinary = 0;
    // What the last read left out: files cut, too large or unreadable, zones, events unread, calendars capped.
    int leftOut = 0;
    qint64 peakKiB = 0;
};

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

std::optional<QByteArray> runChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return std::nullopt;
    return child.readAllStandardOutput();
}

std::optional<Figures> measure(const QString& root, bool busy)
{
    QStringList arguments { QStringLiteral("--read"), root };
    if (busy)
        arguments << QStringLiteral("busy");
    const std::optional<QByteArray> out = runChild(arguments);
    if (!out)
        return std::nullopt;
    QList<qint64> walls;
    QList<qint64> owns;
    Figures f;
    for (const QByteArray& line : out->split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.first() == "read" && fields.size() == 6) {
            walls << fields.at(1).toLongLong();
            owns << fields.at(2).toLongLong();
            f.events = fields.at(3).toLongLong();
            f.ordinary = fields.at(4).toInt();
            f.leftOut = fields.at(5).toInt();
        } else if (fields.first() == "peak" && fields.size() == 2) {
            f.peakKiB = fields.at(1).toLongLong();
        }
    }
    if (walls.isEmpty())
        return std::nullopt;
    f.wallMs = median(walls);
    f.ownMs = median(owns);
    return f;
}

// The median own time of the bare parse of the folder's files.
std::optional<qint64> measureBare(const QString& root)
{
    const std::optional<QByteArray> out = runChild({ QStringLiteral("--bare"), root });
    if (!out)
        return std::nullopt;
    QList<qint64> owns;
    for (const QByteArray& line : out->split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.first() == "bare" && fields.size() == 4)
            owns << fields.at(2).toLongLong();
    }
    if (owns.isEmpty())
        return std::nullopt;
    return median(owns);
}

bool writeOrdinary(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < 20; ++i)
        if (!writeFile(folder + QStringLiteral("/ordinary%1.ics").arg(i), ordinaryFile(i)))
            return false;
    return true;
}

bool writeExport(const QString& folder, int events)
{
    return QDir().mkpath(folder) && writeFile(folder + QStringLiteral("/export.ics"), exportCalendar(events));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--read") == 0)
        return childRead(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--bare") == 0)
        return childBare(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--make") == 0) {
        const QString root = QString::fromLocal8Bit(argv[3]);
        if (qstrcmp(argv[2], "export") == 0)
            return writeExport(root + QStringLiteral("/cal"), 20000) ? 0 : 1;
        if (qstrcmp(argv[2], "vdir") == 0)
            return writePerEventFolder(root + QStringLiteral("/cal"), 1000, true) ? 0 : 1;
        if (qstrcmp(argv[2], "mixed") == 0)
            return writePerEventFolder(root + QStringLiteral("/cal"), 3000, false) ? 0 : 1;
        return 1;
    }
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    struct Folder {
        const char* name;
        std::function<bool(const QString&)> make;
        QString goal;
        bool busy = false;
        // Whether the bare parse is measured beside it.
        bool bare = false;
    };
    const auto costlyFolder = [](const QString& root) {
        if (!writeOrdinary(root + QStringLiteral("/cal")))
            return false;
        const QByteArray ranged = rangedFile(4 * 1024 * 1024, false);
        const QByteArray excluded = excludedDatesFile(3000000);
        for (int i = 0; i < 10; ++i)
            if (!writeFile(root + QStringLiteral("/cal/costly%1.ics").arg(i), i % 2 ? excluded : ranged))
                return false;
        return true;
    };
    const QList<Folder> folders {
        { "empty folder", [](const QString& root) { return QDir().mkpath(root + QStringLiteral("/cal")); }, {} },
        { "1,000 files of one event, each with its zone",
            [](const QString& root) { return writePerEventFolder(root + QStringLiteral("/cal"), 1000, true); },
            QStringLiteral("<= 1000 ms, 1000 events, <= 1x bare"), false, true },
        { "20,000 files of series and single events, each with its zone",
            [](const QString& root) { return writePerEventFolder(root + QStringLiteral("/cal"), 20000, false); },
            QStringLiteral("every event"), false, true },
        { "an export of 20,000 events (16 MB)",
            [](const QString& root) { return writeExport(root + QStringLiteral("/cal"), 20000); },
            QStringLiteral("<= 1000 ms, every event, <= 1x bare"), false, true },
        { "the same beside 3,000 synced files",
            [](const QString& root) {
                return writeExport(root + QStringLiteral("/work"), 20012)
                    && writePerEventFolder(root + QStringLiteral("/synced"), 3000, false);
            },
            QStringLiteral("every event"), false, true },
        { "an export of 80,000 events (64 MB), as large as a file is read",
            [](const QString& root) { return writeExport(root + QStringLiteral("/cal"), 80000); },
            QStringLiteral("every event"), false, true },
        { "ten costly files beside 20 ordinary ones", costlyFolder, QStringLiteral("20 ordinary") },
        { "the same on a busy machine (a quarter of a core)", costlyFolder, QStringLiteral("20 ordinary"), true },
    };
    std::printf("%-62s %8s %8s %8s %6s %7s %9s %9s %14s  %s\n", "folder", "wall ms", "own ms", "bare ms", "x bare",
        "events", "ordinary", "left out", "peak MiB", "goal");
    qint64 emptyKiB = 0;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString root = home.filePath(QStringLiteral("folder%1").arg(i));
        if (!folders.at(i).make(root)) {
            std::fprintf(stderr, "could not write %s\n", folders.at(i).name);
            return 1;
        }
        const std::optional<Figures> f = measure(root, folders.at(i).busy);
        if (!f) {
            std::fprintf(stderr, "the read of %s failed\n", folders.at(i).name);
            return 1;
        }
        std::optional<qint64> bare;
        if (folders.at(i).bare)
            bare = measureBare(root);
        if (i == 0)
            emptyKiB = f->peakKiB;
        const QString ratio
            = bare ? QString::number(double(f->ownMs) / double(std::max<qint64>(1, *bare)), 'f', 2) : QString();
        std::printf("%-62s %8lld %8lld %8s %6s %7lld %9d %9d %6.1f (+%5.1f)  %s\n", folders.at(i).name,
            static_cast<long long>(f->wallMs), static_cast<long long>(f->ownMs),
            bare ? qPrintable(QString::number(*bare)) : "", qPrintable(ratio), static_cast<long long>(f->events),
            f->ordinary, f->leftOut, double(f->peakKiB) / 1024, double(f->peakKiB - emptyKiB) / 1024,
            qPrintable(folders.at(i).goal));
        std::fflush(stdout);
        QDir(root).removeRecursively();
    }
    return 0;
}

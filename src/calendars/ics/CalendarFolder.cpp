#include "calendars/ics/CalendarFolder.h"

#include "calendars/ics/CalendarFiles.h"
#include "calendars/ics/CalendarZones.h"
#include "calendars/ics/IcalText.h"
#include "calendars/ics/ReadBudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcCalendars, "quorent.calendars", QtWarningMsg)

namespace {

// Links are listed too, so that reading them is refused and logged.
QStringList icsFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.ics") }, QDir::Files | QDir::System, QDir::Name);
}

// Occurrences one event may list in [from, to): so many a day the window
// touches (a part of one counting whole).
qsizetype occurrencesPerEvent(const QDateTime& from, const QDateTime& to, const calendarfolder::Limits& limits)
{
    const qint64 days = std::max<qint64>(1, (from.secsTo(to) + 86399) / 86400);
    return qsizetype(std::max(1, limits.maxOccurrencesPerDay)) * qsizetype(std::min<qint64>(days, 400));
}

QString firstLine(const QString& path, const QString& calendarId)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    const std::optional<QByteArray> bytes = calendarfolder::readRegularFile(path, 4096, calendarId);
    if (!bytes)
        return QString();
    return QString::fromUtf8(bytes->left(bytes->indexOf('\n'))).trimmed();
}

std::atomic<bool> g_cancelled { false };

// Why a folder cannot be listed; nothing when it can.
std::optional<QString> unlistable(const QString& path)
{
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return QString::fromLocal8Bit(strerror(errno));
    ::closedir(dir);
    return std::nullopt;
}

// A calendar's folder, when it is a real folder (not a link to one).
bool isRealFolder(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1: a link is not followed")
                                                .arg(QFileInfo(path).fileName());
        return false;
    }
    return S_ISDIR(st.st_mode);
}

// The .ics files of each chosen calendar (all when `calendarIDs` is empty),
// in calendar and name order. A calendar whose folder cannot be listed is
// added to `unreadable` and has none: it hides no other.
QList<std::pair<LocalCalendar, QStringList>> calendarFiles(
    const QString& root, const QStringList& calendarIDs, QList<calendarfolder::FolderProblem>* unreadable)
{
    QList<std::pair<LocalCalendar, QStringList>> out;
    // The folder may have gone since it was looked at: that is no empty folder.
    if (std::optional<calendarfolder::FolderProblem> problem = calendarfolder::folderProblem(root)) {
        if (unreadable)
            *unreadable << *problem;
        return out;
    }
    const QList<LocalCalendar> present = calendarfolder::calendars(root);
    // A chosen calendar whose folder went (renamed, removed) fails as one that cannot be read.
    for (const QString& id : calendarIDs) {
        if (std::any_of(present.cbegin(), present.cend(), [&id](const LocalCalendar& c) { return c.id == id; }))
            continue;
        const QString folder = QDir(root).filePath(id);
        std::optional<calendarfolder::FolderProblem> problem = calendarfolder::folderProblem(folder);
        if (!problem)
            problem = calendarfolder::FolderProblem { calendarfolder::FolderProblem::Kind::unreadable,
                QStringLiteral("a link is not followed"), {} };
        problem->calendarFolder = folder;
        if (unreadable)
            *unreadable << *problem;
    }
    for (const LocalCalendar& calendar : present) {
        if (!calendarIDs.isEmpty() && !calendarIDs.contains(calendar.id))
            continue;
        const QString folder = QDir(root).filePath(calendar.id);
        if (const std::optional<QString> why = unlistable(folder)) {
            if (unreadable)
                *unreadable << calendarfolder::FolderProblem { calendarfolder::FolderProblem::Kind::unreadable, *why,
                    folder };
            continue;
        }
        out.append({ calendar, icsFiles(folder) });
    }
    return out;
}

// The calendars of `ids` whose folder, or the folder itself, could no longer
// be listed once their files were read: files may have failed on the way, so
// each fails as if it could not be listed (keeping its last ones), not as if
// it were empty.
QStringList lostDuringRead(
    const QString& root, const QStringList& ids, QList<calendarfolder::FolderProblem>* unreadable)
{
    if (std::optional<calendarfolder::FolderProblem> problem = calendarfolder::folderProblem(root)) {
        if (unreadable)
            *unreadable << *problem;
        return ids;
    }
    QStringList lost;
    for (const QString& id : ids) {
        const QString folder = QDir(root).filePath(id);
        if (const std::optional<QString> why = unlistable(folder)) {
            if (unreadable)
                *unreadable << calendarfolder::FolderProblem { calendarfolder::FolderProblem::Kind::unreadable, *why,
                    folder };
            lost << id;
        }
    }
    return lost;
}

// One file of a read: given as its bytes, or read from its calendar's folder.
struct FileSource {
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> bytes;
};

// One calendar of a read and its files, in name order.
struct CalendarSource {
    LocalCalendar calendar;
    QString folder;
    QList<FileSource> files;
};

QList<CalendarSource> folderSources(
    const QString& root, const QStringList& calendarIDs, QList<calendarfolder::FolderProblem>* unreadable)
{
    QList<CalendarSource> sources;
    for (const auto& [calendar, names] : calendarFiles(root, calendarIDs, unreadable)) {
        CalendarSource source { calendar, QDir(root).filePath(calendar.id), {} };
        for (const QString& name : names) {
            struct stat st { };
            const bool known = ::lstat(QFile::encodeName(QDir(source.folder).filePath(name)).constData(), &st) == 0;
            source.files << FileSource { name, known ? qint64(st.st_size) : 0, std::nullopt };
        }
        sources << source;
    }
    return sources;
}

// How one file's items are read, and what becomes of them past a cap.
template <typename Item> struct Reading {
    // Reads `bytes` of `fileName` in `calendar` into `out`, at most `room`;
    // true when some were left out for it.
    std::function<bool(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName, qsizetype room,
        calendarfolder::ReadBudget&, calendarfolder::ZoneCache&, QList<Item>& out, calendarfolder::FileNotes&)>
        read;
    // What is listed, for the log: "events", "to-dos".
    QString what;
};

// What a calendar's read keeps of one file, in name order.
template <typename Item> struct Kept {
    QList<Item> items;
};

// A file cut in its first read, to be read again once the calendar's others were.
template <typename Item> struct Deferred {
    qsizetype index = 0;
    // Its part of the clock in the first read.
    qint64 shareNs = 0;
    QList<Item> items;
    calendarfolder::FileNotes notes;
    bool full = false;
};

// Says in one line what a calendar's share of the caps left out: the rest of
// the files cut at it, the files not read, the to-dos due later.
void logCapped(const QString& calendarId, const QString& what, qsizetype listed, const QStringList& cutAtCap,
    qsizetype notRead, qsizetype dropped)
{
    QStringList parts;
    if (!cutAtCap.isEmpty()) {
        QStringList named = cutAtCap.mid(0, 3);
        if (cutAtCap.size() > 3)
            named << QStringLiteral("%1 more").arg(cutAtCap.size() - 3);
        parts << QStringLiteral("the rest of %1").arg(named.join(QStringLiteral(", ")));
    }
    if (notRead > 0)
        parts << QStringLiteral("%1 file(s) not read").arg(notRead);
    if (dropped > 0)
        parts << QStringLiteral("%1 due later").arg(dropped);
    qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Listed only %1 %2 of %3: left out %4")
                                            .arg(listed)
                                            .arg(what, calendarId, parts.join(QStringLiteral(" and ")));
}

// Reads the calendars, each with its part of the read's clock and caps
// (see Limits), smallest calendar and file first. The items come back in
// calendar and file order; nothing when the read was stopped.
template <typename Item>
std::optional<QList<QList<QList<Item>>>> readCalendars(const QList<CalendarSource>& sources,
    const calendarfolder::Limits& limits, const Reading<Item>& reading, QList<calendarfolder::LeftOut>* leftOut)
{
    using namespace calendarfolder;
    // Past a cap the soonest due to-dos are kept, and the events of the files read first.
    constexpr bool soonest = std::is_same_v<Item, LocalReminder>;
    // Opened before the clock runs: the first file pays no start-up.
    (void)ical();
    ReadBudget budget(limits);
    ZoneCache zones;
    const auto weight = [&limits](const FileSource& f) {
        return std::max<qint64>(0, f.size) + std::max<qint64>(1, limits.weightBytesPerFile);
    };
    const auto guarantee = [&limits](qint64 bytes) {
        return limits.guaranteedStepsPerFile + limits.guaranteedStepsPerByte * std::max<qint64>(0, bytes);
    };
    // Calendars smallest first: what one leaves of the caps and the clock goes to those after it.
    QList<qsizetype> order;
    QList<qint64> calendarWeights;
    qint64 weightLeft = 0;
    for (qsizetype c = 0; c < sources.size(); ++c) {
        qint64 w = 0;
        for (const FileSource& f : sources.at(c).files)
            w += weight(f);
        calendarWeights << w;
        weightLeft += w;
        order << c;
    }
    std::stable_sort(order.begin(), order.end(),
        [&calendarWeights](qsizetype a, qsizetype b) { return calendarWeights.at(a) < calendarWeights.at(b); });

    QList<QList<QList<Item>>> out(sources.size());
    QList<LeftOut> said(sources.size());
    qsizetype capLeft = std::max<qsizetype>(0, limits.maxEventsPerRead);
    qsizetype calendarsLeft = sources.size();
    for (const qsizetype c : std::as_const(order)) {
        const CalendarSource& source = sources.at(c);
        const LocalCalendar& calendar = source.calendar;
        LeftOut& left = said[c];
        left.calendarId = calendar.id;
        QList<QList<Item>>& kept = out[c];
        kept.resize(source.files.size());
        // Its part of what the read has left.
        const qint64 readNow = budget.elapsedNs();
        const qint64 calendarNs = weightLeft > 0
            ? qint64(double(std::max<qint64>(0, budget.readNs() - readNow)) * calendarWeights.at(c) / weightLeft)
            : 0;
        const qint64 deadlineNs = readNow + calendarNs;
        const qsizetype cap = capLeft / std::max<qsizetype>(1, calendarsLeft);
        qsizetype used = 0;
        qsizetype dropped = 0;
        qsizetype notRead = 0;
        QStringList cutAtCap;
        // The to-dos kept, each with its file, soonest due first, ties in file order.
        QList<std::pair<qsizetype, Item>> dueFirst;
        const auto inFileOrder = [](const std::pair<qsizetype, Item>& a, const std::pair<qsizetype, Item>& b) {
            if constexpr (soonest)
                return byDueDate(a.second, b.second) || (!byDueDate(b.second, a.second) && a.first < b.first);
            return a.first < b.first;
        };

        // The calendar's time left, from the read's clock at `now`.
        const auto timeLeft = [&deadlineNs](qint64 now) { return std::max<qint64>(0, deadlineNs - now); };
        const auto load = [&](const FileSource& f) -> std::optional<QByteArray> {
            if (f.bytes)
                return f.bytes;
            FileProblem problem = FileProblem::none;
            std::optional<QByteArray> bytes
                = readRegularFile(QDir(source.folder).filePath(f.name), limits.maxFileBytes, calendar.id, &problem);
            if (problem == FileProblem::tooLarge)
                ++left.largeFiles;
            return bytes;
        };
        const auto room = [&] {
            const qsizetype perFile = std::max<qsizetype>(0, limits.maxEventsPerFile);
            return soonest ? std::min(perFile, cap) : std::min(perFile, std::max<qsizetype>(0, cap - used));
        };
        // What is kept of a file's read, said as its notes say.
        const auto keep = [&](qsizetype index, QList<Item> items, const FileNotes& notes, bool full, bool cut) {
            for (const QString& line : notes.log)
                qCWarning(lcCalendars).noquote() << line;
            if (cut) {
                qCWarning(lcCalendars).noquote() << cutLine(source.files.at(index).name, calendar.id);
                ++left.cutFiles;
            }
            left.unreadable += notes.unreadable;
            for (const QString& zone : notes.skippedZones)
                if (!left.zones.contains(zone))
                    left.zones << zone;
            if (full) {
                left.capped = true;
                if (!soonest)
                    cutAtCap << source.files.at(index).name;
            }
            if constexpr (soonest) {
                for (Item& item : items)
                    dueFirst << std::pair { index, std::move(item) };
                if (dueFirst.size() > 2 * cap + 64) {
                    dropped += dueFirst.size() - cap;
                    std::stable_sort(dueFirst.begin(), dueFirst.end(), inFileOrder);
                    dueFirst.resize(cap);
                }
            } else {
                used += items.size();
                kept[index] = std::move(items);
            }
        };

        QList<qsizetype> bySize;
        for (qsizetype i = 0; i < source.files.size(); ++i)
            bySize << i;
        std::stable_sort(bySize.begin(), bySize.end(),
            [&source](qsizetype a, qsizetype b) { return source.files.at(a).size < source.files.at(b).size; });

        // First every file with its guarantee and its part of the calendar's time.
        qint64 weightOfFiles = calendarWeights.at(c);
        QList<Deferred<Item>> deferred;
        for (const qsizetype i : std::as_const(bySize)) {
            const FileSource& file = source.files.at(i);
            const qint64 w = weight(file);
            if (readsCancelled())
                return std::nullopt;
            if (!soonest && used >= cap) {
                left.capped = true;
                ++notRead;
                weightOfFiles -= w;
                continue;
            }
            if (budget.wallPassed()) {
                // Not read at all: said as cut with the costly ones after it.
                deferred << Deferred<Item> { i, 0, {}, {}, false };
                weightOfFiles -= w;
                continue;
            }
            const std::optional<QByteArray> bytes = load(file);
            const qint64 now = budget.elapsedNs();
            const qint64 share = weightOfFiles > 0 ? qint64(double(timeLeft(now)) * w / weightOfFiles) : 0;
            weightOfFiles -= w;
            if (!bytes)
                continue;
            budget.startFile(guarantee(bytes->size()), now + share);
            QList<Item> items;
            FileNotes notes;
            const bool full = reading.read(*bytes, calendar, file.name, room(), budget, zones, items, notes);
            if (budget.cancelled())
                return std::nullopt;
            if (budget.fileCut()) {
                if (!soonest)
                    used += items.size();
                deferred << Deferred<Item> { i, share, std::move(items), std::move(notes), full };
                continue;
            }
            keep(i, std::move(items), notes, full, false);
        }
        // Then those that needed more, again from the start, with what the
        // calendar has left, smallest first: each at least twice its first
        // part (a file cut by a one-off cost, a zone or the machine, reads
        // whole), the largest, costliest ones what is left after them.
        qint64 weightDeferred = 0;
        for (const Deferred<Item>& d : std::as_const(deferred))
            weightDeferred += weight(source.files.at(d.index));
        for (Deferred<Item>& d : deferred) {
            const FileSource& file = source.files.at(d.index);
            const qint64 w = weight(file);
            if (readsCancelled())
                return std::nullopt;
            const qint64 now = budget.elapsedNs();
            const qint64 fair = weightDeferred > 0 ? qint64(double(timeLeft(now)) * w / weightDeferred) : 0;
            const qint64 share = std::min({ std::max<qint64>(0, limits.maxMillisecondsPerFile) * 1'000'000,
                std::max(fair, 2 * d.shareNs), timeLeft(now) });
            weightDeferred -= w;
            if (!soonest)
                used -= d.items.size();
            std::optional<QByteArray> bytes;
            if (share > 0 && room() > 0 && !budget.wallPassed())
                bytes = file.bytes
                    ? file.bytes
                    : readRegularFile(QDir(source.folder).filePath(file.name), limits.maxFileBytes, calendar.id);
            if (bytes) {
                budget.startFile(
                    std::max(guarantee(bytes->size()), limits.maxStepsPerFile), budget.elapsedNs() + share);
                QList<Item> items;
                FileNotes notes;
                const bool full = reading.read(*bytes, calendar, file.name, room(), budget, zones, items, notes);
                if (budget.cancelled())
                    return std::nullopt;
                const bool cut = budget.fileCut();
                // The second read got at least as far as the first, or else the first is kept.
                if (!cut || items.size() >= d.items.size()) {
                    keep(d.index, std::move(items), notes, full, cut);
                    continue;
                }
            }
            keep(d.index, std::move(d.items), d.notes, d.full, true);
        }
        if constexpr (soonest) {
            std::stable_sort(dueFirst.begin(), dueFirst.end(), inFileOrder);
            if (dueFirst.size() > cap) {
                dropped += dueFirst.size() - cap;
                dueFirst.resize(cap);
                left.capped = true;
            }
            used = dueFirst.size();
            kept = { {} };
            for (auto& [file, item] : dueFirst)
                kept.first() << std::move(item);
        }
        if (left.capped)
            logCapped(calendar.id, reading.what, used, cutAtCap, notRead, dropped);
        capLeft -= std::min(capLeft, used);
        --calendarsLeft;
        weightLeft -= calendarWeights.at(c);
    }
    if (leftOut)
        for (const LeftOut& l : std::as_const(said))
            if (!l.isEmpty())
                *leftOut << l;
    return out;
}

} // namespace

namespace calendarfolder {

std::optional<QString> normalizedColor(const QString& value)
{
    const QString t = value.trimmed();
    if (!t.startsWith(QLatin1Char('#')) || (t.size() != 7 && t.size() != 9))
        return std::nullopt;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (!isxdigit(t.at(i).toLatin1()) || t.at(i).unicode() > 0x7f)
            return std::nullopt;
    return t.left(7).toUpper();
}

QList<LocalCalendar> calendars(const QString& root)
{
    QList<LocalCalendar> list;
    if (root.isEmpty())
        return list;
    const QDir dir(root);
    // Folders that cannot be read are listed too: choosing one reads as a failure, not as nothing.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!isRealFolder(dir.filePath(name)))
            continue;
        LocalCalendar calendar;
        calendar.id = name;
        const QString title = firstLine(dir.filePath(name + QStringLiteral("/displayname")), name);
        calendar.title = title.isEmpty() ? name : title;
        calendar.color = normalizedColor(firstLine(dir.filePath(name + QStringLiteral("/color")), name));
        list << calendar;
    }
    return list;
}

std::optional<QByteArray> readRegularFile(
    const QString& path, qint64 maxBytes, const QString& calendarId, FileProblem* problem)
{
    const QString name = calendarId.isEmpty() ? QFileInfo(path).fileName()
                                              : QStringLiteral("%1 in %2").arg(QFileInfo(path).fileName(), calendarId);
    const auto skip = [&name, problem](FileProblem kind, const QString& why) {
        if (problem)
            *problem = kind;
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1: %2").arg(name, why);
        return std::nullopt;
    };
    if (problem)
        *problem = FileProblem::none;
    // No link is followed (a loop fails the same way), and a pipe or device
    // neither blocks the open nor is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return skip(FileProblem::unreadable, QStringLiteral("a link is not followed"));
        return skip(FileProblem::unreadable, QString::fromLocal8Bit(strerror(error)));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return skip(FileProblem::unreadable, QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return skip(
            FileProblem::tooLarge, QStringLiteral("%1 bytes, more than the limit of %2").arg(st.st_size).arg(maxBytes));
    }
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // A file that grows while read is taken up to its size at the open; a
    // large one a part at a time, so that quitting need not wait for it.
    constexpr qsizetype part = 4 * 1024 * 1024;
    while (got < bytes.size()) {
        if (readsCancelled()) {
            ::close(fd);
            return std::nullopt;
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(std::min(part, bytes.size() - got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

std::optional<FolderProblem> folderProblem(const QString& root)
{
    struct stat st { };
    if (root.isEmpty() || ::stat(QFile::encodeName(root).constData(), &st) != 0) {
        const int error = root.isEmpty() ? ENOENT : errno;
        if (error == ENOENT || error == ENOTDIR)
            return FolderProblem { FolderProblem::Kind::missing, {}, {} };
        return FolderProblem { FolderProblem::Kind::unreadable, QString::fromLocal8Bit(strerror(error)), {} };
    }
    if (!S_ISDIR(st.st_mode))
        return FolderProblem { FolderProblem::Kind::notAFolder, {}, {} };
    if (const std::optional<QString> why = unlistable(root))
        return FolderProblem { FolderProblem::Kind::unreadable, *why, {} };
    return std::nullopt;
}

std::optional<FolderProblem> folderItself(const QList<FolderProblem>& problems)
{
    for (const FolderProblem& problem : problems)
        if (problem.calendarFolder.isEmpty())
            return problem;
    return std::nullopt;
}

QThreadPool& readerThread()
{
    // At quit the read under way is stopped at its next step and reads not
    // started are dropped, before the app's objects go: quitting waits for
    // no costly folder, and no read outlives what it uses.
    static struct Reader : QThreadPool {
        Reader()
        {
            setMaxThreadCount(1);
            if (QCoreApplication* app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { stop(); });
        }
        ~Reader() override { stop(); }
        void stop()
        {
            cancelReads();
            clear();
            waitForDone();
        }
    } reader;
    return reader;
}

void cancelReads() { g_cancelled.store(true, std::memory_order_relaxed); }

bool readsCancelled() { return g_cancelled.load(std::memory_order_relaxed); }

namespace {

    // Reading a calendar's events over [from, to).
    Reading<GoogleCalendarEvent> eventReading(const QDateTime& from, const QDateTime& to, const Limits& limits)
    {
        const qsizetype perEvent = occurrencesPerEvent(from, to, limits);
        return { [from, to, perEvent](const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
                     qsizetype room, ReadBudget& budget, ZoneCache& zones, QList<GoogleCalendarEvent>& out,
                     FileNotes& notes) {
                    return readFileEvents(
                        bytes, calendar, fileName, from, to, perEvent, room, budget, zones, out, notes);
                },
            QStringLiteral("events") };
    }

    Reading<LocalReminder> reminderReading()
    {
        return { [](const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName, qsizetype room,
                     ReadBudget& budget, ZoneCache& zones, QList<LocalReminder>& out, FileNotes& notes) {
                    return readFileReminders(bytes, calendar.id, fileName, room, budget, zones, out, notes);
                },
            QStringLiteral("to-dos") };
    }

    // What a read of the folder keeps: the items of every calendar but those
    // that could no longer be listed by its end (files may have failed on the
    // way, so each fails as if it could not be listed, keeping its last ones,
    // not as if it were empty), in calendar and file order.
    template <typename Item>
    QList<Item> readFolder(const QString& root, const QStringList& calendarIDs, const Limits& limits,
        const Reading<Item>& reading, QList<FolderProblem>* unreadable, QList<LeftOut>* leftOut)
    {
        const QList<CalendarSource> sources = folderSources(root, calendarIDs, unreadable);
        QList<LeftOut> said;
        const std::optional<QList<QList<QList<Item>>>> read = readCalendars(sources, limits, reading, &said);
        if (!read || readsCancelled())
            return {};
        QStringList listed;
        for (const CalendarSource& source : sources)
            listed << source.calendar.id;
        const QStringList lost = lostDuringRead(root, listed, unreadable);
        QList<Item> out;
        for (qsizetype c = 0; c < sources.size(); ++c)
            if (!lost.contains(sources.at(c).calendar.id))
                for (const QList<Item>& items : read->at(c))
                    out << items;
        if (leftOut)
            for (const LeftOut& l : std::as_const(said))
                if (!lost.contains(l.calendarId))
                    *leftOut << l;
        return out;
    }

    bool byStart(const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; }

} // namespace

QList<GoogleCalendarEvent> events(const QString& root, const QStringList& calendarIDs, const QDateTime& from,
    const QDateTime& to, const Limits& limits, QList<FolderProblem>* unreadable, QList<LeftOut>* leftOut)
{
    if (!from.isValid() || !to.isValid() || to <= from)
        return {};
    QList<GoogleCalendarEvent> out
        = readFolder(root, calendarIDs, limits, eventReading(from, to, limits), unreadable, leftOut);
    std::stable_sort(out.begin(), out.end(), byStart);
    return out;
}

QList<LocalReminder> incompleteReminders(
    const QString& root, const Limits& limits, QList<FolderProblem>* unreadable, QList<LeftOut>* leftOut)
{
    QList<LocalReminder> out = readFolder(root, {}, limits, reminderReading(), unreadable, leftOut);
    std::stable_sort(out.begin(), out.end(), byDueDate);
    return out;
}

bool byDueDate(const LocalReminder& a, const LocalReminder& b)
{
    if (!a.due || !b.due)
        return a.due.has_value() && !b.due.has_value();
    return *a.due < *b.due;
}

QList<GoogleCalendarEvent> fileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, const Limits& limits)
{
    if (!from.isValid() || !to.isValid() || to <= from)
        return {};
    const CalendarSource source { calendar, QString(), { FileSource { fileName, bytes.size(), bytes } } };
    const std::optional<QList<QList<QList<GoogleCalendarEvent>>>> read
        = readCalendars({ source }, limits, eventReading(from, to, limits), nullptr);
    return read ? read->first().first() : QList<GoogleCalendarEvent>();
}

QList<LocalReminder> fileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName)
{
    const CalendarSource source { LocalCalendar { calendarId, calendarId, std::nullopt }, QString(),
        { FileSource { fileName, bytes.size(), bytes } } };
    const std::optional<QList<QList<QList<LocalReminder>>>> read
        = readCalendars({ source }, Limits(), reminderReading(), nullptr);
    return read ? read->first().first() : QList<LocalReminder>();
}

} // namespace calendarfolder

#include "calendars/ics/CalendarFolder.h"

#include "calendars/ics/CalendarFiles.h"
#include "calendars/ics/FolderRead.h"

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

using calendarfolder::CalendarSource;
using calendarfolder::FileSource;
using calendarfolder::Reading;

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
    calendarfolder::FileProblem problem;
    const std::optional<QByteArray> bytes = calendarfolder::readRegularFile(path, 4096, &problem);
    if (!bytes) {
        const QString why = problem.tooLarge ? QStringLiteral("larger than 4096 bytes")
                                             : calendarfolder::failureText(problem.failure);
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1 in %2: %3")
                                                .arg(QFileInfo(path).fileName(), calendarId, why);
        return QString();
    }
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

} // namespace

namespace calendarfolder {

Limits Limits::forApp(qint64 maxFileBytes)
{
    Limits limits;
    limits.maxFileBytes = maxFileBytes;
    return limits;
}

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

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, FileProblem* problem)
{
    FileProblem none;
    FileProblem& why = problem ? *problem : none;
    why = FileProblem();
    const auto failed = [&why](FileFailure::Kind kind, const QString& reason = {}) {
        why.failure = FileFailure { kind, reason };
        return std::nullopt;
    };
    // No link is followed (a loop fails the same way), and a pipe or device
    // neither blocks the open nor is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return failed(FileFailure::Kind::link);
        return failed(FileFailure::Kind::system, QString::fromLocal8Bit(strerror(error)));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(FileFailure::Kind::system, QString::fromLocal8Bit(strerror(error)));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(FileFailure::Kind::notAFile);
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        why.tooLarge = true;
        why.size = st.st_size;
        return std::nullopt;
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
        if (n < 0) {
            // A disk that fails the read: the file is not taken in part.
            const int error = errno;
            ::close(fd);
            return failed(FileFailure::Kind::system, QString::fromLocal8Bit(strerror(error)));
        }
        if (n == 0)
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
                     FileNotes& notes) -> qsizetype {
                    return readFileEvents(
                               bytes, calendar, fileName, from, to, perEvent, room, budget, zones, out, notes)
                        ? 1
                        : 0;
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

#include "calendars/ics/CalendarFolder.h"

#include "calendars/ics/CalendarFiles.h"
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

QString firstLine(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    const std::optional<QByteArray> bytes = calendarfolder::readRegularFile(path, 4096);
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
    for (const LocalCalendar& calendar : calendarfolder::calendars(root)) {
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

// How many events (or to-dos) each file of a read may still list, and what
// was left out: said in one line at the end of the read.
class ListingCap {
public:
    explicit ListingCap(const calendarfolder::Limits& limits)
        : m_perFile(std::max<qsizetype>(0, limits.maxEventsPerFile))
        , m_left(std::max<qsizetype>(0, limits.maxEventsPerRead))
    {
    }
    // Nothing more is listed: the files left are not read.
    bool full() const { return m_left == 0; }
    qsizetype room() const { return std::min(m_perFile, m_left); }
    void listed(const QString& fileName, qsizetype count, bool cut)
    {
        m_left -= std::min(count, m_left);
        m_listed += count;
        if (cut)
            m_cut << fileName;
    }
    void notRead() { ++m_notRead; }
    void log(const QString& what) const
    {
        if (m_cut.isEmpty() && m_notRead == 0)
            return;
        QStringList left;
        if (!m_cut.isEmpty()) {
            QStringList named = m_cut.mid(0, 3);
            if (m_cut.size() > 3)
                named << QStringLiteral("%1 more").arg(m_cut.size() - 3);
            left << QStringLiteral("the rest of %1").arg(named.join(QStringLiteral(", ")));
        }
        if (m_notRead > 0)
            left << QStringLiteral("%1 file(s) not read").arg(m_notRead);
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Listed only %1 %2 of the folder: "
                                                           "left out %3")
                                                .arg(m_listed)
                                                .arg(what, left.join(QStringLiteral(" and ")));
    }

private:
    const qsizetype m_perFile;
    qsizetype m_left;
    qsizetype m_listed = 0;
    QStringList m_cut;
    qsizetype m_notRead = 0;
};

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
        const QString title = firstLine(dir.filePath(name + QStringLiteral("/displayname")));
        calendar.title = title.isEmpty() ? name : title;
        calendar.color = normalizedColor(firstLine(dir.filePath(name + QStringLiteral("/color"))));
        list << calendar;
    }
    return list;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    const QString name = QFileInfo(path).fileName();
    const auto skip = [&name](const QString& why) {
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1: %2").arg(name, why);
        return std::nullopt;
    };
    // No link is followed (a loop fails the same way), and a pipe or device
    // neither blocks the open nor is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return skip(QStringLiteral("a link is not followed"));
        return skip(QString::fromLocal8Bit(strerror(error)));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return skip(QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return skip(QStringLiteral("%1 bytes, more than the limit of %2").arg(st.st_size).arg(maxBytes));
    }
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // A file that grows while read is taken up to its size at the open.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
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

QList<GoogleCalendarEvent> events(const QString& root, const QStringList& calendarIDs, const QDateTime& from,
    const QDateTime& to, const Limits& limits, QList<FolderProblem>* unreadable)
{
    QList<GoogleCalendarEvent> out;
    if (!from.isValid() || !to.isValid() || to <= from)
        return out;
    // Every file of the chosen calendars, in calendar and name order.
    struct File {
        LocalCalendar calendar;
        QString name;
        qint64 size = 0;
        QList<GoogleCalendarEvent> events;
    };
    std::vector<File> files;
    QStringList listed;
    for (const auto& [calendar, names] : calendarFiles(root, calendarIDs, unreadable)) {
        listed << calendar.id;
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& name : names) {
            struct stat st { };
            const bool known = ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0;
            files.push_back({ calendar, name, known ? qint64(st.st_size) : 0, {} });
        }
    }
    // Smaller files first: what the read has left goes to the largest.
    std::vector<File*> bySize;
    for (File& file : files)
        bySize.push_back(&file);
    std::stable_sort(bySize.begin(), bySize.end(), [](const File* a, const File* b) { return a->size < b->size; });

    const qsizetype perEvent = occurrencesPerEvent(from, to, limits);
    ReadBudget budget(limits, qsizetype(files.size()));
    ListingCap cap(limits);
    for (File* file : bySize) {
        if (readsCancelled())
            return {};
        if (cap.full()) {
            cap.notRead();
            continue;
        }
        const std::optional<QByteArray> bytes = readRegularFile(
            QDir(root).filePath(file->calendar.id + QLatin1Char('/') + file->name), limits.maxFileBytes);
        budget.startFile(bytes ? bytes->size() : 0);
        if (bytes) {
            const bool cut = readFileEvents(
                *bytes, file->calendar, file->name, from, to, perEvent, cap.room(), budget, file->events);
            cap.listed(file->name, file->events.size(), cut);
        }
        budget.endFile();
    }
    if (readsCancelled())
        return {};
    cap.log(QStringLiteral("events"));
    const QStringList lost = lostDuringRead(root, listed, unreadable);
    for (const File& file : files)
        if (!lost.contains(file.calendar.id))
            out << file.events;
    std::stable_sort(out.begin(), out.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
    return out;
}

QList<LocalReminder> incompleteReminders(const QString& root, const Limits& limits, QList<FolderProblem>* unreadable)
{
    QList<LocalReminder> out;
    // Every file of every calendar, in calendar and name order.
    struct File {
        QString calendarId;
        QString name;
        qint64 size = 0;
        QList<LocalReminder> reminders;
    };
    std::vector<File> files;
    QStringList listed;
    for (const auto& [calendar, names] : calendarFiles(root, {}, unreadable)) {
        listed << calendar.id;
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& name : names) {
            struct stat st { };
            const bool known = ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0;
            files.push_back({ calendar.id, name, known ? qint64(st.st_size) : 0, {} });
        }
    }
    // Smaller files first, as for events.
    std::vector<File*> bySize;
    for (File& file : files)
        bySize.push_back(&file);
    std::stable_sort(bySize.begin(), bySize.end(), [](const File* a, const File* b) { return a->size < b->size; });

    ReadBudget budget(limits, qsizetype(files.size()));
    ListingCap cap(limits);
    for (File* file : bySize) {
        if (readsCancelled())
            return {};
        if (cap.full()) {
            cap.notRead();
            continue;
        }
        const std::optional<QByteArray> bytes = readRegularFile(
            QDir(root).filePath(file->calendarId + QLatin1Char('/') + file->name), limits.maxFileBytes);
        budget.startFile(bytes ? bytes->size() : 0);
        if (bytes) {
            const bool cut
                = readFileReminders(*bytes, file->calendarId, file->name, cap.room(), budget, file->reminders);
            cap.listed(file->name, file->reminders.size(), cut);
        }
        budget.endFile();
    }
    if (readsCancelled())
        return {};
    cap.log(QStringLiteral("to-dos"));
    const QStringList lost = lostDuringRead(root, listed, unreadable);
    for (const File& file : files)
        if (!lost.contains(file.calendarId))
            out << file.reminders;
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
    QList<GoogleCalendarEvent> out;
    if (!from.isValid() || !to.isValid() || to <= from)
        return out;
    ReadBudget budget(limits, 1);
    budget.startFile(bytes.size());
    ListingCap cap(limits);
    const bool cut = readFileEvents(
        bytes, calendar, fileName, from, to, occurrencesPerEvent(from, to, limits), cap.room(), budget, out);
    cap.listed(fileName, out.size(), cut);
    if (!budget.cancelled())
        cap.log(QStringLiteral("events"));
    return out;
}

QList<LocalReminder> fileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName)
{
    QList<LocalReminder> out;
    const Limits limits;
    ReadBudget budget(limits, 1);
    budget.startFile(bytes.size());
    ListingCap cap(limits);
    const bool cut = readFileReminders(bytes, calendarId, fileName, cap.room(), budget, out);
    cap.listed(fileName, out.size(), cut);
    if (!budget.cancelled())
        cap.log(QStringLiteral("to-dos"));
    return out;
}

} // namespace calendarfolder

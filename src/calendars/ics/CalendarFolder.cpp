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

std::optional<FolderProblem> folderProblem(const QString& root, const QStringList& calendarIDs)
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
    const QDir dir(root);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!calendarIDs.isEmpty() && !calendarIDs.contains(name))
            continue;
        const QString path = dir.filePath(name);
        struct stat folder { };
        // A link is no calendar (calendars() says so once); one gone meanwhile neither.
        if (::lstat(QFile::encodeName(path).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            continue;
        if (const std::optional<QString> why = unlistable(path))
            return FolderProblem { FolderProblem::Kind::unreadable, *why, path };
    }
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
    const QDateTime& to, const Limits& limits)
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
    for (const LocalCalendar& calendar : calendars(root)) {
        if (!calendarIDs.isEmpty() && !calendarIDs.contains(calendar.id))
            continue;
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& name : icsFiles(folder)) {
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
    for (File* file : bySize) {
        if (readsCancelled())
            return {};
        const std::optional<QByteArray> bytes = readRegularFile(
            QDir(root).filePath(file->calendar.id + QLatin1Char('/') + file->name), limits.maxFileBytes);
        budget.startFile(bytes ? bytes->size() : 0);
        if (bytes)
            readFileEvents(*bytes, file->calendar, file->name, from, to, perEvent, budget, file->events);
        budget.endFile();
    }
    for (const File& file : files)
        out << file.events;
    std::stable_sort(out.begin(), out.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
    return out;
}

QList<LocalReminder> incompleteReminders(const QString& root, const Limits& limits)
{
    QList<LocalReminder> out;
    QList<std::pair<LocalCalendar, QString>> files;
    for (const LocalCalendar& calendar : calendars(root))
        for (const QString& fileName : icsFiles(QDir(root).filePath(calendar.id)))
            files.append({ calendar, fileName });
    ReadBudget budget(limits, files.size());
    for (const auto& [calendar, fileName] : std::as_const(files)) {
        if (readsCancelled())
            return {};
        const std::optional<QByteArray> bytes
            = readRegularFile(QDir(root).filePath(calendar.id + QLatin1Char('/') + fileName), limits.maxFileBytes);
        budget.startFile(bytes ? bytes->size() : 0);
        if (bytes)
            readFileReminders(*bytes, calendar.id, fileName, budget, out);
        budget.endFile();
    }
    std::stable_sort(out.begin(), out.end(), [](const LocalReminder& a, const LocalReminder& b) {
        if (!a.due || !b.due)
            return a.due.has_value() && !b.due.has_value();
        return *a.due < *b.due;
    });
    return out;
}

QList<GoogleCalendarEvent> fileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, const Limits& limits)
{
    QList<GoogleCalendarEvent> out;
    if (!from.isValid() || !to.isValid() || to <= from)
        return out;
    ReadBudget budget(limits, 1);
    budget.startFile(bytes.size());
    readFileEvents(bytes, calendar, fileName, from, to, occurrencesPerEvent(from, to, limits), budget, out);
    return out;
}

QList<LocalReminder> fileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName)
{
    QList<LocalReminder> out;
    const Limits limits;
    ReadBudget budget(limits, 1);
    budget.startFile(bytes.size());
    readFileReminders(bytes, calendarId, fileName, budget, out);
    return out;
}

} // namespace calendarfolder

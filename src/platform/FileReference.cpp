/*
 * Remembers a file by its canonical path plus its device, inode and birth time, and finds it again
 * later. make() takes the identity from statx, encode() and decode() carry it as JSON, and
 * resolve() tries the remembered path first, then walks nearby folders breadth first for an entry
 * with the same identity. The search compares identities, not names or contents, so a renamed file
 * still matches. Failure comes back as an empty optional.
 */
#include "platform/FileReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQueue>
#include <QSet>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthNs = 0;
    bool isRegular = false;
    bool isDirectory = false;
};

// Nothing when statx fails, for example on a missing path. Without `followLinks` a symlink is
// described itself, so it counts as neither regular file nor folder.
std::optional<Identity> identityOf(const QString& path, bool followLinks)
{
    struct statx stx { };
    const QByteArray native = QFile::encodeName(path);
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(AT_FDCWD, native.constData(), flags, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    Identity id;
    id.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    id.inode = stx.stx_ino;
    // The bit is set only when a birth time was filled in; otherwise birthNs stays 0, which
    // resolve() treats as unknown.
    if (stx.stx_mask & STATX_BTIME)
        id.birthNs = qint64(stx.stx_btime.tv_sec) * 1000000000LL + stx.stx_btime.tv_nsec;
    id.isRegular = S_ISREG(stx.stx_mode);
    id.isDirectory = S_ISDIR(stx.stx_mode);
    return id;
}

// Really opens the file instead of judging mode bits, so access control lists count too.
bool isReadable(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Compares whole components: /a/bc is not within /a/b, because the prefix tested is /a/b/. Root is
// handled apart, since a slash added to it would give // and match nothing normal.
bool isWithin(const QString& path, const QString& folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// /a/b gives /a, while /a and / both give /, so a loop that climbs with it ends at the root.
QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString defaultCeiling(const QString& path)
{
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/") && isWithin(path, home))
        return home;
    // In /tmp/x/f.txt the second slash is at index 4, which gives /tmp. /f.txt has no second slash
    // and gives /, a folder resolve() does not search.
    const qsizetype second = path.indexOf(QLatin1Char('/'), 1);
    return second < 0 ? QStringLiteral("/") : path.left(second);
}

QString readString(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

// A missing key or a non-string value reads as empty text, which fails to parse, so neither passes
// for the number 0.
std::optional<quint64> readNumberText(const QJsonObject& o, QLatin1String key)
{
    bool ok = false;
    const quint64 n = readString(o, key).toULongLong(&ok);
    return ok ? std::optional<quint64>(n) : std::nullopt;
}

} // namespace

std::optional<FileReference> FileReference::make(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    const auto id = identityOf(canonical, true);
    // The type is checked before the open, because opening a FIFO for reading would block until a
    // writer appears.
    if (!id || !id->isRegular || !isReadable(canonical))
        return std::nullopt;
    return FileReference { canonical, id->device, id->inode, id->birthNs };
}

QByteArray FileReference::encode() const
{
    QJsonObject o;
    o.insert(QLatin1String("v"), 1);
    o.insert(QLatin1String("path"), path);
    // As text: inode numbers may use all 64 bits, more than a JSON number keeps.
    o.insert(QLatin1String("device"), QString::number(device));
    o.insert(QLatin1String("inode"), QString::number(inode));
    if (birthNs != 0)
        o.insert(QLatin1String("birth"), QString::number(birthNs));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<FileReference> FileReference::decode(const QByteArray& data)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // A missing or non-numeric version reads as 0 and is refused too.
    if (o.value(QLatin1String("v")).toInt() != 1)
        return std::nullopt;
    FileReference ref;
    ref.path = readString(o, QLatin1String("path"));
    const auto device = readNumberText(o, QLatin1String("device"));
    const auto inode = readNumberText(o, QLatin1String("inode"));
    if (!QDir::isAbsolutePath(ref.path) || !device || !inode)
        return std::nullopt;
    ref.device = *device;
    ref.inode = *inode;
    // encode() leaves the birth time out when it is 0, so absence is fine, but a value that is
    // present must parse.
    if (o.contains(QLatin1String("birth"))) {
        bool ok = false;
        ref.birthNs = readString(o, QLatin1String("birth")).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return ref;
}

std::optional<FileReference::Resolution> FileReference::resolve(const QByteArray& data, const SearchScope& scope)
{
    const auto ref = decode(data);
    if (!ref)
        return std::nullopt;
    return ref->resolve(scope);
}

std::optional<FileReference::Resolution> FileReference::resolve(const SearchScope& scope) const
{
    if (path.isEmpty())
        return std::nullopt;

    const auto matches = [this](const Identity& id) {
        // Inode numbers are reused after a delete; the birth time tells a
        // newcomer from the remembered file where the file system keeps it.
        return id.isRegular && id.device == device && id.inode == inode
            && (birthNs == 0 || id.birthNs == 0 || id.birthNs == birthNs);
    };

    // A folder now standing at the path does not count as the file and leads on to the search.
    if (const auto now = identityOf(path, true); now && now->isRegular)
        return Resolution { path, !matches(*now) };

    // Gone from its path: look for the same file near where it was.
    const QString ceiling = QDir::cleanPath(scope.ceiling.isEmpty() ? defaultCeiling(path) : scope.ceiling);
    QString folder = parentOf(path);
    while (folder != QLatin1String("/") && !QFileInfo(folder).isDir())
        folder = parentOf(folder);
    // The climb to an existing folder may have passed the ceiling; the search then starts at the
    // ceiling itself.
    if (!isWithin(folder, ceiling))
        folder = ceiling;

    QStringList roots;
    // With levelsUp 2, a file lost from /home/u/a/b/c gives the roots /home/u/a/b/c, /home/u/a/b
    // and /home/u/a, nearest first.
    for (int level = 0; level <= scope.levelsUp; ++level) {
        if (folder == QLatin1String("/") || !isWithin(folder, ceiling))
            break;
        roots.append(folder);
        if (folder == ceiling)
            break;
        folder = parentOf(folder);
    }

    // A higher root contains the lower ones, so folders already read are skipped. Nothing is lost
    // by that: the lower root reached them with more depth left.
    QSet<QPair<quint64, quint64>> scanned;
    // One budget for all roots together; it counts the non-hidden entries read, not the folders.
    int budget = scope.maxEntries;
    for (const QString& root : std::as_const(roots)) {
        QQueue<QPair<QString, int>> queue;
        queue.enqueue({ root, scope.depth });
        while (!queue.isEmpty()) {
            const auto [dirPath, depthLeft] = queue.dequeue();
            const auto dirId = identityOf(dirPath, false);
            if (!dirId || !dirId->isDirectory || scanned.contains({ dirId->device, dirId->inode }))
                continue;
            scanned.insert({ dirId->device, dirId->inode });

            DIR* dir = ::opendir(QFile::encodeName(dirPath).constData());
            if (!dir)
                continue;
            while (const dirent* entry = ::readdir(dir)) {
                // Skips . and .., which would lead the walk in circles or upwards, and hidden
                // files as well as hidden folders.
                if (entry->d_name[0] == '.')
                    continue;
                if (--budget < 0) {
                    ::closedir(dir);
                    return std::nullopt;
                }
                const QString child = dirPath + QLatin1Char('/') + QFile::decodeName(entry->d_name);
                const auto id = identityOf(child, false);
                // An inode number means something only within its device, so nothing on another
                // one can match; this also keeps the walk out of other mounts.
                if (!id || id->device != device)
                    continue;
                if (matches(*id)) {
                    ::closedir(dir);
                    return Resolution { child, true };
                }
                if (id->isDirectory && depthLeft > 0)
                    queue.enqueue({ child, depthLeft - 1 });
            }
            ::closedir(dir);
        }
    }
    return std::nullopt;
}

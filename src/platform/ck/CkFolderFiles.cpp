#include "platform/StoredFile.h"
#include "platform/ck/CkFolderCore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ckfolder {

CkError unreachable()
{
    return CkError(CkErrorCode::networkUnavailable,
        //: A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).
        QCoreApplication::translate("CkFolderBackend", "The sync folder cannot be reached."));
}

CkError notWritable()
{
    return CkError(CkErrorCode::permissionFailure,
        //: A sync error: the folder chosen for sync cannot be written to.
        QCoreApplication::translate("CkFolderBackend", "The sync folder cannot be written to."));
}

CkError fileError()
{
    return CkError(CkErrorCode::internalError,
        //: A sync error: reading or writing a file in the sync folder failed.
        QCoreApplication::translate("CkFolderBackend", "A file in the sync folder cannot be read or written."));
}

CkError diskFull()
{
    return CkError(CkErrorCode::quotaExceeded,
        //: A sync error: the disk that holds the sync folder is full.
        QCoreApplication::translate("CkFolderBackend", "The sync folder's disk is full."));
}

CkError zoneMissing()
{
    return CkError(CkErrorCode::zoneNotFound,
        //: A sync error: the app's folder inside the sync folder was removed (it is made again).
        QCoreApplication::translate("CkFolderBackend", "The app's data in the sync folder was removed."));
}

CkError busy()
{
    return CkError(CkErrorCode::zoneBusy,
        //: A sync error: another computer is writing to the sync folder (it is tried again later).
        QCoreApplication::translate("CkFolderBackend", "Another computer is writing to the sync folder."));
}

CkError badName()
{
    return CkError(CkErrorCode::invalidArguments,
        //: A sync error: an item's name cannot be used as a file name in the sync folder.
        QCoreApplication::translate("CkFolderBackend", "An item's name cannot be used in the sync folder."));
}

CkError assetUnreadable()
{
    return CkError(CkErrorCode::assetFileNotFound,
        //: A sync error: a file attached to a task cannot be read for upload.
        QCoreApplication::translate("CkFolderBackend", "An attached file cannot be read."));
}

CkError changedElsewhere(std::optional<CkRecord> current)
{
    return CkError(CkErrorCode::serverRecordChanged,
        //: A sync error: the item was changed on another computer first.
        QCoreApplication::translate("CkFolderBackend", "The item was changed on another computer."),
        std::move(current));
}

CkError deletedElsewhere()
{
    return CkError(CkErrorCode::unknownItem,
        //: A sync error: the item was deleted from the sync folder by another computer.
        QCoreApplication::translate("CkFolderBackend", "The item was deleted on another computer."));
}

CkError badAccountFile()
{
    return CkError(CkErrorCode::badContainer,
        //: A sync error: the sync folder's account file is damaged or of an unknown kind.
        QCoreApplication::translate("CkFolderBackend", "The sync folder's account file cannot be read."));
}

CkError writeError(const WriteFailure& failure)
{
    CkError kind = fileError();
    if (failure.code == ENOSPC || failure.code == EDQUOT)
        kind = diskFull();
    else if (failure.code == EACCES || failure.code == EPERM || failure.code == EROFS)
        kind = notWritable();
    return CkError(
        kind.code(), QStringLiteral("%1 (%2: %3)").arg(kind.localizedDescription(), failure.path, failure.reason));
}

CkError lockError(const QLockFile& lock, const QString& path)
{
    int code = EIO;
    switch (lock.error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        return busy();
    case QLockFile::PermissionError:
        code = EACCES;
        break;
    case QLockFile::UnknownError: {
        // Qt tells no more; a lock file that could not be written is most
        // often a full disk, which the file system can confirm.
        struct statvfs st { };
        if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st) == 0 && st.f_bavail == 0)
            code = ENOSPC;
        break;
    }
    }
    return writeError({ path, code, QString::fromLocal8Bit(::strerror(code)) });
}

bool makeFolder(const QString& path) { return !folderError(path); }

std::optional<CkError> folderError(const QString& path)
{
    if (QFileInfo(path).isDir())
        return std::nullopt;
    int code = 0;
    if (privatefiles::makeFolder(path, &code))
        return std::nullopt;
    return writeError({ path, code, QString::fromLocal8Bit(::strerror(code)) });
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

namespace {
    std::optional<WriteFailure> replace(const QString& path, const QByteArray& bytes, bool flushToDisk)
    {
        // The folder is shared: a link there is replaced, never written through.
        privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
        options.flushToDisk = flushToDisk;
        options.makeFolder = false;
        privatefiles::AtomicWriter writer(path, options);
        if (writer.open() && writer.write(bytes) && writer.commit())
            return std::nullopt;
        return WriteFailure { path, writer.errorCode(), writer.errorString() };
    }
} // namespace

std::optional<WriteFailure> writeReplacing(const QString& path, const QByteArray& bytes)
{
    return replace(path, bytes, false);
}

std::optional<WriteFailure> writeAtomically(const QString& path, const QByteArray& bytes)
{
    return replace(path, bytes, true);
}

QString newChangeTag() { return randomHex(12); }

std::optional<FileStat> statFile(const QByteArray& path)
{
    struct stat st { };
    // lstat: a link is no file of ours, wherever it points.
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStat { qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec) };
}

QDataStream& operator<<(QDataStream& out, const Entry& e)
{
    return out << e.size << e.mtimeNs << e.tag << e.recordType << e.recent << e.unreadable;
}

QDataStream& operator>>(QDataStream& in, Entry& e)
{
    return in >> e.size >> e.mtimeNs >> e.tag >> e.recordType >> e.recent >> e.unreadable;
}

bool isHexDigest(const QString& text)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    return digest.match(text).hasMatch();
}

// Key text as one file name: letters, digits, "-" and "_" kept, the rest as %XX.
QString encodeKey(const QString& key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

} // namespace ckfolder

#include "platform/StoredFile.h"
#include "platform/ck/CkFolderCore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

// A write failed: a full disk, no permission, or something else.
CkError writeError(const QString& folder, QFileDevice::FileError error)
{
    if (error == QFileDevice::PermissionsError)
        return notWritable();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024)
        return diskFull();
    return fileError();
}

bool makeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    return privatefiles::makeFolder(path);
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// As writeAtomically, without waiting for the disk: a writer killed on the
// way still leaves the old file or the new one, never half of one, and a
// first upload of many records does not wait for the disk once per record.
// The temporary's name ends in no ".json", so no reader takes it for a record.
std::optional<QFileDevice::FileError> writeReplacing(const QString& path, const QByteArray& bytes)
{
    // Straight system calls: a record is written as often as a poll finds
    // one, and the file is owner-only from the moment it exists.
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".tmp-") + randomHex(6));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QFileDevice::OpenError;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool written = done == bytes.size();
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return QFileDevice::WriteError;
    }
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temp.constData());
        return QFileDevice::RenameError;
    }
    return std::nullopt;
}

// Writes `bytes` to `path` by a temporary file renamed into place.
std::optional<QFileDevice::FileError> writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.error() == QFileDevice::NoError ? QFileDevice::OpenError : file.error();
    file.setPermissions(kFilePermissions);
    if (file.write(bytes) != bytes.size()) {
        const auto error = file.error();
        file.cancelWriting();
        return error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    }
    if (!file.commit())
        return file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
    return std::nullopt;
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

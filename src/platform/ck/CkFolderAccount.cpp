#include "platform/ck/CkFolderCore.h"
#include "platform/ck/CkLog.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <sys/stat.h>

using namespace ckfolder;

// --- Account ---

CkResult<CkAccountInfo> CkFolderBackend::Core::account()
{
    if (!rootUsable())
        return CkAccountInfo { CkAccountStatus::noAccount, {} };
    if (!rootReachable())
        return unreachable();
    if (const auto error = folderError(container))
        return *error;
    const QString path = container + u'/' + L(accountFileName);
    if (QFileInfo::exists(path))
        return readAccount(path);
    QLockFile lock(container + u'/' + L(kLockFileName));
    lock.setStaleLockTime(int(options.staleLockMs));
    if (!lock.tryLock(int(options.lockTimeoutMs)))
        return lockError(lock, container + u'/' + L(kLockFileName));
    // Another machine may have made it while we waited.
    if (QFileInfo::exists(path))
        return readAccount(path);
    const QString name = u'_' + randomHex(32);
    const QJsonObject o { { L("format"), L(kAccountFormat) }, { L("version"), kFormatVersion },
        { L("userRecordName"), name } };
    if (const auto error = writeAtomically(path, QJsonDocument(o).toJson()))
        return writeError(*error);
    return CkAccountInfo { CkAccountStatus::available, name };
}

CkResult<CkAccountInfo> CkFolderBackend::Core::readAccount(const QString& path)
{
    static const QRegularExpression valid(QStringLiteral("^_[0-9a-f]{64}$"));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= 4096) {
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        const QString name = o.value(L("userRecordName")).toString();
        if (o.value(L("format")).toString() == L(kAccountFormat) && o.value(L("version")).toInt() == kFormatVersion
            && valid.match(name).hasMatch())
            return CkAccountInfo { CkAccountStatus::available, name };
    }
    qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] the account file cannot be read:" << path;
    return badAccountFile();
}

// --- Zones ---

CkResult<QList<CkRecordZoneID>> CkFolderBackend::Core::listZones() const
{
    if (!rootReachable())
        return unreachable();
    QList<CkRecordZoneID> found;
    // A zone folder that is a link leads outside the sync folder: not a zone.
    const QStringList names = QDir(zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names)
        if (isSafeName(name) && name != L(CkRecordZoneID::defaultZoneName))
            found.append(CkRecordZoneID { name });
    return found;
}

std::optional<CkError> CkFolderBackend::Core::saveZone(const CkRecordZoneID& zone) const
{
    if (!rootReachable())
        return unreachable();
    if (!isSafeName(zone.zoneName))
        return CkError(CkErrorCode::invalidArguments);
    if (QFileInfo(zoneFolder(zone.zoneName)).isSymLink()) {
        qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] the zone folder" << zoneFolder(zone.zoneName)
                                        << "is a symbolic link: nothing is written through it";
        return notWritable();
    }
    for (const QString& folder :
        { zones, zoneFolder(zone.zoneName), zoneFolder(zone.zoneName) + u'/' + L(assetsFolderName) })
        if (const auto error = folderError(folder))
            return error;
    return std::nullopt;
}

std::optional<CkError> CkFolderBackend::Core::deleteZone(const CkRecordZoneID& zone)
{
    if (!rootReachable())
        return unreachable();
    if (!isSafeName(zone.zoneName))
        return CkError(CkErrorCode::invalidArguments);
    QDir folder(zoneFolder(zone.zoneName));
    if (folder.exists() && !folder.removeRecursively())
        return notWritable();
    folders.remove(zone.zoneName);
    return std::nullopt;
}

// --- Snapshots ---

QString CkFolderBackend::Core::snapshotPath(const QString& folder, const QByteArray& token) const
{
    return cache + u'/' + folder + u'-' + QString::fromLatin1(token) + QStringLiteral(".snapshot");
}

std::optional<Snapshot> CkFolderBackend::Core::loadSnapshot(const QString& folder, const QByteArray& token) const
{
    QFile file(snapshotPath(folder, token));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 magic = 0;
    qint32 version = 0;
    Snapshot snapshot;
    in >> magic >> version;
    if (magic != kSnapshotMagic || version != kSnapshotVersion)
        return std::nullopt;
    in >> snapshot;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return snapshot;
}

void CkFolderBackend::Core::persist(const QString& folder, FolderState& state, const QByteArray& keep)
{
    state.dirty = false;
    if (state.token.isEmpty() || options.cacheDirectory.isEmpty() || !makeFolder(cache))
        return;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << kSnapshotMagic << kSnapshotVersion << state.snapshot;
    }
    if (writeReplacing(snapshotPath(folder, state.token), bytes)) {
        qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] cannot keep the fetch snapshot in" << cache;
        return;
    }
    // Only this token and the one the last fetch was asked with stay.
    const QString prefix = folder + u'-';
    const QStringList files = QDir(cache).entryList({ prefix + u'*' }, QDir::Files);
    for (const QString& name : files) {
        const QString token = name.mid(prefix.size()).chopped(int(qstrlen(".snapshot")));
        if (token != QString::fromLatin1(state.token) && token != QString::fromLatin1(keep))
            QFile::remove(QDir(cache).filePath(name));
    }
}

void CkFolderBackend::Core::persistDirty()
{
    for (auto it = folders.begin(); it != folders.end(); ++it)
        if (it->dirty)
            persist(it.key(), *it);
}

// The state that answers a fetch since `since`: the one in memory, the
// one kept on disk, or none (everything counts as new).
FolderState& CkFolderBackend::Core::base(const QString& folder, const QByteArray& since, bool& known)
{
    FolderState& state = folders[folder];
    known = !since.isEmpty() && state.token == since;
    if (!known && !since.isEmpty()) {
        if (auto loaded = loadSnapshot(folder, since)) {
            state = FolderState { since, std::move(*loaded), false };
            known = true;
        }
    }
    return state;
}

void CkFolderBackend::Core::logLink(const QString& path)
{
    if (loggedBad.contains(path))
        return;
    loggedBad.insert(path);
    qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] skipped" << path << "- a symbolic link, never followed";
}

void CkFolderBackend::Core::logBad(const QString& what, const FileStat& stat, const QString& reason)
{
    // Once per version of the file.
    const QString key = what + u':' + QString::number(stat.size) + u':' + QString::number(stat.mtimeNs);
    if (loggedBad.contains(key))
        return;
    loggedBad.insert(key);
    qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] skipped" << what << "-" << reason;
}

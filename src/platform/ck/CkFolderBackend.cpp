#include "platform/ck/CkFolderBackend.h"

#include "platform/Defaults.h"
#include "platform/ck/CkLog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr auto kRecordFormat = "quorent-record";
constexpr auto kAccountFormat = "quorent-sync-account";
constexpr auto kKeyValueFormat = "quorent-keyvalue";
constexpr int kFormatVersion = 1;
constexpr quint32 kSnapshotMagic = 0x51534e50; // "QSNP"
constexpr qint32 kSnapshotVersion = 1;
// The snapshot of the key-value folder sits beside the zones' under a name no zone can have.
constexpr auto kKeyValueSnapshotName = "@keyvalue";
constexpr auto kLockFileName = ".lock";
constexpr int kQueryPageFiles = 200;

QString L(const char* s) { return QString::fromLatin1(s); }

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

// Owner-only, as the app's own files.
constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kFolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool makeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, kFolderPermissions);
    return true;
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
    const QString temp = path + QStringLiteral(".tmp-") + randomHex(6);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.error() == QFileDevice::NoError ? QFileDevice::OpenError : file.error();
    file.setPermissions(kFilePermissions);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const auto error = file.error();
    file.close();
    if (!written || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        return error == QFileDevice::NoError ? QFileDevice::RenameError : error;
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

// Size and modification time (ns) of a file; nothing when it is not there.
struct FileStat {
    qint64 size = 0;
    qint64 mtimeNs = 0;
};

std::optional<FileStat> statFile(const QByteArray& path)
{
    struct stat st { };
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStat { qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec) };
}

// What the last fetch saw of one file.
struct Entry {
    qint64 size = 0;
    qint64 mtimeNs = 0;
    QString tag;
    QString recordType;
    // Changed just before the listing: read again next time whatever the listing says.
    bool recent = false;
    // Could not be read; kept so that it is neither read again unchanged nor taken for deleted.
    bool unreadable = false;

    bool sameFile(const FileStat& s) const { return size == s.size && mtimeNs == s.mtimeNs; }
};
using Snapshot = QHash<QString, Entry>;

struct FolderState {
    QByteArray token;
    Snapshot snapshot;
    bool dirty = false;
};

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

} // namespace

// --- The worker's side ------------------------------------------------------------

struct CkFolderBackend::Core {
    Options options;
    QString container;
    QString zones;
    QString keyValues;
    QString cache;
    QHash<QString, FolderState> folders; // by zone name, and the key-value folder
    QSet<QString> loggedBad;

    explicit Core(Options o)
        : options(std::move(o))
    {
        container = QDir(options.rootPath).filePath(options.containerIdentifier);
        zones = container + u'/' + L(zonesFolderName);
        keyValues = container + u'/' + L(keyValueFolderName);
        // One cache folder per sync folder, so that two never mix.
        const QByteArray id = QCryptographicHash::hash(QDir::cleanPath(container).toUtf8(), QCryptographicHash::Sha256);
        cache = QDir(options.cacheDirectory).filePath(QString::fromLatin1(id.toHex().left(24)));
    }

    bool rootUsable() const { return QDir::isAbsolutePath(options.rootPath) && !options.rootPath.isEmpty(); }
    bool rootReachable() const { return rootUsable() && QFileInfo(options.rootPath).isDir(); }
    QString zoneFolder(const QString& zone) const { return zones + u'/' + zone; }

    // --- Account ---

    CkResult<CkAccountInfo> account()
    {
        if (!rootUsable())
            return CkAccountInfo { CkAccountStatus::noAccount, {} };
        if (!rootReachable())
            return unreachable();
        if (!makeFolder(container))
            return notWritable();
        const QString path = container + u'/' + L(accountFileName);
        if (QFileInfo::exists(path))
            return readAccount(path);
        QLockFile lock(container + u'/' + L(kLockFileName));
        lock.setStaleLockTime(int(options.staleLockMs));
        if (!lock.tryLock(int(options.lockTimeoutMs)))
            return busy();
        // Another machine may have made it while we waited.
        if (QFileInfo::exists(path))
            return readAccount(path);
        const QString name = u'_' + randomHex(32);
        const QJsonObject o { { L("format"), L(kAccountFormat) }, { L("version"), kFormatVersion },
            { L("userRecordName"), name } };
        if (const auto error = writeAtomically(path, QJsonDocument(o).toJson()))
            return writeError(container, *error);
        return CkAccountInfo { CkAccountStatus::available, name };
    }

    CkResult<CkAccountInfo> readAccount(const QString& path)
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

    CkResult<QList<CkRecordZoneID>> listZones() const
    {
        if (!rootReachable())
            return unreachable();
        QList<CkRecordZoneID> found;
        const QStringList names = QDir(zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names)
            if (isSafeName(name) && name != L(CkRecordZoneID::defaultZoneName))
                found.append(CkRecordZoneID { name });
        return found;
    }

    std::optional<CkError> saveZone(const CkRecordZoneID& zone) const
    {
        if (!rootReachable())
            return unreachable();
        if (!isSafeName(zone.zoneName))
            return CkError(CkErrorCode::invalidArguments);
        if (!makeFolder(zones) || !makeFolder(zoneFolder(zone.zoneName))
            || !makeFolder(zoneFolder(zone.zoneName) + u'/' + L(assetsFolderName)))
            return notWritable();
        return std::nullopt;
    }

    std::optional<CkError> deleteZone(const CkRecordZoneID& zone)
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

    QString snapshotPath(const QString& folder, const QByteArray& token) const
    {
        return cache + u'/' + folder + u'-' + QString::fromLatin1(token) + QStringLiteral(".snapshot");
    }

    std::optional<Snapshot> loadSnapshot(const QString& folder, const QByteArray& token) const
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

    void persist(const QString& folder, FolderState& state, const QByteArray& keep = {})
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

    void persistDirty()
    {
        for (auto it = folders.begin(); it != folders.end(); ++it)
            if (it->dirty)
                persist(it.key(), *it);
    }

    // The state that answers a fetch since `since`: the one in memory, the
    // one kept on disk, or none (everything counts as new).
    FolderState& base(const QString& folder, const QByteArray& since, bool& known)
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

    void logBad(const QString& what, const FileStat& stat, const QString& reason)
    {
        // Once per version of the file.
        const QString key = what + u':' + QString::number(stat.size) + u':' + QString::number(stat.mtimeNs);
        if (loggedBad.contains(key))
            return;
        loggedBad.insert(key);
        qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] skipped" << what << "-" << reason;
    }

    // --- Records ---

    // The record in a record file, with its asset fields pointing into the
    // zone's assets folder; nothing, with the reason, when it cannot be used.
    std::optional<CkRecord> readRecord(const QString& zone, const QString& name, QString& reason) const
    {
        QFile file(zoneFolder(zone) + u'/' + name + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly)) {
            reason = QStringLiteral("cannot be opened");
            return std::nullopt;
        }
        if (file.size() > maximumRecordFileBytes) {
            reason = QStringLiteral("larger than a record may be");
            return std::nullopt;
        }
        QJsonParseError error {};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            reason = QStringLiteral("not JSON (truncated or damaged)");
            return std::nullopt;
        }
        const QJsonObject o = doc.object();
        if (o.value(L("format")).toString() != L(kRecordFormat)) {
            reason = QStringLiteral("not a record");
            return std::nullopt;
        }
        if (o.value(L("version")).toInt(-1) != kFormatVersion) {
            reason = QStringLiteral("written in another format version");
            return std::nullopt;
        }
        auto record = CkRecord::fromJson(o);
        if (!record) {
            reason = QStringLiteral("a field of an unknown or wrong type");
            return std::nullopt;
        }
        if (record->recordID().recordName != name || record->recordID().zoneID.zoneName != zone
            || record->recordChangeTag().isEmpty()) {
            reason = QStringLiteral("its name, zone or change tag does not match the file");
            return std::nullopt;
        }
        CkRecord mapped(record->recordType(), CkRecordID { name, CkRecordZoneID { zone } });
        mapped.setRecordChangeTag(record->recordChangeTag());
        mapped.setCreationDate(record->creationDate());
        mapped.setModificationDate(record->modificationDate());
        const QStringList keys = record->allKeys();
        for (const QString& key : keys) {
            auto value = *record->value(key);
            if (const auto* asset = std::get_if<CkAsset>(&value)) {
                const QString path = zoneFolder(zone) + u'/' + L(assetsFolderName) + u'/' + asset->filePath;
                if (!isHexDigest(asset->filePath) || !QFileInfo(path).isFile()) {
                    reason = QStringLiteral("its attached file is missing");
                    return std::nullopt;
                }
                value = CkAsset { path };
            }
            mapped.setValue(key, value);
        }
        return mapped;
    }

    CkResult<CkZoneChanges> zoneChanges(const CkRecordZoneID& zone, const QByteArray& since)
    {
        if (!rootReachable())
            return unreachable();
        if (!isSafeName(zone.zoneName) || !QFileInfo(zoneFolder(zone.zoneName)).isDir())
            return zoneMissing();
        bool known = false;
        FolderState& state = base(zone.zoneName, since, known);
        const Snapshot* previous = known ? &state.snapshot : nullptr;

        CkZoneChanges changes;
        Snapshot next;
        bool statsMoved = !known;
        const QString folder = zoneFolder(zone.zoneName);
        const qint64 recentSince = (QDateTime::currentMSecsSinceEpoch() - options.recentWindowMs) * 1000000LL;
        QDirIterator it(folder, { QStringLiteral("*.json") }, QDir::Files);
        while (it.hasNext()) {
            it.next();
            const QString fileName = it.fileName();
            const QString name = fileName.chopped(5);
            if (!isSafeName(name))
                continue;
            const auto stat = statFile(QFile::encodeName(it.filePath()));
            if (!stat)
                continue; // gone since listed
            const auto found = previous ? previous->constFind(name) : Snapshot::const_iterator();
            const bool hadIt = previous && found != previous->cend();
            const Entry* was = hadIt ? &*found : nullptr;
            if (hadIt && was->sameFile(*stat) && !was->recent) {
                next.insert(name, *was);
                continue;
            }
            statsMoved = true;
            QString reason;
            auto record = readRecord(zone.zoneName, name, reason);
            Entry entry { stat->size, stat->mtimeNs, {}, {}, stat->mtimeNs >= recentSince, false };
            if (!record) {
                logBad(QStringLiteral("record file %1/%2").arg(zone.zoneName, fileName), *stat, reason);
                // Kept as it was: a damaged file deletes nothing here.
                if (hadIt) {
                    entry.tag = was->tag;
                    entry.recordType = was->recordType;
                }
                entry.unreadable = true;
                next.insert(name, entry);
                continue;
            }
            entry.tag = record->recordChangeTag();
            entry.recordType = record->recordType();
            next.insert(name, entry);
            if (!hadIt || was->tag != entry.tag)
                changes.modifications.append(std::move(*record));
        }
        if (previous) {
            for (auto p = previous->cbegin(); p != previous->cend(); ++p) {
                if (next.contains(p.key()))
                    continue;
                statsMoved = true;
                if (!p->recordType.isEmpty())
                    changes.deletions.append(
                        { CkRecordID { p.key(), CkRecordZoneID { zone.zoneName } }, p->recordType });
            }
        }

        if (changes.modifications.isEmpty() && changes.deletions.isEmpty() && known) {
            // Nothing to tell: the token stays and the snapshot only follows the listing.
            if (statsMoved) {
                state.snapshot = std::move(next);
                state.dirty = true;
            }
        } else {
            state.snapshot = std::move(next);
            state.token = randomHex(16).toLatin1();
            persist(zone.zoneName, state, since);
        }
        changes.changeToken = state.token;
        return changes;
    }

    // Copies the assets of a record into the zone's assets folder; the
    // record as it is written, with each asset named by its digest.
    CkResult<CkRecord> storeAssets(const CkRecord& record, const QString& zone) const
    {
        CkRecord stored = record;
        const QStringList keys = record.allKeys();
        for (const QString& key : keys) {
            const auto asset = record.asset(key);
            if (!asset)
                continue;
            QFile source(asset->filePath);
            if (!source.open(QIODevice::ReadOnly))
                return assetUnreadable();
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (!hash.addData(&source))
                return assetUnreadable();
            const QString digest = QString::fromLatin1(hash.result().toHex());
            const QString assets = zoneFolder(zone) + u'/' + L(assetsFolderName);
            const QString target = assets + u'/' + digest;
            if (!QFileInfo(target).isFile() || QFileInfo(target).size() != source.size()) {
                if (!makeFolder(assets))
                    return notWritable();
                source.seek(0);
                QSaveFile copy(target);
                if (!copy.open(QIODevice::WriteOnly))
                    return writeError(assets, copy.error());
                copy.setPermissions(kFilePermissions);
                QByteArray chunk;
                while (!(chunk = source.read(1 << 20)).isEmpty()) {
                    if (copy.write(chunk) != chunk.size()) {
                        const auto error = copy.error();
                        copy.cancelWriting();
                        return writeError(assets, error);
                    }
                }
                if (source.error() != QFileDevice::NoError) {
                    copy.cancelWriting();
                    return assetUnreadable();
                }
                if (!copy.commit())
                    return writeError(assets, copy.error());
            }
            stored.setAsset(key, CkAsset { digest });
        }
        return stored;
    }

    CkResult<CkModifyResult> modify(const QList<CkRecord>& saves, const QList<CkRecordID>& deletes)
    {
        if (!rootReachable())
            return unreachable();
        CkModifyResult result;
        // Zone by zone, in the order each zone first appears.
        QStringList order;
        QHash<QString, QList<const CkRecord*>> savesByZone;
        QHash<QString, QList<CkRecordID>> deletesByZone;
        for (const CkRecord& r : saves) {
            const QString& zone = r.recordID().zoneID.zoneName;
            if (!order.contains(zone))
                order.append(zone);
            savesByZone[zone].append(&r);
        }
        for (const CkRecordID& id : deletes) {
            if (!order.contains(id.zoneID.zoneName))
                order.append(id.zoneID.zoneName);
            deletesByZone[id.zoneID.zoneName].append(id);
        }
        for (const QString& zone : std::as_const(order))
            modifyZone(zone, savesByZone.value(zone), deletesByZone.value(zone), result);
        return result;
    }

    void modifyZone(const QString& zone, const QList<const CkRecord*>& saves, const QList<CkRecordID>& deletes,
        CkModifyResult& result)
    {
        auto failAll = [&](const CkError& error) {
            for (const CkRecord* r : saves)
                result.failedSaves.append({ *r, error });
            for (const CkRecordID& id : deletes)
                result.failedDeletes.append({ id, error });
        };
        const QString folder = zoneFolder(zone);
        if (!isSafeName(zone) || !QFileInfo(folder).isDir())
            return failAll(zoneMissing());
        QLockFile lock(folder + u'/' + L(kLockFileName));
        lock.setStaleLockTime(int(options.staleLockMs));
        if (!lock.tryLock(int(options.lockTimeoutMs))) {
            qCDebug(lcCloudKit).noquote() << "[CkFolderBackend] zone" << zone << "is locked by another writer";
            return failAll(busy());
        }
        FolderState& state = folders[zone];
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const CkRecord* r : saves) {
            const QString name = r->recordID().recordName;
            if (!isSafeName(name) || r->recordType().isEmpty()) {
                result.failedSaves.append({ *r, badName() });
                continue;
            }
            const QString path = folder + u'/' + name + QStringLiteral(".json");
            std::optional<CkRecord> current;
            if (QFileInfo::exists(path)) {
                QString reason;
                current = readRecord(zone, name, reason);
                const QString expected = r->recordChangeTag();
                if (!current || expected.isEmpty() || expected != current->recordChangeTag()) {
                    // Another version is stored; an unreadable one is never overwritten.
                    result.failedSaves.append({ *r, changedElsewhere(current) });
                    continue;
                }
            } else if (!r->recordChangeTag().isEmpty()) {
                result.failedSaves.append({ *r, deletedElsewhere() });
                continue;
            }
            auto stored = storeAssets(*r, zone);
            if (!stored.ok()) {
                result.failedSaves.append({ *r, stored.error() });
                continue;
            }
            CkRecord written = stored.value();
            written.setRecordChangeTag(newChangeTag());
            written.setCreationDate(current ? current->creationDate() : now);
            written.setModificationDate(now);
            QJsonObject o = written.toJson();
            o.insert(L("format"), L(kRecordFormat));
            o.insert(L("version"), kFormatVersion);
            if (const auto error = writeReplacing(path, QJsonDocument(o).toJson(QJsonDocument::Compact))) {
                result.failedSaves.append({ *r, writeError(folder, *error) });
                continue;
            }
            // Our own write: the next fetch does not report it.
            if (const auto stat = statFile(QFile::encodeName(path)))
                state.snapshot.insert(name,
                    Entry { stat->size, stat->mtimeNs, written.recordChangeTag(), written.recordType(), true, false });
            state.dirty = true;
            CkRecord saved = *r;
            saved.setRecordChangeTag(written.recordChangeTag());
            saved.setCreationDate(written.creationDate());
            saved.setModificationDate(written.modificationDate());
            result.savedRecords.append(saved);
        }
        for (const CkRecordID& id : deletes) {
            if (!isSafeName(id.recordName)) {
                result.failedDeletes.append({ id, badName() });
                continue;
            }
            const QString path = folder + u'/' + id.recordName + QStringLiteral(".json");
            if (QFileInfo::exists(path) && !QFile::remove(path)) {
                result.failedDeletes.append({ id, notWritable() });
                continue;
            }
            if (state.snapshot.remove(id.recordName))
                state.dirty = true;
            result.deletedRecordIDs.append(id);
        }
    }

    CkResult<CkQueryResult> query(const CkRecordZoneID& zone, const QString& recordType, const QByteArray& cursor)
    {
        if (!rootReachable())
            return unreachable();
        CkQueryResult page;
        if (!isSafeName(zone.zoneName))
            return page;
        const QStringList files
            = QDir(zoneFolder(zone.zoneName)).entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
        bool ok = true;
        const qsizetype start = cursor.isEmpty() ? 0 : cursor.toLongLong(&ok);
        if (!ok || start < 0)
            return CkError(CkErrorCode::invalidArguments);
        const qsizetype end = std::min(files.size(), start + kQueryPageFiles);
        for (qsizetype i = start; i < end; ++i) {
            const QString name = files[i].chopped(5);
            if (!isSafeName(name))
                continue;
            QString reason;
            auto record = readRecord(zone.zoneName, name, reason);
            if (!record) {
                if (const auto stat = statFile(QFile::encodeName(zoneFolder(zone.zoneName) + u'/' + files[i])))
                    logBad(QStringLiteral("record file %1/%2").arg(zone.zoneName, files[i]), *stat, reason);
                continue;
            }
            if (record->recordType() == recordType)
                page.records.append(std::move(*record));
        }
        if (end < files.size())
            page.cursor = QByteArray::number(end);
        return page;
    }

    // --- Key-value store ---

    std::optional<std::pair<QString, CkKeyValueEntry>> readKeyValue(const QString& fileName, QString& reason) const
    {
        QFile file(keyValues + u'/' + fileName);
        if (!file.open(QIODevice::ReadOnly) || file.size() > maximumRecordFileBytes) {
            reason = QStringLiteral("cannot be read");
            return std::nullopt;
        }
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        const QString key = o.value(L("key")).toString();
        const QJsonValue modified = o.value(L("modified"));
        if (o.value(L("format")).toString() != L(kKeyValueFormat) || o.value(L("version")).toInt(-1) != kFormatVersion
            || key.isEmpty() || encodeKey(key) + QStringLiteral(".json") != fileName || !modified.isDouble()) {
            reason = QStringLiteral("not a key-value file of this format");
            return std::nullopt;
        }
        CkKeyValueEntry entry;
        entry.modified = QDateTime::fromMSecsSinceEpoch(qint64(modified.toDouble()), Qt::UTC);
        const QJsonValue value = o.value(L("value"));
        if (!value.isUndefined()) {
            auto decoded = typedvalue::decode(value);
            if (!decoded) {
                reason = QStringLiteral("a value of an unknown type");
                return std::nullopt;
            }
            entry.value = *decoded;
        }
        return std::pair { key, entry };
    }

    CkResult<CkKeyValueChanges> keyValueChanges(const QByteArray& since)
    {
        if (!rootReachable())
            return unreachable();
        const QString folderName = L(kKeyValueSnapshotName);
        bool known = false;
        FolderState& state = base(folderName, since, known);
        const Snapshot* previous = known ? &state.snapshot : nullptr;
        CkKeyValueChanges changes;
        Snapshot next;
        const qint64 recentSince = (QDateTime::currentMSecsSinceEpoch() - options.recentWindowMs) * 1000000LL;
        QDirIterator it(keyValues, { QStringLiteral("*.json") }, QDir::Files);
        while (it.hasNext()) {
            it.next();
            const QString fileName = it.fileName();
            const auto stat = statFile(QFile::encodeName(it.filePath()));
            if (!stat)
                continue;
            const bool hadIt = previous && previous->contains(fileName);
            if (hadIt && previous->value(fileName).sameFile(*stat) && !previous->value(fileName).recent) {
                next.insert(fileName, previous->value(fileName));
                continue;
            }
            QString reason;
            const auto read = readKeyValue(fileName, reason);
            Entry entry { stat->size, stat->mtimeNs, {}, {}, stat->mtimeNs >= recentSince, !read };
            if (!read) {
                logBad(QStringLiteral("key-value file %1").arg(fileName), *stat, reason);
                next.insert(fileName, entry);
                continue;
            }
            entry.tag = QString::number(read->second.modified.toMSecsSinceEpoch());
            next.insert(fileName, entry);
            if (!hadIt || previous->value(fileName).tag != entry.tag)
                changes.entries.insert(read->first, read->second);
        }
        state.snapshot = std::move(next);
        if (!known || !changes.entries.isEmpty()) {
            state.token = randomHex(16).toLatin1();
            persist(folderName, state, since);
        } else {
            state.dirty = true;
        }
        changes.changeToken = state.token;
        return changes;
    }

    CkResult<QHash<QString, CkKeyValueEntry>> saveKeyValues(const QHash<QString, CkKeyValueEntry>& entries)
    {
        if (!rootReachable())
            return unreachable();
        if (!makeFolder(container) || !makeFolder(keyValues))
            return notWritable();
        QLockFile lock(keyValues + u'/' + L(kLockFileName));
        lock.setStaleLockTime(int(options.staleLockMs));
        if (!lock.tryLock(int(options.lockTimeoutMs)))
            return busy();
        FolderState& state = folders[L(kKeyValueSnapshotName)];
        QHash<QString, CkKeyValueEntry> newer;
        for (auto e = entries.cbegin(); e != entries.cend(); ++e) {
            const QString fileName = encodeKey(e.key()) + QStringLiteral(".json");
            if (fileName.size() > 240) {
                qCWarning(lcCloudKit).noquote() << "[CkFolderBackend] key too long to sync:" << e.key().left(40);
                continue;
            }
            QString reason;
            if (QFileInfo::exists(keyValues + u'/' + fileName)) {
                const auto stored = readKeyValue(fileName, reason);
                if (stored && stored->second.modified > e->modified) {
                    newer.insert(e.key(), stored->second);
                    continue;
                }
            }
            QJsonObject o { { L("format"), L(kKeyValueFormat) }, { L("version"), kFormatVersion },
                { L("key"), e.key() }, { L("modified"), double(e->modified.toMSecsSinceEpoch()) } };
            if (e->value.isValid()) {
                if (!typedvalue::isStorable(e->value))
                    continue;
                o.insert(L("value"), typedvalue::encode(e->value));
            }
            const QString path = keyValues + u'/' + fileName;
            if (const auto error = writeAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact)))
                return writeError(keyValues, *error);
            if (const auto stat = statFile(QFile::encodeName(path)))
                state.snapshot.insert(fileName,
                    Entry {
                        stat->size, stat->mtimeNs, QString::number(e->modified.toMSecsSinceEpoch()), {}, true, false });
            state.dirty = true;
        }
        return newer;
    }
};

// --- The backend ----------------------------------------------------------------

CkFolderBackend::CkFolderBackend(Options options, QObject* parent)
    : CkBackend(parent)
    , m_options(options)
    , m_core(std::make_shared<Core>(std::move(options)))
{
    // One worker: file work runs in the order it was asked.
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CkFolderBackend::directoryChanged);
    m_persistTimer.setSingleShot(true);
    m_persistTimer.setInterval(1000);
    connect(&m_persistTimer, &QTimer::timeout, this, [this] {
        auto core = m_core;
        m_pool.start([core] { core->persistDirty(); });
    });
    if (m_options.pollIntervalMs > 0) {
        m_pollTimer.setInterval(int(m_options.pollIntervalMs));
        connect(&m_pollTimer, &QTimer::timeout, this, &CkFolderBackend::poll);
        m_pollTimer.start();
    }
    refreshWatches();
}

CkFolderBackend::~CkFolderBackend()
{
    auto core = m_core;
    m_pool.start([core] { core->persistDirty(); });
    m_pool.waitForDone();
}

QString CkFolderBackend::containerPath() const { return m_core->container; }

QString CkFolderBackend::zonePath(const CkRecordZoneID& zone) const { return m_core->zoneFolder(zone.zoneName); }

QString CkFolderBackend::recordFilePath(const CkRecordID& recordID) const
{
    return zonePath(recordID.zoneID) + u'/' + recordID.recordName + QStringLiteral(".json");
}

QString CkFolderBackend::keyValueFilePath(const QString& key) const
{
    return m_core->keyValues + u'/' + encodeKey(key) + QStringLiteral(".json");
}

bool CkFolderBackend::isSafeName(const QString& name)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]{0,199}$"));
    return safe.match(name).hasMatch();
}

void CkFolderBackend::waitForDone() { m_pool.waitForDone(); }

template <typename R>
void CkFolderBackend::run(
    QObject* context, std::function<R(Core&)> work, std::function<void(const R&)> reply, bool changesFolders)
{
    QPointer<QObject> guard(context);
    auto core = m_core;
    m_pool.start([this, core, guard, changesFolders, work = std::move(work), reply = std::move(reply)]() mutable {
        auto result = std::make_shared<R>(work(*core));
        deliver(std::move(guard), [this, result, reply, changesFolders] {
            if (changesFolders)
                refreshWatches();
            reply(*result);
            schedulePersist();
        });
    });
}

void CkFolderBackend::schedulePersist()
{
    if (!m_persistTimer.isActive())
        m_persistTimer.start();
}

void CkFolderBackend::fetchAccount(QObject* context, Reply<CkAccountInfo> reply)
{
    run<CkResult<CkAccountInfo>>(
        context, [](Core& core) { return core.account(); },
        [this, reply = std::move(reply)](const CkResult<CkAccountInfo>& account) {
            noteAccount(account);
            reply(account);
        },
        true);
}

void CkFolderBackend::fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply)
{
    run<CkResult<QList<CkRecordZoneID>>>(
        context, [](Core& core) { return core.listZones(); }, std::move(reply));
}

void CkFolderBackend::saveZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    run<std::optional<CkError>>(
        context, [zone](Core& core) { return core.saveZone(zone); }, std::move(reply), true);
}

void CkFolderBackend::deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    run<std::optional<CkError>>(
        context, [zone](Core& core) { return core.deleteZone(zone); }, std::move(reply), true);
}

void CkFolderBackend::fetchZoneChanges(
    QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply)
{
    run<CkResult<CkZoneChanges>>(
        context, [zone, since](Core& core) { return core.zoneChanges(zone, since); }, std::move(reply));
}

void CkFolderBackend::modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
    const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply)
{
    run<CkResult<CkModifyResult>>(
        context,
        [recordsToSave, recordIDsToDelete](Core& core) { return core.modify(recordsToSave, recordIDsToDelete); },
        std::move(reply));
}

void CkFolderBackend::queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType,
    const QByteArray& cursor, Reply<CkQueryResult> reply)
{
    run<CkResult<CkQueryResult>>(
        context, [zone, recordType, cursor](Core& core) { return core.query(zone, recordType, cursor); },
        std::move(reply));
}

void CkFolderBackend::fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply)
{
    run<CkResult<CkKeyValueChanges>>(
        context, [since](Core& core) { return core.keyValueChanges(since); }, std::move(reply));
}

void CkFolderBackend::saveKeyValues(
    QObject* context, const QHash<QString, CkKeyValueEntry>& entries, Reply<QHash<QString, CkKeyValueEntry>> reply)
{
    run<CkResult<QHash<QString, CkKeyValueEntry>>>(
        context, [entries](Core& core) { return core.saveKeyValues(entries); }, std::move(reply), true);
}

// --- Watching ------------------------------------------------------------------------

void CkFolderBackend::refreshWatches()
{
    if (!m_core->rootUsable())
        return;
    QStringList wanted { m_options.rootPath, m_core->container, m_core->zones, m_core->keyValues };
    const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        if (isSafeName(zone))
            wanted.append(m_core->zoneFolder(zone));
    const QStringList watched = m_watcher.directories();
    QStringList add;
    for (const QString& path : std::as_const(wanted))
        if (!watched.contains(path) && QFileInfo(path).isDir())
            add.append(path);
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

void CkFolderBackend::directoryChanged(const QString& path)
{
    refreshWatches();
    if (path == m_core->keyValues) {
        emit keyValuesChanged();
    } else if (path == m_core->zones) {
        const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& zone : zones)
            if (isSafeName(zone))
                emit zoneChanged(CkRecordZoneID { zone });
    } else if (path.startsWith(m_core->zones + u'/')) {
        emit zoneChanged(CkRecordZoneID { path.mid(m_core->zones.size() + 1) });
    } else {
        // The folder or the container: the account file may have changed.
        checkAccount();
    }
}

void CkFolderBackend::noteAccount(const CkResult<CkAccountInfo>& account)
{
    // Only answers count: a folder out of reach for a while changes no account.
    if (!account.ok())
        return;
    const bool changed = m_lastAccount && *m_lastAccount != account.value();
    m_lastAccount = account.value();
    if (changed) {
        qCDebug(lcCloudKit).noquote() << "[CkFolderBackend] the sync folder's account changed";
        emit accountChanged();
    }
}

void CkFolderBackend::checkAccount()
{
    run<CkResult<CkAccountInfo>>(
        this, [](Core& core) { return core.account(); },
        [this](const CkResult<CkAccountInfo>& account) { noteAccount(account); }, true);
}

void CkFolderBackend::poll()
{
    checkAccount();
    refreshWatches();
    const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        if (isSafeName(zone) && zone != QLatin1String(CkRecordZoneID::defaultZoneName))
            emit zoneChanged(CkRecordZoneID { zone });
    emit keyValuesChanged();
}

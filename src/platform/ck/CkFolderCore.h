#pragma once

// The folder backend's worker side and the pieces its sources share. Not for
// use outside the backend.

#include "platform/ck/CkFolderBackend.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QString>
#include <optional>

namespace ckfolder {

inline constexpr auto kAccountFormat = "quorent-sync-account";
inline constexpr auto kKeyValueFormat = "quorent-keyvalue";
inline constexpr int kFormatVersion = 1;
inline constexpr quint32 kSnapshotMagic = 0x51534e50; // "QSNP"
inline constexpr qint32 kSnapshotVersion = 1;
// The snapshot of the key-value folder sits beside the zones' under a name no zone can have.
inline constexpr auto kKeyValueSnapshotName = "@keyvalue";
inline constexpr auto kLockFileName = ".lock";
inline constexpr int kQueryPageFiles = 200;

inline QString L(const char* s) { return QString::fromLatin1(s); }

// Size and modification time (ns) of a file; nothing when it is not there.
struct FileStat {
    qint64 size = 0;
    qint64 mtimeNs = 0;
};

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
    // The folder's own modification time when it was last listed in full, if
    // that listing can stand for it until the time moves (-1: list again), and
    // when that was. Every writer puts its files in place by a rename, which
    // moves the folder's time.
    qint64 folderMtimeNs = -1;
    qint64 listedAtMs = 0;
};

CkError unreachable();
CkError notWritable();
CkError fileError();
CkError diskFull();
CkError zoneMissing();
CkError busy();
CkError badName();
CkError assetUnreadable();
CkError changedElsewhere(std::optional<CkRecord> current);
CkError deletedElsewhere();
CkError badAccountFile();
// Why a file was not replaced: the file, and the system's errno and reason.
struct WriteFailure {
    QString path;
    int code = 0;
    QString reason;
};
// A write failed: a full disk, no permission, or something else; the text
// names the file and the system's reason.
CkError writeError(const WriteFailure& failure);
// Why the lock file at `path` could not be taken: held by another writer
// (busy), or not writable (the folder's permissions or a full disk).
CkError lockError(const QLockFile& lock, const QString& path);
// Owner-only, as the app's own files.
inline constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kFolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool makeFolder(const QString& path);
// The same, for a save: nothing when the folder is there, else the error
// with the folder and the reason of the step that failed (a full or
// read-only disk, no permission).
std::optional<CkError> folderError(const QString& path);
QString randomHex(int bytes);
// As writeAtomically, without waiting for the disk: a writer killed on the
// way still leaves the old file or the new one, never half of one, and a
// first upload of many records does not wait for the disk once per record.
// Every byte is still checked as written. The temporary's name ends in no
// ".json", so no reader takes it for a record.
std::optional<WriteFailure> writeReplacing(const QString& path, const QByteArray& bytes);
// Writes `bytes` to `path` by a temporary file flushed to disk and renamed into place.
std::optional<WriteFailure> writeAtomically(const QString& path, const QByteArray& bytes);
QString newChangeTag();
std::optional<FileStat> statFile(const QByteArray& path);
QDataStream& operator<<(QDataStream& out, const Entry& e);
QDataStream& operator>>(QDataStream& in, Entry& e);
bool isHexDigest(const QString& text);
// Key text as one file name: letters, digits, "-" and "_" kept, the rest as %XX.
QString encodeKey(const QString& key);

} // namespace ckfolder

// What the worker thread holds: the paths, the snapshots of the last
// fetches and the files already named in the log.
struct CkFolderBackend::Core {
    using FileStat = ckfolder::FileStat;
    using FolderState = ckfolder::FolderState;
    using Snapshot = ckfolder::Snapshot;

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
        zones = container + u'/' + ckfolder::L(zonesFolderName);
        keyValues = container + u'/' + ckfolder::L(keyValueFolderName);
        // One cache folder per sync folder, so that two never mix.
        const QByteArray id = QCryptographicHash::hash(QDir::cleanPath(container).toUtf8(), QCryptographicHash::Sha256);
        cache = QDir(options.cacheDirectory).filePath(QString::fromLatin1(id.toHex().left(24)));
    }

    bool rootUsable() const { return QDir::isAbsolutePath(options.rootPath) && !options.rootPath.isEmpty(); }
    bool rootReachable() const { return rootUsable() && QFileInfo(options.rootPath).isDir(); }
    QString zoneFolder(const QString& zone) const { return zones + u'/' + zone; }

    // --- Account ---

    CkResult<CkAccountInfo> account();
    CkResult<CkAccountInfo> readAccount(const QString& path);

    // --- Zones ---

    CkResult<QList<CkRecordZoneID>> listZones() const;
    std::optional<CkError> saveZone(const CkRecordZoneID& zone) const;
    std::optional<CkError> deleteZone(const CkRecordZoneID& zone);

    // --- Snapshots ---

    QString snapshotPath(const QString& folder, const QByteArray& token) const;
    std::optional<Snapshot> loadSnapshot(const QString& folder, const QByteArray& token) const;
    void persist(const QString& folder, FolderState& state, const QByteArray& keep = {});
    void persistDirty();

    // The state that answers a fetch since `since`: the one in memory, the
    // one kept on disk, or none (everything counts as new).
    FolderState& base(const QString& folder, const QByteArray& since, bool& known);
    void logBad(const QString& what, const FileStat& stat, const QString& reason);
    // Names a link found in the sync folder, once; nothing is read through it.
    void logLink(const QString& path);

    // --- Records ---

    // The record in a record file, with its asset fields pointing into the
    // zone's assets folder; nothing, with the reason, when it cannot be used.
    std::optional<CkRecord> readRecord(const QString& zone, const QString& name, QString& reason) const;
    CkResult<CkZoneChanges> zoneChanges(const CkRecordZoneID& zone, const QByteArray& since);

    // Copies the assets of a record into the zone's assets folder; the
    // record as it is written, with each asset named by its digest.
    CkResult<CkRecord> storeAssets(const CkRecord& record, const QString& zone) const;
    CkResult<CkModifyResult> modify(const QList<CkRecord>& saves, const QList<CkRecordID>& deletes);
    void modifyZone(const QString& zone, const QList<const CkRecord*>& saves, const QList<CkRecordID>& deletes,
        CkModifyResult& result);
    CkResult<CkQueryResult> query(const CkRecordZoneID& zone, const QString& recordType, const QByteArray& cursor);

    // --- Key-value store ---

    std::optional<std::pair<QString, CkKeyValueEntry>> readKeyValue(const QString& fileName, QString& reason) const;
    CkResult<CkKeyValueChanges> keyValueChanges(const QByteArray& since);
    CkResult<QHash<QString, CkKeyValueEntry>> saveKeyValues(const QHash<QString, CkKeyValueEntry>& entries);
};

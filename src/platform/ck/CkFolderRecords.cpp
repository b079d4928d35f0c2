#include "platform/StoredFile.h"
#include "platform/ck/CkFolderCore.h"
#include "platform/ck/CkLog.h"
#include "platform/ck/CkRecordFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace ckfolder;

namespace {

// The modification time (ns) of a folder, not through a link.
std::optional<qint64> folderTimeNs(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec);
}

} // namespace

// --- Records ---

// The record in a record file, with its asset fields pointing into the
// zone's assets folder; nothing, with the reason, when it cannot be used.
std::optional<CkRecord> CkFolderBackend::Core::readRecord(
    const QString& zone, const QString& name, QString& reason) const
{
    // Never through a link: it could lead anywhere on this machine.
    QFile file;
    const int fd = ::open(QFile::encodeName(zoneFolder(zone) + u'/' + name + QStringLiteral(".json")).constData(),
        O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        reason = QStringLiteral("cannot be opened");
        return std::nullopt;
    }
    if (file.size() > maximumRecordFileBytes) {
        reason = QStringLiteral("larger than a record may be");
        return std::nullopt;
    }
    auto record = ckrecordfile::decode(file.readAll(), reason);
    if (!record)
        return std::nullopt;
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
            const QFileInfo info(path);
            if (isHexDigest(asset->filePath) && info.isSymLink()) {
                reason = QStringLiteral("its attached file %1 is a symbolic link, never followed").arg(path);
                return std::nullopt;
            }
            if (!isHexDigest(asset->filePath) || !info.isFile()) {
                reason = QStringLiteral("its attached file is missing");
                return std::nullopt;
            }
            value = CkAsset { path };
        }
        mapped.setValue(key, value);
    }
    return mapped;
}

CkResult<CkZoneChanges> CkFolderBackend::Core::zoneChanges(const CkRecordZoneID& zone, const QByteArray& since)
{
    if (!rootReachable())
        return unreachable();
    if (QFileInfo(zoneFolder(zone.zoneName)).isSymLink()) {
        logLink(zoneFolder(zone.zoneName));
        return zoneMissing();
    }
    if (!isSafeName(zone.zoneName) || !QFileInfo(zoneFolder(zone.zoneName)).isDir())
        return zoneMissing();
    bool known = false;
    FolderState& state = base(zone.zoneName, since, known);
    const Snapshot* previous = known ? &state.snapshot : nullptr;

    CkZoneChanges changes;
    const QString folder = zoneFolder(zone.zoneName);
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 recentSince = (nowMs - options.recentWindowMs) * 1000000LL;
    // Taken before the listing, so that a change made while it runs moves the time past it.
    const auto folderTime = folderTimeNs(folder);
    if (known && folderTime && state.folderMtimeNs >= 0 && *folderTime == state.folderMtimeNs
        && options.fullListingIntervalMs > 0 && nowMs - state.listedAtMs < options.fullListingIntervalMs
        && nowMs >= state.listedAtMs) {
        changes.changeToken = state.token;
        return changes;
    }
    Snapshot next;
    bool statsMoved = !known;
    // The listing in plain system calls, one lstat a file: at 10,000 records
    // the listing is most of what a fetch costs.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return zoneMissing();
    const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    const int dirFd = ::dirfd(dir);
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view entryName(item->d_name);
        if (entryName.size() <= 5 || !entryName.ends_with(".json"))
            continue;
        const QString fileName = QFile::decodeName(QByteArray(entryName.data(), qsizetype(entryName.size())));
        const QString name = fileName.chopped(5);
        if (!isSafeName(name))
            continue;
        struct stat st { };
        if (::fstatat(dirFd, item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since listed
        if (S_ISLNK(st.st_mode)) {
            logLink(folder + u'/' + fileName);
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        const std::optional<FileStat> stat
            = FileStat { qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec) };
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
                changes.deletions.append({ CkRecordID { p.key(), CkRecordZoneID { zone.zoneName } }, p->recordType });
        }
    }

    // The folder's time stands for this listing once nothing in it is recent:
    // on a file system with coarse times, a change in the same tick as the
    // listing would not move it.
    const bool settled = folderTime && *folderTime < recentSince
        && std::none_of(next.cbegin(), next.cend(), [](const Entry& e) { return e.recent; });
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
    state.folderMtimeNs = settled ? *folderTime : -1;
    state.listedAtMs = nowMs;
    changes.changeToken = state.token;
    return changes;
}

// Copies the assets of a record into the zone's assets folder; the
// record as it is written, with each asset named by its digest.
CkResult<CkRecord> CkFolderBackend::Core::storeAssets(const CkRecord& record, const QString& zone) const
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
            if (const auto error = folderError(assets))
                return *error;
            source.seek(0);
            // A link left there by another machine is replaced, never written through.
            privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
            options.makeFolder = false;
            privatefiles::AtomicWriter copy(target, options);
            if (!copy.open())
                return writeError({ target, copy.errorCode(), copy.errorString() });
            QByteArray chunk;
            while (!(chunk = source.read(1 << 20)).isEmpty()) {
                if (!copy.write(chunk))
                    return writeError({ target, copy.errorCode(), copy.errorString() });
            }
            if (source.error() != QFileDevice::NoError)
                return assetUnreadable();
            if (!copy.commit())
                return writeError({ target, copy.errorCode(), copy.errorString() });
        }
        stored.setAsset(key, CkAsset { digest });
    }
    return stored;
}

CkResult<CkModifyResult> CkFolderBackend::Core::modify(const QList<CkRecord>& saves, const QList<CkRecordID>& deletes)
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

void CkFolderBackend::Core::modifyZone(
    const QString& zone, const QList<const CkRecord*>& saves, const QList<CkRecordID>& deletes, CkModifyResult& result)
{
    auto failAll = [&](const CkError& error) {
        for (const CkRecord* r : saves)
            result.failedSaves.append({ *r, error });
        for (const CkRecordID& id : deletes)
            result.failedDeletes.append({ id, error });
    };
    const QString folder = zoneFolder(zone);
    if (!isSafeName(zone) || QFileInfo(folder).isSymLink() || !QFileInfo(folder).isDir())
        return failAll(zoneMissing());
    QLockFile lock(folder + u'/' + L(kLockFileName));
    lock.setStaleLockTime(int(options.staleLockMs));
    if (!lock.tryLock(int(options.lockTimeoutMs))) {
        qCDebug(lcCloudKit).noquote() << "[CkFolderBackend] zone" << zone << "could not be locked";
        return failAll(lockError(lock, folder + u'/' + L(kLockFileName)));
    }
    FolderState& state = folders[zone];
    // Our own writes: the next fetch lists the folder.
    state.folderMtimeNs = -1;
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
        const QByteArray text = QJsonDocument(ckrecordfile::encode(written)).toJson(QJsonDocument::Compact);
        if (const auto error = writeReplacing(path, text)) {
            result.failedSaves.append({ *r, writeError(*error) });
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

CkResult<CkQueryResult> CkFolderBackend::Core::query(
    const CkRecordZoneID& zone, const QString& recordType, const QByteArray& cursor)
{
    if (!rootReachable())
        return unreachable();
    CkQueryResult page;
    if (!isSafeName(zone.zoneName))
        return page;
    const QStringList files = QDir(zoneFolder(zone.zoneName))
                                  .entryList({ QStringLiteral("*.json") }, QDir::Files | QDir::NoSymLinks, QDir::Name);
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

#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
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

// --- Key-value store ---

std::optional<std::pair<QString, CkKeyValueEntry>> CkFolderBackend::Core::readKeyValue(
    const QString& fileName, QString& reason) const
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
    // Out of range is unreadable, never a wrapped date.
    entry.modified = json::fromUnixMilliseconds(modified.toDouble());
    if (!entry.modified.isValid()) {
        reason = QStringLiteral("a modification date out of range");
        return std::nullopt;
    }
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

CkResult<CkKeyValueChanges> CkFolderBackend::Core::keyValueChanges(const QByteArray& since)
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
        if (it.fileInfo().isSymLink()) {
            logLink(it.filePath());
            continue;
        }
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

CkResult<QHash<QString, CkKeyValueEntry>> CkFolderBackend::Core::saveKeyValues(
    const QHash<QString, CkKeyValueEntry>& entries)
{
    if (!rootReachable())
        return unreachable();
    for (const QString& folder : { container, keyValues })
        if (const auto error = folderError(folder))
            return *error;
    QLockFile lock(keyValues + u'/' + L(kLockFileName));
    lock.setStaleLockTime(int(options.staleLockMs));
    if (!lock.tryLock(int(options.lockTimeoutMs)))
        return lockError(lock, keyValues + u'/' + L(kLockFileName));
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
        QJsonObject o { { L("format"), L(kKeyValueFormat) }, { L("version"), kFormatVersion }, { L("key"), e.key() },
            { L("modified"), double(e->modified.toMSecsSinceEpoch()) } };
        if (e->value.isValid()) {
            if (!typedvalue::isStorable(e->value))
                continue;
            o.insert(L("value"), typedvalue::encode(e->value));
        }
        const QString path = keyValues + u'/' + fileName;
        if (const auto error = writeAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact)))
            return writeError(*error);
        if (const auto stat = statFile(QFile::encodeName(path)))
            state.snapshot.insert(fileName,
                Entry { stat->size, stat->mtimeNs, QString::number(e->modified.toMSecsSinceEpoch()), {}, true, false });
        state.dirty = true;
    }
    return newer;
}

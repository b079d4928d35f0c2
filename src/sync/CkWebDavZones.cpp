#include "platform/Log.h"
#include "platform/StoredFile.h"
#include "platform/ck/CkFolderBackend.h"
#include "sync/CkWebDavParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>

using namespace ckwebdav;

// --- Zones ---------------------------------------------------------------------------------

void CkWebDavBackend::fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, reply = std::move(reply)](Finished finished) {
        propfind(childUrl(containerUrl(), QStringLiteral("zones"), true),
            [this, guard, reply, finished](CkResult<QList<Listed>> listed) {
                if (!listed.ok() && listed.error().code() != CkErrorCode::unknownItem)
                    return answer<QList<CkRecordZoneID>>(guard, reply, finished, listed.error());
                QList<CkRecordZoneID> zones;
                if (listed.ok()) {
                    for (const Listed& entry : listed.value())
                        if (entry.collection && CkFolderBackend::isSafeName(entry.name)
                            && entry.name != L(CkRecordZoneID::defaultZoneName))
                            zones.append(CkRecordZoneID { entry.name });
                }
                std::sort(zones.begin(), zones.end(),
                    [](const CkRecordZoneID& a, const CkRecordZoneID& b) { return a.zoneName < b.zoneName; });
                m_knownZones.clear();
                for (const CkRecordZoneID& zone : std::as_const(zones))
                    m_knownZones.insert(zone.zoneName);
                answer<QList<CkRecordZoneID>>(guard, reply, finished, zones);
            });
    });
}

void CkWebDavBackend::saveZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, reply = std::move(reply)](Finished finished) {
        auto done = [this, guard, reply, finished](std::optional<CkError> error) {
            finished();
            deliver(guard, [reply, error] { reply(error); });
        };
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return done(CkError(CkErrorCode::invalidArguments));
        const QUrl zones = childUrl(containerUrl(), QStringLiteral("zones"), true);
        makeCollections({ m_options.baseUrl, containerUrl(), zones, zoneUrl(zone),
                            childUrl(zoneUrl(zone), QStringLiteral("assets"), true) },
            [this, zone, done](std::optional<CkError> error) {
                if (!error)
                    m_knownZones.insert(zone.zoneName);
                done(error);
            });
    });
}

void CkWebDavBackend::deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, reply = std::move(reply)](Finished finished) {
        auto done = [this, guard, reply, finished](std::optional<CkError> error) {
            finished();
            deliver(guard, [reply, error] { reply(error); });
        };
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return done(CkError(CkErrorCode::invalidArguments));
        send("DELETE", zoneUrl(zone), {}, {}, [this, zone, done](const Answer& a) {
            if (a.error)
                return done(a.error);
            if (a.status != 404 && (a.status < 200 || a.status >= 300))
                return done(statusError(a.status));
            m_folders.remove(zone.zoneName);
            m_knownZones.remove(zone.zoneName);
            scheduleCacheWrite();
            done(std::nullopt);
        });
    });
}

// --- Reading records -------------------------------------------------------------------------

void CkWebDavBackend::readCurrent(
    const CkRecordID& id, std::function<void(CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>>)> done)
{
    using Result = std::optional<std::pair<std::optional<CkRecord>, Known>>;
    send("GET", recordUrl(id), {}, {}, [this, id, done = std::move(done)](const Answer& a) {
        if (a.error)
            return done(*a.error);
        if (a.status == 404)
            return done(Result());
        if (a.status != 200)
            return done(statusError(a.status));
        // A web page or nothing in place of a record is the server's fault, not
        // the file's: the whole call fails and the next one reads it again.
        if (looksForeign(a))
            return done(notWebDav());
        if (a.etag.isEmpty())
            return done(noETags());
        Known known { a.etag, {}, sha256Hex(a.body), false };
        QString reason;
        auto record = parseRecord(a.body, id.zoneID, id.recordName, reason);
        if (!record) {
            const QString key = id.recordName + u':' + QString::fromLatin1(known.sha256);
            if (!m_loggedBad.contains(key)) {
                m_loggedBad.insert(key);
                qCWarning(lcSyncArea).noquote()
                    << "[CkWebDavBackend] skipped record file"
                    << id.zoneID.zoneName + u'/' + id.recordName + QStringLiteral(".json") << "-" << reason;
            }
            known.unreadable = true;
            return done(Result(std::pair { std::optional<CkRecord>(), known }));
        }
        record->setRecordChangeTag(QString::fromLatin1(a.etag));
        known.recordType = record->recordType();
        fetchAssets(id.zoneID, *record, [this, id, known, done](CkResult<CkRecord> withAssets) mutable {
            if (withAssets.ok())
                return done(Result(std::pair { std::optional<CkRecord>(withAssets.value()), known }));
            if (withAssets.error().code() != CkErrorCode::assetFileNotFound)
                return done(withAssets.error());
            const QString key = id.recordName + QStringLiteral(":asset:") + QString::fromLatin1(known.sha256);
            if (!m_loggedBad.contains(key)) {
                m_loggedBad.insert(key);
                qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] skipped record file"
                                                << id.zoneID.zoneName + u'/' + id.recordName + QStringLiteral(".json")
                                                << "- its attached file is missing";
            }
            known.unreadable = true;
            done(Result(std::pair { std::optional<CkRecord>(), known }));
        });
    });
}

QString CkWebDavBackend::assetCachePath(const QString& digest) const
{
    return cacheFilePath().chopped(5) + QStringLiteral("-assets/") + digest;
}

void CkWebDavBackend::fetchAssets(
    const CkRecordZoneID& zone, CkRecord record, std::function<void(CkResult<CkRecord>)> done)
{
    QString key;
    const QStringList keys = record.allKeys();
    for (const QString& k : keys) {
        const auto asset = record.asset(k);
        if (asset && !QDir::isAbsolutePath(asset->filePath)) {
            key = k;
            break;
        }
    }
    if (key.isEmpty())
        return done(record);
    const QString digest = record.asset(key)->filePath;
    if (!isHexDigest(digest) || m_options.cacheDirectory.isEmpty())
        return done(assetUnreadable());
    const QString local = assetCachePath(digest);
    if (QFileInfo(local).isFile()) {
        record.setAsset(key, CkAsset { local });
        return fetchAssets(zone, record, std::move(done));
    }
    send(
        "GET", childUrl(childUrl(zoneUrl(zone), QStringLiteral("assets"), true), digest), {}, {},
        [this, zone, record, key, digest, local, done = std::move(done)](const Answer& a) mutable {
            if (a.error)
                return done(*a.error);
            if (a.status == 404 || (a.status == 200 && sha256Hex(a.body) != digest.toLatin1()))
                return done(assetUnreadable());
            if (a.status != 200)
                return done(statusError(a.status));
            // A received file: a link where it goes is replaced, never written through.
            QString why;
            if (!privatefiles::writeAtomically(local, a.body, privatefiles::AtomicWriter::Links::replace, &why)) {
                qCWarning(lcSyncArea).noquote()
                    << "[CkWebDavBackend] cannot keep a downloaded attachment in" << local << ":" << why;
                return done(assetUnreadable());
            }
            record.setAsset(key, CkAsset { local });
            fetchAssets(zone, record, done);
        },
        assetAnswerLimit);
}

// --- Fetching changes --------------------------------------------------------------------------

void CkWebDavBackend::fetchZoneChanges(
    QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, since, reply = std::move(reply)](Finished finished) {
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return answer<CkZoneChanges>(guard, reply, finished, zoneMissing());
        loadCache();
        propfind(zoneUrl(zone), [this, guard, zone, since, reply, finished](CkResult<QList<Listed>> listed) {
            if (!listed.ok())
                return answer<CkZoneChanges>(guard, reply, finished,
                    listed.error().code() == CkErrorCode::unknownItem ? zoneMissing() : listed.error());
            QList<Listed> files;
            for (const Listed& entry : listed.value()) {
                if (entry.collection || !entry.name.endsWith(QLatin1String(".json"))
                    || !CkFolderBackend::isSafeName(entry.name.chopped(5)))
                    continue;
                if (entry.etag.isEmpty())
                    return answer<CkZoneChanges>(guard, reply, finished, noETags());
                files.append(entry);
            }
            const Folder& folder = m_folders[zone.zoneName];
            const bool known = !since.isEmpty() && folder.token == since;
            auto next = std::make_shared<QHash<QString, Known>>();
            auto toRead = std::make_shared<QList<Listed>>();
            for (const Listed& file : std::as_const(files)) {
                const QString name = file.name.chopped(5);
                const auto was = folder.entries.constFind(name);
                if (known && was != folder.entries.cend() && sameTag(was->etag, file.etag)) {
                    next->insert(name, *was);
                    continue;
                }
                toRead->append(file);
            }
            using Read = std::optional<std::pair<std::optional<CkRecord>, Known>>;
            auto reads = std::make_shared<QList<Read>>(toRead->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(toRead->size()),
                [this, zone, toRead, reads, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    readCurrent(CkRecordID { toRead->at(i).name.chopped(5), zone },
                        [reads, failure, i, done](CkResult<Read> read) {
                            if (!read.ok()) {
                                if (!*failure)
                                    *failure = read.error();
                            } else {
                                (*reads)[i] = read.value();
                            }
                            done();
                        });
                },
                [this, guard, zone, since, known, reply, finished, next, toRead, reads, failure] {
                    // Nothing is told and nothing remembered unless every read came through.
                    if (*failure)
                        return answer<CkZoneChanges>(guard, reply, finished, **failure);
                    Folder& folder = m_folders[zone.zoneName];
                    CkZoneChanges changes;
                    for (qsizetype i = 0; i < toRead->size(); ++i) {
                        const Read& read = reads->at(i);
                        if (!read)
                            continue; // gone since the listing
                        const QString name = toRead->at(i).name.chopped(5);
                        const auto was = folder.entries.constFind(name);
                        const bool hadIt = known && was != folder.entries.cend();
                        Known entry = read->second;
                        if (!read->first) {
                            // Kept as it was: a damaged file deletes nothing here.
                            if (hadIt)
                                entry.recordType = was->recordType;
                            next->insert(name, entry);
                            continue;
                        }
                        next->insert(name, entry);
                        changes.modifications.append(*read->first);
                    }
                    if (known) {
                        for (auto was = folder.entries.cbegin(); was != folder.entries.cend(); ++was)
                            if (!next->contains(was.key()) && !was->recordType.isEmpty())
                                changes.deletions.append({ CkRecordID { was.key(), zone }, was->recordType });
                    }
                    if (!known || !changes.modifications.isEmpty() || !changes.deletions.isEmpty())
                        folder.token = randomHex(16).toLatin1();
                    folder.entries = *next;
                    m_knownZones.insert(zone.zoneName);
                    scheduleCacheWrite();
                    changes.changeToken = folder.token;
                    answer<CkZoneChanges>(guard, reply, finished, changes);
                });
        });
    });
}

void CkWebDavBackend::queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType,
    const QByteArray& cursor, Reply<CkQueryResult> reply)
{
    Q_UNUSED(cursor) // one page holds everything
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, recordType, reply = std::move(reply)](Finished finished) {
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return answer<CkQueryResult>(guard, reply, finished, CkQueryResult {});
        propfind(zoneUrl(zone), [this, guard, zone, recordType, reply, finished](CkResult<QList<Listed>> listed) {
            if (!listed.ok())
                return answer<CkQueryResult>(guard, reply, finished,
                    listed.error().code() == CkErrorCode::unknownItem ? CkResult<CkQueryResult>(CkQueryResult {})
                                                                      : CkResult<CkQueryResult>(listed.error()));
            auto names = std::make_shared<QStringList>();
            for (const Listed& entry : listed.value())
                if (!entry.collection && entry.name.endsWith(QLatin1String(".json"))
                    && CkFolderBackend::isSafeName(entry.name.chopped(5)))
                    names->append(entry.name.chopped(5));
            names->sort();
            auto found = std::make_shared<QList<std::optional<CkRecord>>>(names->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(names->size()),
                [this, zone, names, found, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    readCurrent(CkRecordID { names->at(i), zone },
                        [found, failure, i, done](
                            CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> read) {
                            if (!read.ok())
                                *failure = read.error();
                            else if (read.value())
                                (*found)[i] = read.value()->first;
                            done();
                        });
                },
                [guard, recordType, reply, finished, found, failure, this] {
                    if (*failure)
                        return answer<CkQueryResult>(guard, reply, finished, **failure);
                    CkQueryResult page;
                    for (const auto& record : std::as_const(*found))
                        if (record && record->recordType() == recordType)
                            page.records.append(*record);
                    answer<CkQueryResult>(guard, reply, finished, page);
                });
        });
    });
}

#include "platform/Log.h"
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

// --- Saving and deleting -----------------------------------------------------------------------

void CkWebDavBackend::uploadAssets(const CkRecord& record, std::function<void(CkResult<CkRecord>)> done)
{
    QString key;
    const QStringList keys = record.allKeys();
    for (const QString& k : keys) {
        const auto asset = record.asset(k);
        if (asset && QDir::isAbsolutePath(asset->filePath)) {
            key = k;
            break;
        }
    }
    if (key.isEmpty())
        return done(record);
    QFile source(record.asset(key)->filePath);
    if (!source.open(QIODevice::ReadOnly))
        return done(assetUnreadable());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return done(assetUnreadable());
    const QString digest = QString::fromLatin1(sha256Hex(bytes));
    const QUrl url = childUrl(childUrl(zoneUrl(record.recordID().zoneID), QStringLiteral("assets"), true), digest);
    CkRecord stored = record;
    stored.setAsset(key, CkAsset { digest });
    // Named by content: one that is there already is the same file.
    send("HEAD", url, {}, {}, [this, url, bytes, stored, done = std::move(done)](const Answer& head) {
        if (head.error)
            return done(*head.error);
        if (head.status == 200)
            return uploadAssets(stored, done);
        if (head.status != 404)
            return done(head.status == 409 ? zoneMissing() : statusError(head.status));
        send("PUT", url, { { "If-None-Match", "*" }, { "Content-Type", "application/octet-stream" } }, bytes,
            [this, stored, done](const Answer& a) {
                if (a.error)
                    return done(*a.error);
                if ((a.status >= 200 && a.status < 300) || a.status == 412)
                    return uploadAssets(stored, done);
                done(a.status == 409 || a.status == 404 ? zoneMissing() : statusError(a.status));
            });
    });
}

void CkWebDavBackend::saveRecord(const CkRecord& record, std::function<void(std::optional<CkError>, CkRecord)> done)
{
    if (!CkFolderBackend::isSafeName(record.recordID().recordName)
        || !CkFolderBackend::isSafeName(record.recordID().zoneID.zoneName) || record.recordType().isEmpty())
        return done(badName(), record);
    uploadAssets(record, [this, record, done = std::move(done)](CkResult<CkRecord> stored) {
        if (!stored.ok())
            return done(stored.error(), record);
        CkRecord written = stored.value();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        written.setRecordChangeTag({});
        if (!written.creationDate().isValid())
            written.setCreationDate(now);
        written.setModificationDate(now);
        putRecord(record, written, recordBody(written), record.recordChangeTag().toLatin1(), 1, done);
    });
}

void CkWebDavBackend::putRecord(const CkRecord& record, const CkRecord& written, const QByteArray& body,
    const QByteArray& tag, int retries, std::function<void(std::optional<CkError>, CkRecord)> done)
{
    const CkRecordID id = record.recordID();
    const QByteArray hash = sha256Hex(body);
    // Saved: remember the version and answer the record with its new tag.
    auto succeed = [this, record, written, id, hash, done](const QByteArray& etag) {
        m_folders[id.zoneID.zoneName].entries.insert(id.recordName, Known { etag, record.recordType(), hash, false });
        scheduleCacheWrite();
        CkRecord saved = record;
        saved.setRecordChangeTag(QString::fromLatin1(etag));
        saved.setCreationDate(written.creationDate());
        saved.setModificationDate(written.modificationDate());
        done(std::nullopt, saved);
    };
    QList<std::pair<QByteArray, QByteArray>> headers { { "Content-Type", "application/json" } };
    headers.append(tag.isEmpty() ? std::pair { QByteArray("If-None-Match"), QByteArray("*") }
                                 : std::pair { QByteArray("If-Match"), tag });
    send("PUT", recordUrl(id), headers, body,
        [this, record, written, body, tag, retries, id, hash, succeed, done](const Answer& a) {
            if (a.error)
                return done(a.error, record);
            if (a.status >= 200 && a.status < 300) {
                if (!a.etag.isEmpty())
                    return succeed(a.etag);
                // Many servers send no tag with a PUT: ask for it.
                return send("HEAD", recordUrl(id), {}, {}, [succeed, record, done](const Answer& head) {
                    if (head.error)
                        return done(head.error, record);
                    if (head.status != 200 || head.etag.isEmpty())
                        return done(head.status == 200 ? noETags() : statusError(head.status), record);
                    succeed(head.etag);
                });
            }
            if (a.status == 409 || (a.status == 404 && !tag.isEmpty()))
                return done(zoneMissing(), record);
            if (a.status != 412)
                return done(statusError(a.status), record);
            readCurrent(id,
                [this, record, written, body, tag, retries, id, hash, succeed, done](
                    CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> current) {
                    if (!current.ok())
                        return done(current.error(), record);
                    if (!current.value()) {
                        if (tag.isEmpty() && retries > 0)
                            return putRecord(record, written, body, {}, retries - 1, done);
                        return done(deletedElsewhere(), record);
                    }
                    const auto& [server, now] = *current.value();
                    // Our own content is there already: an earlier answer got lost on the way.
                    if (now.sha256 == hash)
                        return succeed(now.etag);
                    // The server still holds the version this change was based on,
                    // under another tag: not a conflict; once more with the fresh tag.
                    const Known base = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName);
                    if (retries > 0 && sameTag(base.etag, tag) && !base.sha256.isEmpty() && base.sha256 == now.sha256) {
                        qCDebug(lcSyncArea).noquote()
                            << "[CkWebDavBackend] retrying" << id.recordName << "with the server's fresh tag";
                        return afterSettle(now.etag, recordUrl(id),
                            [this, record, written, body, retries, done](const QByteArray& fresh) {
                                putRecord(record, written, body, fresh, retries - 1, done);
                            });
                    }
                    if (server) {
                        m_folders[id.zoneID.zoneName].entries.insert(id.recordName, now);
                        scheduleCacheWrite();
                    }
                    done(changedElsewhere(server), record);
                });
        });
}

void CkWebDavBackend::afterSettle(const QByteArray& tag, const QUrl& url, std::function<void(QByteArray)> done)
{
    if (!tag.startsWith("W/"))
        return done(tag);
    // A weak tag never matches If-Match; the server makes it strong once the write is old enough.
    QTimer::singleShot(m_options.weakTagSettleMs, this, [this, tag, url, done = std::move(done)] {
        send("HEAD", url, {}, {}, [tag, done](const Answer& head) {
            if (!head.error && head.status == 200 && !head.etag.isEmpty() && !head.etag.startsWith("W/"))
                return done(head.etag);
            done(strongForm(tag));
        });
    });
}

void CkWebDavBackend::deleteRecord(
    const CkRecordID& id, const QByteArray& tag, int retries, std::function<void(std::optional<CkError>)> done)
{
    if (!CkFolderBackend::isSafeName(id.recordName) || !CkFolderBackend::isSafeName(id.zoneID.zoneName))
        return done(badName());
    auto forget = [this, id] {
        m_folders[id.zoneID.zoneName].entries.remove(id.recordName);
        scheduleCacheWrite();
    };
    QList<std::pair<QByteArray, QByteArray>> headers;
    if (!tag.isEmpty())
        headers.append({ "If-Match", tag });
    send("DELETE", recordUrl(id), headers, {}, [this, id, tag, retries, forget, done](const Answer& a) {
        if (a.error)
            return done(a.error);
        // Deleting a record that is not there succeeds.
        if ((a.status >= 200 && a.status < 300) || a.status == 404) {
            forget();
            return done(std::nullopt);
        }
        if (a.status == 409)
            return done(zoneMissing());
        if (a.status != 412)
            return done(statusError(a.status));
        readCurrent(id,
            [this, id, tag, retries, forget, done](
                CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> current) {
                if (!current.ok())
                    return done(current.error());
                if (!current.value()) {
                    forget();
                    return done(std::nullopt);
                }
                const auto& [server, now] = *current.value();
                const Known base = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName);
                if (retries > 0 && sameTag(base.etag, tag) && !base.sha256.isEmpty() && base.sha256 == now.sha256)
                    return afterSettle(now.etag, recordUrl(id), [this, id, retries, done](const QByteArray& fresh) {
                        deleteRecord(id, fresh, retries - 1, done);
                    });
                // Changed by another machine since this one saw it: that version stays.
                if (server) {
                    m_folders[id.zoneID.zoneName].entries.insert(id.recordName, now);
                    scheduleCacheWrite();
                }
                done(changedElsewhere(server));
            });
    });
}

void CkWebDavBackend::modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
    const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, recordsToSave, recordIDsToDelete, reply = std::move(reply)](Finished finished) {
        loadCache();
        struct Outcome {
            std::optional<CkError> error;
            CkRecord record;
        };
        auto saves = std::make_shared<QList<Outcome>>(recordsToSave.size());
        auto deletes = std::make_shared<QList<std::optional<CkError>>>(recordIDsToDelete.size());
        // The server out of reach, or the account refused: the whole call fails.
        auto overall = std::make_shared<std::optional<CkError>>();
        auto note = [overall](const std::optional<CkError>& error) {
            if (error && concernsEverything(*error) && !*overall)
                *overall = error;
        };
        forEach(
            int(recordsToSave.size()),
            [this, recordsToSave, saves, overall, note](int i, Finished done) {
                if (*overall) {
                    (*saves)[i] = Outcome { *overall, recordsToSave.at(i) };
                    return done();
                }
                saveRecord(recordsToSave.at(i), [saves, note, i, done](std::optional<CkError> error, CkRecord record) {
                    note(error);
                    (*saves)[i] = Outcome { error, record };
                    done();
                });
            },
            [this, guard, recordsToSave, recordIDsToDelete, reply, finished, saves, deletes, overall, note] {
                forEach(
                    int(recordIDsToDelete.size()),
                    [this, recordIDsToDelete, deletes, overall, note](int i, Finished done) {
                        if (*overall) {
                            (*deletes)[i] = *overall;
                            return done();
                        }
                        const CkRecordID id = recordIDsToDelete.at(i);
                        const QByteArray tag = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName).etag;
                        deleteRecord(id, tag, 1, [deletes, note, i, done](std::optional<CkError> error) {
                            note(error);
                            (*deletes)[i] = error;
                            done();
                        });
                    },
                    [this, guard, recordsToSave, recordIDsToDelete, reply, finished, saves, deletes, overall] {
                        if (*overall)
                            return answer<CkModifyResult>(guard, reply, finished, **overall);
                        CkModifyResult result;
                        for (qsizetype i = 0; i < saves->size(); ++i) {
                            const Outcome& outcome = saves->at(i);
                            if (outcome.error)
                                result.failedSaves.append({ recordsToSave.at(i), *outcome.error });
                            else
                                result.savedRecords.append(outcome.record);
                        }
                        for (qsizetype i = 0; i < deletes->size(); ++i) {
                            if (deletes->at(i))
                                result.failedDeletes.append({ recordIDsToDelete.at(i), *deletes->at(i) });
                            else
                                result.deletedRecordIDs.append(recordIDsToDelete.at(i));
                        }
                        answer<CkModifyResult>(guard, reply, finished, result);
                    });
            });
    });
}

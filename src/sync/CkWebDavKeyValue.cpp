#include "platform/Defaults.h"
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

// --- Key-value store ---------------------------------------------------------------------------

void CkWebDavBackend::fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, since, reply = std::move(reply)](Finished finished) {
        loadCache();
        const QUrl folderUrl = childUrl(containerUrl(), QStringLiteral("keyvalue"), true);
        propfind(folderUrl, [this, guard, since, reply, finished, folderUrl](CkResult<QList<Listed>> listed) {
            if (!listed.ok() && listed.error().code() != CkErrorCode::unknownItem)
                return answer<CkKeyValueChanges>(guard, reply, finished, listed.error());
            QList<Listed> files;
            if (listed.ok()) {
                for (const Listed& entry : listed.value()) {
                    if (entry.collection || !entry.name.endsWith(QLatin1String(".json")))
                        continue;
                    if (entry.etag.isEmpty())
                        return answer<CkKeyValueChanges>(guard, reply, finished, noETags());
                    files.append(entry);
                }
            }
            const Folder& folder = m_folders[L(kValuesFolderEntry)];
            const bool known = !since.isEmpty() && folder.token == since;
            auto next = std::make_shared<QHash<QString, Known>>();
            auto toRead = std::make_shared<QList<Listed>>();
            for (const Listed& file : std::as_const(files)) {
                const auto was = folder.entries.constFind(file.name);
                if (known && was != folder.entries.cend() && sameTag(was->etag, file.etag))
                    next->insert(file.name, *was);
                else
                    toRead->append(file);
            }
            auto bodies = std::make_shared<QList<std::optional<Answer>>>(toRead->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(toRead->size()),
                [this, folderUrl, toRead, bodies, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    send("GET", childUrl(folderUrl, toRead->at(i).name), {}, {},
                        [bodies, failure, i, done](const Answer& a) {
                            if (a.error)
                                *failure = a.error;
                            else if (a.status == 200 && looksForeign(a))
                                *failure = notWebDav();
                            else if (a.status == 200)
                                (*bodies)[i] = a;
                            else if (a.status != 404)
                                *failure = statusError(a.status);
                            done();
                        });
                },
                [this, guard, reply, finished, known, next, toRead, bodies, failure] {
                    if (*failure)
                        return answer<CkKeyValueChanges>(guard, reply, finished, **failure);
                    Folder& folder = m_folders[L(kValuesFolderEntry)];
                    CkKeyValueChanges changes;
                    for (qsizetype i = 0; i < toRead->size(); ++i) {
                        const auto& a = bodies->at(i);
                        if (!a)
                            continue;
                        const QString fileName = toRead->at(i).name;
                        Known entry { a->etag.isEmpty() ? toRead->at(i).etag : a->etag, {}, sha256Hex(a->body), false };
                        const auto was = folder.entries.constFind(fileName);
                        const bool same = known && was != folder.entries.cend() && was->sha256 == entry.sha256;
                        const auto parsed = parseKeyValue(a->body, fileName);
                        entry.unreadable = !parsed;
                        next->insert(fileName, entry);
                        if (!parsed) {
                            if (!m_loggedBad.contains(fileName + u':' + QString::fromLatin1(entry.sha256))) {
                                m_loggedBad.insert(fileName + u':' + QString::fromLatin1(entry.sha256));
                                qCWarning(lcSyncArea).noquote()
                                    << "[CkWebDavBackend] skipped key-value file" << fileName;
                            }
                            continue;
                        }
                        if (!same)
                            changes.entries.insert(parsed->first, parsed->second);
                    }
                    if (!known || !changes.entries.isEmpty())
                        folder.token = randomHex(16).toLatin1();
                    folder.entries = *next;
                    scheduleCacheWrite();
                    changes.changeToken = folder.token;
                    answer<CkKeyValueChanges>(guard, reply, finished, changes);
                });
        });
    });
}

void CkWebDavBackend::saveKeyValues(
    QObject* context, const QHash<QString, CkKeyValueEntry>& entries, Reply<QHash<QString, CkKeyValueEntry>> reply)
{
    QPointer<QObject> guard(context);
    using Newer = QHash<QString, CkKeyValueEntry>;
    enqueue([this, guard, entries, reply = std::move(reply)](Finished finished) {
        loadCache();
        const QUrl folderUrl = childUrl(containerUrl(), QStringLiteral("keyvalue"), true);
        makeCollections({ m_options.baseUrl, containerUrl(), folderUrl },
            [this, guard, entries, reply, finished, folderUrl](std::optional<CkError> error) {
                if (error)
                    return answer<Newer>(guard, reply, finished, *error);
                auto keys = std::make_shared<QStringList>(entries.keys());
                auto newer = std::make_shared<Newer>();
                auto failure = std::make_shared<std::optional<CkError>>();
                forEach(
                    int(keys->size()),
                    [this, entries, keys, newer, failure, folderUrl](int i, Finished done) {
                        const QString key = keys->at(i);
                        const CkKeyValueEntry entry = entries.value(key);
                        const QString fileName = encodeKey(key) + QStringLiteral(".json");
                        if (*failure || fileName.size() > 240
                            || (entry.value.isValid() && !typedvalue::isStorable(entry.value)))
                            return done();
                        const QUrl url = childUrl(folderUrl, fileName);
                        send("GET", url, {}, {},
                            [this, key, entry, fileName, url, newer, failure, done](const Answer& a) {
                                if (a.error) {
                                    *failure = a.error;
                                    return done();
                                }
                                if (a.status == 200) {
                                    const auto stored = parseKeyValue(a.body, fileName);
                                    if (stored && stored->second.modified > entry.modified) {
                                        newer->insert(key, stored->second);
                                        return done();
                                    }
                                } else if (a.status != 404) {
                                    *failure = statusError(a.status);
                                    return done();
                                }
                                QJsonObject o { { L("format"), L(kValueFileFormat) }, { L("version"), kFormatVersion },
                                    { L("key"), key }, { L("modified"), double(entry.modified.toMSecsSinceEpoch()) } };
                                if (entry.value.isValid())
                                    o.insert(L("value"), typedvalue::encode(entry.value));
                                const QByteArray body = QJsonDocument(o).toJson(QJsonDocument::Compact);
                                send("PUT", url, { { "Content-Type", "application/json" } }, body,
                                    [this, fileName, body, failure, done](const Answer& put) {
                                        if (put.error)
                                            *failure = put.error;
                                        else if (put.status < 200 || put.status >= 300)
                                            *failure = statusError(put.status);
                                        else
                                            // Our own write: the next fetch sees the same content and tells nothing.
                                            m_folders[L(kValuesFolderEntry)].entries.insert(
                                                fileName, Known { put.etag, {}, sha256Hex(body), false });
                                        done();
                                    });
                            });
                    },
                    [this, guard, reply, finished, newer, failure] {
                        scheduleCacheWrite();
                        if (*failure)
                            return answer<Newer>(guard, reply, finished, **failure);
                        answer<Newer>(guard, reply, finished, *newer);
                    });
            });
    });
}

// --- What this machine knows of the server -----------------------------------------------------

QString CkWebDavBackend::cacheFilePath() const
{
    if (m_options.cacheDirectory.isEmpty())
        return {};
    // One file per server folder and account, so that two never mix.
    const QByteArray id = QCryptographicHash::hash(
        (m_options.baseUrl.toString() + u'\n' + m_options.userName + u'\n' + m_options.containerIdentifier).toUtf8(),
        QCryptographicHash::Sha256);
    return QDir(m_options.cacheDirectory)
        .filePath(QStringLiteral("webdav-%1.json").arg(QString::fromLatin1(id.toHex().left(24))));
}

void CkWebDavBackend::loadCache()
{
    if (std::exchange(m_cacheLoaded, true))
        return;
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(L("format")).toString() != L(kCacheFormat) || root.value(L("version")).toInt() != kFormatVersion)
        return; // unknown or damaged: everything counts as new at the next fetch
    const QJsonObject folders = root.value(L("folders")).toObject();
    for (auto f = folders.begin(); f != folders.end(); ++f) {
        const QJsonObject o = f.value().toObject();
        Folder folder;
        folder.token = o.value(L("token")).toString().toLatin1();
        const QJsonObject entries = o.value(L("entries")).toObject();
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            const QJsonObject k = e.value().toObject();
            folder.entries.insert(e.key(),
                Known { k.value(L("etag")).toString().toLatin1(), k.value(L("type")).toString(),
                    k.value(L("sha256")).toString().toLatin1(), k.value(L("unreadable")).toBool() });
        }
        m_folders.insert(f.key(), folder);
    }
}

void CkWebDavBackend::scheduleCacheWrite()
{
    if (!m_cacheTimer.isActive())
        m_cacheTimer.start();
}

void CkWebDavBackend::writeCache()
{
    m_cacheTimer.stop();
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return;
    QJsonObject folders;
    for (auto f = m_folders.cbegin(); f != m_folders.cend(); ++f) {
        QJsonObject entries;
        for (auto e = f->entries.cbegin(); e != f->entries.cend(); ++e)
            entries.insert(e.key(),
                QJsonObject { { L("etag"), QString::fromLatin1(e->etag) }, { L("type"), e->recordType },
                    { L("sha256"), QString::fromLatin1(e->sha256) }, { L("unreadable"), e->unreadable } });
        folders.insert(
            f.key(), QJsonObject { { L("token"), QString::fromLatin1(f->token) }, { L("entries"), entries } });
    }
    const QJsonObject root { { L("format"), L(kCacheFormat) }, { L("version"), kFormatVersion },
        { L("folders"), folders } };
    // Written behind the main thread: the write waits for the disk.
    m_cacheWrites.queueLatest([path, bytes = QJsonDocument(root).toJson(QJsonDocument::Compact)] {
        QString why;
        if (!privatefiles::writeAtomically(path, bytes, privatefiles::AtomicWriter::Links::writeThrough, &why))
            qCWarning(lcSyncArea).noquote()
                << "[CkWebDavBackend] cannot keep what it knows of the server in" << path << ":" << why;
    });
}

void CkWebDavBackend::poll()
{
    // WebDAV tells nobody of changes: look at the account and the zones now and then.
    fetchAccount(this, [](const CkResult<CkAccountInfo>&) {});
    for (const QString& zone : std::as_const(m_knownZones))
        emit zoneChanged(CkRecordZoneID { zone });
    emit keyValuesChanged();
}

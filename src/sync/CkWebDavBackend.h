#pragma once

#include "platform/WriteBehind.h"
#include "platform/ck/CkBackend.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace net {
class Client;
}

// A sync backend over a WebDAV server (Nextcloud, ownCloud, Apache mod_dav,
// any WebDAV server), with the layout of the shared folder backend under the
// collection the user chose:
//
//   <base URL>/<container identifier>/
//     account.json               made once, with If-None-Match: *
//     zones/<zone>/<record>.json one resource per record; its ETag is the change tag
//     zones/<zone>/assets/<sha-256>
//     keyvalue/<key>.json
//
// A save is a conditional PUT (If-Match with the record's tag, If-None-Match: *
// for a record without one); a delete is a DELETE with If-Match on the last
// tag seen. A 412 answer is a conflict with the record as the server holds it
// now, unless the server's content is the version the change was based on:
// some servers (Apache mod_dav) hand out a weak ETag for about a second after
// a write, and If-Match never matches a weak tag, so such a 412 is retried
// once with the fresh tag. Changes are found by listing a zone (PROPFIND,
// Depth 1) and comparing the ETags with those of the last fetch, kept in
// `cacheDirectory` with a hash of each record's content; only records whose
// tag moved are read.
//
// Requests carry the credentials on every call (Basic auth); plain http is
// only accepted for this machine. Calls run one after another, in the order
// they were made; the backend polls for changes of others, as WebDAV tells
// nobody of them.
class CkWebDavBackend : public CkBackend {
    Q_OBJECT
public:
    struct Options {
        // The collection the user chose; a trailing "/" is added.
        QUrl baseUrl;
        QString userName;
        // An app password; kept in memory only, never logged.
        QString password;
        QString containerIdentifier;
        // This machine's own folder for what it knows of the server.
        QString cacheDirectory;
        int transferTimeoutMs = 60000;
        // How long a weak ETag takes to settle on the server.
        int weakTagSettleMs = 1100;
        // 0: no poll.
        int pollIntervalMs = 60000;
        int parallelRequests = 4;
        // How long a machine waits for the account another one claimed.
        int accountClaimWaitMs = 10000;
    };

    static constexpr qint64 maximumRecordBytes = 1024 * 1024;

    explicit CkWebDavBackend(Options options, QObject* parent = nullptr);
    ~CkWebDavBackend() override;

    // https, or http to this machine only; with a host.
    static bool isAllowedUrl(const QUrl& url);

    const Options& options() const { return m_options; }
    QUrl containerUrl() const;
    QUrl zoneUrl(const CkRecordZoneID& zone) const;
    QUrl recordUrl(const CkRecordID& recordID) const;

    QString placeIdentity() const override;
    void fetchAccount(QObject* context, Reply<CkAccountInfo> reply) override;
    void fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply) override;
    void saveZone(QObject* context, const CkRecordZoneID& zone, Done reply) override;
    void deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply) override;
    void fetchZoneChanges(
        QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply) override;
    void modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
        const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply) override;
    void queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType, const QByteArray& cursor,
        Reply<CkQueryResult> reply) override;
    void fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply) override;
    void saveKeyValues(QObject* context, const QHash<QString, CkKeyValueEntry>& entries,
        Reply<QHash<QString, CkKeyValueEntry>> reply) override;

    // One HTTP answer; `error` is set when no whole answer came.
    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray etag;
        QByteArray contentType;
        std::optional<CkError> error;
    };
    // One entry of a PROPFIND listing.
    struct Listed {
        QString name;
        QByteArray etag;
        bool collection = false;
    };

    // What the last fetch saw of one resource.
    struct Known {
        QByteArray etag;
        QString recordType;
        QByteArray sha256;
        bool unreadable = false;
    };
    struct Folder {
        QByteArray token;
        QHash<QString, Known> entries;
    };

private:
    using Finished = std::function<void()>;
    using Step = std::function<void(Finished)>;
    using Handler = std::function<void(const Answer&)>;

    void enqueue(Step step);
    void runNext();
    template <typename T> void answer(QObject* context, Reply<T> reply, Finished finished, CkResult<T> result);

    // The most an answer may hold: records, the account and key-value files
    // are small JSON, listings grow with the records; an asset is a file.
    static constexpr qint64 fileAnswerLimit = 8 * 1024 * 1024;
    static constexpr qint64 listingAnswerLimit = 32 * 1024 * 1024;
    static constexpr qint64 assetAnswerLimit = 512 * 1024 * 1024;
    void send(const QByteArray& verb, const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
        const QByteArray& body, Handler handler, qint64 maxBytes = 0);
    void propfind(const QUrl& url, std::function<void(CkResult<QList<Listed>>)> done);
    void makeCollections(QList<QUrl> urls, std::function<void(std::optional<CkError>)> done);
    void forEach(int count, std::function<void(int, Finished)> work, Finished done);

    // `missing` runs when there is no account file; without it one is made.
    void readAccount(
        int attempts, std::function<void(CkResult<CkAccountInfo>)> done, std::function<void()> missing = {});
    void createAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done);
    void awaitAccount(int attempts, int waitedMs, std::function<void(CkResult<CkAccountInfo>)> done);
    void writeAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done);
    void noteAccount(const CkResult<CkAccountInfo>& account);

    // Asset fields (digests on the server) as files in the cache, fetched when missing.
    void fetchAssets(const CkRecordZoneID& zone, CkRecord record, std::function<void(CkResult<CkRecord>)> done);
    void uploadAssets(const CkRecord& record, std::function<void(CkResult<CkRecord>)> done);
    void saveRecord(const CkRecord& record, std::function<void(std::optional<CkError>, CkRecord)> done);
    void putRecord(const CkRecord& record, const CkRecord& stored, const QByteArray& body, const QByteArray& tag,
        int retries, std::function<void(std::optional<CkError>, CkRecord)> done);
    void deleteRecord(
        const CkRecordID& id, const QByteArray& tag, int retries, std::function<void(std::optional<CkError>)> done);
    // The server's record now (none when unreadable), its tag and content
    // hash; nothing when it is gone.
    void readCurrent(const CkRecordID& id,
        std::function<void(CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>>)> done);
    void afterSettle(const QByteArray& tag, const QUrl& url, std::function<void(QByteArray)> done);

    QString cacheFilePath() const;
    void loadCache();
    void scheduleCacheWrite();
    void writeCache();
    QString assetCachePath(const QString& digest) const;
    void poll();

    Options m_options;
    // Every request goes through it; what is in flight dies with the backend.
    net::Client* m_network = nullptr;
    QByteArray m_authorization;
    QList<Step> m_queue;
    bool m_running = false;
    QHash<QString, Folder> m_folders; // by zone name, and the key-value folder
    bool m_cacheLoaded = false;
    QTimer m_cacheTimer;
    QTimer m_pollTimer;
    QSet<QString> m_knownZones;
    QSet<QString> m_loggedBad;
    std::optional<CkAccountInfo> m_lastAccount;
    // Last: destroyed first, once the cache is written.
    WriteBehind m_cacheWrites;
};

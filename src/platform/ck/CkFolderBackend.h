#pragma once

#include "platform/ck/CkBackend.h"

#include <QFileSystemWatcher>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <optional>

// A sync backend over a folder that the user's machines share (a network
// share, a folder another tool keeps in step, or one folder for two
// instances on one machine). Layout under the chosen folder:
//
//   <container identifier>/
//     account.json             the account: a random 256-bit user record name, made once
//     zones/<zone>/            one folder per zone
//       <record name>.json     one file per record, with its change tag
//       assets/<sha-256>       files carried by records, named by their content
//       .lock                  held while records of the zone are written
//     keyvalue/<key>.json      the key-value store, one file per key
//
// Every file is written to a temporary file and renamed into place, so a
// reader never sees half a file, even from a writer killed on the way. A save
// compares the change tag under the zone's lock file; a lock left by a dead
// process is taken over (at once on this machine, after `staleLockMs` from
// another). Changes are found by comparing a listing (names, sizes and
// modification times) with a snapshot of the last fetch kept in
// `cacheDirectory`; only files whose listing differs are read, so a fetch
// that finds nothing reads no record. A zone folder whose own modification
// time has not moved since its last listing is not listed again (see
// `fullListingIntervalMs`), so a fetch at rest costs one stat. A file watcher (and a slow poll, for
// shares whose changes the watcher cannot see) reports changes.
//
// All file work runs on one worker thread, in the order asked; replies come
// back on the thread the backend lives on.
class CkFolderBackend : public CkBackend {
    Q_OBJECT
public:
    struct Options {
        // The folder the user chose; must be an absolute path.
        QString rootPath;
        QString containerIdentifier;
        // This machine's own folder for snapshots of what it fetched.
        QString cacheDirectory;
        qint64 lockTimeoutMs = 10000;
        qint64 staleLockMs = 30000;
        // 0: no poll.
        qint64 pollIntervalMs = 60000;
        // A file changed this recently when listed is read again at the next
        // fetch even when its size and time look the same, for file systems
        // whose times are coarse.
        qint64 recentWindowMs = 2000;
        // A zone folder whose own time has not moved since its last full
        // listing is taken as unchanged: every writer of the format puts its
        // files in place by a rename, which moves that time. It is listed in
        // full again this often all the same, for a tool that changes a file
        // in place (and at each launch). 0: a full listing at every fetch.
        qint64 fullListingIntervalMs = 24 * 60 * 60 * 1000;
    };

    static constexpr qint64 maximumRecordFileBytes = 1024 * 1024;
    static constexpr auto accountFileName = "account.json";
    static constexpr auto zonesFolderName = "zones";
    static constexpr auto keyValueFolderName = "keyvalue";
    static constexpr auto assetsFolderName = "assets";

    explicit CkFolderBackend(Options options, QObject* parent = nullptr);
    ~CkFolderBackend() override;

    const Options& options() const { return m_options; }
    QString containerPath() const;
    QString zonePath(const CkRecordZoneID& zone) const;
    QString recordFilePath(const CkRecordID& recordID) const;
    QString keyValueFilePath(const QString& key) const;
    // A name that can stand as one file name here: letters, digits, "-", "_"
    // and ".", not starting with ".", at most 200 characters.
    static bool isSafeName(const QString& name);

    // Blocks until the worker has finished what was asked so far (tests and
    // the benchmark; the app never waits).
    void waitForDone();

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

private:
    struct Core;

    template <typename R>
    void run(QObject* context, std::function<R(Core&)> work, std::function<void(const R&)> reply,
        bool changesFolders = false);
    void refreshWatches();
    void directoryChanged(const QString& path);
    void noteAccount(const CkResult<CkAccountInfo>& account);
    void checkAccount();
    void poll();
    void schedulePersist();

    Options m_options;
    std::shared_ptr<Core> m_core;
    QThreadPool m_pool;
    QFileSystemWatcher m_watcher;
    QTimer m_pollTimer;
    QTimer m_persistTimer;
    std::optional<CkAccountInfo> m_lastAccount;
};

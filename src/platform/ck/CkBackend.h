#pragma once

#include "platform/ck/CkError.h"
#include "platform/ck/CkRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

enum class CkAccountStatus { couldNotDetermine, available, restricted, noAccount, temporarilyUnavailable };

// Who is signed in to the sync service. `userRecordName` is set while the
// status is available: one name per account, the same on every machine of
// the account (local peer sync derives its key from it).
struct CkAccountInfo {
    CkAccountStatus status = CkAccountStatus::couldNotDetermine;
    QString userRecordName;
    friend bool operator==(const CkAccountInfo&, const CkAccountInfo&) = default;
};

struct CkDeletedRecord {
    CkRecordID recordID;
    QString recordType;
    friend bool operator==(const CkDeletedRecord&, const CkDeletedRecord&) = default;
};

// What changed in a zone since a change token: records written by others
// (never the caller's own saves) and records that went. `changeToken` is the
// token to ask with next time; an empty or unknown token asks for all records.
struct CkZoneChanges {
    QList<CkRecord> modifications;
    QList<CkDeletedRecord> deletions;
    QByteArray changeToken;
};

struct CkRecordSaveFailure {
    CkRecord record; // as it was sent
    CkError error;
};

struct CkRecordDeleteFailure {
    CkRecordID recordID;
    CkError error;
};

// Per record: saved (with its new change tag) or failed, deleted or failed.
struct CkModifyResult {
    QList<CkRecord> savedRecords;
    QList<CkRecordSaveFailure> failedSaves;
    QList<CkRecordID> deletedRecordIDs;
    QList<CkRecordDeleteFailure> failedDeletes;
};

// One page of a query; an empty cursor means there is no further page.
struct CkQueryResult {
    QList<CkRecord> records;
    QByteArray cursor;
};

// One key of the key-value store: its value (invalid: removed) and the time
// of the write, by which the last writer wins.
struct CkKeyValueEntry {
    QVariant value;
    QDateTime modified;
    friend bool operator==(const CkKeyValueEntry&, const CkKeyValueEntry&) = default;
};

struct CkKeyValueChanges {
    QHash<QString, CkKeyValueEntry> entries;
    QByteArray changeToken;
};

// The private database of one account, as a sync transport offers it. Every
// call returns at once; its reply runs later on the thread the backend lives
// on (the main thread), never inside the call, and not at all once `context`
// is gone. Calls are answered in the order they were made. A failure of the
// whole call is the reply's error (the service cannot be reached: a transient
// code); a failure of single records is in the result.
//
// The shared folder backend implements it (CkFolderBackend); a network
// backend (WebDAV) implements the same calls over HTTP: records as files
// whose ETag is the change tag, a save as a conditional PUT (If-Match, or
// If-None-Match: * for a record without a tag) whose 412 answer is
// `serverRecordChanged` with the record as it is now.
class CkBackend : public QObject {
    Q_OBJECT
public:
    template <typename T> using Reply = std::function<void(const CkResult<T>&)>;
    using Done = std::function<void(const std::optional<CkError>&)>;

    ~CkBackend() override;

    // Where the data lives (the folder, or the server and user): the same
    // text for the same place, empty when there is none. Change tags and
    // fetch tokens of one place mean nothing at another.
    virtual QString placeIdentity() const { return {}; }

    // The account the backend is signed in to: available with its user
    // record name, or noAccount. The service out of reach is an error.
    virtual void fetchAccount(QObject* context, Reply<CkAccountInfo> reply) = 0;
    // The zones of the database, the default zone left out.
    virtual void fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply) = 0;
    virtual void saveZone(QObject* context, const CkRecordZoneID& zone, Done reply) = 0;
    virtual void deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply) = 0;
    // Changes of the zone since `since`; a zone that does not exist fails
    // with `zoneNotFound`. Records that cannot be read are left out and
    // logged by name; they are never reported as deleted.
    virtual void fetchZoneChanges(
        QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply)
        = 0;
    // Saves and deletes records. A save compares the record's change tag
    // with the stored one: a record without a tag may only create, a record
    // with a tag only replace that very version (else `serverRecordChanged`
    // with the stored record); a tag whose record is gone is `unknownItem`.
    // Deleting a record that is not there succeeds.
    virtual void modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
        const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply)
        = 0;
    // Records of a type in a zone (the default zone for the first-run
    // migration), a page at a time; `cursor` empty for the first page.
    virtual void queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType,
        const QByteArray& cursor, Reply<CkQueryResult> reply)
        = 0;

    // The key-value store of the account: changes since `since` (all keys
    // for an empty or unknown token), never the caller's own writes.
    virtual void fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply) = 0;
    // Writes each entry unless the stored one is newer; the reply holds the
    // stored entries that were newer and so kept.
    virtual void saveKeyValues(
        QObject* context, const QHash<QString, CkKeyValueEntry>& entries, Reply<QHash<QString, CkKeyValueEntry>> reply)
        = 0;

signals:
    // The account the backend reaches may have changed (signed in, out or
    // another one); callers ask `fetchAccount` again.
    void accountChanged();
    // Something in the zone changed, maybe by another machine: time to fetch.
    void zoneChanged(const CkRecordZoneID& zone);
    void keyValuesChanged();

protected:
    explicit CkBackend(QObject* parent = nullptr);

    // Runs `fn` on this object's thread on a later turn when the context
    // behind `guard` is still there then. Safe to call from any thread while
    // this object lives; make the guard on this object's thread, when the
    // call comes in.
    void deliver(QPointer<QObject> guard, std::function<void()> fn);
};

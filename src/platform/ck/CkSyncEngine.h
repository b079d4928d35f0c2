#pragma once

#include "platform/ck/CkRecordID.h"

#include <QList>
#include <QObject>

// A change waiting to be sent: save or delete one record.
struct CkPendingRecordZoneChange {
    enum class Kind { SaveRecord, DeleteRecord };
    Kind kind = Kind::SaveRecord;
    CkRecordID recordID;

    friend bool operator==(const CkPendingRecordZoneChange&, const CkPendingRecordZoneChange&) = default;
};

// The running sync engine. It syncs automatically: a pending change added to
// its state is sent on the engine's own schedule and stays in the state
// until then. The transport to other machines plugs in behind this class.
class CkSyncEngine : public QObject {
    Q_OBJECT
public:
    explicit CkSyncEngine(QObject* parent = nullptr);

    // Adding a change already pending keeps one entry; a save and a delete of
    // the same record replace each other, so the last one wins.
    void addPendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes);
    void removePendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes);
    const QList<CkPendingRecordZoneChange>& pendingRecordZoneChanges() const { return m_pending; }

signals:
    void pendingChangesAdded();

private:
    QList<CkPendingRecordZoneChange> m_pending;
};

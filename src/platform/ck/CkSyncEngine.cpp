#include "platform/ck/CkSyncEngine.h"

CkSyncEngine::CkSyncEngine(QObject* parent)
    : QObject(parent)
{
}

void CkSyncEngine::addPendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& given)
{
    if (given.isEmpty())
        return;
    // A copy, so that passing our own list does not change it under the loop.
    const QList<CkPendingRecordZoneChange> changes = given;
    for (const CkPendingRecordZoneChange& change : changes) {
        m_pending.removeIf([&](const CkPendingRecordZoneChange& p) { return p.recordID == change.recordID; });
        m_pending.append(change);
    }
    emit pendingChangesAdded();
}

void CkSyncEngine::removePendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& given)
{
    const QList<CkPendingRecordZoneChange> changes = given;
    for (const CkPendingRecordZoneChange& change : changes)
        m_pending.removeAll(change);
}

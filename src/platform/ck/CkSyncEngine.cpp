#include "platform/ck/CkSyncEngine.h"

CkSyncEngine::CkSyncEngine(QObject* parent)
    : QObject(parent)
{
}

void CkSyncEngine::addPendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes)
{
    if (changes.isEmpty())
        return;
    for (const CkPendingRecordZoneChange& change : changes) {
        m_pending.removeIf([&](const CkPendingRecordZoneChange& p) { return p.recordID == change.recordID; });
        m_pending.append(change);
    }
    emit pendingChangesAdded();
}

void CkSyncEngine::removePendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes)
{
    for (const CkPendingRecordZoneChange& change : changes)
        m_pending.removeAll(change);
}

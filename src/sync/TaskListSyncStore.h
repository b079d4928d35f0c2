#pragma once

#include "sync/CloudSyncStore.h"

#include <QPointer>

class TaskListManager;

// The task-list store as the sync engine sees it: records of type "TaskList"
// holding the list's id, name and JSON payload. A fetched list replaces the
// local one whole, through the store's applyFetched(), without being reported back.
class TaskListSyncStore : public CloudSyncStore {
public:
    explicit TaskListSyncStore(TaskListManager& store);

    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;

private:
    QPointer<TaskListManager> m_store;
};

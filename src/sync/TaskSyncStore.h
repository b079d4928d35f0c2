#pragma once

#include "sync/CloudSyncStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <optional>

class Defaults;
class TaskManager;

// The task store as the sync engine sees it: records of type "Task". A
// fetched record is merged through the store's applyFetched(), so it is not
// reported back; links to outside services the record lacks are kept, and a
// capped transcript or delegation log never replaces the full local text.
class TaskSyncStore : public CloudSyncStore {
    Q_DECLARE_TR_FUNCTIONS(TaskSyncStore)
public:
    TaskSyncStore(TaskManager& store, Defaults& defaults);

    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;

    // Which of two transcripts or delegation logs a merge keeps.
    static std::optional<QString> preferFullText(
        const std::optional<QString>& incoming, const std::optional<QString>& local);

    // What the tasks take in the cloud: the size of their stored form, or 0
    // with sync off; and the same as text ("12.3 KB").
    qint64 estimatedCloudBytes() const;
    QString estimatedCloudStorageText() const;
    static QString storageText(qint64 bytes);

private:
    QPointer<TaskManager> m_store;
    Defaults& m_defaults;
};

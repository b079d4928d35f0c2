#pragma once

#include "sync/CloudSyncStore.h"

#include <QPointer>

class TemplateManager;

// The template store as the sync engine sees it: records of type "Template"
// holding the template's id, name and JSON payload. The last record received
// wins, whole, through the store's applyFetched(), without being reported back.
class TemplateSyncStore : public CloudSyncStore {
public:
    explicit TemplateSyncStore(TemplateManager& store);

    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;

private:
    QPointer<TemplateManager> m_store;
};

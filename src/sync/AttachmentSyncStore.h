#pragma once

#include "sync/CloudSyncStore.h"

#include <QPointer>

class AttachmentManager;

// The attachment store as the sync engine sees it: records of type
// "Attachment" holding the ids, the file name, the date and the file as an
// asset. A record is filled from a current staged copy of the file; when
// that copy has to be made first, populate() fails and the store reports the
// record again once the copy is there. Received records and deletions go
// through the store's receive() and removeFetched(), never reported back.
class AttachmentSyncStore : public CloudSyncStore {
public:
    explicit AttachmentSyncStore(AttachmentManager& store);

    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;

private:
    QPointer<AttachmentManager> m_store;
};

#pragma once

#include "platform/ck/CkRecord.h"

#include <QList>
#include <QString>
#include <QUuid>

// A store whose items are mirrored as cloud records of one record type.
// The engine calls every member on the main thread.
class CloudSyncStore {
public:
    virtual ~CloudSyncStore() = default;
    virtual QString recordType() const = 0;
    virtual QList<QUuid> allRecordIDs() const = 0;
    // Fills `record` for the item `id`; false when the item is gone.
    virtual bool populate(CkRecord& record, const QUuid& id) = 0;
    // Merges a fetched record into the store without queueing it back.
    virtual void apply(const CkRecord& record) = 0;
    // Removes an item deleted in the cloud.
    virtual void removeRecord(const QUuid& id) = 0;
};

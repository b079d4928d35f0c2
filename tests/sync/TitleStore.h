#pragma once

#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"
#include "sync/CloudSyncStore.h"

#include <QMap>
#include <QUuid>

// Items with a title, kept as a synced store of the app keeps them: records
// of type "Task" with one "title" field. `applied` counts incoming records.
class TitleStore : public CloudSyncStore {
public:
    QMap<QUuid, QString> items;
    int applied = 0;

    QString recordType() const override { return QStringLiteral("Task"); }
    QList<QUuid> allRecordIDs() const override { return items.keys(); }
    bool populate(CkRecord& record, const QUuid& id) override
    {
        if (!items.contains(id))
            return false;
        record.setString(QStringLiteral("title"), items.value(id));
        return true;
    }
    void apply(const CkRecord& record) override
    {
        ++applied;
        const auto id = json::parseUuid(record.recordID().recordName);
        items.insert(*id, record.string(QStringLiteral("title")).value_or(QString()));
    }
    void removeRecord(const QUuid& id) override { items.remove(id); }
};

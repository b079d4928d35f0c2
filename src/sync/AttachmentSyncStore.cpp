/*
 * Translates between the attachment manager's files and cloud records and keeps no data of its
 * own. Uploads take their ids from allRecordIDs() and their content from populate(), while apply()
 * and removeRecord() carry fetched changes back. The manager is held by a weak pointer, so once it
 * is gone the list is empty, populate() fails and fetched changes are ignored.
 */
#include "sync/AttachmentSyncStore.h"

#include "model/AttachmentManager.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"

namespace {

std::optional<QUuid> readID(const CkRecord& record, const char* key)
{
    const auto text = record.string(QLatin1String(key));
    return text ? json::parseUuid(*text) : std::nullopt;
}

} // namespace

AttachmentSyncStore::AttachmentSyncStore(AttachmentManager& store)
    : m_store(&store)
{
}

QString AttachmentSyncStore::recordType() const { return QString::fromLatin1(AttachmentManager::recordTypeName); }

QList<QUuid> AttachmentSyncStore::allRecordIDs() const
{
    QList<QUuid> ids;
    if (!m_store)
        return ids;
    for (const QList<TaskAttachment>& list : m_store->byTask())
        for (const TaskAttachment& a : list)
            ids.append(a.id);
    return ids;
}

bool AttachmentSyncStore::populate(CkRecord& record, const QUuid& id)
{
    const auto found = m_store ? m_store->locate(id) : std::nullopt;
    if (!found)
        return false;
    const auto& [taskID, attachment] = *found;
    // Staging comes before the first field is set, so a failed call leaves the record as it was.
    const auto staged = m_store->stageForUpload(attachment);
    if (!staged)
        return false;
    record.setString(QStringLiteral("id"), json::uuidText(attachment.id));
    record.setString(QStringLiteral("taskID"), json::uuidText(taskID));
    record.setString(QStringLiteral("filename"), attachment.fileName);
    record.setDate(QStringLiteral("addedAt"), attachment.addedAt);
    record.setAsset(QStringLiteral("file"), CkAsset { *staged });
    return true;
}

void AttachmentSyncStore::apply(const CkRecord& record)
{
    const auto id = readID(record, "id");
    const auto taskID = readID(record, "taskID");
    const auto fileName = record.string(QStringLiteral("filename"));
    const auto asset = record.asset(QStringLiteral("file"));
    // A record is taken whole or not at all: one missing id, name or file drops it. The date is
    // not checked and is passed on as read.
    if (!m_store || !id || !taskID || !fileName || !asset || asset->filePath.isEmpty())
        return;
    m_store->receive({ *id, *taskID, *fileName, record.date(QStringLiteral("addedAt")), asset->filePath });
}

void AttachmentSyncStore::removeRecord(const QUuid& id)
{
    if (m_store)
        m_store->removeFetched(id);
}

/*
 * Translates between tasks and cloud records and estimates the space the tasks take. Task itself
 * defines the record's fields; this code adds the merge on arrival, where apply() fills gaps in
 * the fetched task from the local one before the manager takes it. Once the manager is destroyed,
 * the QPointer is null and the methods do nothing or return empty results.
 */
#include "sync/TaskSyncStore.h"

#include "model/TaskManager.h"
#include "platform/ICloudSetting.h"
#include "platform/ck/CkRecord.h"

namespace {

// Links to outside services that a fetched record without them must not drop.
constexpr OptionalText Task::*kLinkFields[] = {
    &Task::slackChannel,
    &Task::slackMessageTS,
    &Task::discordChannel,
    &Task::discordMessageID,
    &Task::notionPageID,
    &Task::notionDatabaseID,
    &Task::jiraIssueKey,
    &Task::codeReviewURL,
    &Task::asanaTaskGID,
    &Task::trelloCardID,
    &Task::todoistTaskID,
};

} // namespace

TaskSyncStore::TaskSyncStore(TaskManager& store, Defaults& defaults)
    : m_store(&store)
    , m_defaults(defaults)
{
}

QString TaskSyncStore::recordType() const { return QString::fromLatin1(Task::cloudRecordType); }

QList<QUuid> TaskSyncStore::allRecordIDs() const
{
    QList<QUuid> ids;
    if (!m_store)
        return ids;
    ids.reserve(m_store->tasks().size());
    for (const Task& t : m_store->tasks())
        ids.append(t.id);
    return ids;
}

bool TaskSyncStore::populate(CkRecord& record, const QUuid& id)
{
    const Task* t = m_store ? m_store->task(id) : nullptr;
    if (!t)
        return false;
    t->fillRecord(record);
    return true;
}

std::optional<QString> TaskSyncStore::preferFullText(
    const std::optional<QString>& incoming, const std::optional<QString>& local)
{
    // A missing text counts as not sent rather than as deleted, so the local one stays.
    if (!incoming)
        return local;
    if (!local)
        return incoming;
    // Both conditions are needed: a capped text of 900 bytes loses to a local one of 4000 but
    // replaces one of 500, and an uncapped text wins even when shorter. Sizes are in UTF-8 bytes,
    // not characters.
    if (incoming->endsWith(Task::cloudTruncationMarkerTail()) && local->toUtf8().size() >= incoming->toUtf8().size())
        return local;
    return incoming;
}

void TaskSyncStore::apply(const CkRecord& record)
{
    std::optional<Task> fetched = Task::fromRecord(record);
    if (!fetched || !m_store)
        return;
    // A task unknown here has nothing to merge and is passed on as fetched.
    if (const Task* local = m_store->task(fetched->id)) {
        for (auto field : kLinkFields)
            if (!(*fetched.*field))
                *fetched.*field = local->*field;
        fetched->transcript = preferFullText(fetched->transcript, local->transcript);
        fetched->delegationLog = preferFullText(fetched->delegationLog, local->delegationLog);
    }
    m_store->applyFetched(*fetched);
}

void TaskSyncStore::removeRecord(const QUuid& id)
{
    if (m_store)
        m_store->removeFetched(id);
}

qint64 TaskSyncStore::estimatedCloudBytes() const
{
    if (!m_store || !isICloudEnabled(m_defaults))
        return 0;
    // Measures the JSON of all tasks, built anew on each call, so the cost grows with the list.
    return Task::listToJson(m_store->tasks()).size();
}

QString TaskSyncStore::estimatedCloudStorageText() const { return storageText(estimatedCloudBytes()); }

QString TaskSyncStore::storageText(qint64 n)
{
    // The limits belong to the smaller unit: 1024 gives "1024 B", 1025 gives "1.0 KB", 1048576
    // gives "1024.0 KB" and 1572864 gives "1.50 MB".
    if (n <= 1024)
        //: Estimated storage the synced tasks use. Placeholder is a number; "B" abbreviates "bytes".
        return tr("%1 B").arg(QString::number(double(n), 'f', 0));
    if (n <= 1048576)
        //: Estimated storage the synced tasks use. Placeholder is a number; "KB" abbreviates "kilobytes".
        return tr("%1 KB").arg(QString::number(double(n) / 1024.0, 'f', 1));
    //: Estimated storage the synced tasks use. Placeholder is a number; "MB" abbreviates "megabytes".
    return tr("%1 MB").arg(QString::number(double(n) / 1048576.0, 'f', 2));
}

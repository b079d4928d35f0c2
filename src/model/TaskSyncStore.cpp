/*
 * Connects the task list with its cloud records: it names and fills the outgoing ones and folds
 * fetched records and deletions into the list. A fetched record replaces the local task, except
 * for outside links it lacks and long texts that arrive missing or shortened. Each change to the
 * list is followed by publish() and scheduleSave().
 */
#include "model/TaskManager.h"
#include "platform/ck/CkRecord.h"

namespace {

// Links to outside services that a fetched record without them must not drop.
constexpr std::optional<QString> Task::*kLinkFields[] = {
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

QString TaskManager::recordType() const { return QString::fromLatin1(Task::cloudRecordType); }

QList<QUuid> TaskManager::allRecordIDs() const
{
    QList<QUuid> ids;
    ids.reserve(tasks().size());
    for (const Task& t : tasks())
        ids.append(t.id);
    return ids;
}

bool TaskManager::populate(CkRecord& record, const QUuid& id)
{
    // An unknown id leaves the record untouched, and false tells the caller so.
    const Task* t = task(id);
    if (!t)
        return false;
    t->fillRecord(record);
    return true;
}

std::optional<QString> TaskManager::preferFullText(
    const std::optional<QString>& incoming, const std::optional<QString>& local)
{
    if (!incoming)
        return local;
    if (!local)
        return incoming;
    // The marker shows a text cut for the cloud. Ending in it, 900 incoming bytes lose to 1200
    // local ones but win over 500.
    if (incoming->endsWith(Task::cloudTruncationMarkerTail()) && local->toUtf8().size() >= incoming->toUtf8().size())
        return local;
    return incoming;
}

void TaskManager::apply(const CkRecord& record)
{
    std::optional<Task> fetched = Task::fromRecord(record);
    if (!fetched)
        return;
    const qsizetype i = indexOf(fetched->id);
    if (i < 0) {
        mutableTasks().append(std::move(*fetched));
        publish();
        scheduleSave();
        return;
    }
    const Task& local = tasks().at(i);
    Task merged = std::move(*fetched);
    // A missing link therefore never clears a local one.
    for (auto field : kLinkFields)
        if (!(merged.*field))
            merged.*field = local.*field;
    merged.transcript = preferFullText(merged.transcript, local.transcript);
    merged.delegationLog = preferFullText(merged.delegationLog, local.delegationLog);
    // `local` refers to the element replaced here, so everything needed from it is read before.
    mutableTasks()[i] = std::move(merged);
    publish();
    scheduleSave();
}

void TaskManager::removeRecord(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    // The files go first, while the task that names them still exists.
    if (neighbours().attachments)
        neighbours().attachments->removeAll(id);
    mutableTasks().removeIf([&id](const Task& t) { return t.id == id; });
    publish();
    scheduleSave();
}

/*
 * Translates between task lists and cloud records. Outgoing, populate() writes a list as compact
 * JSON next to its id and name; incoming, apply() reads the JSON alone and hands the list to the
 * manager. The manager is held by a QPointer, so once it is destroyed these methods do nothing or
 * return empty results.
 */
#include "sync/TaskListSyncStore.h"

#include "model/TaskListManager.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"

#include <QJsonDocument>
#include <QStringDecoder>

namespace {
QString key(const char* k) { return QString::fromLatin1(k); }
} // namespace

TaskListSyncStore::TaskListSyncStore(TaskListManager& store)
    : m_store(&store)
{
}

QString TaskListSyncStore::recordType() const { return key(TaskListManager::cloudRecordType); }

QList<QUuid> TaskListSyncStore::allRecordIDs() const
{
    QList<QUuid> ids;
    if (!m_store)
        return ids;
    ids.reserve(m_store->lists().size());
    for (const TaskList& l : m_store->lists())
        ids.append(l.id);
    return ids;
}

bool TaskListSyncStore::populate(CkRecord& record, const QUuid& id)
{
    const std::optional<TaskList> l = m_store ? m_store->list(id) : std::nullopt;
    if (!l)
        return false;
    const QByteArray payload = QJsonDocument(l->toJson()).toJson(QJsonDocument::Compact);
    // Stateless decoding reports a sequence cut off at the end as an error too. The check comes
    // before the first field is set, so a failure leaves the record untouched.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(payload);
    if (decoder.hasError())
        return false;
    record.setString(key("id"), json::uuidText(l->id));
    record.setString(key("name"), l->name);
    record.setString(key("payload"), text);
    return true;
}

void TaskListSyncStore::apply(const CkRecord& record)
{
    const auto payload = record.string(key("payload"));
    if (!payload || !m_store)
        return;
    // Unreadable JSON gives a null document, which is no object, so the local list stays as it is.
    const QJsonDocument doc = QJsonDocument::fromJson(payload->toUtf8());
    const auto incoming = doc.isObject() ? TaskList::fromJson(doc.object()) : std::nullopt;
    if (incoming)
        m_store->applyFetched(*incoming);
}

void TaskListSyncStore::removeRecord(const QUuid& id)
{
    if (m_store)
        m_store->removeFetched(id);
}

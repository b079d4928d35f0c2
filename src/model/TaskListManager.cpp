#include "model/TaskListManager.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "platform/ck/CkRecord.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"

#include <QCollator>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QStringDecoder>
#include <algorithm>

namespace {

TaskListManager* g_shared = nullptr;

QString key(const char* k) { return QString::fromLatin1(k); }

// Spaces and tabs; line breaks stay part of the name.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

TaskListManager::TaskListManager(
    Defaults& defaults, CloudSyncEngine& cloud, LocalPeerSync& peers, TaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_cloud(cloud)
    , m_peers(peers)
    , m_tasks(tasks)
{
    load();
    connect(&m_cloud, &CloudSyncEngine::engineStarted, this, &TaskListManager::engineStarted);
}

TaskListManager::~TaskListManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

TaskListManager& TaskListManager::shared()
{
    if (!g_shared)
        g_shared = new TaskListManager(Defaults::standard(), CloudSyncEngine::shared(), LocalPeerSync::shared(),
            TaskManager::shared(), QCoreApplication::instance());
    return *g_shared;
}

void TaskListManager::load()
{
    const QString k = key(storageKey);
    const QVariant stored = m_defaults.value(k);
    if (!stored.isValid())
        return;
    std::optional<QList<TaskList>> loaded;
    if (stored.metaType().id() == QMetaType::QByteArray)
        loaded = TaskList::listFromJson(stored.toByteArray());
    if (!loaded) {
        // Start empty, but keep the bytes: the next save would destroy them.
        m_defaults.setAside(k, QStringLiteral("TaskListManager"));
        return;
    }
    m_lists = std::move(*loaded);
}

void TaskListManager::save()
{
    m_defaults.set(key(storageKey), TaskList::listToJson(m_lists));
    emit saved();
}

qsizetype TaskListManager::indexOf(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_lists.size(); ++i)
        if (m_lists.at(i).id == id)
            return i;
    return -1;
}

std::optional<TaskList> TaskListManager::list(const std::optional<QUuid>& id) const
{
    if (!id)
        return std::nullopt;
    const qsizetype i = indexOf(*id);
    if (i < 0)
        return std::nullopt;
    return m_lists.at(i);
}

QList<TaskList> TaskListManager::sortedLists(const QList<TaskList>& lists)
{
    QCollator collator { QLocale() };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<TaskList> sorted = lists;
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const TaskList& a, const TaskList& b) {
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return collator.compare(a.name, b.name) < 0;
    });
    return sorted;
}

TaskList TaskListManager::create(const QString& name, const QString& emoji, qint64 colorIndex)
{
    const QString trimmed = trimmedBlanks(name);
    qint64 order = 0;
    if (!m_lists.isEmpty()) {
        const auto largest = std::max_element(m_lists.cbegin(), m_lists.cend(),
            [](const TaskList& a, const TaskList& b) { return a.sortOrder < b.sortOrder; });
        order = largest->sortOrder + 1;
    }
    TaskList list;
    list.name = trimmed.isEmpty() ? TaskList::defaultName() : trimmed;
    list.emoji = emoji;
    list.colorIndex = colorIndex;
    list.sortOrder = order;
    m_lists.append(list);
    emit listsChanged(m_lists);
    save();
    queueCloudChange(list.id);
    return list;
}

void TaskListManager::update(const TaskList& list)
{
    const qsizetype i = indexOf(list.id);
    if (i < 0 || m_lists.at(i) == list)
        return;
    m_lists[i] = list;
    emit listsChanged(m_lists);
    save();
    queueCloudChange(list.id);
}

void TaskListManager::removeLocally(const QUuid& id)
{
    m_tasks.clearList(id);
    m_lists.removeIf([&id](const TaskList& l) { return l.id == id; });
    emit listsChanged(m_lists);
    save();
}

void TaskListManager::deleteList(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    removeLocally(id);
    queueCloudDeletion(id);
}

void TaskListManager::move(const QUuid& id, bool up)
{
    const QList<TaskList> sorted = sortedLists(m_lists);
    for (qsizetype p = 0; p < sorted.size(); ++p) {
        if (sorted.at(p).id == id) {
            moveList(p, up ? p - 1 : p + 1);
            return;
        }
    }
}

void TaskListManager::moveList(qsizetype from, qsizetype to)
{
    QList<TaskList> sorted = sortedLists(m_lists);
    const qsizetype n = sorted.size();
    if (from < 0 || from >= n)
        return;
    const qsizetype target = std::clamp<qsizetype>(to, 0, n - 1);
    if (target == from)
        return;
    sorted.move(from, target);
    renumber(sorted);
}

void TaskListManager::renumber(const QList<TaskList>& order)
{
    QList<QUuid> noted;
    for (qsizetype p = 0; p < order.size(); ++p) {
        const qsizetype i = indexOf(order.at(p).id);
        if (i < 0 || m_lists.at(i).sortOrder == p)
            continue;
        m_lists[i].sortOrder = p;
        noted.append(m_lists.at(i).id);
    }
    if (noted.isEmpty())
        return;
    emit listsChanged(m_lists);
    save();
    for (const QUuid& id : noted)
        queueCloudChange(id);
}

// --- Cloud hand-off ----------------------------------------------------------

void TaskListManager::queueCloudChange(const QUuid& id) { handOff(id, false); }

void TaskListManager::queueCloudDeletion(const QUuid& id) { handOff(id, true); }

void TaskListManager::handOff(const QUuid& id, bool deletion)
{
    if (!isICloudEnabled(m_defaults))
        return;
    // The engine sees the change only after the operation (and its save) is done.
    QMetaObject::invokeMethod(
        this,
        [this, id, deletion] {
            if (m_cloud.engine()) {
                pushToEngine(id, deletion);
                return;
            }
            if (!isICloudEnabled(m_defaults))
                return;
            // Sync is on but the engine has not started: keep it for the start.
            m_held.removeIf([&id](const HeldChange& h) { return h.id == id; });
            m_held.append({ id, deletion });
        },
        Qt::QueuedConnection);
}

void TaskListManager::pushToEngine(const QUuid& id, bool deletion)
{
    using Kind = CkPendingRecordZoneChange::Kind;
    m_cloud.engine()->addPendingRecordZoneChanges(
        { { deletion ? Kind::DeleteRecord : Kind::SaveRecord, CkRecordID { json::uuidText(id), m_cloud.zoneID() } } });
    m_peers.broadcastNudge();
}

void TaskListManager::engineStarted()
{
    if (!m_cloud.engine())
        return;
    const QList<HeldChange> held = std::exchange(m_held, {});
    for (const HeldChange& h : held)
        pushToEngine(h.id, h.deletion);
}

// --- Cloud sync store ----------------------------------------------------------

QString TaskListManager::recordType() const { return key(cloudRecordType); }

QList<QUuid> TaskListManager::allRecordIDs() const
{
    QList<QUuid> ids;
    ids.reserve(m_lists.size());
    for (const TaskList& l : m_lists)
        ids.append(l.id);
    return ids;
}

bool TaskListManager::populate(CkRecord& record, const QUuid& id)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return false;
    const TaskList& l = m_lists.at(i);
    const QByteArray payload = QJsonDocument(l.toJson()).toJson(QJsonDocument::Compact);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(payload);
    if (decoder.hasError())
        return false;
    record.setString(key("id"), json::uuidText(l.id));
    record.setString(key("name"), l.name);
    record.setString(key("payload"), text);
    return true;
}

void TaskListManager::apply(const CkRecord& record)
{
    const auto payload = record.string(key("payload"));
    if (!payload)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(payload->toUtf8());
    const auto incoming = doc.isObject() ? TaskList::fromJson(doc.object()) : std::nullopt;
    if (!incoming)
        return;
    const qsizetype i = indexOf(incoming->id);
    if (i < 0)
        m_lists.append(*incoming);
    else
        m_lists[i] = *incoming;
    emit listsChanged(m_lists);
    save();
}

void TaskListManager::removeRecord(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    removeLocally(id);
}

/*
 * Keeps the user's lists in memory and writes the whole set to the defaults after a change. A
 * local edit changes m_lists, emits listsChanged, saves, and then queues the list's id in the
 * outbox. Changes fetched from the cloud take the same steps without the queueing, so they are not
 * sent back. Elements that did not decode at load stay in m_unreadable and go out with each save.
 * The display order comes from sortOrder, not from the position in m_lists.
 */
#include "model/TaskListManager.h"

#include "model/SyncOutbox.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>

namespace {

TaskListManager* g_sharedTaskListManager = nullptr;

QString key(const char* k) { return QString::fromLatin1(k); }

// Spaces and tabs; line breaks stay part of the name.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedBlanks(const QString& text)
{
    // Text made of blanks alone ends with begin equal to end and gives an empty string, which
    // create replaces with the default name.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// m_outbox starts at the none outbox, and setOutbox turns null into it again, so the queue methods
// can use the pointer without a test.
TaskListManager::TaskListManager(Defaults& defaults, TaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_tasks(tasks)
    , m_outbox(&SyncOutbox::none())
{
    load();
}

TaskListManager::~TaskListManager()
{
    // Only the shared instance clears the pointer, so destroying another manager leaves it in
    // place.
    if (g_sharedTaskListManager == this)
        g_sharedTaskListManager = nullptr;
}

TaskListManager& TaskListManager::shared()
{
    if (!g_sharedTaskListManager)
        g_sharedTaskListManager
            = new TaskListManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedTaskListManager;
}

void TaskListManager::load()
{
    const QString k = key(storageKey);
    const QVariant stored = m_defaults.value(k);
    // No value at all is a plain first start. One that is present but unreadable must go on to the
    // branch below, which sets it aside.
    if (!stored.isValid() && !m_defaults.isUnreadable(k))
        return;
    QList<TaskList> loaded;
    QList<json::KeptElement> unreadable;
    if (stored.metaType().id() != QMetaType::QByteArray
        || !TaskList::readList(stored.toByteArray(), loaded, unreadable)) {
        // Start empty, but keep the bytes: the next save would destroy them.
        m_defaults.setAside(k, QStringLiteral("TaskListManager"));
        return;
    }
    if (!unreadable.isEmpty())
        qCWarning(lcStore).noquote() << QStringLiteral(
            "[TaskListManager] %1 stored list(s) could not be read; they are kept as stored")
                                            .arg(unreadable.size());
    m_lists = std::move(loaded);
    m_unreadable = std::move(unreadable);
}

void TaskListManager::save()
{
    // Leaving m_unreadable out would erase those elements from the store at the first save.
    m_defaults.set(key(storageKey), TaskList::listToJson(m_lists, m_unreadable));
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
    // The caller gets a copy; changes to it count only once they are passed to update.
    return m_lists.at(i);
}

QList<TaskList> TaskListManager::sortedLists(const QList<TaskList>& lists)
{
    QCollator collator { QLocale() };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<TaskList> sorted = lists;
    // Stable, so lists with the same number and name keep their stored order. move depends on
    // this: it finds a position in one sort, and moveList uses it in a second.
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
        // One past the largest order, not the number of lists: after deletions, orders 0, 1 and 4
        // give 5, where the count would give 3 and place the new list before the last.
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
    // An unknown id or an unchanged list stops here, with no signal, save or cloud entry.
    if (i < 0 || m_lists.at(i) == list)
        return;
    m_lists[i] = list;
    emit listsChanged(m_lists);
    save();
    queueCloudChange(list.id);
}

void TaskListManager::removeLocally(const QUuid& id)
{
    // Tasks let go of the list first, so a listener to listsChanged does not find tasks that still
    // point at a list already gone.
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
    // Moving the first list up asks for -1, which becomes 0 and equals from, so nothing happens.
    // The same holds for the last list moved down.
    const qsizetype target = std::clamp<qsizetype>(to, 0, n - 1);
    if (target == from)
        return;
    // With A, B, C, moving 0 to 2 gives B, C, A, which renumber then stores as orders 0, 1 and 2.
    sorted.move(from, target);
    renumber(sorted);
}

void TaskListManager::renumber(const QList<TaskList>& order)
{
    QList<QUuid> noted;
    for (qsizetype p = 0; p < order.size(); ++p) {
        const qsizetype i = indexOf(order.at(p).id);
        // Lists already at their number are skipped, so swapping the last two of orders 0, 1, 2
        // queues two cloud changes, not three.
        if (i < 0 || m_lists.at(i).sortOrder == p)
            continue;
        // order holds copies, so the number is written to the entry in m_lists, whose own sequence
        // stays as it was.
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

void TaskListManager::setOutbox(SyncOutbox* outbox) { m_outbox = outbox ? outbox : &SyncOutbox::none(); }

void TaskListManager::queueCloudChange(const QUuid& id) { m_outbox->recordChanged(key(cloudRecordType), id); }

void TaskListManager::queueCloudDeletion(const QUuid& id) { m_outbox->recordDeleted(key(cloudRecordType), id); }

// --- From the cloud ------------------------------------------------------------

void TaskListManager::applyFetched(const TaskList& list)
{
    const qsizetype i = indexOf(list.id);
    // A fetched list equal to the held one causes no signal and no write.
    if (i >= 0 && m_lists.at(i) == list)
        return;
    if (i < 0)
        m_lists.append(list);
    else
        m_lists[i] = list;
    emit listsChanged(m_lists);
    save();
}

void TaskListManager::removeFetched(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    // Stops short of queueCloudDeletion, which deleteList adds for a deletion made here.
    removeLocally(id);
}

/*
 * Holds the to-do lists and groups in memory, loads them once on construction and writes a whole
 * collection back after each change to it. Most edits to an existing list go through `editList`,
 * which finds the list, changes a copy, and saves and publishes only if the copy differs. Adding
 * and deleting change the collections directly but keep the same order: memory, then the settings
 * store, then the signals, so a slot that reads the manager sees the new state. Elements that
 * could not be decoded travel along with every save.
 */
#include "todos/TodoManager.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "todos/TodoLog.h"

#include <QCoreApplication>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTodos, "quorent.todos", QtWarningMsg)

namespace {

TodoManager* g_sharedTodoManager = nullptr;

QString key(const char* k) { return QString::fromLatin1(k); }

// A tab is a control character to Unicode, not a space separator, so it is tested by itself. Line
// feeds and line separators fall in neither class.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// The stored bytes under `k`: nothing when absent; false when present but
// unreadable, after the value was copied aside so no later save loses it.
template <typename Read> bool loadStored(Defaults& defaults, const char* k, Read read)
{
    const QString name = key(k);
    const QVariant stored = defaults.value(name);
    // An invalid value alone does not prove absence: one that is there but unreadable goes on to
    // be set aside below.
    if (!stored.isValid() && !defaults.isUnreadable(name))
        return true;
    // The type is checked before the bytes are parsed, so a value of another type is set aside
    // too.
    if (stored.metaType().id() == QMetaType::QByteArray && read(stored.toByteArray()))
        return true;
    // The settings store copies it aside once and says so.
    defaults.setAside(name, QStringLiteral("TodoManager"));
    return false;
}

} // namespace

TodoManager::TodoManager(Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
{
    load();
}

TodoManager::~TodoManager()
{
    // Otherwise `shared()` would return a pointer to a destroyed manager. Instances built
    // separately leave it alone.
    if (g_sharedTodoManager == this)
        g_sharedTodoManager = nullptr;
}

TodoManager& TodoManager::shared()
{
    // Built on first use and parented to the application object, which deletes it on its way out.
    if (!g_sharedTodoManager)
        g_sharedTodoManager = new TodoManager(Defaults::standard(), Clock::shared(), QCoreApplication::instance());
    return *g_sharedTodoManager;
}

QString TodoManager::trimmedBlanks(const QString& text)
{
    // The second loop stops at `begin`, so text of blanks alone gives an empty string. "  Buy
    // milk\n " becomes "Buy milk\n": the line feed stops the cut from the right.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void TodoManager::load()
{
    // The two collections load independently, so a failure in one does not keep the other from
    // loading. The results are not needed here: a value that is absent or fails to parse leaves
    // its collection empty.
    loadStored(m_defaults, storageKey,
        [this](const QByteArray& bytes) { return todojson::readLists(bytes, m_lists, m_unreadableLists); });
    loadStored(m_defaults, groupStorageKey,
        [this](const QByteArray& bytes) { return todojson::readGroups(bytes, m_groups, m_unreadableGroups); });
    // Unreadable items sit inside their lists, so they are counted apart from whole lists and
    // groups. One list, no group and two items give 3.
    qsizetype keptItems = 0;
    for (const TodoList& l : m_lists)
        keptItems += l.unreadableItems.size();
    const qsizetype kept = m_unreadableLists.size() + m_unreadableGroups.size() + keptItems;
    if (kept > 0)
        qCWarning(lcTodos).noquote() << QStringLiteral(
            "[TodoManager] %1 stored list(s), group(s) or item(s) could not be read; they are kept as stored")
                                            .arg(kept);
}

// The unreadable elements must be passed on each save, or the first edit after loading would erase
// them from the store.
void TodoManager::saveLists() { m_defaults.set(key(storageKey), todojson::writeLists(m_lists, m_unreadableLists)); }

void TodoManager::saveGroups()
{
    m_defaults.set(key(groupStorageKey), todojson::writeGroups(m_groups, m_unreadableGroups));
}

qsizetype TodoManager::indexOfList(const QUuid& id) const
{
    // The index holds only until `m_lists` is next added to or removed from, so look it up again
    // for each operation.
    for (qsizetype i = 0; i < m_lists.size(); ++i)
        if (m_lists.at(i).id == id)
            return i;
    return -1;
}

std::optional<TodoList> TodoManager::list(const QUuid& id) const
{
    const qsizetype i = indexOfList(id);
    if (i < 0)
        return std::nullopt;
    return m_lists.at(i);
}

std::optional<TodoGroup> TodoManager::group(const std::optional<QUuid>& id) const
{
    if (!id)
        return std::nullopt;
    for (const TodoGroup& g : m_groups)
        if (g.id == *id)
            return g;
    return std::nullopt;
}

QList<TodoList> TodoManager::lists(const std::optional<QUuid>& groupID) const
{
    QList<TodoList> out;
    for (const TodoList& l : m_lists)
        if (l.groupID == groupID)
            out.append(l);
    return out;
}

QList<TodoManager::CompletedTodo> TodoManager::completedTodos() const
{
    QList<CompletedTodo> out;
    for (const TodoList& l : m_lists) {
        std::optional<QString> groupName;
        // `group` gives nothing both for no id and for an id without a group, so the name stays
        // empty in either case.
        if (const auto g = group(l.groupID))
            groupName = g->name;
        for (const TodoItem& item : l.items)
            if (item.completedAt)
                out.append(CompletedTodo { item, l.name, groupName });
    }
    // Dereferencing is sound here because the loop above took only items with a completion time.
    std::stable_sort(out.begin(), out.end(),
        [](const CompletedTodo& a, const CompletedTodo& b) { return *a.item.completedAt > *b.item.completedAt; });
    return out;
}

void TodoManager::publishListsUpdated(const QList<QUuid>& ids)
{
    emit listsUpdated(ids);
    emit listsChanged(m_lists);
}

// False means either that no list has the id or that the edit left it equal; callers that must
// tell the two apart need an edit that surely changes something, as `addItem` has.
template <typename Edit> bool TodoManager::editList(const QUuid& listID, Edit edit)
{
    const qsizetype i = indexOfList(listID);
    if (i < 0)
        return false;
    TodoList changed = m_lists.at(i);
    edit(changed);
    // Compares every field, items included, so setting a duration of 30 on a list that has 30
    // writes and signals nothing.
    if (changed == m_lists.at(i))
        return false;
    m_lists[i] = std::move(changed);
    saveLists();
    publishListsUpdated({ listID });
    return true;
}

QUuid TodoManager::addList(const QString& name, const std::optional<QUuid>& groupID)
{
    TodoList l;
    l.name = name;
    // Stored unchecked; an id without a group is kept as it is.
    l.groupID = groupID;
    m_lists.append(l);
    saveLists();
    emit listsAdded({ l.id });
    emit listsChanged(m_lists);
    return l.id;
}

void TodoManager::deleteList(const QUuid& listID)
{
    if (indexOfList(listID) < 0)
        return;
    m_lists.removeIf([&listID](const TodoList& l) { return l.id == listID; });
    saveLists();
    emit listsRemoved({ listID });
    emit listsChanged(m_lists);
}

void TodoManager::moveList(const QUuid& listID, const std::optional<QUuid>& groupID)
{
    editList(listID, [&](TodoList& l) { l.groupID = groupID; });
}

void TodoManager::setDefaultDuration(qint64 minutes, const QUuid& listID)
{
    editList(listID, [&](TodoList& l) { l.defaultDurationMins = minutes; });
}

QUuid TodoManager::addGroup(const QString& name)
{
    TodoGroup g;
    g.name = name;
    m_groups.append(g);
    saveGroups();
    emit groupsAdded({ g.id });
    emit groupsChanged(m_groups);
    return g.id;
}

void TodoManager::deleteGroup(const QUuid& groupID)
{
    // Lists and group are handled separately: an id whose group is already gone still frees the
    // lists that name it. Both collections are changed before the first signal, so a slot on
    // `listsUpdated` no longer finds the group.
    QList<QUuid> moved;
    for (TodoList& l : m_lists) {
        if (l.groupID == groupID) {
            l.groupID.reset();
            moved.append(l.id);
        }
    }
    const bool hadGroup = m_groups.removeIf([&groupID](const TodoGroup& g) { return g.id == groupID; }) > 0;
    // Lists first, so a failure between the two leaves no list in a group that is gone.
    if (!moved.isEmpty()) {
        saveLists();
        publishListsUpdated(moved);
    }
    if (hadGroup) {
        saveGroups();
        emit groupsRemoved({ groupID });
        emit groupsChanged(m_groups);
    }
}

std::optional<QUuid> TodoManager::addItem(const QString& title, const QUuid& listID)
{
    TodoItem item;
    item.title = title;
    item.listID = listID;
    // The appended item always makes the copy differ, so a false result can only mean an unknown
    // list.
    if (!editList(listID, [&](TodoList& l) { l.items.append(item); }))
        return std::nullopt;
    return item.id;
}

void TodoManager::toggleComplete(const QUuid& itemID, const QUuid& listID)
{
    const QDateTime now = m_clock.now();
    // An unknown item id leaves the copy as it was, and so nothing is saved. Opening an item
    // discards its completion time; ticking it again records a new one.
    editList(listID, [&](TodoList& l) {
        for (TodoItem& item : l.items) {
            if (item.id != itemID)
                continue;
            if (item.completedAt)
                item.completedAt.reset();
            else
                item.completedAt = now;
            return;
        }
    });
}

void TodoManager::deleteItem(const QUuid& itemID, const QUuid& listID)
{
    editList(listID, [&](TodoList& l) { l.items.removeIf([&itemID](const TodoItem& i) { return i.id == itemID; }); });
}

void TodoManager::markScheduled(const QUuid& itemID, const QUuid& listID)
{
    // The flag is only ever set, so a second drop of the same item leaves the list equal and is
    // not published.
    editList(listID, [&](TodoList& l) {
        for (TodoItem& item : l.items) {
            if (item.id == itemID) {
                item.isScheduled = true;
                return;
            }
        }
    });
}

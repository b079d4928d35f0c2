/*
 * Holds the logic of the list pane apart from its widgets: which selection leads to which pane,
 * how tasks and lists are ordered and named, and the state of the list editor and the delete
 * question. Editing works on a draft that reaches the list store in saveListEditor(). Deleting
 * takes two steps, a request that remembers the list's ID and a confirmation that acts on it.
 * Moves between panes go through the shared selection, and signals tell the views when to read the
 * state again.
 */
#include "panes/lists/logic/TaskListPaneState.h"

#include "model/TaskListManager.h"
#include "panes/lists/logic/TasksListSelection.h"

#include <QHashFunctions>
#include <QTextBoundaryFinder>
#include <algorithm>

TaskListPaneKind TaskListPaneKind::smart(SmartList list)
{
    TaskListPaneKind k(Case::smart);
    k.m_smartList = list;
    return k;
}

TaskListPaneKind TaskListPaneKind::overview() { return TaskListPaneKind(Case::overview); }

TaskListPaneKind TaskListPaneKind::custom(const QUuid& listID)
{
    TaskListPaneKind k(Case::custom);
    k.m_listID = listID;
    return k;
}

// Empty for the selections that are not list panes. The dereferences rely on a smart selection
// carrying its list and a custom one its ID.
std::optional<TaskListPaneKind> TaskListPaneKind::forSelection(const TasksListSelection& selection)
{
    switch (selection.kind()) {
    case TasksListSelection::Kind::smart:
        return smart(*selection.smartList());
    case TasksListSelection::Kind::custom:
        return custom(*selection.listID());
    case TasksListSelection::Kind::lists:
        return overview();
    case TasksListSelection::Kind::tasks:
    case TasksListSelection::Kind::templates:
        break;
    }
    return std::nullopt;
}

// The case goes in first, then the payload if there is one, so equal kinds hash alike and the
// overview needs nothing more.
size_t qHash(const TaskListPaneKind& kind, size_t seed) noexcept
{
    seed = qHashMulti(seed, int(kind.value()));
    if (const auto list = kind.smartList())
        seed = qHash(*list, seed);
    if (const auto id = kind.listID())
        seed = qHash(*id, seed);
    return seed;
}

namespace listpane {

// Orders by start time, or by creation time for a task without one: a task created at 8:00 with no
// start comes before one that starts at 9:00. The stable sort leaves ties in the order they came
// in.
QList<Task> customListTasks(const QList<Task>& tasks, const QUuid& listID)
{
    QList<Task> members;
    for (const Task& task : tasks)
        if (task.listID == listID)
            members << task;
    const auto key = [](const Task& task) { return task.startTime.value_or(task.createdAt).toMSecsSinceEpoch(); };
    std::stable_sort(members.begin(), members.end(), [&](const Task& a, const Task& b) { return key(a) < key(b); });
    return members;
}

// Tells whether a list stands before and after this one in the sorted order. A single list gives
// false twice, and so does an empty set, as 0 < -1 fails in signed arithmetic. An ID that is not
// found counts as the first position.
ListMoves listMoves(const QList<TaskList>& lists, const QUuid& listID)
{
    const QList<TaskList> order = TaskListManager::sortedLists(lists);
    qsizetype index = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order.at(i).id == listID) {
            index = i;
            break;
        }
    }
    return { index >= 1, index < order.size() - 1 };
}

namespace {
    bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
} // namespace

QString lastCharacter(const QString& text)
{
    // Flags are pairs of regional indicators, paired from the start of their
    // run; the boundary finder splits a flag that follows another emoji.
    const QList<uint> points = text.toUcs4();
    qsizetype run = 0;
    while (run < points.size() && isRegionalIndicator(points.at(points.size() - 1 - run)))
        ++run;
    if (run > 0) {
        // An even run ends in a complete pair, an odd one in a single indicator: four indicators
        // are two flags and the last two are kept, of three just the last.
        const qsizetype keep = run % 2 == 0 ? 2 : 1;
        if (keep == points.size())
            return text;
        return text.right(2 * keep); // regional indicators take two units each
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype end = finder.position();
    const qsizetype start = finder.toPreviousBoundary();
    // Reached for a single character and for empty text, where there is no earlier boundary; both
    // come back unchanged.
    if (start <= 0)
        return text;
    return text.mid(start, end - start);
}

// Strips tabs and Unicode space separators, among them the no-break space, but not line breaks;
// blanks inside the name stay. A name of blanks alone becomes empty, which is what
// canSaveListEditor() tests.
QString trimmedName(const QString& name)
{
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && blank(name.at(begin)))
        ++begin;
    while (end > begin && blank(name.at(end - 1)))
        --end;
    return name.mid(begin, end - begin);
}

QString shownEmoji(const TaskList& list) { return list.emoji.isEmpty() ? TaskList::defaultEmoji() : list.emoji; }

QString smartSymbol(SmartList list)
{
    switch (list.value()) {
    case SmartList::today:
        return QStringLiteral("sun.max");
    case SmartList::upcoming:
        return QStringLiteral("calendar");
    case SmartList::overdue:
        return QStringLiteral("exclamationmark.triangle");
    case SmartList::completed:
        return QStringLiteral("checkmark.circle");
    }
    return {};
}

} // namespace listpane

TaskListPaneState::TaskListPaneState(TaskListManager& lists, TaskPaneSelection& selection, QObject* parent)
    : QObject(parent)
    , m_lists(lists)
    , m_selection(selection)
{
}

// For a new list saveListEditor() hands on name, emoji and colour alone, so the ID and sort order
// set here do not reach the store.
TaskList TaskListPaneState::freshDraft()
{
    TaskList draft;
    draft.id = QUuid::createUuid();
    draft.name = QString();
    draft.emoji = TaskList::defaultEmoji();
    draft.colorIndex = 1;
    draft.sortOrder = 0;
    return draft;
}

// Replaces any draft still open. All fields are set before the signal, so a listener that reads
// them finds a consistent state.
void TaskListPaneState::beginNewList()
{
    m_editorIsNew = true;
    m_editorDraft = freshDraft();
    m_showListEditor = true;
    emit editorChanged();
}

// The draft is a copy; the stored list stays as it is until saving.
void TaskListPaneState::beginEditList(const TaskList& list)
{
    m_editorIsNew = false;
    m_editorDraft = list;
    m_showListEditor = true;
    emit editorChanged();
}

void TaskListPaneState::closeListEditor()
{
    // Saving lowers the flag too, so an editor that reports its closing afterwards causes no
    // second signal.
    if (!m_showListEditor)
        return;
    m_showListEditor = false;
    emit editorChanged();
}

void TaskListPaneState::setDraftName(const QString& name)
{
    // Stops the echo between a text field and the signal that refreshes it.
    if (name == m_editorDraft.name)
        return;
    m_editorDraft.name = name;
    emit editorChanged();
}

void TaskListPaneState::keepLastEmojiCharacter(const QString& value)
{
    const QString kept = listpane::lastCharacter(value);
    // An unchanged draft is not enough to stay silent. With A in the draft and AA typed, the kept
    // character is still A, but the field shows two, so the signal must go out for it to be set
    // back.
    if (kept == m_editorDraft.emoji && kept == value)
        return;
    m_editorDraft.emoji = kept;
    emit editorChanged();
}

void TaskListPaneState::selectEditorColor(int index)
{
    if (index == m_editorDraft.colorIndex)
        return;
    m_editorDraft.colorIndex = index;
    emit editorChanged();
}

bool TaskListPaneState::canSaveListEditor() const { return !listpane::trimmedName(m_editorDraft.name).isEmpty(); }

// A blank name leaves the editor open and the store untouched, whatever the caller checked before.
void TaskListPaneState::saveListEditor()
{
    const QString name = listpane::trimmedName(m_editorDraft.name);
    if (name.isEmpty())
        return;
    const QString emoji = m_editorDraft.emoji.isEmpty() ? TaskList::defaultEmoji() : m_editorDraft.emoji;
    if (m_editorIsNew) {
        const TaskList created = m_lists.create(name, emoji, m_editorDraft.colorIndex);
        // Uses the ID of the list the store returned, not the draft's, to open the new list.
        m_selection.set(TasksListSelection::custom(created.id));
    } else {
        TaskList edited = m_editorDraft;
        edited.name = name;
        edited.emoji = emoji;
        // A list deleted meanwhile stays deleted: update changes nothing then.
        m_lists.update(edited);
    }
    m_showListEditor = false;
    emit editorChanged();
}

void TaskListPaneState::requestDeleteList(const TaskList& list)
{
    // Just the ID is kept, so deleteDialogTitle() reads the current name and copes with a list
    // that is gone by then.
    m_pendingDeleteID = list.id;
    m_showDeleteConfirm = true;
    emit deleteConfirmChanged(true);
}

QString TaskListPaneState::deleteDialogTitle() const
{
    if (const auto list = m_lists.list(m_pendingDeleteID))
        //: Title of the confirmation before a task list is deleted. %1: the list's name
        return tr("Delete “%1”?").arg(list->name);
    //: Title of the confirmation before a task list is deleted, when the list is already gone
    return tr("Delete list?");
}

void TaskListPaneState::confirmDeleteList()
{
    // Makes a second confirmation, or one after a cancel, do nothing.
    if (!m_pendingDeleteID)
        return;
    const QUuid id = *m_pendingDeleteID;
    m_lists.deleteList(id);
    m_pendingDeleteID.reset();
    // Leaves the pane of the deleted list for the overview; a selection of something else stays.
    if (m_selection.value() == TasksListSelection::custom(id))
        m_selection.set(TasksListSelection::Kind::lists);
}

// Drops the target alone; the shown flag falls in deleteDialogClosed(), which serves both answers.
void TaskListPaneState::cancelDeleteList() { m_pendingDeleteID.reset(); }

// Does not touch the pending ID, so the answer still works if it arrives after the dialog has
// closed. Closing twice signals once.
void TaskListPaneState::deleteDialogClosed()
{
    if (!m_showDeleteConfirm)
        return;
    m_showDeleteConfirm = false;
    emit deleteConfirmChanged(false);
}

void TaskListPaneState::backToLists() { m_selection.set(TasksListSelection::Kind::lists); }

void TaskListPaneState::openList(const TaskList& list) { m_selection.set(TasksListSelection::custom(list.id)); }

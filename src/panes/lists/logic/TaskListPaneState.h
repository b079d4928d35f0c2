#pragma once

#include "model/SmartList.h"
#include "model/Task.h"
#include "model/TaskList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class TaskListManager;
class TaskPaneSelection;

// What the list pane shows: one smart list, the overview of all lists, or
// one of the user's lists.
class TaskListPaneKind {
public:
    enum class Case { smart, overview, custom };

    static TaskListPaneKind smart(SmartList list);
    static TaskListPaneKind overview();
    static TaskListPaneKind custom(const QUuid& listID);
    // The pane's kind for a selection the pane shows; nothing for the day's
    // tasks and the templates.
    static std::optional<TaskListPaneKind> forSelection(const class TasksListSelection& selection);

    Case value() const { return m_case; }
    std::optional<SmartList> smartList() const { return m_smartList; }
    std::optional<QUuid> listID() const { return m_listID; }

    friend bool operator==(const TaskListPaneKind&, const TaskListPaneKind&) = default;

private:
    explicit TaskListPaneKind(Case c)
        : m_case(c)
    {
    }
    Case m_case;
    std::optional<SmartList> m_smartList;
    std::optional<QUuid> m_listID;
};
size_t qHash(const TaskListPaneKind& kind, size_t seed = 0) noexcept;

namespace listpane {

// The tasks of one user list, whatever their day or state, by start (or
// creation, without a start); equal keys keep the store's order.
QList<Task> customListTasks(const QList<Task>& tasks, const QUuid& listID);

// Which move items a list's menu offers, from its place in the user's order.
// A list missing from the order counts as the first.
struct ListMoves {
    bool earlier = false;
    bool later = false;
    friend bool operator==(const ListMoves&, const ListMoves&) = default;
};
ListMoves listMoves(const QList<TaskList>& lists, const QUuid& listID);

// The last user-perceived character of `text` (a flag or a skin-tone emoji
// stays whole); the text itself when it holds fewer than two.
QString lastCharacter(const QString& text);
// Without leading and trailing spaces and tabs; line breaks stay.
QString trimmedName(const QString& name);
// The list's emoji, or the stand-by emoji when it has none.
QString shownEmoji(const TaskList& list);
// The symbol of a smart list's segment, header and empty state.
QString smartSymbol(SmartList list);

} // namespace listpane

// The list pane's view state that its header, overview, list editor and
// delete confirmation share, with the operations that change it. Lists
// change only through the list store; the pane's selection through the
// drawer's selection.
class TaskListPaneState : public QObject {
    Q_OBJECT
public:
    TaskListPaneState(TaskListManager& lists, TaskPaneSelection& selection, QObject* parent = nullptr);

    static TaskList freshDraft();

    bool showListEditor() const { return m_showListEditor; }
    bool editorIsNew() const { return m_editorIsNew; }
    const TaskList& editorDraft() const { return m_editorDraft; }
    bool showDeleteConfirm() const { return m_showDeleteConfirm; }
    const std::optional<QUuid>& pendingDeleteID() const { return m_pendingDeleteID; }

    // --- The list editor ---
    void beginNewList();
    void beginEditList(const TaskList& list);
    void closeListEditor();
    void setDraftName(const QString& name);
    // The emoji field's change: two or more characters keep the last one.
    void keepLastEmojiCharacter(const QString& value);
    void selectEditorColor(int index);
    // Create / Save is offered while the trimmed name is not empty.
    bool canSaveListEditor() const;
    // Creates (and opens) or updates the list and closes the editor; nothing
    // while the name is blank.
    void saveListEditor();

    // --- Deleting a list ---
    void requestDeleteList(const TaskList& list);
    QString deleteDialogTitle() const;
    void confirmDeleteList();
    void cancelDeleteList();
    // The dialog went away, whichever way.
    void deleteDialogClosed();

    // --- Moving between lists ---
    void backToLists();
    void openList(const TaskList& list);

signals:
    // After any change of the editor's fields.
    void editorChanged();
    void deleteConfirmChanged(bool shown);

private:
    TaskListManager& m_lists;
    TaskPaneSelection& m_selection;
    bool m_showListEditor = false;
    bool m_editorIsNew = true;
    TaskList m_editorDraft = freshDraft();
    bool m_showDeleteConfirm = false;
    std::optional<QUuid> m_pendingDeleteID;
};

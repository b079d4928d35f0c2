#pragma once

#include "todos/TodoRecords.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class FaceButton;
class Popover;
class QLabel;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class SymbolButton;
class TodoItemRow;
class TodoListMenuButton;
class TodoManager;
class TodoNamePopoverContent;

// The to-do panel: one list at a time, its open items and, below a
// "Scheduled" divider, the items already dropped on the time grid; a field
// that adds items; the list menu and the default-duration menu in the header.
// The drawer holds only what is shown and typed; every change goes through
// the store, and the drawer redraws from the store's signals.
class TodoDrawerView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TodoManager* store = nullptr;
        AppTheme theme;
        // The close button; nothing when empty.
        std::function<void()> onClose;
    };

    explicit TodoDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~TodoDrawerView() override;

    std::optional<QUuid> selectedListID() const { return m_selectedListID; }
    // The chosen list, or the first one while none is chosen.
    std::optional<TodoList> selectedList() const;
    void selectList(const std::optional<QUuid>& listID);

    // Return in the entry field: adds the trimmed title to the shown list.
    void submitEntry();

    // The "New list" and "New group" popovers and their typed names.
    bool showsNewListPopover() const { return m_newList.shown; }
    bool showsNewGroupPopover() const { return m_newGroup.shown; }
    void setShowNewListPopover(bool shown);
    void setShowNewGroupPopover(bool shown);
    QString newListName() const { return m_newList.name; }
    QString newGroupName() const { return m_newGroup.name; }
    void setNewListName(const QString& name);
    void setNewGroupName(const QString& name);
    void createList();
    void createGroup();
    void deleteList(const QUuid& listID);
    // The open popover's content, for tests; null while closed.
    TodoNamePopoverContent* newListPopover() const;
    TodoNamePopoverContent* newGroupPopover() const;

    // Parts, for tests.
    QLineEdit* entryField() const { return m_entry; }
    TodoListMenuButton* listMenuButton() const { return m_listButton; }
    QMenu* listMenu() const { return m_listMenu; }
    FaceButton* durationButton() const { return m_durationButton; }
    QMenu* durationMenu() const { return m_durationMenu; }
    SymbolButton* closeButton() const { return m_close; }
    FaceButton* createListButton() const { return m_createListButton; }
    QList<TodoItemRow*> rows() const;
    // What the content area shows, top to bottom: "empty state", "no items",
    // "open: <title>", "scheduled divider", "scheduled: <title>".
    QStringList shownContent() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct NamePopover {
        bool shown = false;
        QString name;
        QPointer<Popover> popover;
        QPointer<TodoNamePopoverContent> content;
    };
    enum class PopoverKind { list, group };

    void buildHeader(QVBoxLayout* root);
    void buildContent(QVBoxLayout* root);
    void buildEntryRow(QVBoxLayout* root);
    void refresh();
    void refreshHeader(const std::optional<TodoList>& shown);
    void refreshRows(const std::optional<TodoList>& shown);
    NamePopover& popoverState(PopoverKind kind) { return kind == PopoverKind::list ? m_newList : m_newGroup; }
    void setPopoverShown(PopoverKind kind, bool shown);
    void cancelPopover(PopoverKind kind);

    TodoManager& m_store;
    AppTheme m_theme;
    std::function<void()> m_onClose;
    std::optional<QUuid> m_selectedListID;
    NamePopover m_newList;
    NamePopover m_newGroup;

    QWidget* m_header = nullptr;
    SymbolButton* m_close = nullptr;
    TodoListMenuButton* m_listButton = nullptr;
    QMenu* m_listMenu = nullptr;
    FaceButton* m_durationButton = nullptr;
    QMenu* m_durationMenu = nullptr;
    QWidget* m_scroll = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_emptyState = nullptr;
    FaceButton* m_createListButton = nullptr;
    QLineEdit* m_entry = nullptr;
    // Rows and the labels between them, in order.
    QList<QWidget*> m_contentParts;
};

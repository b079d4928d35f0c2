#pragma once

#include "todos/TodoRecords.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

class QMenu;
class TodoManager;

// The list menu's label: the shown list's group in small capitals above
// the list's name, and a chevron.
class TodoListMenuButton : public QAbstractButton {
    Q_OBJECT
public:
    TodoListMenuButton(const AppTheme& theme, QWidget* parent = nullptr);
    // An empty caption shows no caption line.
    void setTexts(const QString& caption, const QString& title);
    QString caption() const { return m_caption; }
    QString title() const { return m_title; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    QString m_caption;
    QString m_title;
};

// What the list menu's entries ask of the drawer.
struct TodoListMenuActions {
    std::function<void(const QUuid& listID)> select;
    std::function<void()> newList;
    std::function<void()> newGroup;
    std::function<void(const QUuid& listID)> deleteList;
};

// Fills `menu` with the grouped lists, "New list…", "New group…", and, for
// the shown list, the move and delete entries, then "Manage groups".
void fillTodoListMenu(
    QMenu& menu, TodoManager& store, const std::optional<TodoList>& shown, const TodoListMenuActions& actions);

// A name as a menu entry's text: "&" shown as itself, never as a shortcut mark.
QString menuEntryText(const QString& name);

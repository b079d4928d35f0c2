#pragma once

#include "analytics/logbook/Logbook.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

namespace logbook {

// The logbook's rows as a list model: the completed blocks or the ticked-off
// items the source, mode and search keep, in the order `filteredTasks` and
// `filteredTodos` give. A search or a chip only re-filters; a store change
// that keeps the same rows reports just the rows whose record changed, so a
// view remakes no more than it must.
class LogbookModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit LogbookModel(QObject* parent = nullptr);

    // The whole task list in store order, as the task store publishes it.
    void setTasks(const QList<Task>& tasks);
    // The ticked-off items, newest first.
    void setTodos(const QList<TodoManager::CompletedTodo>& todos);

    Source source() const { return m_source; }
    void setSource(Source source);
    FilterMode filterMode() const { return m_mode; }
    void setFilterMode(FilterMode mode);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The record of a row of the shown source.
    const Task& task(int row) const;
    const TodoManager::CompletedTodo& todo(int row) const;
    QUuid rowId(int row) const;
    // The row of a block or item among the shown rows; -1 when not shown.
    int rowOf(const QUuid& id) const;

    QList<Task> shownTasks() const;
    QList<TodoManager::CompletedTodo> shownTodos() const;

private:
    // Rows of the shown source, as positions in m_tasks or m_todos.
    QList<qsizetype> filteredRows() const;
    void refilter();

    QList<Task> m_tasks;
    // Positions in m_tasks of the completed blocks with an end, latest end first.
    QList<qsizetype> m_completed;
    QList<TodoManager::CompletedTodo> m_todos;
    Source m_source = Source::tasks;
    FilterMode m_mode = FilterMode::all;
    QString m_searchText;
    QList<qsizetype> m_rows;
};

} // namespace logbook

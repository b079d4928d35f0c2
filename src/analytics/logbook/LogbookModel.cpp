#include "analytics/logbook/LogbookModel.h"

#include <algorithm>
#include <limits>

namespace logbook {

namespace {

    // Timer mode drops tasks that are not timer tasks, scheduled mode drops those that are, and
    // any other mode keeps both.
    bool modeKeeps(FilterMode mode, const Task& task)
    {
        return !(mode == FilterMode::timer && !task.isTimerTask)
            && !(mode == FilterMode::scheduled && task.isTimerTask);
    }

    // An absent field never matches; it is not treated as empty text.
    bool optionalMatches(const std::optional<QString>& field, const QString& query)
    {
        return field && fieldMatches(*field, query);
    }

    bool taskMatches(const Task& task, const QString& query)
    {
        return fieldMatches(task.title, query) || optionalMatches(task.notes, query)
            || optionalMatches(task.transcript, query) || optionalMatches(task.delegationLog, query);
    }

    bool todoMatches(const TodoManager::CompletedTodo& todo, const QString& query)
    {
        return fieldMatches(todo.item.title, query) || fieldMatches(todo.listName, query)
            || (todo.groupName && fieldMatches(*todo.groupName, query));
    }

} // namespace

LogbookModel::LogbookModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void LogbookModel::setTasks(const QList<Task>& tasks)
{
    // m_rows still points into the old list, so both are kept to compare each row's former record
    // with its new one.
    const QList<Task> before = m_tasks;
    const QList<qsizetype> rowsBefore = m_rows;
    m_tasks = tasks;
    m_completed.clear();
    // Indexed by position in m_tasks, not by place in m_completed, so the sort can look up an end
    // by the position it is moving. Ends of 100, 300 and 100 at positions 0, 1 and 2 sort to 1, 0,
    // 2.
    QList<qint64> ends(m_tasks.size());
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        const Task& task = m_tasks.at(i);
        if (!task.isCompleted || !task.endTime)
            continue;
        ends[i] = task.endTime->toMSecsSinceEpoch();
        m_completed.append(i);
    }
    // Latest end first; equal ends keep store order.
    std::stable_sort(
        m_completed.begin(), m_completed.end(), [&ends](qsizetype a, qsizetype b) { return ends[a] > ends[b]; });
    // With lists shown, m_rows points into m_todos and stays valid; m_completed is already up to
    // date for a later setSource().
    if (m_source != Source::tasks)
        return;

    QList<qsizetype> rows = filteredRows();
    bool sameRows = rows.size() == rowsBefore.size();
    for (qsizetype r = 0; sameRows && r < rows.size(); ++r)
        sameRows = m_tasks.at(rows.at(r)).id == before.at(rowsBefore.at(r)).id;
    if (!sameRows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // The positions are replaced even though the ids match, because a task added or removed
    // elsewhere in the store can shift them.
    m_rows = std::move(rows);
    // Runs of changed rows, one signal each.
    for (int r = 0; r < rowCount(); ++r) {
        if (m_tasks.at(m_rows.at(r)) == before.at(rowsBefore.at(r)))
            continue;
        // If rows 1, 2 and 4 changed, this emits 1 to 2, resumes at row 3, then emits 4 to 4.
        int last = r;
        while (last + 1 < rowCount() && !(m_tasks.at(m_rows.at(last + 1)) == before.at(rowsBefore.at(last + 1))))
            ++last;
        emit dataChanged(index(r), index(last));
        r = last;
    }
}

void LogbookModel::setTodos(const QList<TodoManager::CompletedTodo>& todos)
{
    if (m_todos == todos)
        return;
    m_todos = todos;
    if (m_source == Source::lists)
        refilter();
}

void LogbookModel::setSource(Source source)
{
    if (m_source == source)
        return;
    m_source = source;
    refilter();
}

void LogbookModel::setFilterMode(FilterMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    // The mode applies to tasks only. While lists are shown it is just stored, and setSource()
    // applies it on switching back.
    if (m_source == Source::tasks)
        refilter();
}

void LogbookModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    refilter();
}

// Walks m_completed or m_todos in order, so the rows inherit that order without sorting. An empty
// query keeps every record that passes the mode.
QList<qsizetype> LogbookModel::filteredRows() const
{
    const QString query = searchQuery(m_searchText);
    QList<qsizetype> rows;
    if (m_source == Source::tasks) {
        rows.reserve(m_completed.size());
        for (qsizetype at : m_completed) {
            const Task& task = m_tasks.at(at);
            if (modeKeeps(m_mode, task) && (query.isEmpty() || taskMatches(task, query)))
                rows.append(at);
        }
    } else {
        rows.reserve(m_todos.size());
        for (qsizetype at = 0; at < m_todos.size(); ++at)
            if (query.isEmpty() || todoMatches(m_todos.at(at), query))
                rows.append(at);
    }
    return rows;
}

void LogbookModel::refilter()
{
    beginResetModel();
    m_rows = filteredRows();
    endResetModel();
}

int LogbookModel::rowCount(const QModelIndex& parent) const
{
    // A list has no child rows, hence 0 under a valid parent. The size is capped because Qt counts
    // rows in int.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_rows.size(), std::numeric_limits<int>::max()));
}

QVariant LogbookModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes before the unchecked row lookups below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_source == Source::tasks ? task(index.row()).title : todo(index.row()).item.title;
    case IdRole:
        return rowId(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> LogbookModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, QByteArrayLiteral("id"));
    return names;
}

// The reference points into m_tasks, so don't hold it across setTasks(). Callers must know that
// tasks are the shown source.
const Task& LogbookModel::task(int row) const
{
    Q_ASSERT(m_source == Source::tasks);
    return m_tasks.at(m_rows.at(row));
}

const TodoManager::CompletedTodo& LogbookModel::todo(int row) const
{
    Q_ASSERT(m_source == Source::lists);
    return m_todos.at(m_rows.at(row));
}

QUuid LogbookModel::rowId(int row) const { return m_source == Source::tasks ? task(row).id : todo(row).item.id; }

// Scans the shown rows from the top, so the cost grows with their number.
int LogbookModel::rowOf(const QUuid& id) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (rowId(row) == id)
            return row;
    return -1;
}

QList<Task> LogbookModel::shownTasks() const
{
    QList<Task> out;
    if (m_source != Source::tasks)
        return out;
    out.reserve(m_rows.size());
    for (qsizetype at : m_rows)
        out.append(m_tasks.at(at));
    return out;
}

QList<TodoManager::CompletedTodo> LogbookModel::shownTodos() const
{
    QList<TodoManager::CompletedTodo> out;
    if (m_source != Source::lists)
        return out;
    out.reserve(m_rows.size());
    for (qsizetype at : m_rows)
        out.append(m_todos.at(at));
    return out;
}

} // namespace logbook

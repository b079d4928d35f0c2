#pragma once

#include "analytics/logbook/Logbook.h"
#include "analytics/logbook/LogbookModel.h"
#include "ui/AppTheme.h"

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class FaceButton;
class HistoryTaskRow;
class LazyRowList;
class LogbookTodoRow;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TaskManager;
namespace analyticsui {
class SegmentBar;
}

// The Logbook panel: completed blocks or ticked-off to-do items, newest
// first, with a source switch, a search field and, for blocks, mode chips.
// It only reads the stores and follows their changes; its own state (source,
// mode, search text, open row) lives while the panel is shown. Rows are made
// only while they are in or near view.
class HistoryDrawerView : public QWidget {
    Q_OBJECT
public:
    using FilterMode = logbook::FilterMode;
    using Source = logbook::Source;

    struct Dependencies {
        TaskManager* tasks = nullptr;
        TodoManager* todos = nullptr;
        // Relative times are taken against its now when rows are built.
        Clock* clock = nullptr;
        AppTheme theme;
        // The close button; nothing when empty.
        std::function<void()> onClose;
    };

    explicit HistoryDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);

    Source source() const { return m_model.source(); }
    void setSource(Source source);
    FilterMode filterMode() const { return m_model.filterMode(); }
    void setFilterMode(FilterMode mode);
    QString searchText() const { return m_model.searchText(); }
    void setSearchText(const QString& text);
    std::optional<QUuid> expandedTaskID() const { return m_expandedTaskID; }
    // Opens the row of `taskID`, closing any other; the open row closes.
    void toggleExpanded(const QUuid& taskID);

    QList<Task> filteredTasks() const;
    QList<TodoManager::CompletedTodo> filteredTodos() const;

    // What is on screen, for tests and screenshots.
    QString countLine() const;
    // Empty while the list has rows.
    QString emptyLine() const;
    // The rows made now (those in and near view), top to bottom.
    QList<HistoryTaskRow*> taskRows() const;
    QList<LogbookTodoRow*> todoRows() const;
    const logbook::LogbookModel& model() const { return m_model; }
    LazyRowList* rowList() const { return m_rows; }
    bool showsModeChips() const;
    bool showsClearButton() const;
    QString searchPrompt() const;

private:
    void buildHeader(QVBoxLayout* root);
    void buildControls(QVBoxLayout* root);
    void refresh();
    void reloadTasks();
    void reloadTodos();
    QWidget* makeRow(int row, QWidget* parent);

    TaskManager& m_tasks;
    TodoManager& m_todos;
    Clock& m_clock;
    AppTheme m_theme;
    std::function<void()> m_onClose;

    logbook::LogbookModel m_model;
    // The to-do lists changed while another source was shown.
    bool m_todosStale = true;
    std::optional<QUuid> m_expandedTaskID;

    QLabel* m_count = nullptr;
    analyticsui::SegmentBar* m_sourceSwitch = nullptr;
    QLineEdit* m_search = nullptr;
    FaceButton* m_clear = nullptr;
    QWidget* m_chipRow = nullptr;
    analyticsui::SegmentBar* m_chips = nullptr;
    QWidget* m_emptyState = nullptr;
    QLabel* m_emptySymbol = nullptr;
    QLabel* m_emptyText = nullptr;
    LazyRowList* m_rows = nullptr;
};

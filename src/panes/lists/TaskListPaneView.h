#pragma once

#include "model/SmartList.h"
#include "model/Task.h"
#include "model/TaskList.h"
#include "panes/lists/ListEditor.h"
#include "panes/lists/logic/TaskListPaneState.h"
#include "panes/lists/logic/TaskRows.h"
#include "panes/lists/logic/TasksListSelection.h"
#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <optional>

class Clock;
class Defaults;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class SmartListCounts;
class TaskListManager;
class TaskManager;

// The count capsule of the list header.
class CountBadge : public QWidget {
public:
    CountBadge(qint64 count, const QColor& tint, QWidget* parent = nullptr);
    qint64 count() const { return m_count; }
    QColor tint() const { return m_tint; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_count;
    QColor m_tint;
};

// One list of the overview: colour bar, emoji, name and task count, its menu
// and a chevron; a click opens the list.
class OverviewRow : public QWidget {
    Q_OBJECT
public:
    OverviewRow(const TaskList& list, const QColor& color, QWidget* parent = nullptr);
    const TaskList& list() const { return m_list; }
    QColor color() const { return m_color; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TaskList m_list;
    QColor m_color;
    bool m_pressed = false;
};

// The list pane of the drawer's task pane: one smart list, one user list or
// the overview of all lists, under a header with the list's count, its menu
// and the way back. It presents the list editor and asks before a list is
// deleted. It changes the lists only through the list store and the pane
// only through the drawer's selection, and reads everything anew from the
// stores whenever they publish.
class TaskListPaneView : public QWidget {
    Q_OBJECT
public:
    using Kind = TaskListPaneKind;

    struct Dependencies {
        TaskPaneSelection* selection = nullptr;
        AppTheme appTheme;
        TaskManager* taskManager = nullptr;
        TaskListManager* listManager = nullptr;
        SmartListCounts* counts = nullptr;
        Defaults* defaults = nullptr;
        // The moment the smart lists are measured against; the task store's
        // clock when null.
        Clock* clock = nullptr;
        // Rows of the listed tasks; plain titles when empty.
        TaskRowsMaker makeTaskRows;
    };

    explicit TaskListPaneView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~TaskListPaneView() override;

    // Follows the selection while it names a list or the overview.
    const Kind& kind() const { return m_kind; }
    void setKind(const Kind& kind);
    TaskListPaneState& state() const { return *m_state; }

    // What is on show, for the views around and for tests.
    enum class Content { rows, empty, overview };
    Content content() const { return m_content; }
    // The tasks the rows show, in their order.
    const QList<Task>& shownTasks() const { return m_shownTasks; }
    struct EmptyState {
        QString icon;
        QString title;
        QString message;
        friend bool operator==(const EmptyState&, const EmptyState&) = default;
    };
    // The empty or missing-list state on show; nothing while it is not.
    std::optional<EmptyState> emptyState() const;
    // The header's texts left to right, its count badge and its buttons.
    QStringList headerTexts() const;
    CountBadge* headerBadge() const { return m_headerBadge; }
    QPushButton* newListButton() const { return m_newListButton; }
    QToolButton* backButton() const { return m_backButton; }
    QToolButton* headerMenuButton() const { return m_headerMenuButton; }
    QList<OverviewRow*> overviewRows() const { return m_overviewRows; }
    QWidget* listsEmptyState() const { return m_listsEmpty; }
    QLabel* unfiledLabel() const { return m_unfiledLabel; }
    QPushButton* createFirstListButton() const { return m_createFirst; }
    // The menu of one list as it would open now; the caller owns it.
    QMenu* listMenu(const TaskList& list, QWidget* parent = nullptr);
    ListEditor* listEditor() const { return m_editor; }
    Popover* editorPopover() const { return m_popover; }
    QMessageBox* deleteDialog() const { return m_deleteDialog; }

private:
    void refresh();
    void rebuildHeader();
    void showDetail();
    void showRows(const QList<Task>& tasks);
    void showEmpty(const QString& icon, const QString& title, const QString& message);
    void showOverview();
    QToolButton* makeMenuButton(const TaskList& list, QWidget* parent);
    // A ⋯ menu of the header or a row that is open now.
    QMenu* openMenu() const;
    void fillListMenu(QMenu* menu, const TaskList& list);
    QColor listColor(const TaskList& list) const;
    void editorShownChanged();
    void deleteConfirmChanged(bool shown);
    void clearLayout(QLayout* layout);

    TaskPaneSelection& m_selection;
    AppTheme m_theme;
    TaskManager& m_tasks;
    TaskListManager& m_lists;
    SmartListCounts& m_counts;
    Defaults& m_defaults;
    Clock& m_clock;
    TaskRowsMaker m_makeTaskRows;
    TaskListPaneState* m_state;
    Kind m_kind = Kind::overview();

    QHBoxLayout* m_header = nullptr;
    QStackedLayout* m_detail = nullptr;
    QScrollArea* m_rowsScroll = nullptr;
    TaskRows m_rows;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyMessage = nullptr;
    EmptyState m_emptyState;
    QScrollArea* m_overviewScroll = nullptr;
    QVBoxLayout* m_overview = nullptr;

    Content m_content = Content::overview;
    QList<Task> m_shownTasks;
    CountBadge* m_headerBadge = nullptr;
    QPushButton* m_newListButton = nullptr;
    QToolButton* m_backButton = nullptr;
    QToolButton* m_headerMenuButton = nullptr;
    QList<OverviewRow*> m_overviewRows;
    bool m_refreshDeferred = false;
    QWidget* m_listsEmpty = nullptr;
    QLabel* m_unfiledLabel = nullptr;
    QPushButton* m_createFirst = nullptr;
    QPointer<ListEditor> m_editor;
    QPointer<Popover> m_popover;
    QPointer<QMessageBox> m_deleteDialog;
};

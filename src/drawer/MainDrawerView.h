#pragma once

#include "drawer/BulkActionBar.h"
#include "drawer/DayListModel.h"
#include "drawer/DayTimeline.h"
#include "drawer/DayTimelineSection.h"
#include "drawer/FooterBar.h"
#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "panes/lists/logic/TaskRows.h"
#include "panes/lists/logic/TasksListSelection.h"
#include "ui/AppTheme.h"
#include "ui/DrawerState.h"

#include <QUuid>
#include <QWidget>
#include <functional>

class AppWindowMode;
class Defaults;
class DrawerEditMode;
class HeaderBarSection;
class ProgressOverlay;
class QAbstractScrollArea;
class QLabel;
class QStackedLayout;
class TaskManager;
class TimeGridView;
class TodoManager;
class WindowMovabilityController;
struct Template;

// The main drawer view: the drawer's day view. Header, the day's merged
// timeline (or the pane the selection names), the edit-mode bar and the
// bottom bar, with the day-progress panel laid over it on demand. What the
// list is made of is its DayListModel's, edit mode and the bulk actions are
// its DrawerEditMode's, the progress panel its ProgressOverlay's; the view
// lays them out, draws and forwards the user's taps. It changes tasks only
// through the store's operations.
class MainDrawerView : public QWidget {
    Q_OBJECT
public:
    using UsageRecorder = FooterBarSection::UsageRecorder;
    using Sources = DayListModel::Sources;

    // Each gets the drawer, for its selection and task rows, and returns a
    // widget the drawer then owns.
    struct PaneMakers {
        using Maker = std::function<QWidget*(MainDrawerView& drawer)>;
        // The strip above the pane that picks it.
        Maker makeSwitch;
        // One smart list, one user list or the overview of all lists.
        Maker makeListPane;
        Maker makeTemplatesPane;
    };

    struct Dependencies {
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        DrawerState* state = nullptr;
        AppWindowMode* windowMode = nullptr;
        // Clock, one-second tick, lists, row actions and panel makers;
        // without a clock the store's, without a tick one on that clock.
        TimelineEnvironment env;
        Sources sources;
        AppTheme theme;
        UsageRecorder recordUsage;
        std::function<void(const Task&)> onNotes;
        // To-do items dropped on the day grid are looked up and marked
        // scheduled here; without one the grid takes no drops.
        TodoManager* todos = nullptr;
        // Makers of the task pane's switch and panes, which other views
        // supply; stand-ins where empty.
        PaneMakers panes;
        // Inside the shell the background is the shell's to paint.
        bool paintsBackground = true;
        bool animate = true;
    };

    static constexpr int cornerRadius = 32;

    explicit MainDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~MainDrawerView() override;

    // --- Panels ---
    void openNewTaskEditor();
    void openEditor(const Task& task);
    void openPanel(ActivePanel::Kind kind);

    // --- Panes ---
    const TasksListSelection& selection() const { return m_selection->value(); }
    // The selection that the switch and the panes share.
    TaskPaneSelection* paneSelection() const { return m_selection; }
    // Rows like the day's, for a pane that lists tasks: they open the editor,
    // open notes and take part in edit mode.
    TaskRows makeTaskRows(QWidget* parent);
    void setSelection(const TasksListSelection& selection);
    void showTaskPane();
    // Puts the template on today plus `dayOffset` days, then shows the tasks.
    void applyTemplateFromPane(const Template& item, int dayOffset, bool skipConflicts);
    bool isGridShown() const { return m_showGridView; }
    void toggleGridView();
    // What Select All covers in the pane shown.
    QList<QUuid> selectableTaskIDs() const;

    // --- Quick task ---
    // A block of that length starting now; nothing below one second.
    void startInstantTask(int hours, int minutes);

    // Whether the window may be dragged by its background now.
    bool isWindowMovable() const;

    // --- The parts ---
    TaskManager& taskManager() const { return m_tasks; }
    DayListModel* dayList() const { return m_dayList; }
    DrawerEditMode* editMode() const { return m_editMode; }
    ProgressOverlay* progress() const { return m_progress; }
    HeaderBarSection* header() const { return m_header; }
    FooterBarSection* footer() const { return m_footer; }
    BulkActionBar* bulkBar() const { return m_bulkBar; }
    DayTimelineSection* timelineSection() const { return m_section; }
    // The day list's scrolling: the section itself.
    QAbstractScrollArea* timelineScroll() const { return m_scroll; }
    // The day's hour grid, shown in place of the list by the grid toggle.
    TimeGridView* gridView() const { return m_grid; }
    // The widget filling the middle now: the day list or a pane.
    QWidget* contentPane() const;
    // The strip that picks the pane; a stand-in without a maker.
    QWidget* paneSwitch() const { return m_switch; }
    QWidget* listPane() const { return m_listPane; }
    QWidget* templatesPane() const { return m_templatesPane; }
    // Why providers' events could not be fetched, one line each; hidden
    // while every provider's newest fetch worked.
    QLabel* calendarFailures() const { return m_calendarFailures; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshContent();
    void refreshChrome();
    QWidget* placeholderPane(const QString& symbol, const QString& title);

    TaskManager& m_tasks;
    DrawerState& m_state;
    TimelineEnvironment m_env;
    AppTheme m_theme;
    std::function<void(const Task&)> m_onNotes;
    bool m_paintsBackground;

    DayListModel* m_dayList = nullptr;
    DrawerEditMode* m_editMode = nullptr;
    ProgressOverlay* m_progress = nullptr;

    TaskPaneSelection* m_selection = nullptr;
    bool m_showGridView = false;
    QString m_timelineIdentity;

    HeaderBarSection* m_header = nullptr;
    QStackedLayout* m_panes = nullptr;
    QAbstractScrollArea* m_scroll = nullptr;
    DayTimelineSection* m_section = nullptr;
    TimeGridView* m_grid = nullptr;
    QWidget* m_switch = nullptr;
    QLabel* m_calendarFailures = nullptr;
    QWidget* m_templatesPane = nullptr;
    QWidget* m_listPane = nullptr;
    BulkActionBar* m_bulkBar = nullptr;
    FooterBarSection* m_footer = nullptr;
    WindowMovabilityController* m_movability = nullptr;
};

#pragma once

#include "drawer/BulkActionBar.h"
#include "drawer/DayTimeline.h"
#include "drawer/DayTimelineSection.h"
#include "drawer/FooterBar.h"
#include "drawer/TasksListSelection.h"
#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "ui/AppTheme.h"
#include "ui/DrawerState.h"

#include <QMap>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

class AppWindowMode;
class AppleCalendarManager;
class CalendlyManager;
class Defaults;
class EventViewModel;
class GoogleOAuthManager;
class HeaderBarSection;
class HiddenEventsStore;
class NotionCalendarManager;
class OutlookOAuthManager;
class ProgressDetailView;
class QScrollArea;
class QStackedLayout;
class TaskManager;
class TaskSelection;
class TimeGridView;
class WindowMovabilityController;
struct Template;

// The day view of the drawer: header, the day's merged timeline (or the
// pane the selection names), the edit-mode bar and the bottom bar, with the
// day-progress panel laid over it on demand. It observes the task store,
// the calendar providers, the Notion client, the hidden items and its
// settings, and changes tasks only through the store's operations.
class MainDrawerView : public QWidget {
    Q_OBJECT
public:
    using UsageRecorder = FooterBarSection::UsageRecorder;

    // Where the day's events, Notion to-dos and hidden items come from;
    // a missing source contributes nothing.
    struct Sources {
        GoogleOAuthManager* google = nullptr;
        AppleCalendarManager* apple = nullptr;
        OutlookOAuthManager* outlook = nullptr;
        CalendlyManager* calendly = nullptr;
        NotionCalendarManager* notion = nullptr;
        HiddenEventsStore* hidden = nullptr;
        // The app's shared providers and stores.
        static Sources shared();
    };

    struct Dependencies {
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        DrawerState* state = nullptr;
        AppWindowMode* windowMode = nullptr;
        // Clock, one-second tick, lists, row actions and panel makers.
        TimelineEnvironment env;
        Sources sources;
        AppTheme theme;
        UsageRecorder recordUsage;
        std::function<void(const Task&)> onNotes;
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
    const TasksListSelection& selection() const { return m_selection; }
    void setSelection(const TasksListSelection& selection);
    void showTaskPane();
    // Puts the template on today plus `dayOffset` days, then shows the tasks.
    void applyTemplateFromPane(const Template& item, int dayOffset, bool skipConflicts);
    bool isGridShown() const { return m_showGridView; }
    void toggleGridView();

    // --- The day's timeline ---
    QList<TimelineItem> combinedTimeline() const;
    daytimeline::FocusWindow focusWindow() const;
    QList<TimelineItem> timelineBeforeFocus() const;
    QList<TimelineItem> timelineInFocus() const;
    QList<TimelineItem> timelineAfterFocus() const;
    // What Select All covers: the day's tasks in the tasks pane, a list's
    // members in a list pane, nothing in the overviews.
    QList<QUuid> selectableTaskIDs() const;

    // --- Edit mode ---
    bool isEditMode() const { return m_isEditMode; }
    QSet<QUuid> selectedTaskIDs() const;
    TaskSelection* selectionModel() const { return m_selected; }
    void toggleEditMode();
    void finishEditing();
    void bulkShift(int minutes);
    void bulkComplete();
    void bulkDelete();
    static QList<BulkActionBar::ShiftOption> shiftOptions();

    // --- Quick task and progress ---
    // A block of that length starting now; nothing below one second.
    void startInstantTask(int hours, int minutes);
    bool isProgressDetailShown() const { return m_progressLayer != nullptr; }
    void setProgressDetailShown(bool shown);

    // Whether the window may be dragged by its background now.
    bool isWindowMovable() const;

    // Asks the calendar providers for the day's events, as on every showing.
    void refreshCalendars();

    HeaderBarSection* header() const { return m_header; }
    FooterBarSection* footer() const { return m_footer; }
    BulkActionBar* bulkBar() const { return m_bulkBar; }
    DayTimelineSection* timelineSection() const { return m_section; }
    QScrollArea* timelineScroll() const { return m_scroll; }
    // The day's hour grid, shown in place of the list by the grid toggle.
    TimeGridView* gridView() const { return m_grid; }
    // The widget filling the middle now: the day list or a pane stand-in.
    QWidget* contentPane() const;
    ProgressDetailView* progressDetail() const;
    QWidget* progressDimmer() const { return m_progressLayer; }

signals:
    void editModeChanged(bool editMode);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshContent();
    void refreshChrome();
    void setEditMode(bool editMode);
    void leaveEditMode();
    void record(const QString& name, const QMap<QString, QString>& properties);
    daytimeline::Sources gatherSources() const;
    DayTimelineSection::Shape shape() const;
    QWidget* placeholderPane(const QString& symbol, const QString& title);

    TaskManager& m_tasks;
    Defaults& m_defaults;
    DrawerState& m_state;
    AppWindowMode& m_windowMode;
    TimelineEnvironment m_env;
    Sources m_sources;
    AppTheme m_theme;
    UsageRecorder m_recordUsage;
    std::function<void(const Task&)> m_onNotes;
    bool m_paintsBackground;
    bool m_animate;

    // Without a Google provider the header's refresh talks to one of its own.
    GoogleOAuthManager* m_ownGoogle = nullptr;
    EventViewModel* m_eventsVM = nullptr;

    TasksListSelection m_selection;
    bool m_showGridView = false;
    bool m_isEditMode = false;
    TaskSelection* m_selected = nullptr;
    QString m_timelineIdentity;

    HeaderBarSection* m_header = nullptr;
    QStackedLayout* m_panes = nullptr;
    QScrollArea* m_scroll = nullptr;
    DayTimelineSection* m_section = nullptr;
    TimeGridView* m_grid = nullptr;
    QWidget* m_listsPane = nullptr;
    QWidget* m_templatesPane = nullptr;
    QWidget* m_listPane = nullptr;
    BulkActionBar* m_bulkBar = nullptr;
    FooterBarSection* m_footer = nullptr;
    WindowMovabilityController* m_movability = nullptr;
    QPointer<QWidget> m_progressLayer;
    QPointer<ProgressDetailView> m_progressDetail;
};

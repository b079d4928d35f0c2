#pragma once

#include "model/Task.h"
#include "model/Template.h"
#include "ui/AppTheme.h"
#include "ui/DrawerState.h"

#include <QMap>
#include <QString>
#include <functional>

class AppWindowMode;
class Clock;
class Defaults;
class QWidget;
class TaskManager;

// What every view the shell builds gets to work with.
struct ShellContext {
    AppTheme theme;
    DrawerState* state = nullptr;
    AppWindowMode* windowMode = nullptr;
    Defaults* defaults = nullptr;
    Clock* clock = nullptr;
    TaskManager* tasks = nullptr;
    // Opens a task's notes window. The schedule gets it empty when the
    // shell's creator gave none; the day view always gets a callable one.
    std::function<void(const Task&)> onNotes;
    // Records a usage event with text properties.
    std::function<void(const QString&, const QMap<QString, QString>&)> recordUsage;
    // A side panel drawn beside the day view: the shell already paints the
    // drawer's background behind it.
    bool embeddedInShell = false;
};

// The shell's callbacks for a side panel; each ends by writing the open panel.
struct PanelActions {
    // Every panel's close: back to the day view alone.
    std::function<void()> close;
    // The settings panel's calendar sync entry.
    std::function<void()> openCalendarSync;
    // The calendar sync page's back.
    std::function<void()> backToSettings;
    // A task tapped in the schedule opens its editor.
    std::function<void(const Task&)> openTask;
    // The template drawer's apply: the day is today plus `dayOffset` days.
    std::function<void(const Template&, int dayOffset, bool skipConflicts)> applyTemplate;
};

// The bottom bar's callbacks and flags; the shell's full-window schedule
// and the day view both build the bar with them.
struct FooterBarActions {
    std::function<void()> onTasksMode;
    std::function<void()> onScheduleMode;
    std::function<void()> onAnalyticsTap;
    std::function<void()> onHistoryTap;
    std::function<void()> onTodosTap;
    std::function<void()> onSettingsTap;
    std::function<void()> onPlus;
    std::function<void()> onGridToggle;
    std::function<void()> onEditToggle;
    bool isScheduleActive = false;
    bool isGridActive = false;
    bool isEditMode = false;
    bool showsTaskListTools = false;
};

// The views the shell is made of, by factory: the day view, one view per
// side panel and the bottom bar. Each subsystem plugs its own in (see
// installShellViews); until then the shell shows a plain placeholder, so
// the layout never has to change when a real view arrives.
class ShellViews {
public:
    using DayViewFactory = std::function<QWidget*(const ShellContext&)>;
    using PanelFactory = std::function<QWidget*(const ShellContext&, const ActivePanel&, const PanelActions&)>;
    using FooterBarFactory = std::function<QWidget*(const ShellContext&, const FooterBarActions&)>;

    // Placeholders everywhere.
    ShellViews();
    // With every installed view (installShellViews).
    static ShellViews& shared();

    void setDayView(DayViewFactory factory) { m_dayView = std::move(factory); }
    void setPanel(ActivePanel::Kind kind, PanelFactory factory) { m_panels.insert(kind, std::move(factory)); }
    void setFooterBar(FooterBarFactory factory) { m_footerBar = std::move(factory); }

    QWidget* makeDayView(const ShellContext& context) const;
    // Nothing for `none`.
    QWidget* makePanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions) const;
    QWidget* makeFooterBar(const ShellContext& context, const FooterBarActions& actions) const;

private:
    DayViewFactory m_dayView;
    QMap<ActivePanel::Kind, PanelFactory> m_panels;
    FooterBarFactory m_footerBar;
};

// Plugs the views each subsystem has built into `views`.
void installShellViews(ShellViews& views);

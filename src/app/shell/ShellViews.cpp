#include "app/shell/ShellViews.h"

#include "analytics/AnalyticsStore.h"
#include "analytics/drawer/AnalyticsDrawerView.h"
#include "analytics/drawer/HistoryDrawerView.h"
#include "app/shell/CalendarAccessWiring.h"
#include "app/shell/DrawerShellViews.h"
#include "app/shell/PlaceholderViews.h"
#include "app/shell/RowPanelWiring.h"
#include "app/shell/ScheduleWeekWiring.h"
#include "app/shell/SettingsCardWiring.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "drawer/RowPanels.h"
#include "editor/DetailsArea.h"
#include "editor/SubDrawerView.h"
#include "editor/details/ChecklistView.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/AttachmentManager.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "panes/todo/TodoDrawerView.h"
#include "schedule/WeekDrawerView.h"
#include "todos/TodoManager.h"

namespace {

// The task editor, for a new task or the task the panel carries.
QWidget* makeTaskEditorPanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions)
{
    SubDrawerView::Dependencies d;
    d.store = context.tasks;
    d.theme = context.theme;
    d.task = panel.task();
    d.onClose = actions.close;
    d.recordUsage = context.recordUsage;
    DetailsArea::Dependencies details;
    details.attachments = &AttachmentManager::shared();
    TaskManager* store = context.tasks;
    details.checklistEditor = [store](const QUuid& taskID, const AppTheme& theme) -> QWidget* {
        return new TaskChecklistEditor(taskID, theme, *store);
    };
    d.detailsArea = DetailsArea::factory(details);
    return new SubDrawerView(d);
}

// The store's calendar providers by kind: the store keeps them in the order
// the free-slot search reads, the schedule asks them in its own.
ScheduleCalendars scheduleCalendarsOf(const QList<const CalendarEventSource*>& providers)
{
    ScheduleCalendars calendars;
    for (const CalendarEventSource* source : providers) {
        if (dynamic_cast<const GoogleOAuthManager*>(source))
            calendars.google = source;
        else if (dynamic_cast<const OutlookOAuthManager*>(source))
            calendars.outlook = source;
        else if (auto* local = dynamic_cast<const AppleCalendarManager*>(source))
            // Fetching a day reads the calendar folder; the provider itself is
            // not const.
            calendars.local = const_cast<AppleCalendarManager*>(local);
        else if (dynamic_cast<const CalendlyManager*>(source))
            calendars.calendly = source;
        else if (dynamic_cast<const NotionCalendarManager*>(source))
            calendars.notion = source;
    }
    return calendars;
}

// The schedule drawer, made afresh each time the week panel opens. Its
// calendar sources are the store's.
QWidget* makeSchedulePanel(const ShellContext& context, const ActivePanel&, const PanelActions& actions)
{
    WeekDrawerView::Dependencies d;
    d.store = context.tasks;
    d.defaults = context.defaults;
    d.clock = context.clock;
    d.hidden = &HiddenEventsStore::shared();
    d.eventSources = scheduleDaySources(scheduleCalendarsOf(context.tasks->neighbours().calendars));
    d.theme = context.theme;
    d.onClose = actions.close;
    d.onTaskTap = actions.openTask;
    d.onNotes = context.onNotes;
    d.embeddedInShell = context.embeddedInShell;
    return makeScheduleDrawerWithWeek(d);
}

} // namespace

ShellViews::ShellViews()
    : m_dayView(&makePlaceholderDayView)
    , m_footerBar(&makePlaceholderFooterBar)
{
}

ShellViews& ShellViews::shared()
{
    static ShellViews* views = [] {
        auto* v = new ShellViews;
        installShellViews(*v);
        return v;
    }();
    return *views;
}

QWidget* ShellViews::makeDayView(const ShellContext& context) const { return m_dayView(context); }

QWidget* ShellViews::makePanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions) const
{
    if (panel.kind() == ActivePanel::Kind::none)
        return nullptr;
    const auto factory = m_panels.constFind(panel.kind());
    if (factory == m_panels.cend())
        return makePlaceholderPanel(context, panel, actions);
    return (*factory)(context, panel, actions);
}

QWidget* ShellViews::makeFooterBar(const ShellContext& context, const FooterBarActions& actions) const
{
    return m_footerBar(context, actions);
}

void installShellViews(ShellViews& views)
{
    // Each subsystem adds its views here as it arrives.
    installDrawerShellViews(views);
    views.setPanel(ActivePanel::Kind::calendarSync,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            return makeCalendarSyncPage(context.theme, context.defaults, actions.backToSettings);
        });
    views.setPanel(ActivePanel::Kind::taskEditor, &makeTaskEditorPanel);
    views.setPanel(ActivePanel::Kind::week, &makeSchedulePanel);

    views.setPanel(ActivePanel::Kind::settings,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            return makeSettingsPanel(context, actions);
        });
    views.setPanel(ActivePanel::Kind::templates,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            return makeTemplateDrawer(context, *context.tasks, actions.close, actions.applyTemplate);
        });
    views.setPanel(ActivePanel::Kind::todos,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            TodoDrawerView::Dependencies d;
            d.store = &TodoManager::shared();
            d.theme = context.theme;
            d.onClose = actions.close;
            return new TodoDrawerView(d);
        });
    views.setPanel(ActivePanel::Kind::analytics,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            AnalyticsDrawerView::Dependencies d;
            d.tasks = context.tasks;
            d.templates = &TemplateManager::shared();
            d.snapshots = &AnalyticsStore::shared();
            d.defaults = context.defaults;
            d.clock = context.clock;
            d.theme = context.theme;
            d.onClose = actions.close;
            d.embeddedInShell = context.embeddedInShell;
            return new AnalyticsDrawerView(d);
        });
    views.setPanel(ActivePanel::Kind::history,
        [](const ShellContext& context, const ActivePanel&, const PanelActions& actions) -> QWidget* {
            HistoryDrawerView::Dependencies d;
            d.tasks = context.tasks;
            d.todos = &TodoManager::shared();
            d.clock = context.clock;
            d.theme = context.theme;
            d.onClose = actions.close;
            return new HistoryDrawerView(d);
        });
    // The day view's task rows show these panels in their popovers.
    installRowPanels(RowPanels::shared());
}

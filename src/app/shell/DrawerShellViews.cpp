/*
 * Supplies the shell with the day view and the bottom bar, and builds the template drawer that
 * both the shell and the day view can show. The shell's context is unpacked into the dependencies
 * each view expects, with the shared stores filled in where the context has none. The day view's
 * panes are passed as factories that run later with the drawer as argument, so they capture copies
 * of what they need from the context. Helper objects the day view points to are made before it and
 * then become its children.
 */
#include "app/shell/DrawerShellViews.h"

#include "app/shell/ShellViews.h"
#include "drawer/FooterBar.h"
#include "drawer/MainDrawerView.h"
#include "drawer/RowPanels.h"
#include "drawer/TimelineActions.h"
#include "editor/EmojiColorSelector.h"
#include "model/Formatters.h"
#include "model/SmartList.h"
#include "model/TaskListManager.h"
#include "model/TemplateManager.h"
#include "panes/lists/TaskListPaneView.h"
#include "panes/lists/TasksListTypeSwitch.h"
#include "platform/Clock.h"
#include "ui/SecondTicker.h"

namespace {

// The task editor's emoji and colour chooser inside a template block editor:
// it shows each pick and reports it.
QWidget* makeEmojiColorField(const EmojiColorField& field, const AppTheme& theme, QWidget* parent)
{
    // The emoji and colour are set before the signals are connected, so filling in the initial
    // values reports nothing to the template editor.
    auto* selector = new EmojiColorSelector(taskColors(), theme, parent);
    selector->setEmoji(field.emoji);
    selector->setColorIndex(field.colorIndex);
    // `field` is captured by value because picks arrive long after the caller's reference may have
    // ended. The selector is updated first, so it already shows the pick when the callback runs.
    QObject::connect(selector, &EmojiColorSelector::emojiPicked, selector, [selector, field](const QString& emoji) {
        selector->setEmoji(emoji);
        if (field.onEmoji)
            field.onEmoji(emoji);
    });
    QObject::connect(selector, &EmojiColorSelector::colorPicked, selector, [selector, field](qint64 index) {
        selector->setColorIndex(index);
        if (field.onColor)
            field.onColor(index);
    });
    return selector;
}

// What the day view's rows call and tick on, kept as long as the view.
class DayViewParts : public QObject {
public:
    DayViewParts(TaskManager& tasks, StoreTimelineActions::Tracker track)
        : actions(tasks, std::move(track))
    {
    }
    StoreTimelineActions actions;
};

// The context's tasks and clock must both be set. Tasks are dereferenced for the row actions, and
// a null clock would not match the shared one and would be dereferenced for a new ticker.
QWidget* makeDayView(const ShellContext& context)
{
    MainDrawerView::Dependencies d;
    d.tasks = context.tasks;
    d.defaults = context.defaults;
    d.state = context.state;
    d.windowMode = context.windowMode;
    d.sources = MainDrawerView::Sources::shared();
    d.theme = context.theme;
    d.recordUsage = context.recordUsage;
    d.onNotes = context.onNotes;
    // The shell paints the drawer's background behind the day view.
    d.paintsBackground = false;
    d.env.defaults = context.defaults;
    d.env.clock = context.clock;
    // A shell on a clock of its own ticks on that clock.
    SecondTicker* ticker = context.clock == &Clock::shared() ? &SecondTicker::shared() : nullptr;
    // Still null here when the shell has a clock of its own; the ticker is made further down, once
    // there is an object to own it.
    d.env.ticker = ticker;
    d.env.lists = &TaskListManager::shared();
    d.env.panels = &RowPanels::shared();
    const AppTheme theme = context.theme;
    // These factories run after this function has returned, so the theme, defaults and clock are
    // copied in rather than reached through `context`.
    d.panes.makeSwitch = [theme](MainDrawerView& drawer) -> QWidget* {
        return new TasksListTypeSwitch(
            *drawer.paneSelection(), theme, TaskListManager::shared(), SmartListCounts::shared());
    };
    d.panes.makeListPane
        = [theme, defaults = context.defaults, clock = context.clock](MainDrawerView& drawer) -> QWidget* {
        TaskListPaneView::Dependencies pane;
        pane.selection = drawer.paneSelection();
        pane.appTheme = theme;
        pane.taskManager = &drawer.taskManager();
        pane.listManager = &TaskListManager::shared();
        pane.counts = &SmartListCounts::shared();
        pane.defaults = defaults;
        pane.clock = clock;
        // The row factory refers to the drawer itself, so the pane must not outlive the drawer
        // that made it.
        pane.makeTaskRows = [&drawer](QWidget* parent) { return drawer.makeTaskRows(parent); };
        return new TaskListPaneView(pane);
    };
    // Closing this pane returns the drawer to its task pane, and applying a template goes through
    // the drawer, unlike the shell's panel, which passes its own handlers to the same function.
    d.panes.makeTemplatesPane = [context](MainDrawerView& drawer) -> QWidget* {
        return makeTemplateDrawer(
            context, drawer.taskManager(), [&drawer] { drawer.showTaskPane(); },
            [&drawer](const Template& item, int dayOffset, bool skipConflicts) {
                drawer.applyTemplateFromPane(item, dayOffset, skipConflicts);
            });
    };

    // Made before the view, which then owns them.
    auto* parts = new DayViewParts(*context.tasks, [record = context.recordUsage](const QString& event) {
        // The tracker gives just an event name, so the usage recorder gets an empty property map;
        // without a recorder the event is dropped.
        if (record)
            record(event, {});
    });
    // This points into `parts`, which stays valid while the view's own destructor runs, because Qt
    // deletes child objects after that.
    d.env.actions = &parts->actions;
    // Parented to `parts`, so the private ticker goes away with the view; the shared ticker is not
    // owned here.
    if (!ticker)
        d.env.ticker = new SecondTicker(*context.clock, parts);
    auto* view = new MainDrawerView(d);
    parts->setParent(view);
    return view;
}

} // namespace

// The task manager is separate from the context so that a caller can choose it: the day view's
// pane hands in its drawer's manager. The context's own tasks pointer is not read here.
TemplateDrawerView* makeTemplateDrawer(const ShellContext& context, TaskManager& tasks, std::function<void()> onClose,
    TemplateDrawerModel::ApplyHandler onApply)
{
    TemplateDrawerView::Dependencies d;
    d.templates = &TemplateManager::shared();
    d.tasks = &tasks;
    d.defaults = context.defaults;
    d.clock = context.clock;
    d.theme = context.theme;
    d.onClose = std::move(onClose);
    d.onApplyTemplate = std::move(onApply);
    d.makeEmojiColorField = &makeEmojiColorField;
    return new TemplateDrawerView(d);
}

void installDrawerShellViews(ShellViews& views)
{
    views.setDayView(&makeDayView);
    views.setFooterBar([](const ShellContext& context, const FooterBarActions& actions) -> QWidget* {
        // Values are matched by position, so this order must follow the declaration in
        // FooterBarSection. A swapped pair of the same type would still compile and put an action
        // on the wrong button.
        FooterBarSection::Callbacks callbacks { actions.onTasksMode, actions.onScheduleMode, actions.onAnalyticsTap,
            actions.onHistoryTap, actions.onTodosTap, actions.onSettingsTap, actions.onPlus, actions.onGridToggle,
            actions.onEditToggle };
        FooterBarSection::State state { actions.isScheduleActive, actions.isGridActive, actions.isEditMode,
            actions.showsTaskListTools };
        // The defaults and the window mode are dereferenced, so a context used for this bar must
        // have both.
        return new FooterBarSection(
            context.theme, *context.defaults, *context.windowMode, context.recordUsage, callbacks, state);
    });
}

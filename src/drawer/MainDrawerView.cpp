/*
 * Builds the drawer's day view and keeps it in step with its models. The constructor fills gaps in
 * the environment, creates the models, then stacks header, pane switch, failure label, panes, bulk
 * bar and footer in one column. Taps run through callbacks into the edit mode, the store or
 * DrawerState, and change signals lead back into refresh or refreshChrome. One timeline feeds both
 * the list and the grid, while the visible pane, the bars and the window's movability are derived
 * from selection, edit mode, grid flag and active panel.
 */
#include "drawer/MainDrawerView.h"

#include "drawer/DrawerEditMode.h"
#include "drawer/DrawerSymbols.h"
#include "drawer/HeaderBar.h"
#include "drawer/ProgressOverlay.h"
#include "drawer/TimelineSectionView.h"
#include "drawer/WindowMovability.h"
#include "grid/TimeGridView.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "model/TemplateApplication.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SecondTicker.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Scales the colour's own alpha instead of replacing it: a colour at 0.5 with opacity 0.1 ends at
// 0.05.
QColor alpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The thin line under the header.
class Separator : public QWidget {
public:
    Separator(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(alpha(color, 0.1))
    {
        setFixedHeight(13);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The line is inset by 20 on both sides, so a width of 300 leaves 260, and it sits near
        // the middle of the fixed height of 13.
        p.fillRect(QRectF(20, 6, width() - 40, 0.5), m_color);
    }

private:
    QColor m_color;
};

} // namespace

// The tasks, state, defaults and windowMode pointers are dereferenced unchecked, so they must be
// set. The store and the state are kept as references and must outlive the view.
MainDrawerView::MainDrawerView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*d.tasks)
    , m_state(*d.state)
    , m_env(d.env)
    , m_theme(d.theme)
    , m_onNotes(d.onNotes)
    , m_paintsBackground(d.paintsBackground)
{
    registerDrawerSymbols();
    setObjectName(QStringLiteral("MainDrawerView"));
    Defaults& defaults = *d.defaults;
    if (!m_env.defaults)
        m_env.defaults = &defaults;
    if (!m_env.clock)
        m_env.clock = &m_tasks.clock();
    // This fallback comes after the clock's because the new ticker runs on that clock. A ticker
    // made here belongs to the view; a supplied one keeps its owner.
    if (!m_env.ticker)
        m_env.ticker = new SecondTicker(*m_env.clock, this);

    // The models come before any widget, since the header, the day section, the bulk bar and the
    // pane makers' use of the drawer all reach into them.
    m_selection = new TaskPaneSelection(this);
    m_dayList = new DayListModel(m_tasks, defaults, *m_env.clock, d.sources, this);
    m_editMode = new DrawerEditMode(m_tasks, d.recordUsage, this);
    m_progress = new ProgressOverlay(*this, m_tasks, defaults, *m_env.ticker, m_theme, d.animate);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    HeaderBarSection::Callbacks header;
    header.onProgressTap = [this] { m_progress->setShown(true); };
    header.quickTaskAction = [this](int hours, int minutes) { startInstantTask(hours, minutes); };
    header.refreshCalendars = [this] { m_dayList->refreshAllCalendars(); };
    m_header = new HeaderBarSection(m_tasks, defaults, *m_env.ticker, m_dayList->events(), m_theme, header, this);
    column->addWidget(m_header);
    column->addWidget(new Separator(m_theme.secondary, this));
    // The maker receives a half-built drawer: the selection, the models and the header exist, but
    // the section, grid, panes and footer are still null, so it must not use those yet.
    if (d.panes.makeSwitch) {
        m_switch = d.panes.makeSwitch(*this);
        m_switch->setParent(this);
    } else {
        m_switch = new QWidget(this);
        m_switch->hide();
    }
    column->addWidget(m_switch);

    // The events last seen stay in the list; this says which are stale.
    m_calendarFailures = plainwidgets::wrappedLabel(QString(), fonts::system(12), systemcolor::red(), this);
    m_calendarFailures->setObjectName(QStringLiteral("DrawerCalendarFailures"));
    m_calendarFailures->setContentsMargins(16, 6, 16, 6);
    const auto showFailures = [this] {
        const QStringList failures = m_dayList->calendarFailures();
        m_calendarFailures->setText(failures.join(QLatin1Char('\n')));
        m_calendarFailures->setVisible(!failures.isEmpty());
    };
    // Called once by hand because the signal reports only later changes. With the label as the
    // connection's context, the connection ends when the label is destroyed.
    showFailures();
    connect(m_dayList, &DayListModel::calendarFailuresChanged, m_calendarFailures, showFailures);
    column->addWidget(m_calendarFailures);

    auto* panes = new QWidget(this);
    m_panes = new QStackedLayout(panes);
    // The drawer's background shows through the list.
    m_section = new DayTimelineSection(m_env, m_theme, m_editMode->selectionModel(), panes);
    m_section->setPadding(QMargins(0, 0, 0, 8));
    m_section->setOnTaskTap([this](const Task& task) { openEditor(task); });
    m_section->setOnNotes([this](const Task& task) {
        if (m_onNotes)
            m_onNotes(task);
    });
    // The same object as m_section, held by its scroll-area type; refreshContent resets its
    // position through this pointer.
    m_scroll = m_section;
    m_panes->addWidget(m_scroll);
    TimeGridView::Dependencies grid;
    grid.tasks = &m_tasks;
    grid.defaults = &defaults;
    grid.clock = m_env.clock;
    grid.todos = d.todos;
    grid.theme = m_theme;
    grid.animate = d.animate;
    // Created without a parent. Adding it to the stacked layout below hands it to the panes
    // widget, and the same holds for the templates and list panes.
    m_grid = new TimeGridView(grid);
    m_grid->setOnTaskTap([this](const Task& task) { openEditor(task); });
    //: Stand-in for the templates pane where it is not available
    m_templatesPane = d.panes.makeTemplatesPane ? d.panes.makeTemplatesPane(*this)
                                                : placeholderPane(QStringLiteral("square.grid.2x2"), tr("Templates"));
    //: Stand-in for one task list where it is not available
    m_listPane = d.panes.makeListPane ? d.panes.makeListPane(*this)
                                      : placeholderPane(QStringLiteral("checklist"), tr("Tasks"));
    for (QWidget* pane : { static_cast<QWidget*>(m_grid), m_templatesPane, m_listPane })
        m_panes->addWidget(pane);
    // The stretch of 1 gives the panes the spare height, while the other rows keep to their own.
    column->addWidget(panes, 1);

    BulkActionBar::Callbacks bulk;
    bulk.onShift = [this](int minutes) { m_editMode->bulkShift(minutes); };
    bulk.onComplete = [this] { m_editMode->bulkComplete(); };
    bulk.onDelete = [this] { m_editMode->bulkDelete(); };
    bulk.onDone = [this] { m_editMode->finishEditing(); };
    m_bulkBar = new BulkActionBar(*m_editMode->selectionModel(), m_theme, DrawerEditMode::shiftOptions(), bulk, this);
    m_bulkBar->setContentsMargins(0, 0, 0, 6);
    column->addWidget(m_bulkBar);

    FooterBarSection::Callbacks footer;
    footer.onTasksMode = [this] { openPanel(ActivePanel::Kind::none); };
    footer.onScheduleMode = [this] { openPanel(ActivePanel::Kind::week); };
    footer.onAnalyticsTap = [this] { openPanel(ActivePanel::Kind::analytics); };
    footer.onHistoryTap = [this] { openPanel(ActivePanel::Kind::history); };
    footer.onTodosTap = [this] { openPanel(ActivePanel::Kind::todos); };
    footer.onSettingsTap = [this] { openPanel(ActivePanel::Kind::settings); };
    footer.onPlus = [this] { openNewTaskEditor(); };
    footer.onGridToggle = [this] { toggleGridView(); };
    footer.onEditToggle = [this] { m_editMode->toggleEditMode(); };
    FooterBarSection::State footerState;
    // Set only here; refreshChrome copies the footer's state before changing it, so this value
    // survives later updates.
    footerState.showsTaskListTools = true;
    m_footer = new FooterBarSection(m_theme, defaults, *d.windowMode, d.recordUsage, footer, footerState, this);
    column->addWidget(m_footer);

    m_movability = new WindowMovabilityController(this);

    // Connected only now that every widget exists, because the refresh functions use the bulk bar,
    // the footer and the movability controller without null checks.
    connect(m_dayList, &DayListModel::changed, this, &MainDrawerView::refresh);
    connect(m_editMode, &DrawerEditMode::editModeChanged, this, [this](bool editMode) {
        m_section->setEditMode(editMode);
        refreshChrome();
    });
    connect(&m_state, &DrawerState::activePanelChanged, this, &MainDrawerView::refreshChrome);
    // A new selection needs the full refresh and not just the chrome, since the IDs that Select
    // All covers depend on it.
    connect(m_selection, &TaskPaneSelection::changed, this, &MainDrawerView::refresh);

    refresh();
}

MainDrawerView::~MainDrawerView() = default;

// Builds a bare pane with a centred icon. The title is not drawn and serves only as the accessible
// name. The pane is returned without a parent, and the caller must put it in the stack.
QWidget* MainDrawerView::placeholderPane(const QString& symbol, const QString& title)
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("PanePlaceholder"));
    pane->setAccessibleName(title);
    auto* layout = new QVBoxLayout(pane);
    layout->addStretch(1);
    auto* icon = new QLabel(pane);
    icon->setPixmap(Symbols::pixmap(symbol, m_theme.secondary, 48, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addStretch(1);
    return pane;
}

// --- Panels ----------------------------------------------------------------

void MainDrawerView::openNewTaskEditor() { m_state.setActivePanel(ActivePanel::taskEditor()); }

// Only sets the state; the activePanelChanged connection then updates the footer and the window's
// movability.
void MainDrawerView::openEditor(const Task& task) { m_state.setActivePanel(ActivePanel::taskEditor(task)); }

void MainDrawerView::openPanel(ActivePanel::Kind kind) { m_state.setActivePanel(kind); }

// --- Panes -----------------------------------------------------------------

void MainDrawerView::setSelection(const TasksListSelection& selection) { m_selection->set(selection); }

// Builds rows that share the edit mode's selection model, so tasks selected here and in the day
// list form one selection for the bulk actions. The caller gets the widget together with a
// function that fills it.
TaskRows MainDrawerView::makeTaskRows(QWidget* parent)
{
    auto* rows = new TimelineSectionView(m_env, m_theme, parent);
    rows->setSelection(m_editMode->selectionModel());
    // The current mode is set directly because the connection below delivers only later changes.
    rows->setEditMode(m_editMode->isEditMode());
    rows->setOnTaskTap([this](const Task& task) { openEditor(task); });
    rows->setOnNotes([this](const Task& task) {
        if (m_onNotes)
            m_onNotes(task);
    });
    connect(m_editMode, &DrawerEditMode::editModeChanged, rows, &TimelineSectionView::setEditMode);
    // The returned function can outlive the widget. The guard turns null when the rows are
    // destroyed, and the call then does nothing.
    QPointer<TimelineSectionView> guard(rows);
    return { rows, [guard](const QList<Task>& tasks) {
                if (!guard)
                    return;
                QList<TimelineItem> entries;
                entries.reserve(tasks.size());
                for (const Task& task : tasks)
                    entries << TimelineItem::task(task);
                guard->setEntries(entries);
            } };
}

void MainDrawerView::showTaskPane() { setSelection(TasksListSelection::Kind::tasks); }

// Works from the drawer's clock, so an offset of 1 means the same time tomorrow. An offset that
// leaves the valid date range falls back to today.
void MainDrawerView::applyTemplateFromPane(const Template& item, int dayOffset, bool skipConflicts)
{
    const QDateTime now = m_env.clock->now();
    QDateTime day = now.addDays(dayOffset);
    if (!day.isValid())
        day = now;
    applyTemplate(m_tasks, item, day, skipConflicts);
    showTaskPane();
}

void MainDrawerView::toggleGridView()
{
    // The flag matters for the visible pane only under the tasks selection, but it outlasts a
    // visit to another pane, so the grid is back on return.
    m_showGridView = !m_showGridView;
    refreshChrome();
}

// --- The day list -----------------------------------------------------------

QList<QUuid> MainDrawerView::selectableTaskIDs() const { return m_dayList->selectableTaskIDs(selection()); }

void MainDrawerView::refresh()
{
    refreshContent();
    refreshChrome();
}

// Takes the merged timeline once and hands it to both list and grid, so switching between them
// needs no new data.
void MainDrawerView::refreshContent()
{
    const QList<TimelineItem> timeline = m_dayList->combinedTimeline();
    m_section->set(timeline, m_dayList->focusWindow(), m_dayList->shape());
    m_grid->setTimeline(timeline);
    // A block that comes, goes or moves starts the list at the top again;
    // a change inside a block keeps the place.
    const QString identity = daytimeline::identity(timeline);
    // The stored identity starts empty and is replaced only when it differs, so repeated refreshes
    // of an unchanged day leave the scroll position alone.
    if (identity != m_timelineIdentity) {
        m_timelineIdentity = identity;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_bulkBar->setAllTaskIDs(selectableTaskIDs());
}

QWidget* MainDrawerView::contentPane() const { return m_panes->currentWidget(); }

// Derives everything from current state, so it can be called at any time and repeatedly with the
// same result.
void MainDrawerView::refreshChrome()
{
    switch (selection().kind()) {
    case TasksListSelection::Kind::tasks:
        m_panes->setCurrentWidget(m_showGridView ? static_cast<QWidget*>(m_grid) : m_scroll);
        break;
    // Three kinds share one pane, which has to tell them apart itself through the shared
    // selection.
    case TasksListSelection::Kind::smart:
    case TasksListSelection::Kind::custom:
    case TasksListSelection::Kind::lists:
        m_panes->setCurrentWidget(m_listPane);
        break;
    case TasksListSelection::Kind::templates:
        m_panes->setCurrentWidget(m_templatesPane);
        break;
    }
    // The bar needs all three conditions: edit mode alone does not show it over the grid or in a
    // pane without tasks.
    m_bulkBar->setVisible(selection().showsTasks() && !m_showGridView && m_editMode->isEditMode());

    FooterBarSection::State footer = m_footer->state();
    footer.isScheduleActive = m_state.activePanel().kind() == ActivePanel::Kind::week;
    footer.isGridActive = m_showGridView;
    footer.isEditMode = m_editMode->isEditMode();
    m_footer->setState(footer);

    // Recomputed here because changes of the grid flag, the edit mode and the active panel all
    // lead to this function.
    m_movability->setMovable(isWindowMovable());
}

// --- Quick task -------------------------------------------------

void MainDrawerView::startInstantTask(int hours, int minutes)
{
    // Widening before multiplying keeps large values from overflowing int. One hour and 30 minutes
    // gives 3600 + 1800 = 5400 seconds, which is 90 minutes for the bucket below. Zero or negative
    // lengths return early and leave the dial open.
    const qint64 length = qint64(hours) * 3600 + qint64(minutes) * 60;
    if (length < 1)
        return;
    const QDateTime start = m_env.clock->now();
    QDateTime end = start.addSecs(length);
    // A length that runs past the valid date range yields a block that ends where it starts, not
    // one with an invalid end.
    if (!end.isValid())
        end = start;
    Task task;
    task.id = QUuid::createUuid();
    // The same title in every language.
    task.title = QStringLiteral("Instant Task");
    task.emoji = QStringLiteral("\u26A1\uFE0F");
    task.colorIndex = 0;
    // The bucket nearest to the block's length, so the editor shows it.
    task.durationIndex = nearestDurationBucket(length / 60);
    task.timeIndex = 0;
    // Creation and start share one reading of the clock, so they are exactly equal.
    task.createdAt = start;
    task.startTime = start;
    task.endTime = end;
    // Appended, saved after the debounce and queued for the cloud.
    m_tasks.addTask(task);
    m_header->setQuickTaskDialShown(false);
}

// --- Window and showing ------------------------------------------------------

bool MainDrawerView::isWindowMovable() const
{
    // All three must hold: list mode, no editing and no open panel. With any panel open, even the
    // week, the window stays put.
    return !m_showGridView && !m_editMode->isEditMode()
        && m_state.activePanel() == ActivePanel(ActivePanel::Kind::none);
}

void MainDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The day may have turned while the drawer was away.
    refresh();
    // Asked for after the refresh, so the list first shows what is already known; changes the
    // model reports later arrive through its changed signal.
    m_dayList->refreshCalendars();
}

void MainDrawerView::paintEvent(QPaintEvent*)
{
    if (!m_paintsBackground)
        return;
    QPainter p(this);
    paintDrawerBackground(p, QRectF(rect()), drawerBackgroundStyle(cornerRadius, m_theme, false));
}

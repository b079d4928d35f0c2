#include "drawer/MainDrawerView.h"

#include "calendars/apple/AppleCalendarManager.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "drawer/DrawerSymbols.h"
#include "drawer/EventViewModel.h"
#include "drawer/HeaderBar.h"
#include "drawer/ProgressDetailView.h"
#include "drawer/TaskSelection.h"
#include "drawer/WindowMovability.h"
#include "grid/TimeGridView.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/Formatters.h"
#include "model/SmartList.h"
#include "model/TaskManager.h"
#include "model/TemplateApplication.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppWindowMode.h"
#include "ui/SecondTicker.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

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
        p.fillRect(QRectF(20, 6, width() - 40, 0.5), m_color);
    }

private:
    QColor m_color;
};

// Dims the day view under the progress panel; a click on it (not on the
// panel) closes the panel.
class ProgressLayer : public QWidget {
public:
    ProgressLayer(const QColor& background, std::function<void()> onClick, QWidget* parent)
        : QWidget(parent)
        , m_dim(alpha(background, 0.55))
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("ProgressDimmer"));
    }
    QPointer<QWidget> panel;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_dim); }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (panel && panel->geometry().contains(event->position().toPoint()))
            return;
        if (m_onClick)
            m_onClick();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (panel)
            panel->setGeometry(rect());
    }

private:
    QColor m_dim;
    std::function<void()> m_onClick;
};

} // namespace

MainDrawerView::Sources MainDrawerView::Sources::shared()
{
    Sources s;
    s.google = &GoogleOAuthManager::shared();
    s.apple = &AppleCalendarManager::shared();
    s.outlook = &OutlookOAuthManager::shared();
    s.calendly = &CalendlyManager::shared();
    s.notion = &NotionCalendarManager::shared();
    s.hidden = &HiddenEventsStore::shared();
    return s;
}

MainDrawerView::MainDrawerView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*d.tasks)
    , m_defaults(*d.defaults)
    , m_state(*d.state)
    , m_windowMode(*d.windowMode)
    , m_env(d.env)
    , m_sources(d.sources)
    , m_theme(d.theme)
    , m_recordUsage(d.recordUsage)
    , m_onNotes(d.onNotes)
    , m_paintsBackground(d.paintsBackground)
    , m_animate(d.animate)
{
    registerDrawerSymbols();
    setObjectName(QStringLiteral("MainDrawerView"));
    if (!m_env.defaults)
        m_env.defaults = &m_defaults;
    if (!m_env.clock)
        m_env.clock = &Clock::shared();
    if (!m_env.ticker)
        m_env.ticker = &SecondTicker::shared();

    GoogleOAuthManager* google = m_sources.google;
    if (!google)
        google = m_ownGoogle = new GoogleOAuthManager(m_defaults, this);
    m_eventsVM = new EventViewModel(*google, this);
    m_selected = new TaskSelection(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    HeaderBarSection::Callbacks header;
    header.onProgressTap = [this] { setProgressDetailShown(true); };
    header.quickTaskAction = [this](int hours, int minutes) { startInstantTask(hours, minutes); };
    m_header = new HeaderBarSection(m_tasks, m_defaults, *m_env.ticker, *m_eventsVM, m_theme, header, this);
    column->addWidget(m_header);
    column->addWidget(new Separator(m_theme.secondary, this));

    auto* panes = new QWidget(this);
    m_panes = new QStackedLayout(panes);
    m_scroll = new QScrollArea(panes);
    m_scroll->setObjectName(QStringLiteral("DayTimelineScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scrolled = new QWidget;
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    scrolledColumn->setContentsMargins(0, 0, 0, 8);
    scrolledColumn->setSpacing(0);
    m_section = new DayTimelineSection(m_env, m_theme, m_selected, scrolled);
    m_section->setOnTaskTap([this](const Task& task) { openEditor(task); });
    m_section->setOnNotes([this](const Task& task) {
        if (m_onNotes)
            m_onNotes(task);
    });
    scrolledColumn->addWidget(m_section);
    scrolledColumn->addStretch(1);
    m_scroll->setWidget(scrolled);
    // The drawer's background shows through the list.
    m_scroll->viewport()->setAutoFillBackground(false);
    scrolled->setAutoFillBackground(false);
    m_panes->addWidget(m_scroll);
    TimeGridView::Dependencies grid;
    grid.tasks = &m_tasks;
    grid.defaults = &m_defaults;
    grid.clock = m_env.clock;
    grid.theme = m_theme;
    grid.animate = m_animate;
    m_grid = new TimeGridView(grid);
    m_grid->setOnTaskTap([this](const Task& task) { openEditor(task); });
    //: Stand-in for the overview of task lists where it is not available
    m_listsPane = placeholderPane(QStringLiteral("list.bullet"), tr("Lists"));
    //: Stand-in for the templates pane where it is not available
    m_templatesPane = placeholderPane(QStringLiteral("square.grid.2x2"), tr("Templates"));
    //: Stand-in for one task list where it is not available
    m_listPane = placeholderPane(QStringLiteral("checklist"), tr("Tasks"));
    for (QWidget* pane : {static_cast<QWidget*>(m_grid), m_listsPane, m_templatesPane, m_listPane})
        m_panes->addWidget(pane);
    column->addWidget(panes, 1);

    BulkActionBar::Callbacks bulk;
    bulk.onShift = [this](int minutes) { bulkShift(minutes); };
    bulk.onComplete = [this] { bulkComplete(); };
    bulk.onDelete = [this] { bulkDelete(); };
    bulk.onDone = [this] { finishEditing(); };
    m_bulkBar = new BulkActionBar(*m_selected, m_theme, shiftOptions(), bulk, this);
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
    footer.onEditToggle = [this] { toggleEditMode(); };
    FooterBarSection::State footerState;
    footerState.showsTaskListTools = true;
    m_footer = new FooterBarSection(m_theme, m_defaults, m_windowMode, m_recordUsage, footer, footerState, this);
    column->addWidget(m_footer);

    m_movability = new WindowMovabilityController(this);

    // Everything the day list is made of redraws it.
    connect(&m_tasks, &TaskManager::tasksChanged, this, &MainDrawerView::refresh);
    for (CalendarProvider* provider : std::initializer_list<CalendarProvider*>{
             m_sources.google, m_sources.apple, m_sources.outlook, m_sources.calendly})
        if (provider)
            connect(provider, &CalendarProvider::todaysEventsChanged, this, &MainDrawerView::refresh);
    if (m_sources.notion) {
        connect(m_sources.notion, &NotionCalendarManager::todaysEventsChanged, this, &MainDrawerView::refresh);
        connect(m_sources.notion, &NotionCalendarManager::todosChanged, this, &MainDrawerView::refresh);
    }
    if (m_sources.hidden)
        connect(m_sources.hidden, &HiddenEventsStore::itemsChanged, this, &MainDrawerView::refresh);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::dayStartMinutes.key() || key == settings::focusHoursEnabled.key()
            || key == settings::focusHoursStart.key() || key == settings::focusHoursEnd.key()
            || key == settings::use24HourClock.key())
            refresh();
    });
    connect(&m_state, &DrawerState::activePanelChanged, this, &MainDrawerView::refreshChrome);
    // A new account or calendar choice brings other events.
    connect(google, &GoogleOAuthManager::selectedAccountChanged, this,
            [google] { google->refreshTodaysEvents(); });
    connect(google, &GoogleOAuthManager::selectedCalendarIDsChanged, this,
            [google] { google->refreshTodaysEvents(); });

    refresh();
}

MainDrawerView::~MainDrawerView() = default;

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

void MainDrawerView::openNewTaskEditor()
{
    m_state.setActivePanel(ActivePanel::taskEditor());
}

void MainDrawerView::openEditor(const Task& task)
{
    m_state.setActivePanel(ActivePanel::taskEditor(task));
}

void MainDrawerView::openPanel(ActivePanel::Kind kind)
{
    m_state.setActivePanel(kind);
}

// --- Panes -----------------------------------------------------------------

void MainDrawerView::setSelection(const TasksListSelection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    refresh();
}

void MainDrawerView::showTaskPane()
{
    setSelection(TasksListSelection::Kind::tasks);
}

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
    m_showGridView = !m_showGridView;
    refreshChrome();
}

// --- The day's timeline ----------------------------------------------------

daytimeline::Sources MainDrawerView::gatherSources() const
{
    daytimeline::Sources s;
    s.tasks = m_tasks.tasks();
    for (const CalendarProvider* provider : std::initializer_list<const CalendarProvider*>{
             m_sources.google, m_sources.apple, m_sources.outlook, m_sources.calendly})
        s.calendarEvents << (provider ? provider->todaysEvents() : QList<GoogleCalendarEvent>());
    if (m_sources.notion) {
        s.notionEvents = m_sources.notion->todaysEvents();
        s.notionTodos = m_sources.notion->todos();
    }
    if (m_sources.hidden)
        s.hiddenIDs = m_sources.hidden->hiddenIDs();
    return s;
}

QList<TimelineItem> MainDrawerView::combinedTimeline() const
{
    return daytimeline::combine(gatherSources(), m_env.clock->now(), logicalday::dayStartMinutes(m_defaults));
}

daytimeline::FocusWindow MainDrawerView::focusWindow() const
{
    return daytimeline::focusWindow(m_env.clock->now(), settings::focusHoursStart.read(m_defaults),
                                    settings::focusHoursEnd.read(m_defaults));
}

QList<TimelineItem> MainDrawerView::timelineBeforeFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).before;
}

QList<TimelineItem> MainDrawerView::timelineInFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).inFocus;
}

QList<TimelineItem> MainDrawerView::timelineAfterFocus() const
{
    return daytimeline::slice(combinedTimeline(), focusWindow()).after;
}

QList<QUuid> MainDrawerView::selectableTaskIDs() const
{
    QList<QUuid> ids;
    switch (m_selection.kind()) {
    case TasksListSelection::Kind::smart: {
        const SmartListContext context(m_env.clock->now(), logicalday::dayStartMinutes(m_defaults));
        for (const Task& task : m_selection.smartList()->tasks(m_tasks.tasks(), context))
            ids << task.id;
        break;
    }
    case TasksListSelection::Kind::custom:
        for (const Task& task : m_tasks.tasks())
            if (task.listID && task.listID == m_selection.listID())
                ids << task.id;
        break;
    case TasksListSelection::Kind::tasks:
        // The tasks the pane shows, never other days' blocks: Select All and
        // Delete must not reach beyond the day on screen.
        ids = daytimeline::taskIDs(combinedTimeline());
        break;
    case TasksListSelection::Kind::lists:
    case TasksListSelection::Kind::templates:
        break;
    }
    return ids;
}

DayTimelineSection::Shape MainDrawerView::shape() const
{
    DayTimelineSection::Shape s;
    s.dayStartMinutes = logicalday::dayStartMinutes(m_defaults);
    s.use24HourClock = settings::use24HourClock.read(m_defaults);
    s.focusHoursEnabled = settings::focusHoursEnabled.read(m_defaults);
    s.focusHoursStart = settings::focusHoursStart.read(m_defaults);
    s.focusHoursEnd = settings::focusHoursEnd.read(m_defaults);
    return s;
}

void MainDrawerView::refresh()
{
    refreshContent();
    refreshChrome();
}

void MainDrawerView::refreshContent()
{
    const QList<TimelineItem> timeline = combinedTimeline();
    m_section->set(timeline, focusWindow(), shape());
    m_grid->setTimeline(timeline);
    // A block that comes, goes or moves starts the list at the top again;
    // a change inside a block keeps the place.
    const QString identity = daytimeline::identity(timeline);
    if (identity != m_timelineIdentity) {
        m_timelineIdentity = identity;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_bulkBar->setAllTaskIDs(selectableTaskIDs());
}

QWidget* MainDrawerView::contentPane() const
{
    return m_panes->currentWidget();
}

void MainDrawerView::refreshChrome()
{
    switch (m_selection.kind()) {
    case TasksListSelection::Kind::tasks:
        m_panes->setCurrentWidget(m_showGridView ? static_cast<QWidget*>(m_grid) : m_scroll);
        break;
    case TasksListSelection::Kind::smart:
    case TasksListSelection::Kind::custom:
        m_panes->setCurrentWidget(m_listPane);
        break;
    case TasksListSelection::Kind::lists:
        m_panes->setCurrentWidget(m_listsPane);
        break;
    case TasksListSelection::Kind::templates:
        m_panes->setCurrentWidget(m_templatesPane);
        break;
    }
    m_bulkBar->setVisible(m_selection.showsTasks() && !m_showGridView && m_isEditMode);

    FooterBarSection::State footer = m_footer->state();
    footer.isScheduleActive = m_state.activePanel().kind() == ActivePanel::Kind::week;
    footer.isGridActive = m_showGridView;
    footer.isEditMode = m_isEditMode;
    m_footer->setState(footer);

    m_movability->setMovable(isWindowMovable());
}

// --- Edit mode -------------------------------------------------------------

QSet<QUuid> MainDrawerView::selectedTaskIDs() const
{
    return m_selected->ids();
}

QList<BulkActionBar::ShiftOption> MainDrawerView::shiftOptions()
{
    return {
        //: Bulk action: push the selected blocks 15 minutes later
        {tr("+15m"), 15},
        //: Bulk action: push the selected blocks 30 minutes later
        {tr("+30m"), 30},
        //: Bulk action: push the selected blocks 1 hour later
        {tr("+1h"), 60},
        //: Bulk action: push the selected blocks 2 hours later
        {tr("+2h"), 120},
    };
}

void MainDrawerView::setEditMode(bool editMode)
{
    if (editMode == m_isEditMode)
        return;
    m_isEditMode = editMode;
    m_section->setEditMode(editMode);
    refreshChrome();
    emit editModeChanged(editMode);
}

void MainDrawerView::leaveEditMode()
{
    m_selected->setIds({});
    setEditMode(false);
}

void MainDrawerView::toggleEditMode()
{
    if (m_isEditMode)
        leaveEditMode();
    else
        setEditMode(true);
}

void MainDrawerView::finishEditing()
{
    leaveEditMode();
}

void MainDrawerView::bulkShift(int minutes)
{
    const QSet<QUuid> ids = m_selected->ids();
    m_tasks.shiftTasks(ids, minutes);
    leaveEditMode();
}

void MainDrawerView::bulkComplete()
{
    const QSet<QUuid> ids = m_selected->ids();
    record(QStringLiteral("task_bulk_completed"), {{QStringLiteral("count"), QString::number(ids.size())}});
    for (const QUuid& id : ids)
        m_tasks.completeTask(id);
    leaveEditMode();
}

void MainDrawerView::bulkDelete()
{
    const QSet<QUuid> ids = m_selected->ids();
    record(QStringLiteral("task_bulk_deleted"), {{QStringLiteral("count"), QString::number(ids.size())}});
    m_tasks.deleteTasks(ids);
    leaveEditMode();
}

void MainDrawerView::record(const QString& name, const QMap<QString, QString>& properties)
{
    if (m_recordUsage)
        m_recordUsage(name, properties);
}

// --- Quick task and progress -------------------------------------------------

void MainDrawerView::startInstantTask(int hours, int minutes)
{
    const qint64 length = qint64(hours) * 3600 + qint64(minutes) * 60;
    if (length < 1)
        return;
    const QDateTime start = m_env.clock->now();
    QDateTime end = start.addSecs(length);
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
    task.createdAt = start;
    task.startTime = start;
    task.endTime = end;
    // Appended, saved after the debounce and queued for the cloud.
    m_tasks.addTask(task);
    m_header->setQuickTaskDialShown(false);
}

ProgressDetailView* MainDrawerView::progressDetail() const
{
    return m_progressDetail;
}

void MainDrawerView::setProgressDetailShown(bool shown)
{
    if (shown == isProgressDetailShown())
        return;
    if (!shown) {
        QWidget* layer = m_progressLayer;
        m_progressLayer = nullptr;
        m_progressDetail = nullptr;
        layer->hide();
        layer->deleteLater();
        return;
    }
    auto* layer = new ProgressLayer(m_theme.background, [this] { setProgressDetailShown(false); }, this);
    auto* detail = new ProgressDetailView(m_tasks, m_defaults, *m_env.ticker, m_theme,
                                          [this] { setProgressDetailShown(false); }, layer);
    layer->panel = detail;
    layer->setGeometry(rect());
    detail->setGeometry(layer->rect());
    m_progressLayer = layer;
    m_progressDetail = detail;
    layer->show();
    layer->raise();
    if (m_animate) {
        // The panel comes down from the top edge.
        auto* slide = new QPropertyAnimation(detail, "pos", detail);
        slide->setDuration(380);
        slide->setEasingCurve(QEasingCurve::OutBack);
        slide->setStartValue(QPoint(0, -height() / 3));
        slide->setEndValue(QPoint(0, 0));
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// --- Window and showing ------------------------------------------------------

bool MainDrawerView::isWindowMovable() const
{
    return !m_showGridView && !m_isEditMode && m_state.activePanel() == ActivePanel(ActivePanel::Kind::none);
}

void MainDrawerView::refreshCalendars()
{
    GoogleOAuthManager& google = m_eventsVM->oauthManager();
    if (const std::optional<GoogleAccount> account = google.selectedAccount(); account && google.calendars().isEmpty()) {
        QPointer<GoogleOAuthManager> provider(&google);
        const GoogleAccount chosen = *account;
        google.fetchCalendars(chosen, [provider, chosen](QList<GoogleCalendar> calendars) {
            // The list may arrive on a network thread; the provider changes on the main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [provider, chosen, calendars = std::move(calendars)] {
                    if (!provider)
                        return;
                    provider->setCalendars(calendars);
                    if (!provider->selectedCalendarIDs().isEmpty())
                        return;
                    QSet<QString> all;
                    for (const GoogleCalendar& calendar : calendars)
                        all.insert(calendar.id);
                    provider->setSelectedCalendarIDs(all);
                    provider->saveSelectedCalendarIDs(all, chosen.id);
                },
                Qt::QueuedConnection);
        });
    }
    google.refreshTodaysEvents();
    if (m_sources.apple && m_sources.apple->isAuthorized())
        m_sources.apple->fetchTodaysEvents();
    if (m_sources.outlook && !m_sources.outlook->accounts().isEmpty())
        m_sources.outlook->refreshTodaysEvents();
}

void MainDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The day may have turned while the drawer was away.
    refresh();
    refreshCalendars();
}

void MainDrawerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_progressLayer)
        m_progressLayer->setGeometry(rect());
}

void MainDrawerView::paintEvent(QPaintEvent*)
{
    if (!m_paintsBackground)
        return;
    QPainter p(this);
    paintDrawerBackground(p, QRectF(rect()), drawerBackgroundStyle(cornerRadius, m_theme, false));
}

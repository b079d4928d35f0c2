/*
 * Shows a selected day, its week or its month, and keeps header title, pills and content widget in
 * step with m_selectedDay and m_mode. Day changes go through setSelectedDay and mode changes
 * through setMode; where the widget has to change, rebuildContent replaces it and ends in
 * refreshContent, which fills it with data. Signals from the store, the fetcher and the hidden
 * events take the lighter refresh path and leave the widget in place. Loading events is a separate
 * step: setSelectedDay does not fetch, so its callers do, and the results come back through
 * eventsChanged.
 */
#include "schedule/WeekDrawerView.h"

#include "calendars/hidden/HiddenEventsStore.h"
#include "grid/WeekDayTimeGrid.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "schedule/DayListView.h"
#include "schedule/MonthCalendarView.h"
#include "schedule/ScheduleHeader.h"
#include "schedule/WeekDayPill.h"
#include "schedule/model/MonthGrid.h"
#include "schedule/model/ScheduleDays.h"
#include "schedule/model/WeekCalendarFetcher.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/ThemeSurfaces.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

// The store and the defaults are dereferenced here, so neither may be null, and both must outlive
// the view because they are kept as references. A null clock falls back to the store's.
WeekDrawerView::WeekDrawerView(const Dependencies& dependencies, QWidget* parent)
    : QWidget(parent)
    , m_d(dependencies)
    , m_store(*dependencies.store)
    , m_defaults(*dependencies.defaults)
    , m_clock(dependencies.clock ? *dependencies.clock : dependencies.store->clock())
{
    // The fetcher gets plain pointers, while the shared pointers in m_d hold the sources. The
    // entries of m_d.eventSources must therefore stay as they are while the fetcher uses them.
    QList<DayEventSource*> sources;
    for (const std::shared_ptr<DayEventSource>& source : std::as_const(m_d.eventSources))
        sources << source.get();
    m_fetcher = new WeekCalendarFetcher(sources, this);
    m_selectedDay = logicalToday(m_defaults, m_clock);
    m_mode = schedulemode::read(m_defaults);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The export factory runs while the constructor is still at work. The selected day and the
    // mode are set by now, so the control can read them, but header() is still null and there are
    // no pills or content yet.
    m_header = new ScheduleHeader(m_d.theme, m_d.makeExportControl ? m_d.makeExportControl(*this) : nullptr, this);
    m_layout->addWidget(m_header);
    connect(m_header, &ScheduleHeader::modeChosen, this, &WeekDrawerView::setMode);
    connect(m_header, &ScheduleHeader::stepRequested, this, &WeekDrawerView::step);
    connect(m_header, &ScheduleHeader::closeRequested, this, [this] {
        if (m_d.onClose)
            m_d.onClose();
    });

    // The pill block: seven pills in a row that scrolls sideways, a divider below.
    m_pillBlock = new QWidget(this);
    auto* block = new QVBoxLayout(m_pillBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(0);
    auto* pills = new QWidget;
    m_pillRow = new QHBoxLayout(pills);
    m_pillRow->setContentsMargins(20, 4, 20, 4);
    m_pillRow->setSpacing(10);
    m_pillScroller = new ClearScrollArea(pills, m_pillBlock);
    block->addWidget(m_pillScroller);
    auto* divider = new HairlineDivider(systemcolor::withOpacity(m_d.theme.secondary, 0.3), m_pillBlock);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(20, 8, 20, 0);
    dividerRow->addWidget(divider);
    block->addLayout(dividerRow);
    m_layout->addWidget(m_pillBlock);

    connect(&m_store, &TaskManager::tasksChanged, this, [this] {
        refreshPills();
        refreshContent();
    });
    connect(m_fetcher, &WeekCalendarFetcher::eventsChanged, this, &WeekDrawerView::refreshEvents);
    if (m_d.hidden)
        connect(m_d.hidden, &HiddenEventsStore::itemsChanged, this, &WeekDrawerView::refreshEvents);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        // A new day start moves the bounds of every logical day. The pills and some content
        // widgets were given their day or the day start when they were made, so refreshing them is
        // not enough.
        if (key == settings::dayStartMinutes.key()) {
            rebuildPills();
            rebuildContent();
        } else if (key == settings::use24HourClock.key()) {
            refreshContent();
        }
    });

    rebuildPills();
    rebuildContent();
    // Week and month mode start without a fetch; setMode makes it once a mode with pills is
    // entered.
    if (showsPills())
        fetchSelectedDay();
}

WeekDrawerView::~WeekDrawerView() = default;

QDateTime WeekDrawerView::logicalToday(const Defaults& defaults, const Clock& clock)
{
    return scheduledays::logicalToday(clock.now(), logicalday::dayStartMinutes(defaults));
}

int WeekDrawerView::dayStartMinutes() const { return logicalday::dayStartMinutes(m_defaults); }

bool WeekDrawerView::use24HourClock() const { return settings::use24HourClock.read(m_defaults); }

QList<QDateTime> WeekDrawerView::weekDays() const
{
    return scheduledays::weekDays(m_selectedDay, dayStartMinutes(), m_d.firstWeekday);
}

QString WeekDrawerView::rangeTitle() const { return scheduledays::rangeTitle(m_mode, m_selectedDay, weekDays()); }

QList<Task> WeekDrawerView::dayTasks() const
{
    return scheduledays::dayTasks(DayIndex::of(m_store), m_selectedDay, dayStartMinutes());
}

QList<GoogleCalendarEvent> WeekDrawerView::visibleEvents() const
{
    return scheduledays::visibleEvents(m_fetcher->events(), m_d.hidden ? m_d.hidden->hiddenIDs() : QSet<QString>());
}

// This and the next two accessors go by the type of m_content. qobject_cast gives null for a null
// pointer or another type, so callers test the result instead of looking at m_mode.
WeekDayTimeGrid* WeekDrawerView::dayGrid() const { return qobject_cast<WeekDayTimeGrid*>(m_content); }

DayListView* WeekDrawerView::dayList() const { return qobject_cast<DayListView*>(m_content); }

MonthCalendarView* WeekDrawerView::monthView() const { return qobject_cast<MonthCalendarView*>(m_content); }

void WeekDrawerView::setMode(ScheduleViewMode mode)
{
    // Written before the early return, so choosing the mode already shown still stores it.
    schedulemode::write(m_defaults, mode);
    if (m_mode == mode)
        return;
    // Has to be read before m_mode changes, because showsPills looks at m_mode. Going from month
    // to day fetches; going from day to list does not, as the fetcher was already asked for that
    // day.
    const bool hadPills = showsPills();
    m_mode = mode;
    rebuildContent();
    // The pills come on screen again: their day's events are fetched.
    if (showsPills() && !hadPills)
        fetchSelectedDay();
    emit modeChanged(mode);
}

void WeekDrawerView::step(int n)
{
    const std::optional<QDateTime> day = scheduledays::step(m_mode, m_selectedDay, n, dayStartMinutes());
    if (!day)
        return;
    setSelectedDay(*day);
    fetchSelectedDay();
}

void WeekDrawerView::selectDay(const QDateTime& day)
{
    // Does nothing when the day is already selected, but the fetch below still runs, so tapping
    // the selected pill loads its events again.
    setSelectedDay(day);
    fetchSelectedDay();
}

void WeekDrawerView::dropTask(const Task& task, const QDateTime& day)
{
    // The move comes first, so that content rebuilt by selectDay reads the store after it. If the
    // task lands on the day already selected, nothing is rebuilt there and the new tasks show only
    // through the tasksChanged connection.
    m_store.moveTask(task.id, scheduledays::dropStart(task, day, dayStartMinutes()));
    selectDay(day);
}

void WeekDrawerView::openDayFromMonth(const QDateTime& day)
{
    // The day is set before the mode, so the day grid is built for the new day. Coming from the
    // month, setMode does the fetch because the pills reappear; in day mode it would return early,
    // hence the direct fetch.
    setSelectedDay(day);
    if (m_mode == ScheduleViewMode::day)
        fetchSelectedDay();
    else
        setMode(ScheduleViewMode::day);
}

// The one place that changes the selected day after construction. Choosing the same day again
// emits nothing and rebuilds nothing.
void WeekDrawerView::setSelectedDay(const QDateTime& day)
{
    if (day == m_selectedDay)
        return;
    // Taken before the assignment, since weekDays depends on m_selectedDay. Moving from Wednesday
    // to Thursday of one week gives equal lists and only re-marks the pills; crossing into another
    // week needs new ones.
    const QList<QDateTime> before = weekDays();
    m_selectedDay = day;
    if (weekDays() != before)
        rebuildPills();
    else
        refreshPills();
    // The day grid and the list start afresh for each day; the week grid
    // keeps its own week.
    if (m_mode != ScheduleViewMode::week)
        rebuildContent();
    // Week mode skips rebuildContent, which otherwise sets the title, so it is set here for that
    // case.
    m_header->setTitle(rangeTitle());
    emit selectedDayChanged(day);
}

void WeekDrawerView::fetchSelectedDay() { m_fetcher->fetch(m_selectedDay); }

void WeekDrawerView::rebuildPills()
{
    // A pill may be running its own handler: delete it afterwards.
    for (WeekDayPill* pill : std::as_const(m_pills)) {
        // deleteLater leaves the pill alive until control is back in the event loop; hiding it
        // takes it off the screen at once.
        pill->hide();
        pill->deleteLater();
    }
    m_pills.clear();
    // takeAt hands the layout item to the caller. Deleting the item does not delete the pill in
    // it, which deleteLater takes care of.
    while (QLayoutItem* item = m_pillRow->takeAt(0))
        delete item;
    m_pillRow->addStretch(1);
    for (const QDateTime& day : weekDays()) {
        auto* pill = new WeekDayPill(day, m_d.theme, m_pillRow->parentWidget());
        pill->onTap = [this](const QDateTime& d) { selectDay(d); };
        pill->onDrop = [this](const Task& t, const QDateTime& d) { dropTask(t, d); };
        m_pillRow->addWidget(pill);
        m_pills << pill;
    }
    m_pillRow->addStretch(1);
    if (!m_pills.isEmpty())
        m_pillScroller->setFixedHeight(m_pills.first()->sizeHint().height() + 8);
    refreshPills();
}

void WeekDrawerView::refreshPills()
{
    const int dayStart = dayStartMinutes();
    const DayIndex& index = DayIndex::of(m_store);
    for (WeekDayPill* pill : std::as_const(m_pills)) {
        // Compares exact moments, not dates: a pill is marked only if m_selectedDay equals the
        // very value weekDays gave it.
        pill->setSelected(pill->day() == m_selectedDay);
        pill->setHasTasks(scheduledays::hasTasks(index, pill->day(), dayStart));
    }
}

void WeekDrawerView::rebuildContent()
{
    if (m_content) {
        // The old widget may be the sender of the click that led here, as with a month cell, so it
        // is hidden now and deleted later. The pointer must be cleared too, because week mode
        // tests it below to decide on the placeholder.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_pillBlock->setVisible(showsPills());
    m_header->setTitle(rangeTitle());
    m_header->setMode(m_mode);

    switch (m_mode) {
    case ScheduleViewMode::day: {
        WeekDayTimeGrid::Dependencies d;
        d.tasks = &m_store;
        d.defaults = &m_defaults;
        d.clock = &m_clock;
        d.theme = m_d.theme;
        d.animate = m_d.animate;
        auto* grid = new WeekDayTimeGrid(d, m_selectedDay, this);
        grid->setContentsMargins(8, 0, 8, 0);
        grid->setOnTaskTap(m_d.onTaskTap);
        m_content = grid;
        break;
    }
    case ScheduleViewMode::list: {
        auto* list = new DayListView(m_store, m_clock, m_selectedDay, m_d.theme, use24HourClock(), this);
        list->onTaskTap = m_d.onTaskTap;
        list->onNotes = m_d.onNotes;
        m_content = list;
        break;
    }
    case ScheduleViewMode::week:
        if (m_d.makeWeekGrid) {
            WeekGridContext context;
            context.store = &m_store;
            context.defaults = &m_defaults;
            context.clock = &m_clock;
            context.theme = m_d.theme;
            context.dayStartMinutes = dayStartMinutes();
            context.onTaskTap = m_d.onTaskTap;
            m_content = m_d.makeWeekGrid(context);
        }
        if (!m_content) {
            auto* placeholder = new QLabel(schedulemode::title(ScheduleViewMode::week), this);
            placeholder->setObjectName(QStringLiteral("WeekGridPlaceholder"));
            placeholder->setAlignment(Qt::AlignCenter);
            placeholder->setFont(fonts::rounded(15, QFont::DemiBold));
            QPalette palette = placeholder->palette();
            palette.setColor(QPalette::WindowText, m_d.theme.secondary);
            placeholder->setPalette(palette);
            m_content = placeholder;
        }
        break;
    case ScheduleViewMode::month: {
        auto* month = new MonthCalendarView(m_d.theme, m_d.firstWeekday, this);
        month->setOnSelectDay([this](const QDateTime& day) { openDayFromMonth(day); });
        m_content = month;
        break;
    }
    }
    // A widget from the factory may come without a parent; this makes the view its owner. Qt hides
    // a widget when it is given a new parent, and a child added to a visible parent starts hidden,
    // so show() has to follow.
    m_content->setParent(this);
    m_layout->addWidget(m_content, 1);
    m_content->show();
    refreshContent();
}

// Fills the current widget without replacing it. Week mode matches none of the branches: its grid
// was handed the store and the defaults to read for itself.
void WeekDrawerView::refreshContent()
{
    if (WeekDayTimeGrid* grid = dayGrid()) {
        grid->setTasks(dayTasks());
        grid->setCalendarEvents(visibleEvents());
    } else if (DayListView* list = dayList()) {
        list->setUse24Hour(use24HourClock());
        list->setTasks(dayTasks());
    } else if (MonthCalendarView* month = monthView()) {
        month->setContent(MonthGrid::build(m_selectedDay, DayIndex::of(m_store), dayStartMinutes(), m_d.firstWeekday,
                              m_clock.now().date()),
            use24HourClock());
    }
}

void WeekDrawerView::refreshEvents()
{
    // Only the day grid takes events. Those that arrive in list mode stay in the fetcher, and
    // refreshContent hands them over when a day grid is next built.
    if (WeekDayTimeGrid* grid = dayGrid())
        grid->setCalendarEvents(visibleEvents());
}

void WeekDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Dragging a block onto a pill must never move the window instead: the
    // window flag the day view sets for its background drags (a dynamic
    // property) is cleared once the drawer sits in its window.
    QTimer::singleShot(0, this, [this] {
        // window() returns the view itself when it has no window around it, and then there is
        // nothing to clear. The zero timer lets code that sets the property during the same turn
        // run first, and it is dropped if the view is destroyed before it fires.
        if (QWidget* host = window(); host && host != this)
            host->setProperty("movableByWindowBackground", false);
    });
}

void WeekDrawerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintDrawerBackground(p, QRectF(rect()), drawerBackgroundStyle(32, m_d.theme, m_d.embeddedInShell));
}

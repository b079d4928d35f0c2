/*
 * Shows one week as a header above a scrolled row of day columns, and moves task blocks between
 * the days. setSelectedDay works out the week and rebuilds the columns only when its days change;
 * refreshTasks then fills them, and does so again whenever the store changes. The columns' drag
 * callbacks feed m_crossDrag, which the marks layer paints as a ghost and refreshDragLooks passes
 * back to the columns, until a drop is committed to the store or the drag is cancelled. The
 * header, content and marks read the grid's members through a reference, so the grid must repaint
 * them after changing its state.
 */
#include "schedule/week/WeekCalendarGridView.h"

#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "schedule/week/CalendarDayColumn.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace weekgrid;

namespace {

// The now line and the pill follow m_now, so they can trail the clock by up to about this long.
constexpr int clockTickMs = 30 * 1000;

QColor alpha(QColor color, qreal opacity) { return systemcolor::withOpacity(std::move(color), opacity); }

QToolButton* weekButton(const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(26, 22);
    button->setIconSize(QSize(11, 11));
    // The icon's colour depends on the theme, so only the symbol's name is kept here and
    // applyTheme makes the icon from it each time.
    button->setProperty("symbol", symbol);
    return button;
}

} // namespace

// The month, the seven day headers and the two week buttons.
class WeekGridHeader : public QWidget {
public:
    explicit WeekGridHeader(WeekCalendarGridView& grid)
        : QWidget(&grid)
        , m_grid(grid)
        , m_previous(weekButton(QStringLiteral("chevron.left"), this))
        , m_next(weekButton(QStringLiteral("chevron.right"), this))
    {
        setFixedHeight(int(headerHeight));
        //: Button of the week grid that shows the week before.
        m_previous->setAccessibleName(WeekCalendarGridView::tr("Previous week"));
        //: Button of the week grid that shows the week after.
        m_next->setAccessibleName(WeekCalendarGridView::tr("Next week"));
        // The buttons are placed by hand, below the month text that ends at 4 + 18 = 22. The
        // second one starts at 4 + 26 + 4 = 34, leaving a gap of four.
        m_previous->move(4, 26);
        m_next->move(4 + 26 + 4, 26);
    }

    QToolButton* previous() const { return m_previous; }
    QToolButton* next() const { return m_next; }

    void applyTheme(const AppTheme& theme)
    {
        for (QToolButton* b : { m_previous, m_next }) {
            b->setIcon(Symbols::icon(b->property("symbol").toString(), theme.secondary, 11));
            // The colour is written with its alpha; the plain name would drop it and make the
            // button's background opaque.
            b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 6px; border: none; }")
                                 .arg(alpha(theme.card, 0.5).name(QColor::HexArgb)));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        static const DateFormat month = DateFormat::withPattern(QStringLiteral("LLL"));
        static const DateFormat weekday = DateFormat::withPattern(QStringLiteral("EEE"));
        static const DateFormat dayNumber = DateFormat::withPattern(QStringLiteral("d"));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppTheme& theme = m_grid.m_theme;
        const QList<QDateTime>& days = m_grid.m_days;
        const double colW = WeekGridGeometry::columnWidth(width(), int(days.size()));

        p.setFont(fonts::rounded(11, QFont::DemiBold));
        p.setPen(theme.secondary);
        // The month is that of the week's first day, so a week that starts on the last day of a
        // month shows that month and not the next.
        p.drawText(QRectF(10, 4, labelWidth - 10, 18), Qt::AlignLeft | Qt::AlignVCenter,
            days.isEmpty() ? QString() : month.format(days.first()));

        // Read from the clock at each paint; the timer's repaint is what moves the mark to the
        // next day after midnight.
        const QDate today = m_grid.m_clock.now().toLocalTime().date();
        for (int i = 0; i < days.size(); ++i) {
            // Uses the same sum as the content's relayout, the label column plus i day widths, to
            // stand over day i.
            const QRectF cell(labelWidth + i * colW, 0, colW, headerHeight);
            const bool isToday = days[i].toLocalTime().date() == today;
            if (isToday)
                p.fillRect(cell, alpha(theme.foreground, 0.05));
            p.setFont(fonts::rounded(10, QFont::DemiBold));
            // Today's weekday stands on the faint tint, not on the disc:
            // white there could hardly be read on a light theme.
            p.setPen(isToday ? theme.foreground : theme.secondary);
            p.drawText(QRectF(cell.left(), 4, colW, 16), Qt::AlignCenter, weekday.format(days[i]));
            const QRectF disc(cell.center().x() - 13, 21, 26, 26);
            if (isToday) {
                p.setPen(Qt::NoPen);
                p.setBrush(theme.accent);
                p.drawEllipse(disc);
            }
            p.setFont(fonts::rounded(14, QFont::Bold));
            p.setPen(isToday ? QColor(Qt::white) : theme.foreground);
            p.drawText(disc, Qt::AlignCenter, dayNumber.format(days[i]));
        }
    }

private:
    WeekCalendarGridView& m_grid;
    QToolButton* m_previous;
    QToolButton* m_next;
};

// The now line and the drag ghost, over the columns; lets the pointer through.
class WeekGridMarks : public QWidget {
public:
    explicit WeekGridMarks(WeekCalendarGridView& grid, QWidget* parent)
        : QWidget(parent)
        , m_grid(grid)
    {
        // This widget covers the whole row above the columns, so without the attribute it would
        // take every press meant for them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Apart from paintEvent, so paintWeek can draw the same marks with its own painter.
    void paintMarks(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const double colW = m_grid.columnWidth();
        const auto dayCount = m_grid.m_days.size();
        // No value means there is no now line to draw for this week. The line is 1.5 thick and
        // centred on its height, hence the 0.75.
        if (const auto y = m_grid.m_geometry.nowY(m_grid.m_now, m_grid.m_days))
            p.fillRect(QRectF(labelWidth, *y - 0.75, colW * double(dayCount), 1.5), alpha(QColor(Qt::red), 0.7));

        if (!m_grid.m_crossDrag)
            return;
        const CrossDayDrag& drag = *m_grid.m_crossDrag;
        const QColor color = paletteColor(drag.task.colorIndex).value_or(m_grid.m_theme.accent);
        // Sideways the ghost jumps from day to day with the same side gaps as a block: with days
        // 100 wide, target index 2 gives x = labelWidth + 204 and a width of 92.
        const QRectF rect(
            labelWidth + drag.targetDayIdx * colW + 4, ghostTop(m_grid.m_geometry, drag), colW - 8, drag.blockH);
        QPainterPath shadow;
        shadow.addRoundedRect(rect.translated(0, 5), 8, 8);
        p.fillPath(shadow, alpha(color, 0.45 * 0.35));
        QPainterPath path;
        path.addRoundedRect(rect, 8, 8);
        p.fillPath(path, alpha(color, 0.35));
        p.setPen(QPen(alpha(color, 0.65), 1.5));
        p.drawPath(path);
        p.setPen(Qt::white);
        const QFont font = fonts::rounded(10, QFont::Bold);
        p.setFont(font);
        const QRectF text = rect.adjusted(8, 5, -8, -5);
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop,
            QFontMetricsF(font).elidedText(drag.task.title, Qt::ElideRight, text.width()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintMarks(p);
    }

private:
    WeekCalendarGridView& m_grid;
};

// The scrolled row: the hour-label column with the now pill, the seven day
// columns and the marks above them. Its x = 0 is the label column's left edge.
class WeekGridContent : public QWidget {
public:
    // Made without a parent; the grid's constructor hands it to the scroll area.
    explicit WeekGridContent(WeekCalendarGridView& grid)
        : QWidget(nullptr)
        , m_grid(grid)
        , m_marks(new WeekGridMarks(grid, this))
    {
    }

    WeekGridMarks* marks() const { return m_marks; }

    void relayout()
    {
        // Rounded up so a fractional grid height does not cut the last row. Setting the height can
        // resize this widget and so call relayout again; the inner call finds the height already
        // set and the repetition ends.
        setFixedHeight(int(std::ceil(m_grid.m_geometry.totalGridHeight())));
        const double colW = m_grid.columnWidth();
        for (int i = 0; i < m_grid.m_columns.size(); ++i) {
            CalendarDayColumn* column = m_grid.m_columns[i];
            column->setGeometry(int(labelWidth + i * colW), 0, int(colW), height());
        }
        m_marks->setGeometry(rect());
        // Columns made after the marks lie above them in the stacking order, so the marks must be
        // raised again or the ghost and the now line would be hidden.
        m_marks->raise();
    }

    // Takes the painter from outside, so paintWeek can draw the labels without going through a
    // paint event.
    void paintLabels(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const WeekGridGeometry& g = m_grid.m_geometry;
        const QFont labelFont = fonts::rounded(9, QFont::Medium);
        const double labelHeight = QFontMetricsF(labelFont).height();
        p.setFont(labelFont);
        p.setPen(alpha(m_grid.m_theme.secondary, 0.55));
        // Each label centred on its hour's line.
        for (int hour = g.startHour(); hour < g.endHour(); ++hour) {
            const double top = GridGeometry::labelTop(g.column().hourRowY(hour), labelHeight);
            p.drawText(QRectF(0, top, labelWidth - 8, labelHeight), Qt::AlignRight | Qt::AlignVCenter,
                WeekGridGeometry::hourLabel(hour, m_grid.m_use24));
        }
        if (const auto y = g.nowY(m_grid.m_now, m_grid.m_days)) {
            const QFont font = fonts::rounded(8, QFont::Bold);
            const QString text = WeekGridGeometry::nowTimeLabel(m_grid.m_now, m_grid.m_use24);
            const QFontMetricsF metrics(font);
            const QSizeF size(metrics.horizontalAdvance(text) + 10, metrics.height() + 4);
            // The pill's right edge meets the first day column and its middle lies on the now
            // line: a text 30 wide gives a pill 40 wide starting at labelWidth - 40. It is painted
            // after the hour labels and covers any it meets.
            const QRectF pill(labelWidth - size.width(), *y - size.height() / 2, size.width(), size.height());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Qt::red));
            p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(pill, Qt::AlignCenter, text);
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintLabels(p);
    }

private:
    WeekCalendarGridView& m_grid;
    WeekGridMarks* m_marks;
};

// The store, the defaults and the clock are kept as references and handed on or read later, so
// they must outlive the view.
WeekCalendarGridView::WeekCalendarGridView(TaskManager& store, Defaults& defaults, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_theme(AppTheme::system())
    , m_selectedDay(clock.now())
    , m_now(clock.now())
    , m_clockTimer(new QTimer(this))
{
    // Comes first because the setSelectedDay call at the end needs the day start and the geometry.
    readSettings();
    m_header = new WeekGridHeader(*this);
    m_content = new WeekGridContent(*this);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    auto* scroll = new ClearScrollArea(m_content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(divider);
    layout->addWidget(scroll, 1);

    connect(m_header->previous(), &QToolButton::clicked, this, [this] { stepWeek(-1); });
    connect(m_header->next(), &QToolButton::clicked, this, [this] { stepWeek(1); });
    connect(&m_store, &TaskManager::tasksChanged, this, &WeekCalendarGridView::refreshTasks);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (GridSettings::isGridKey(key)) {
            const int dayStart = m_dayStartMinutes;
            readSettings();
            // readSettings has already stored the new day start, and setDayStartMinutes does
            // nothing when the value is unchanged. The old value is therefore put back first: on a
            // change from 0 to 240 the member returns to 0, and the setter then sees 240 as new
            // and works out the week again.
            if (dayStart != m_dayStartMinutes) {
                const int minutes = m_dayStartMinutes;
                m_dayStartMinutes = dayStart;
                setDayStartMinutes(minutes);
            }
            // Needed even when the week was worked out again, because columns whose days stayed
            // the same are kept and still hold the old geometry and clock style.
            for (CalendarDayColumn* column : m_columns) {
                column->setGeometryOfWeek(m_geometry);
                column->setUse24HourClock(m_use24);
            }
            // A new geometry can change the grid's height, which the columns and the marks take
            // over from the content.
            m_content->relayout();
            m_content->update();
        }
    });
    m_clockTimer->setInterval(clockTickMs);
    connect(m_clockTimer, &QTimer::timeout, this, &WeekCalendarGridView::tick);
    m_clockTimer->start();

    m_header->applyTheme(m_theme);
    // Last, because it uses the header and the content. There are no columns yet, so this call
    // builds them.
    setSelectedDay(m_selectedDay);
}

WeekCalendarGridView::~WeekCalendarGridView() = default;

QWidget* WeekCalendarGridView::content() const { return m_content; }
QAbstractButton* WeekCalendarGridView::previousWeekButton() const { return m_header->previous(); }
QAbstractButton* WeekCalendarGridView::nextWeekButton() const { return m_header->next(); }

// Measured on the content, whose width the columns share out, and not on the view itself.
double WeekCalendarGridView::columnWidth() const
{
    return WeekGridGeometry::columnWidth(m_content->width(), int(m_days.size()));
}

// Only refreshes the members; the caller must pass them to the columns and lay out or repaint.
void WeekCalendarGridView::readSettings()
{
    m_geometry = WeekGridGeometry::read(m_defaults);
    m_use24 = settings::use24HourClock.read(m_defaults);
    m_dayStartMinutes = logicalday::dayStartMinutes(m_defaults);
}

void WeekCalendarGridView::setTheme(const AppTheme& theme)
{
    m_theme = theme;
    m_header->applyTheme(theme);
    for (CalendarDayColumn* column : m_columns)
        column->setTheme(theme);
    update();
    m_content->update();
}

void WeekCalendarGridView::setDayStartMinutes(int minutes)
{
    if (m_dayStartMinutes == minutes)
        return;
    m_dayStartMinutes = minutes;
    // The days depend on the day start, so the week is worked out again for the same selected
    // moment. The columns are replaced only if the days turn out different.
    setSelectedDay(m_selectedDay);
}

void WeekCalendarGridView::setFirstWeekday(Qt::DayOfWeek day)
{
    if (m_firstWeekday == day)
        return;
    m_firstWeekday = day;
    setSelectedDay(m_selectedDay);
}

void WeekCalendarGridView::setOnTaskTap(std::function<void(const Task&)> fn)
{
    // Kept as well as passed on, because rebuildColumns must give it to the columns of the next
    // week.
    m_onTaskTap = std::move(fn);
    for (CalendarDayColumn* column : m_columns)
        column->setOnTaskTap(m_onTaskTap);
}

void WeekCalendarGridView::setSelectedDay(const QDateTime& day)
{
    m_selectedDay = day;
    const QList<QDateTime> days = weekgrid::weekDays(day, m_dayStartMinutes, m_firstWeekday);
    // Choosing another day of the same week keeps the columns, and with them an open draft or a
    // drag under way.
    if (days != m_days || m_columns.isEmpty()) {
        m_days = days;
        rebuildColumns();
    }
    m_header->update();
}

void WeekCalendarGridView::rebuildColumns()
{
    // Another week: new columns, so a draft open in the old week closes
    // without creating anything, and a drag under way ends.
    m_crossDrag.reset();
    // Deletes at once, not later, so this must not be reached from inside a column's own event
    // handler or callback.
    qDeleteAll(m_columns);
    m_columns.clear();
    for (int i = 0; i < m_days.size(); ++i) {
        auto* column = new CalendarDayColumn(m_store, m_clock, m_content);
        column->setDay(m_days[i]);
        column->setGeometryOfWeek(m_geometry);
        column->setTheme(m_theme);
        column->setUse24HourClock(m_use24);
        column->setOnTaskTap(m_onTaskTap);
        // Copied into the callback below, so the drop still knows its source day whatever later
        // happens to m_days.
        const QDateTime day = m_days[i];
        column->setOnDragStarted([this, i](const Task& task, double top, double height, QPointF start) {
            beginCrossDayDrag(task, top, height, start, i);
        });
        // The width is asked for at each move, not stored, so a resize during the drag is
        // followed.
        column->setOnDragChanged([this](QPointF location) { updateCrossDayDrag(location, columnWidth()); });
        column->setOnDragEnded([this, day](QPointF location) { commitCrossDayDrop(location, day); });
        column->setOnDragCancelled([this] { cancelCrossDayDrag(); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        column->show();
        m_columns << column;
    }
    // Gives the new columns their place and lifts the marks back above them.
    m_content->relayout();
    refreshTasks();
}

// Column i always shows day i, so m_columns and m_days must have the same length and order;
// rebuildColumns sees to that.
void WeekCalendarGridView::refreshTasks()
{
    // From the day index: a week's cost follows its own tasks, not the store's.
    const DayIndex& index = DayIndex::of(m_store);
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns[i]->setDayTasks(weekgrid::tasksOfDay(index, m_days[i], m_dayStartMinutes));
}

// The one place that carries m_crossDrag to the columns and the ghost. It has to follow every
// change of the drag, or a column would keep a faded block or a drop tint.
void WeekCalendarGridView::refreshDragLooks()
{
    const std::optional<QUuid> id = m_crossDrag ? std::optional<QUuid>(m_crossDrag->task.id) : std::nullopt;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Every column gets the id, not just the source, since an id also keeps a column from
        // starting another block drag or reporting a tap.
        m_columns[i]->setActiveDragTaskID(id);
        m_columns[i]->setDropTarget(m_crossDrag && m_crossDrag->targetDayIdx == i);
    }
    m_content->marks()->update();
}

void WeekCalendarGridView::stepWeek(int weeks)
{
    if (!m_selectedDay.isValid())
        return;
    // Steps in calendar days and then puts the same local time back on, so 09:00 stays 09:00
    // across a daylight saving change, which adding 168 hours would shift.
    const QDate date = m_selectedDay.toLocalTime().date().addDays(7 * weeks);
    const QDateTime day = wallTime(date, m_selectedDay.toLocalTime().time());
    // If that local time gives no valid moment, the selection stays where it was.
    setSelectedDay(day.isValid() ? day : m_selectedDay);
    // Sent only for the view's own buttons; setSelectedDay is silent, so an owner that sets the
    // day in answer to this signal starts no loop.
    emit selectedDayChanged(m_selectedDay);
}

void WeekCalendarGridView::tick()
{
    // Stored once per tick, so the pill and the now line are drawn for the same moment even though
    // two widgets paint them.
    m_now = m_clock.now();
    m_content->update();
    m_content->marks()->update();
    m_header->update();
    // The columns ask the clock themselves for the today tint, so they need a repaint to notice
    // midnight.
    for (CalendarDayColumn* column : m_columns)
        column->update();
}

void WeekCalendarGridView::beginCrossDayDrag(
    const Task& task, double baseY, double blockH, QPointF location, int dayIndex)
{
    // Replaces whatever drag was there. The index is that of the column the block was pressed in.
    m_crossDrag = weekgrid::beginCrossDayDrag(task, baseY, blockH, location, dayIndex);
    refreshDragLooks();
}

void WeekCalendarGridView::updateCrossDayDrag(QPointF location, double columnWidth)
{
    // After a cancel the source column may still hold its press and go on sending moves; they stop
    // here.
    if (!m_crossDrag)
        return;
    weekgrid::updateCrossDayDrag(*m_crossDrag, location, columnWidth, int(m_days.size()));
    refreshDragLooks();
}

void WeekCalendarGridView::commitCrossDayDrop(QPointF location, const QDateTime& sourceDay)
{
    // A release that follows a cancel arrives here too and must not move the task.
    if (!m_crossDrag)
        return;
    // Copied because the commit below still needs the task and the grab data after the member is
    // cleared.
    const CrossDayDrag drag = *m_crossDrag;
    // Cleared first: the commit publishes the store, which redraws the columns.
    m_crossDrag.reset();
    refreshDragLooks();
    weekgrid::commitCrossDayDrop(m_store, m_geometry, drag, location, m_days, sourceDay);
}

void WeekCalendarGridView::cancelCrossDayDrag()
{
    // Both a column and the view can report the same lost focus or hide; the second call finds no
    // drag and does nothing.
    if (!m_crossDrag)
        return;
    m_crossDrag.reset();
    refreshDragLooks();
}

// Draws the scrolled row into any painter in the order the widgets are stacked: labels, then
// columns, then marks. The header and an open draft editor are not part of it.
void WeekCalendarGridView::paintWeek(QPainter& p) const
{
    p.save();
    m_content->paintLabels(p);
    p.restore();
    for (CalendarDayColumn* column : m_columns) {
        p.save();
        // paintColumn draws from its own origin, so the painter is moved to the column; the
        // restore undoes the move along with the pens and brushes set on the way.
        p.translate(column->pos());
        column->paintColumn(p);
        p.restore();
    }
    p.save();
    m_content->marks()->paintMarks(p);
    p.restore();
}

bool WeekCalendarGridView::event(QEvent* event)
{
    // A drag cannot end properly once the window is inactive or the view is hidden, so the ghost
    // and the tints are cleared here.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        cancelCrossDayDrag();
    return QWidget::event(event);
}

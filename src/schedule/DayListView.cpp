/*
 * Shows a day's tasks as a scrolling list of rows, scheduled ones first and then those without a
 * start time, under a summary line. The view holds the tasks, the time format and the current
 * time, and a change to any of them goes through rebuild(), which discards the rows and makes new
 * ones. A row therefore changes little after construction: it tracks hovering and sorts out taps
 * from drags. Taps and notes clicks leave through callbacks handed down from the view, while the
 * done toggle acts on the task store.
 */
#include "schedule/DayListView.h"

#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DueDateBadge.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "schedule/model/ScheduleDayList.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// A task without a usable palette colour takes the theme's accent.
QColor taskColor(const Task& task, const AppTheme& theme)
{
    return paletteColor(task.colorIndex).value_or(theme.accent);
}

// The colour bar and the length pill are small painted shapes.
class ColourBar : public QWidget {
public:
    ColourBar(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(3, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 2, 2);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
};

// A text label on a rounded, filled background. A negative corner asks for fully round ends,
// worked out from the height at paint time.
class Capsule : public QLabel {
public:
    Capsule(const QString& text, const QFont& font, const QColor& textColor, const QColor& fill, qreal corner,
        const QMargins& insets, QWidget* parent)
        : QLabel(text, parent)
        , m_fill(fill)
        , m_corner(corner)
    {
        // Without this QLabel would guess the format and could read some text as markup.
        setTextFormat(Qt::PlainText);
        setFont(font);
        setContentsMargins(insets);
        setAlignment(Qt::AlignCenter);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, textColor);
        setPalette(palette);
        // Keeps the capsule at its size hint, so the row's layout neither stretches nor squeezes
        // it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before QLabel opens its own, since a widget can
            // have only one active painter at a time. The fill is drawn first so the text lands on
            // top.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            // With a corner of -1 and a height of 14 the radius is 7, half the height.
            const qreal corner = m_corner < 0 ? height() / 2.0 : m_corner;
            path.addRoundedRect(QRectF(rect()), corner, corner);
            p.fillPath(path, m_fill);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
    qreal m_corner;
};

// A button without a background, used for the two toggles at the end of a row.
FaceButton* symbolButton(const QString& symbol, qreal size, const QColor& color, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = size;
    face.foreground = color;
    face.fill = Qt::transparent;
    face.insets = QMargins(2, 2, 2, 2);
    auto* button = new FaceButton(face, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Builds the row from left to right for one fixed state of the task. Whether it is done, current
// or has notes is decided here, so a later change needs a new row.
DayListRow::DayListRow(
    const Task& task, const AppTheme& theme, bool use24Hour, bool isCurrent, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_theme(theme)
    , m_isCurrent(isCurrent)
{
    setAttribute(Qt::WA_Hover);
    const bool done = task.isCompleted;
    const QColor colour = taskColor(task, theme);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(10);

    // The time column, right-aligned in 62 points.
    auto* times = new QWidget(this);
    times->setFixedWidth(62);
    auto* timesLayout = new QVBoxLayout(times);
    timesLayout->setContentsMargins(0, 0, 0, 0);
    timesLayout->setSpacing(1);
    QLabel* start = plainwidgets::textLabel(daylist::startText(task, use24Hour), fonts::rounded(11, QFont::Bold),
        done ? theme.secondary : systemcolor::withOpacity(theme.foreground, 0.85), times);
    start->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timesLayout->addWidget(start);
    const QString endText = daylist::endText(task, use24Hour);
    // A task without an end text shows its start alone in the column.
    if (!endText.isEmpty()) {
        QLabel* end = plainwidgets::textLabel(
            endText, fonts::rounded(10, QFont::Medium), systemcolor::withOpacity(theme.secondary, 0.75), times);
        end->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        timesLayout->addWidget(end);
    }
    row->addWidget(times);

    row->addWidget(new ColourBar(done ? systemcolor::withOpacity(colour, 0.35) : colour, this));

    QLabel* emoji = plainwidgets::textLabel(task.emoji, fonts::system(15), theme.foreground, this);
    emoji->setFixedWidth(22);
    emoji->setAlignment(Qt::AlignCenter);
    row->addWidget(emoji);

    QFont titleFont = fonts::rounded(13, QFont::DemiBold);
    titleFont.setStrikeOut(done);
    auto* title = new ClampedTextLabel(
        task.title, titleFont, done ? theme.secondary : theme.foreground, 1, Qt::AlignLeft | Qt::AlignVCenter, this);
    title->setObjectName(QStringLiteral("DayListRowTitle"));
    // The title takes the spare width, which pushes the marks, badges and buttons to the right
    // edge.
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(title, 1);

    if (isCurrent) {
        //: Mark on the day list row of the block that is running now
        auto* nowMark = new Capsule(tr("NOW"), fonts::rounded(8, QFont::Bold), Qt::white,
            systemcolor::withOpacity(systemcolor::red(), 0.85), -1, QMargins(5, 2, 5, 2), this);
        nowMark->setObjectName(QStringLiteral("DayListRowNow"));
        row->addWidget(nowMark);
    }
    row->addSpacing(6);

    // The badges appear only when there is something to show: no progress value or no deadline
    // means no widget and no gap.
    if (const std::optional<ChecklistProgress> progress = checklistProgress(task))
        row->addWidget(
            new ChecklistProgressBadge(progress->done, progress->total, theme, DueDateBadge::Surface::row, this));
    if (task.deadline)
        row->addWidget(new DueDateBadge(*task.deadline, done, theme, now, DueDateBadge::Surface::row, this));

    auto* length = new Capsule(daylist::lengthText(task), fonts::rounded(10, QFont::DemiBold),
        done ? systemcolor::withOpacity(colour, 0.6) : colour, systemcolor::withOpacity(colour, 0.13), 7,
        QMargins(7, 3, 7, 3), this);
    length->setObjectName(QStringLiteral("DayListRowLength"));
    row->addWidget(length);

    // Having a notes value is what counts, not its content. It picks the icon and colour and
    // decides whether the button shows without hovering.
    const bool hasNotes = task.notes.has_value();
    m_notes = symbolButton(hasNotes ? QStringLiteral("note.text") : QStringLiteral("note.text.badge.plus"), 12,
        hasNotes ? theme.accent : systemcolor::withOpacity(theme.secondary, 0.5), this);
    //: Tooltip of the notes button on a day list row
    m_notes->setToolTip(tr("Notes"));
    m_notes->setVisible(hasNotes);
    // Keeps its place while hidden, so the toggle never shifts on hover.
    QSizePolicy keep = m_notes->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_notes->setSizePolicy(keep);
    // The callback is looked up at click time, so it may be set after construction or left unset.
    connect(m_notes, &FaceButton::clicked, this, [this] {
        if (onNotes)
            onNotes(m_task);
    });
    row->addWidget(m_notes);

    m_done = symbolButton(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), 15,
        done ? theme.accent : systemcolor::withOpacity(theme.secondary, 0.55), this);
    m_done->setToolTip(done ?
                            //: Tooltip of the done toggle of a finished task in the day list
            tr("Mark as not done")
                            :
                            //: Tooltip of the done toggle of an open task in the day list
            tr("Mark as done"));
    connect(m_done, &FaceButton::clicked, this, [this] {
        if (onToggleComplete)
            onToggleComplete();
    });
    row->addWidget(m_done);

    // This has to come after the last child is added, or later ones would stay bright. Only direct
    // children get an effect, because it covers their contents too: a label inside the time column
    // with its own would end at 0.62 * 0.62, about 0.38.
    if (done) {
        // The content dims; the background below it does not.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* effect = new QGraphicsOpacityEffect(child);
            effect->setOpacity(0.62);
            child->setGraphicsEffect(effect);
        }
    }
}

// Both enter and leave events end here. The notes button of a task without notes appears only
// while hovering, and the repaint updates the background strength.
void DayListRow::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    m_notes->setVisible(hovering || m_task.notes.has_value());
    update();
}

void DayListRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset is half the 1.5 outline width, so the stroke drawn along this path stays inside
    // the widget and is not cut off at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    // Being done outranks hovering: a finished row stays at 0.3 under the pointer, while an open
    // one goes from 0.65 to 0.95.
    const qreal fill = m_task.isCompleted ? 0.3 : (m_hovering ? 0.95 : 0.65);
    p.fillPath(shape, systemcolor::withOpacity(m_theme.card, fill));
    if (m_isCurrent) {
        p.setPen(QPen(systemcolor::withOpacity(m_theme.accent, 0.55), 1.5));
        p.drawPath(shape);
    }
}

void DayListRow::enterEvent(QEnterEvent*) { setHovering(true); }

void DayListRow::leaveEvent(QEvent*) { setHovering(false); }

void DayListRow::mousePressEvent(QMouseEvent* event)
{
    // A stored press position means a tap or drag may follow. Other buttons leave it alone.
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
}

void DayListRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Small movements still count as a tap. With a start distance of 10, moving 4 across and 5
    // down gives 9 and does nothing; 6 and 5 give 11 and start the drag.
    if ((event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec(), which runs its own event loop until the drop. A further move then
    // cannot start a second drag, and a later release does not count as a tap.
    m_pressAt.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(m_task.toMimeData());
    drag->setPixmap(grab().scaledToWidth(qMin(width(), 240), Qt::SmoothTransformation));
    // Offers both move and copy to the drop target, with move as the default.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void DayListRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the reset below, which ends the gesture whatever the outcome. A drag has already
    // cleared the position, so it does not end in a tap.
    const bool tapped = m_pressAt && event->button() == Qt::LeftButton;
    m_pressAt.reset();
    // Releasing outside the row cancels the tap.
    if (tapped && rect().contains(event->position().toPoint()) && onTaskTap)
        onTaskTap(m_task);
}

// --- DayListView ---------------------------------------------------------------

DayListView::DayListView(
    TaskManager& store, Clock& clock, const QDateTime& date, const AppTheme& theme, bool use24Hour, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_clock(clock)
    , m_date(date)
    , m_theme(theme)
    , m_use24Hour(use24Hour)
    , m_now(clock.now())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_summary = plainwidgets::textLabel(QString(), fonts::rounded(11, QFont::DemiBold), theme.secondary, this);
    m_summary->setObjectName(QStringLiteral("DayListSummary"));
    m_summary->setContentsMargins(20, 10, 20, 8);
    layout->addWidget(m_summary);

    m_entries = new QWidget;
    m_entriesLayout = new QVBoxLayout(m_entries);
    m_entriesLayout->setSpacing(5);
    layout->addWidget(new ClearScrollArea(m_entries, this), 1);

    m_clockTimer = new ClockTimer(clock, this);
    m_clockTimer->setInterval(clockIntervalMs);
    // Every tick takes the time anew and rebuilds the list, so the mark for the running task and
    // the deadline badges keep up with the clock.
    connect(m_clockTimer, &ClockTimer::timeout, this, [this] {
        m_now = m_clock.now();
        rebuild();
    });
    m_clockTimer->start();
    // There are no tasks yet, so this first pass shows the empty state until setTasks() is called.
    // It needs the summary label and the entries layout made above.
    rebuild();
}

// Rebuilds without comparing, so each call replaces the rows even if the list is the same.
void DayListView::setTasks(const QList<Task>& tasks)
{
    m_tasks = tasks;
    rebuild();
}

void DayListView::setUse24Hour(bool use24Hour)
{
    if (m_use24Hour == use24Hour)
        return;
    m_use24Hour = use24Hour;
    rebuild();
}

// A hidden label yields an empty string. isVisible() also depends on the parents, so the result is
// empty as well while the view itself is not shown.
QString DayListView::summaryText() const { return m_summary->isVisible() ? m_summary->text() : QString(); }

// The pointers are good only until the next rebuild, which schedules these rows for deletion.
QList<DayListRow*> DayListView::rows() const { return m_rows; }

// Clears the layout and fills it again from m_tasks, m_now and the time format. Rows are not
// reused, so hover and press state start afresh.
void DayListView::rebuild()
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. Stretches have no widget.
    while (QLayoutItem* item = m_entriesLayout->takeAt(0)) {
        // A row may be running its own click handler: delete it afterwards.
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now to keep it from
            // showing among the new ones.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    m_summary->setText(daylist::summary(m_tasks));
    m_summary->setVisible(!m_tasks.isEmpty());
    m_entriesLayout->setContentsMargins(16, m_tasks.isEmpty() ? 24 : 2, 16, 18);

    // The empty state replaces the rows entirely, and m_rows stays empty.
    if (m_tasks.isEmpty()) {
        auto* empty = new QWidget(m_entries);
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 28, 0, 28);
        column->setSpacing(6);
        auto* symbol = new QLabel(empty);
        symbol->setPixmap(Symbols::pixmap(
            QStringLiteral("list.bullet"), systemcolor::withOpacity(m_theme.secondary, 0.45), 22, devicePixelRatio()));
        symbol->setAlignment(Qt::AlignCenter);
        column->addWidget(symbol);
        //: Day list with no tasks on the selected day
        QLabel* text = plainwidgets::textLabel(
            tr("Nothing scheduled"), fonts::rounded(13, QFont::DemiBold), m_theme.secondary, empty);
        text->setObjectName(QStringLiteral("DayListEmpty"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        m_entriesLayout->addWidget(empty);
        m_entriesLayout->addStretch(1);
        return;
    }

    const daylist::Sections sections = daylist::split(m_tasks);
    auto addRow = [this](const Task& task) {
        auto* row
            = new DayListRow(task, m_theme, m_use24Hour, daylist::isCurrent(task, m_date, m_now), m_now, m_entries);
        // The callbacks are copied into the row. One assigned to the view later reaches the rows
        // only at the next rebuild.
        row->onTaskTap = onTaskTap;
        row->onNotes = onNotes;
        TaskManager* store = &m_store;
        // The task is captured by value because the reference points into sections, which is gone
        // when this function returns. The store is captured as a pointer, so the toggle does not
        // go through the view.
        row->onToggleComplete = [store, task] { daylist::toggleDone(*store, task); };
        m_entriesLayout->addWidget(row);
        m_rows << row;
    };
    // Scheduled tasks are added first, so rows() lists them in the order they appear on screen.
    for (const Task& task : sections.scheduled)
        addRow(task);
    // The header is made only if there are tasks to put under it.
    if (!sections.unscheduled.isEmpty()) {
        //: Section header of the day list for tasks without a start time
        QLabel* header = plainwidgets::textLabel(tr("Unscheduled").toUpper(), fonts::rounded(10, QFont::Bold),
            systemcolor::withOpacity(m_theme.secondary, 0.7), m_entries);
        header->setObjectName(QStringLiteral("DayListUnscheduled"));
        header->setContentsMargins(4, 12, 0, 2);
        m_entriesLayout->addWidget(header);
        for (const Task& task : sections.unscheduled)
            addRow(task);
    }
    // Takes up the leftover height, so a short list stays at the top instead of spreading out.
    m_entriesLayout->addStretch(1);
}

/*
 * Paints one day's timed tasks as blocks and turns mouse gestures into taps, drag reports or a new
 * task. The setters keep what they are given and then repaint or call rebuildBlocks, whose cached
 * m_blocks serve painting, hit-testing and blockRect alike. A press is held in m_press and later
 * moves decide its meaning: on a block it goes out through the callbacks, on empty space it grows
 * the preview and ends as m_draft with the inline editor. abandonPress clears a gesture that will
 * get no release, and confirmDraft hands the finished draft to the store.
 */
#include "schedule/week/CalendarDayColumn.h"

#include "grid/geometry/GridLayout.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "schedule/week/WeekDraftEditor.h"
#include "ui/Fonts.h"
#include "ui/TextLines.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace weekgrid;

namespace {

QColor alpha(QColor color, qreal opacity) { return systemcolor::withOpacity(std::move(color), opacity); }

// The block texts' fonts, made once.
const QFont& titleFont()
{
    // Built on the first call, not at load time, when the application object that fonts depend on
    // would not exist yet.
    static const QFont font = fonts::rounded(10, QFont::Bold);
    return font;
}

const QFont& timeFont()
{
    static const QFont font = fonts::rounded(9, QFont::Medium);
    return font;
}

const QFont& lengthFont()
{
    static const QFont font = fonts::rounded(9);
    return font;
}

// Inset of a block's texts at the sides.
constexpr double textSide = 7;

} // namespace

// The store and the clock are kept as references, so both must outlive the column.
CalendarDayColumn::CalendarDayColumn(TaskManager& store, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_clock(clock)
    , m_theme(AppTheme::system())
{
    // Without click focus a press would not bring key events here, and Escape could not stop a
    // drag.
    setFocusPolicy(Qt::ClickFocus);
}

CalendarDayColumn::~CalendarDayColumn() = default;

void CalendarDayColumn::setDay(const QDateTime& day)
{
    // A repaint is enough below: the blocks come from setDayTasks, and the day itself only decides
    // the today tint and the day given to a new draft.
    if (m_day == day)
        return;
    m_day = day;
    update();
}

void CalendarDayColumn::setDayTasks(const QList<Task>& tasks)
{
    m_tasks = tasks;
    rebuildBlocks();
}

void CalendarDayColumn::setGeometryOfWeek(const WeekGridGeometry& geometry)
{
    m_geometry = geometry;
    rebuildBlocks();
}

// The accent colour is stored in the blocks whose task has no palette colour, so a repaint alone
// would keep the old one.
void CalendarDayColumn::setTheme(const AppTheme& theme)
{
    m_theme = theme;
    rebuildBlocks();
}

// The range texts are made in rebuildBlocks, so the blocks must be made again for the other clock
// style.
void CalendarDayColumn::setUse24HourClock(bool on)
{
    m_use24 = on;
    rebuildBlocks();
}

void CalendarDayColumn::setDropTarget(bool on)
{
    if (m_dropTarget == on)
        return;
    m_dropTarget = on;
    update();
}

// The id is compared while painting, so no rebuild is needed. While it is set, this column also
// starts no block drag and reports no tap.
void CalendarDayColumn::setActiveDragTaskID(const std::optional<QUuid>& id)
{
    if (m_activeDragTaskID == id)
        return;
    m_activeDragTaskID = id;
    update();
}

void CalendarDayColumn::rebuildBlocks()
{
    m_blocks.clear();
    for (const Task& task : m_tasks) {
        // A task without both times has no place on the grid. Skipping it here is also what lets
        // mouseMoveEvent dereference the times of a pressed block unchecked.
        if (!task.startTime || !task.endTime)
            continue;
        const BlockSpan span = m_geometry.blockSpan(*task.startTime, *task.endTime);
        Block block;
        block.task = task;
        block.top = span.top;
        block.height = span.height;
        block.range = timeRangeText(*task.startTime, *task.endTime, m_use24);
        block.length = lengthLabel(blockMinutes(*task.startTime, *task.endTime));
        block.color = colorOf(task);
        // The new block still has laidWidth and laidRoom at -1, which no clamped width equals, so
        // its texts are laid out at the next paint.
        m_blocks.push_back(std::move(block));
    }
    update();
}

// Four points stay free on each side: in a column 120 wide a block runs from x = 4 to x = 116.
QRectF CalendarDayColumn::rectOf(const Block& block) const { return QRectF(4, block.top, width() - 8, block.height); }

std::optional<QRectF> CalendarDayColumn::blockRect(const QUuid& id) const
{
    for (const Block& block : m_blocks)
        if (block.task.id == id)
            return rectOf(block);
    return std::nullopt;
}

std::optional<QRectF> CalendarDayColumn::previewRect() const
{
    // Both ends are set by the same mouse move, the first one past the threshold, so a press that
    // has not moved far enough shows no preview.
    if (!m_creationStartY || !m_creationCurrentY)
        return std::nullopt;
    const auto [top, bottom] = m_geometry.drawnRange(*m_creationStartY, *m_creationCurrentY);
    return QRectF(4, top, width() - 8, bottom - top);
}

// A drag can leave its column, so points are reported in the parent's coordinates: x = 30 in a
// column placed at 200 becomes 230. Without a parent the point stays as it is.
QPointF CalendarDayColumn::inContent(QPointF columnPoint) const
{
    return parentWidget() ? QPointF(mapToParent(columnPoint)) : columnPoint;
}

// Returns a copy of the task, so a press keeps its task even when m_blocks is rebuilt during the
// gesture.
std::optional<Task> CalendarDayColumn::blockAt(QPointF point) const
{
    // The later task lies on top.
    for (auto it = m_blocks.crbegin(); it != m_blocks.crend(); ++it)
        if (rectOf(*it).contains(point))
            return it->task;
    return std::nullopt;
}

QColor CalendarDayColumn::colorOf(const Task& task) const
{
    return paletteColor(task.colorIndex).value_or(m_theme.accent);
}

void CalendarDayColumn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintColumn(p);
}

// Draws in column coordinates from (0, 0), so a caller with a painter of its own must translate it
// to the column's position first, as the week grid's paintWeek does.
void CalendarDayColumn::paintColumn(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, width(), height());
    const QDateTime now = m_clock.now().toLocalTime();
    // Both sides are turned to local time before their dates are compared; an unset day is never
    // today.
    if (m_day.isValid() && m_day.toLocalTime().date() == now.date())
        p.fillRect(all, alpha(m_theme.foreground, 0.04));
    if (m_dropTarget)
        p.fillRect(all, alpha(m_theme.accent, 0.06));

    // The lines where the blocks of their times begin.
    const GridGeometry& rows = m_geometry.column();
    // The end hour gets no line of its own: hours 8 to 20 draw the lines of 8 to 19, each with its
    // half hour.
    for (int hour = m_geometry.startHour(); hour < m_geometry.endHour(); ++hour) {
        p.fillRect(QRectF(0, rows.hourRowY(hour), width(), 0.5), alpha(m_theme.secondary, 0.1));
        p.fillRect(QRectF(0, rows.halfHourLineY(hour), width(), 0.5), alpha(m_theme.secondary, 0.04));
    }

    // The dragged block underneath, then the others in list order. Each
    // block's texts run on below a short block to the next block's top (or
    // the grid's end), never over another block.
    std::vector<Block*> order;
    order.reserve(m_blocks.size());
    // With no drag under way the optional is empty and equals no id, so this pass takes nothing
    // and the next one takes every block.
    for (Block& block : m_blocks)
        if (m_activeDragTaskID == block.task.id)
            order.push_back(&block);
    for (Block& block : m_blocks)
        if (m_activeDragTaskID != block.task.id)
            order.push_back(&block);
    // Must stay in step with `order`, because textRoom is told a block by its index in this list.
    QList<QRectF> rects;
    rects.reserve(qsizetype(order.size()));
    for (const Block* block : order)
        rects << rectOf(*block);
    for (size_t i = 0; i < order.size(); ++i)
        paintBlock(p, *order[i], gridlayout::textRoom(rects, qsizetype(i), height()));

    if (const auto preview = previewRect()) {
        QPainterPath path;
        path.addRoundedRect(*preview, 8, 8);
        p.fillPath(path, alpha(m_theme.accent, 0.2));
        p.setPen(QPen(alpha(m_theme.accent, 0.5), 1.5));
        p.drawPath(path);
    }

    p.fillRect(QRectF(0, 0, 1, height()), alpha(m_theme.secondary, 0.12));
    if (m_dropTarget) {
        p.setPen(QPen(alpha(m_theme.accent, 0.4), 1.5));
        p.setBrush(Qt::NoBrush);
        // Moved in by half the 1.5 pen, so the whole outline falls inside the widget and is not
        // clipped.
        p.drawRect(all.adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

// Wraps the title to at most two lines to learn how many it wants, lets fitBlockTexts choose what
// goes into `room`, then places the chosen lines from top to bottom. A title that wants two lines
// but gets one is wrapped again with a limit of one.
std::vector<CalendarDayColumn::ShownLine> CalendarDayColumn::fitTexts(const Block& block, double width, double room)
{
    const BlockTextMetrics metrics { QFontMetricsF(titleFont()).lineSpacing(), QFontMetricsF(timeFont()).lineSpacing(),
        QFontMetricsF(lengthFont()).lineSpacing() };
    const QStringList title = textlines::wrap(block.task.title, titleFont(), width, 2);
    const BlockTexts fit = fitBlockTexts(room, int(title.size()), metrics);
    std::vector<ShownLine> shown;
    double y = fit.top;
    // The last line that fits takes the rest of the title, cut short.
    const QStringList lines
        = fit.titleLines < title.size() ? textlines::wrap(block.task.title, titleFont(), width, fit.titleLines) : title;
    for (qsizetype i = 0; i < fit.titleLines; ++i) {
        shown.push_back({ ShownLine::title, lines.value(i), y });
        y += metrics.titleLine;
    }
    y += blockTextSpacing;
    if (fit.range) {
        shown.push_back(
            { ShownLine::range, QFontMetricsF(timeFont()).elidedText(block.range, Qt::ElideRight, width), y });
        // Only a shown range moves y on, so a length shown without it takes the range's place
        // under the title.
        y += metrics.rangeLine + blockTextSpacing;
    }
    if (fit.length)
        shown.push_back(
            { ShownLine::length, QFontMetricsF(lengthFont()).elidedText(block.length, Qt::ElideRight, width), y });
    return shown;
}

void CalendarDayColumn::paintBlock(QPainter& p, Block& block, double room)
{
    const Task& task = block.task;
    const QRectF rect = rectOf(block);
    const bool dragged = m_activeDragTaskID == task.id;
    const QColor color = block.color;

    if (dragged) {
        // Paired with the restore at the end, so the faint opacity does not carry over to the
        // blocks painted after this one.
        p.save();
        p.setOpacity(0.25);
    } else {
        // A soft shadow two points down.
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(color, 0.3 * 0.4));
        p.drawRoundedRect(rect.translated(0, 2), 8, 8);
    }
    p.setPen(QPen(alpha(color, dragged ? 0.3 : 0.65), 1.5));
    p.setBrush(alpha(color, dragged ? 0.2 : 0.28));
    // The outline inside the block, which so begins on its time's line.
    p.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

    // A block 112 wide leaves 112 - 2 * 7 = 98 for text; a column too narrow for the insets gives
    // 0, never a negative width.
    const double width = std::max(rect.width() - 2 * textSide, 0.0);
    // Wrapping and eliding are costly, so the lines are kept until one of their two inputs
    // changes. Changed texts need no check here, since rebuildBlocks makes new blocks.
    if (block.laidWidth != width || block.laidRoom != room) {
        block.lines = fitTexts(block, width, room);
        block.laidWidth = width;
        block.laidRoom = room;
    }
    for (const ShownLine& line : block.lines) {
        const QFont& font = line.role == ShownLine::title ? titleFont()
            : line.role == ShownLine::range               ? timeFont()
                                                          : lengthFont();
        // White needs the line's full height inside the block: with a spacing of 12, a line at y =
        // 20 ends at 32 and so leaves a block 30 high.
        const QFontMetricsF metrics(font);
        // White on the block; a line that runs on past its shape stands on
        // the grid's background, where the theme's text colour reads.
        const QColor ink
            = rect.top() + line.y + metrics.lineSpacing() <= rect.bottom() ? QColor(Qt::white) : m_theme.foreground;
        p.setFont(font);
        p.setPen(line.role == ShownLine::title ? ink : alpha(ink, line.role == ShownLine::range ? 0.75 : 0.6));
        // Text is drawn from its baseline, so the ascent is added to the line's top.
        p.drawText(QPointF(rect.left() + textSide, rect.top() + line.y + metrics.ascent()), line.text);
    }
    if (dragged)
        p.restore();
}

void CalendarDayColumn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Nothing is reported yet. Whether the press hit a block is settled here for the whole
    // gesture, whatever the pointer passes over later.
    m_press = Press { event->position(), blockAt(event->position()), false };
    event->accept();
}

void CalendarDayColumn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_press)
        return;
    const QPointF pos = event->position();
    const double distance = QLineF(m_press->origin, pos).length();
    if (m_press->block) {
        // The threshold counts only until the drag starts; coming back close to the origin does
        // not end it.
        if (!m_press->dragging && distance < blockDragDistance)
            return;
        if (!m_activeDragTaskID && !m_press->dragging) {
            const Task& task = *m_press->block;
            const BlockSpan span = m_geometry.blockSpan(*task.startTime, *task.endTime);
            // The start is the press point, not the point where the threshold was crossed, so the
            // receiver learns where the block was taken hold of.
            if (m_onDragStarted)
                m_onDragStarted(task, span.top, span.height, inContent(m_press->origin));
        }
        // The first move past the threshold reports a start and then at once a change, which
        // brings the receiver to the pointer's present place.
        m_press->dragging = true;
        if (m_onDragChanged)
            m_onDragChanged(inContent(pos));
        return;
    }
    // A draw on empty space; ignored while a draft is being named.
    if (m_draft || (!m_creationStartY && distance < drawDragDistance))
        return;
    // The range begins where the button went down, so the distance moved up to the threshold is
    // not lost.
    if (!m_creationStartY)
        m_creationStartY = m_press->origin.y();
    m_creationCurrentY = pos.y();
    update();
}

void CalendarDayColumn::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_press || event->button() != Qt::LeftButton)
        return;
    // Copied and cleared before a callback runs, so an abandonPress set off by that callback finds
    // no press and reports no cancel after the end.
    const Press press = *m_press;
    m_press.reset();
    if (press.block) {
        if (press.dragging) {
            if (m_onDragEnded)
                m_onDragEnded(inContent(event->position()));
        } else if (!m_activeDragTaskID && m_onTaskTap) {
            m_onTaskTap(*press.block);
        }
        return;
    }
    // A plain click on empty space never set the start, so it makes no draft. The end is taken
    // from the release point, not from the last move.
    if (!m_draft && m_creationStartY) {
        m_draft = makeDraft(m_geometry, *m_creationStartY, event->position().y(), m_day);
        m_creationStartY.reset();
        m_creationCurrentY.reset();
        openEditor();
    }
    m_creationStartY.reset();
    m_creationCurrentY.reset();
    update();
}

void CalendarDayColumn::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only while a press is held; otherwise it goes on to the base class, as other
    // keys do.
    if (event->key() == Qt::Key_Escape && m_press) {
        abandonPress();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CalendarDayColumn::hideEvent(QHideEvent* event)
{
    abandonPress();
    QWidget::hideEvent(event);
}

bool CalendarDayColumn::event(QEvent* event)
{
    // The window lost the pointer or the focus mid-drag: no release will come.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::UngrabMouse)
        abandonPress();
    return QWidget::event(event);
}

void CalendarDayColumn::abandonPress()
{
    // Read before the reset below. A press that never became a block drag ends silently, and a
    // second call finds nothing left, so one drag is cancelled at most once. An open draft is not
    // touched.
    const bool wasDragging = m_press && m_press->dragging && m_press->block;
    m_press.reset();
    if (m_creationStartY || m_creationCurrentY) {
        m_creationStartY.reset();
        m_creationCurrentY.reset();
        update();
    }
    if (wasDragging && m_onDragCancelled)
        m_onDragCancelled();
}

void CalendarDayColumn::openEditor()
{
    if (!m_draft)
        return;
    // closeEditor lets go of the old editor, so the next draft makes and connects a new one.
    if (!m_editor) {
        m_editor = new WeekDraftEditor(this);
        connect(m_editor, &WeekDraftEditor::confirmed, this, &CalendarDayColumn::confirmDraft);
        connect(m_editor, &WeekDraftEditor::cancelled, this, &CalendarDayColumn::cancelDraft);
    }
    m_editor->setTheme(m_theme);
    m_editor->setTitle(m_draft->title);
    m_editor->setColorIndex(m_draft->colorIndex);
    m_editor->setFixedWidth(std::max(width() - 8, 60));
    // The height read below is right only after the contents and width are set and the size
    // adjusted.
    m_editor->adjustSize();
    // At the draft's top, but never past the column's bottom, where a
    // block drawn down to the last line would hide its own editor.
    const int lowest = std::max(height() - m_editor->height(), 0);
    // In a column 600 high an editor 90 high can start no lower than 510, so a draft at 570 opens
    // there. The bound is kept at 0 or more because clamp needs its limits in order.
    m_editor->move(4, std::clamp(int(m_draft->startY), 0, lowest));
    m_editor->show();
    m_editor->raise();
    m_editor->titleField()->setFocus();
}

void CalendarDayColumn::closeEditor()
{
    if (m_editor) {
        m_editor->hide();
        // This runs from the editor's own signals, so deleting it at once would destroy the sender
        // while it is still at work.
        m_editor->deleteLater();
        // The pointer would clear itself only at the real deletion; until then openEditor would
        // reuse the dying editor.
        m_editor = nullptr;
    }
}

void CalendarDayColumn::confirmDraft()
{
    if (!m_draft)
        return;
    weekgrid::NewTaskDraft draft = *m_draft;
    // Title and colour live in the editor while it is open and are read only now; without an
    // editor the draft's own values stand.
    if (m_editor) {
        draft.title = m_editor->title();
        draft.colorIndex = m_editor->colorIndex();
    }
    // Cleared before the store is touched, so a second confirm returns early and whatever the new
    // task sets off meets a column with no draft.
    m_draft.reset();
    closeEditor();
    createTask(m_store, draft);
    update();
}

void CalendarDayColumn::cancelDraft()
{
    // The draft was held only by this column, so dropping it leaves the store as it was.
    m_draft.reset();
    closeEditor();
    update();
}

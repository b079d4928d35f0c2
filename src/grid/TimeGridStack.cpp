/*
 * Paints the hour grid with its task and event blocks and turns the pointer into actions: a click
 * on a task opens the quick-edit popover, a drag moves the task, and a drag on empty ground draws
 * a new block and opens the inline editor. Blocks are painted, not child widgets, so hit tests,
 * tooltips and the popover's anchor work from cached entries. Setters mark that cache dirty, and
 * the next reader or paint rebuilds it. Slots and frames are in grid coordinates; m_slideOffset is
 * added when drawing and taken off pointer positions.
 */
#include "grid/TimeGridStack.h"

#include "editor/details/DetailsSymbols.h"
#include "grid/InlineTaskEditPopover.h"
#include "grid/InlineTaskEditor.h"
#include "grid/geometry/GridLayout.h"
#include "grid/geometry/GridMove.h"
#include "ui/Popover.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

// Far enough beyond the widget that nothing visible is left out, close
// enough that the painter never sees absurd coordinates.
QRectF paintable(const QRectF& rect, const QRectF& bounds)
{
    // With bounds 600 high, a rectangle from -5000 to 9000 is cut to -100 to 700. One wholly
    // outside the limit comes back empty, which paintGrid() uses to skip it.
    const QRectF limit = bounds.adjusted(-100, -100, 100, 100);
    return rect.intersected(limit);
}

} // namespace

TimeGridStack::TimeGridStack(TaskManager* store, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_theme(theme)
{
    registerDetailsSymbols();
    setObjectName(QStringLiteral("TimeGridStack"));
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Builds the first geometry and backdrop, so m_backdrop exists before any paint or resize.
    relayout();
}

TimeGridStack::~TimeGridStack()
{
    if (m_popover) {
        // Nothing the popover does may reach this stack any more.
        disconnect(m_popover, nullptr, this, nullptr);
        // The disconnect also removed the closed handler that normally ends the session, so the
        // session is closed by hand while the content still exists.
        if (auto* content = quickEditPopover())
            content->closeSession();
        delete m_popover;
    }
}

void TimeGridStack::setOptions(const Options& options)
{
    if (options == m_options)
        return;
    m_options = options;
    relayout();
}

void TimeGridStack::setSettings(const GridSettings& given, bool animated)
{
    GridSettings settings = given;
    // The comparison comes after makeUsable(), so the given settings are judged in the form in
    // which they would be stored.
    settings.makeUsable();
    if (settings == m_settings)
        return;
    // Going from start hour 6 to 8 at 60 pixels an hour gives 120: the content is now laid out 120
    // pixels higher, and this offset draws it where it was.
    const double shift = (settings.startHour - m_settings.startHour) * settings.hourHeight;
    // When the hour height changes too, a single vertical offset cannot reproduce the old layout,
    // so the grid jumps instead of sliding.
    const bool slide = animated && shift != 0 && settings.hourHeight == m_settings.hourHeight;
    m_settings = settings;
    relayout();
    if (slide) {
        // Stopping early does not emit finished, so m_slideOffset keeps its value from mid-slide.
        // The new slide goes on from there: 30 left over plus a shift of 60 starts at 90.
        if (m_slide)
            m_slide->stop();
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(150);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        // Drawn where they were, then eased to their new place.
        animation->setStartValue(shift + m_slideOffset);
        animation->setEndValue(0.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_slideOffset = value.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, [this] {
            m_slideOffset = 0;
            update();
        });
        m_slide = animation;
        // Set before the start, so a paint or hit test that comes before the first animation step
        // already uses the old place.
        m_slideOffset = shift + m_slideOffset;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void TimeGridStack::setTheme(const AppTheme& theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    // The backdrop and the blocks are given the theme when they are built, so a repaint alone
    // would keep the old colours.
    relayout();
}

void TimeGridStack::setTasks(const QList<Task>& tasks)
{
    if (tasks == m_tasks)
        return;
    m_tasks = tasks;
    m_blocksDirty = true;
    // A task removed meanwhile (here or by sync) ends its move unwritten.
    const QUuid pressed = m_press ? m_press->taskID : m_draggingTaskID.value_or(QUuid());
    // A press that has not yet become a move counts too; otherwise its release would ask for the
    // popover of a task that is gone.
    if (!pressed.isNull()
        && std::none_of(m_tasks.cbegin(), m_tasks.cend(), [&](const Task& t) { return t.id == pressed; }))
        cancelMove();
    update();
}

void TimeGridStack::setEvents(const QList<GoogleCalendarEvent>& events)
{
    if (events == m_events)
        return;
    m_events = events;
    m_blocksDirty = true;
    update();
}

void TimeGridStack::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    // The due-date badges compare with the present.
    m_blocksDirty = true;
    update();
}

// Read when a drawing drag ends; while the day is invalid, m_now is passed in its place.
void TimeGridStack::setDrawingDay(const QDateTime& day) { m_drawingDay = day; }

// An empty handler switches drops off for the whole widget.
void TimeGridStack::setTodoDropHandler(TodoDropHandler onDrop)
{
    m_onTodoDrop = std::move(onDrop);
    setAcceptDrops(bool(m_onTodoDrop));
}

// The geometry must come first: the backdrop is built from it, and updateHeight() may cause a
// resize whose handler builds the backdrop from it again.
void TimeGridStack::relayout()
{
    m_geometry = GridGeometry(m_settings);
    m_backdrop = std::make_unique<GridBackdrop>(m_geometry, m_theme, width(), m_options.hourLabels);
    m_blocksDirty = true;
    updateHeight();
    update();
}

void TimeGridStack::updateHeight()
{
    const int height = int(std::ceil(m_geometry.gridHeight())) + bottomMargin;
    // Skipped when the height is already fixed at this value, so an unchanged grid height does not
    // disturb the surrounding layout.
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

QSize TimeGridStack::sizeHint() const { return { 360, int(std::ceil(m_geometry.gridHeight())) + bottomMargin }; }

// Replaces all entries, so pointers handed out by entry() or paintOrder() are invalid afterwards.
// A task without a slot, or an event without a frame, gets no entry and so can be neither painted
// nor hit.
void TimeGridStack::rebuildBlocks()
{
    m_blocksDirty = false;
    const double gridWidth = width();
    m_taskEntries.clear();
    m_taskEntries.reserve(size_t(m_tasks.size()));
    for (const Task& task : m_tasks) {
        const std::optional<QRectF> slot = gridlayout::taskSlot(m_geometry, task, gridWidth);
        if (!slot)
            continue;
        TaskEntry e;
        e.task = task;
        e.slot = *slot;
        // The block is told at construction whether it is the one being moved, which is why each
        // change of m_draggingTaskID also marks the blocks dirty.
        e.block = std::make_unique<TaskGridBlock>(task, m_theme, m_draggingTaskID == task.id, m_now);
        m_taskEntries.push_back(std::move(e));
    }
    m_eventEntries.clear();
    m_eventEntries.reserve(size_t(m_events.size()));
    for (const GoogleCalendarEvent& event : m_events) {
        const std::optional<QRectF> frame = gridlayout::eventFrame(m_geometry, event, gridWidth);
        if (!frame)
            continue;
        m_eventEntries.push_back(EventEntry { event.id, *frame, std::make_unique<EventGridBlock>(event, m_theme) });
    }
}

// Returns a pointer into m_taskEntries, good until the next rebuild, or null if the task is
// unknown or has no slot. Copy what must outlive that.
const TimeGridStack::TaskEntry* TimeGridStack::entry(const QUuid& id) const
{
    // The entries are a cache filled on demand, so even const readers may have to rebuild it
    // before they look.
    if (m_blocksDirty)
        const_cast<TimeGridStack*>(this)->rebuildBlocks();
    for (const TaskEntry& e : m_taskEntries)
        if (e.task.id == id)
            return &e;
    return nullptr;
}

// Only the moved block is shifted: a slot at 200 with a drag offset of 30 is drawn at 230. The
// slide offset is not included, as paintGrid() applies it to the whole painter.
QRectF TimeGridStack::drawnSlot(const TaskEntry& e) const
{
    return m_draggingTaskID == e.task.id ? e.slot.translated(0, m_dragOffsetY) : e.slot;
}

std::optional<QRectF> TimeGridStack::taskSlot(const QUuid& id) const
{
    if (const TaskEntry* e = entry(id))
        return drawnSlot(*e);
    return std::nullopt;
}

// In grid coordinates; a caller that places a widget there must add m_slideOffset, as
// openPopover() does.
std::optional<QRectF> TimeGridStack::taskBlockRect(const QUuid& id) const
{
    if (const TaskEntry* e = entry(id))
        return e->block->frameIn(drawnSlot(*e));
    return std::nullopt;
}

std::optional<QRectF> TimeGridStack::eventFrame(const QString& id) const
{
    if (m_blocksDirty)
        const_cast<TimeGridStack*>(this)->rebuildBlocks();
    for (const EventEntry& e : m_eventEntries)
        if (e.id == id)
            return e.frame;
    return std::nullopt;
}

// Takes a point in widget coordinates. During a slide with offset 40, a point at y 240 is tested
// against frames at 200, where the block was laid out.
std::optional<QUuid> TimeGridStack::taskAt(const QPointF& point) const
{
    if (m_blocksDirty)
        const_cast<TimeGridStack*>(this)->rebuildBlocks();
    const QPointF p = point - QPointF(0, m_slideOffset);
    // The moved block lies over all others; then later blocks over earlier ones.
    if (m_draggingTaskID)
        if (const TaskEntry* e = entry(*m_draggingTaskID); e && e->block->frameIn(drawnSlot(*e)).contains(p))
            return e->task.id;
    // Runs backwards because later entries are painted over earlier ones. The moved block is left
    // out, since its plain slot would still claim the place it was dragged away from.
    for (auto it = m_taskEntries.rbegin(); it != m_taskEntries.rend(); ++it)
        if (it->task.id != m_draggingTaskID && it->block->frameIn(it->slot).contains(p))
            return it->task.id;
    return std::nullopt;
}

// Tests the event's frame only, so text that runs on below a short event does not count as part of
// it. Task blocks over an event are not considered here; mousePressEvent() asks taskAt() first.
std::optional<QString> TimeGridStack::eventAt(const QPointF& point) const
{
    if (m_blocksDirty)
        const_cast<TimeGridStack*>(this)->rebuildBlocks();
    const QPointF p = point - QPointF(0, m_slideOffset);
    for (auto it = m_eventEntries.rbegin(); it != m_eventEntries.rend(); ++it)
        if (it->frame.contains(p))
            return it->id;
    return std::nullopt;
}

void TimeGridStack::setEditingTaskID(const std::optional<QUuid>& id)
{
    if (id == m_editingTaskID)
        return;
    // Stored before the old popover is dismissed. Its closed handler clears the selection only
    // while that still names the old task, so switching from one task to another keeps the new
    // one.
    m_editingTaskID = id;
    closePopover();
    if (id)
        openPopover(*id);
    // No selection is reported as a null id. The signal is sent even if openPopover() found no
    // store or no block and opened nothing.
    emit editingTaskChanged(id.value_or(QUuid()));
}

// Null when no popover is open or its content is of another type.
InlineTaskEditPopover* TimeGridStack::quickEditPopover() const
{
    return m_popover ? qobject_cast<InlineTaskEditPopover*>(m_popover->content()) : nullptr;
}

void TimeGridStack::openPopover(const QUuid& id)
{
    const TaskEntry* e = entry(id);
    const std::optional<QRectF> rect = taskBlockRect(id);
    if (!m_store || !e || !rect)
        return;
    // Copied because the entry is replaced by the next rebuild, while the callbacks below keep
    // using the task.
    const Task task = e->task;
    // The popover points at the block, which is painted, not a widget.
    auto* anchor = new QWidget(this);
    // The anchor covers the block, so without this it would take the clicks meant for the grid.
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    // taskBlockRect() leaves out the slide, so it is added here. Rounding goes outwards: a block
    // from 120.4 to 150.4 gets an anchor from 120 to 151.
    anchor->setGeometry(rect->translated(0, m_slideOffset).toAlignedRect());
    anchor->show();
    m_popoverAnchor = anchor;

    auto* popover = new Popover(anchor, m_theme);
    auto* content = new InlineTaskEditPopover(*m_store, task, m_theme, m_settings.use24HourClock, m_now);
    // Clearing the selection dismisses the popover before the full editor is asked for.
    content->setOnOpenFull([this, task] {
        setEditingTaskID(std::nullopt);
        emit fullEditorRequested(task);
    });
    content->setOnDone([this] { setEditingTaskID(std::nullopt); });
    popover->setContent(content);
    m_popover = popover;
    connect(popover, &Popover::closed, this, [this, popover, content, id] {
        // Whatever closed it, the edits left unsaved are written.
        content->closeSession();
        // If another popover has taken over by the time this signal arrives, its pointer, anchor
        // and selection must be left alone.
        if (m_popover == popover) {
            // Cleared before the selection is, because setEditingTaskID() calls closePopover(),
            // which would otherwise dismiss this popover a second time.
            m_popover = nullptr;
            if (m_popoverAnchor)
                m_popoverAnchor->deleteLater();
            if (m_editingTaskID == id)
                setEditingTaskID(std::nullopt);
        }
    });
    popover->open();
}

// Only asks the popover to go. m_popover and the anchor are released in the closed handler, which
// serves a popover closed by the user in the same way.
void TimeGridStack::closePopover()
{
    if (!m_popover)
        return;
    Popover* popover = m_popover;
    popover->dismiss();
}

// --- Moving a block ------------------------------------------------------------

void TimeGridStack::moveDragChanged(double translationY, const QUuid& taskID)
{
    // Only the first step of a move changes how the block is built; later steps shift its slot and
    // need no rebuild.
    if (!m_draggingTaskID) {
        m_draggingTaskID = taskID;
        m_blocksDirty = true;
    }
    // translationY is the whole distance since the press, so the offset is replaced each time, not
    // added up.
    m_dragOffsetY = gridmove::dragOffset(translationY, m_geometry.hourHeight());
    update();
}

void TimeGridStack::moveDragEnded(double translationY, const Task& task, const QDateTime& start, const QDateTime& end)
{
    // The steps are counted from the pointer's translation, not from the offset the block was
    // drawn with. Without a store nothing is written.
    const qint64 steps = gridmove::quarterSteps(translationY, m_geometry.hourHeight());
    if (m_store)
        gridmove::commitMove(*m_store, task.id, start, end, steps);
    // In every case, last: back to rest.
    m_draggingTaskID.reset();
    m_dragOffsetY = 0;
    // The block returns to the slot computed from m_tasks; its new times show once setTasks()
    // delivers them.
    m_blocksDirty = true;
    update();
}

// Writes nothing and may be called with no move under way. Dropping the press as well means that
// the release still to come neither moves the task nor opens its popover.
void TimeGridStack::cancelMove()
{
    m_press.reset();
    if (m_draggingTaskID) {
        m_draggingTaskID.reset();
        m_dragOffsetY = 0;
        m_blocksDirty = true;
        update();
    }
}

// Ends each interaction. A popover goes through its closed handler, which writes unsaved edits,
// whereas a new block not yet confirmed is thrown away.
void TimeGridStack::resetViewState()
{
    cancelMove();
    setEditingTaskID(std::nullopt);
    m_drawPress.reset();
    m_drawing.reset();
    closeEditor();
    update();
}

// --- Drawing a new block ---------------------------------------------------------

void TimeGridStack::creationDragChanged(double startY, double currentY)
{
    // Start and current position are passed as they are; the start may lie below the current one
    // when the user draws upwards.
    m_drawing.dragChanged(startY, currentY);
    update();
}

void TimeGridStack::creationDragEnded(double endY)
{
    // Read before dragEnded(), which may create the draft. The editor is opened only when this
    // drag brought the draft into being, so one already open is not replaced along with its typed
    // title.
    const bool hadDraft = m_drawing.draft().has_value();
    m_drawing.dragEnded(endY, m_geometry, m_drawingDay.isValid() ? m_drawingDay : m_now);
    if (!hadDraft && m_drawing.draft())
        showEditor();
    update();
}

// Needs a draft in m_drawing, which is dereferenced without a check; creationDragEnded() makes
// sure of it.
void TimeGridStack::showEditor()
{
    closeEditor();
    m_editor = new InlineTaskEditor(*m_drawing.draft(), m_theme, m_settings.use24HourClock, this);
    // Only title and colour are copied back; the drawn range stays as m_drawing holds it.
    connect(m_editor, &InlineTaskEditor::draftChanged, this, [this](const NewTaskDraft& draft) {
        m_drawing.setTitle(draft.title);
        m_drawing.setColorIndex(draft.colorIndex);
    });
    connect(m_editor, &InlineTaskEditor::confirmed, this, [this](const NewTaskDraft& draft) {
        m_drawing.setTitle(draft.title);
        m_drawing.setColorIndex(draft.colorIndex);
        if (m_store)
            m_drawing.confirm(*m_store);
        else
            m_drawing.cancel();
        closeEditor();
    });
    connect(m_editor, &InlineTaskEditor::cancelled, this, [this] {
        m_drawing.cancel();
        closeEditor();
    });
    // Placed before it is shown, so the card does not appear at the default position first.
    placeEditor();
    m_editor->show();
    m_editor->raise();
}

void TimeGridStack::closeEditor()
{
    if (!m_editor)
        return;
    InlineTaskEditor* editor = m_editor;
    // Cleared first, so placeEditor() and a repeated close find no editor while the old one waits
    // for deletion. Hiding takes it off the screen at once.
    m_editor = nullptr;
    editor->hide();
    // It may be the sender of the signal being handled.
    editor->deleteLater();
}

// Called when the editor opens and on each resize, because the column's width follows the
// widget's. The height is at least what the card's controls need, even if the drawn block is
// shorter.
void TimeGridStack::placeEditor()
{
    if (!m_editor)
        return;
    const NewTaskDraft& d = m_editor->draft();
    const int left = int(GridGeometry::blockColumnLeft());
    const int w = int(GridGeometry::blockColumnWidth(width()));
    const int h = std::max(m_editor->sizeHint().height(), m_editor->drawnHeight());
    m_editor->setGeometry(left, int(d.startY + m_slideOffset), w, h);
}

void TimeGridStack::paintOutline(QPainter& p)
{
    const std::optional<griddraw::Range> range = m_drawing.outline(m_geometry);
    if (!range)
        return;
    const QRectF r(GridGeometry::blockColumnLeft(), range->top, GridGeometry::blockColumnWidth(width()),
        range->bottom - range->top);
    // The theme's own alpha is scaled, not replaced: an accent at 0.5 gives a fill at 0.1 and a
    // line at 0.25. The painter is already shifted by the slide.
    QColor fill = m_theme.accent;
    fill.setAlphaF(float(fill.alphaF() * 0.2));
    QColor line = m_theme.accent;
    line.setAlphaF(float(line.alphaF() * 0.5));
    p.setPen(QPen(line, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
}

// --- Pointer -------------------------------------------------------------------

void TimeGridStack::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Tasks are asked before events because they are painted over them; only a point on neither
    // starts a drawing.
    const std::optional<QUuid> id = taskAt(event->position());
    if (!id && eventAt(event->position())) {
        // An event block takes the pointer and does nothing with it: no
        // block is drawn from it.
        event->accept();
        return;
    }
    if (!id) {
        // The drawing surface; drawing a new block starts here.
        if (!m_store) {
            // Without a store no task could be created, so the press is left to the parent widget.
            event->ignore();
            return;
        }
        m_drawPress = DrawPress { event->position(), false };
        event->accept();
        return;
    }
    // Not null: taskAt() has just found this id, and nothing has marked the blocks dirty since.
    const TaskEntry* e = entry(*id);
    // Keeps a copy of the task, so the release works from the times it had at the press even if
    // setTasks() replaces the list meanwhile.
    m_press = Press { *id, e->task, event->position(), false };
    event->accept();
}

void TimeGridStack::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drawPress && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - m_drawPress->origin;
        // The distance counts in both directions, so 3 across and 4 down is 5. Once reached, the
        // flag stays set, and going back to the origin does not turn the drag into a click.
        if (!m_drawPress->drawing && std::hypot(delta.x(), delta.y()) >= griddraw::minimumDistance)
            m_drawPress->drawing = true;
        // The block starts at the point of the press, not where the minimum distance was passed.
        if (m_drawPress->drawing)
            creationDragChanged(gridY(m_drawPress->origin), gridY(event->position()));
        event->accept();
        return;
    }
    if (!m_press || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = event->position() - m_press->origin;
    if (!m_press->moving && std::hypot(delta.x(), delta.y()) >= gridmove::minimumDistance)
        m_press->moving = true;
    // Sideways movement can start a move but does not shift the block, as only the vertical part
    // is passed on.
    if (m_press->moving)
        moveDragChanged(delta.y(), m_press->taskID);
    event->accept();
}

void TimeGridStack::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drawPress && event->button() == Qt::LeftButton) {
        // Copied and cleared first, so the press is already over when the calls below change state
        // or open the editor.
        const DrawPress press = *m_drawPress;
        m_drawPress.reset();
        event->accept();
        // A click, or a drag shorter than the minimum, draws nothing.
        if (press.drawing)
            creationDragEnded(gridY(event->position()));
        return;
    }
    if (!m_press || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Press press = *m_press;
    m_press.reset();
    event->accept();
    // A release after a started move never opens the popover, even if the pointer is back where it
    // was pressed.
    if (press.moving) {
        const double translation = event->position().y() - press.origin.y();
        if (press.task.startTime && press.task.endTime)
            moveDragEnded(translation, press.task, *press.task.startTime, *press.task.endTime);
        return;
    }
    // A click on the block being moved does nothing.
    if (m_draggingTaskID != press.taskID)
        setEditingTaskID(press.taskID);
}

bool TimeGridStack::event(QEvent* event)
{
    // Blocks are not widgets and have no tooltips of their own, so the text is looked up by
    // position. The slot is in grid coordinates, hence the slide is taken off the point as well.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        if (const std::optional<QUuid> id = taskAt(help->pos()))
            if (const TaskEntry* e = entry(*id))
                text = e->block->toolTipAt(drawnSlot(*e), QPointF(help->pos()) - QPointF(0, m_slideOffset));
        // Hides the tip of a block the pointer has left; true is returned in both cases, so the
        // base class does not handle the event again.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void TimeGridStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Backdrop, slots and the editor's column depend on the width. The geometry comes from the
    // settings alone and is kept.
    m_backdrop = std::make_unique<GridBackdrop>(m_geometry, m_theme, width(), m_options.hourLabels);
    m_blocksDirty = true;
    placeEditor();
}

void TimeGridStack::hideEvent(QHideEvent* event)
{
    // A release that never comes must not leave a block hanging, nor an
    // outline of a drawing.
    cancelMove();
    // Unlike resetViewState(), hiding closes neither the inline editor nor the popover's
    // selection.
    m_drawPress.reset();
    m_drawing.abandonDrag();
    QWidget::hideEvent(event);
}

// --- Dropped to-do items ----------------------------------------------------------

void TimeGridStack::dragEnterEvent(QDragEnterEvent* event)
{
    // No highlight: the grid shows nothing while an item hovers over it.
    if (m_onTodoDrop && event->mimeData()->hasFormat(QString::fromLatin1(todoitemdrag::mimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TimeGridStack::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_onTodoDrop && event->mimeData()->hasFormat(QString::fromLatin1(todoitemdrag::mimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TimeGridStack::dropEvent(QDropEvent* event)
{
    // Holds one item, or none if the data could not be read. The handler is called in both cases,
    // and its result decides whether the drop is accepted.
    QList<TodoItem> items;
    if (const std::optional<TodoItem> item = todoitemdrag::fromMimeData(event->mimeData()))
        items << *item;
    if (m_onTodoDrop && m_onTodoDrop(items, gridY(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}

// --- Painting ------------------------------------------------------------------

void TimeGridStack::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    paintGrid(p, event->rect());
}

// Bottom to top, with the moved block last. If the moved task has no entry, the last element is an
// ordinary block, so paintGrid() checks its id again. The pointers last until the next rebuild.
QList<TimeGridStack::TaskEntry*> TimeGridStack::paintOrder()
{
    QList<TaskEntry*> order;
    for (TaskEntry& e : m_taskEntries)
        if (e.task.id != m_draggingTaskID)
            order << &e;
    for (TaskEntry& e : m_taskEntries)
        if (e.task.id == m_draggingTaskID)
            order << &e;
    return order;
}

void TimeGridStack::paintTask(QPainter& p, TaskEntry& e, const QRectF& exposed, const QList<QRectF>& above)
{
    const QRectF slot = drawnSlot(e);
    const QRectF frame = e.block->frameIn(slot);
    // The margin covers what is drawn around the frame: a block ending at 200 is still painted
    // when the exposed part begins at 210.
    if (!frame.adjusted(-12, -12, 12, 16).intersects(exposed))
        return;
    e.block->paint(p, slot, gridlayout::openHeight(frame, above));
}

void TimeGridStack::paintGrid(QPainter& p, const QRectF& exposedRect)
{
    if (m_blocksDirty)
        rebuildBlocks();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, m_slideOffset);
    // Brought into grid coordinates like the frames it is compared with: with an offset of 40, an
    // exposed 100 to 200 becomes 60 to 160.
    const QRectF exposed = exposedRect.translated(0, -m_slideOffset);
    const QRectF bounds = rect();

    // z -1 (the day grid): the band lies below every line.
    if (m_options.focusBandBelowLines)
        m_backdrop->paintFocusBand(p);
    // z 0: hour rows, half-hour lines, (the one-day grid's band), events.
    m_backdrop->paintHourRows(p);
    m_backdrop->paintHalfHourLines(p);
    if (!m_options.focusBandBelowLines)
        m_backdrop->paintFocusBand(p);
    // Task texts stay in the part of their row no block drawn over it
    // hides; an event's run on below a short one, to the next block's top or
    // the grid's end, never over another block.
    const QList<TaskEntry*> tasks = paintOrder();
    // Kept in the same order as tasks, so the frames after position i are those drawn over block
    // i; of three blocks, the first gets two frames and the last none.
    QList<QRectF> taskFrames;
    for (const TaskEntry* e : tasks)
        taskFrames << e->block->frameIn(drawnSlot(*e));
    // Events must come first and in entry order, since textRoom() is given the event's index in
    // this list. With two events and three tasks, the tasks are at 2 to 4.
    QList<QRectF> drawn;
    for (const EventEntry& e : m_eventEntries)
        drawn << e.frame;
    drawn << taskFrames;
    for (size_t i = 0; i < m_eventEntries.size(); ++i) {
        EventEntry& e = m_eventEntries[i];
        // An event of absurd length is cut to what could show.
        const QRectF frame = paintable(e.frame, bounds);
        const double room = gridlayout::textRoom(drawn, qsizetype(i), m_geometry.gridHeight());
        // Text may run on below the frame, so the exposed part is tested against both: a frame
        // from 100 to 110 with room 40 reaches 140 and is painted when the exposed part begins at
        // 120.
        if (frame.isEmpty()
            || !frame.united(QRectF(frame.left(), frame.top(), frame.width(), room)).intersects(exposed))
            continue;
        e.block->paint(p, frame, room);
    }
    // z 1: task blocks in their order, the moved one left for later.
    for (qsizetype i = 0; i < tasks.size(); ++i)
        if (tasks.at(i)->task.id != m_draggingTaskID)
            paintTask(p, *tasks.at(i), exposed, taskFrames.mid(i + 1));
    // z 3: markers; z 5: the now line.
    if (m_options.focusMarkers)
        m_backdrop->paintFocusMarkers(p);
    if (m_options.dayStartMarker)
        m_backdrop->paintDayStartMarker(p);
    if (m_options.nowLine)
        m_backdrop->paintNowLine(p, m_now);
    // z 10: the block being moved, above everything.
    if (m_draggingTaskID && !tasks.isEmpty() && tasks.last()->task.id == m_draggingTaskID)
        paintTask(p, *tasks.last(), exposed, {});
    // z 20: the outline of a block being drawn; the inline editor (z 30)
    // is a child widget above all of it.
    paintOutline(p);
    p.restore();
}

#pragma once

#include "grid/GridBackdrop.h"
#include "grid/GridBlocks.h"
#include "grid/geometry/GridDraw.h"
#include "grid/geometry/GridGeometry.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "todos/TodoRecords.h"
#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class InlineTaskEditPopover;
class InlineTaskEditor;

class QVariantAnimation;
class TaskManager;

// The grid stack of an hour grid, painted in one widget: hour rows and
// half-hour lines, the focus band, the calendar events, the task blocks,
// the focus and day-start markers and the now line, each at its stacking
// order, and the moving of task blocks. It is given its settings, tasks,
// events and time; it reads no store itself and changes tasks only through
// the store's commit sequence when a move ends, through the store's add
// when a drawn block is confirmed, and through the quick-edit popover it
// opens beside a clicked block.
//
// The drawer's day grid (TimeGridView) and the schedule's one-day grid use
// it with different options; both hand it their own content.
class TimeGridStack : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The day grid draws the band below every line, with its start and
        // end markers, and marks where the logical day starts; the one-day
        // grid draws the band over the hour lines and no markers.
        bool focusBandBelowLines = true;
        bool focusMarkers = true;
        bool dayStartMarker = true;
        // The one-day grid shows the now line only on today.
        bool nowLine = true;
        GridBackdrop::HourLabels hourLabels = GridBackdrop::HourLabels::followClock;
        friend bool operator==(const Options&, const Options&) = default;
    };

    // Empty space below the last hour, so the bottom cap never hides it.
    static constexpr int bottomMargin = 24;

    // Moves, drawn blocks and popover edits go to `store`; without one a
    // move only shows, and nothing can be drawn or edited.
    TimeGridStack(TaskManager* store, const AppTheme& theme, QWidget* parent = nullptr);
    ~TimeGridStack() override;

    void setOptions(const Options& options);
    // `animated`: the rows and blocks slide to a new first hour.
    void setSettings(const GridSettings& settings, bool animated = false);
    void setTheme(const AppTheme& theme);
    // The tasks to draw, in their order (later ones over earlier ones); those
    // without a start or an end get no block.
    void setTasks(const QList<Task>& tasks);
    void setEvents(const QList<GoogleCalendarEvent>& events);
    void setNow(const QDateTime& now);
    // The calendar day a drawn block lands on (any moment of it).
    void setDrawingDay(const QDateTime& day);
    const QDateTime& drawingDay() const { return m_drawingDay; }
    // Accepts dropped to-do items and hands them with the drop's grid y to
    // `onDrop`, whose answer takes or refuses the drop; none accepts no drops.
    using TodoDropHandler = std::function<bool(const QList<TodoItem>& items, double y)>;
    void setTodoDropHandler(TodoDropHandler onDrop);

    const GridGeometry& geometry() const { return m_geometry; }
    const Options& options() const { return m_options; }
    const QList<Task>& tasks() const { return m_tasks; }
    const QList<GoogleCalendarEvent>& events() const { return m_events; }
    const QDateTime& now() const { return m_now; }

    // --- The task layer ---------------------------------------------------------
    std::optional<QUuid> draggingTaskID() const { return m_draggingTaskID; }
    double dragOffsetY() const { return m_dragOffsetY; }
    // The task whose quick-edit popover is open.
    std::optional<QUuid> editingTaskID() const { return m_editingTaskID; }
    void setEditingTaskID(const std::optional<QUuid>& id);
    // A task's slot as now drawn (with the offset of a move), and the block
    // drawn in it, which alone takes the pointer.
    std::optional<QRectF> taskSlot(const QUuid& id) const;
    std::optional<QRectF> taskBlockRect(const QUuid& id) const;
    std::optional<QRectF> eventFrame(const QString& id) const;
    // The task whose block is topmost under a point.
    std::optional<QUuid> taskAt(const QPointF& point) const;
    // The calendar event whose block is under a point.
    std::optional<QString> eventAt(const QPointF& point) const;

    // A move's steps, as the pointer reports them: the change while the
    // block is dragged, and the commit on release (the start and end are the
    // task's times as its block was drawn).
    void moveDragChanged(double translationY, const QUuid& taskID);
    void moveDragEnded(double translationY, const Task& task, const QDateTime& start, const QDateTime& end);
    // Drops a move under way without writing anything.
    void cancelMove();
    // Back to no move, no popover, no drawing and no draft.
    void resetViewState();

    // --- Drawing a new block -------------------------------------------------------
    // A drag on empty space as the pointer reports it (grid y), and its end.
    void creationDragChanged(double startY, double currentY);
    void creationDragEnded(double endY);
    const griddraw::Drawing& drawing() const { return m_drawing; }
    // The card of the open draft; null without one.
    InlineTaskEditor* inlineEditor() const { return m_editor; }
    // The open quick-edit popover's content; null while none is open.
    InlineTaskEditPopover* quickEditPopover() const;
    Popover* popoverWindow() const { return m_popover; }

    // Everything in stacking order; `exposed` limits the work to what shows.
    void paintGrid(QPainter& p, const QRectF& exposed);

    QSize sizeHint() const override;

signals:
    // A click on a block opened (or another action closed) its popover.
    void editingTaskChanged(const QUuid& id);
    // The popover's full-editor action, after the popover closed.
    void fullEditorRequested(const Task& task);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TaskEntry {
        Task task;
        QRectF slot; // without a move's offset
        std::unique_ptr<TaskGridBlock> block;
    };
    struct EventEntry {
        QString id;
        QRectF frame;
        std::unique_ptr<EventGridBlock> block;
    };

    void relayout();
    void rebuildBlocks();
    void updateHeight();
    const TaskEntry* entry(const QUuid& id) const;
    QRectF drawnSlot(const TaskEntry& entry) const;
    void paintTask(QPainter& p, TaskEntry& entry, const QRectF& exposed, const QList<QRectF>& above);
    // The drawn task blocks, moved one last, as they are painted: each lies over those before it.
    QList<TaskEntry*> paintOrder();
    void paintOutline(QPainter& p);
    void showEditor();
    void closeEditor();
    void placeEditor();
    void openPopover(const QUuid& id);
    void closePopover();
    // Grid y of a point of this widget.
    double gridY(const QPointF& point) const { return point.y() - m_slideOffset; }

    TaskManager* m_store;
    AppTheme m_theme;
    Options m_options;
    GridSettings m_settings;
    GridGeometry m_geometry;
    QList<Task> m_tasks;
    QList<GoogleCalendarEvent> m_events;
    QDateTime m_now;

    std::unique_ptr<GridBackdrop> m_backdrop;
    std::vector<TaskEntry> m_taskEntries;
    std::vector<EventEntry> m_eventEntries;
    bool m_blocksDirty = true;

    std::optional<QUuid> m_draggingTaskID;
    double m_dragOffsetY = 0;
    std::optional<QUuid> m_editingTaskID;

    // A press on a block, until it is released.
    struct Press {
        QUuid taskID;
        Task task;
        QPointF origin;
        bool moving = false;
    };
    std::optional<Press> m_press;
    // A press on empty space, until it is released; drawing once it moved far enough.
    struct DrawPress {
        QPointF origin;
        bool drawing = false;
    };
    std::optional<DrawPress> m_drawPress;
    griddraw::Drawing m_drawing;
    QDateTime m_drawingDay;
    InlineTaskEditor* m_editor = nullptr;
    TodoDropHandler m_onTodoDrop;

    // The quick-edit popover and the invisible widget it points at.
    QPointer<Popover> m_popover;
    QPointer<QWidget> m_popoverAnchor;

    // Slides the content to a new first hour: the offset eases to 0.
    QPointer<QVariantAnimation> m_slide;
    double m_slideOffset = 0;
};

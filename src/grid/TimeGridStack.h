#pragma once

#include "grid/GridBackdrop.h"
#include "grid/GridBlocks.h"
#include "grid/geometry/GridGeometry.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>
#include <optional>

class QVariantAnimation;
class TaskManager;

// The grid stack of an hour grid, painted in one widget: hour rows and
// half-hour lines, the focus band, the calendar events, the task blocks,
// the focus and day-start markers and the now line, each at its stacking
// order, and the moving of task blocks. It is given its settings, tasks,
// events and time; it reads no store itself and changes tasks only through
// the store's commit sequence when a move ends.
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
        GridBackdrop::HourLabels hourLabels = GridBackdrop::HourLabels::twelveHour;
        friend bool operator==(const Options&, const Options&) = default;
    };

    // Empty space below the last hour, so the bottom cap never hides it.
    static constexpr int bottomMargin = 24;

    // Moves are committed to `store`; without one a move only shows.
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

    // A move's steps, as the pointer reports them: the change while the
    // block is dragged, and the commit on release (the start and end are the
    // task's times as its block was drawn).
    void moveDragChanged(double translationY, const QUuid& taskID);
    void moveDragEnded(double translationY, const Task& task, const QDateTime& start, const QDateTime& end);
    // Drops a move under way without writing anything.
    void cancelMove();
    // Back to no move, no popover.
    void resetViewState();

    // Everything in stacking order; `exposed` limits the work to what shows.
    void paintGrid(QPainter& p, const QRectF& exposed);

    QSize sizeHint() const override;

signals:
    // A click on a block opened (or another action closed) its popover.
    void editingTaskChanged(const QUuid& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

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
    void paintTask(QPainter& p, TaskEntry& entry, const QRectF& exposed);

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

    // Slides the content to a new first hour: the offset eases to 0.
    QPointer<QVariantAnimation> m_slide;
    double m_slideOffset = 0;
};

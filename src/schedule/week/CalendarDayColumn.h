#pragma once

#include "grid/geometry/WeekGridGeometry.h"
#include "model/Task.h"
#include "schedule/week/WeekDraftEditor.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class TaskManager;

// One day of the week grid: its hour and half-hour lines, its timed tasks
// as blocks with title, time range and length, the today and drop-target
// tints, and drawing a new block on empty space, which opens the inline
// editor and, when confirmed, adds the task to the store. A drag on a block
// is reported to the week grid, which moves the block across the week;
// locations are given in the coordinates of the column's parent (the week
// content, whose x = 0 is the hour-label column's left edge).
class CalendarDayColumn : public QWidget {
    Q_OBJECT
public:
    using TaskTap = std::function<void(const Task&)>;
    using DragStarted = std::function<void(const Task&, double blockTop, double blockHeight, QPointF start)>;
    using DragMoved = std::function<void(QPointF location)>;
    using DragCancelled = std::function<void()>;

    CalendarDayColumn(TaskManager& store, Clock& clock, QWidget* parent = nullptr);
    ~CalendarDayColumn() override;

    void setDay(const QDateTime& day);
    const QDateTime& day() const { return m_day; }
    void setDayTasks(const QList<Task>& tasks);
    const QList<Task>& dayTasks() const { return m_tasks; }
    void setGeometryOfWeek(const weekgrid::WeekGridGeometry& geometry);
    void setTheme(const AppTheme& theme);
    void setUse24HourClock(bool on);
    void setDropTarget(bool on);
    bool isDropTarget() const { return m_dropTarget; }
    void setActiveDragTaskID(const std::optional<QUuid>& id);

    void setOnTaskTap(TaskTap fn) { m_onTaskTap = std::move(fn); }
    void setOnDragStarted(DragStarted fn) { m_onDragStarted = std::move(fn); }
    void setOnDragChanged(DragMoved fn) { m_onDragChanged = std::move(fn); }
    void setOnDragEnded(DragMoved fn) { m_onDragEnded = std::move(fn); }
    // A block drag that stopped without a release (hidden, focus lost, Escape).
    void setOnDragCancelled(DragCancelled fn) { m_onDragCancelled = std::move(fn); }

    // The drawn block of a task, in column coordinates.
    std::optional<QRectF> blockRect(const QUuid& id) const;
    // The draw preview while a draw is under way.
    std::optional<QRectF> previewRect() const;
    const std::optional<weekgrid::NewTaskDraft>& draft() const { return m_draft; }
    WeekDraftEditor* editor() const { return m_editor; }
    // The inline editor's two outcomes.
    void confirmDraft();
    void cancelDraft();

    // Paints lines and blocks (without the child editor).
    void paintColumn(QPainter& p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    // One line of a block's texts: the title, the time range or the length.
    struct ShownLine {
        enum Role { title, range, length } role = title;
        QString text;
        // The top of the line, from the block's top.
        double y = 0;
    };

    // A drawn block, with its texts made once per change rather than per
    // paint, and laid out again only when its width or its texts' room changes.
    struct Block {
        Task task;
        double top = 0;
        double height = 0;
        QString range;
        QString length;
        QColor color;
        double laidWidth = -1;
        double laidRoom = -1;
        std::vector<ShownLine> lines;
    };

    struct Press {
        QPointF origin; // column coordinates
        std::optional<Task> block;
        bool dragging = false;
    };

    QPointF inContent(QPointF columnPoint) const;
    std::optional<Task> blockAt(QPointF point) const;
    QColor colorOf(const Task& task) const;
    void rebuildBlocks();
    QRectF rectOf(const Block& block) const;
    // The lines that fit `room` points down from the block's top (see
    // gridlayout::textRoom): whole lines only, the title's last shown line
    // cut short with "…" when more of it is left.
    static std::vector<ShownLine> fitTexts(const Block& block, double width, double room);
    void paintBlock(QPainter& p, Block& block, double room);
    void openEditor();
    void closeEditor();
    void abandonPress();

    TaskManager& m_store;
    Clock& m_clock;
    QDateTime m_day;
    QList<Task> m_tasks;
    std::vector<Block> m_blocks;
    weekgrid::WeekGridGeometry m_geometry;
    AppTheme m_theme;
    bool m_use24 = false;
    bool m_dropTarget = false;
    std::optional<QUuid> m_activeDragTaskID;

    TaskTap m_onTaskTap;
    DragStarted m_onDragStarted;
    DragMoved m_onDragChanged;
    DragMoved m_onDragEnded;
    DragCancelled m_onDragCancelled;

    std::optional<Press> m_press;
    std::optional<double> m_creationStartY;
    std::optional<double> m_creationCurrentY;
    std::optional<weekgrid::NewTaskDraft> m_draft;
    QPointer<WeekDraftEditor> m_editor;
};

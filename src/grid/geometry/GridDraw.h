#pragma once

#include "grid/geometry/GridGeometry.h"
#include "model/Task.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class TaskManager;

// A block drawn on an hour grid and waiting in the inline editor for its
// title. The y values place the editor; the dates become the task's times.
// The editor changes only the title and the colour.
struct NewTaskDraft {
    // Grid y of the top, always on a quarter-hour line, and of the bottom.
    double startY = 0;
    double endY = 0;
    QDateTime startDate;
    QDateTime endDate;
    QString title;
    qint64 colorIndex = 0;

    friend bool operator==(const NewTaskDraft&, const NewTaskDraft&) = default;
};

// Drawing a new block on empty grid space: the rules every hour grid shares
// (the drawer's day grid, the schedule's one-day grid and the week grid's
// day columns), so a block lands the same way on each.
namespace griddraw {

// A press on empty space becomes a drawing after this many points.
inline constexpr double minimumDistance = 8;

// The snapped span of a drag from y0 to y1, in either direction: both ends
// floored to quarter-hour lines, at least a quarter hour tall.
struct Range {
    double top = 0;
    double bottom = 0;
    friend bool operator==(const Range&, const Range&) = default;
};
Range snappedRange(const GridGeometry& geometry, double y0, double y1);

// The draft of a drag from y0 to y1 on the calendar day of `day`. The start
// is the time under the top; the end is the time of the bottom line, no
// later than the end of the last shown hour and at least a quarter hour
// after the start, so a block drawn at or below the grid's bottom never
// ends at or before its start.
NewTaskDraft draftFrom(const GridGeometry& geometry, double y0, double y1, const QDateTime& day);
// The end of a block drawn down to `bottomY` from `start` on the calendar
// day of `day`: the time of the bottom's quarter-hour line, no later than
// the end of the last shown hour (24:00 is the next midnight), and at least
// a quarter hour after `start`. Every grid ends its drawn blocks this way.
QDateTime drawnEnd(const GridGeometry& geometry, double bottomY, const QDateTime& start, const QDateTime& day);

// The title a confirmed draft gets: spaces and tabs trimmed from both ends
// (line breaks kept), "New task" when nothing is left.
QString taskTitle(const QString& typed);
// The task a confirmed draft becomes, made at `now`.
Task taskFromDraft(const NewTaskDraft& draft, const QDateTime& now);
// Appends the draft's task to the store, which saves and queues the upload;
// the new task's id.
QUuid createTask(TaskManager& store, const NewTaskDraft& draft);

// "7:30 AM – 8:15 AM (45m)", or "07:30 – 08:15 (45m)" on the 24-hour clock,
// in the current locale.
QString rangeText(const NewTaskDraft& draft, bool use24Hour);

// A grid's drawing state: the drag under way and the draft it left. At most
// one draft at a time; while it is open, drags draw nothing.
class Drawing {
public:
    // A drag's start and current y, as the pointer reports them.
    void dragChanged(double startY, double currentY);
    // The drag ends at `endY` on `day`: a draft when a drag was under way
    // and no draft was open. The outline goes in every case.
    void dragEnded(double endY, const GridGeometry& geometry, const QDateTime& day);

    // Drops the drag under way without a draft (its release never came).
    void abandonDrag();
    // The outline of the drag under way, snapped.
    std::optional<Range> outline(const GridGeometry& geometry) const;
    const std::optional<double>& creationStartY() const { return m_startY; }
    const std::optional<double>& creationCurrentY() const { return m_currentY; }

    const std::optional<NewTaskDraft>& draft() const { return m_draft; }
    // The editor's title and colour edits; nothing without a draft.
    void setTitle(const QString& title);
    void setColorIndex(qint64 colorIndex);
    // Gives up the draft; nothing is created.
    void cancel();
    // Creates the task from the draft and closes it; nothing without one.
    std::optional<QUuid> confirm(TaskManager& store);
    // Drops the drag and the draft (the grid was shown anew).
    void reset();

private:
    std::optional<double> m_startY;
    std::optional<double> m_currentY;
    std::optional<NewTaskDraft> m_draft;
};

} // namespace griddraw

#pragma once

#include "grid/geometry/GridGeometry.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

class DayIndex;
class Defaults;
class TaskManager;

// The seven-day grid of the schedule's week mode, without widgets: where
// times lie in a day column and back, the days and tasks of a shown week,
// the texts of its blocks and labels, drawing a new block and moving one
// across the week. The one-day geometry (GridGeometry) does the arithmetic
// of one column; this adds what the week needs around it.
namespace weekgrid {

// The week grid keeps its own scale: the grids' hour-height setting does
// not apply here.
inline constexpr double hourHeight = 60;
inline constexpr double labelWidth = 64;
inline constexpr double headerHeight = 52;
inline constexpr double minimumColumnWidth = 80;
// No block is drawn lower than this, whatever its length.
inline constexpr double minimumBlockHeight = 26;
// A press on a block becomes a move after this many points, a press on
// empty space a draw after this many.
inline constexpr double blockDragDistance = 6;
inline constexpr double drawDragDistance = 8;
inline constexpr int daysInWeek = 7;

// Where a task's block lies in its day column: its top and drawn height.
struct BlockSpan {
    double top = 0;
    double height = 0;
    friend bool operator==(const BlockSpan&, const BlockSpan&) = default;
};

class WeekGridGeometry {
public:
    // Hours out of order are taken as the defaults, so no column has a
    // height of 0 (see GridSettings::makeUsable).
    explicit WeekGridGeometry(
        int startHour = GridSettings::defaultStartHour, int endHour = GridSettings::defaultEndHour);
    // The shown hours from the settings, within their bounds.
    static WeekGridGeometry read(const Defaults& defaults);

    int startHour() const { return m_grid.settings().startHour; }
    int endHour() const { return m_grid.settings().endHour; }
    double totalGridHeight() const { return m_grid.gridHeight(); }
    const GridGeometry& column() const { return m_grid; }

    // The y of a time of day (seconds ignored); 0 above the grid, no lower bound.
    double yPosition(const QDateTime& date) const { return m_grid.yPosition(date); }
    // The span's height, at least a quarter hour's.
    double blockHeight(const QDateTime& start, const QDateTime& end) const;
    // As a block is drawn: at least minimumBlockHeight high. One starting
    // before the first hour is cut there and still ends on its own end's
    // line; one that ends before it too lies on the top edge at the least
    // height, since no row above shows those hours.
    BlockSpan blockSpan(const QDateTime& start, const QDateTime& end) const;
    // The quarter-hour line at or above y; 0 above the grid, unbounded below.
    double snappedY(double y) const { return m_grid.snappedY(y); }
    // The quarter-hour time under y on `day`'s calendar date, the hour kept
    // within the shown rows and the minutes kept. Nothing when `day` is no date.
    std::optional<QDateTime> dateFrom(double y, const QDateTime& day) const;
    // The current-time line while the time lies within the shown rows.
    std::optional<double> nowY(const QDateTime& now) const;
    // The same, only while one of `days` is the calendar date of `now`: a
    // week that does not hold today shows no current time.
    std::optional<double> nowY(const QDateTime& now, const QList<QDateTime>& days) const;
    // The top and bottom of a block drawn between two ys: both snapped up to
    // a quarter hour, at least a quarter hour apart.
    std::pair<double, double> drawnRange(double a, double b) const;

    // The column under an x of the week content (x = 0 at the label
    // column's left edge), clamped to the shown days.
    static int dayIndex(double x, double columnWidth, int dayCount = daysInWeek);
    // The width of each day column beside the label column.
    static double columnWidth(double offeredWidth, int dayCount = daysInWeek);
    // "9:00" and "14:00"; "12:00 am", "9:00 am", "12:00 pm", "1:00 pm".
    static QString hourLabel(int hour, bool use24HourClock);
    // "9:05", "14:30"; "12:05 am", "3:07 pm".
    static QString nowTimeLabel(const QDateTime& now, bool use24HourClock);

private:
    GridGeometry m_grid;
};

// The seven days of the week holding `selectedDay`'s date, starting on
// `firstWeekday` (Monday unless the schedule says otherwise), each at its
// logical day start.
QList<QDateTime> weekDays(const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday = Qt::Monday);
// The tasks whose start (their creation time when they have none) lies in
// the logical day of `day`, completed ones included, in schedule order.
QList<Task> tasksOfDay(const QList<Task>& tasks, const QDateTime& day, int dayStartMinutes);
// The same from the store's day index: what it costs follows the day's
// tasks, not the store's, and no other task's time is converted.
QList<Task> tasksOfDay(const DayIndex& index, const QDateTime& day, int dayStartMinutes);
// Ascending by start, or creation for a task without one; stable.
void sortInScheduleOrder(QList<Task>& tasks);

// Whole minutes from start to end, at least 1.
qint64 blockMinutes(const QDateTime& start, const QDateTime& end);
// "(45m)", "(2h)", "(1h 35m)", in the current language.
QString lengthLabel(qint64 minutes);
// "09:05 – 14:30" or "9:05 AM – 2:30 PM", on the clock the user set.
QString timeRangeText(const QDateTime& start, const QDateTime& end, bool use24HourClock);

// The heights of one line of each of a block's three texts.
struct BlockTextMetrics {
    double titleLine = 0;
    double rangeLine = 0;
    double lengthLine = 0;
};

// Which of a block's texts show, and where the first stands (from the
// block's top): as many of the title's lines as fit, then the time range,
// then the length, each only when it fits whole above `room` (see
// gridlayout::textRoom), none after a line left out. The last title line
// shown takes the rest of the title, cut short, when not all of it fits.
struct BlockTexts {
    int titleLines = 0;
    bool range = false;
    bool length = false;
    double top = 0;
    friend bool operator==(const BlockTexts&, const BlockTexts&) = default;
};
// Above and between the texts.
inline constexpr double blockTextInset = 5;
inline constexpr double blockTextSpacing = 2;
// `titleLines`: how many lines the title wraps to (at most 2).
BlockTexts fitBlockTexts(double room, int titleLines, const BlockTextMetrics& metrics);

// A block drawn on empty space, being named in the inline editor. The ys
// are in the coordinates of the column that drew it.
struct NewTaskDraft {
    double startY = 0;
    double endY = 0;
    QDateTime startDate;
    QDateTime endDate;
    QString title;
    qint64 colorIndex = 0;
    friend bool operator==(const NewTaskDraft&, const NewTaskDraft&) = default;
};

// The draft of a draw from y `a` to y `c` in the column of `day`; it ends as
// a block drawn on the day grid does (griddraw::drawnEnd).
NewTaskDraft makeDraft(const WeekGridGeometry& geometry, double a, double c, const QDateTime& day);
// The task a confirmed draft becomes; a blank title reads "New task".
Task taskFromDraft(const NewTaskDraft& draft, const QDateTime& now);
// Adds the draft's task to the store; its id.
QUuid createTask(TaskManager& store, const NewTaskDraft& draft);

// A block being moved across the week.
struct CrossDayDrag {
    // The task as its block was drawn when the drag began.
    Task task;
    // The block's top and drawn height in column coordinates.
    double baseY = 0;
    double blockH = 0;
    // The pointer where the drag began and now, in week-content coordinates.
    double startLocY = 0;
    QPointF location;
    // The day column under the pointer, 0 (Monday) to 6.
    int targetDayIdx = 0;
    friend bool operator==(const CrossDayDrag&, const CrossDayDrag&) = default;
};

CrossDayDrag beginCrossDayDrag(const Task& task, double baseY, double blockH, QPointF location, int dayIndex);
void updateCrossDayDrag(CrossDayDrag& drag, QPointF location, double columnWidth, int dayCount = daysInWeek);
// Where the ghost shows the block's top, and where the drop puts it.
double ghostTop(const WeekGridGeometry& geometry, const CrossDayDrag& drag);
// The new start of a drop at `location`: the snapped top on the target day
// (`sourceDay` when the target lies outside `days`).
std::optional<QDateTime> dropStart(const WeekGridGeometry& geometry, const CrossDayDrag& drag, QPointF location,
    const QList<QDateTime>& days, const QDateTime& sourceDay);
// Drops the drag at `location`: the stored task gets the new start, its
// length from the dragged copy, and stops being a timer task; nothing else
// of the stored record changes. Through the store's commit sequence, so the
// chat posts, the Notion write-back, the save and the upload follow. False
// when nothing was committed (no date, no times, task gone).
bool commitCrossDayDrop(TaskManager& store, const WeekGridGeometry& geometry, const CrossDayDrag& drag,
    QPointF location, const QList<QDateTime>& days, const QDateTime& sourceDay);

} // namespace weekgrid

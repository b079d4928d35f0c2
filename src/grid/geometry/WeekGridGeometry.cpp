/*
 * Works out the week grid's positions, texts and edits without touching a widget. Times turn into
 * ys and back through a one-day column fixed at 60 points an hour, so one point is one minute.
 * Drawing goes from two ys to a draft, then to a task added to the store. Moving a block starts a
 * drag record, updates it with the pointer and commits a new start and end. Both ways round to
 * quarter hours with the column's own arithmetic, so what is shown and what is stored agree.
 */
#include "grid/geometry/WeekGridGeometry.h"

#include "grid/geometry/GridDraw.h"
#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace weekgrid {

namespace {

    GridSettings weekSettings(int startHour, int endHour)
    {
        GridSettings s;
        s.startHour = startHour;
        s.endHour = endHour;
        // The week's own constant of 60, not the hour height from the settings.
        s.hourHeight = hourHeight;
        return s;
    }

    // Both the choice of a day's tasks and their order use this key. If the two used different
    // times, a task could be listed on one day but sorted by a time from another.
    QDateTime scheduleKey(const Task& task) { return task.startTime ? *task.startTime : task.createdAt; }

} // namespace

WeekGridGeometry::WeekGridGeometry(int startHour, int endHour)
    : m_grid(weekSettings(startHour, endHour))
{
}

WeekGridGeometry WeekGridGeometry::read(const Defaults& defaults)
{
    const GridSettings s = GridSettings::read(defaults);
    // Only the hours are carried over; the hour height that was read is dropped.
    return WeekGridGeometry(s.startHour, s.endHour);
}

double WeekGridGeometry::blockHeight(const QDateTime& start, const QDateTime& end) const
{
    const double minutes = GridGeometry::lengthInMinutes(start, end);
    // A 10-minute span, or one whose end is before its start, is measured as 15 minutes and gets
    // 15 points.
    return hourHeight * std::max(minutes, 15.0) / 60.0;
}

BlockSpan WeekGridGeometry::blockSpan(const QDateTime& start, const QDateTime& end) const
{
    const QTime time = start.toLocalTime().time();
    const double startY = m_grid.yOfMinutes(time.hour() * 60.0 + time.minute());
    // The bottom is measured from the uncut start, so cutting the top does not push the end down.
    // With rows from 6, a block from 5:30 to 7:00 starts at -30 and ends at 60, giving top 0 and
    // height 60. One from 5:00 to 5:30 ends at -30 and gets the least height of 26 at the top
    // edge.
    const double top = std::max(startY, 0.0);
    const double bottom = startY + blockHeight(start, end);
    return { top, std::max(bottom - top, minimumBlockHeight) };
}

std::optional<QDateTime> WeekGridGeometry::dateFrom(double y, const QDateTime& day) const
{
    const QDate date = day.toLocalTime().date();
    if (!date.isValid())
        return std::nullopt;
    // Rounds down to a quarter hour: 100 minutes below a first hour of 6 becomes 90, which is
    // 7:30.
    const qint64 q = m_grid.minuteOffset(y) / GridGeometry::quarterHour * GridGeometry::quarterHour;
    // Only the hour is clamped. With rows from 6 to 23, an offset of 1020 minutes on the bottom
    // line gives 22:00 rather than 23:00, so this result does not suit the end of a block.
    const qint64 hour = std::clamp<qint64>(startHour() + q / 60, startHour(), endHour() - 1);
    const QDateTime result = wallTime(date, QTime(int(hour), int(q % 60)));
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<double> WeekGridGeometry::nowY(const QDateTime& now) const
{
    const QTime time = now.toLocalTime().time();
    // The end hour is outside the rows: with 23 as the end, 22:59 has a line and 23:00 has none.
    if (time.hour() < startHour() || time.hour() >= endHour())
        return std::nullopt;
    return m_grid.yOfMinutes(time.hour() * 60.0 + time.minute());
}

std::optional<double> WeekGridGeometry::nowY(const QDateTime& now, const QList<QDateTime>& days) const
{
    const QDate today = now.toLocalTime().date();
    // Calendar dates are compared, not logical days, so shortly after midnight the new date has to
    // be among the days.
    const bool holdsToday = std::any_of(
        days.cbegin(), days.cend(), [&](const QDateTime& day) { return day.toLocalTime().date() == today; });
    return holdsToday ? nowY(now) : std::nullopt;
}

std::pair<double, double> WeekGridGeometry::drawnRange(double a, double b) const
{
    const double top = snappedY(std::min(a, b));
    double bottom = snappedY(std::max(a, b));
    // A press that hardly moves snaps both ys to the same line, so the bottom is pushed down one
    // quarter hour. Ys of 130 and 133 both snap to 120 and give 120 to 135.
    bottom = std::max(bottom, top + hourHeight * 0.25);
    return { top, bottom };
}

int WeekGridGeometry::dayIndex(double x, double columnWidth, int dayCount)
{
    // Written as a negated comparison so that a width that is not a number is caught as well as
    // zero and negative ones.
    if (dayCount <= 0 || !(columnWidth > 0) || !std::isfinite(x))
        return 0;
    // With columns 80 wide, x = 250 gives 186 / 80, so column 2. An x over the labels goes
    // negative and clamps to 0. The clamp comes before the conversion to int, which could not hold
    // a very large quotient.
    const double index = std::trunc((x - labelWidth) / columnWidth);
    return int(std::clamp(index, 0.0, double(dayCount - 1)));
}

double WeekGridGeometry::columnWidth(double offeredWidth, int dayCount)
{
    // A day count below 1 is taken as 1 to avoid dividing by zero. An offer of 764 points for
    // seven days gives 100 each.
    const double width = (offeredWidth - labelWidth) / std::max(dayCount, 1);
    return std::max(std::isfinite(width) ? width : 0.0, minimumColumnWidth);
}

QString WeekGridGeometry::hourLabel(int hour, bool use24HourClock)
{
    if (use24HourClock)
        return QStringLiteral("%1:00").arg(hour);
    if (hour == 0)
        return QStringLiteral("12:00 am");
    if (hour < 12)
        return QStringLiteral("%1:00 am").arg(hour);
    if (hour == 12)
        return QStringLiteral("12:00 pm");
    return QStringLiteral("%1:00 pm").arg(hour - 12);
}

QString WeekGridGeometry::nowTimeLabel(const QDateTime& now, bool use24HourClock)
{
    const QTime time = now.toLocalTime().time();
    const int h = time.hour();
    const QString minutes = QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    if (use24HourClock)
        return QStringLiteral("%1:%2").arg(h).arg(minutes);
    const int twelve = h == 0 ? 12 : (h > 12 ? h - 12 : h);
    return QStringLiteral("%1:%2 %3").arg(twelve).arg(minutes, h < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QList<QDateTime> weekDays(const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday)
{
    QList<QDateTime> days;
    const QDate date = selectedDay.toLocalTime().date();
    if (!date.isValid())
        return days;
    // Adding 7 keeps the remainder from going negative. For a Wednesday (3) in a week starting on
    // Sunday (7), (3 - 7 + 7) % 7 goes back 3 days.
    const QDate first = date.addDays(-((date.dayOfWeek() - int(firstWeekday) + 7) % 7));
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    for (int i = 0; i < daysInWeek; ++i) {
        const QDateTime day = logicalday::boundaryOf(first.addDays(i), minutes);
        // A day without a valid boundary is left out, so the list can be shorter than seven; check
        // an index against its size.
        if (day.isValid())
            days.append(day);
    }
    return days;
}

QList<Task> tasksOfDay(const QList<Task>& tasks, const QDateTime& day, int dayStartMinutes)
{
    QList<Task> result;
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    const QDateTime start = logicalday::start(day, minutes);
    const QDateTime end = logicalday::end(day, minutes);
    if (!start.isValid() || !end.isValid())
        return result;
    const qint64 from = start.toMSecsSinceEpoch();
    const qint64 to = end.toMSecsSinceEpoch();
    for (const Task& task : tasks) {
        const QDateTime key = scheduleKey(task);
        if (!key.isValid())
            continue;
        const qint64 at = key.toMSecsSinceEpoch();
        // The end is excluded, so a task starting exactly on the closing boundary is not part of
        // this day.
        if (at >= from && at < to)
            result.append(task);
    }
    sortInScheduleOrder(result);
    return result;
}

QList<Task> tasksOfDay(const DayIndex& index, const QDateTime& day, int dayStartMinutes)
{
    QList<Task> result;
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    const QDateTime start = logicalday::start(day, minutes);
    const QDateTime end = logicalday::end(day, minutes);
    if (!start.isValid() || !end.isValid())
        return result;
    // The index gives positions in this list, so the list must not change between the lookup and
    // the reads below.
    const QList<Task>& tasks = index.store().tasks();
    for (const qsizetype place : index.placesStartingBetween(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch())) {
        const Task& task = tasks.at(place);
        // A start that is no time places the task nowhere, as above.
        if (scheduleKey(task).isValid())
            result.append(task);
    }
    sortInScheduleOrder(result);
    return result;
}

BlockTexts fitBlockTexts(double room, int titleLines, const BlockTextMetrics& metrics)
{
    BlockTexts shown;
    if (titleLines <= 0)
        return shown;
    // With a title line of 16 points and a room of 20, the inset leaves too little (21), but 16
    // fits within 18, so one line stands at 2.
    if (blockTextInset + metrics.titleLine > room) {
        // Too little room below the inset, under a block that begins right
        // after this one: the title's first line alone, in the middle of the
        // room, when it fits there.
        if (metrics.titleLine <= room - 2) {
            shown.titleLines = 1;
            shown.top = (room - metrics.titleLine) / 2;
        }
        return shown;
    }
    shown.top = blockTextInset;
    double y = blockTextInset;
    while (shown.titleLines < titleLines && y + metrics.titleLine <= room) {
        y += metrics.titleLine;
        ++shown.titleLines;
    }
    if (shown.titleLines < titleLines)
        return shown;
    // With one title line of 16 and the other texts 14 each, the range ends at 37 and the length
    // at 53. A room of 60 shows both, while a room of 50 shows the range alone.
    y += blockTextSpacing;
    if (y + metrics.rangeLine > room)
        return shown;
    shown.range = true;
    y += metrics.rangeLine + blockTextSpacing;
    shown.length = y + metrics.lengthLine <= room;
    return shown;
}

void sortInScheduleOrder(QList<Task>& tasks)
{
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        return scheduleKey(a).toMSecsSinceEpoch() < scheduleKey(b).toMSecsSinceEpoch();
    });
}

qint64 blockMinutes(const QDateTime& start, const QDateTime& end)
{
    // Part minutes are dropped: 119 seconds give 1. The floor also covers an end at or before the
    // start.
    return std::max<qint64>(start.secsTo(end) / 60, 1);
}

QString lengthLabel(qint64 minutes)
{
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (minutes < 60)
        //: Parenthesised block length on the week grid, minutes only.
        return QCoreApplication::translate("WeekGrid", "(%1m)").arg(minutes);
    if (rest == 0)
        //: Parenthesised block length on the week grid, whole hours only.
        return QCoreApplication::translate("WeekGrid", "(%1h)").arg(hours);
    //: Parenthesised block length on the week grid. 1: hours, 2: minutes.
    return QCoreApplication::translate("WeekGrid", "(%1h %2m)").arg(hours).arg(rest);
}

QString timeRangeText(const QDateTime& start, const QDateTime& end, bool use24HourClock)
{
    return formatClockRange(start, end, use24HourClock);
}

NewTaskDraft makeDraft(const WeekGridGeometry& geometry, double a, double c, const QDateTime& day)
{
    const auto [top, bottom] = geometry.drawnRange(a, c);
    NewTaskDraft draft;
    draft.startY = top;
    draft.endY = bottom;
    // Set before the end, because drawnEnd() takes this start. A day that is no date is passed
    // through unchanged.
    draft.startDate = geometry.dateFrom(top, day).value_or(day);
    // Not the time under the bottom, whose hour stays within the rows: a
    // block drawn down to the last line would end before it starts.
    draft.endDate = griddraw::drawnEnd(geometry.column(), bottom, draft.startDate, day);
    return draft;
}

Task taskFromDraft(const NewTaskDraft& draft, const QDateTime& now)
{
    Task task;
    task.id = QUuid::createUuid();
    // Spaces and tabs only; a title may end in other white space on purpose.
    QString title = draft.title;
    auto blank = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); };
    // Trims the ends only; blanks inside the title stay. A title of nothing but blanks ends up
    // empty and gets the default name.
    while (!title.isEmpty() && blank(title.front()))
        title.remove(0, 1);
    while (!title.isEmpty() && blank(title.back()))
        title.chop(1);
    //: Title of a block drawn on the time grid and confirmed without a name
    task.title = title.isEmpty() ? QCoreApplication::translate("GridDraw", "New task") : title;
    task.emoji = QStringLiteral("✦");
    task.colorIndex = draft.colorIndex;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = now;
    task.startTime = draft.startDate;
    task.endTime = draft.endDate;
    return task;
}

QUuid createTask(TaskManager& store, const NewTaskDraft& draft)
{
    const Task task = taskFromDraft(draft, store.clock().now());
    store.addTask(task);
    // The id is made with the draft's task, so it can be returned without asking the store.
    return task.id;
}

CrossDayDrag beginCrossDayDrag(const Task& task, double baseY, double blockH, QPointF location, int dayIndex)
{
    CrossDayDrag drag;
    drag.task = task;
    // The block's top and the pointer's starting y are kept separately, because later only the
    // distance the pointer has travelled is added to the top. The two may therefore count from
    // different origins.
    drag.baseY = baseY;
    drag.blockH = blockH;
    drag.startLocY = location.y();
    drag.location = location;
    drag.targetDayIdx = dayIndex;
    return drag;
}

void updateCrossDayDrag(CrossDayDrag& drag, QPointF location, double columnWidth, int dayCount)
{
    drag.location = location;
    drag.targetDayIdx = WeekGridGeometry::dayIndex(location.x(), columnWidth, dayCount);
}

double ghostTop(const WeekGridGeometry& geometry, const CrossDayDrag& drag)
{
    // The moved top is snapped, not the distance: a top of 120 with the pointer moved from 130 to
    // 172 makes 162, which snaps to 150. dropStart() uses the same sum, so the block lands where
    // the ghost was if the pointer is at the same y.
    return geometry.snappedY(drag.baseY + (drag.location.y() - drag.startLocY));
}

std::optional<QDateTime> dropStart(const WeekGridGeometry& geometry, const CrossDayDrag& drag, QPointF location,
    const QList<QDateTime>& days, const QDateTime& sourceDay)
{
    // The day comes from the last updateCrossDayDrag(), not from the x of `location`, so update
    // the drag with the final position before dropping.
    const QDateTime target
        = drag.targetDayIdx >= 0 && drag.targetDayIdx < days.size() ? days.at(drag.targetDayIdx) : sourceDay;
    const double top = geometry.snappedY(drag.baseY + (location.y() - drag.startLocY));
    return geometry.dateFrom(top, target);
}

bool commitCrossDayDrop(TaskManager& store, const WeekGridGeometry& geometry, const CrossDayDrag& drag,
    QPointF location, const QList<QDateTime>& days, const QDateTime& sourceDay)
{
    const std::optional<QDateTime> start = dropStart(geometry, drag, location, days, sourceDay);
    if (!start || !drag.task.startTime || !drag.task.endTime)
        return false;
    // The length is elapsed time from the dragged copy and is not rounded: a 50-minute block
    // dropped at 9:15 ends at 10:05.
    const qint64 length = drag.task.startTime->msecsTo(*drag.task.endTime);
    const QDateTime end = start->addMSecs(length);
    if (!end.isValid())
        return false;
    return store.commitEdit(drag.task.id, [&](Task& stored) {
        stored.startTime = *start;
        stored.endTime = end;
        stored.isTimerTask = false;
    });
}

} // namespace weekgrid

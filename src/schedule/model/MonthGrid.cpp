/*
 * Turns a month and a task list into the 42 cells of the month view, and makes the weekday and
 * chip texts drawn with them. The list overload does the work: it computes 43 day boundaries,
 * drops each task into the cell whose window holds its order key, then sorts within the cells. The
 * index overload narrows the tasks to the same six weeks and passes them on, so both overloads
 * must derive the first date alike.
 */
#include "schedule/model/MonthGrid.h"

#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/LogicalDay.h"
#include "schedule/model/ScheduleDays.h"

#include <algorithm>
#include <array>

MonthGrid MonthGrid::build(
    const QDateTime& month, const QList<Task>& tasks, int dayStartMinutes, Qt::DayOfWeek firstWeekday, QDate today)
{
    MonthGrid grid;
    const QDate shown = month.toLocalTime().date();
    grid.monthStart = QDate(shown.year(), shown.month(), 1);
    // An invalid month returns a grid without cells, so `days` holds either 0 or 42 entries.
    if (!grid.monthStart.isValid())
        return grid;
    // Days shown before the 1st. With the 1st on a Wednesday (3) and weeks from Sunday (7), (3 - 7
    // + 7) % 7 = 3; the added 7 keeps the remainder from going negative.
    const int lead = (grid.monthStart.dayOfWeek() - int(firstWeekday) + 7) % 7;
    const QDate first = grid.monthStart.addDays(-lead);

    // Cell i covers [bounds[i], bounds[i + 1]).
    std::array<qint64, cellCount + 1> bounds {};
    grid.days.resize(cellCount);
    // The extra round at i == cellCount records where the last cell ends and makes no cell.
    for (int i = 0; i <= cellCount; ++i) {
        const QDate date = first.addDays(i);
        const QDateTime boundary = logicalday::boundaryOf(date, dayStartMinutes);
        bounds[i] = boundary.toMSecsSinceEpoch();
        if (i == cellCount)
            break;
        MonthDay& cell = grid.days[i];
        cell.date = date;
        cell.day = boundary;
        cell.inMonth = date.year() == grid.monthStart.year() && date.month() == grid.monthStart.month();
        cell.isToday = date == today;
    }

    struct Entry {
        qint64 key;
        qsizetype index;
    };
    std::array<QList<Entry>, cellCount> entries;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const qint64 key = scheduledays::orderKey(tasks.at(i)).toMSecsSinceEpoch();
        if (key < bounds.front() || key >= bounds.back())
            continue;
        // The first boundary strictly after the key is the cell's end, so a key equal to bounds[5]
        // finds bounds[6] and lands in cell 5. The range check above keeps the result off both
        // ends of the array.
        const auto above = std::upper_bound(bounds.begin(), bounds.end(), key);
        entries[std::size_t(above - bounds.begin() - 1)].append({ key, i });
    }
    for (int c = 0; c < cellCount; ++c) {
        QList<Entry>& list = entries[std::size_t(c)];
        if (list.isEmpty())
            continue;
        // Tasks went in by list position, so a stable sort leaves equal keys in list order.
        std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        QList<Task>& cellTasks = grid.days[c].tasks;
        cellTasks.reserve(list.size());
        for (const Entry& e : std::as_const(list))
            cellTasks << tasks.at(e.index);
    }
    return grid;
}

MonthGrid MonthGrid::build(
    const QDateTime& month, const DayIndex& index, int dayStartMinutes, Qt::DayOfWeek firstWeekday, QDate today)
{
    // The six weeks' window, as the walk over the list finds it.
    const QDate shown = month.toLocalTime().date();
    const QDate monthStart(shown.year(), shown.month(), 1);
    if (!monthStart.isValid())
        return build(month, QList<Task>(), dayStartMinutes, firstWeekday, today);
    const QDate first = monthStart.addDays(-((monthStart.dayOfWeek() - int(firstWeekday) + 7) % 7));
    const QList<Task> tasks = index.tasksStartingBetween(logicalday::boundaryOf(first, dayStartMinutes),
        logicalday::boundaryOf(first.addDays(cellCount), dayStartMinutes));
    return build(month, tasks, dayStartMinutes, firstWeekday, today);
}

namespace monthgrid {

QStringList weekdaySymbols(Qt::DayOfWeek firstWeekday)
{
    // Index 0 is Sunday there; Qt counts Monday as 1 and Sunday as 7.
    const QStringList all = veryShortWeekdaySymbols();
    QStringList result;
    if (all.isEmpty())
        return result;
    // Sunday (7) becomes index 0 and Monday (1) stays 1, matching the symbol list.
    const int f = int(firstWeekday) % 7;
    for (int i = 0; i < 7; ++i)
        result << all.at((f + i) % all.size());
    return result;
}

QString chipText(const Task& task, bool use24Hour)
{
    if (!task.startTime)
        return task.title;
    return formatClockTime(*task.startTime, use24Hour) + u' ' + task.title;
}

} // namespace monthgrid

#include "analytics/AnalyticsPeriods.h"

#include "analytics/AnalyticsTexts.h"
#include "platform/DateFormat.h"

#include <QHash>

AnalyticsPeriods::AnalyticsPeriods(const QList<Task>& tasks, const QDateTime& now, double dailyGoal)
    : m_tasks(tasks)
    , m_now(now)
    , m_dailyGoal(dailyGoal)
{
    // Each task's date and hours once; the periods below then compare plain numbers.
    m_entries.reserve(size_t(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Task& task = tasks.at(i);
        const QDateTime& date = task.startTime ? *task.startTime : task.createdAt;
        m_entries.push_back(Entry { date.toMSecsSinceEpoch(), blockHours(task), int(i) });
    }
}

QList<Task> AnalyticsPeriods::tasks(const QDateTime& from, const QDateTime& to) const
{
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    QList<Task> result;
    for (const Entry& entry : m_entries)
        if (entry.dateMs >= fromMs && entry.dateMs < toMs)
            result.append(m_tasks.at(entry.index));
    return result;
}

std::pair<double, int> AnalyticsPeriods::sum(qint64 fromMs, qint64 toMs) const
{
    double hours = 0;
    int count = 0;
    for (const Entry& entry : m_entries) {
        if (entry.dateMs >= fromMs && entry.dateMs < toMs) {
            hours += entry.hours;
            ++count;
        }
    }
    return { hours, count };
}

QList<Task> AnalyticsPeriods::tasksInCurrentPeriod(Unit unit) const
{
    if (unit == Unit::month) {
        const QDateTime start = currentMonthStart(m_now);
        return tasks(start, start.addMonths(1));
    }
    const QDateTime start = currentYearStart(m_now);
    return tasks(start, start.addYears(1));
}

QList<Task> AnalyticsPeriods::tasksInPreviousPeriod(Unit unit) const
{
    if (unit == Unit::month) {
        const QDateTime start = currentMonthStart(m_now);
        return tasks(start.addMonths(-1), start);
    }
    const QDateTime start = currentYearStart(m_now);
    return tasks(start.addYears(-1), start);
}

int AnalyticsPeriods::goalDays(const QList<Task>& tasks) const
{
    // With no positive goal every day with a block would "reach" it.
    if (!(m_dailyGoal > 0))
        return 0;
    QHash<QDate, double> perDay;
    for (const Task& task : tasks) {
        const QDateTime& date = task.startTime ? *task.startTime : task.createdAt;
        perDay[date.toLocalTime().date()] += blockHours(task);
    }
    int days = 0;
    for (const double hours : std::as_const(perDay))
        if (hours >= m_dailyGoal)
            ++days;
    return days;
}

QList<AnalyticsPeriods::MonthWeekStat> AnalyticsPeriods::slices(
    const QDateTime& from, const QDateTime& monthEnd, const QDateTime& cut) const
{
    QList<MonthWeekStat> stats;
    const QDateTime limit = std::min(cut, monthEnd);
    QDateTime cursor = from;
    int number = 1;
    while (cursor < limit) {
        const QDateTime sliceEnd = std::min(cursor.addDays(7), monthEnd);
        const QDateTime countedEnd = std::min(sliceEnd, cut);
        const auto [hours, count] = sum(cursor.toMSecsSinceEpoch(), countedEnd.toMSecsSinceEpoch());
        stats.append(MonthWeekStat { number, QStringLiteral("W%1").arg(number), hours, count });
        cursor = sliceEnd;
        ++number;
    }
    return stats;
}

QList<AnalyticsPeriods::MonthWeekStat> AnalyticsPeriods::monthWeekStats() const
{
    const QDateTime start = currentMonthStart(m_now);
    return slices(start, start.addMonths(1), m_now);
}

QList<AnalyticsPeriods::MonthWeekStat> AnalyticsPeriods::previousMonthWeekStats() const
{
    const QDateTime end = currentMonthStart(m_now);
    return slices(end.addMonths(-1), end, end);
}

QList<AnalyticsPeriods::YearMonthStat> AnalyticsPeriods::yearMonthStats() const
{
    QList<YearMonthStat> stats;
    const QDateTime yearStart = currentYearStart(m_now);
    for (int index = 0; index < 12; ++index) {
        const QDateTime monthStart = yearStart.addMonths(index);
        if (!monthStart.isValid() || monthStart > m_now)
            continue;
        const QDateTime end = std::min(m_now, monthStart.addMonths(1));
        const auto [hours, count] = sum(monthStart.toMSecsSinceEpoch(), end.toMSecsSinceEpoch());
        stats.append(YearMonthStat { index + 1, monthShortFormatter().format(monthStart), hours, count });
    }
    return stats;
}

QList<AnalyticsPeriods::YearMonthStat> AnalyticsPeriods::previousYearMonthStats() const
{
    QList<YearMonthStat> stats;
    const QDateTime yearStart = currentYearStart(m_now).addYears(-1);
    for (int index = 0; index < 12; ++index) {
        const QDateTime monthStart = yearStart.addMonths(index);
        if (!monthStart.isValid())
            continue;
        const auto [hours, count] = sum(monthStart.toMSecsSinceEpoch(), monthStart.addMonths(1).toMSecsSinceEpoch());
        stats.append(YearMonthStat { index + 1, monthShortFormatter().format(monthStart), hours, count });
    }
    return stats;
}

std::optional<AnalyticsPeriods::BestMonth> AnalyticsPeriods::bestMonthLabel() const
{
    const QList<YearMonthStat> months = yearMonthStats();
    if (months.isEmpty())
        return std::nullopt;
    const YearMonthStat* best = &months.first();
    for (const YearMonthStat& month : months)
        if (month.hours > best->hours)
            best = &month;
    if (!(best->hours > 0))
        return std::nullopt;
    return BestMonth { best->label, best->hours };
}

double averageHours(const QList<AnalyticsPeriods::MonthWeekStat>& stats)
{
    if (stats.isEmpty())
        return 0;
    double sum = 0;
    for (const auto& stat : stats)
        sum += stat.hours;
    return sum / double(stats.size());
}

double averageHours(const QList<AnalyticsPeriods::YearMonthStat>& stats)
{
    if (stats.isEmpty())
        return 0;
    double sum = 0;
    for (const auto& stat : stats)
        sum += stat.hours;
    return sum / double(stats.size());
}

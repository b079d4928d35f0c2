#include "analytics/AnalyticsPeriods.h"

#include "analytics/AnalyticsTexts.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"

#include <QHash>
#include <QTimeZone>
#include <algorithm>

namespace {

// Local midnights of `count` dates from `first`. Each local-time conversion
// consults the system's zone file, so the next midnight is the previous one
// plus a day unless the zone changes its offset in between.
std::vector<qint64> localMidnights(QDate first, qint64 count)
{
    constexpr qint64 dayMs = 86'400'000;
    constexpr qint64 marginMs = 4 * 3'600'000;
    std::vector<qint64> midnights;
    midnights.reserve(size_t(count));
    const QDateTime start = first.startOfDay();
    midnights.push_back(start.toMSecsSinceEpoch());
    const auto transitions
        = QTimeZone::systemTimeZone().transitions(start, first.addDays(count).startOfDay().addMSecs(marginMs));
    qsizetype next = 0;
    for (qint64 day = 1; day < count; ++day) {
        const qint64 previous = midnights.back();
        while (next < transitions.size() && transitions.at(next).atUtc.toMSecsSinceEpoch() <= previous)
            ++next;
        const bool offsetChanges = next < transitions.size()
            && transitions.at(next).atUtc.toMSecsSinceEpoch() <= previous + dayMs + marginMs;
        midnights.push_back(offsetChanges ? first.addDays(day).startOfDay().toMSecsSinceEpoch() : previous + dayMs);
    }
    return midnights;
}

// The day of `midnights` (ascending local midnights, one a day) that holds
// `ms`: the last midnight at or before it, the first day for earlier times.
size_t dayIndex(const qint64* midnights, size_t count, qint64 ms)
{
    constexpr qint64 dayMs = 86'400'000;
    const qint64 last = qint64(count) - 1;
    // Days are 24 hours but for a clock change: the guess is at most one off.
    const qint64 offset = ms - midnights[0];
    qint64 day = std::clamp<qint64>(offset < 0 ? 0 : offset / dayMs, 0, last);
    while (day < last && midnights[size_t(day + 1)] <= ms)
        ++day;
    while (day > 0 && midnights[size_t(day)] > ms)
        --day;
    return size_t(day);
}

} // namespace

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
        const qint64 dateMs = date.toMSecsSinceEpoch();
        // A block's length from the start's milliseconds already at hand and
        // the end's: what `blockHours` gives, with one conversion fewer.
        double hours = 0;
        if (task.startTime && task.endTime && task.startTime->isValid() && task.endTime->isValid()) {
            const qint64 endMs = task.endTime->toMSecsSinceEpoch();
            hours = endMs > dateMs ? double(endMs - dateMs) / 3'600'000.0 : blockHours(task);
        } else {
            hours = blockHours(task);
        }
        m_entries.push_back(Entry { dateMs, hours, int(i) });
    }

    // Every local midnight from last year's first day to next year's, worked
    // out from the zone's transitions rather than one conversion each.
    const QDate today = m_now.toLocalTime().date();
    m_currentMonth = today.month();
    const QDate firstDay(today.year() - 1, 1, 1);
    m_midnights = localMidnights(firstDay, firstDay.daysTo(QDate(today.year() + 1, 1, 1)) + 1);
    for (int month = 0; month <= 24; ++month) {
        const auto day
            = size_t(std::clamp<qint64>(firstDay.daysTo(firstDay.addMonths(month)), 0, qint64(m_midnights.size()) - 1));
        m_monthDays.push_back(day);
        m_monthStarts.push_back(m_midnights[day]);
    }
    m_monthHours.assign(24, 0.0);
    m_monthCounts.assign(24, 0);
    for (const Entry& entry : m_entries) {
        if (entry.dateMs < m_monthStarts.front() || entry.dateMs >= m_monthStarts.back())
            continue;
        const auto month = size_t(
            std::upper_bound(m_monthStarts.begin(), m_monthStarts.end(), entry.dateMs) - m_monthStarts.begin() - 1);
        m_monthHours[month] += entry.hours;
        m_monthCounts[month] += 1;
    }
}

AnalyticsPeriods AnalyticsPeriods::ofTwoYears(const DayIndex& index, const QDateTime& now, double dailyGoal)
{
    // From last year's first local midnight to next year's, as the months are counted.
    const QDate today = now.toLocalTime().date();
    const QDateTime from = QDate(today.year() - 1, 1, 1).startOfDay();
    const QDateTime until = QDate(today.year() + 1, 1, 1).startOfDay();
    return AnalyticsPeriods(index.tasksStartingBetween(from, until), now, dailyGoal);
}

QList<Task> AnalyticsPeriods::tasks(const QDateTime& from, const QDateTime& to) const
{
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    // Counted first, so the copies go straight to their place.
    qsizetype count = 0;
    for (const Entry& entry : m_entries)
        if (entry.dateMs >= fromMs && entry.dateMs < toMs)
            ++count;
    QList<Task> result;
    result.reserve(count);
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
    std::vector<std::pair<qint64, double>> datedHours;
    datedHours.reserve(size_t(tasks.size()));
    for (const Task& task : tasks)
        datedHours.emplace_back(
            (task.startTime ? *task.startTime : task.createdAt).toMSecsSinceEpoch(), blockHours(task));
    return goalDaysOf(datedHours);
}

int AnalyticsPeriods::goalDaysOf(const std::vector<std::pair<qint64, double>>& datedHours) const
{
    // With no positive goal every day with a block would "reach" it.
    if (!(m_dailyGoal > 0) || datedHours.empty())
        return 0;
    const auto [minIt, maxIt] = std::minmax_element(datedHours.begin(), datedHours.end());
    const QDate first = QDateTime::fromMSecsSinceEpoch(minIt->first).toLocalTime().date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(maxIt->first).toLocalTime().date();
    const qint64 span = first.daysTo(last) + 1;

    std::vector<double> perDay;
    if (span <= qint64(datedHours.size())) {
        // Local midnights once per day of the span, then a search per task:
        // far fewer time-zone conversions than one per task.
        const std::vector<qint64> midnights = localMidnights(first, span);
        perDay.assign(size_t(span), 0.0);
        for (const auto& [dateMs, hours] : datedHours)
            perDay[dayIndex(midnights.data(), midnights.size(), dateMs)] += hours;
    } else {
        QHash<QDate, double> byDate;
        for (const auto& [dateMs, hours] : datedHours)
            byDate[QDateTime::fromMSecsSinceEpoch(dateMs).toLocalTime().date()] += hours;
        perDay.assign(byDate.cbegin(), byDate.cend());
    }
    return int(std::count_if(perDay.begin(), perDay.end(), [this](double hours) { return hours >= m_dailyGoal; }));
}

AnalyticsPeriods::PeriodFigures AnalyticsPeriods::figures(int fromMonth, int toMonth, int topLimit) const
{
    PeriodFigures result;
    if (fromMonth < 0 || toMonth > 24 || fromMonth >= toMonth)
        return result;
    const qint64 fromMs = m_monthStarts[size_t(fromMonth)];
    const qint64 toMs = m_monthStarts[size_t(toMonth)];
    // One pass: hours, blocks, each day's hours (for the goal) and the
    // titles, with each task's hours as worked out once.
    const qint64* midnights = m_midnights.data() + m_monthDays[size_t(fromMonth)];
    const size_t days = m_monthDays[size_t(toMonth)] - m_monthDays[size_t(fromMonth)];
    std::vector<double> perDay;
    if (m_dailyGoal > 0 && days > 0)
        perDay.assign(days, 0.0);
    TopTaskTally tally;
    for (const Entry& entry : m_entries) {
        if (entry.dateMs < fromMs || entry.dateMs >= toMs)
            continue;
        result.hours += entry.hours;
        result.blocks += 1;
        if (!perDay.empty())
            perDay[dayIndex(midnights, days, entry.dateMs)] += entry.hours;
        tally.add(m_tasks.at(entry.index), entry.hours);
    }
    result.goalDays
        = int(std::count_if(perDay.begin(), perDay.end(), [this](double hours) { return hours >= m_dailyGoal; }));
    result.topTasks = std::move(tally).result(topLimit);
    return result;
}

AnalyticsPeriods::PeriodFigures AnalyticsPeriods::currentPeriodFigures(Unit unit, int topLimit) const
{
    // Months 0 to 11 are last year's, 12 to 23 this year's.
    if (unit == Unit::month)
        return figures(11 + m_currentMonth, 12 + m_currentMonth, topLimit);
    return figures(12, 24, topLimit);
}

AnalyticsPeriods::PeriodFigures AnalyticsPeriods::previousPeriodFigures(Unit unit, int topLimit) const
{
    if (unit == Unit::month)
        return figures(10 + m_currentMonth, 11 + m_currentMonth, topLimit);
    return figures(0, 12, topLimit);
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
    if (!m_now.isValid())
        return stats;
    const qint64 nowMs = m_now.toMSecsSinceEpoch();
    for (int index = 0; index < 12; ++index) {
        const auto slot = size_t(12 + index);
        if (m_monthStarts[slot] > nowMs)
            continue;
        // A month that has ended is summed already; the current one stops at now.
        const auto [hours, count] = m_monthStarts[slot + 1] <= nowMs
            ? std::pair { m_monthHours[slot], m_monthCounts[slot] }
            : sum(m_monthStarts[slot], std::min(nowMs, m_monthStarts[slot + 1]));
        stats.append(YearMonthStat { index + 1, monthLabel(index), hours, count });
    }
    return stats;
}

QList<AnalyticsPeriods::YearMonthStat> AnalyticsPeriods::previousYearMonthStats() const
{
    QList<YearMonthStat> stats;
    for (int index = 0; index < 12; ++index) {
        const auto slot = size_t(index);
        stats.append(YearMonthStat { index + 1, monthLabel(index), m_monthHours[slot], m_monthCounts[slot] });
    }
    return stats;
}

const QString& AnalyticsPeriods::monthLabel(int index) const
{
    QString& label = m_monthLabels[size_t(index)];
    if (label.isNull()) {
        // The middle of the month in UTC: the same month in every zone, and no
        // look at the local zone for a name that depends on the month alone.
        const QDateTime middle(QDate(2001, index + 1, 15), QTime(12, 0), Qt::UTC);
        label = monthShortFormatter().format(middle);
    }
    return label;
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

namespace {

template <typename Stat> double meanHours(const QList<Stat>& stats)
{
    if (stats.isEmpty())
        return 0;
    double sum = 0;
    for (const auto& stat : stats)
        sum += stat.hours;
    return sum / double(stats.size());
}

} // namespace

double averageHours(const QList<AnalyticsPeriods::MonthWeekStat>& stats) { return meanHours(stats); }

double averageHours(const QList<AnalyticsPeriods::YearMonthStat>& stats) { return meanHours(stats); }

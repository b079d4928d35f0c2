/*
 * Turns tasks into the figures, chart bars and sentences for a window of logical days ending
 * today, set against the equally long window before it. The index overload of `build` narrows the
 * tasks to both windows and hands them to the list overload. That one sums hours and blocks per
 * logical day in arrays spanning both windows, then derives goal days, charts and streak from the
 * arrays, and breakdowns and top tasks from the current window's tasks. `insights` and the other
 * const methods read only the finished report, so they never go back to the tasks.
 */
#include "analytics/AnalyticsReport.h"

#include "analytics/AnalyticsTexts.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "model/Template.h"
#include "platform/DateFormat.h"
#include "platform/LogicalDay.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// Only the exact lengths 7, 30 and 90 match; another number gives nothing rather than the nearest
// range.
std::optional<AnalyticsRange> analyticsRangeFromDays(qint64 days)
{
    switch (days) {
    case 7:
        return AnalyticsRange::week;
    case 30:
        return AnalyticsRange::month;
    case 90:
        return AnalyticsRange::quarter;
    default:
        return std::nullopt;
    }
}

QList<AnalyticsRange> allAnalyticsRanges()
{
    return { AnalyticsRange::week, AnalyticsRange::month, AnalyticsRange::quarter };
}

// The enumerator's integer value serves as the window length in days, here and in `build`, so
// changing it changes both the text and the arithmetic.
QString analyticsRangeTitle(AnalyticsRange range)
{
    //: Analytics range picker option. Placeholder is the length of the window in days.
    return QCoreApplication::translate("Analytics", "%1 Days").arg(int(range));
}

QString analyticsRangeComparisonLabel(AnalyticsRange range)
{
    //: Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).
    return QCoreApplication::translate("Analytics", "vs prev %1d").arg(int(range));
}

const DateFormat& analyticsWeekdayShortFormatter()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const DateFormat formatter = makeDateFormatter(QStringLiteral("EEE"));
    return formatter;
}

const DateFormat& analyticsWeekdayFormatter()
{
    static const DateFormat formatter = makeDateFormatter(QStringLiteral("EEEE"));
    return formatter;
}

const DateFormat& analyticsDayMonthFormatter()
{
    static const DateFormat formatter = makeDateFormatter(QStringLiteral("d MMM"));
    return formatter;
}

const DateFormat& analyticsDayKeyFormatter()
{
    // The locale is named outright, so keys do not change with the user's language.
    static const DateFormat formatter
        = DateFormat::withPattern(QStringLiteral("yyyy-MM-dd"), QStringLiteral("en_US_POSIX"));
    return formatter;
}

// Shared stand-by report, also what `build` returns when a day boundary cannot be worked out.
const AnalyticsRangeReport& AnalyticsRangeReport::empty()
{
    static const AnalyticsRangeReport report = [] {
        AnalyticsRangeReport r;
        // A valid date rather than a null one; with start and end equal, the window has no length.
        const QDateTime distantPast(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        r.rangeStart = distantPast;
        r.rangeEnd = distantPast;
        r.previousStart = distantPast;
        return r;
    }();
    return report;
}

AnalyticsRangeReport AnalyticsRangeReport::build(const DayIndex& index, AnalyticsRange range, int dayStartMinutes,
    const QList<Template>& templates, const QDateTime& now, double dailyGoal)
{
    // The two ranges' span, as the build below counts it.
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    const QDate today = logicalday::dateOf(now, minutes);
    // Today is the last day of the span, hence the 1: for a week 1 - 14 = -13, so thirteen days
    // back plus today make fourteen.
    const QDateTime from = logicalday::boundaryOf(today.addDays(1 - 2 * int(range)), minutes);
    // The end is tomorrow's boundary, so blocks planned for later today count too.
    const QDateTime until = logicalday::boundaryOf(today.addDays(1), minutes);
    // The minutes go on unclamped because the list overload clamps them itself. It also checks
    // each date again.
    return build(index.tasksStartingBetween(from, until), range, dayStartMinutes, templates, now, dailyGoal);
}

AnalyticsRangeReport AnalyticsRangeReport::build(const QList<Task>& tasks, AnalyticsRange range, int dayStartMinutes,
    const QList<Template>& templates, const QDateTime& now, double dailyGoal)
{
    const int n = int(range);
    const int dayCount = 2 * n;
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    const QDate today = logicalday::dateOf(now, minutes);

    // Consecutive logical-day boundaries, so a daylight-saving day is simply shorter or longer.
    std::vector<QDateTime> dayStarts;
    // The same boundaries as plain numbers, for the search made once per task below.
    std::vector<qint64> dayStartMs;
    dayStarts.reserve(size_t(dayCount));
    dayStartMs.reserve(size_t(dayCount));
    // Oldest day first, ending with today. Indices 0 to n - 1 are the previous window and n to 2n
    // - 1 the current one: for a week, 0 to 6 and 7 to 13. Everything below relies on this split.
    for (int offset = -(dayCount - 1); offset <= 0; ++offset) {
        const QDateTime start = logicalday::boundaryOf(today.addDays(offset), minutes);
        // One invalid boundary would break the ascending order the search needs, so the whole
        // report is given up.
        if (!start.isValid())
            return empty();
        dayStarts.push_back(start);
        dayStartMs.push_back(start.toMSecsSinceEpoch());
    }
    const QDateTime rangeEnd = logicalday::boundaryOf(today.addDays(1), minutes);
    if (!rangeEnd.isValid())
        return empty();
    const qint64 previousStartMs = dayStartMs.front();
    const qint64 rangeEndMs = rangeEnd.toMSecsSinceEpoch();

    AnalyticsRangeReport report;
    report.range = range;
    report.rangeStart = dayStarts[size_t(n)];
    report.rangeEnd = rangeEnd;
    report.previousStart = dayStarts.front();
    report.dailyGoal = dailyGoal;

    AnalyticsClassifierContext context;
    for (const Template& t : templates)
        context.templateNames.insert(t.id, t.name);

    // One slot per logical day of both windows, indexed like `dayStarts`.
    std::vector<double> dayHours(size_t(dayCount), 0.0);
    std::vector<int> dayTasks(size_t(dayCount), 0);
    std::vector<int> dayCompleted(size_t(dayCount), 0);
    QList<Task> currentTasks;
    // A guess of eight blocks a day, capped at the number of tasks. It only saves reallocations;
    // the list may grow past it.
    currentTasks.reserve(std::min<qsizetype>(tasks.size(), qsizetype(n) * 8));

    for (const Task& task : tasks) {
        // A task without a start is dated by its creation.
        const qint64 dateMs = (task.startTime ? *task.startTime : task.createdAt).toMSecsSinceEpoch();
        // Besides skipping foreign tasks, this keeps the index below valid: a date before the
        // first boundary would give -1, which wraps around as a `size_t`.
        if (dateMs < previousStartMs || dateMs >= rangeEndMs)
            continue;
        // The last boundary at or before the date. A task starting exactly at boundary 7 makes
        // `upper_bound` point to 8, and minus one gives day 7, so a boundary belongs to the day it
        // opens.
        const auto day
            = size_t(std::upper_bound(dayStartMs.begin(), dayStartMs.end(), dateMs) - dayStartMs.begin() - 1);
        // All of a block's hours go to the day it starts on, even when it runs past the next
        // boundary.
        const double h = blockHours(task);
        dayHours[day] += h;
        dayTasks[day] += 1;
        if (task.isCompleted)
            dayCompleted[day] += 1;
        AnalyticsMetrics& metrics = day < size_t(n) ? report.previous : report.current;
        metrics.plannedHours += h;
        metrics.plannedBlocks += 1;
        if (task.isCompleted)
            metrics.completions += 1;
        if (day >= size_t(n))
            currentTasks.append(task);
    }

    // Without this check a goal of 0 would be reached by every day, empty ones included.
    const bool goalSet = dailyGoal > 0;
    // Active and goal days need complete daily sums, so they are counted only after the last task
    // is in.
    for (int day = 0; day < dayCount; ++day) {
        AnalyticsMetrics& metrics = day < n ? report.previous : report.current;
        if (dayTasks[size_t(day)] >= 1)
            metrics.activeDays += 1;
        if (goalSet && dayHours[size_t(day)] >= dailyGoal)
            metrics.goalDays += 1;
    }

    // Seven days have seven different weekday names; in longer windows the names repeat, so dates
    // are shown instead.
    const DateFormat& labelFormat
        = range == AnalyticsRange::week ? analyticsWeekdayShortFormatter() : analyticsDayMonthFormatter();
    for (int day = n; day < dayCount; ++day) {
        const auto i = size_t(day);
        report.dailyStats.append(AnalyticsDayStat {
            dayStarts[i], labelFormat.format(dayStarts[i]), dayHours[i], dayTasks[i], dayCompleted[i], 1 });
    }

    if (range == AnalyticsRange::quarter) {
        QList<AnalyticsDayStat> groups;
        // Groups are cut from the newest day backwards, so the last bar is always a full seven
        // days ending today and the oldest takes the remainder: 90 days give twelve groups of 7
        // and a first one of 6.
        qsizetype end = report.dailyStats.size();
        qsizetype groupEnd = 0;
        do {
            const qsizetype start = std::max<qsizetype>(end - 7, 0);
            // A group takes its id and label from its oldest day, and its last field holds how
            // many days it really covers.
            AnalyticsDayStat group { report.dailyStats.at(start).id,
                analyticsDayMonthFormatter().format(report.dailyStats.at(start).id), 0, 0, 0, int(end - start) };
            for (qsizetype i = start; i < end; ++i) {
                group.hours += report.dailyStats.at(i).hours;
                group.count += report.dailyStats.at(i).count;
                group.completed += report.dailyStats.at(i).completed;
            }
            // Prepending restores oldest first, the order of `dailyStats`.
            groups.prepend(group);
            // Remembers where this group ended, as `end` moves on. A group ending at 8 or later
            // leaves at least one day before it; one ending at 7 or less began at 0, so the loop
            // stops.
            groupEnd = end;
            end = start;
        } while (groupEnd >= 8);
        report.chartStats = groups;
        report.chartIsWeekly = true;
    } else {
        report.chartStats = report.dailyStats;
    }

    // Labels are picked from the newest bar backwards, so the last bar always has one. Thirty days
    // in steps of 5 give six labels, thirteen weekly bars in steps of 2 give seven.
    const qsizetype stride = range == AnalyticsRange::week ? 1 : range == AnalyticsRange::month ? 5 : 2;
    for (qsizetype i = report.chartStats.size() - 1; i >= 0; i -= stride)
        report.chartAxisLabels.prepend(report.chartStats.at(i).label);

    for (const AnalyticsBreakdownSpec& spec : AnalyticsBreakdownSpec::all())
        report.breakdowns.append(AnalyticsBreakdown::make(spec, currentTasks, context));
    // The `::` is needed: inside the class the plain names mean the report's members, not the free
    // functions.
    report.topTasks = ::topTasks(currentTasks, 5);
    report.timerInsights = ::timerInsights(currentTasks, now);

    if (goalSet) {
        // Counted back from today, so a today still below the goal gives 0. The walk may run on
        // into the previous window: a week's report can show a streak of up to 14.
        int streak = 0;
        for (int day = dayCount - 1; day >= 0 && dayHours[size_t(day)] >= dailyGoal; --day)
            ++streak;
        report.currentStreak = streak;
    }
    return report;
}

std::optional<AnalyticsBreakdown> AnalyticsRangeReport::breakdown(const QString& key) const
{
    for (const AnalyticsBreakdown& b : breakdowns)
        if (b.key == key)
            return b;
    return std::nullopt;
}

std::optional<double> AnalyticsRangeReport::timerAccuracy() const { return averageTimerAccuracy(timerInsights); }

std::optional<AnalyticsDayStat> AnalyticsRangeReport::bestDay() const
{
    // Only a strictly larger value replaces the best, so the earliest of equal days wins. If no
    // day has hours there is no best day.
    const AnalyticsDayStat* best = nullptr;
    for (const AnalyticsDayStat& day : dailyStats)
        if (!best || day.hours > best->hours)
            best = &day;
    if (!best || best->hours <= 0)
        return std::nullopt;
    return *best;
}

double AnalyticsRangeReport::followThroughDelta() const
{
    // The result is in percentage points, not a relative change: 6 of 8 completed against 5 of 10
    // gives 75 - 50 = 25. A window without blocks counts as 0 instead of dividing by zero.
    const auto rate = [](const AnalyticsMetrics& m) {
        return m.plannedBlocks < 1 ? 0.0 : double(m.completions) / double(m.plannedBlocks);
    };
    return (rate(current) - rate(previous)) * 100.0;
}

namespace {

// Half to the even neighbour, as the goal and time-of-day shares round.
qint64 roundHalfEven(double value) { return qint64(std::nearbyint(value)); }
QString oneDecimal(double value) { return fixedDecimals(value, 1); }

} // namespace

QStringList AnalyticsRangeReport::insights() const
{
    // Each section below adds at most one sentence, and their order is the order of the list.
    QStringList sentences;
    // Also protects the division by `plannedBlocks` further down.
    if (current.plannedBlocks < 1)
        return sentences;
    const int n = int(range);
    const double h = current.plannedHours;
    const double g = dailyGoal * n;

    // A goal of zero or less has no progress to speak of.
    if (g > 0) {
        // With 4 hours a day over 7 days the goal is 28: 30 hours pass it, 21 give 75%, and 10
        // leave 18 still needed. With no hours at all the goal goes unmentioned.
        const double ratio = h / g;
        if (ratio >= 1.0)
            //: Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).
            sentences.append(QCoreApplication::translate(
                "AnalyticsInsights", "You crushed your %1-day goal with %2 blocked. Amazing stretch!")
                                 .arg(n)
                                 .arg(hoursText(h)));
        else if (ratio >= 0.7)
            //: Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.
            sentences.append(
                QCoreApplication::translate("AnalyticsInsights", "You've reached %1% of your %2-day goal — %3 of %4.")
                    .arg(roundHalfEven(ratio * 100))
                    .arg(n)
                    .arg(hoursText(h), hoursText(g)));
        else if (h > 0)
            //: Insight. %1 hours still needed, %2 window length in days, %3 goal hours.
            sentences.append(
                QCoreApplication::translate("AnalyticsInsights", "You need %1 more to hit your %2-day goal of %3.")
                    .arg(hoursText(g - h))
                    .arg(n)
                    .arg(hoursText(g)));
    }

    // `llround` takes halves away from zero: 1 of 8 is 12.5 and reads 13%, where `roundHalfEven`
    // would give 12.
    const qint64 f = std::llround(double(current.completions) / double(current.plannedBlocks) * 100.0);
    const double d = followThroughDelta();
    // The comparison is dropped when the earlier window had no blocks, or when the change is under
    // one point and not worth reporting.
    if (previous.plannedBlocks < 1 || std::fabs(d) < 1.0) {
        //: Insight. %1 percent completed, %2 completed blocks, %n planned blocks.
        sentences.append(QCoreApplication::translate("AnalyticsInsights",
            "Follow-through is %1% — you completed %2 of %n planned blocks.", nullptr, int(current.plannedBlocks))
                             .arg(f)
                             .arg(current.completions));
    } else {
        // The sign is carried by the words up and down, so only the size is shown: -3.4 reads as
        // down 3.
        const qint64 q = std::llround(std::fabs(d));
        if (d >= 0)
            //: Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.
            sentences.append(QCoreApplication::translate("AnalyticsInsights",
                "Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.", nullptr,
                int(current.plannedBlocks))
                                 .arg(f)
                                 .arg(current.completions)
                                 .arg(q)
                                 .arg(n));
        else
            //: Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.
            sentences.append(QCoreApplication::translate("AnalyticsInsights",
                "Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.", nullptr,
                int(current.plannedBlocks))
                                 .arg(f)
                                 .arg(current.completions)
                                 .arg(q)
                                 .arg(n));
    }

    if (current.activeDays >= 1) {
        const int a = current.activeDays;
        // Compared in days, not percent: 5 active days after 7 give -2, which is negated for the
        // text.
        const int c = a - previous.activeDays;
        if (c == 0)
            //: Insight. %1 active days, %2 window length in days.
            sentences.append(
                QCoreApplication::translate("AnalyticsInsights", "You time-blocked on %1 of the last %2 days.")
                    .arg(a)
                    .arg(n));
        else if (c > 0)
            //: Insight. %1 active days, %2 window length in days, %3 days more than the window before.
            sentences.append(QCoreApplication::translate(
                "AnalyticsInsights", "You time-blocked on %1 of the last %2 days, up %3 on the period before.")
                                 .arg(a)
                                 .arg(n)
                                 .arg(c));
        else
            //: Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.
            sentences.append(QCoreApplication::translate(
                "AnalyticsInsights", "You time-blocked on %1 of the last %2 days, down %3 on the period before.")
                                 .arg(a)
                                 .arg(n)
                                 .arg(-c));
    }

    // A streak of one day adds no sentence.
    if (currentStreak >= 3)
        //: Insight. %1 is the number of days in a row that reached the goal.
        sentences.append(
            QCoreApplication::translate("AnalyticsInsights", "You're on a %1-day streak! Keep the momentum going.")
                .arg(currentStreak));
    else if (currentStreak == 2)
        //: Insight for a goal streak of exactly two days.
        sentences.append(
            QCoreApplication::translate("AnalyticsInsights", "Two days in a row — you're building a great habit!"));

    if (const auto best = bestDay()) {
        QString dayText = analyticsWeekdayFormatter().format(best->id);
        // A weekday alone would be ambiguous in a window longer than a week.
        if (range != AnalyticsRange::week)
            dayText += QLatin1Char(' ') + analyticsDayMonthFormatter().format(best->id);
        //: Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.
        sentences.append(QCoreApplication::translate("AnalyticsInsights", "Your best day was %1 with %2h time-blocked.")
                             .arg(dayText, oneDecimal(best->hours)));
    }

    if (!topTasks.isEmpty()) {
        // Taking the first entry relies on `topTasks` being ordered by hours, most first. Emoji,
        // title and hours go in through a single `arg` call, so a title that itself contains %3 is
        // left as it is.
        const AnalyticsTopTask& top = topTasks.first();
        //: Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.
        sentences.append(QCoreApplication::translate("AnalyticsInsights",
            "%1 \"%2\" is your most time-blocked task (%3h across %n blocks).", nullptr, int(top.blockCount))
                             .arg(top.emoji, top.title, oneDecimal(top.hours)));
    }

    if (const auto timeOfDay = breakdown(QStringLiteral("timeOfDay")); timeOfDay && !timeOfDay->buckets.isEmpty()) {
        // `first()` needs the non-empty check above. Among equal buckets the earlier one stays on
        // top.
        const AnalyticsBucket* top = &timeOfDay->buckets.first();
        for (const AnalyticsBucket& bucket : timeOfDay->buckets)
            if (bucket.hours > top->hours)
                top = &bucket;
        // The share is taken of all the window's planned hours: 9 of 20 hours give 0.45, reported
        // as 45%.
        const double share = h > 0 ? top->hours / h : 0;
        // Below 35% no part of the day stands out enough for a sentence.
        if (top->count >= 1 && h > 0 && share >= 0.35) {
            const qint64 p = roundHalfEven(share * 100);
            // The ids must match those of the timeOfDay breakdown; one that is none of the three
            // named here is worded as night.
            if (top->id == QLatin1String("morning"))
                //: Insight. %1 is a percentage.
                sentences.append(
                    QCoreApplication::translate("AnalyticsInsights", "%1% of your blocked time lands in the morning.")
                        .arg(p));
            else if (top->id == QLatin1String("afternoon"))
                //: Insight. %1 is a percentage.
                sentences.append(
                    QCoreApplication::translate("AnalyticsInsights", "%1% of your blocked time lands in the afternoon.")
                        .arg(p));
            else if (top->id == QLatin1String("evening"))
                //: Insight. %1 is a percentage.
                sentences.append(
                    QCoreApplication::translate("AnalyticsInsights", "%1% of your blocked time lands in the evening.")
                        .arg(p));
            else
                //: Insight. %1 is a percentage.
                sentences.append(
                    QCoreApplication::translate("AnalyticsInsights", "%1% of your blocked time lands in the night.")
                        .arg(p));
        }
    }
    return sentences;
}

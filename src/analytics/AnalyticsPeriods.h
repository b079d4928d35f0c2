#pragma once

#include "analytics/AnalyticsBreakdowns.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class DayIndex;

// The Month and Year tabs' figures: the tasks of calendar periods (from local
// midnight, not the logical day), seven-day slices of a month, the months of a
// year, goal days and the best month.
//
// Usage (main thread, each time a tab is drawn):
//
//     const AnalyticsPeriods periods(tasks.tasks(), clock.now(), settings::dailyHourGoal.read(defaults));
//     const auto weeks = periods.monthWeekStats();
//     const double previousAverage = averageHours(periods.previousMonthWeekStats());
//     const auto month = periods.currentPeriodFigures(AnalyticsPeriods::Unit::month); // hours, goal days, top 5
//
// A task's date is its start, or its creation without a start; its hours are
// `blockHours`. The tasks are read once, when the object is made.
class AnalyticsPeriods {
public:
    enum class Unit { month, year };

    // One seven-day slice of a month: W1 holds days 1 to 7, W5 what is left.
    struct MonthWeekStat {
        int id = 0;
        QString label;
        double hours = 0;
        int count = 0;
        friend bool operator==(const MonthWeekStat&, const MonthWeekStat&) = default;
    };
    struct YearMonthStat {
        int id = 0; // 1...12
        QString label; // short month name
        double hours = 0;
        int count = 0;
        friend bool operator==(const YearMonthStat&, const YearMonthStat&) = default;
    };
    // What a tab shows of one period, without copying its tasks.
    struct PeriodFigures {
        double hours = 0;
        int blocks = 0;
        int goalDays = 0;
        QList<AnalyticsTopTask> topTasks;
        friend bool operator==(const PeriodFigures&, const PeriodFigures&) = default;
    };
    struct BestMonth {
        QString label;
        double hours = 0;
        friend bool operator==(const BestMonth&, const BestMonth&) = default;
    };

    AnalyticsPeriods(const QList<Task>& tasks, const QDateTime& now, double dailyGoal);
    // Over the store's tasks of last year and this one only (all the tabs
    // show), found through its day index rather than a walk over the store;
    // `tasks()` then sees those two years.
    static AnalyticsPeriods ofTwoYears(const DayIndex& index, const QDateTime& now, double dailyGoal);

    const QDateTime& now() const { return m_now; }

    // The tasks dated from ≤ date < to, in store order.
    QList<Task> tasks(const QDateTime& from, const QDateTime& to) const;
    // The current month or year, to its end (later blocks of the period included).
    QList<Task> tasksInCurrentPeriod(Unit unit) const;
    QList<Task> tasksInPreviousPeriod(Unit unit) const;
    // Local dates whose summed hours reach the daily goal; none counts
    // when the goal is 0 or less.
    int goalDays(const QList<Task>& tasks) const;
    // Hours, blocks, goal days and the top `topLimit` titles of the current or
    // previous month or year (the same periods as above).
    PeriodFigures currentPeriodFigures(Unit unit, int topLimit = 5) const;
    PeriodFigures previousPeriodFigures(Unit unit, int topLimit = 5) const;

    // The current month's slices up to now (the last one cut at now).
    QList<MonthWeekStat> monthWeekStats() const;
    // The whole previous month's slices.
    QList<MonthWeekStat> previousMonthWeekStats() const;
    // The months of this year that have begun, the current one cut at now.
    QList<YearMonthStat> yearMonthStats() const;
    // Twelve records for the previous year.
    QList<YearMonthStat> previousYearMonthStats() const;
    // The month of this year with the most hours (the earlier among equals);
    // nothing when no month has hours.
    std::optional<BestMonth> bestMonthLabel() const;

private:
    struct Entry {
        qint64 dateMs;
        double hours;
        int index;
    };
    // Hours and count of the tasks dated in [from, to).
    std::pair<double, int> sum(qint64 fromMs, qint64 toMs) const;
    // The figures of months `fromMonth` to before `toMonth` of the 24 months.
    PeriodFigures figures(int fromMonth, int toMonth, int topLimit) const;
    // Days (local dates) of the dated hours whose sum reaches the goal.
    int goalDaysOf(const std::vector<std::pair<qint64, double>>& datedHours) const;
    QList<MonthWeekStat> slices(const QDateTime& from, const QDateTime& monthEnd, const QDateTime& cut) const;
    // The short name of month `index` (0 for January), formatted on first use.
    const QString& monthLabel(int index) const;

    QList<Task> m_tasks;
    QDateTime m_now;
    double m_dailyGoal;
    std::vector<Entry> m_entries;
    // Starts of the 24 months of last year and this one, and the next year's
    // start; hours and count per month, filled in one pass.
    std::vector<qint64> m_monthStarts;
    // Local midnights of each day from last year's 1 January to next year's.
    std::vector<qint64> m_midnights;
    // The day in m_midnights on which each of the 25 month starts falls.
    std::vector<size_t> m_monthDays;
    int m_currentMonth = 1;
    std::vector<double> m_monthHours;
    std::vector<int> m_monthCounts;
    mutable std::array<QString, 12> m_monthLabels;
};

// The mean hours of slices or months; 0 for none.
double averageHours(const QList<AnalyticsPeriods::MonthWeekStat>& stats);
double averageHours(const QList<AnalyticsPeriods::YearMonthStat>& stats);

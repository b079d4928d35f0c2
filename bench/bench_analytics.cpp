// The Year tab's figures over a store of 20,000 tasks (this year and last:
// the months, the best month, hours, goal days and top tasks of both years)
// against one bare pass over the same tasks summing their durations. Prints
// the ratio of the medians at the end; it should stay <= 5.
#include "analytics/AnalyticsBreakdowns.h"
#include "analytics/AnalyticsPeriods.h"
#include "analytics/AnalyticsTexts.h"
#include "model/Formatters.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace {

// At 2,700 s a step, 20,000 tasks span 625 days, from 1 January 2025 to about 18 September 2026.
// That fills last year and runs just past kNow.
constexpr int kTasks = 20000;
// Fixed, not read from the clock, so the same tasks fall in the same year on whatever day the
// bench runs.
const QDateTime kNow(QDate(2026, 9, 15), QTime(14, 0));

// Tasks as the store loads them: times in UTC, spread over two years.
const QList<Task>& sampleTasks()
{
    // Built once, on the first call. Both benchmarks call this before their timed loop, so making
    // the tasks is not measured.
    static const QList<Task> tasks = [] {
        QList<Task> list;
        const QDateTime base = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).toUTC();
        for (int i = 0; i < kTasks; ++i) {
            Task t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Task %1").arg(i % 150);
            t.emoji = QStringLiteral("📌");
            t.durationIndex = i % 6;
            t.createdAt = base.addSecs(qint64(i) * 2700);
            // Every seventh task has no times and so takes the durationIndex branch of
            // bareDurations. Task 35, for example, has index 5, past the five buckets, and counts
            // as 1 hour.
            if (i % 7 != 0) {
                t.startTime = t.createdAt.addSecs(3600);
                // Lengths cycle through 30, 45, 60 and 75 minutes.
                t.endTime = t.startTime->addSecs(1800 + (i % 4) * 900);
            }
            t.isCompleted = i % 3 == 0;
            list.append(t);
        }
        return list;
    }();
    return tasks;
}

double bareDurations(const QList<Task>& tasks)
{
    double sum = 0;
    for (const Task& task : tasks) {
        // Both optionals are tested before they are read. A missing time, or an end not after its
        // start, falls back to the planned length.
        if (task.startTime && task.endTime && *task.endTime > *task.startTime)
            sum += double(task.startTime->msecsTo(*task.endTime)) / 3'600'000.0;
        else
            sum += task.durationIndex >= 0 && task.durationIndex < 5
                ? durationBuckets[size_t(task.durationIndex)] / 60.0
                : 1.0;
    }
    return sum;
}

struct YearFigures {
    QList<AnalyticsPeriods::YearMonthStat> months;
    QList<AnalyticsPeriods::YearMonthStat> previousMonths;
    std::optional<AnalyticsPeriods::BestMonth> best;
    AnalyticsPeriods::PeriodFigures current;
    AnalyticsPeriods::PeriodFigures previous;
};

YearFigures yearReport(const QList<Task>& tasks)
{
    // Built anew in each call, so its construction is part of the measured time.
    const AnalyticsPeriods periods(tasks, kNow, 4.0);
    YearFigures figures;
    figures.months = periods.yearMonthStats();
    figures.previousMonths = periods.previousYearMonthStats();
    figures.best = periods.bestMonthLabel();
    figures.current = periods.currentPeriodFigures(AnalyticsPeriods::Unit::year);
    figures.previous = periods.previousPeriodFigures(AnalyticsPeriods::Unit::year);
    return figures;
}

void BM_BareDurations(benchmark::State& state)
{
    const QList<Task>& tasks = sampleTasks();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareDurations(tasks));
}

void BM_YearReport(benchmark::State& state)
{
    const QList<Task>& tasks = sampleTasks();
    for (auto _ : state) {
        YearFigures figures = yearReport(tasks);
        benchmark::DoNotOptimize(figures);
    }
}

// Only aggregates are reported, so the collector is handed a median over nine repetitions, not
// nine single runs. Both benchmarks use the same unit, which lets main divide one median by the
// other.
BENCHMARK(BM_BareDurations)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearReport)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    // Keeps the median rows on their way to the console and drops no output: the base class still
    // prints what it is given.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double bare = 0;
    double year = 0;
    for (const auto& [name, value] : reporter.medians) {
        // A prefix test, since the reported name carries suffixes after the function's name.
        if (name.rfind("BM_BareDurations", 0) == 0)
            bare = value;
        if (name.rfind("BM_YearReport", 0) == 0)
            year = value;
    }
    // When a filter leaves out the bare pass, its value stays 0 and no ratio is printed.
    if (bare > 0)
        std::cout << "year report / bare duration pass: " << year / bare << "x (goal <= 5x)\n";
    benchmark::Shutdown();
    return 0;
}

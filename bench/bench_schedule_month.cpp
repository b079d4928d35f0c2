// Building the schedule's month view model (42 days with their tasks) from a
// store of 10,000 tasks and 500 calendar events, against one bare pass over
// the same tasks that sorts them by start (the floor). Prints the ratio at
// the end; it should stay <= 3.

#include "MedianReporter.h"
#include "schedule/model/MonthGrid.h"
#include "schedule/model/ScheduleDays.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace {

constexpr int kTasks = 10000;
constexpr int kEvents = 500;
const QDateTime kMonth(QDate(2026, 12, 15), QTime(12, 0));

struct Store {
    QList<Task> tasks;
    QList<GoogleCalendarEvent> events;
    QSet<QString> hidden;
};

// Tasks spread over a year around the month, a tenth of them untimed.
const Store& store()
{
    static const Store s = [] {
        Store st;
        QRandomGenerator random(42);
        const QDateTime from = kMonth.addDays(-180);
        for (int i = 0; i < kTasks; ++i) {
            Task t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Task %1").arg(i);
            t.colorIndex = i % 5;
            const QDateTime at = from.addSecs(qint64(random.bounded(360 * 24 * 4)) * 15 * 60);
            t.createdAt = at.addDays(-1);
            if (i % 10 != 0) {
                t.startTime = at;
                t.endTime = at.addSecs(1800);
            } else {
                t.createdAt = at;
            }
            st.tasks << t;
        }
        for (int i = 0; i < kEvents; ++i) {
            GoogleCalendarEvent e;
            e.id = QStringLiteral("event-%1").arg(i);
            e.start = kMonth.addSecs(qint64(random.bounded(42 * 24)) * 3600 - 20 * 86400);
            e.end = e.start.addSecs(3600);
            e.calendarId = QStringLiteral("cal");
            st.events << e;
            if (i % 7 == 0)
                st.hidden.insert(e.id);
        }
        return st;
    }();
    return s;
}

void MonthViewModel(benchmark::State& state)
{
    const Store& s = store();
    for (auto _ : state) {
        MonthGrid grid = MonthGrid::build(kMonth, s.tasks, 240, Qt::Monday, kMonth.date());
        QList<GoogleCalendarEvent> events = scheduledays::visibleEvents(s.events, s.hidden);
        benchmark::DoNotOptimize(grid.days.data());
        benchmark::DoNotOptimize(events.data());
    }
}

void SortByStartFloor(benchmark::State& state)
{
    const Store& s = store();
    for (auto _ : state) {
        QList<Task> sorted = s.tasks;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Task& a, const Task& b) {
            return scheduledays::orderKey(a).toMSecsSinceEpoch() < scheduledays::orderKey(b).toMSecsSinceEpoch();
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}

// Medians of several runs: a busy machine shifts single runs a lot.
BENCHMARK(MonthViewModel)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(SortByStartFloor)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("MonthViewModel") && t.count("SortByStartFloor")) {
        std::cout << "\n" << kTasks << " tasks, " << kEvents << " events, 42 days\n";
        std::cout << "month view model / sort by start: " << t["MonthViewModel"] / t["SortByStartFloor"]
                  << " (target <= 3.0)\n";
    }
    benchmark::Shutdown();
    return 0;
}

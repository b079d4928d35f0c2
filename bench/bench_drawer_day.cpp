// The drawer's day list (the merge of the day's tasks, events and open
// Notion to-dos that every opening of the drawer makes) with 50,000 tasks in
// the store against 1,000, the same 96 blocks today in both and one task in
// fifty linked to a Notion page. Prints the ratio at the end; it should stay
// <= 1.2.

#include "MedianReporter.h"
#include "drawer/DayListModel.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

constexpr int kToday = 96;
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0));

// The Notion client with its open pages set by hand.
class ShownNotion : public NotionCalendarManager {
public:
    using NotionCalendarManager::NotionCalendarManager;
    using NotionCalendarManager::setTodos;
};

// A store of `total` tasks: the 96 of today, the rest one a quarter hour
// back over the days before; every fiftieth links a Notion page, and 100
// open to-dos, half of them pages of tasks.
struct Drawer {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { kNow };
    TaskManager store { defaults, clock };
    ShownNotion notion { defaults, store };
    std::unique_ptr<DayListModel> model;

    explicit Drawer(int total)
    {
        const QDateTime dayStart = kNow.date().startOfDay();
        {
            const TaskManager::Batch batch(store);
            for (int i = 0; i < total; ++i) {
                Task t;
                t.id = QUuid::createUuid();
                t.title = QStringLiteral("Task %1").arg(i);
                const QDateTime start
                    = i < kToday ? dayStart.addSecs(qint64(i) * 900) : dayStart.addSecs(-qint64(i - kToday + 1) * 900);
                t.createdAt = start.addDays(-1);
                t.startTime = start;
                t.endTime = start.addSecs(900);
                if (i % 50 == 0)
                    t.notionPageID = QStringLiteral("page-%1").arg(i);
                store.addTask(t);
            }
        }
        QList<NotionTodo> todos;
        for (int i = 0; i < 100; ++i)
            todos << NotionTodo { QStringLiteral("page-%1").arg(i % 2 == 0 ? i * 50 : -i),
                QStringLiteral("To-do %1").arg(i), std::nullopt, std::nullopt };
        notion.setTodos(todos);
        DayListModel::Sources sources;
        sources.notion = &notion;
        model = std::make_unique<DayListModel>(store, defaults, clock, sources);
        // The day index is built by the first merge, as at the first opening.
        benchmark::DoNotOptimize(model->combinedTimeline().size());
    }
};

void dayList(benchmark::State& state, int total)
{
    Drawer drawer(total);
    for (auto _ : state) {
        const QList<TimelineItem> timeline = drawer.model->combinedTimeline();
        benchmark::DoNotOptimize(timeline.constData());
    }
}

void DayList1k(benchmark::State& state) { dayList(state, 1000); }
void DayList50k(benchmark::State& state) { dayList(state, 50000); }

// Medians of several runs: a busy machine shifts single runs a lot.
BENCHMARK(DayList1k)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(DayList50k)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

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
    if (t.count("DayList1k") && t.count("DayList50k")) {
        std::cout << "\n" << kToday << " blocks today, 100 Notion to-dos\n";
        std::cout << "day list, 50,000 tasks / 1,000 tasks: " << t["DayList50k"] / t["DayList1k"]
                  << " (target <= 1.2)\n";
    }
    benchmark::Shutdown();
    return 0;
}

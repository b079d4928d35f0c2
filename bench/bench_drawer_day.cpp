// The drawer's day list (the merge of the day's tasks, events and open
// Notion to-dos that every opening of the drawer makes) with 50,000 tasks in
// the store against 1,000, the same 96 blocks today in both and one task in
// fifty linked to a Notion page. Medians of alternating runs, wall and CPU;
// prints the ratios at the end. Each should stay <= 1.2.

#include "drawer/DayListModel.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LocalZone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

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
// back over the days before; every fiftieth links a Notion page; and 100
// open to-dos.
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
        // Twenty pages of tasks among the first thousand (in both stores),
        // eighty of none: the same eighty to-dos listed in both.
        QList<NotionTodo> todos;
        for (int i = 0; i < 100; ++i)
            todos << NotionTodo { i < 20 ? QStringLiteral("page-%1").arg(i * 50) : QStringLiteral("open-%1").arg(i),
                QStringLiteral("To-do %1").arg(i), std::nullopt, std::nullopt };
        notion.setTodos(todos);
        DayListModel::Sources sources;
        sources.notion = &notion;
        model = std::make_unique<DayListModel>(store, defaults, clock, sources);
        // The day index is built by the first merge, as at the first opening.
        model->combinedTimeline();
    }
};

// Wall and CPU time of one merge, in microseconds, averaged over a batch.
struct Sample {
    double wallUs = 0;
    double cpuUs = 0;
};

double threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

Sample merge(Drawer& drawer)
{
    constexpr int kBatch = 20;
    QElapsedTimer wall;
    const double cpuBefore = threadCpuNs();
    wall.start();
    for (int i = 0; i < kBatch; ++i) {
        const QList<TimelineItem> timeline = drawer.model->combinedTimeline();
        if (timeline.isEmpty())
            std::abort();
    }
    return { double(wall.nsecsElapsed()) / 1e3 / kBatch, (threadCpuNs() - cpuBefore) / 1e3 / kBatch };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // As the app does at start: the zone file read once, not looked up at each conversion.
    localzone::pin();
    Drawer small(1000);
    Drawer large(50000);
    // Alternating, so a busy spell of the machine falls on both alike.
    constexpr int kReps = 101;
    std::vector<double> smallWall, largeWall, smallCpu, largeCpu;
    merge(small);
    merge(large);
    for (int rep = 0; rep < kReps; ++rep) {
        const Sample a = merge(small);
        const Sample b = merge(large);
        smallWall.push_back(a.wallUs);
        smallCpu.push_back(a.cpuUs);
        largeWall.push_back(b.wallUs);
        largeCpu.push_back(b.cpuUs);
    }
    std::printf("%d blocks today, 100 Notion to-dos; medians of %d alternating batches\n", kToday, kReps);
    std::printf("day list, 1,000 tasks:  %8.1f us, CPU %8.1f us\n", median(smallWall), median(smallCpu));
    std::printf("day list, 50,000 tasks: %8.1f us, CPU %8.1f us\n", median(largeWall), median(largeCpu));
    std::printf("50,000 / 1,000 tasks: %.2fx, CPU %.2fx (goal <= 1.2x)\n", median(largeWall) / median(smallWall),
        median(largeCpu) / median(smallCpu));
    return 0;
}

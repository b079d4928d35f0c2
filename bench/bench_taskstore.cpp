// Loading and saving the task store against bare JSON parsing and writing of
// the same bytes. Prints the two ratios at the end; both should stay <= 2.0.
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace {

constexpr int kTasks = 10000;

QList<Task> sampleTasks()
{
    QList<Task> tasks;
    const QDateTime base(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < kTasks; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Task number %1 with a title").arg(i);
        t.emoji = QStringLiteral("📌");
        t.colorIndex = i % 5;
        t.durationIndex = i % 5;
        t.createdAt = base.addSecs(i * 60);
        t.startTime = base.addSecs(i * 900);
        t.endTime = base.addSecs(i * 900 + 1800);
        t.isCompleted = i % 3 == 0;
        if (i % 4 == 0)
            t.notes = QStringLiteral("Some notes for the block, a sentence or two long.");
        if (i % 10 == 0)
            t.checklist = {ChecklistItem{QUuid::createUuid(), QStringLiteral("step one"), true},
                           ChecklistItem{QUuid::createUuid(), QStringLiteral("step two"), false}};
        tasks.append(t);
    }
    return tasks;
}

struct Env {
    QTemporaryDir dir;
    Defaults defaults{dir.filePath(QStringLiteral("d.json"))};
    ManualClock clock;
    QByteArray bytes = Task::listToJson(sampleTasks());
    std::unique_ptr<TaskManager> store;

    Env()
    {
        defaults.set(QString::fromLatin1(TaskManager::localTasksKey), bytes);
        store = std::make_unique<TaskManager>(defaults, clock);
    }
};

Env& env()
{
    static Env e;
    return e;
}

// A store made over the stored list: the load and its id index.
void StoreLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TaskManager loaded(env().defaults, env().clock);
        benchmark::DoNotOptimize(loaded.tasks().size());
    }
}

void BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(env().bytes);
        benchmark::DoNotOptimize(doc.array().size());
    }
}

// One change, then its debounced save.
void StoreSave(benchmark::State& state)
{
    const QUuid id = env().store->tasks().first().id;
    bool done = false;
    for (auto _ : state) {
        done = !done;
        env().store->commitTimeChange(id, done, std::nullopt, std::nullopt);
        env().clock.advance(TaskManager::saveDelayMs);
    }
}

void BareSerialize(benchmark::State& state)
{
    const QJsonArray array = QJsonDocument::fromJson(env().bytes).array();
    for (auto _ : state) {
        const QByteArray out = QJsonDocument(array).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(out.size());
    }
}

BENCHMARK(StoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSerialize)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("StoreLoad") && t.count("BareParse") && t.count("StoreSave") && t.count("BareSerialize")) {
        std::cout << "\n" << kTasks << " tasks, " << env().bytes.size() << " bytes\n";
        std::cout << "load / bare parse:     " << t["StoreLoad"] / t["BareParse"] << " (target <= 2.0)\n";
        std::cout << "save / bare serialize: " << t["StoreSave"] / t["BareSerialize"] << " (target <= 2.0)\n";
    }
    benchmark::Shutdown();
    return 0;
}

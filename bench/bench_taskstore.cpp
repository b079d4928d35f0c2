// Loading and saving the task store against a bare read and parse of the same
// file and a bare serialize and write of the same list. Prints the two ratios of the
// medians at the end; both should stay <= 2.0.
#include "MedianReporter.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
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
            t.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step one"), true },
                ChecklistItem { QUuid::createUuid(), QStringLiteral("step two"), false } };
        tasks.append(t);
    }
    return tasks;
}

struct Env {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("d.json"));
    ManualClock clock;
    QByteArray bytes = Task::listToJson(sampleTasks());
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<TaskManager> store;

    Env()
    {
        {
            Defaults seed(path);
            seed.set(QString::fromLatin1(TaskManager::localTasksKey), bytes);
            seed.flush();
        }
        defaults = std::make_unique<Defaults>(path);
        store = std::make_unique<TaskManager>(*defaults, clock);
    }
};

Env& env()
{
    static Env e;
    return e;
}

// A launch: the settings file read from disk, the tasks value decoded from
// Base64, the list loaded and indexed.
void StoreLoad(benchmark::State& state)
{
    for (auto _ : state) {
        Defaults defaults(env().path);
        TaskManager loaded(defaults, env().clock);
        benchmark::DoNotOptimize(loaded.tasks().size());
    }
}

// What a bare Qt app does with the same file: read it, parse it, decode the
// tasks' Base64 and parse their JSON.
void BareParse(benchmark::State& state)
{
    const QString key = QString::fromLatin1(TaskManager::localTasksKey);
    for (auto _ : state) {
        QFile file(env().path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the settings file");
            return;
        }
        const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value(u"values").toObject();
        const QByteArray tasks
            = QByteArray::fromBase64(values.value(key).toObject().value(u"value").toString().toLatin1());
        const QJsonDocument doc = QJsonDocument::fromJson(tasks);
        if (doc.array().size() != kTasks) {
            state.SkipWithError("the bare read found no tasks");
            return;
        }
        benchmark::DoNotOptimize(doc.array().size());
    }
}

// One change, then its save down to the file on disk.
void StoreSave(benchmark::State& state)
{
    const QUuid id = env().store->tasks().first().id;
    bool done = false;
    for (auto _ : state) {
        done = !done;
        env().store->commitTimeChange(id, done, std::nullopt, std::nullopt);
        env().store->saveNow();
        env().defaults->flush();
    }
}

// The same list serialized and written through a QSaveFile.
void BareSerialize(benchmark::State& state)
{
    const QJsonArray array = QJsonDocument::fromJson(env().bytes).array();
    const QString path = env().dir.filePath(QStringLiteral("bare.json"));
    for (auto _ : state) {
        const QByteArray out = QJsonDocument(array).toJson(QJsonDocument::Compact);
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(out);
        benchmark::DoNotOptimize(file.commit());
    }
}

constexpr int kRepetitions = 9;
BENCHMARK(StoreLoad)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(StoreSave)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareSerialize)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Set up before anything is timed.
    env();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("StoreLoad") && t.count("BareParse") && t.count("StoreSave") && t.count("BareSerialize")) {
        std::cout << "\n"
                  << kTasks << " tasks, " << env().bytes.size() << " bytes; medians of " << kRepetitions
                  << " repetitions\n";
        std::cout << "load / bare read and parse of the file: " << t["StoreLoad"] / t["BareParse"]
                  << " (target <= 2.0)\n";
        std::cout << "save / bare serialize: " << t["StoreSave"] / t["BareSerialize"] << " (target <= 2.0)\n";
    }
    benchmark::Shutdown();
    return 0;
}

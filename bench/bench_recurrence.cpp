// Cost of materializing recurring tasks: 500 seeds over the 42-day look-ahead,
// as time per seed-day, beside the cost of a single occurs() call. At the end,
// the first run with a listener on the store's signals (as the app's views
// are) against building the same number of task values in a plain loop, as
// the ratio of the medians.
//
//   bench_recurrence --benchmark_counters_tabular=true

#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "model/UserCalendar.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSeeds = 500;
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0));

// A deterministic mix: mostly daily and weekly seeds, some monthly and yearly.
QList<Task> makeSeeds()
{
    using F = RecurrenceRule::Frequency;
    QList<Task> seeds;
    for (int i = 0; i < kSeeds; ++i) {
        RecurrenceRule rule;
        switch (i % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            rule.frequency = F::daily;
            rule.interval = 1 + i % 3;
            break;
        case 4:
        case 5:
        case 6:
            rule.frequency = F::weekly;
            rule.interval = 1 + i % 2;
            rule.weekdays = { qint64(i % 7), qint64((i + 2) % 7) };
            break;
        case 7:
        case 8:
            rule.frequency = F::monthly;
            break;
        default:
            rule.frequency = F::yearly;
            break;
        }
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Seed %1").arg(i);
        const QDateTime start = kNow.addDays(-(i % 60)).addSecs((i % 20) * 900);
        t.createdAt = start;
        t.startTime = start;
        t.endTime = start.addSecs(1800);
        t.recurrence = rule;
        seeds.append(t);
    }
    return seeds;
}

// A task store holding the seeds, over its own files, with sync off.
struct Store {
    Store()
        : clock(kNow)
    {
        defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));
        settings::icloudEnabled.write(*defaults, false);
        defaults->set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(seeds()));
        kv = std::make_unique<CloudKeyValueStore>(dir.filePath(QStringLiteral("cloud-kv.json")), clock);
        tasks = std::make_unique<TaskManager>(*defaults, clock);
        recurrence = &TaskRecurrence::of(*tasks);
        recurrence->setKeyValueStore(kv.get());
    }
    static const QList<Task>& seeds()
    {
        static const QList<Task> list = makeSeeds();
        return list;
    }

    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<CloudKeyValueStore> kv;
    std::unique_ptr<TaskManager> tasks;
    TaskRecurrence* recurrence = nullptr;
};

void setSeedDayCounter(benchmark::State& state)
{
    state.counters["per_seed_day"] = benchmark::Counter(double(kSeeds) * TaskRecurrence::materializeDayCount,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first run: every pair is new, so occurrences are made and the map fills.
void BM_MaterializeFirstRun(benchmark::State& state)
{
    qsizetype made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        state.ResumeTiming();
        store->recurrence->materializeRecurrences();
        state.PauseTiming();
        made = store->tasks->tasks().size() - kSeeds;
        store.reset();
        state.ResumeTiming();
    }
    state.counters["occurrences"] = double(made);
    setSeedDayCounter(state);
}
BENCHMARK(BM_MaterializeFirstRun)->Unit(benchmark::kMillisecond);

// Every later launch and return to the foreground: all pairs are in the map.
void BM_MaterializeRepeatRun(benchmark::State& state)
{
    Store store;
    store.recurrence->materializeRecurrences();
    for (auto _ : state)
        store.recurrence->materializeRecurrences();
    setSeedDayCounter(state);
}
BENCHMARK(BM_MaterializeRepeatRun)->Unit(benchmark::kMillisecond);

// One occurs() call, over the same mix of rules and days.
void BM_Occurs(benchmark::State& state)
{
    const QList<Task>& seeds = Store::seeds();
    const UserCalendar calendar = UserCalendar::current();
    QList<QDateTime> seedDays;
    for (const Task& t : seeds)
        seedDays.append(logicalday::start(*t.startTime, 0));
    QList<QDateTime> days;
    for (int i = 0; i < TaskRecurrence::materializeDayCount; ++i)
        days.append(logicalday::boundaryOf(kNow.date().addDays(i), 0));

    qsizetype s = 0;
    qsizetype d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seeds[s].recurrence->occurs(days[d], seedDays[s], calendar));
        if (++d == days.size()) {
            d = 0;
            s = (s + 1) % seeds.size();
        }
    }
    state.counters["per_call"]
        = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Occurs);

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first run with a view listening, against the plain loop that makes as
// many task values as the run adds.
void printListenerRatio()
{
    constexpr int reps = 7;
    QList<double> withListener;
    QList<double> plain;
    qsizetype made = 0;
    for (int r = 0; r < reps; ++r) {
        auto store = std::make_unique<Store>();
        qsizetype published = 0;
        qsizetype publications = 0;
        QObject::connect(
            store->tasks.get(), &TaskManager::tasksChanged, store->tasks.get(), [&](const QList<Task>& tasks) {
                published += tasks.size();
                ++publications;
            });
        QObject::connect(store->tasks.get(), &TaskManager::tasksAdded, store->tasks.get(),
            [&](const QList<QUuid>& ids) { published += ids.size(); });
        QElapsedTimer t;
        t.start();
        store->recurrence->materializeRecurrences();
        withListener << double(t.nsecsElapsed()) / 1e6;
        made = store->tasks->tasks().size() - kSeeds;
        benchmark::DoNotOptimize(published);

        const QList<Task>& seeds = Store::seeds();
        t.start();
        QList<Task> values;
        for (qsizetype i = 0; i < made; ++i) {
            const Task& seed = seeds[i % seeds.size()];
            Task occurrence;
            occurrence.id = QUuid::createUuid();
            occurrence.title = seed.title;
            occurrence.emoji = seed.emoji;
            occurrence.colorIndex = seed.colorIndex;
            occurrence.createdAt = kNow;
            occurrence.startTime = seed.startTime->addDays(1 + i / seeds.size());
            occurrence.endTime = seed.endTime->addDays(1 + i / seeds.size());
            occurrence.recurrenceSeedID = seed.id;
            values.append(std::move(occurrence));
        }
        plain << double(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(values);
        if (r == 0)
            std::printf("recurrence: %lld occurrences, %lld publication(s) of the list\n", qlonglong(made),
                qlonglong(publications));
    }
    const double a = median(withListener);
    const double b = median(plain);
    std::printf("recurrence 500 x %d, first run with a listener: %.2f ms\n", TaskRecurrence::materializeDayCount, a);
    std::printf("the same number of task values in a plain loop:  %.2f ms\n", b);
    std::printf("ratio %.2fx (goal <= 3.0x: %s)\n", a / b, a / b <= 3.0 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printListenerRatio();
    return 0;
}

// The main thread's share of a save of the task store: one task changed,
// then the save that the store's delay starts, until the settings store
// holds the new list. With 50,000 tasks stored (goal <= 16 ms of the main
// thread's CPU and wall), beside 1,000, and beside the list's JSON made on
// the main thread as a save made it before (for scale).
#include "SampleTasks.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figures {
    std::vector<double> cpu, worst;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Notes when a queued call reaches the store.
class CallStart : public QObject {
public:
    explicit CallStart(double& at)
        : m_at(at)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            m_at = wallMs();
        return false;
    }

private:
    double& m_at;
};

struct World {
    QTemporaryDir dir;
    std::unique_ptr<Defaults> defaults;
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    explicit World(int count)
    {
        const QString path = dir.filePath(QStringLiteral("defaults.json"));
        {
            Defaults d(path);
            d.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(sampleTasks(count)));
            d.flush();
        }
        defaults = std::make_unique<Defaults>(path);
        store = std::make_unique<TaskManager>(*defaults, clock);
    }

    // One change and its save: the main thread's CPU over all of it (it
    // sleeps while the JSON is made), and the wall time of the save's own
    // steps on it: the delay's end, and the written list handed over.
    void saveOnce(int round, Figures& f)
    {
        Task changed = store->tasks().at(round % store->tasks().size());
        changed.title = QStringLiteral("Renamed %1").arg(round);
        store->updateTask(changed);
        double handOver = 0;
        double handOverStart = 0;
        QEventLoop loop;
        // The queued hand-over reaches the store as a call event.
        CallStart filter(handOverStart);
        store->installEventFilter(&filter);
        const auto done = QObject::connect(store.get(), &TaskManager::saved, [&] {
            handOver = wallMs() - handOverStart;
            loop.quit();
        });
        const double c0 = threadCpuMs();
        const double t0 = wallMs();
        clock.advance(TaskManager::saveDelayMs);
        const double timer = wallMs() - t0;
        if (store->isSavePending())
            loop.exec();
        f.cpu.push_back(threadCpuMs() - c0);
        store->removeEventFilter(&filter);
        QObject::disconnect(done);
        f.worst.push_back(std::max(timer, handOver));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    World small(1000);
    World large(50000);
    Figures f[2];
    // The first save of each reads the stored list back (it was let go after the load).
    small.saveOnce(0, f[0]);
    large.saveOnce(0, f[1]);
    const std::vector<double> firstLarge = f[1].cpu;
    f[0] = {};
    f[1] = {};
    constexpr int rounds = 21;
    for (int r = 1; r <= rounds; ++r) {
        small.saveOnce(r, f[0]);
        large.saveOnce(r, f[1]);
    }
    std::vector<double> bare;
    for (int r = 0; r < 7; ++r) {
        const double c0 = threadCpuMs();
        const QByteArray bytes = Task::listToJson(large.store->tasks(), large.store->unreadableTasks());
        bare.push_back(threadCpuMs() - c0);
        if (bytes.isEmpty())
            return 1;
    }
    std::cout << "a save's share of the main thread, medians of " << rounds << " alternating rounds\n";
    std::cout << "  1,000 tasks: CPU " << median(f[0].cpu) << " ms, longest stretch " << median(f[0].worst) << " ms\n";
    std::cout << "  50,000 tasks: CPU " << median(f[1].cpu) << " ms (worst "
              << *std::max_element(f[1].cpu.begin(), f[1].cpu.end()) << "), longest stretch " << median(f[1].worst)
              << " ms (worst " << *std::max_element(f[1].worst.begin(), f[1].worst.end()) << ") (target <= 16 ms)\n";
    std::cout << "  the first save after the load, 50,000 tasks: CPU " << firstLarge.front() << " ms\n";
    std::cout << "  for scale, the list's JSON made on the main thread, 50,000 tasks: " << median(bare) << " ms\n";
    return 0;
}

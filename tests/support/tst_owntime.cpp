// The time a thread holds things up itself (support/OwnTime.h), which the
// beat of every hostile table and the real app's answer times rest on: a
// thread that is busy or asleep shows in full, also on a core it shares; one
// that only waits for its core does not. The measured thread and its rivals
// share one core, so the wait comes however many cores the machine has.
#include "support/OwnTime.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

enum class Work { busy, asleep, beat };

// 300 ms of the thread's own time on a core, however long the core is away.
void spin300Ms()
{
    const auto cpuMs = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const qint64 from = cpuMs();
    while (cpuMs() - from < 300) { }
}

// Threads that only spin, on the core of the thread that starts them.
class Rivals {
public:
    explicit Rivals(int count)
    {
        cpu_set_t core;
        sched_getaffinity(0, sizeof core, &core);
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this, core] {
                sched_setaffinity(0, sizeof core, &core);
                while (!m_stop.load(std::memory_order_relaxed)) { }
            });
    }
    ~Rivals()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    Rivals(const Rivals&) = delete;
    Rivals& operator=(const Rivals&) = delete;

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

// Pins the calling thread to the first core it may run on.
void pinToOneCore()
{
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            return;
        }
}

} // namespace

class TestOwnTime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!RunQueueWait::thisThread().ns()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("the kernel does not tell a thread's run-queue wait (/proc/<pid>/task/<tid>/schedstat)");
            QSKIP("the kernel does not tell a thread's run-queue wait (/proc/<pid>/task/<tid>/schedstat)");
        }
    }

    void heldThreadsShowWaitingOnesDoNot_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<int>("rivals");
        QTest::addColumn<bool>("lowPriority");
        QTest::newRow("busy") << Work::busy << 0 << false;
        QTest::newRow("asleep") << Work::asleep << 0 << false;
        // Takes three times as long on the clock; the thread's own part stays.
        QTest::newRow("busy beside rivals on its core") << Work::busy << 2 << false;
        // A beat of 20 ms whose thread the rivals keep from its core for
        // well over 100 ms at a time (four, as two may leave it gaps of
        // less than that on a two-core machine).
        QTest::newRow("beating while rivals hold its core") << Work::beat << 4 << true;
    }
    void heldThreadsShowWaitingOnesDoNot()
    {
        QFETCH(Work, work);
        QFETCH(int, rivals);
        QFETCH(bool, lowPriority);

        qint64 wallMs = 0;
        qint64 ownMs = 0;
        qint64 beats = 0;
        std::thread measured([&] {
            pinToOneCore();
            // The rivals take the core and the priority the thread has now.
            const Rivals rivalling(rivals);
            if (lowPriority)
                setpriority(PRIO_PROCESS, id_t(gettid()), 19);
            const auto started = std::chrono::steady_clock::now();
            OwnTime own;
            if (work == Work::busy) {
                spin300Ms();
            } else if (work == Work::asleep) {
                QThread::msleep(300);
            } else {
                // The worst gap on the clock and the worst of the thread's
                // own, until the clock shows a long one.
                auto beat = started;
                while (wallMs < 150 && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    const auto now = std::chrono::steady_clock::now();
                    ownMs = std::max(ownMs, own.lapMs());
                    wallMs = std::max<qint64>(
                        wallMs, std::chrono::duration_cast<std::chrono::milliseconds>(now - beat).count());
                    beat = now;
                    ++beats;
                }
                return;
            }
            ownMs = own.elapsedMs();
            wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                         .count();
        });
        measured.join();

        const QString seen = QStringLiteral("%1 ms on the clock, %2 ms its own").arg(wallMs).arg(ownMs);
        if (work == Work::beat) {
            QVERIFY2(wallMs >= 150, qPrintable(QStringLiteral("the rivals never held the core long: ") + seen));
            QVERIFY2(ownMs < 20 + 100, qPrintable(seen + QStringLiteral(" after %1 beats").arg(beats)));
            return;
        }
        QVERIFY2(ownMs >= 250, qPrintable(seen));
        if (rivals > 0)
            QVERIFY2(wallMs - ownMs >= 150, qPrintable(QStringLiteral("the wait for the core stayed in: ") + seen));
    }
};

QTEST_GUILESS_MAIN(TestOwnTime)
#include "tst_owntime.moc"

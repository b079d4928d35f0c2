#pragma once

// How long threads held things up themselves: the wall time less the time
// they stood ready to run while a loaded machine's cores ran others (the
// kernel's run-queue wait, the second field of a thread's schedstat, in ns).
// A thread that was busy or asleep shows in full; one that only waited for a
// core does not.
//
//     OwnTime took;                 // this thread, from here on
//     ... work on this thread ...
//     QVERIFY(took.elapsedMs() < 100);
//
//     // A round trip through another process's main thread and this one.
//     OwnTime answer({ RunQueueWait::mainThreadOf(pid), RunQueueWait::thisThread() });
//
// The kernel adds a wait to the count only once the thread runs again, and
// the count is read by system calls, on whose return a loaded machine often
// takes the core away: a wait that falls between reading the count and the
// clock would be taken for the thread's own time. So both are read as one
// sample, the clock between two reads of the count that agree.
//
// Where the kernel does not tell (no schedstat, a process that has ended),
// the wall time stands.

#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <chrono>
#include <optional>
#include <unistd.h>

// One thread's run-queue wait so far, read from its schedstat.
class RunQueueWait {
public:
    // The calling thread (also when read from another one later).
    static RunQueueWait thisThread()
    {
        return RunQueueWait(QStringLiteral("/proc/self/task/%1/schedstat").arg(gettid()));
    }
    // Another thread of this process, by its id.
    static RunQueueWait ofThread(qint64 tid)
    {
        return RunQueueWait(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    }
    // The main thread of process `pid`.
    static RunQueueWait mainThreadOf(qint64 pid)
    {
        return RunQueueWait(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    }
    // Another thread of this process, by its task id.
    static RunQueueWait task(qint64 tid)
    {
        return RunQueueWait(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    }

    std::optional<qint64> ns() const
    {
        QFile stat(m_schedstat);
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        bool ok = false;
        const qint64 waited = stat.readAll().simplified().split(' ').value(1).toLongLong(&ok);
        return ok ? std::optional<qint64>(waited) : std::nullopt;
    }

private:
    explicit RunQueueWait(QString schedstat)
        : m_schedstat(std::move(schedstat))
    {
    }
    QString m_schedstat;
};

// A stopwatch that leaves out the run-queue wait of the threads it is given.
// The threads should be the steps of one path, each waiting on the one
// before, so that no wait is left out twice.
class OwnTime {
public:
    explicit OwnTime(QList<RunQueueWait> threads = { RunQueueWait::thisThread() })
        : m_threads(std::move(threads))
        , m_start(sample())
    {
    }

    void restart() { m_start = sample(); }
    // Milliseconds since the (re)start, less the wait for a core meanwhile.
    qint64 elapsedMs() const { return ownMs(m_start, sample()); }
    // The same, restarting from the very instant it was read: laps leave
    // no time out between them.
    qint64 lapMs()
    {
        const Sample now = sample();
        const qint64 own = ownMs(m_start, now);
        m_start = now;
        return own;
    }

private:
    struct Sample {
        qint64 wallNs = 0;
        std::optional<qint64> queuedNs;
    };

    std::optional<qint64> queuedNs() const
    {
        qint64 sum = 0;
        for (const RunQueueWait& thread : m_threads) {
            const std::optional<qint64> waited = thread.ns();
            if (!waited)
                return std::nullopt;
            sum += *waited;
        }
        return sum;
    }
    Sample sample() const
    {
        Sample taken;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::optional<qint64> before = queuedNs();
            taken.wallNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                               .count();
            taken.queuedNs = queuedNs();
            if (taken.queuedNs == before)
                break;
        }
        return taken;
    }
    static qint64 ownMs(const Sample& from, const Sample& to)
    {
        const qint64 queued
            = from.queuedNs && to.queuedNs ? std::max<qint64>(0, *to.queuedNs - *from.queuedNs) : qint64(0);
        return std::max<qint64>(0, to.wallNs - from.wallNs - queued) / 1000000;
    }

    QList<RunQueueWait> m_threads;
    Sample m_start;
};

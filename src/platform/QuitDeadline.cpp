#include "platform/QuitDeadline.h"

#include "platform/AtomicWriter.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quitdeadline {

namespace {

    struct State {
        std::atomic<bool> begun { false };
        // The end of the waits, on the clock QDeadlineTimer keeps.
        std::atomic<qint64> waitsEndNs { 0 };
        std::mutex mutex;
        std::vector<const std::function<QString()>*> reports;
    };

    // Never destroyed: the watch may still ask it while the process winds down.
    State& state()
    {
        static State* const s = new State;
        return *s;
    }

    void watch(std::chrono::milliseconds endBy)
    {
        std::this_thread::sleep_for(endBy);
        State& s = state();
        qCWarning(lcStorage).noquote() << QStringLiteral(
            "[Quit] the app had not ended %1 ms after it began to quit; ending it now")
                                              .arg(endBy.count());
        {
            std::lock_guard lock(s.mutex);
            for (const std::function<QString()>* report : s.reports)
                if (const QString line = (*report)(); !line.isEmpty())
                    qCWarning(lcStorage).noquote() << line;
        }
        endNow(0);
    }

} // namespace

void begin(std::chrono::milliseconds waitFor, std::chrono::milliseconds endBy)
{
    State& s = state();
    if (s.begun.exchange(true))
        return;
    s.waitsEndNs = QDeadlineTimer(waitFor).deadlineNSecs();
    std::thread(watch, endBy).detach();
}

bool hasBegun() { return state().begun.load(); }

QDeadlineTimer waitLimit()
{
    if (!hasBegun())
        return QDeadlineTimer(QDeadlineTimer::Forever);
    const qint64 ns = state().waitsEndNs.load();
    QDeadlineTimer limit;
    limit.setPreciseDeadline(ns / 1000000000, ns % 1000000000);
    return limit;
}

bool ranOut() { return hasBegun() && waitLimit().hasExpired(); }

void endNow(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

UnsavedReport::UnsavedReport(std::function<QString()> report)
    : m_report(std::move(report))
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.reports.push_back(&m_report);
}

UnsavedReport::~UnsavedReport()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.reports, &m_report);
}

} // namespace quitdeadline

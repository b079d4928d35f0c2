#include "calendars/ics/ReadBudget.h"

#include <algorithm>
#include <ctime>

namespace calendarfolder {

namespace {
    // Steps between looks at the clock and the stop flag: some ten
    // microseconds (the thread's clock is a system call).
    constexpr qint64 stepsBetweenChecks = 1024;
} // namespace

namespace {
    qint64 clockNs(clockid_t clock)
    {
        timespec now {};
        clock_gettime(clock, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
} // namespace

qint64 threadNs() { return clockNs(CLOCK_THREAD_CPUTIME_ID); }

Limits Limits::forApp(qint64 maxFileBytes)
{
    Limits limits;
    limits.maxFileBytes = maxFileBytes;
    // Below 3 s, leaving room for listing the folder and handing the result over.
    limits.maxWallMillisecondsPerRead = 2800;
    return limits;
}

ReadBudget::ReadBudget(const Limits& limits)
    : m_readStartNs(threadNs())
    , m_readNs(std::max<qint64>(0, limits.maxMillisecondsPerRead) * 1'000'000)
    , m_wallStartNs(clockNs(CLOCK_MONOTONIC))
    , m_wallNs(std::max<qint64>(0, limits.maxWallMillisecondsPerRead) * 1'000'000)
    , m_zoneStepsLeft(std::max<qint64>(0, limits.zoneStepsPerRead))
    , m_zoneNsLeft(std::max<qint64>(0, limits.zoneMillisecondsPerRead) * 1'000'000)
{
    startFile(0, 0);
}

qint64 ReadBudget::elapsedNs() const { return threadNs() - m_readStartNs; }

bool ReadBudget::wallPassed() const { return m_wallNs > 0 && clockNs(CLOCK_MONOTONIC) - m_wallStartNs > m_wallNs; }

void ReadBudget::startFile(qint64 steps, qint64 untilNs)
{
    m_shareSteps = std::max<qint64>(0, steps);
    m_deadlineNs = m_readStartNs + untilNs;
    m_fileSteps = 0;
    m_unchecked = 0;
    m_cut = m_cancelled = readsCancelled();
    if (!m_cut && wallPassed())
        m_cut = true;
}

void ReadBudget::beginZoneWork()
{
    if (m_zoneDepth++ > 0)
        return;
    m_inAllowance = !m_cut && m_zoneStepsLeft > 0 && m_zoneNsLeft > 0;
    if (!m_inAllowance)
        return;
    const qint64 now = threadNs();
    m_kept = { m_fileSteps, m_shareSteps, m_deadlineNs, m_unchecked, now };
    m_fileSteps = 0;
    m_shareSteps = m_zoneStepsLeft;
    m_deadlineNs = now + m_zoneNsLeft;
    m_unchecked = 0;
}

void ReadBudget::endZoneWork()
{
    if (--m_zoneDepth > 0 || !m_inAllowance)
        return;
    m_inAllowance = false;
    const qint64 took = threadNs() - m_kept.startNs;
    m_zoneStepsLeft = m_cut ? 0 : m_zoneStepsLeft - m_fileSteps;
    m_zoneNsLeft = m_cut ? 0 : m_zoneNsLeft - took;
    // The file's own share, its deadline moved on by the zone's time.
    m_fileSteps = m_kept.fileSteps;
    m_shareSteps = m_kept.shareSteps;
    m_deadlineNs = m_kept.deadlineNs + took;
    m_unchecked = m_kept.unchecked;
}

bool ReadBudget::spend(qint64 steps)
{
    if (m_cut)
        return false;
    m_fileSteps += steps;
    if (m_fileSteps > m_shareSteps) {
        m_cut = true;
        return false;
    }
    m_unchecked += steps;
    if (m_unchecked < stepsBetweenChecks)
        return true;
    m_unchecked = 0;
    if (readsCancelled()) {
        m_cut = m_cancelled = true;
        return false;
    }
    if (threadNs() > m_deadlineNs || wallPassed())
        m_cut = true;
    return !m_cut;
}

} // namespace calendarfolder

#include "calendars/ics/ReadBudget.h"

#include <algorithm>

namespace calendarfolder {

namespace {
    // Steps between looks at the clock and the stop flag: a few microseconds.
    constexpr qint64 stepsBetweenChecks = 256;
} // namespace

ReadBudget::ReadBudget(const Limits& limits, qsizetype files)
    : m_limits(limits)
    , m_filesLeft(std::max<qsizetype>(1, files))
{
    m_read.start();
    startFile(0);
}

void ReadBudget::startFile(qint64 bytes)
{
    const qint64 files = std::max<qsizetype>(1, m_filesLeft);
    const qint64 stepsLeft = std::max<qint64>(0, m_limits.maxStepsPerRead - m_readSteps);
    const qint64 timeLeft = std::max<qint64>(0, m_limits.maxMillisecondsPerRead - m_read.elapsed());
    m_guaranteedSteps = m_limits.guaranteedStepsPerFile + m_limits.guaranteedStepsPerByte * std::max<qint64>(0, bytes);
    const qint64 limit = std::max(m_limits.maxStepsPerFile, m_guaranteedSteps);
    m_shareSteps = std::min(limit, std::max(m_guaranteedSteps, stepsLeft / files));
    // In microseconds: among thousands of files a share is less than a millisecond.
    m_shareMicroseconds = std::min(m_limits.maxMillisecondsPerFile * 1000, timeLeft * 1000 / files);
    m_fileSteps = 0;
    m_unchecked = 0;
    m_cut = m_cancelled = readsCancelled();
    m_file.start();
}

void ReadBudget::endFile() { m_filesLeft = std::max<qsizetype>(1, m_filesLeft - 1); }

bool ReadBudget::spend(qint64 steps)
{
    if (m_cut)
        return false;
    m_fileSteps += steps;
    m_readSteps += steps;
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
    // Time counts only past the file's guarantee.
    if (m_fileSteps > m_guaranteedSteps && m_file.nsecsElapsed() / 1000 > m_shareMicroseconds)
        m_cut = true;
    return !m_cut;
}

} // namespace calendarfolder

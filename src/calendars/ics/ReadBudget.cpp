#include "calendars/ics/ReadBudget.h"

#include <algorithm>

namespace calendarfolder {

ReadBudget::ReadBudget(const Limits& limits, qsizetype files)
    : m_limits(limits)
    , m_filesLeft(std::max<qsizetype>(1, files))
{
    m_read.start();
    startFile();
}

void ReadBudget::startFile()
{
    const qint64 files = std::max<qsizetype>(1, m_filesLeft);
    const qint64 stepsLeft = std::max<qint64>(0, m_limits.maxStepsPerRead - m_readSteps);
    const qint64 timeLeft = std::max<qint64>(0, m_limits.maxMillisecondsPerRead - m_read.elapsed());
    m_shareSteps = std::min(m_limits.maxStepsPerFile, std::max(m_limits.guaranteedStepsPerFile, stepsLeft / files));
    m_shareMilliseconds = std::min(m_limits.maxMillisecondsPerFile, timeLeft / files);
    m_fileSteps = 0;
    m_unchecked = 0;
    m_cut = false;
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
    // The clock is read every so many steps; before the guaranteed work is
    // done, not at all.
    m_unchecked += steps;
    if (m_unchecked < 256 || m_fileSteps < std::min(m_limits.guaranteedStepsPerFile, m_shareSteps))
        return true;
    m_unchecked = 0;
    if (m_file.elapsed() > m_shareMilliseconds)
        m_cut = true;
    return !m_cut;
}

} // namespace calendarfolder

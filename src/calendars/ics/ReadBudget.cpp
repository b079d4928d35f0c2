#include "calendars/ics/ReadBudget.h"

#include <algorithm>

namespace calendarfolder {

namespace {
    // Steps between looks at the stop flag.
    constexpr qint64 stepsBetweenChecks = 1024;
} // namespace

ReadBudget::ReadBudget(const Limits& limits)
    : m_stepsPerZoneByte(std::max<qint64>(0, limits.guaranteedStepsPerZoneByte))
    , m_zoneStepsLeft(std::max<qint64>(0, limits.zoneStepsPerRead))
{
    startFile(0);
}

void ReadBudget::startFile(qint64 guarantee, qint64 extra)
{
    m_guarantee = std::max<qint64>(0, guarantee);
    m_allowed = m_guarantee + std::max<qint64>(0, extra);
    m_fileSteps = 0;
    m_unchecked = 0;
    m_cut = m_cancelled = readsCancelled();
}

void ReadBudget::addZoneBytes(qint64 bytes)
{
    const qint64 steps = m_stepsPerZoneByte * std::max<qint64>(0, bytes);
    m_guarantee += steps;
    (m_inAllowance ? m_kept.allowed : m_allowed) += steps;
}

void ReadBudget::beginZoneWork()
{
    if (m_zoneDepth++ > 0)
        return;
    m_inAllowance = !m_cut && m_zoneStepsLeft > 0;
    if (!m_inAllowance)
        return;
    m_kept = { m_fileSteps, m_allowed };
    m_fileSteps = 0;
    m_allowed = m_zoneStepsLeft;
}

bool ReadBudget::leaveAllowance()
{
    // What the zone work spent past the allowance is the file's.
    const qint64 past = m_fileSteps - m_allowed;
    m_zoneStepsLeft = 0;
    m_inAllowance = false;
    m_fileSteps = m_kept.fileSteps + past;
    m_allowed = m_kept.allowed;
    return m_fileSteps <= m_allowed;
}

void ReadBudget::endZoneWork()
{
    if (--m_zoneDepth > 0 || !m_inAllowance)
        return;
    m_inAllowance = false;
    m_zoneStepsLeft -= m_fileSteps;
    m_fileSteps = m_kept.fileSteps;
    m_allowed = m_kept.allowed;
}

bool ReadBudget::spend(qint64 steps)
{
    if (m_cut)
        return false;
    m_fileSteps += steps;
    if (m_fileSteps > m_allowed && !(m_inAllowance && leaveAllowance())) {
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
    return true;
}

} // namespace calendarfolder

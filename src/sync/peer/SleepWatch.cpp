/*
 * Compares how far the wall clock and the monotonic clock moved since the last comparison and
 * signals when the wall clock is well ahead. Jump notices trigger it, with a timer as the
 * fallback.
 */
#include "sync/peer/SleepWatch.h"

#include "platform/Clock.h"
#include "platform/WallClockWatch.h"

SleepWatch::SleepWatch(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_jumps(new WallClockWatch(QString(), this))
{
    m_monotonic.start();
    m_wallStart = m_clock.now();
    m_timer.setInterval(checkIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SleepWatch::check);
    connect(m_jumps, &WallClockWatch::jumped, this, &SleepWatch::jumped);
    if (!m_jumps->isWatching())
        m_timer.start();
}

void SleepWatch::check()
{
    const QDateTime wall = m_clock.now();
    const qint64 wallMs = m_wallStart.msecsTo(wall);
    const qint64 monotonicMs = m_monotonic.restart();
    // Both starting points move together; 5 s awake and 60 s asleep give 65000 - 5000 > 20000.
    m_wallStart = wall;
    if (wallMs - monotonicMs > thresholdMs)
        emit resumed();
}

void SleepWatch::jumped()
{
    // The watch gives up if it cannot set its timer again.
    if (!m_jumps->isWatching() && !m_timer.isActive())
        m_timer.start();
    check();
}

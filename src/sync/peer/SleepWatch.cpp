#include "sync/peer/SleepWatch.h"

#include "platform/Clock.h"

SleepWatch::SleepWatch(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_monotonic.start();
    m_wallStart = m_clock.now();
    m_timer.setInterval(checkIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SleepWatch::check);
    m_timer.start();
}

void SleepWatch::check()
{
    const QDateTime wall = m_clock.now();
    const qint64 wallMs = m_wallStart.msecsTo(wall);
    const qint64 monotonicMs = m_monotonic.restart();
    m_wallStart = wall;
    if (wallMs - monotonicMs > thresholdMs)
        emit resumed();
}

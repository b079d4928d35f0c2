/*
 * Runs an action when a single-shot timer that each schedule() restarts runs out, or at once on
 * flush().
 */
#include "platform/Debouncer.h"

Debouncer::Debouncer(Clock& clock, qint64 delayMs, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_timer(clock)
    , m_action(std::move(action))
{
    m_timer.setInterval(delayMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &ClockTimer::timeout, this, [this] {
        if (m_action)
            m_action();
    });
}

void Debouncer::schedule() { m_timer.start(); }

bool Debouncer::flush()
{
    if (!m_timer.isActive())
        return false;
    // Stopped first, so a schedule() made by the action starts a new wait.
    m_timer.stop();
    if (m_action)
        m_action();
    return true;
}

void Debouncer::cancel() { m_timer.stop(); }

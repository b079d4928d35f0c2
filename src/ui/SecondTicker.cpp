#include "ui/SecondTicker.h"

SecondTicker::SecondTicker(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

SecondTicker::~SecondTicker()
{
    if (m_token)
        m_clock.cancel(m_token);
}

SecondTicker& SecondTicker::shared()
{
    static SecondTicker* ticker = new SecondTicker(Clock::shared());
    return *ticker;
}

void SecondTicker::subscribe(QObject* subscriber, std::function<void(const QDateTime&)> onTick)
{
    unsubscribe(subscriber);
    QList<QMetaObject::Connection> connections;
    connections << connect(this, &SecondTicker::tick, subscriber, std::move(onTick));
    connections << connect(subscriber, &QObject::destroyed, this, [this, subscriber] {
        m_subscribers.remove(subscriber);
        stopIfIdle();
    });
    m_subscribers.insert(subscriber, connections);
    if (!m_token)
        arm();
}

void SecondTicker::unsubscribe(QObject* subscriber)
{
    const auto it = m_subscribers.find(subscriber);
    if (it == m_subscribers.end())
        return;
    for (const QMetaObject::Connection& c : std::as_const(it.value()))
        disconnect(c);
    m_subscribers.erase(it);
    stopIfIdle();
}

void SecondTicker::arm()
{
    const qint64 ms = m_clock.now().toMSecsSinceEpoch();
    const qint64 intoSecond = ((ms % 1000) + 1000) % 1000;
    m_token = m_clock.callAfter(1000 - intoSecond, this, [this] {
        m_token = 0;
        arm();
        emit tick(m_clock.now());
    });
}

void SecondTicker::stopIfIdle()
{
    if (!m_subscribers.isEmpty() || !m_token)
        return;
    m_clock.cancel(m_token);
    m_token = 0;
}

#include "platform/Clock.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
Clock* g_shared = nullptr;
Clock* systemClock()
{
    static Clock* clock = new Clock();
    return clock;
}
} // namespace

Clock::Clock(QObject* parent)
    : QObject(parent)
{
}

Clock::~Clock()
{
    if (g_shared == this)
        g_shared = nullptr;
}

Clock& Clock::shared() { return g_shared ? *g_shared : *systemClock(); }

void Clock::setShared(Clock* clock) { g_shared = clock; }

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

Clock::Token Clock::callAfter(qint64 delayMs, QObject* context, std::function<void()> fn)
{
    const Token token = m_next++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(delayMs <= 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    connect(timer, &QTimer::timeout, this, [this, token, timer, guard, hasContext, fn = std::move(fn)] {
        m_timers.remove(token);
        timer->deleteLater();
        if (hasContext && !guard)
            return;
        fn();
    });
    m_timers.insert(token, timer);
    timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    return token;
}

void Clock::cancel(Token token)
{
    if (auto timer = m_timers.take(token)) {
        timer->deleteLater();
        static_cast<QTimer*>(timer.data())->stop();
    }
}

bool Clock::isPending(Token token) const { return m_timers.contains(token); }

ManualClock::ManualClock(QDateTime start, QObject* parent)
    : Clock(parent)
    , m_now(std::move(start))
{
}

Clock::Token ManualClock::callAfter(qint64 delayMs, QObject* context, std::function<void()> fn)
{
    const Token token = m_nextToken++;
    const qint64 due = m_now.toMSecsSinceEpoch() + qMax<qint64>(0, delayMs);
    m_calls.emplace(
        std::make_pair(due, token), Call { token, QPointer<QObject>(context), context != nullptr, std::move(fn) });
    return token;
}

void ManualClock::cancel(Token token)
{
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
        if (it->second.token == token) {
            m_calls.erase(it);
            return;
        }
    }
}

bool ManualClock::isPending(Token token) const
{
    for (const auto& [key, call] : m_calls)
        if (call.token == token)
            return true;
    return false;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now.toMSecsSinceEpoch() + ms;
    while (!m_calls.empty() && m_calls.begin()->first.first <= target) {
        auto node = m_calls.extract(m_calls.begin());
        m_now = m_now.addMSecs(node.key().first - m_now.toMSecsSinceEpoch());
        Call& call = node.mapped();
        if (call.hasContext && !call.context)
            continue;
        call.fn();
    }
    m_now = m_now.addMSecs(target - m_now.toMSecsSinceEpoch());
}

ClockTimer::ClockTimer(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
{
}

ClockTimer::ClockTimer(QObject* parent)
    : ClockTimer(Clock::shared(), parent)
{
}

ClockTimer::~ClockTimer() { stop(); }

void ClockTimer::start(qint64 ms)
{
    m_interval = ms;
    start();
}

void ClockTimer::start()
{
    stop();
    arm();
}

void ClockTimer::stop()
{
    if (m_token) {
        if (m_clock)
            m_clock->cancel(m_token);
        m_token = 0;
    }
}

void ClockTimer::arm()
{
    if (!m_clock)
        return;
    m_token = m_clock->callAfter(m_interval, this, [this] {
        m_token = 0;
        if (!m_singleShot)
            arm();
        emit timeout();
    });
}

/*
 * Runs callbacks after a delay, either in real time through pooled QTimers or in a time that moves
 * only when advance() is called. Each callAfter() returns a token that cancel() and isPending()
 * take until the call has run. ClockTimer builds a restartable timer on either clock by holding
 * the token of its one pending call.
 */
#include "platform/Clock.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
Clock* g_sharedClock = nullptr;
Clock* systemClock()
{
    // Never deleted, so it stays usable while other statics are destroyed at exit.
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
    // shared() then falls back to the system clock instead of a dangling pointer.
    if (g_sharedClock == this)
        g_sharedClock = nullptr;
}

Clock& Clock::shared() { return g_sharedClock ? *g_sharedClock : *systemClock(); }

void Clock::setShared(Clock* clock) { g_sharedClock = clock; }

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

qint64 Clock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

// ClockTimer reads token 0 as "not running", so no call may be given 0.
Clock::Token Clock::callAfter(qint64 delayMs, QObject* context, std::function<void()> fn)
{
    const Token token = m_next++;
    QTimer* timer = takeTimer();
    timer->setTimerType(delayMs <= 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_pending.insert(token, Pending { timer, context, context != nullptr, std::move(fn) });
    m_tokenOf.insert(timer, token);
    // QTimer takes an int: a negative delay becomes 0, and one above 2147483647 ms (about 24.8
    // days) is cut to that.
    timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    return token;
}

QTimer* Clock::takeTimer()
{
    if (!m_idle.isEmpty())
        return m_idle.takeLast();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] { fire(timer); });
    return timer;
}

// The call is forgotten and its timer returned before fn runs, so fn may schedule again, even on
// the same timer, and cancelling its own token does nothing. hasContext tells a context that has
// died, whose call is dropped, from none given.
void Clock::fire(QTimer* timer)
{
    const auto token = m_tokenOf.take(timer);
    const Pending call = m_pending.take(token);
    recycle(timer);
    if (!call.fn || (call.hasContext && !call.context))
        return;
    call.fn();
}

void Clock::recycle(QTimer* timer)
{
    timer->stop();
    // A few stay for the next calls; a burst's others go.
    if (m_idle.size() < 8)
        m_idle.append(timer);
    else
        timer->deleteLater();
}

void Clock::cancel(Token token)
{
    const auto it = m_pending.find(token);
    if (it == m_pending.end())
        return;
    QTimer* timer = it->timer;
    m_pending.erase(it);
    m_tokenOf.remove(timer);
    recycle(timer);
}

bool Clock::isPending(Token token) const { return m_pending.contains(token); }

ManualClock::ManualClock(QDateTime start, QObject* parent)
    : Clock(parent)
    , m_now(std::move(start))
{
}

Clock::Token ManualClock::callAfter(qint64 delayMs, QObject* context, std::function<void()> fn)
{
    const Token token = m_nextToken++;
    const qint64 due = m_now.toMSecsSinceEpoch() + qMax<qint64>(0, delayMs);
    // Ordered by due time, then token, so calls due at the same moment run in the order they were
    // asked for.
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

// Steps the time to each due call in turn, so now() is that call's due time while it runs. Calls
// added on the way run too if due by the target: advance(100) with a call repeating every 30 ms
// runs it at 30, 60 and 90, then ends at 100.
void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now.toMSecsSinceEpoch() + ms;
    while (!m_calls.empty() && m_calls.begin()->first.first <= target) {
        // Taken out first, so the callback can add or cancel calls freely.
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
    // Drops the pending call, so a restart counts the full interval anew and never leaves two
    // calls.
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
        // Armed before the signal, so a slot that calls stop() ends the repetition and one that
        // deletes this timer leaves nothing to touch afterwards.
        if (!m_singleShot)
            arm();
        emit timeout();
    });
}

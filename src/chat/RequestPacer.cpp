/*
 * Keeps jobs in one queue per bucket and starts them once limits, holds and awaited answers allow.
 * New jobs, finished answers and the clock's wake-up lead to pump(), which runs what is ready in
 * rounds and then has schedule() arm a single wake-up for the next moment something can start.
 * Start times are remembered per bucket and overall until their window has passed. Jobs run inside
 * pump() and may call back into the pacer, so pump() guards against nesting.
 */
#include "chat/RequestPacer.h"

#include "platform/Clock.h"

#include <QLoggingCategory>
#include <limits>

Q_LOGGING_CATEGORY(lcPacer, "quorent.chat.pacer", QtWarningMsg)

RequestPacer::RequestPacer(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

RequestPacer::~RequestPacer()
{
    if (m_wake)
        m_clock.cancel(m_wake);
}

RequestPacer::Limit RequestPacer::plannedBelow(int count, qint64 windowMs)
{
    // Integer division leaves counts under ten as they are: 50 in 60000 ms becomes 45 in 66000 ms,
    // but 1 in 1000 ms becomes 1 in 1100 ms.
    return { count - count / 10, windowMs + windowMs / 10 };
}

RequestPacer::Limit RequestPacer::limit(const QString& bucket) const
{
    // The part before the first colon names the limit. A name without an entry gets a default
    // Limit, whose count of 0 means unlimited.
    const qsizetype colon = bucket.indexOf(QLatin1Char(':'));
    return m_limits.value(colon < 0 ? bucket : bucket.left(colon));
}

void RequestPacer::forget(std::deque<qint64>& started, const Limit& kept, qint64 now)
{
    // A start exactly one window old goes too. readyAt() gives that same moment as free, so a
    // wake-up then finds room instead of arming itself again with no delay.
    while (!started.empty() && started.front() <= now - kept.windowMs)
        started.pop_front();
}

bool RequestPacer::enqueue(const QString& bucket, const QString& tag, std::function<void()> job, bool first)
{
    // The bound counts the jobs of all buckets together.
    if (queuedTotal() >= m_queueLimit) {
        qCWarning(lcPacer) << "Request queue full; dropped a request for" << bucket;
        return false;
    }
    Bucket& b = m_buckets[bucket];
    if (first)
        b.queue.push_front(Job { tag, std::move(job) });
    else
        b.queue.push_back(Job { tag, std::move(job) });
    // This may run the job before enqueue() returns. Called from a running job it does nothing,
    // and the outer pump() finds the new job in its next round.
    pump();
    return true;
}

bool RequestPacer::isQueued(const QString& bucket, const QString& tag) const
{
    const auto it = m_buckets.constFind(bucket);
    if (it == m_buckets.cend())
        return false;
    for (const Job& job : it->queue)
        if (job.tag == tag)
            return true;
    return false;
}

void RequestPacer::cancel(const QString& bucket, const std::function<bool(const QString&)>& drop)
{
    for (auto it = m_buckets.begin(); it != m_buckets.end(); ++it) {
        if (!bucket.isEmpty() && it.key() != bucket)
            continue;
        std::deque<Job>& queue = it->queue;
        std::erase_if(queue, [&](const Job& job) { return drop(job.tag); });
    }
}

void RequestPacer::cancelAll()
{
    // Start times and holds stay, so work queued afterwards still keeps to the limits.
    for (Bucket& b : m_buckets) {
        b.queue.clear();
        b.running = 0;
    }
}

void RequestPacer::finished(const QString& bucket)
{
    const auto it = m_buckets.find(bucket);
    // An answer arriving after cancelAll() finds the count at 0 and must not take it below.
    if (it == m_buckets.end() || it->running == 0)
        return;
    --it->running;
    pump();
}

void RequestPacer::holdUntil(const QString& bucket, qint64 untilMs)
{
    // The later time wins, so a shorter wait never cuts a longer one short.
    if (bucket.isEmpty())
        m_holdAllUntilMs = std::max(m_holdAllUntilMs, untilMs);
    else {
        Bucket& b = m_buckets[bucket];
        b.holdUntilMs = std::max(b.holdUntilMs, untilMs);
    }
    schedule();
}

qint64 RequestPacer::heldUntil(const QString& bucket) const
{
    if (bucket.isEmpty())
        return m_holdAllUntilMs;
    return std::max(m_holdAllUntilMs, m_buckets.value(bucket).holdUntilMs);
}

int RequestPacer::queued(const QString& bucket) const
{
    const auto it = m_buckets.constFind(bucket);
    return it == m_buckets.cend() ? 0 : int(it->queue.size());
}

int RequestPacer::queuedTotal() const
{
    qsizetype n = 0;
    for (const Bucket& b : m_buckets)
        n += qsizetype(b.queue.size());
    return int(n);
}

qint64 RequestPacer::readyAt(const QString& name, Bucket& bucket, qint64 now) const
{
    qint64 at = std::max({ now, bucket.holdUntilMs, m_holdAllUntilMs });
    const Limit kept = limit(name);
    if (kept.count > 0) {
        forget(bucket.started, kept, now);
        // With 45 starts kept over 66000 ms, the oldest at 1000, the next may start at 67000.
        if (int(bucket.started.size()) >= kept.count)
            at = std::max(at, bucket.started.front() + kept.windowMs);
    }
    return at;
}

void RequestPacer::pump()
{
    if (m_pumping)
        return;
    m_pumping = true;
    bool startedAny = true;
    // Round by round, one job per ready bucket, so no bucket starves the others.
    while (startedAny) {
        startedAny = false;
        const qint64 now = m_clock.nowMs();
        if (m_overall.count > 0)
            forget(m_overallStarted, m_overall, now);
        // Names are copied because a job may add buckets, which would invalidate an iterator over
        // the hash.
        QList<QString> names;
        for (auto it = m_buckets.begin(); it != m_buckets.end(); ++it)
            if (!it->queue.empty())
                names << it.key();
        for (const QString& name : std::as_const(names)) {
            if (m_overall.count > 0 && int(m_overallStarted.size()) >= m_overall.count)
                break;
            auto it = m_buckets.find(name);
            if (it == m_buckets.end() || it->queue.empty() || (m_oneAtATime && it->running > 0)
                || readyAt(name, *it, now) > now)
                continue;
            Job job = std::move(it->queue.front());
            it->queue.pop_front();
            // Starts are noted only under a limit, since forget() is not called for unlimited
            // buckets and their list would keep growing.
            if (limit(name).count > 0)
                it->started.push_back(now);
            if (m_overall.count > 0)
                m_overallStarted.push_back(now);
            if (m_oneAtATime)
                ++it->running;
            startedAny = true;
            // The job may queue more (the next page); `it` is not used after.
            job.run();
        }
    }
    // Buckets with nothing queued and nothing to remember go, so a list of
    // channels that changed leaves nothing behind.
    const qint64 now = m_clock.nowMs();
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const Limit kept = limit(it.key());
        if (kept.count > 0)
            forget(it->started, kept, now);
        if (it->queue.empty() && it->started.empty() && it->holdUntilMs <= now && it->running == 0)
            it = m_buckets.erase(it);
        else
            ++it;
    }
    m_pumping = false;
    schedule();
}

void RequestPacer::schedule()
{
    const qint64 now = m_clock.nowMs();
    qint64 next = std::numeric_limits<qint64>::max();
    for (auto it = m_buckets.begin(); it != m_buckets.end(); ++it)
        if (!it->queue.empty() && !(m_oneAtATime && it->running > 0))
            next = std::min(next, readyAt(it.key(), *it, now));
    if (m_overall.count > 0 && next != std::numeric_limits<qint64>::max()) {
        forget(m_overallStarted, m_overall, now);
        if (int(m_overallStarted.size()) >= m_overall.count)
            next = std::max(next, m_overallStarted.front() + m_overall.windowMs);
    }
    if (next == std::numeric_limits<qint64>::max()) {
        if (m_wake)
            m_clock.cancel(m_wake);
        m_wake = 0;
        return;
    }
    // The wake-up already armed fits, so it is kept.
    if (m_wake && m_wakeAt == next)
        return;
    if (m_wake)
        m_clock.cancel(m_wake);
    m_wakeAt = next;
    // The callback clears m_wake before pumping, so that schedule() arms a new wake-up instead of
    // taking the spent one as pending.
    m_wake = m_clock.callAfter(std::max<qint64>(next - now, 0), this, [this] {
        m_wake = 0;
        pump();
    });
}

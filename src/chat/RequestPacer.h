#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class Clock;

// Sends a service's requests within its rate limits. Each job waits in the
// queue of its bucket (a method, or a route of one channel); a bucket lets
// at most `count` jobs start in any `windowMs`, none while the service has
// asked it (or every bucket) to wait, and a job is dropped when its queue is
// full, so memory stays bounded however many channels are watched. Jobs carry
// a tag (a channel id) by which queued ones are found and cancelled.
// Times come from the clock, so tests move them on without sleeping.
// A service counts requests as they reach it, later than they start here and
// not always in the order they started: limits are planned with room to
// spare (plannedBelow()).
class RequestPacer : public QObject {
    Q_OBJECT
public:
    struct Limit {
        int count = 0;
        qint64 windowMs = 0;
    };

    RequestPacer(Clock& clock, QObject* parent = nullptr);
    ~RequestPacer() override;

    // The limit to plan with under a service's published one: a tenth fewer
    // requests (from ten up) over a window a tenth longer. Requests that
    // reach the service up to a tenth of the window late then still keep
    // within its limit in any window, and a few sent meanwhile by the
    // user's other clients have room.
    static Limit plannedBelow(int count, qint64 windowMs);

    // The limit of buckets named `prefix` or `prefix:...`; a bucket matching no
    // prefix has no limit of its own.
    void setLimit(const QString& prefix, Limit limit) { m_limits.insert(prefix, limit); }
    // A limit over every bucket together (none when count is 0).
    void setOverallLimit(Limit limit) { m_overall = limit; }
    void setQueueLimit(int jobs) { m_queueLimit = jobs; }
    // Each bucket starts its next job only once the one before is finished():
    // for a service that tells a route's limit only in its answers.
    void setOneAtATime(bool one) { m_oneAtATime = one; }
    // The answer of a job of `bucket` is in (one-at-a-time buckets only).
    void finished(const QString& bucket);
    // The limit kept for `bucket`.
    Limit limit(const QString& bucket) const;

    // Queues `job` in `bucket`; false (and nothing queued) when that queue is
    // full. `first` puts it at the front (the next page of a read under way).
    bool enqueue(const QString& bucket, const QString& tag, std::function<void()> job, bool first = false);
    bool isQueued(const QString& bucket, const QString& tag) const;
    // Drops the queued jobs of `bucket` (every bucket when empty) whose tag
    // `drop` accepts.
    void cancel(const QString& bucket, const std::function<bool(const QString& tag)>& drop);
    // Drops every queued job and stops awaiting the answers under way.
    void cancelAll();
    // No job of the bucket (every bucket when empty) starts before `untilMs`.
    void holdUntil(const QString& bucket, qint64 untilMs);
    qint64 heldUntil(const QString& bucket) const;
    int queued(const QString& bucket) const;
    int queuedTotal() const;

private:
    struct Job {
        QString tag;
        std::function<void()> run;
    };
    struct Bucket {
        std::deque<Job> queue;
        // Start times inside the window, oldest first; at most the limit's count.
        std::deque<qint64> started;
        qint64 holdUntilMs = 0;
        // Jobs started whose answer is awaited (one-at-a-time buckets).
        int running = 0;
    };
    // When the bucket may start its next job (now when it may at once).
    qint64 readyAt(const QString& name, Bucket& bucket, qint64 now) const;
    static void forget(std::deque<qint64>& started, const Limit& kept, qint64 now);
    void schedule();
    void pump();

    Clock& m_clock;
    QHash<QString, Limit> m_limits;
    Limit m_overall;
    std::deque<qint64> m_overallStarted;
    qint64 m_holdAllUntilMs = 0;
    int m_queueLimit = 20000;
    bool m_oneAtATime = false;
    QHash<QString, Bucket> m_buckets;
    quint64 m_wake = 0;
    qint64 m_wakeAt = 0;
    bool m_pumping = false;
};

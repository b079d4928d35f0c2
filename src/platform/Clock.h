#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QTimer;

// The time source of every store. Code asks the clock for "now" and for
// delayed calls, so tests can set the time and run timers without sleeping.
class Clock : public QObject {
    Q_OBJECT
public:
    using Token = quint64;

    explicit Clock(QObject* parent = nullptr);
    ~Clock() override;

    static Clock& shared();
    // Tests install a ManualClock here; nullptr restores the system clock.
    static void setShared(Clock* clock);

    virtual QDateTime now() const;
    // Now as UTC milliseconds: what a tick compares, without the zone look-up
    // a local time costs.
    virtual qint64 nowMs() const;
    // Runs `fn` once after `delayMs` of this clock's time, unless `context`
    // is gone or the call is cancelled first. Tokens are never 0.
    virtual Token callAfter(qint64 delayMs, QObject* context, std::function<void()> fn);
    virtual void cancel(Token token);
    virtual bool isPending(Token token) const;

private:
    struct Pending {
        QTimer* timer = nullptr;
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> fn;
    };
    QTimer* takeTimer();
    void fire(QTimer* timer);
    void recycle(QTimer* timer);

    QHash<Token, Pending> m_pending;
    // A tick's timer is used again rather than made and deleted each time.
    QHash<QTimer*, Token> m_tokenOf;
    QList<QTimer*> m_idle;
    Token m_next = 1;
};

// A clock whose time moves only when the test says so.
class ManualClock : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QObject* parent = nullptr);

    QDateTime now() const override { return m_now; }
    qint64 nowMs() const override { return m_now.toMSecsSinceEpoch(); }
    // Sets the time without running due calls.
    void setNow(const QDateTime& now) { m_now = now; }
    // Moves time forward, running every call that falls due, in order.
    void advance(qint64 ms);
    void advanceSecs(qint64 secs) { advance(secs * 1000); }
    int pendingCount() const { return int(m_calls.size()); }

    Token callAfter(qint64 delayMs, QObject* context, std::function<void()> fn) override;
    void cancel(Token token) override;
    bool isPending(Token token) const override;

private:
    struct Call {
        Token token;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    QDateTime m_now;
    // Ordered by due time, then by the order of scheduling.
    std::multimap<std::pair<qint64, Token>, Call> m_calls;
    Token m_nextToken = 1;
};

// A QTimer-like object that runs on a Clock.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(Clock& clock, QObject* parent = nullptr);
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(qint64 ms) { m_interval = ms; }
    qint64 interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const { return m_token != 0; }

    void start();
    void start(qint64 ms);
    void stop();

signals:
    void timeout();

private:
    void arm();

    // A timer that outlives its clock stops quietly.
    QPointer<Clock> m_clock;
    qint64 m_interval = 0;
    bool m_singleShot = false;
    Clock::Token m_token = 0;
};

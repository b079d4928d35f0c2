#pragma once

#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <functional>

// The one-second tick of every view that shows a running clock (task rows,
// the progress panel). It runs on a Clock, so tests drive it with a
// ManualClock, and only while someone listens. Ticks land on whole seconds
// of the clock, so a countdown never shows a second late or skips one
// through drift.
class SecondTicker : public QObject {
    Q_OBJECT
public:
    explicit SecondTicker(Clock& clock, QObject* parent = nullptr);
    ~SecondTicker() override;

    // On the shared clock, made on first use.
    static SecondTicker& shared();

    Clock& clock() const { return m_clock; }
    bool isRunning() const { return m_token != 0; }
    int subscriberCount() const { return int(m_subscribers.size()); }

    // Calls `onTick` with the clock's time once a second for as long as
    // `subscriber` lives or until it unsubscribes. Subscribing again replaces
    // the earlier callback.
    void subscribe(QObject* subscriber, std::function<void(const QDateTime&)> onTick);
    void unsubscribe(QObject* subscriber);

signals:
    void tick(const QDateTime& now);

private:
    void arm();
    void stopIfIdle();

    Clock& m_clock;
    Clock::Token m_token = 0;
    QHash<QObject*, QList<QMetaObject::Connection>> m_subscribers;
};

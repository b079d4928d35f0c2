#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class Clock;
class WallClockWatch;

// Notices that the machine slept: the wall clock moved on much further than
// the monotonic clock, which stands still during suspend. Reported once
// the machine runs again.
//
// The clocks are compared when the kernel says the wall clock jumped (a
// resume counts as one), so an idle app is not woken; where it cannot say,
// they are compared every ten seconds.
class SleepWatch : public QObject {
    Q_OBJECT
public:
    explicit SleepWatch(Clock& clock, QObject* parent = nullptr);

    static constexpr int checkIntervalMs = 10000;
    // More wall time than this beyond the monotonic time counts as a sleep.
    static constexpr qint64 thresholdMs = 20000;

    // Compares the two clocks now.
    void check();
    // True when the clocks are compared on a timer, not on the kernel's word.
    bool isPolling() const { return m_timer.isActive(); }

signals:
    void resumed();

private:
    void jumped();

    Clock& m_clock;
    QTimer m_timer;
    QElapsedTimer m_monotonic;
    QDateTime m_wallStart;
    WallClockWatch* m_jumps = nullptr;
};

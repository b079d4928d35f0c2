#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class Clock;

// Notices that the machine slept: the wall clock moved on much further than
// the monotonic clock, which stands still during suspend. Reported once
// the machine runs again.
class SleepWatch : public QObject {
    Q_OBJECT
public:
    explicit SleepWatch(Clock& clock, QObject* parent = nullptr);

    static constexpr int checkIntervalMs = 10000;
    // More wall time than this beyond the monotonic time counts as a sleep.
    static constexpr qint64 thresholdMs = 20000;

    // Compares the two clocks now (the timer calls it).
    void check();

signals:
    void resumed();

private:
    Clock& m_clock;
    QTimer m_timer;
    QElapsedTimer m_monotonic;
    QDateTime m_wallStart;
};

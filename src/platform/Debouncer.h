#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <functional>

// Runs an action once its input has rested for a while, on a Clock so tests
// set the time: every schedule() pushes the run back to `delayMs` from now,
// so a burst of keystrokes ends in one run. The owner keeps the value the
// action writes; the debouncer only decides when.
class Debouncer : public QObject {
    Q_OBJECT
public:
    Debouncer(Clock& clock, qint64 delayMs, std::function<void()> action, QObject* parent = nullptr);

    qint64 delayMs() const { return m_timer.interval(); }
    bool isPending() const { return m_timer.isActive(); }

    // (Re)starts the wait.
    void schedule();
    // Runs a waiting action at once; false when nothing was waiting.
    bool flush();
    // Drops a waiting action without running it.
    void cancel();

private:
    ClockTimer m_timer;
    std::function<void()> m_action;
};

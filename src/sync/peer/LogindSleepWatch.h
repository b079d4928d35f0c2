#pragma once

#include <QDBusConnection>
#include <QObject>

// Suspend and resume as logind announces them (PrepareForSleep on the system
// bus), so peer connections close before the machine sleeps rather than
// being found dead after it wakes.
class LogindSleepWatch : public QObject {
    Q_OBJECT
public:
    explicit LogindSleepWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    // Whether the bus is there and logind's signal is subscribed to.
    bool isWatching() const { return m_watching; }

signals:
    void willSleep();
    void didWake();

private slots:
    void prepareForSleep(bool starting);

private:
    bool m_watching = false;
};

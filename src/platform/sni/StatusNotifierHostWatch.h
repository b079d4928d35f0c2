#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusServiceWatcher;
class StatusNotifierWatcherProxy;

// Whether the session has a panel that shows StatusNotifierItems: a
// StatusNotifierWatcher on the bus that says a host has registered with it.
// Asked without blocking when the watch starts, again whenever the watcher
// comes, goes or announces a new host; without a session bus the answer is
// no at once.
class StatusNotifierHostWatch : public QObject {
    Q_OBJECT
public:
    explicit StatusNotifierHostWatch(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~StatusNotifierHostWatch() override;

    // Nothing until the first answer.
    std::optional<bool> available() const { return m_available; }

signals:
    void availableChanged(bool available);

private:
    void ask();
    void setAvailable(bool available);

    QDBusConnection m_bus;
    std::optional<bool> m_available;
    QDBusServiceWatcher* m_serviceWatch = nullptr;
    StatusNotifierWatcherProxy* m_proxy = nullptr;
    // Answers to earlier questions are dropped once a newer one is out.
    quint64 m_question = 0;
};

#pragma once

#include <QObject>

struct AvahiPoll;

// Avahi's main-loop interface on the Qt event loop: file watches become
// socket notifiers and timeouts single-shot timers, so Avahi's callbacks run
// on the thread that owns this object. It must outlive every Avahi object
// made with `poll()`.
class AvahiQtPoll : public QObject {
    Q_OBJECT
public:
    explicit AvahiQtPoll(QObject* parent = nullptr);
    ~AvahiQtPoll() override;

    const AvahiPoll* poll() const;

private:
    struct Api;
    Api* m_api;
};

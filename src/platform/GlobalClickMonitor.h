#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

// Mouse presses anywhere on the desktop, including in other applications'
// windows, seen without grabbing the pointer. One backend per windowing
// system; a backend that cannot watch in this session says so, and callers
// fall back to the loss of focus.
class GlobalClickMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GlobalClickMonitor() override;

    virtual bool isAvailable() const = 0;
    // Why presses cannot be watched; empty while available.
    virtual QString unavailableReason() const = 0;

signals:
    // A left or right button went down. The position is the pointer's when
    // the press was read (device-independent pixels, global coordinates);
    // presses read together are reported once. Emitted on the main thread.
    void pressed(const QPoint& globalPosition);
};

// The monitor of a session where presses cannot be watched (Wayland,
// offscreen, no display connection).
class UnavailableClickMonitor : public GlobalClickMonitor {
    Q_OBJECT
public:
    explicit UnavailableClickMonitor(QString reason, QObject* parent = nullptr);

    bool isAvailable() const override { return false; }
    QString unavailableReason() const override { return m_reason; }

private:
    QString m_reason;
};

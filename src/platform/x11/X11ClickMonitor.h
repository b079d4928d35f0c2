#pragma once

#include "platform/GlobalClickMonitor.h"

struct xcb_connection_t;
class QSocketNotifier;

// Presses of the left and right buttons anywhere on an X11 desktop, read as
// XInput 2 raw events from the root window. Raw events reach every client
// that asks for them, whoever owns the pointer, so nothing is grabbed and no
// other application notices. The monitor keeps a connection of its own so
// its event selection never changes what the toolkit's connection receives.
class X11ClickMonitor : public GlobalClickMonitor {
    Q_OBJECT
public:
    explicit X11ClickMonitor(QObject* parent = nullptr);
    ~X11ClickMonitor() override;

    bool isAvailable() const override { return m_connection != nullptr; }
    QString unavailableReason() const override { return m_unavailableReason; }

private:
    void fail(const QString& reason);
    void readEvents();

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint8 m_xinputOpcode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QString m_unavailableReason;
};

// The monitor for this session: XInput 2 on the xcb platform, otherwise one
// that reports why presses cannot be watched.
GlobalClickMonitor* createPlatformClickMonitor(QObject* parent = nullptr);

#pragma once

#include "platform/GlobalHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QSet>

struct xcb_connection_t;

// Global shortcuts on X11: passive key grabs on the root window, read back
// through the app's native event filter.
//
// A grab matches its modifiers exactly, so each combination is grabbed four
// times (with and without NumLock and CapsLock). Grab requests are checked one
// by one; when any of them fails, the ones already made are undone, so a
// combination is either fully ours or not ours at all.
class X11HotKeyBackend : public GlobalHotKeyBackend, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Uses the app's own X connection; unavailable when the app does not run
    // on the xcb platform.
    explicit X11HotKeyBackend(QObject* parent = nullptr);
    ~X11HotKeyBackend() override;

    bool isAvailable() const override { return m_connection != nullptr; }
    QString unavailableReason() const override { return m_unavailableReason; }
    Result registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotKey(int id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        QList<quint8> keycodes;
        quint16 modifiers = 0;
        QList<quint16> lockVariants;
    };

    void ungrab(const Grab& grab);
    int matchPress(quint8 keycode, quint16 state) const;

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    QString m_unavailableReason;
    QHash<int, Grab> m_grabs;
    // Auto-repeat sends the press again (after a release with the same time
    // stamp when repeat is not detectable); one hold fires once.
    QSet<quint8> m_held;
    quint8 m_lastReleasedKey = 0;
    quint32 m_lastReleaseTime = 0;
};

// The backend for this session: X11 grabs on the xcb platform, otherwise one
// that reports why global shortcuts are unavailable.
GlobalHotKeyBackend* createPlatformHotKeyBackend(QObject* parent = nullptr);

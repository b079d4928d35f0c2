#pragma once

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

// Owns the Secret Service's name on the session bus and takes every call
// without ever replying, on a thread and connection of its own: a keyring
// that never answers. `ready` is 1 once the name is held, -1 when it could
// not be taken.
class SilentSecretService : public QThread {
public:
    QAtomicInt calls = 0;
    QAtomicInt ready = 0;

protected:
    void run() override
    {
        class Sink : public QDBusVirtualObject {
        public:
            explicit Sink(QAtomicInt& calls)
                : m_calls(calls)
            {
            }
            QString introspect(const QString&) const override { return {}; }
            bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
            {
                m_calls.ref();
                return true; // taken, never answered
            }

        private:
            QAtomicInt& m_calls;
        };
        const QString name = QStringLiteral("quorent-silent-keyring");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            Sink sink(calls);
            const bool ok = bus.isConnected()
                && bus.registerVirtualObject(QStringLiteral("/"), &sink, QDBusConnection::SubPath)
                && bus.registerService(QStringLiteral("org.freedesktop.secrets"));
            ready.storeRelease(ok ? 1 : -1);
            exec();
            bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        }
        QDBusConnection::disconnectFromBus(name);
    }
};

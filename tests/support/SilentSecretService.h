#pragma once

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

// Owns the Secret Service's name on the session bus and takes every call
// without ever replying, on a thread and connection of its own: a keyring
// that never answers. `ready` is 1 once the name is held, -1 when it could
// not be taken. With `answerProperties` set it answers property questions
// (with an error), as a keyring that has come back would.
class SilentSecretService : public QThread {
public:
    QAtomicInt calls = 0;
    QAtomicInt ready = 0;
    QAtomicInt answerProperties = 0;

protected:
    void run() override
    {
        class Sink : public QDBusVirtualObject {
        public:
            Sink(QAtomicInt& calls, QAtomicInt& answerProperties)
                : m_calls(calls)
                , m_answerProperties(answerProperties)
            {
            }
            QString introspect(const QString&) const override { return {}; }
            bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
            {
                m_calls.ref();
                if (m_answerProperties.loadAcquire()
                    && message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
                    bus.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), QStringLiteral("none")));
                return true; // taken, otherwise never answered
            }

        private:
            QAtomicInt& m_calls;
            QAtomicInt& m_answerProperties;
        };
        const QString name = QStringLiteral("quorent-silent-keyring");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            Sink sink(calls, answerProperties);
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

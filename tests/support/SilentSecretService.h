#pragma once

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

// Owns the Secret Service's name on the session bus and takes every call
// without ever replying, on a thread and connection of its own: a keyring
// that never answers. `ready` is 1 once the name is held, -1 when it could
// not be taken. With `answerProperties` set it answers property questions
// (with an error), as a keyring that has come back would. Each call is kept
// with its time on `clock` (started with the object).
class SilentSecretService : public QThread {
public:
    struct Call {
        qint64 atMs;
        QString interface;
        QString member;
    };

    QAtomicInt calls = 0;
    QAtomicInt ready = 0;
    QAtomicInt answerProperties = 0;
    QElapsedTimer clock;

    SilentSecretService() { clock.start(); }
    QList<Call> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }

protected:
    void run() override
    {
        class Sink : public QDBusVirtualObject {
        public:
            explicit Sink(SilentSecretService& owner)
                : m_owner(owner)
            {
            }
            QString introspect(const QString&) const override { return {}; }
            bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
            {
                m_owner.calls.ref();
                {
                    QMutexLocker lock(&m_owner.m_mutex);
                    m_owner.m_received.append({ m_owner.clock.elapsed(), message.interface(), message.member() });
                }
                if (m_owner.answerProperties.loadAcquire()
                    && message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
                    bus.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), QStringLiteral("none")));
                return true; // taken, otherwise never answered
            }

        private:
            SilentSecretService& m_owner;
        };
        const QString name = QStringLiteral("quorent-silent-keyring");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            Sink sink(*this);
            const bool ok = bus.isConnected()
                && bus.registerVirtualObject(QStringLiteral("/"), &sink, QDBusConnection::SubPath)
                && bus.registerService(QStringLiteral("org.freedesktop.secrets"));
            ready.storeRelease(ok ? 1 : -1);
            exec();
            bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    mutable QMutex m_mutex;
    QList<Call> m_received;
};

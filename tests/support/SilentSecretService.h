#pragma once

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <utility>

// Owns the Secret Service's name on the session bus and takes every call
// without ever replying, on a thread and connection of its own: a keyring
// that never answers. `ready` is 1 once the name is held, -1 when it could
// not be taken. With `answerProperties` set it answers property questions
// (with an error), as a keyring that has come back would. Each call is kept
// with its time on `clock` (started with the object).
//
// A keyring that answers, and slowly when told: with `forwardTo` set before
// start() (the address of a bus where a real keyring runs), each call is
// passed on to that keyring and its answer sent back as it comes, except
// after answerLate(ms): then the next call to come starts a wait of `ms`,
// and every answer is held back until it ends. `busAddress`, when set before
// start(), names the bus whose Secret Service name it takes instead of the
// session bus.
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
    QString busAddress;
    QString forwardTo;

    SilentSecretService() { clock.start(); }
    ~SilentSecretService() override
    {
        quit();
        wait();
    }
    QList<Call> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }
    // The next call starts a wait of `ms`; no answer goes out before it ends.
    void answerLate(int ms)
    {
        QMutexLocker lock(&m_mutex);
        m_lateMs = ms;
    }

protected:
    void run() override
    {
        class Sink : public QDBusVirtualObject {
        public:
            Sink(SilentSecretService& owner, QObject* relay, const QString& upstream)
                : m_owner(owner)
                , m_relay(relay)
                , m_upstream(upstream)
            {
            }
            QString introspect(const QString&) const override { return {}; }
            bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
            {
                m_owner.calls.ref();
                {
                    QMutexLocker lock(&m_owner.m_mutex);
                    const qint64 now = m_owner.clock.elapsed();
                    m_owner.m_received.append({ now, message.interface(), message.member() });
                    if (m_owner.m_lateMs > 0)
                        m_owner.m_heldUntil = now + std::exchange(m_owner.m_lateMs, 0);
                }
                if (!m_upstream.isEmpty()) {
                    forward(message, bus);
                    return true;
                }
                if (m_owner.answerProperties.loadAcquire()
                    && message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
                    bus.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), QStringLiteral("none")));
                return true; // taken, otherwise never answered
            }

        private:
            // The same call to the keyring on the other bus; its answer goes
            // back as this call's.
            void forward(const QDBusMessage& message, const QDBusConnection& bus)
            {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.secrets"), message.path(), message.interface(), message.member());
                call.setArguments(message.arguments());
                call.setAutoStartService(false);
                QDBusConnection upstream(m_upstream);
                auto* watcher = new QDBusPendingCallWatcher(upstream.asyncCall(call), m_relay);
                QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_relay,
                    [this, message, bus](QDBusPendingCallWatcher* done) {
                        done->deleteLater();
                        const QDBusMessage answer = done->reply();
                        m_owner.hold(bus,
                            answer.type() == QDBusMessage::ErrorMessage
                                ? message.createErrorReply(answer.errorName(), answer.errorMessage())
                                : message.createReply(answer.arguments()));
                    });
            }

            SilentSecretService& m_owner;
            QObject* m_relay;
            QString m_upstream;
        };
        const QString name = QStringLiteral("quorent-silent-keyring");
        const QString upstreamName = name + QStringLiteral("-upstream");
        {
            QObject relay;
            {
                QMutexLocker lock(&m_mutex);
                m_relay = &relay;
            }
            QDBusConnection bus = busAddress.isEmpty()
                ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                : QDBusConnection::connectToBus(busAddress, name);
            const bool upstreamOk
                = forwardTo.isEmpty() || QDBusConnection::connectToBus(forwardTo, upstreamName).isConnected();
            Sink sink(*this, &relay, forwardTo.isEmpty() ? QString() : upstreamName);
            const bool ok = bus.isConnected() && upstreamOk
                && bus.registerVirtualObject(QStringLiteral("/"), &sink, QDBusConnection::SubPath)
                && bus.registerService(QStringLiteral("org.freedesktop.secrets"));
            ready.storeRelease(ok ? 1 : -1);
            exec();
            {
                QMutexLocker lock(&m_mutex);
                m_relay = nullptr;
            }
            bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        }
        QDBusConnection::disconnectFromBus(name);
        if (!forwardTo.isEmpty())
            QDBusConnection::disconnectFromBus(upstreamName);
    }

private:
    struct Held {
        QDBusConnection bus;
        QDBusMessage answer;
    };

    // On the service's thread: `answer` goes now, or once the wait ends.
    void hold(const QDBusConnection& bus, const QDBusMessage& answer)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_held.append({ bus, answer });
        }
        sendHeld();
    }
    void sendHeld()
    {
        QList<Held> out;
        {
            QMutexLocker lock(&m_mutex);
            const qint64 left = m_heldUntil - clock.elapsed();
            if (left > 0) {
                QTimer::singleShot(int(left), Qt::PreciseTimer, m_relay, [this] { sendHeld(); });
                return;
            }
            out.swap(m_held);
        }
        for (const Held& held : out)
            held.bus.send(held.answer);
    }

    mutable QMutex m_mutex;
    QList<Call> m_received;
    QList<Held> m_held;
    int m_lateMs = 0;
    qint64 m_heldUntil = 0;
    // Where held answers are sent from, while the service runs.
    QObject* m_relay = nullptr;
};

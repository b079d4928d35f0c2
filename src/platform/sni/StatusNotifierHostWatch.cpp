/*
 * Keeps one yes-or-no answer up to date by asking the watcher for a property over D-Bus. Changes
 * of the watcher's owner and its two host signals lead to ask(), whose reply ends in
 * setAvailable(), the one place that emits availableChanged. The counter m_question ties each
 * reply to its request, so that only the latest one counts.
 */
#include "platform/sni/StatusNotifierHostWatch.h"

#include "platform/sni/StatusNotifierItem.h"

#include <QDBusAbstractInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

// The watcher's signals; connecting to them subscribes to them on the bus.
class StatusNotifierWatcherProxy : public QDBusAbstractInterface {
    Q_OBJECT
public:
    StatusNotifierWatcherProxy(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(QLatin1String(StatusNotifierItem::watcherService),
            QLatin1String(StatusNotifierItem::watcherPath), StatusNotifierItem::watcherInterface, bus, parent)
    {
    }

signals:
    // QtDBus matches these by name, so they must be spelled exactly like the signals on the bus.
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();
};

StatusNotifierHostWatch::StatusNotifierHostWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // The answer is stored without a signal, since nobody can be connected yet during
    // construction.
    if (!m_bus.isConnected()) {
        m_available = false;
        return;
    }
    m_serviceWatch = new QDBusServiceWatcher(
        QLatin1String(StatusNotifierItem::watcherService), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_serviceWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty()) {
                // Makes a reply still under way stale: if question 3 is pending when the watcher
                // leaves, the counter moves to 4 and the reply to 3 cannot overwrite the false set
                // here.
                ++m_question;
                setAvailable(false);
            } else {
                ask();
            }
        });
    m_proxy = new StatusNotifierWatcherProxy(m_bus, this);
    connect(m_proxy, &StatusNotifierWatcherProxy::StatusNotifierHostRegistered, this, &StatusNotifierHostWatch::ask);
    connect(m_proxy, &StatusNotifierWatcherProxy::StatusNotifierHostUnregistered, this, &StatusNotifierHostWatch::ask);
    ask();
}

StatusNotifierHostWatch::~StatusNotifierHostWatch() = default;

void StatusNotifierHostWatch::ask()
{
    // The property is fetched with an explicit Get message because reading it through the proxy
    // would block until the reply came.
    QDBusMessage get = QDBusMessage::createMethodCall(QLatin1String(StatusNotifierItem::watcherService),
        QLatin1String(StatusNotifierItem::watcherPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << QLatin1String(StatusNotifierItem::watcherInterface) << QStringLiteral("IsStatusNotifierHostRegistered");
    const quint64 question = ++m_question;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, question](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (question != m_question)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // No watcher, or one that cannot say: the classic tray it is.
        setAvailable(!reply.isError() && reply.value().variant().toBool());
    });
}

void StatusNotifierHostWatch::setAvailable(bool available)
{
    // An empty optional does not equal false, so a first answer of no is still announced.
    if (m_available == available)
        return;
    m_available = available;
    emit availableChanged(available);
}

#include "StatusNotifierHostWatch.moc"

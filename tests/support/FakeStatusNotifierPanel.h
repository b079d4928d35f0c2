#pragma once

#include "support/Waits.h"

#include <QDBusAbstractAdaptor>
#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStringList>
#include <QTest>

// A desktop panel's side of the tray protocol, on a connection of its own to
// the (private) session bus: a StatusNotifierWatcher that items register
// with, and a host that reads items the way a panel does. Every call is
// asynchronous and waited for with the event loop running, because the item
// answering it lives in the same thread.
class FakeStatusNotifierWatcher;

class FakeStatusNotifierPanel : public QObject {
    Q_OBJECT
public:
    static constexpr auto watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr auto watcherPath = "/StatusNotifierWatcher";

    FakeStatusNotifierPanel()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, nextName()))
    {
    }
    ~FakeStatusNotifierPanel() override
    {
        stopWatcher();
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    QDBusConnection& bus() { return m_bus; }
    bool isConnected() const { return m_bus.isConnected(); }

    // Takes the watcher's name; `hostRegistered` is what it says when asked
    // whether a panel shows items.
    bool startWatcher(bool hostRegistered = true);
    void stopWatcher()
    {
        if (!m_watcher)
            return;
        m_bus.unregisterService(QLatin1String(watcherService));
        m_bus.unregisterObject(QLatin1String(watcherPath));
        delete m_watcher;
        m_watcher = nullptr;
        m_items.clear();
    }
    // A host coming up later: the watcher says so and tells its listeners.
    void announceHost()
    {
        m_hostRegistered = true;
        QDBusMessage signal = QDBusMessage::createSignal(
            QLatin1String(watcherPath), QLatin1String(watcherService), QStringLiteral("StatusNotifierHostRegistered"));
        m_bus.send(signal);
    }
    const QStringList& registeredItems() const { return m_items; }

    // --- The host's reading ---

    // One property of an item; invalid when the call failed.
    QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << interface << name;
        const QDBusMessage reply = call(get);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }
    QVariant itemProperty(const QString& service, const QString& name)
    {
        return property(
            service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"), name);
    }
    // A method call, its reply (an error message when it failed or timed out).
    QDBusMessage call(const QDBusMessage& message, int timeoutMs = quorent_test::waitDeadlineMs)
    {
        QDBusPendingCall pending = m_bus.asyncCall(message, timeoutMs);
        if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, timeoutMs + 1000))
            return QDBusMessage::createError(QStringLiteral("test.Timeout"), QStringLiteral("no reply"));
        return pending.reply();
    }
    QDBusMessage callItem(const QString& service, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(
            service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"), method);
        m.setArguments(arguments);
        return call(m);
    }
    QDBusMessage callMenu(const QString& service, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(
            service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), method);
        m.setArguments(arguments);
        return call(m);
    }

private:
    friend class FakeStatusNotifierWatcher;

    static QString nextName()
    {
        static int count = 0;
        return QStringLiteral("fake-panel-%1").arg(++count);
    }

    QDBusConnection m_bus;
    QObject* m_watcher = nullptr;
    bool m_hostRegistered = true;
    QStringList m_items;
};

// The watcher's interface on the bus, answering from the panel.
class FakeStatusNotifierWatcher : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    FakeStatusNotifierWatcher(FakeStatusNotifierPanel* panel, QObject* object)
        : QDBusAbstractAdaptor(object)
        , m_panel(panel)
    {
    }
    bool isHostRegistered() const { return m_panel->m_hostRegistered; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_panel->m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString& service)
    {
        m_panel->m_items.append(service);
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString& service) { Q_UNUSED(service); }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    FakeStatusNotifierPanel* m_panel;
};

inline bool FakeStatusNotifierPanel::startWatcher(bool hostRegistered)
{
    m_hostRegistered = hostRegistered;
    if (!m_watcher) {
        m_watcher = new QObject(this);
        new FakeStatusNotifierWatcher(this, m_watcher);
    }
    return m_bus.registerObject(QLatin1String(watcherPath), m_watcher, QDBusConnection::ExportAdaptors)
        && m_bus.registerService(QLatin1String(watcherService));
}

// The signals an item sends, as a host subscribes to them: connecting to one
// of these adds the match rule on the bus.
class StatusNotifierItemSignals : public QDBusAbstractInterface {
    Q_OBJECT
public:
    StatusNotifierItemSignals(const QString& service, const QDBusConnection& bus)
        : QDBusAbstractInterface(
            service, QStringLiteral("/StatusNotifierItem"), "org.kde.StatusNotifierItem", bus, nullptr)
    {
    }

signals:
    void NewIcon();
    void NewToolTip();
    void XAyatanaNewLabel(const QString& label, const QString& guide);
};

class DBusMenuSignals : public QDBusAbstractInterface {
    Q_OBJECT
public:
    DBusMenuSignals(const QString& service, const QDBusConnection& bus)
        : QDBusAbstractInterface(service, QStringLiteral("/MenuBar"), "com.canonical.dbusmenu", bus, nullptr)
    {
    }

signals:
    void LayoutUpdated(uint revision, int parent);
};

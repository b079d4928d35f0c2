/*
 * Publishes a tray item on D-Bus and keeps it registered with the desktop's watcher. The item
 * holds the state; the adaptor reads it for the panel's property requests, turns the item's change
 * signals into bus signals and passes clicks back to the item. Setters store a value and signal
 * only on a real change, after which the panel fetches the icon or tooltip again. Construction
 * exports the object, then claims the name, then contacts the watcher, and each step depends on
 * the one before.
 */
#include "platform/sni/StatusNotifierItem.h"

#include "platform/Log.h"
#include "platform/sni/DBusMenuExporter.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTextDocument>

// The org.kde.StatusNotifierItem interface on the bus, answering from the item.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(sni::PixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(sni::PixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(sni::PixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)
public:
    // The adaptor is a child of the item, so m_item stays valid for as long as requests can reach
    // it. Signals emitted by an adaptor go out on the bus, which is why connecting signal to
    // signal is enough here.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item)
        : QDBusAbstractAdaptor(item)
        , m_item(item)
    {
        connect(item, &StatusNotifierItem::newIcon, this, &StatusNotifierItemAdaptor::NewIcon);
        connect(item, &StatusNotifierItem::newToolTip, this, &StatusNotifierItemAdaptor::NewToolTip);
        connect(item, &StatusNotifierItem::newLabel, this, &StatusNotifierItemAdaptor::XAyatanaNewLabel);
    }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return m_item->id(); }
    QString title() const { return m_item->title(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // Shared by the name and path properties this item leaves blank; its picture travels as bytes
    // in IconPixmap.
    QString empty() const { return {}; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QLatin1String(StatusNotifierItem::menuPath)); }
    // A click activates the app; the menu is for the other button.
    bool itemIsMenu() const { return false; }
    sni::PixmapList iconPixmap() const { return m_item->iconPixmaps(); }
    sni::PixmapList noPixmaps() const { return {}; }
    sni::ToolTip toolTip() const { return m_item->toolTip(); }
    QString label() const { return m_item->label(); }
    QString labelGuide() const { return m_item->labelGuide(); }
    uint orderingIndex() const { return 0; }

public slots:
    void ContextMenu(int x, int y) { m_item->requestContextMenu(QPoint(x, y)); }
    void Activate(int x, int y) { m_item->activate(QPoint(x, y)); }
    // This slot and Scroll accept the call and ignore it, so a panel that sends one gets a normal
    // reply instead of an unknown-method error.
    void SecondaryActivate(int x, int y)
    {
        Q_UNUSED(x);
        Q_UNUSED(y);
    }
    void Scroll(int delta, const QString& orientation)
    {
        Q_UNUSED(delta);
        Q_UNUSED(orientation);
    }

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewMenu();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* m_item;
};

namespace {

// The process id separates running programs and the counter separates items within one: in process
// 4321 the first two names end in -4321-1 and -4321-2.
QString nextServiceName()
{
    static int count = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

} // namespace

StatusNotifierItem::StatusNotifierItem(const QString& id, const QString& title, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_id(id)
    , m_title(title)
    , m_serviceName(nextServiceName())
{
    // Must come before the export, since the icon and tooltip properties use types QtDBus cannot
    // marshal until they are registered.
    sni::registerTypes();
    m_toolTip.title = title;
    // Not stored because the item owns it as its parent. It has to exist before registerObject,
    // which exports the adaptors it finds on the object.
    new StatusNotifierItemAdaptor(this);
    m_menu = new DBusMenuExporter(m_bus, QLatin1String(menuPath), this);
    // Without a bus the item still works as a plain object: the setters store their values and
    // m_menu already exists for setMenuActions, but nothing is exported or registered.
    if (!m_bus.isConnected())
        return;
    // The object goes up before the name is claimed, so whoever sees the name appear finds the
    // object behind it. If the first step fails, the name is not requested at all.
    if (!m_bus.registerObject(QLatin1String(itemPath), this, QDBusConnection::ExportAdaptors)
        || !m_bus.registerService(m_serviceName)) {
        qCWarning(lcTray).noquote() << "[StatusNotifierItem] cannot export the tray item -"
                                    << m_bus.lastError().message();
        m_bus.unregisterObject(QLatin1String(itemPath));
        return;
    }
    m_exported = true;

    // A watcher that starts (or restarts) later gets the item again.
    m_watcherWatch
        = new QDBusServiceWatcher(QLatin1String(watcherService), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    // An empty new owner means the watcher has left the bus, so the item counts as unregistered
    // until another one takes the name.
    connect(m_watcherWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty())
                setRegistered(false);
            else
                registerWithWatcher();
        });
    // The service watcher reports changes only, so a StatusNotifierWatcher that is already running
    // has to be contacted here.
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!m_exported)
        return;
    // The watcher notices the name going and drops the item.
    m_bus.unregisterService(m_serviceName);
    // The adaptor and the menu exporter are deleted later, by the QObject base, so the item's path
    // is off the bus before they go.
    m_bus.unregisterObject(QLatin1String(itemPath));
}

// Sends the item's bus name and returns at once; isRegistered() changes only when the reply
// arrives. A refusal is logged and not retried until the watcher's owner changes.
void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(watcherService), QLatin1String(watcherPath),
        QLatin1String(watcherInterface), QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // With this as the context object, the lambda is not called once the item has been destroyed.
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<> reply = *finished;
        if (reply.isError()) {
            qCInfo(lcTray).noquote() << "[StatusNotifierItem] the panel did not take the tray item -"
                                     << reply.error().message();
            setRegistered(false);
            return;
        }
        setRegistered(true);
    });
}

void StatusNotifierItem::setRegistered(bool registered)
{
    if (registered == m_registered)
        return;
    m_registered = registered;
    emit registeredChanged(registered);
}

void StatusNotifierItem::setIcon(const QImage& image)
{
    // All sizes are rendered first and the results compared, so setting an equal picture from a
    // different QImage stays silent. A null image yields an empty list, which clears the icon and
    // is announced if there was one before.
    sni::PixmapList pixmaps = sni::pixmapsOf(image, iconSizes());
    if (pixmaps == m_icon)
        return;
    m_icon = std::move(pixmaps);
    emit newIcon();
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide)
{
    // A change of the guide alone is also announced, because the signal carries both texts.
    if (label == m_label && guide == m_labelGuide)
        return;
    m_label = label;
    m_labelGuide = guide;
    emit newLabel(label, guide);
}

QString StatusNotifierItem::toolTipMarkup(const QString& text)
{
    // Panels read the description as markup; text that markup would change
    // goes as an escaped paragraph, everything else as it is.
    const bool special
        = text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>')) || text.contains(QLatin1Char('&'));
    // The text R&D comes back as a paragraph with the ampersand written as an entity, while R and
    // D is returned untouched.
    return special ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& description)
{
    const QString markup = toolTipMarkup(description);
    // The stored description is already markup, so the new one is converted before the comparison;
    // comparing the plain text would report a change each time for a text with special characters.
    if (title == m_toolTip.title && markup == m_toolTip.description)
        return;
    m_toolTip.title = title;
    m_toolTip.description = markup;
    emit newToolTip();
}

void StatusNotifierItem::setMenuActions(const QList<QAction*>& actions) { m_menu->setActions(actions); }

// Called by the adaptor when the panel reports a click; the item only passes the position on and
// leaves the reaction to whoever is connected.
void StatusNotifierItem::activate(const QPoint& position) { emit activated(position); }

void StatusNotifierItem::requestContextMenu(const QPoint& position) { emit contextMenuRequested(position); }

#include "StatusNotifierItem.moc"

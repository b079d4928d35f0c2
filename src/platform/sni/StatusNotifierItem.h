#pragma once

#include "platform/sni/SniTypes.h"

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class DBusMenuExporter;
class QAction;
class QDBusServiceWatcher;

// A tray item that the desktop's panel draws itself (org.kde.StatusNotifierItem,
// spoken by KDE Plasma, XFCE, MATE, Budgie and GNOME's AppIndicator
// extension): an icon, a short text label beside it where the panel shows
// labels (the XAyatanaLabel extension), a tooltip and a menu exported over
// com.canonical.dbusmenu. It takes a name of its own on the bus, exports
// itself and asks the StatusNotifierWatcher to show it, again whenever a
// watcher (re)appears. Nothing here blocks on the panel: every call to the
// watcher is asynchronous.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    static constexpr auto watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr auto watcherPath = "/StatusNotifierWatcher";
    static constexpr auto watcherInterface = "org.kde.StatusNotifierWatcher";
    static constexpr auto itemInterface = "org.kde.StatusNotifierItem";
    static constexpr auto itemPath = "/StatusNotifierItem";
    static constexpr auto menuPath = "/MenuBar";
    // The sizes the icon is sent in; panels pick the nearest.
    static QList<int> iconSizes() { return { 16, 22, 32, 48, 64 }; }

    StatusNotifierItem(const QString& id, const QString& title, QDBusConnection bus = QDBusConnection::sessionBus(),
        QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether the item has its name and objects on the bus.
    bool isExported() const { return m_exported; }
    // Whether the watcher has accepted the item.
    bool isRegistered() const { return m_registered; }
    QString serviceName() const { return m_serviceName; }

    // Each setter tells the panel only when the value changed.
    void setIcon(const QImage& image);
    void setLabel(const QString& label, const QString& guide = QString());
    // Both plain text; the title is sent as it is, the description as the
    // markup panels expect (see toolTipMarkup).
    void setToolTip(const QString& title, const QString& description);
    // The menu's actions (not owned).
    void setMenuActions(const QList<QAction*>& actions);

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    const sni::PixmapList& iconPixmaps() const { return m_icon; }
    QString label() const { return m_label; }
    QString labelGuide() const { return m_labelGuide; }
    const sni::ToolTip& toolTip() const { return m_toolTip; }
    DBusMenuExporter* menu() const { return m_menu; }

    // Plain text as tooltip markup: unchanged unless it holds '<', '>' or
    // '&', which would be read as markup; then an escaped paragraph.
    static QString toolTipMarkup(const QString& text);

    // From the panel.
    void activate(const QPoint& position);
    void requestContextMenu(const QPoint& position);

signals:
    // A primary click on the item; the position is the one the panel gave.
    void activated(const QPoint& position);
    // A panel without its own menu asks the app to show one there.
    void contextMenuRequested(const QPoint& position);
    void registeredChanged(bool registered);

    // Relayed to the bus by the adaptor.
    void newIcon();
    void newToolTip();
    void newLabel(const QString& label, const QString& guide);

private:
    void registerWithWatcher();
    void setRegistered(bool registered);

    QDBusConnection m_bus;
    QString m_id;
    QString m_title;
    QString m_serviceName;
    bool m_exported = false;
    bool m_registered = false;
    sni::PixmapList m_icon;
    QString m_label;
    QString m_labelGuide;
    sni::ToolTip m_toolTip;
    DBusMenuExporter* m_menu = nullptr;
    QDBusServiceWatcher* m_watcherWatch = nullptr;
};

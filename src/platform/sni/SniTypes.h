#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The structured values of the StatusNotifierItem and dbusmenu interfaces,
// with their D-Bus marshalling.
namespace sni {

// One icon bitmap as panels read it (a(iiay)): ARGB32, each pixel four bytes
// in network byte order.
struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;

    friend bool operator==(const Pixmap&, const Pixmap&) = default;
};
using PixmapList = QList<Pixmap>;

// The item's tooltip ((sa(iiay)ss)); the description is plain text here.
struct ToolTip {
    QString iconName;
    PixmapList icon;
    QString title;
    QString description;

    friend bool operator==(const ToolTip&, const ToolTip&) = default;
};

// `image` scaled to each of `sizes` (square), as panels want it.
PixmapList pixmapsOf(const QImage& image, const QList<int>& sizes);
// A pixmap read back into an image; null when its bytes do not match its size.
QImage imageOf(const Pixmap& pixmap);

// A menu item and its children as GetLayout sends them ((ia{sv}av)).
struct MenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<MenuLayoutItem> children;
};

// An item's properties (ia{sv}).
struct MenuItem {
    int id = 0;
    QVariantMap properties;
};
using MenuItemList = QList<MenuItem>;

// Properties an item no longer has (ias).
struct MenuItemKeys {
    int id = 0;
    QStringList properties;
};
using MenuItemKeysList = QList<MenuItemKeys>;

// One event of EventGroup ((isvu)).
struct MenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using MenuEventList = QList<MenuEvent>;

// Registers the types above with QtDBus; safe to call more than once.
void registerTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemKeys& keys);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemKeys& keys);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event);

} // namespace sni

Q_DECLARE_METATYPE(sni::Pixmap)
Q_DECLARE_METATYPE(sni::ToolTip)
Q_DECLARE_METATYPE(sni::MenuLayoutItem)
Q_DECLARE_METATYPE(sni::MenuItem)
Q_DECLARE_METATYPE(sni::MenuItemKeys)
Q_DECLARE_METATYPE(sni::MenuEvent)

#pragma once

#include "platform/sni/SniTypes.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QAction;

// Publishes a flat list of actions as a com.canonical.dbusmenu menu at `path`,
// so a panel can draw the tray item's menu itself. Separators, disabled,
// hidden and checkable actions are shown as such; a "clicked" event triggers
// the action on the next turn of the event loop (after the reply has left).
// Any change of an action publishes a new layout revision.
class DBusMenuExporter : public QObject {
    Q_OBJECT
public:
    DBusMenuExporter(QDBusConnection bus, const QString& path, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    bool isExported() const { return m_exported; }
    QString path() const { return m_path; }

    // The actions are not owned.
    void setActions(const QList<QAction*>& actions);

    uint revision() const { return m_revision; }
    // The root (id 0) with the items below it, each with the properties in
    // `names` (all when empty); items below `parentId` down to `depth` levels
    // (-1: all).
    sni::MenuLayoutItem layout(int parentId, int depth, const QStringList& names) const;
    // Nothing for an unknown id.
    std::optional<QVariantMap> properties(int id, const QStringList& names = {}) const;
    // Handles an event for an item; false for an unknown id.
    bool handleEvent(int id, const QString& eventId);

    // An action's title with its mnemonic marked as dbusmenu marks it ('_').
    static QString labelOf(const QString& actionText);

signals:
    // Relayed to the bus by the adaptor.
    void layoutUpdated(uint revision, int parent);

private:
    void changed();
    QAction* actionOf(int id) const;

    QDBusConnection m_bus;
    QString m_path;
    bool m_exported = false;
    QList<QPointer<QAction>> m_actions;
    QHash<QAction*, int> m_ids;
    int m_nextId = 1;
    uint m_revision = 1;
};

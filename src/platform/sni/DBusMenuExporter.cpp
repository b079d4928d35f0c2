/*
 * Answers a panel's D-Bus menu calls from a list of QActions. An adaptor class holds the bus
 * interface and no menu data: each call goes to its exporter, which reads the actions at that
 * moment, so property values are never cached. Items are addressed by integer ids, with 0 for the
 * root and the exporter's own numbers from 1 up for actions. A new list, a changed action or a
 * destroyed one raises the revision and emits a signal that the adaptor passes on to the bus, and
 * the panel can then ask for the layout again.
 */
#include "platform/sni/DBusMenuExporter.h"

#include "platform/Log.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusAbstractAdaptor>
#include <QDBusError>
#include <QGuiApplication>

namespace {

// Key of a property, not an item id: only the root carries it, since no action here has a submenu.
const QString kRootId = QStringLiteral("children-display");

// An empty name list asks for every property, the same rule as in `filtered`.
bool wanted(const QStringList& names, const QString& name) { return names.isEmpty() || names.contains(name); }

QVariantMap filtered(const QVariantMap& all, const QStringList& names)
{
    if (names.isEmpty())
        return all;
    QVariantMap out;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (names.contains(it.key()))
            out.insert(it.key(), it.value());
    return out;
}

// A separator gets a type but no label or toggle. A checkable action shows as a radio item only
// when its group is exclusive; without a group, or in a non-exclusive one, it is a checkmark.
QVariantMap actionProperties(const QAction* action)
{
    QVariantMap p;
    if (action->isSeparator()) {
        p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        p.insert(QStringLiteral("label"), DBusMenuExporter::labelOf(action->text()));
        if (action->isCheckable()) {
            const QActionGroup* group = action->actionGroup();
            const bool radio = group && group->isExclusive();
            p.insert(QStringLiteral("toggle-type"), radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
            p.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
        }
    }
    p.insert(QStringLiteral("enabled"), action->isEnabled());
    p.insert(QStringLiteral("visible"), action->isVisible());
    return p;
}

} // namespace

// The com.canonical.dbusmenu interface on the bus, answering from the exporter.
class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    // The exporter is both parent and data source, so it deletes the adaptor along with itself.
    explicit DBusMenuAdaptor(DBusMenuExporter* exporter)
        : QDBusAbstractAdaptor(exporter)
        , m_exporter(exporter)
    {
        connect(exporter, &DBusMenuExporter::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
    }

    uint version() const { return 3; }
    QString textDirection() const
    {
        return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
    }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    // QtDBus sends the return value first and then the non-const reference arguments, so the reply
    // is the revision followed by the layout. Keep that order when changing the signature.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, sni::MenuLayoutItem& layout)
    {
        layout = m_exporter->layout(parentId, recursionDepth, propertyNames);
        return m_exporter->revision();
    }

    sni::MenuItemList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
    {
        sni::MenuItemList items;
        // Ids without an item are left out, so the reply can be shorter than the request.
        for (int id : ids)
            if (const std::optional<QVariantMap> p = m_exporter->properties(id, propertyNames))
                items.append(sni::MenuItem { id, *p });
        return items;
    }

    QDBusVariant GetProperty(int id, const QString& name)
    {
        const std::optional<QVariantMap> p = m_exporter->properties(id, { name });
        return QDBusVariant(p ? p->value(name) : QVariant());
    }

    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
    {
        Q_UNUSED(data);
        Q_UNUSED(timestamp);
        m_exporter->handleEvent(id, eventId);
    }

    // Returns the ids no action was found for; the other events of the group are still handled.
    QList<int> EventGroup(const sni::MenuEventList& events)
    {
        QList<int> errors;
        for (const sni::MenuEvent& event : events)
            if (!m_exporter->handleEvent(event.id, event.eventId))
                errors.append(event.id);
        return errors;
    }

    // The menu is always up to date: nothing to refresh before it shows.
    bool AboutToShow(int id)
    {
        Q_UNUSED(id);
        return false;
    }

    // The returned list names menus that need a refresh, so it stays empty; unknown ids go to the
    // second output instead.
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
    {
        for (int id : ids)
            if (!m_exporter->properties(id))
                idErrors.append(id);
        return {};
    }

signals:
    void ItemsPropertiesUpdated(const sni::MenuItemList& updatedProps, const sni::MenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuExporter* m_exporter;
};

DBusMenuExporter::DBusMenuExporter(QDBusConnection bus, const QString& path, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_path(path)
{
    sni::registerTypes();
    new DBusMenuAdaptor(this);
    // Only the adaptor's interface is exported, not the exporter's own signals and methods.
    m_exported = m_bus.isConnected() && m_bus.registerObject(m_path, this, QDBusConnection::ExportAdaptors);
    if (m_bus.isConnected() && !m_exported)
        qCWarning(lcTray).noquote() << "[StatusNotifierItem] cannot export the menu at" << m_path << "-"
                                    << m_bus.lastError().message();
}

DBusMenuExporter::~DBusMenuExporter()
{
    if (m_exported)
        m_bus.unregisterObject(m_path);
}

void DBusMenuExporter::setActions(const QList<QAction*>& actions)
{
    // Drops the old connections first: an action present in both lists would otherwise be
    // connected twice and raise the revision twice per change.
    for (const QPointer<QAction>& action : std::as_const(m_actions))
        if (action)
            action->disconnect(this);
    m_actions.clear();
    for (QAction* action : actions) {
        m_actions.append(action);
        // An action keeps its id when the list is replaced. With A=1 and B=2, setting B and C
        // gives B=2 and C=3.
        if (!m_ids.contains(action))
            m_ids.insert(action, m_nextId++);
        connect(action, &QAction::changed, this, &DBusMenuExporter::changed);
        // The action is already being destroyed here, so its pointer serves only as a hash key and
        // must not be dereferenced.
        connect(action, &QObject::destroyed, this, [this, action] {
            m_ids.remove(action);
            changed();
        });
    }
    changed();
}

// Parent 0 reports the layout as changed from the root down, even when a single property of one
// action changed.
void DBusMenuExporter::changed()
{
    ++m_revision;
    emit layoutUpdated(m_revision, 0);
}

QAction* DBusMenuExporter::actionOf(int id) const
{
    for (const QPointer<QAction>& action : m_actions)
        if (action && m_ids.value(action.data()) == id)
            return action.data();
    return nullptr;
}

// The list is flat, so an item other than the root comes back without children, and an unknown id
// without properties. For the root, depth 0 gives no children, while 1 and -1 give the same full
// list.
sni::MenuLayoutItem DBusMenuExporter::layout(int parentId, int depth, const QStringList& names) const
{
    sni::MenuLayoutItem root;
    root.id = parentId;
    if (parentId != 0) {
        if (const std::optional<QVariantMap> p = properties(parentId, names))
            root.properties = *p;
        return root;
    }
    if (wanted(names, kRootId))
        root.properties.insert(kRootId, QStringLiteral("submenu"));
    if (depth == 0)
        return root;
    // Hidden actions stay in the layout with "visible" false; only destroyed ones are skipped.
    for (const QPointer<QAction>& action : m_actions) {
        if (!action)
            continue;
        sni::MenuLayoutItem item;
        item.id = m_ids.value(action.data());
        item.properties = filtered(actionProperties(action), names);
        root.children.append(item);
    }
    return root;
}

std::optional<QVariantMap> DBusMenuExporter::properties(int id, const QStringList& names) const
{
    if (id == 0) {
        QVariantMap root;
        root.insert(kRootId, QStringLiteral("submenu"));
        return filtered(root, names);
    }
    const QAction* action = actionOf(id);
    if (!action)
        return std::nullopt;
    return filtered(actionProperties(action), names);
}

// True means the id was found, not that something was triggered: events other than "clicked", and
// clicks on disabled actions or separators, are accepted and ignored.
bool DBusMenuExporter::handleEvent(int id, const QString& eventId)
{
    QAction* action = actionOf(id);
    if (!action)
        return false;
    if (eventId == QLatin1String("clicked") && action->isEnabled() && !action->isSeparator())
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return true;
}

// Since '_' marks the mnemonic in the result, a literal underscore is doubled. "&Save my_file"
// becomes "_Save my__file", and "Cut && Paste" becomes "Cut & Paste".
QString DBusMenuExporter::labelOf(const QString& actionText)
{
    QString label;
    label.reserve(actionText.size());
    for (qsizetype i = 0; i < actionText.size(); ++i) {
        const QChar c = actionText.at(i);
        if (c == QLatin1Char('&')) {
            // "&&" is a literal ampersand; "&x" marks x.
            if (i + 1 < actionText.size() && actionText.at(i + 1) == QLatin1Char('&')) {
                label += QLatin1Char('&');
                // Skips the second ampersand, which would otherwise be read as the start of
                // another mark.
                ++i;
            } else {
                label += QLatin1Char('_');
            }
        } else if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

#include "DBusMenuExporter.moc"

#include "hotkeys/HotKeyManager.h"

#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"
#include "platform/Log.h"
#include "platform/x11/X11HotKeys.h"

#include <QCoreApplication>

namespace {
HotKeyManager* g_sharedHotKeyManager = nullptr;
} // namespace

HotKeyManager::HotKeyManager(Defaults& defaults, GlobalHotKeyBackend* backend, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_backend(backend)
{
    Q_ASSERT(m_backend);
    m_backend->setParent(this);
    connect(m_backend, &GlobalHotKeyBackend::activated, this, &HotKeyManager::handleHotKeyEvent);
}

HotKeyManager::~HotKeyManager()
{
    if (g_sharedHotKeyManager == this)
        g_sharedHotKeyManager = nullptr;
}

HotKeyManager& HotKeyManager::shared()
{
    if (!g_sharedHotKeyManager)
        g_sharedHotKeyManager
            = new HotKeyManager(Defaults::standard(), createPlatformHotKeyBackend(), QCoreApplication::instance());
    return *g_sharedHotKeyManager;
}

HotKeyBinding HotKeyManager::binding(ShortcutAction action) const
{
    const QString key = shortcut::storageKey(action);
    const QVariant stored = m_defaults.value(key);
    if (!stored.isValid())
        return shortcut::defaultBinding(action);
    if (const auto decoded = HotKeyBinding::fromJson(m_defaults.data(key)))
        return *decoded;
    if (!m_reportedUnreadable.contains(int(action))) {
        m_reportedUnreadable.insert(int(action));
        qCWarning(lcHotKeys).noquote() << "[HotKeyManager] unreadable binding under" << key << "- using the default";
    }
    return shortcut::defaultBinding(action);
}

void HotKeyManager::setBinding(const HotKeyBinding& binding, ShortcutAction action)
{
    const QString key = shortcut::storageKey(action);
    // Keep what we could not read, rather than overwrite it unseen.
    if (m_defaults.value(key).isValid() && !HotKeyBinding::fromJson(m_defaults.data(key)))
        m_defaults.setAside(key, QStringLiteral("HotKeyManager"));
    m_defaults.set(key, binding.toJson());
    m_reportedUnreadable.remove(int(action));
    registerAll();
}

void HotKeyManager::registerAll()
{
    for (int id : std::as_const(m_hotKeyRefs))
        m_backend->unregisterHotKey(id);
    m_hotKeyRefs.clear();
    m_errors.clear();

    for (ShortcutAction action : shortcut::allActions()) {
        const HotKeyBinding b = binding(action);
        if (!b.isEnabled || !b.hasKey)
            continue;
        const quint32 keysym = HotKeyBinding::keysym(b.keyCode);
        GlobalHotKeyBackend::Result result;
        if (keysym != 0) {
            result = m_backend->registerHotKey(int(action), keysym, HotKeyBinding::qtModifiers(b.carbonModifiers));
        } else {
            //: Reason a global keyboard shortcut could not be set up
            result.error = tr("This key cannot be used for a global shortcut.");
        }
        if (result.ok) {
            m_hotKeyRefs.insert(int(action));
        } else {
            m_errors.insert(int(action), result.error);
            qCInfo(lcHotKeys).noquote() << QStringLiteral("[HotKeyManager] %1 (%2) not registered: %3")
                                               .arg(shortcut::storageKey(action), b.displayString(), result.error);
        }
    }
    emit registrationsChanged();
}

void HotKeyManager::fire(ShortcutAction action)
{
    if (const auto& fn = callback(action))
        fn();
    emit triggered(action);
}

bool HotKeyManager::handleHotKeyEvent(int id)
{
    const auto action = shortcut::fromId(id);
    if (!action)
        return false;
    // The action runs after the key event has been answered.
    QMetaObject::invokeMethod(
        this, [this, a = *action] { fire(a); }, Qt::QueuedConnection);
    return true;
}

bool HotKeyManager::isAvailable() const { return m_backend->isAvailable(); }

QString HotKeyManager::unavailableReason() const { return m_backend->unavailableReason(); }

std::function<void()>& HotKeyManager::callback(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::togglePanel:
        return onTogglePanel;
    case ShortcutAction::peekPanel:
        return onPeekPanel;
    case ShortcutAction::quickTask:
        return onQuickTask;
    case ShortcutAction::calendarSync:
        return onCalendarSync;
    case ShortcutAction::opacityUp:
        return onOpacityUp;
    case ShortcutAction::opacityDown:
        return onOpacityDown;
    case ShortcutAction::openTodos:
        return onOpenTodos;
    case ShortcutAction::openLogbook:
        return onOpenLogbook;
    case ShortcutAction::openWeek:
        return onOpenWeek;
    case ShortcutAction::openTemplates:
        return onOpenTemplates;
    case ShortcutAction::openAnalytics:
        return onOpenAnalytics;
    }
    Q_UNREACHABLE();
}

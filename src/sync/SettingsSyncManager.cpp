/*
 * Keeps a fixed set of settings equal in the local Defaults and a cloud key-value store, in both
 * directions. A local change is debounced into `push()`; a change reported by the store is queued
 * into `applyRemote()`, which runs `pull()` and emits the keys that changed. Both directions
 * compare values as text tokens and share `m_lastSyncedTokens`, the token last read from or
 * written to the store for a key, so a pulled value is not pushed back. `start()` connects both
 * sides, and the first activation pulls before it pushes.
 */
#include "sync/SettingsSyncManager.h"

#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Debouncer.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <charconv>

namespace {

SettingsSyncManager* g_sharedSettingsSyncManager = nullptr;

QStringList allMirroredKeys() { return SettingsSyncManager::mirroredKeys().keys(); }

} // namespace

// Built once, on the first call. Key and kind both come from the setting object, so adding a
// setting to the list is enough to mirror it in both directions.
const QHash<QString, SettingsSyncManager::Kind>& SettingsSyncManager::mirroredKeys()
{
    static const QHash<QString, Kind> table = [] {
        QHash<QString, Kind> keys;
        const std::initializer_list<const SettingBase*> registered { &settings::selectedTheme, &settings::appOpacity,
            &settings::menuBarStyle, &settings::menuBarFillColor, &settings::timerDisplayMode,
            &settings::use24HourClock, &settings::dayStartMinutes, &settings::focusHoursEnabled,
            &settings::focusHoursStart, &settings::focusHoursEnd, &settings::timelineStartHour,
            &settings::timelineEndHour, &settings::timelineHourHeight, &settings::popupWindowEnabled,
            &settings::fullscreenAlertsEnabled, &settings::peekDurationSeconds, &settings::showButtonHints,
            &settings::disableAutoClose, &settings::liquidGlassEnabled, &settings::notificationsCenterEnabled,
            &settings::showCalendarEventHints, &settings::dailyHourGoal };
        for (const SettingBase* setting : registered)
            keys.insert(setting->key(), setting->type());
        return keys;
    }();
    return table;
}

QString SettingsSyncManager::token(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString SettingsSyncManager::token(qint64 value) { return QString::number(value); }

QString SettingsSyncManager::token(double value)
{
    // Shortest text that reads back as the same double, on every machine.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // `to_chars` writes no terminating zero, so the length has to come from `result.ptr`.
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // Text of digits and minus signs alone gets a decimal part: 1 becomes "1.0" and -3 becomes
    // "-3.0", while "0.85" and "1e+20" stay as they are.
    bool whole = true;
    for (const QChar c : std::as_const(text))
        if (!c.isDigit() && c != u'-')
            whole = false;
    if (whole)
        text += QStringLiteral(".0");
    return text;
}

SettingsSyncManager::SettingsSyncManager(Defaults& defaults, CloudKeyValueStore& kv, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_kv(kv)
{
    m_pushWork = new Debouncer(
        clock, pushDebounceIntervalMs, [this] { push(); }, this);
}

// The shared instance is a child of the application object and is deleted with it; clearing the
// pointer keeps `shared()` from returning a deleted object.
SettingsSyncManager::~SettingsSyncManager()
{
    if (g_sharedSettingsSyncManager == this)
        g_sharedSettingsSyncManager = nullptr;
}

SettingsSyncManager& SettingsSyncManager::shared()
{
    if (!g_sharedSettingsSyncManager)
        g_sharedSettingsSyncManager = new SettingsSyncManager(
            Defaults::standard(), CloudKeyValueStore::shared(), Clock::shared(), QCoreApplication::instance());
    return *g_sharedSettingsSyncManager;
}

bool SettingsSyncManager::isICloudEnabled() const { return ::isICloudEnabled(m_defaults); }

bool SettingsSyncManager::isPushPending() const { return m_pushWork->isPending(); }

void SettingsSyncManager::start()
{
    // A second call must not connect again, or each change would be handled twice.
    if (std::exchange(m_hasStarted, true))
        return;
    // Both observers whatever the sync switch says: turning it on later activates.
    connect(&m_kv, &CloudKeyValueStore::changedExternally, this, [this](const QStringList& keys) {
        ubiquitousStoreChangedExternally({ ExternalChange::Reason::serverChange, keys });
    });
    connect(&m_kv, &CloudKeyValueStore::accountChanged, this, [this] {
        ubiquitousStoreChangedExternally({ ExternalChange::Reason::accountChange, std::nullopt });
    });
    connect(&m_defaults, &Defaults::changed, this, &SettingsSyncManager::localDefaultsChanged);
    activateIfNeeded();
}

void SettingsSyncManager::activateIfNeeded()
{
    if (!isICloudEnabled() || m_isActive)
        return;
    // Set before the pull: a Defaults change reported while the pull writes would otherwise come
    // back in here through `localDefaultsChanged()`. With the flag set it only schedules a push.
    m_isActive = true;
    m_kv.synchronize();
    // Pull first: the key-value store wins for every key it holds.
    pull(allMirroredKeys());
    // The pull has recorded a token for each key the store holds, so what is left to send is
    // chiefly the keys that exist only locally.
    push();
}

// Empty means there is nothing to mirror. A stored value that cannot be read as its kind still
// yields a token: an unreadable boolean gives "0", an unreadable integer "0", an unreadable real
// "0.0".
std::optional<QString> SettingsSyncManager::localToken(const QString& key, Kind kind) const
{
    // The value as stored, read the way the store's typed reads do: the
    // mirror keeps values as they are, bounds and defaults are the readers'.
    const QVariant raw = m_defaults.value(key);
    if (!raw.isValid())
        return std::nullopt;
    switch (kind) {
    case Kind::boolean:
        return token(typedvalue::looseBool(raw).value_or(false));
    case Kind::integer:
        return token(typedvalue::looseInteger(raw).value_or(0));
    case Kind::real:
        return token(typedvalue::looseDouble(raw).value_or(0.0));
    case Kind::text:
        return typedvalue::looseString(raw);
    }
    return std::nullopt;
}

// Uses the same typed reads as the writes in `pull()`. Change the two together, or the recorded
// token will no longer describe the value that was stored locally.
std::optional<QString> SettingsSyncManager::remoteToken(const QString& key, Kind kind) const
{
    const QVariant raw = m_kv.value(key);
    if (!raw.isValid())
        return std::nullopt;
    switch (kind) {
    case Kind::boolean:
        return token(typedvalue::looseBool(raw).value_or(false));
    case Kind::integer:
        return token(m_kv.integer(key));
    case Kind::real:
        return token(m_kv.doubleValue(key));
    case Kind::text:
        return m_kv.string(key);
    }
    return std::nullopt;
}

// The store's value replaces a local edit that is still waiting for its push. With 5 synced, 7 set
// locally and 6 arriving, this records "6" and writes 6, and the pending push then finds "6" on
// both sides and sends nothing. Returns only the keys whose local value differed.
QStringList SettingsSyncManager::pull(const QStringList& keys)
{
    QStringList changed;
    const auto& table = mirroredKeys();
    for (const QString& key : keys) {
        const auto kind = table.constFind(key);
        if (kind == table.cend())
            continue;
        const std::optional<QString> remote = remoteToken(key, *kind);
        // A key absent from the store leaves the local value alone; removals are not mirrored.
        if (!remote)
            continue;
        // Recorded before comparing, so the push a write of ours sets off
        // finds nothing new.
        m_lastSyncedTokens.insert(key, *remote);
        if (localToken(key, *kind) == remote)
            continue;
        switch (*kind) {
        case Kind::boolean:
            m_defaults.set(key, typedvalue::looseBool(m_kv.value(key)).value_or(false));
            break;
        case Kind::integer:
            m_defaults.set(key, m_kv.integer(key));
            break;
        case Kind::real:
            m_defaults.set(key, m_kv.doubleValue(key));
            break;
        case Kind::text:
            // The dereference relies on the check above: for text, `remote` came from this same
            // read and was not empty.
            m_defaults.set(key, *m_kv.string(key));
            break;
        }
        changed.append(key);
    }
    return changed;
}

void SettingsSyncManager::push()
{
    // The switch may have gone off during the debounce. Skipped edits keep their old token, so a
    // later push with the switch on still finds them.
    if (!isICloudEnabled())
        return;
    QStringList written;
    const auto& table = mirroredKeys();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString& key = it.key();
        const std::optional<QString> local = localToken(key, *it);
        // A key removed here stays in the key-value store.
        if (!local)
            continue;
        // With "1" recorded and "0" stored locally, the key is written and "0" recorded, so the
        // next push passes over it. A key with no recorded token is always sent.
        const auto last = m_lastSyncedTokens.constFind(key);
        if (last != m_lastSyncedTokens.cend() && *last == *local)
            continue;
        const QVariant raw = m_defaults.value(key);
        switch (*it) {
        case Kind::boolean:
            m_kv.set(key, typedvalue::looseBool(raw).value_or(false));
            break;
        case Kind::integer:
            m_kv.set(key, typedvalue::looseInteger(raw).value_or(0));
            break;
        case Kind::real:
            m_kv.set(key, typedvalue::looseDouble(raw).value_or(0.0));
            break;
        case Kind::text:
            m_kv.set(key, *local);
            break;
        }
        m_lastSyncedTokens.insert(key, *local);
        written.append(key);
    }
    if (written.isEmpty())
        return;
    m_kv.synchronize();
    // Hash order is arbitrary; sorting gives the log line a stable order.
    written.sort();
    qCDebug(lcSyncArea).noquote() << "[SettingsSyncManager] pushed" << written.join(QStringLiteral(", "));
}

void SettingsSyncManager::localDefaultsChanged(const QString& key)
{
    // The store names the key, so writes of other data (the task list,
    // sync state) do not put the push back.
    if (key != settings::icloudEnabled.key() && !mirroredKeys().contains(key))
        return;
    if (!isICloudEnabled())
        return;
    // The first activation pulls before it pushes. Scheduling a bare push here instead could
    // overwrite the store's values with local ones.
    if (!m_isActive) {
        activateIfNeeded();
        return;
    }
    m_pushWork->schedule();
}

void SettingsSyncManager::ubiquitousStoreChangedExternally(const ExternalChange& change)
{
    if (!isICloudEnabled())
        return;
    using Reason = ExternalChange::Reason;
    QStringList keys;
    // Without a usable key list, or when the whole content may differ, every mirrored key is
    // compared again.
    if (change.reason == Reason::initialSync || change.reason == Reason::accountChange || !change.changedKeys) {
        keys = allMirroredKeys();
    } else {
        for (const QString& key : *change.changedKeys)
            if (mirroredKeys().contains(key))
                keys.append(key);
    }
    if (keys.isEmpty())
        return;
    // Applied on a later turn; nothing runs once the mirror is gone.
    QMetaObject::invokeMethod(
        this, [this, keys] { applyRemote(keys); }, Qt::QueuedConnection);
}

void SettingsSyncManager::applyRemote(const QStringList& keys)
{
    // Checked again because the switch can go off between the queueing and this turn.
    if (!isICloudEnabled())
        return;
    // Values are read from the store now, not when the change was reported. If two reports for one
    // key are queued and the store already holds the final value, the first applies it and the
    // second finds equal tokens and emits nothing.
    const QStringList changed = pull(keys);
    if (changed.isEmpty())
        return;
    qCDebug(lcSyncArea).noquote() << "[SettingsSyncManager]" << didApplyRemoteChangesName
                                  << changed.join(QStringLiteral(", "));
    emit didApplyRemoteChanges(changed);
}

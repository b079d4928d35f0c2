#pragma once

#include "platform/Setting.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class CloudKeyValueStore;
class Debouncer;
class Defaults;

// Keeps 22 settings equal on all of the user's machines by copying them
// between the settings store and the cloud key-value store, in both
// directions, while cloud sync is on. A local change is pushed one second
// after the last change of a burst; a change from another machine is pulled
// at once. Values are compared by their token (their text form), and the
// token last pulled or pushed is remembered per key, so a pulled value is
// never pushed back. At activation the key-value store wins for every key it
// holds; keys only this machine has are pushed.
//
// Everything runs on the main thread: the settings store announces changes
// there, and changes from other machines are applied on a later turn.
class SettingsSyncManager : public QObject {
    Q_OBJECT
public:
    // The value kind of a mirrored key: bool, 64-bit integer, double, text.
    using Kind = SettingType;

    static constexpr auto didApplyRemoteChangesName = "SettingsSyncManagerDidApplyRemoteChanges";
    static constexpr qint64 pushDebounceIntervalMs = 1000;

    // What a change of the key-value store from elsewhere tells: why, and
    // which keys, when it names them.
    struct ExternalChange {
        enum class Reason { serverChange, initialSync, quotaViolation, accountChange };
        std::optional<Reason> reason;
        std::optional<QStringList> changedKeys;
    };

    SettingsSyncManager(Defaults& defaults, CloudKeyValueStore& kv, Clock& clock, QObject* parent = nullptr);
    ~SettingsSyncManager() override;

    // Over the app's settings store, cloud key-value store and clock.
    static SettingsSyncManager& shared();

    // The mirrored keys and their kinds; the one place that says which
    // settings follow the user between machines.
    static const QHash<QString, Kind>& mirroredKeys();

    // The text a value is compared by: "1"/"0", decimal integers, the
    // shortest text that reads back as the same double (whole values keep
    // ".0"), text as it is.
    static QString token(bool value);
    static QString token(qint64 value);
    static QString token(double value);

    // Installs the observers once and activates when cloud sync is on.
    void start();
    bool hasStarted() const { return m_hasStarted; }
    bool isActive() const { return m_isActive; }

    // The token of the key's value in either store; none when the store
    // holds no value (or, for text, no text) under it.
    std::optional<QString> localToken(const QString& key, Kind kind) const;
    std::optional<QString> remoteToken(const QString& key, Kind kind) const;
    // The token last pulled or pushed per key; memory only.
    const QHash<QString, QString>& lastSyncedTokens() const { return m_lastSyncedTokens; }
    bool isPushPending() const;

    // Reacts to a change of the key-value store from another machine.
    void ubiquitousStoreChangedExternally(const ExternalChange& change);

signals:
    // Local values were changed from the key-value store after a change
    // from another machine (never after the pull at activation).
    void didApplyRemoteChanges(const QStringList& keys);

private:
    bool isICloudEnabled() const;
    void activateIfNeeded();
    QStringList pull(const QStringList& keys);
    void push();
    void localDefaultsChanged(const QString& key);
    void applyRemote(const QStringList& keys);

    Defaults& m_defaults;
    CloudKeyValueStore& m_kv;
    QHash<QString, QString> m_lastSyncedTokens;
    bool m_hasStarted = false;
    bool m_isActive = false;
    Debouncer* m_pushWork = nullptr;
};

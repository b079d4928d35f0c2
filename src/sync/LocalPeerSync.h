#pragma once

#include "sync/peer/PeerProtocol.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class CloudSyncEngine;
class Defaults;
class PeerDiscovery;
class PeerListener;
class QSslSocket;
class SleepWatch;
struct PeerService;

// Sync nudges between the user's machines on the local network. Machines of
// one sync account find each other (Avahi, or a shared folder for instances
// on one machine), connect over TLS with a pre-shared key derived from the
// account, prove in a hello that they hold the same account and are not the
// same installation, and then nudge each other to fetch from the sync
// service at once. No data travels over these connections.
//
// Everything runs on the main thread. Every delayed step carries the run
// generation it was armed in and does nothing once `stop()` moved it on.
class LocalPeerSync : public QObject {
    Q_OBJECT
public:
    class State {
    public:
        enum class Kind { off, starting, listening, connected, unavailable };

        State() = default;
        static State off() { return State(Kind::off); }
        static State starting() { return State(Kind::starting); }
        static State listening() { return State(Kind::listening); }
        static State connected(int count) { return State(Kind::connected, count); }
        static State unavailable(QString message) { return State(Kind::unavailable, 0, std::move(message)); }

        Kind kind() const { return m_kind; }
        int count() const { return m_count; }
        const QString& message() const { return m_message; }
        QString statusText() const;

        friend bool operator==(const State&, const State&) = default;

    private:
        explicit State(Kind kind, int count = 0, QString message = {})
            : m_kind(kind)
            , m_count(count)
            , m_message(std::move(message))
        {
        }
        Kind m_kind = Kind::off;
        int m_count = 0;
        QString m_message;
    };

    static constexpr auto installationIDKey = "quorent_lan_installation_id_v1";
    // A folder shared by instances on one machine, for discovery in place of
    // Avahi, when the setting `localPeerDiscoveryFolder` names none.
    static constexpr auto discoveryFolderVariable = "QUORENT_PEER_DISCOVERY_DIR";

    // Shown on the sync card, translated where they are set.
    //: Sync status card: local network sync needs a sync account first.
    static constexpr auto signInMessage
        = QT_TRANSLATE_NOOP("LocalPeerSync", "Choose a sync folder or server to use local network sync");
    //: Sync status card: local network sync could not start.
    static constexpr auto unavailableMessage = QT_TRANSLATE_NOOP("LocalPeerSync", "Local network sync unavailable");
    //: Sync status card: the local network cannot be used; the sync folder or server still works.
    static constexpr auto deniedMessage = QT_TRANSLATE_NOOP(
        "LocalPeerSync", "Local network access denied — syncing through your folder or server only");

    struct Options {
        // null: the shared ones.
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        CloudSyncEngine* cloud = nullptr;
        // Makes the discovery of a run; unset: chosen from the settings.
        std::function<std::unique_ptr<PeerDiscovery>()> makeDiscovery;
        // Shown to peers; empty: the host name.
        QString displayName;
        qint64 handshakeTimeoutMs = 6000;
        qint64 reconnectDelayMs = 5000;
        // Sleep and network-path watching (tests drive the handlers).
        bool watchSystem = true;
    };

    // A service that reads the shared settings, clock and sync engine when
    // it first needs them (the stores' tests make one that never starts).
    explicit LocalPeerSync(QObject* parent = nullptr);
    explicit LocalPeerSync(Options options, QObject* parent = nullptr);
    ~LocalPeerSync() override;

    static LocalPeerSync& shared();

    // Applies the enable switch: starts a run when on (once), stops when off.
    void start();
    // Tears the current run down; `state` stays.
    void stop();
    // The status card's switch turned off.
    void turnOff();
    bool isEnabled() const;
    QString installationID();

    const State& state() const { return m_state; }
    int peerCount() const { return m_peerCount; }
    const QStringList& peerNames() const { return m_peerNames; }
    const std::optional<QDateTime>& lastNudgeSent() const { return m_lastNudgeSent; }
    const std::optional<QDateTime>& lastNudgeReceived() const { return m_lastNudgeReceived; }
    bool isRunning() const { return m_isRunning; }
    // The port the listener took; 0 when none.
    quint16 listeningPort() const;
    // The open connections, inbound and outbound.
    int connectionCount() const { return int(m_peers.size()); }

    // Asks for a nudge to every verified peer, at most one per 1.5 s.
    void broadcastNudge();

    // Reactions to the system (the watchers call them; tests too).
    void handleWillSleep();
    void handleDidWake();
    void handleAccountChange();
    void handlePathUpdate(bool satisfied);

signals:
    void stateChanged(const LocalPeerSync::State& state);
    void peerCountChanged(int count);
    void peerNamesChanged(const QStringList& names);
    void lastNudgeSentChanged(const QDateTime& time);
    void lastNudgeReceivedChanged(const QDateTime& time);
    // Every call of `broadcastNudge()`, whether a nudge goes out or not.
    void nudgeRequested();
    // A connection was closed, with the reason (for diagnostics and tests).
    void peerDropped(const QString& key, const QString& reason);
    // The throttled step of a received nudge ran (it syncs when the engine runs).
    void nudgeSyncTriggered();

private:
    struct Peer {
        QString key;
        QPointer<QSslSocket> socket;
        bool isInbound = false;
        peer::Inbox inbox;
        bool verified = false;
        bool isOpen = true;
        std::optional<QString> installationID;
        std::optional<QString> displayName;
    };
    using PeerPtr = std::shared_ptr<Peer>;

    Defaults& defaults() const;
    Clock& clock() const;
    CloudSyncEngine& cloud() const;
    void setState(const State& state);
    bool isCurrent(quint64 generation) const { return generation == m_runGeneration; }
    void installObservers();
    void installSystemWatches();

    void startRun(quint64 generation);
    void continueRun(quint64 generation, const std::optional<QString>& recordName);
    void startListener(quint64 generation);
    void listenerFailed(const QString& reason, quint64 generation);
    void startBrowser(quint64 generation);
    void browseResultsChanged(const QList<PeerService>& services, quint64 generation);
    void acceptInbound(qintptr descriptor);
    void connectOutbound(const PeerService& service, quint64 generation);
    void wirePeer(const PeerPtr& peer, quint64 generation);
    void dropPeer(const PeerPtr& peer, const QString& reason);
    void reconnect(const QString& name, quint64 generation);
    void refreshPeerSummary();
    void scheduleRestart(qint64 delayMs);
    void restartIfNeeded();
    std::unique_ptr<PeerDiscovery> makeDiscovery();
    void retireDiscovery();

    void peerBecameReady(const PeerPtr& peer);
    void readAvailable(const PeerPtr& peer);
    void drainInbox(const PeerPtr& peer);
    void handleMessage(const QByteArray& payload, const PeerPtr& peer);
    void handleHello(const peer::Envelope& envelope, const PeerPtr& peer);
    void handshakeTimedOut(const PeerPtr& peer, quint64 generation);
    void send(const PeerPtr& peer, const peer::Envelope& envelope);
    void sendScheduledNudge(quint64 generation);
    void sendNudges();
    void scheduleSyncFromNudge();
    void runNudgeSync(quint64 generation);
    QString displayName() const;

    Options m_options;
    State m_state = State::off();
    int m_peerCount = 0;
    QStringList m_peerNames;
    std::optional<QDateTime> m_lastNudgeSent;
    std::optional<QDateTime> m_lastNudgeReceived;

    std::unique_ptr<PeerListener> m_listener;
    std::unique_ptr<PeerDiscovery> m_discovery;
    bool m_browsing = false;
    QHash<QString, PeerPtr> m_peers;
    QHash<QString, PeerService> m_discovered;
    QHash<QString, int> m_reconnectAttempts;
    bool m_isRunning = false;
    bool m_isStarting = false;
    quint64 m_runGeneration = 0;
    std::optional<QString> m_accountFingerprint;
    std::optional<QString> m_shortFingerprint;
    QByteArray m_psk;
    std::optional<QSslConfiguration> m_tls;
    std::optional<QString> m_registeredServiceName;
    int m_listenerRetries = 0;
    bool m_broadcastScheduled = false;
    std::optional<QDateTime> m_lastBroadcast;
    bool m_syncScheduled = false;
    std::optional<QDateTime> m_lastSyncTrigger;
    bool m_restartScheduled = false;
    bool m_observersInstalled = false;
    bool m_systemWatchesInstalled = false;
    bool m_suspendedForSleep = false;
    int m_nextInboundID = 0;
    std::optional<QString> m_installationID;
    SleepWatch* m_sleepWatch = nullptr;
};

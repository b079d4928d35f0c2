/*
 * Links the machines of one cloud account over the local network, so that a change on one makes
 * the others sync at once. A run goes from start() through an account lookup to a listener, an
 * advertised service and a browser; connections found either way become entries in m_peers. Each
 * connection must finish TLS and then exchange a matching hello before its nudges count. A nudge
 * carries no data: it makes the receiver run the cloud engine's syncNow(). stop() advances
 * m_runGeneration, and delayed work carries the number it began with, so answers and timers of an
 * ended run fall away. Sleep, account changes and network loss end a run, and scheduleRestart()
 * brings it back.
 */
#include "sync/LocalPeerSync.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "sync/CloudSyncEngine.h"
#include "sync/peer/AvahiPeerDiscovery.h"
#include "sync/peer/DirectoryPeerDiscovery.h"
#include "sync/peer/LogindSleepWatch.h"
#include "sync/peer/PeerDiscovery.h"
#include "sync/peer/PeerLog.h"
#include "sync/peer/PeerTls.h"
#include "sync/peer/SleepWatch.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QSet>
#include <QSslSocket>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <limits>

namespace {

LocalPeerSync* g_sharedLocalPeerSync = nullptr;

// Nudges go out at least this far apart, and the minimum delay below gathers a burst of changes
// into one nudge.
constexpr qint64 nudgeIntervalMs = 1500;
constexpr qint64 nudgeMinimumDelayMs = 250;
// Shortest time between two syncs that received nudges set off.
constexpr qint64 syncIntervalMs = 1000;
constexpr qint64 browserRetryMs = 5000;
constexpr qint64 restartAfterWakeMs = 3000;
constexpr qint64 restartAfterAccountChangeMs = 1000;
constexpr qint64 restartAfterPathMs = 2000;
// Failures in a row without a successful registration between them; the wait grows with each one.
constexpr int maximumListenerRetries = 3;
// Counted per service name, and set back to zero once the peer's hello is accepted.
constexpr int maximumReconnects = 5;

QString L(const char* text) { return QString::fromUtf8(text); }

} // namespace

QString LocalPeerSync::State::statusText() const
{
    switch (m_kind) {
    case Kind::off:
        //: Sync status card: fast sync between machines on the local network is switched off.
        return QCoreApplication::translate("LocalPeerSync", "Local network sync off");
    case Kind::starting:
        //: Sync status card: local network sync is starting.
        return QCoreApplication::translate("LocalPeerSync", "Starting…");
    case Kind::listening:
        //: Sync status card: local network sync runs but found no other machine of the account.
        return QCoreApplication::translate("LocalPeerSync", "No other computers found");
    case Kind::connected:
        //: Sync status card: how many other machines of the account are connected on the local network.
        return QCoreApplication::translate("LocalPeerSync", "%n computers nearby", nullptr, m_count);
    // The message was translated when the state was set, so it is returned as it stands.
    case Kind::unavailable:
        return m_message;
    }
    return QString();
}

LocalPeerSync::LocalPeerSync(QObject* parent)
    : LocalPeerSync(Options {}, parent)
{
}

LocalPeerSync::LocalPeerSync(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
}

// stop() closes the sockets and the listener while the members still exist. The shared pointer is
// cleared only by the instance it names, so destroying a separately made one leaves the shared one
// in place.
LocalPeerSync::~LocalPeerSync()
{
    stop();
    if (g_sharedLocalPeerSync == this)
        g_sharedLocalPeerSync = nullptr;
}

LocalPeerSync& LocalPeerSync::shared()
{
    // The application object owns the instance, and the destructor clears the pointer when the
    // application deletes it.
    if (!g_sharedLocalPeerSync)
        g_sharedLocalPeerSync = new LocalPeerSync(QCoreApplication::instance());
    return *g_sharedLocalPeerSync;
}

Defaults& LocalPeerSync::defaults() const { return m_options.defaults ? *m_options.defaults : Defaults::standard(); }

Clock& LocalPeerSync::clock() const { return m_options.clock ? *m_options.clock : Clock::shared(); }

CloudSyncEngine& LocalPeerSync::cloud() const { return m_options.cloud ? *m_options.cloud : CloudSyncEngine::shared(); }

bool LocalPeerSync::isEnabled() const { return settings::localNetworkSyncEnabled.read(defaults()); }

// The lasting identity of this installation: read once, made on first use and then cached. It goes
// into the advertised instance name and the hello, where it exposes a connection to ourselves and
// lets two connections to one machine count once.
QString LocalPeerSync::installationID()
{
    if (m_installationID)
        return *m_installationID;
    const QVariant stored = defaults().value(L(installationIDKey));
    // A stored value of another type counts as missing and is replaced by a new identifier.
    QString id = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        defaults().set(L(installationIDKey), id);
    }
    m_installationID = id;
    return id;
}

QString LocalPeerSync::displayName() const
{
    if (!m_options.displayName.isEmpty())
        return m_options.displayName;
    return QSysInfo::machineHostName();
}

quint16 LocalPeerSync::listeningPort() const
{
    return m_listener && m_listener->isListening() ? m_listener->serverPort() : 0;
}

void LocalPeerSync::setState(const State& state)
{
    // An equal state sends no signal, so refreshPeerSummary() can set the state after every change
    // without causing needless updates.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(m_state);
}

// --- Start and stop ------------------------------------------------------------

void LocalPeerSync::start()
{
    // Done even when the sync is off; the handler checks the setting itself.
    installObservers();
    // An explicit start ends a sleep suspension, so a later wake has nothing left to resume.
    m_suspendedForSleep = false;
    if (!isEnabled()) {
        stop();
        setState(State::off());
        return;
    }
    installSystemWatches();
    if (m_isRunning || m_isStarting)
        return;
    m_isStarting = true;
    setState(State::starting());
    // The run proper begins on a later turn of the event loop. A stop() before then advances the
    // generation, and startRun() finds its number out of date.
    const quint64 g = m_runGeneration;
    QMetaObject::invokeMethod(
        this, [this, g] { startRun(g); }, Qt::QueuedConnection);
}

void LocalPeerSync::turnOff()
{
    stop();
    setState(State::off());
}

// A continuation of a run that was stopped leaves `m_isStarting` alone: it
// belongs to whatever start came after the stop.
void LocalPeerSync::startRun(quint64 g)
{
    if (!isCurrent(g))
        return;
    // The setting is read again here and in continueRun(), since it may have been switched off
    // while the step was waiting.
    if (!isEnabled()) {
        m_isStarting = false;
        return;
    }
    // The account's user record name: the same on every machine of the
    // account, never shown, sent or logged.
    CkContainer& container = cloud().container();
    // Two answers are awaited in turn, the account status and then the user record name. Both
    // paths end in continueRun() with the same g, and a missing name stands for any failure on the
    // way.
    container.accountStatus(this, [this, g, &container](const CkResult<CkAccountInfo>& account) {
        if (!account.ok() || account.value().status != CkAccountStatus::available) {
            continueRun(g, std::nullopt);
            return;
        }
        container.fetchUserRecordID(this, [this, g](const CkResult<CkRecordID>& id) {
            // An empty name is treated as no account: the key and the fingerprint are derived from
            // the name alone, so an empty one could not tell accounts apart.
            if (!id.ok() || id.value().recordName.isEmpty())
                continueRun(g, std::nullopt);
            else
                continueRun(g, id.value().recordName);
        });
    });
}

void LocalPeerSync::continueRun(quint64 g, const std::optional<QString>& recordName)
{
    if (!recordName) {
        // If the run was stopped meanwhile, its failure must not overwrite the state that the stop
        // or a newer start has set.
        if (isCurrent(g)) {
            m_isStarting = false;
            setState(State::unavailable(QCoreApplication::translate("LocalPeerSync", signInMessage)));
            qCInfo(lcPeerSync) << "[LocalPeerSync] LAN sync not started: no usable iCloud account";
        }
        return;
    }
    if (!isCurrent(g))
        return;
    if (!isEnabled()) {
        m_isStarting = false;
        return;
    }
    // Only the record name goes in, so machines of one account reach the same key and fingerprint
    // without exchanging anything first.
    m_psk = peer::preSharedKey(*recordName);
    m_accountFingerprint = peer::accountFingerprint(*recordName);
    // The shortened form is what gets advertised, to sort out other accounts while browsing; the
    // hello compares the full one.
    m_shortFingerprint = m_accountFingerprint->left(16);
    m_tls = peer::tlsConfiguration();
    m_isStarting = false;
    // Must be set before startListener(), because the first peer summary sets the listening state
    // only during a run.
    m_isRunning = true;
    startListener(g);
}

// Ends the run and releases its sockets, discovery, listener and key, but leaves the state to the
// caller: off, unavailable, or starting when a restart is expected. It may be called when nothing
// runs. The times of the last nudge and sync stay, so the minimum intervals hold across a restart.
void LocalPeerSync::stop()
{
    // Comes first, so that callbacks already waiting with the old number do nothing when they
    // arrive.
    ++m_runGeneration;
    m_isRunning = false;
    m_isStarting = false;
    m_listenerRetries = 0;
    // The table is emptied before the sockets are closed, so the loop works on its own copy and
    // the peers are already gone for whatever runs meanwhile.
    const QHash<QString, PeerPtr> peers = std::exchange(m_peers, {});
    for (const PeerPtr& p : peers) {
        p->isOpen = false;
        if (p->socket) {
            // Disconnected before the abort, whose signals would otherwise lead back into
            // dropPeer(). The deletion is deferred because stop() may run inside a signal of this
            // very socket.
            p->socket->disconnect(this);
            p->socket->abort();
            p->socket->deleteLater();
        }
    }
    m_discovered.clear();
    m_reconnectAttempts.clear();
    retireDiscovery();
    if (m_listener) {
        m_listener->disconnect(this);
        m_listener->close();
        m_listener.reset();
    }
    m_registeredServiceName.reset();
    m_tls.reset();
    m_psk.clear();
    if (m_peerCount != 0) {
        m_peerCount = 0;
        emit peerCountChanged(0);
    }
    if (!m_peerNames.isEmpty()) {
        m_peerNames.clear();
        emit peerNamesChanged(m_peerNames);
    }
}

// --- Listener and discovery ----------------------------------------------------

std::unique_ptr<PeerDiscovery> LocalPeerSync::makeDiscovery()
{
    // The order of choice is the factory from the options, the folder setting, the environment
    // variable, and then Avahi. The variable is read only when the setting is empty, and one
    // holding nothing but spaces counts as unset.
    if (m_options.makeDiscovery)
        return m_options.makeDiscovery();
    QString folder = settings::localPeerDiscoveryFolder.read(defaults());
    if (folder.isEmpty())
        folder = qEnvironmentVariable(discoveryFolderVariable).trimmed();
    if (!folder.isEmpty())
        return std::make_unique<DirectoryPeerDiscovery>(folder);
    return std::make_unique<AvahiPeerDiscovery>();
}

// Maybe called from inside one of its signals: deleted on a later turn.
void LocalPeerSync::retireDiscovery()
{
    m_browsing = false;
    if (!m_discovery)
        return;
    // Needed besides the generation check: a listener retry keeps the same generation, so late
    // signals of the old discovery would pass for those of its successor.
    m_discovery->disconnect(this);
    m_discovery->stop();
    m_discovery.release()->deleteLater();
}

// Sets up discovery and listener for the current run, first from continueRun() and again from
// listenerFailed() after a wait. Both tries belong to one generation, so peers connected before a
// listener failure stay connected through the retry.
void LocalPeerSync::startListener(quint64 g)
{
    if (!isCurrent(g) || m_psk.isEmpty())
        return;
    if (!m_tls) {
        qCWarning(lcPeerSync) << "[LocalPeerSync] LAN sync listener could not be created: TLS with a pre-shared key "
                                 "is not available";
        setState(State::unavailable(QCoreApplication::translate("LocalPeerSync", unavailableMessage)));
        m_isRunning = false;
        return;
    }
    // The discovery is made first because it decides which address to listen on. Port 0 lets the
    // system pick a free port, and advertise() below passes on the one it picked.
    m_discovery = makeDiscovery();
    m_listener = std::make_unique<PeerListener>();
    if (!m_listener->listen(m_discovery->listenAddress(), 0)) {
        // The system refused us the network (a sandbox or a security policy).
        if (m_listener->serverError() == QAbstractSocket::SocketAccessError) {
            qCInfo(lcPeerSync) << "[LocalPeerSync] LAN sync disabled: local network access not permitted";
            stop();
            setState(State::unavailable(QCoreApplication::translate("LocalPeerSync", deniedMessage)));
            return;
        }
        qCWarning(lcPeerSync).noquote() << "[LocalPeerSync] LAN sync listener could not be created:"
                                        << m_listener->errorString();
        m_listener.reset();
        retireDiscovery();
        setState(State::unavailable(QCoreApplication::translate("LocalPeerSync", unavailableMessage)));
        m_isRunning = false;
        return;
    }
    connect(m_listener.get(), &PeerListener::incoming, this, [this, g](qintptr descriptor) {
        if (!isCurrent(g)) {
            // The listener hands over a bare descriptor. A temporary socket adopts it so that it
            // gets closed; simply returning would leave it open.
            QTcpSocket refused;
            if (refused.setSocketDescriptor(descriptor))
                refused.abort();
            return;
        }
        acceptInbound(descriptor);
    });
    // Advertised: the listener is fully up, and failures count from zero again.
    connect(m_discovery.get(), &PeerDiscovery::registered, this, [this, g](const QString& name) {
        if (!isCurrent(g))
            return;
        m_registeredServiceName = name;
        m_listenerRetries = 0;
    });
    connect(m_discovery.get(), &PeerDiscovery::failed, this, [this, g](const QString& reason) {
        if (isCurrent(g))
            listenerFailed(reason, g);
    });
    // A failed browse is tried again every few seconds; it never ends the
    // listener's run nor counts against its retries.
    connect(m_discovery.get(), &PeerDiscovery::browseFailed, this, [this, g](const QString& reason) {
        if (!isCurrent(g))
            return;
        qCDebug(lcPeerSync).noquote() << "[LocalPeerSync] browsing failed, trying again:" << reason;
        // Cleared at once, or startBrowser() would take the failed browse for one still going on
        // and do nothing.
        m_browsing = false;
        clock().callAfter(browserRetryMs, this, [this, g] {
            if (isCurrent(g) && m_isRunning)
                startBrowser(g);
        });
    });
    connect(m_discovery.get(), &PeerDiscovery::resultsChanged, this,
        [this, g](const QList<PeerService>& services) { browseResultsChanged(services, g); });
    // Called after the signals are connected, so an answer given during the call is not missed.
    m_discovery->advertise(
        peer::instanceName(installationID()), m_listener->serverPort(), m_shortFingerprint.value_or(QString()));
    // Listening: the first summary, then the browser.
    refreshPeerSummary();
    startBrowser(g);
}

// Takes the listener down and tries again after 2, 4 and then 6 seconds; a fourth failure in a row
// ends the run. A successful registration sets the count back to zero, so rare failures in a long
// run do not add up.
void LocalPeerSync::listenerFailed(const QString& reason, quint64 g)
{
    retireDiscovery();
    if (m_listener) {
        m_listener->disconnect(this);
        m_listener->close();
        m_listener.reset();
    }
    if (m_listenerRetries >= maximumListenerRetries) {
        qCWarning(lcPeerSync).noquote() << "[LocalPeerSync] LAN sync listener failed permanently:" << reason;
        stop();
        setState(State::unavailable(QCoreApplication::translate("LocalPeerSync", unavailableMessage)));
        return;
    }
    ++m_listenerRetries;
    clock().callAfter(2000 * m_listenerRetries, this, [this, g] {
        if (isCurrent(g) && m_isRunning)
            startListener(g);
    });
}

void LocalPeerSync::startBrowser(quint64 g)
{
    // A browse retry can fire after the listener was restarted, when the new discovery is already
    // browsing, or while there is no discovery at all. These checks make both cases harmless.
    if (!isCurrent(g) || !m_discovery || m_browsing)
        return;
    m_browsing = true;
    m_discovery->browse();
}

// Takes the list as the complete set of services now visible: new names are connected to, and
// known names that are absent from it are forgotten and their connections dropped.
void LocalPeerSync::browseResultsChanged(const QList<PeerService>& services, quint64 g)
{
    if (!isCurrent(g))
        return;
    QSet<QString> seen;
    for (const PeerService& service : services) {
        const QString& n = service.name;
        // Our own service shows up in the results too. Before registration is confirmed its name
        // is unknown here, and the check in handleHello() catches the connection instead.
        if (m_registeredServiceName && *m_registeredServiceName == n)
            continue;
        // Another account's machine is passed over. A service without a fingerprint is let
        // through, and its hello decides.
        if (!service.shortFingerprint.isEmpty() && m_shortFingerprint
            && service.shortFingerprint != *m_shortFingerprint)
            continue;
        seen.insert(n);
        m_discovered.insert(n, service);
        // Only outbound connections are stored under a service name, so a machine that has already
        // connected to us is still dialled. The summary counts the two connections as one
        // computer.
        if (!m_peers.contains(n))
            connectOutbound(service, g);
    }
    // A copy of the keys, since entries are removed inside the loop.
    const QStringList known = m_discovered.keys();
    for (const QString& n : known) {
        if (seen.contains(n))
            continue;
        // Removed before dropPeer(), which schedules a reconnect only for names still in
        // m_discovered.
        m_discovered.remove(n);
        m_reconnectAttempts.remove(n);
        if (const PeerPtr p = m_peers.value(n))
            dropPeer(p, QStringLiteral("peer disappeared"));
    }
    refreshPeerSummary();
}

// --- Connections ---------------------------------------------------------------

void LocalPeerSync::acceptInbound(qintptr descriptor)
{
    // Inbound and outbound connections share one limit. A refused descriptor is adopted and
    // aborted so that it is closed.
    if (!m_isRunning || m_peers.size() >= peer::maximumPeers || !m_tls) {
        QTcpSocket refused;
        if (refused.setSocketDescriptor(descriptor))
            refused.abort();
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    peer::prepareSocket(*socket, *m_tls, m_psk);
    peer::tuneSocket(*socket);
    auto p = std::make_shared<Peer>();
    // The prefix and the running number give inbound peers keys of their own, such as "in:1";
    // which machine is calling is known only after its hello.
    p->key = QStringLiteral("in:") + QString::number(++m_nextInboundID);
    p->socket = socket;
    p->isInbound = true;
    // Stored and wired before encryption starts, so a failure during the handshake finds the peer
    // and cleans it up.
    m_peers.insert(p->key, p);
    wirePeer(p, m_runGeneration);
    socket->startServerEncryption();
}

// Adds the peer to m_peers before connecting, which keeps browse results and reconnect() from
// dialling the same name twice.
void LocalPeerSync::connectOutbound(const PeerService& service, quint64 g)
{
    if (!m_tls || m_psk.isEmpty() || m_peers.size() >= peer::maximumPeers)
        return;
    auto* socket = new QSslSocket(this);
    peer::prepareSocket(*socket, *m_tls, m_psk);
    auto p = std::make_shared<Peer>();
    p->key = service.name;
    p->socket = socket;
    p->isInbound = false;
    m_peers.insert(p->key, p);
    wirePeer(p, g);
    connect(socket, &QSslSocket::connected, socket, [socket] { peer::tuneSocket(*socket); });
    socket->connectToHostEncrypted(service.address.toString(), service.port);
}

void LocalPeerSync::wirePeer(const PeerPtr& p, quint64 g)
{
    QSslSocket* socket = p->socket;
    // The handlers hold the peer weakly, so a dropped one is freed even though its timeout is
    // still pending. While a handler runs, the locked pointer keeps the peer alive, even if
    // dropPeer() takes it out of the table.
    const std::weak_ptr<Peer> weak = p;
    auto withPeer = [this, g, weak](auto fn) {
        return [this, g, weak, fn] {
            if (!isCurrent(g))
                return;
            if (const PeerPtr p = weak.lock())
                fn(p);
        };
    };
    connect(socket, &QSslSocket::encrypted, this, withPeer([this](const PeerPtr& p) { peerBecameReady(p); }));
    connect(socket, &QSslSocket::readyRead, this, withPeer([this](const PeerPtr& p) { readAvailable(p); }));
    connect(socket, &QSslSocket::disconnected, this,
        withPeer([this](const PeerPtr& p) { dropPeer(p, QStringLiteral("closed")); }));
    connect(socket, &QSslSocket::errorOccurred, this, [this, g, weak](QAbstractSocket::SocketError error) {
        if (!isCurrent(g))
            return;
        if (const PeerPtr p = weak.lock())
            dropPeer(p,
                error == QAbstractSocket::RemoteHostClosedError ? QStringLiteral("closed") : QStringLiteral("failed"));
    });
    // The time runs from here, so connecting, the TLS handshake and the hello must together fit
    // into one timeout.
    clock().callAfter(m_options.handshakeTimeoutMs, this, [this, g, weak] {
        if (const PeerPtr p = weak.lock())
            handshakeTimedOut(p, g);
    });
}

void LocalPeerSync::dropPeer(const PeerPtr& p, const QString& reason)
{
    // Closing can be reported more than once, for instance as an error and then as a disconnect;
    // only the first report takes effect.
    if (!p->isOpen)
        return;
    p->isOpen = false;
    if (p->socket) {
        p->socket->disconnect(this);
        p->socket->abort();
        p->socket->deleteLater();
    }
    // The entry is removed only if it is still this peer, so a newer connection under the same
    // name is left alone.
    if (m_peers.value(p->key) == p)
        m_peers.remove(p->key);
    qCDebug(lcPeerSync).noquote() << "[LocalPeerSync] LAN peer dropped:" << reason;
    emit peerDropped(p->key, reason);
    refreshPeerSummary();
    // Only a peer that we dialled and that is still advertised is tried again; an inbound one has
    // to call back itself.
    if (p->isInbound || !m_isRunning || !m_discovered.contains(p->key))
        return;
    // Drops with 0 to 4 attempts on record each schedule another try. At 5 the timer gives up,
    // though a later browse result that lists the name can still connect.
    const int attempts = m_reconnectAttempts.value(p->key, 0);
    if (attempts >= maximumReconnects)
        return;
    m_reconnectAttempts.insert(p->key, attempts + 1);
    const quint64 g = m_runGeneration;
    const QString name = p->key;
    clock().callAfter(m_options.reconnectDelayMs, this, [this, name, g] { reconnect(name, g); });
}

void LocalPeerSync::reconnect(const QString& name, quint64 g)
{
    // During the delay the service may have vanished, or a browse result may already have
    // connected to it.
    if (!isCurrent(g) || !m_isRunning || m_peers.contains(name) || !m_discovered.contains(name))
        return;
    connectOutbound(m_discovered.value(name), g);
}

// Rebuilds count and names from the verified peers, counting each installation once: one
// connection each way to the same machine gives a count of 1. Signals go out only for values that
// changed.
void LocalPeerSync::refreshPeerSummary()
{
    QSet<QString> ids;
    QStringList names;
    for (const PeerPtr& p : std::as_const(m_peers)) {
        if (!p->verified || !p->installationID || ids.contains(*p->installationID))
            continue;
        ids.insert(*p->installationID);
        //: Listed among the nearby computers for one that gave no name
        names.append(p->displayName.value_or(tr("Unnamed computer")));
    }
    // The table has no fixed order; sorting keeps the same set of names from looking like a
    // change.
    names.sort();
    const int count = int(ids.size());
    if (count != m_peerCount) {
        m_peerCount = count;
        emit peerCountChanged(count);
    }
    if (names != m_peerNames) {
        m_peerNames = names;
        emit peerNamesChanged(m_peerNames);
    }
    // After a run has ended, the state set by whoever ended it must stand.
    if (m_isRunning)
        setState(count == 0 ? State::listening() : State::connected(count));
}

// --- Observers -----------------------------------------------------------------

void LocalPeerSync::installObservers()
{
    if (std::exchange(m_observersInstalled, true))
        return;
    connect(&cloud().container(), &CkContainer::accountChanged, this, &LocalPeerSync::handleAccountChange);
}

// Sleep and the network's reach matter only while the sync is on: the system
// bus and the network information backend (with the libraries it loads) are
// left alone until the first start that finds it on.
void LocalPeerSync::installSystemWatches()
{
    if (!m_options.watchSystem || std::exchange(m_systemWatchesInstalled, true))
        return;
    // logind says when the machine goes to sleep; without a system bus a
    // wall-clock jump past the monotonic clock shows afterwards that it slept.
    auto* logind = new LogindSleepWatch(QDBusConnection::systemBus(), this);
    if (logind->isWatching()) {
        connect(logind, &LogindSleepWatch::willSleep, this, &LocalPeerSync::handleWillSleep);
        connect(logind, &LogindSleepWatch::didWake, this, &LocalPeerSync::handleDidWake);
    } else {
        delete logind;
        m_sleepWatch = new SleepWatch(clock(), this);
        // This watch reports a sleep only once it is over, so both steps run back to back: the old
        // connections are dropped and a restart is scheduled.
        connect(m_sleepWatch, &SleepWatch::resumed, this, [this] {
            handleWillSleep();
            handleDidWake();
        });
    }
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        QNetworkInformation* info = QNetworkInformation::instance();
        connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Unknown is not a loss: only a known disconnect stops the run.
                handlePathUpdate(reachability != QNetworkInformation::Reachability::Disconnected);
            });
    }
}

void LocalPeerSync::handleWillSleep()
{
    // The suspension is noted only when there was something to stop, so waking does not start a
    // sync that was not on before.
    if (!m_isRunning && !m_isStarting)
        return;
    m_suspendedForSleep = true;
    stop();
    setState(State::starting());
}

void LocalPeerSync::handleDidWake()
{
    if (!m_suspendedForSleep)
        return;
    m_suspendedForSleep = false;
    scheduleRestart(restartAfterWakeMs);
}

void LocalPeerSync::handleAccountChange()
{
    if (!isEnabled())
        return;
    stop();
    scheduleRestart(restartAfterAccountChangeMs);
}

void LocalPeerSync::handlePathUpdate(bool satisfied)
{
    if (!isEnabled() || m_suspendedForSleep)
        return;
    // A returning network also revives a run that ended as unavailable, since only the running and
    // starting flags are checked.
    if (satisfied) {
        if (!m_isRunning && !m_isStarting)
            scheduleRestart(restartAfterPathMs);
    } else if (m_isRunning) {
        stop();
        setState(State::starting());
    }
}

void LocalPeerSync::scheduleRestart(qint64 delayMs)
{
    // One restart is pending at a time, and the first request sets the time: a wake asking for
    // 3000 ms while an account change's 1000 ms is pending adds no second timer.
    if (std::exchange(m_restartScheduled, true))
        return;
    clock().callAfter(delayMs, this, [this] { restartIfNeeded(); });
}

void LocalPeerSync::restartIfNeeded()
{
    // Cleared before the checks, so a restart that finds the machine still suspended leaves the
    // way free for the one scheduled on waking.
    m_restartScheduled = false;
    if (isEnabled() && !m_isRunning && !m_isStarting && !m_suspendedForSleep)
        start();
}

// --- Messages ------------------------------------------------------------------

void LocalPeerSync::send(const PeerPtr& p, const peer::Envelope& envelope)
{
    // An envelope that cannot be framed is skipped without closing the connection.
    if (!p->isOpen || !p->socket)
        return;
    if (const std::optional<QByteArray> bytes = peer::frame(envelope))
        p->socket->write(*bytes);
}

void LocalPeerSync::peerBecameReady(const PeerPtr& p)
{
    // Data may have arrived together with the end of the handshake. Reading it can drop the peer,
    // hence the check before our hello is sent.
    readAvailable(p);
    if (!p->isOpen)
        return;
    send(p, peer::Envelope::hello(m_accountFingerprint.value_or(QString()), installationID(), displayName()));
}

void LocalPeerSync::readAvailable(const PeerPtr& p)
{
    // The socket's buffer holds at most the inbox limit; reading it all
    // keeps one bounded receive per turn.
    while (p->isOpen && p->socket && p->socket->bytesAvailable() > 0) {
        const QByteArray data = p->socket->read(peer::maximumInboxBytes);
        // An empty read ends the loop, which would otherwise spin for as long as bytes are
        // reported as available.
        if (data.isEmpty())
            break;
        if (p->inbox.append(data) == peer::Inbox::Fault::oversized) {
            dropPeer(p, QStringLiteral("oversized input"));
            return;
        }
        drainInbox(p);
    }
}

void LocalPeerSync::drainInbox(const PeerPtr& p)
{
    // One read may hold several messages or part of one. Complete ones are handled in order until
    // a message drops the peer, and an unfinished rest waits in the inbox for the next read.
    while (p->isOpen) {
        peer::Inbox::Next next = p->inbox.next();
        if (std::holds_alternative<peer::Inbox::NeedMore>(next))
            return;
        if (std::holds_alternative<peer::Inbox::Fault>(next)) {
            dropPeer(p, QStringLiteral("bad frame length"));
            return;
        }
        handleMessage(std::get<QByteArray>(next), p);
    }
}

void LocalPeerSync::handleMessage(const QByteArray& payload, const PeerPtr& p)
{
    const std::optional<peer::Envelope> envelope = peer::Envelope::fromJson(payload);
    // Another protocol version is dropped like broken data, before its kind is looked at.
    if (!envelope || envelope->v != peer::protocolVersion) {
        dropPeer(p, QStringLiteral("unparseable message"));
        return;
    }
    if (envelope->t == QLatin1String("hello")) {
        handleHello(*envelope, p);
    } else if (envelope->t == QLatin1String("nudge")) {
        if (!p->verified) {
            dropPeer(p, QStringLiteral("nudge before verification"));
            return;
        }
        m_lastNudgeReceived = clock().now();
        emit lastNudgeReceivedChanged(*m_lastNudgeReceived);
        scheduleSyncFromNudge();
    }
    // Other kinds come from newer installations: ignored, the connection stays.
}

void LocalPeerSync::handleHello(const peer::Envelope& envelope, const PeerPtr& p)
{
    // The first accepted hello settles the identity; later ones are ignored.
    if (p->verified)
        return;
    // The full fingerprint must match, not just the advertised short form. A hello without a
    // fingerprint or an installation identifier is refused as well.
    if (!m_accountFingerprint || !envelope.fp || !peer::constantTimeEquals(*m_accountFingerprint, *envelope.fp)
        || !envelope.iid) {
        dropPeer(p, QStringLiteral("identity mismatch"));
        return;
    }
    if (*envelope.iid == installationID()) {
        dropPeer(p, QStringLiteral("self"));
        return;
    }
    p->installationID = envelope.iid;
    p->displayName = envelope.name;
    p->verified = true;
    // A verified connection clears the failed tries, so a later loss gets the full number of
    // reconnects again.
    m_reconnectAttempts.insert(p->key, 0);
    qCInfo(lcPeerSync) << "[LocalPeerSync] LAN peer verified";
    refreshPeerSummary();
}

void LocalPeerSync::handshakeTimedOut(const PeerPtr& p, quint64 g)
{
    if (isCurrent(g) && p->isOpen && !p->verified)
        dropPeer(p, QStringLiteral("handshake timeout"));
}

// Asks for a nudge to the verified peers. The signal goes out even when nothing will be sent;
// requests made while a nudge is pending are covered by that one.
void LocalPeerSync::broadcastNudge()
{
    emit nudgeRequested();
    if (!m_isRunning || !isEnabled() || m_broadcastScheduled)
        return;
    const bool anyVerified
        = std::any_of(m_peers.cbegin(), m_peers.cend(), [](const PeerPtr& p) { return p->verified; });
    if (!anyVerified)
        return;
    const qint64 elapsed
        = m_lastBroadcast ? m_lastBroadcast->msecsTo(clock().now()) : std::numeric_limits<qint64>::max();
    m_broadcastScheduled = true;
    // With the last nudge 400 ms ago the wait is 1100 ms; at 1400 ms ago the remaining 100 is
    // raised to 250. The first nudge, or one after a long pause, also waits 250.
    const qint64 delay
        = elapsed >= nudgeIntervalMs ? nudgeMinimumDelayMs : std::max(nudgeIntervalMs - elapsed, nudgeMinimumDelayMs);
    const quint64 g = m_runGeneration;
    clock().callAfter(delay, this, [this, g] { sendScheduledNudge(g); });
}

void LocalPeerSync::sendScheduledNudge(quint64 g)
{
    // Cleared even for an ended run, because stop() leaves the flag set and later nudges would
    // otherwise stay blocked.
    m_broadcastScheduled = false;
    if (isCurrent(g) && m_isRunning)
        sendNudges();
}

void LocalPeerSync::sendNudges()
{
    bool sent = false;
    for (const PeerPtr& p : std::as_const(m_peers)) {
        if (!p->verified || !p->isOpen)
            continue;
        send(p, peer::Envelope::nudge());
        sent = true;
    }
    // With nobody reached, the time of the last broadcast stays as it was, so the next nudge is
    // not held back.
    if (!sent)
        return;
    const QDateTime now = clock().now();
    m_lastBroadcast = now;
    m_lastNudgeSent = now;
    emit lastNudgeSentChanged(now);
}

// Merges received nudges into one sync at most every syncIntervalMs. After 300 ms the next one
// waits another 700; after a second or more it is scheduled without delay.
void LocalPeerSync::scheduleSyncFromNudge()
{
    if (std::exchange(m_syncScheduled, true))
        return;
    const qint64 elapsed
        = m_lastSyncTrigger ? m_lastSyncTrigger->msecsTo(clock().now()) : std::numeric_limits<qint64>::max();
    const qint64 delay = elapsed >= syncIntervalMs ? 0 : syncIntervalMs - elapsed;
    const quint64 g = m_runGeneration;
    clock().callAfter(delay, this, [this, g] { runNudgeSync(g); });
}

void LocalPeerSync::runNudgeSync(quint64 g)
{
    // Cleared before the run check for the same reason as in sendScheduledNudge(): a leftover flag
    // would block the syncs of the next run.
    m_syncScheduled = false;
    if (!isCurrent(g) || !m_isRunning)
        return;
    m_lastSyncTrigger = clock().now();
    emit nudgeSyncTriggered();
    // There is no engine while cloud sync is off or no account is usable; the nudge then ends
    // here, though its time and signal have been recorded.
    if (cloud().engine())
        cloud().syncNow();
}

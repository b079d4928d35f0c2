/*
 * Announces this machine as a network service through Avahi and keeps a list of the peers found
 * the same way. advertise() and browse() share one client, made by ensureClient() on first need;
 * Avahi then calls the free functions below, which pass each event to the discovery given as
 * userdata. Browser events are kept as sightings per service name, a resolver for each new one
 * supplies the address, and publishResults() emits the list when it differs. Failures are cleaned
 * up on a later turn, because an Avahi object may be in the middle of calling.
 */
#include "sync/peer/AvahiPeerDiscovery.h"

#include "sync/peer/AvahiQtPoll.h"
#include "sync/peer/PeerLog.h"
#include "sync/peer/PeerProtocol.h"

#include <QLibrary>
#include <algorithm>
#include <atomic>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace {

// libavahi-client is opened by the first discovery rather than linked: local
// network sync is off unless turned on, and every library loaded at start
// delays the tray icon and stays in memory.
#define QUORENT_AVAHI_FUNCTIONS(X)                                                                                     \
    X(avahi_address_snprint)                                                                                           \
    X(avahi_alternative_service_name)                                                                                  \
    X(avahi_client_errno)                                                                                              \
    X(avahi_client_free)                                                                                               \
    X(avahi_client_get_state)                                                                                          \
    X(avahi_client_new)                                                                                                \
    X(avahi_entry_group_add_service_strlst)                                                                            \
    X(avahi_entry_group_commit)                                                                                        \
    X(avahi_entry_group_free)                                                                                          \
    X(avahi_entry_group_new)                                                                                           \
    X(avahi_entry_group_reset)                                                                                         \
    X(avahi_free)                                                                                                      \
    X(avahi_service_browser_free)                                                                                      \
    X(avahi_service_browser_new)                                                                                       \
    X(avahi_service_resolver_free)                                                                                     \
    X(avahi_service_resolver_new)                                                                                      \
    X(avahi_strerror)                                                                                                  \
    X(avahi_string_list_add_pair)                                                                                      \
    X(avahi_string_list_find)                                                                                          \
    X(avahi_string_list_free)                                                                                          \
    X(avahi_string_list_get_pair)

// One function pointer per name in the list above, with the type the Avahi header declares, so
// calls through the table are still checked by the compiler. The pointers may be used only while
// `ok` is true.
struct AvahiLibrary {
// The leading :: reaches the header's function; without it the name would mean the member being
// declared.
#define QUORENT_AVAHI_DECLARE(name) decltype(&::name) name = nullptr;
    QUORENT_AVAHI_FUNCTIONS(QUORENT_AVAHI_DECLARE)
#undef QUORENT_AVAHI_DECLARE
    bool ok = false;
    QString error;
};

// The first call opens the library and later calls return the same table. A failed load is kept as
// well, so it is not tried again while the process runs.
const AvahiLibrary& avahi()
{
    static const AvahiLibrary loaded = [] {
        AvahiLibrary l;
        // Stays loaded: a QLibrary does not unload it when it goes. Its
        // dependency libavahi-common comes with it, and is searched too.
        QLibrary library(QStringLiteral("avahi-client"), 3);
        if (library.load()) {
            l.ok = true;
// #name turns the list entry into the symbol to look up. One missing symbol makes `ok` false for
// good, and ensureClient() then refuses to start.
#define QUORENT_AVAHI_RESOLVE(name)                                                                                    \
    l.name = reinterpret_cast<decltype(l.name)>(library.resolve(#name));                                               \
    l.ok = l.ok && l.name;
            QUORENT_AVAHI_FUNCTIONS(QUORENT_AVAHI_RESOLVE)
#undef QUORENT_AVAHI_RESOLVE
        }
        if (!l.ok)
            l.error = library.errorString();
        return l;
    }();
    return loaded;
}

// Shared by all discoveries, so the log gets one warning per process, while failed() is still
// emitted for each failure.
std::atomic_bool g_reportedUnavailable { false };

// Packs interface and protocol into one key, the interface in the upper half: interface 2 with
// protocol 1 gives 8589934593. Going through quint32 first keeps a negative value from spreading
// its sign bits over the other half.
quint64 sighting(int interface, int protocol) { return (quint64(quint32(interface)) << 32) | quint32(protocol); }

void onClient(AvahiClient* client, AvahiClientState state, void* userdata)
{
    static_cast<AvahiPeerDiscovery*>(userdata)->clientStateChanged(client, int(state));
}

void onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* userdata)
{
    static_cast<AvahiPeerDiscovery*>(userdata)->groupStateChanged(group, int(state));
}

void onBrowse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
    const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* userdata)
{
    static_cast<AvahiPeerDiscovery*>(userdata)->serviceEvent(interface, protocol, int(event), name, type, domain);
}

// Copies one value out of a service's TXT data. A missing key and a key without a value both give
// a null string.
QString txtValue(AvahiStringList* txt, const char* key)
{
    AvahiStringList* entry = avahi().avahi_string_list_find(txt, key);
    if (!entry)
        return QString();
    char* k = nullptr;
    char* value = nullptr;
    size_t size = 0;
    if (avahi().avahi_string_list_get_pair(entry, &k, &value, &size) != 0)
        return QString();
    // A TXT entry holds at most 255 bytes, so the bound cuts nothing valid.
    const QString text = value ? QString::fromUtf8(value, qsizetype(std::min<size_t>(size, 255))) : QString();
    // Both strings were allocated by Avahi and must go back through its own free function.
    avahi().avahi_free(k);
    avahi().avahi_free(value);
    return text;
}

// Takes the single answer of a resolver started in serviceEvent() and then frees that resolver,
// whether it found something or failed. Nothing else keeps a pointer to it. After a failure the
// name stays sighted but has no address from this resolver.
void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol protocol, AvahiResolverEvent event,
    const char* name, const char*, const char*, const char*, const AvahiAddress* address, uint16_t port,
    AvahiStringList* txt, AvahiLookupResultFlags, void* userdata)
{
    if (event == AVAHI_RESOLVER_FOUND && address && name) {
        char text[AVAHI_ADDRESS_STR_MAX] = {};
        avahi().avahi_address_snprint(text, sizeof text, address);
        QHostAddress host(QString::fromLatin1(text));
        // A link-local IPv6 address is only meaningful together with its interface, so the index
        // becomes the scope id: "3" for interface 3.
        if (address->proto == AVAHI_PROTO_INET6 && host.isLinkLocal())
            host.setScopeId(QString::number(interface));
        static_cast<AvahiPeerDiscovery*>(userdata)->serviceResolved(
            QString::fromUtf8(name), interface, protocol, host, port, txtValue(txt, "fp"));
    }
    avahi().avahi_service_resolver_free(resolver);
}

} // namespace

AvahiPeerDiscovery::AvahiPeerDiscovery(QObject* parent)
    : PeerDiscovery(parent)
    , m_poll(std::make_unique<AvahiQtPoll>())
{
}

// The client must go in the body, while m_poll, which it runs on, still exists. Freeing it also
// ends resolvers still under way, which would otherwise call into a destroyed object.
AvahiPeerDiscovery::~AvahiPeerDiscovery()
{
    stop();
    if (m_client)
        avahi().avahi_client_free(m_client);
}

// Any takes IPv4 and IPv6 connections, matching the service, which is announced for both.
QHostAddress AvahiPeerDiscovery::listenAddress() const { return QHostAddress(QHostAddress::Any); }

// Returns at once when a client exists. On false, fail() has already been called and failed()
// follows on a later turn, so callers need only give up.
bool AvahiPeerDiscovery::ensureClient()
{
    if (m_client)
        return true;
    if (!avahi().ok) {
        fail(avahi().error);
        return false;
    }
    int error = 0;
    // Without flags a missing daemon makes this call fail at once instead of leaving a client that
    // waits for it.
    m_client = avahi().avahi_client_new(m_poll->poll(), AvahiClientFlags(0), onClient, this, &error);
    if (!m_client) {
        fail(QString::fromUtf8(avahi().avahi_strerror(error)));
        return false;
    }
    return true;
}

// Ends advertising and browsing together. The work is queued because the caller may be a callback
// of the very client to be freed; with `this` as context it is dropped if the discovery is
// destroyed first.
void AvahiPeerDiscovery::fail(const QString& reason)
{
    if (!g_reportedUnavailable.exchange(true))
        qCWarning(lcPeerSync).noquote() << "[LocalPeerSync] Avahi is not available, local network sync is off:"
                                        << reason;
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            // The browser and the entry group belong to the client, so they are freed before it.
            // With m_client null again, a later advertise() or browse() starts afresh.
            stop();
            if (m_client) {
                avahi().avahi_client_free(m_client);
                m_client = nullptr;
            }
            emit failed(reason);
        },
        Qt::QueuedConnection);
}

void AvahiPeerDiscovery::browseFail(const QString& reason)
{
    // On a later turn: the browser may be the one calling.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            // Null when the browser could not be made at all. The client and any announcement
            // stay, so a failed search does not take this machine off the network.
            if (m_browser) {
                avahi().avahi_service_browser_free(m_browser);
                m_browser = nullptr;
            }
            emit browseFailed(reason);
        },
        Qt::QueuedConnection);
}

void AvahiPeerDiscovery::advertise(const QString& name, quint16 port, const QString& shortFingerprint)
{
    // Kept because registration may come later or be repeated: when the client is not running yet,
    // clientStateChanged() registers once it is.
    m_name = name;
    m_port = port;
    m_fingerprint = shortFingerprint;
    m_advertising = true;
    if (ensureClient() && avahi().avahi_client_get_state(m_client) == AVAHI_CLIENT_S_RUNNING)
        registerService();
}

// Announces the service from the stored values, and may be called again at any time, after a
// rename or when the client returns to running. A client used only for browsing stops at the first
// check.
void AvahiPeerDiscovery::registerService()
{
    if (!m_advertising || !m_client)
        return;
    if (!m_group)
        m_group = avahi().avahi_entry_group_new(m_client, onGroup, this);
    if (!m_group) {
        fail(QString::fromUtf8(avahi().avahi_strerror(avahi().avahi_client_errno(m_client))));
        return;
    }
    // Clears entries of an earlier attempt, so a new registration replaces the old one instead of
    // adding to it.
    avahi().avahi_entry_group_reset(m_group);
    // Each call puts its pair in front and returns the new head, so the result must be carried on.
    AvahiStringList* txt = avahi().avahi_string_list_add_pair(nullptr, "v", "1");
    txt = avahi().avahi_string_list_add_pair(txt, "fp", m_fingerprint.toUtf8().constData());
    const QByteArray name = m_name.toUtf8();
    // Unspecified interface and protocol announce on all of them; the null domain and host leave
    // both to the daemon. The entry group makes its own use of the TXT list during the call, so
    // the list is freed right after.
    int result = avahi().avahi_entry_group_add_service_strlst(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
        AvahiPublishFlags(0), name.constData(), peer::serviceType, nullptr, nullptr, m_port, txt);
    avahi().avahi_string_list_free(txt);
    // The name is already taken within the local daemon. Avahi's alternative for "desk" is "desk
    // #2", and the call repeats until a name is accepted. A clash with another machine shows
    // later, in groupStateChanged().
    if (result == AVAHI_ERR_COLLISION) {
        char* alternative = avahi().avahi_alternative_service_name(name.constData());
        m_name = QString::fromUtf8(alternative);
        avahi().avahi_free(alternative);
        registerService();
        return;
    }
    // A successful commit only starts the registration; registered() waits for the established
    // state.
    if (result < 0 || avahi().avahi_entry_group_commit(m_group) < 0)
        fail(QString::fromUtf8(avahi().avahi_strerror(avahi().avahi_client_errno(m_client))));
}

void AvahiPeerDiscovery::groupStateChanged(AvahiEntryGroup*, int state)
{
    switch (AvahiEntryGroupState(state)) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        // The name may differ from the one given to advertise(), so listeners should use this one
        // to recognize their own service.
        emit registered(m_name);
        break;
    // Another machine holds the name. The new one is stored first, since registerService() reads
    // it from m_name.
    case AVAHI_ENTRY_GROUP_COLLISION: {
        char* alternative = avahi().avahi_alternative_service_name(m_name.toUtf8().constData());
        m_name = QString::fromUtf8(alternative);
        avahi().avahi_free(alternative);
        registerService();
        break;
    }
    case AVAHI_ENTRY_GROUP_FAILURE:
        fail(QStringLiteral("service registration failed"));
        break;
    default:
        break;
    }
}

void AvahiPeerDiscovery::clientStateChanged(AvahiClient* client, int state)
{
    // Calls made while avahi_client_new() runs are ignored: its result and
    // the state read after it tell the same.
    if (!m_client || client != m_client)
        return;
    switch (AvahiClientState(state)) {
    case AVAHI_CLIENT_S_RUNNING:
        registerService();
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The host name is being settled, so the entries that depend on it are withdrawn. The
        // group is kept, and the running state fills it again through registerService().
        if (m_group)
            avahi().avahi_entry_group_reset(m_group);
        break;
    case AVAHI_CLIENT_FAILURE:
        fail(QString::fromUtf8(avahi().avahi_strerror(avahi().avahi_client_errno(client))));
        break;
    default:
        break;
    }
}

void AvahiPeerDiscovery::browse()
{
    if (m_browser || !ensureClient())
        return;
    m_browser = avahi().avahi_service_browser_new(
        m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, peer::serviceType, nullptr, AvahiLookupFlags(0), onBrowse, this);
    if (!m_browser)
        browseFail(QString::fromUtf8(avahi().avahi_strerror(avahi().avahi_client_errno(m_client))));
}

// Follows services as they come and go. Avahi reports a service once per interface and protocol,
// so a peer reached over cable and Wi-Fi in IPv4 and IPv6 can appear four times under one name.
void AvahiPeerDiscovery::serviceEvent(
    int interface, int protocol, int event, const char* name, const char* type, const char* domain)
{
    // On a failure the name is null, so it is read only in the cases for new and removed services.
    switch (AvahiBrowserEvent(event)) {
    case AVAHI_BROWSER_NEW: {
        const QString n = QString::fromUtf8(name);
        m_sightings[n].insert(sighting(interface, protocol));
        // Addresses in IPv4 where there is one: the listener takes both.
        if (!avahi().avahi_service_resolver_new(m_client, interface, protocol, name, type, domain, AVAHI_PROTO_UNSPEC,
                AvahiLookupFlags(0), onResolve, this))
            qCDebug(lcPeerSync) << "[LocalPeerSync] could not resolve a service";
        break;
    }
    case AVAHI_BROWSER_REMOVE: {
        const QString n = QString::fromUtf8(name);
        auto it = m_sightings.find(n);
        if (it == m_sightings.end())
            break;
        // The peer goes only with its last sighting: with two, the first removal leaves the list
        // alone and the second takes the peer out and publishes.
        it->remove(sighting(interface, protocol));
        if (it->isEmpty()) {
            m_sightings.erase(it);
            m_instances.remove(n);
            publishResults();
        }
        break;
    }
    case AVAHI_BROWSER_FAILURE:
        browseFail(QString::fromUtf8(avahi().avahi_strerror(avahi().avahi_client_errno(m_client))));
        break;
    default:
        break;
    }
}

void AvahiPeerDiscovery::serviceResolved(
    const QString& name, int, int, const QHostAddress& address, quint16 port, const QString& fingerprint)
{
    // The service may have gone, or stop() may have run, while the resolver was working; its late
    // answer must not bring the peer back.
    if (!m_sightings.contains(name))
        return;
    Instance& instance = m_instances[name];
    // The first address found serves; an IPv4 one replaces an IPv6 one.
    if (instance.resolved
        && !(instance.service.address.protocol() != QAbstractSocket::IPv4Protocol
            && address.protocol() == QAbstractSocket::IPv4Protocol))
        return;
    instance.resolved = true;
    // An IPv6 answer followed by an IPv4 one ends with the IPv4 address; further answers are
    // ignored until the last sighting is gone.
    instance.service = PeerService { name, address, port, fingerprint };
    publishResults();
}

void AvahiPeerDiscovery::publishResults()
{
    QList<PeerService> results;
    for (const Instance& instance : std::as_const(m_instances))
        if (instance.resolved)
            results.append(instance.service);
    // A fixed order makes the comparison below depend on the peers themselves, not on the order
    // they are stored in.
    std::sort(
        results.begin(), results.end(), [](const PeerService& a, const PeerService& b) { return a.name < b.name; });
    // Removing a name that was never resolved, for example, changes nothing and is not announced.
    if (results == m_results)
        return;
    m_results = results;
    emit resultsChanged(m_results);
}

// Takes back the announcement and ends browsing but keeps the client for the next start. It may be
// called repeatedly, as each pointer is cleared once freed.
void AvahiPeerDiscovery::stop()
{
    m_advertising = false;
    if (m_browser) {
        avahi().avahi_service_browser_free(m_browser);
        m_browser = nullptr;
    }
    if (m_group) {
        avahi().avahi_entry_group_free(m_group);
        m_group = nullptr;
    }
    m_sightings.clear();
    m_instances.clear();
    // Cleared without a signal, so listeners must drop their own list; the first peer found after
    // a restart counts as a change again.
    m_results.clear();
}

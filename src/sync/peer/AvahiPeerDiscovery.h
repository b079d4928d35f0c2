#pragma once

#include "sync/peer/PeerDiscovery.h"

#include <QHash>
#include <QSet>
#include <memory>

class AvahiQtPoll;
struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiServiceBrowser;

// Discovery on the local network through the Avahi daemon (mDNS-SD). Without
// a running daemon it reports `failed` (logged once per process) and the
// service shows local sync as unavailable.
class AvahiPeerDiscovery : public PeerDiscovery {
    Q_OBJECT
public:
    explicit AvahiPeerDiscovery(QObject* parent = nullptr);
    ~AvahiPeerDiscovery() override;

    QHostAddress listenAddress() const override;
    void advertise(const QString& name, quint16 port, const QString& shortFingerprint) override;
    void browse() override;
    void stop() override;

    // Callbacks from Avahi (C linkage helpers call these).
    void clientStateChanged(AvahiClient* client, int state);
    void groupStateChanged(AvahiEntryGroup* group, int state);
    void serviceEvent(int interface, int protocol, int event, const char* name, const char* type, const char* domain);
    void serviceResolved(const QString& name, int interface, int protocol, const QHostAddress& address, quint16 port,
        const QString& fingerprint);

private:
    bool ensureClient();
    void registerService();
    void fail(const QString& reason);
    // The browser failed: dropped, and told as a browse failure (retried by the caller).
    void browseFail(const QString& reason);
    void publishResults();

    struct Instance {
        PeerService service;
        bool resolved = false;
    };

    std::unique_ptr<AvahiQtPoll> m_poll;
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
    AvahiServiceBrowser* m_browser = nullptr;
    QString m_name;
    quint16 m_port = 0;
    QString m_fingerprint;
    bool m_advertising = false;
    // Every (interface, protocol) sighting of a name; a name leaves the
    // results when its last sighting is removed.
    QHash<QString, QSet<quint64>> m_sightings;
    QHash<QString, Instance> m_instances;
    QList<PeerService> m_results;
};

#pragma once

#include "sync/peer/PeerDiscovery.h"

#include <QFileSystemWatcher>
#include <QTimer>

// Discovery through a folder that instances on one machine share: each
// advertisement is a small JSON file named after its instance, pointing at
// 127.0.0.1 and its port. A watcher and a short poll notice changes. A
// folder made here is the user's alone; one that is there already is shared
// as it is, its mode left alone.
class DirectoryPeerDiscovery : public PeerDiscovery {
    Q_OBJECT
public:
    explicit DirectoryPeerDiscovery(QString folder, QObject* parent = nullptr);
    ~DirectoryPeerDiscovery() override;

    QHostAddress listenAddress() const override;
    void advertise(const QString& name, quint16 port, const QString& shortFingerprint) override;
    void browse() override;
    void stop() override;

    const QString& folder() const { return m_folder; }
    // Instance names that can stand as a file name here.
    static bool isSafeName(const QString& name);

private:
    void rescan();
    QString fileFor(const QString& name) const;

    QString m_folder;
    QString m_advertised;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QList<PeerService> m_results;
    bool m_browsing = false;
};

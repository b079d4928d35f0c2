#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

// A service of our type that discovery reports.
struct PeerService {
    QString name;
    QHostAddress address;
    quint16 port = 0;
    // The TXT value "fp"; empty when the service has none.
    QString shortFingerprint;
    friend bool operator==(const PeerService&, const PeerService&) = default;
};

// Advertises this installation's listener and browses for the others, the
// way mDNS-SD does. Two backends: Avahi on the network, and a shared folder
// for instances on one machine (mDNS ignores loopback).
class PeerDiscovery : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PeerDiscovery() override;

    // The address the listener binds to for this backend.
    virtual QHostAddress listenAddress() const = 0;
    // Advertises `name` on `port` with the short fingerprint in its TXT
    // record; `registered` tells the name it got.
    virtual void advertise(const QString& name, quint16 port, const QString& shortFingerprint) = 0;
    // Starts reporting `resultsChanged`.
    virtual void browse() = 0;
    // Withdraws the advertisement and stops browsing.
    virtual void stop() = 0;

signals:
    void registered(const QString& name);
    // The full current set, each time it changes.
    void resultsChanged(const QList<PeerService>& services);
    // The backend cannot work (no daemon, folder not usable); it is stopped.
    void failed(const QString& reason);
    // Browsing failed; the advertisement stands and `browse` may be called again.
    void browseFailed(const QString& reason);
};

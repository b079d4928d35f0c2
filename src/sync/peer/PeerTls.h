#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

class QSslSocket;

namespace peer {

// TLS 1.2 with the one pre-shared-key suite PSK-AES128-GCM-SHA256 and no
// certificate: only a peer that holds the account's key completes the
// handshake. Empty when the TLS backend lacks the suite.
std::optional<QSslConfiguration> tlsConfiguration();
// Sets up a socket of either side: the configuration, the key (offered by a
// client, checked against the identity by a server), a bounded read buffer,
// no delay and keepalive.
void prepareSocket(QSslSocket& socket, const QSslConfiguration& configuration, const QByteArray& psk);
// TCP options once the socket has a descriptor.
void tuneSocket(QSslSocket& socket);

} // namespace peer

// A TCP listener that hands each accepted descriptor on, so the service can
// wrap it in its own TLS socket and count it against its limit before any
// handshake work.
class PeerListener : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

signals:
    void incoming(qintptr descriptor);

protected:
    void incomingConnection(qintptr descriptor) override { emit incoming(descriptor); }
};

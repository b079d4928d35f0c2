/*
 * Sets up the TLS sockets that peers talk over, where a shared key stands in for certificates.
 * `tlsConfiguration` yields settings that many sockets can share. `prepareSocket` puts them on one
 * socket and must run before its handshake, since the key is handed over from a signal raised
 * during it. `tuneSocket` waits for a descriptor.
 */
#include "sync/peer/PeerTls.h"

#include "sync/peer/PeerProtocol.h"

#include <QSslCipher>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace peer {

std::optional<QSslConfiguration> tlsConfiguration()
{
    if (!QSslSocket::supportsSsl())
        return std::nullopt;
    const QSslCipher cipher(QStringLiteral("PSK-AES128-GCM-SHA256"), QSsl::TlsV1_2);
    if (cipher.isNull())
        return std::nullopt;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setProtocol(QSsl::TlsV1_2);
    c.setCiphers({ cipher });
    // No certificate exists on either side to verify; knowing the key is the proof.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    c.setCaCertificates({});
    return c;
}

void prepareSocket(QSslSocket& socket, const QSslConfiguration& configuration, const QByteArray& psk)
{
    socket.setSslConfiguration(configuration);
    socket.setReadBufferSize(maximumInboxBytes);
    // Call once per socket, as a second call would add a second handler. The key is captured by
    // value, so the caller's array may go.
    QObject::connect(&socket, &QSslSocket::preSharedKeyAuthenticationRequired, &socket,
        [&socket, psk](QSslPreSharedKeyAuthenticator* authenticator) {
            const QByteArray identity(pskIdentity);
            if (socket.mode() == QSslSocket::SslServerMode) {
                // Another identity gets no key, and so no handshake.
                if (authenticator->identity() != identity)
                    return;
            } else {
                authenticator->setIdentity(identity);
            }
            authenticator->setPreSharedKey(psk);
        });
}

void tuneSocket(QSslSocket& socket)
{
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return;
    // A silent, dead peer is dropped after about 30 + 3 × 10 = 60 seconds.
    const int idle = 30, interval = 10, probes = 3;
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

} // namespace peer

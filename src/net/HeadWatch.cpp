#include "net/HeadWatch.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <QThread>
#include <chrono>
#include <cstddef>
#include <dirent.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
// After the C library's socket headers: the kernel's tcp_info, which tells
// the bytes a connection has received.
#include <linux/tcp.h>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace net {

namespace {

    qint64 nowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    QString peerKey(const QString& host, int port) { return host + QLatin1Char(':') + QString::number(port); }

    int portOf(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

    // A socket of this process that is connected over TCP.
    struct OpenSocket {
        int fd = -1;
        quint64 inode = 0;
        QHostAddress peer;
        int port = 0;
        quint64 received = 0;
    };

    std::vector<OpenSocket> openSockets()
    {
        std::vector<OpenSocket> sockets;
        DIR* dir = opendir("/proc/self/fd");
        if (!dir)
            return sockets;
        const int own = dirfd(dir);
        while (const dirent* entry = readdir(dir)) {
            bool ok = false;
            const int fd = QByteArray(entry->d_name).toInt(&ok);
            if (!ok || fd == own)
                continue;
            struct stat st { };
            if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
                continue;
            sockaddr_storage address {};
            socklen_t length = sizeof address;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                continue;
            int port = 0;
            if (address.ss_family == AF_INET)
                port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
            else if (address.ss_family == AF_INET6)
                port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
            else
                continue;
            tcp_info info {};
            socklen_t infoLength = sizeof info;
            if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0
                || infoLength < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
                continue;
            sockets.push_back({ fd, quint64(st.st_ino), QHostAddress(reinterpret_cast<const sockaddr*>(&address)), port,
                quint64(info.tcpi_bytes_received) });
        }
        closedir(dir);
        return sockets;
    }

    // An address as text, an IPv4 one mapped into IPv6 as itself.
    QString addressKey(const QHostAddress& address, int port)
    {
        bool v4 = false;
        const quint32 ip = address.toIPv4Address(&v4);
        return (v4 ? QHostAddress(ip).toString() : address.toString()) + QLatin1Char('#') + QString::number(port);
    }

    bool matches(const QList<QHostAddress>& addresses, const QHostAddress& peer)
    {
        for (const QHostAddress& address : addresses)
            if (address.isEqual(peer, QHostAddress::ConvertV4MappedToIPv4))
                return true;
        return false;
    }

} // namespace

HeadWatch& HeadWatch::shared()
{
    // Lives as long as the process: requests on any thread may use it.
    static HeadWatch* watch = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        watch = new HeadWatch;
        if (QCoreApplication* app = QCoreApplication::instance())
            watch->moveToThread(app->thread());
    });
    return *watch;
}

HeadWatch::HeadWatch()
    : m_timer(this)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HeadWatch::tick);
}

quint64 HeadWatch::awaitHead(const QUrl& url, QObject* context, std::function<void()> cut)
{
    const int port = portOf(url);
    quint64 token = 0;
    {
        QMutexLocker lock(&m_mutex);
        token = ++m_next;
        m_entries[token] = { url.host().toLower(), port, true, 0, context, std::move(cut) };
    }
    wake();
    return token;
}

void HeadWatch::headArrived(quint64 token)
{
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_entries.find(token); it != m_entries.end()) {
        it->second.awaiting = false;
        m_headsSinceTick.insert(peerKey(it->second.host, it->second.port));
    }
}

void HeadWatch::awaitHeadAgain(quint64 token)
{
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_entries.find(token); it != m_entries.end())
        it->second.awaiting = true;
}

void HeadWatch::ended(quint64 token, bool headless)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.find(token);
    if (it == m_entries.end())
        return;
    if (!headless || !it->second.awaiting) {
        m_entries.erase(it);
        return;
    }
    it->second.droppedUntilMs = nowMs() + droppedWatchMs;
    it->second.context = nullptr;
    it->second.cut = nullptr;
}

int HeadWatch::cutsOf(const QUrl& url)
{
    QMutexLocker lock(&m_mutex);
    return m_cuts.value(peerKey(url.host().toLower(), portOf(url)));
}

void HeadWatch::wake()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_timer.isActive())
                m_timer.start();
        },
        thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void HeadWatch::resolve(const QString& host)
{
    QHostAddress literal;
    QList<QHostAddress> addresses;
    if (literal.setAddress(host))
        addresses = { literal };
    else if (host == QLatin1String("localhost"))
        addresses = { QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6) };
    if (!addresses.isEmpty()) {
        for (auto it = m_peers.begin(); it != m_peers.end(); ++it)
            if (it.key().startsWith(host + QLatin1Char(':')))
                it->addresses = addresses;
        return;
    }
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it)
        if (it.key().startsWith(host + QLatin1Char(':')))
            it->resolving = true;
    // From Qt's cache when its network thread has just looked the name up.
    QHostInfo::lookupHost(host, this, [this, host](const QHostInfo& info) {
        for (auto it = m_peers.begin(); it != m_peers.end(); ++it)
            if (it.key().startsWith(host + QLatin1Char(':'))) {
                it->addresses = info.addresses();
                it->resolving = false;
            }
    });
}

void HeadWatch::tick()
{
    // Per address: whether every request to it still waits for its head.
    QHash<QString, bool> headless;
    QHash<QString, QPair<QString, int>> hosts;
    QSet<QString> headsCame;
    {
        QMutexLocker lock(&m_mutex);
        headsCame = std::exchange(m_headsSinceTick, {});
        const qint64 now = nowMs();
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.droppedUntilMs && it->second.droppedUntilMs < now) {
                it = m_entries.erase(it);
                continue;
            }
            const QString key = peerKey(it->second.host, it->second.port);
            hosts.insert(key, { it->second.host, it->second.port });
            headless[key] = headless.value(key, true) && it->second.awaiting && !headsCame.contains(key);
            ++it;
        }
        if (m_entries.empty())
            m_timer.stop();
    }
    for (auto it = m_peers.begin(); it != m_peers.end();)
        it = hosts.contains(it.key()) ? std::next(it) : m_peers.erase(it);

    QList<QString> watched;
    // Addresses (with their port) that an answer with its head may be coming
    // from: another host name can share the address, so its sockets may
    // carry that answer's body.
    QSet<QString> answering;
    for (auto it = headless.cbegin(); it != headless.cend(); ++it) {
        Peer& peer = m_peers[it.key()];
        if (peer.addresses.isEmpty() && !peer.resolving)
            resolve(hosts.value(it.key()).first);
        if (!it.value()) {
            // A head came (maybe of a request that has ended since), so the
            // bytes to this address so far may be an answer's body.
            peer.sockets.clear();
            for (const QHostAddress& address : std::as_const(peer.addresses))
                answering.insert(addressKey(address, hosts.value(it.key()).second));
            continue;
        }
        if (!peer.addresses.isEmpty())
            watched << it.key();
    }
    if (watched.isEmpty())
        return;

    // Per address: its sockets, and whether one of them is carrying a head
    // past the limit.
    QSet<QString> endless;
    QHash<QString, QList<QPair<int, quint64>>> seen;
    for (const OpenSocket& socket : openSockets()) {
        if (answering.contains(addressKey(socket.peer, socket.port)))
            continue;
        for (const QString& key : std::as_const(watched)) {
            Peer& peer = m_peers[key];
            if (socket.port != hosts.value(key).second || !matches(peer.addresses, socket.peer))
                continue;
            seen[key] << qMakePair(socket.fd, socket.inode);
            const auto known = peer.sockets.find(socket.inode);
            if (known == peer.sockets.end()) {
                peer.sockets.insert(socket.inode, { socket.received, 0 });
                continue;
            }
            Socket& s = *known;
            // Over the limit at three looks in a row with no head told
            // meanwhile, so a head that came with a large body just before
            // it was told is let be. A look that sees no growth counts too:
            // Qt's thread reads one connection at a time, and a loaded
            // machine gives it little.
            const bool over = socket.received - s.baseline > quint64(headLimit);
            s.overTicks = over ? s.overTicks + 1 : 0;
            if (s.overTicks >= 3)
                endless.insert(key);
        }
    }
    for (const QString& key : std::as_const(watched)) {
        Peer& peer = m_peers[key];
        QSet<quint64> inodes;
        for (const auto& [fd, inode] : seen.value(key))
            inodes.insert(inode);
        for (auto it = peer.sockets.begin(); it != peer.sockets.end();)
            it = inodes.contains(it.key()) ? std::next(it) : peer.sockets.erase(it);
    }
    // Every connection to that address carries a head or waits for one: Qt's
    // thread, once free of one, would be held by the next, also by one whose
    // head has stopped coming while Qt read another.
    for (const QString& key : std::as_const(endless))
        cutPeer(key, seen.value(key));
}

void HeadWatch::cutPeer(const QString& key, const QList<QPair<int, quint64>>& sockets)
{
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> cuts;
    {
        QMutexLocker lock(&m_mutex);
        ++m_cuts[key];
        for (const auto& [token, entry] : m_entries)
            if (entry.awaiting && !entry.droppedUntilMs && peerKey(entry.host, entry.port) == key)
                cuts.emplace_back(entry.context, entry.cut);
    }
    // The requests are aborted first, so Qt's thread, once free, drops them
    // rather than sending them again on a new connection.
    for (auto& [context, cut] : cuts) {
        if (!context || !cut)
            continue;
        if (context->thread() == QThread::currentThread())
            cut();
        else
            QMetaObject::invokeMethod(context, cut, Qt::QueuedConnection);
    }
    for (const auto& [fd, inode] : sockets) {
        // Still the same socket: the descriptor may have been closed and reused.
        struct stat st { };
        if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) && quint64(st.st_ino) == inode)
            ::shutdown(fd, SHUT_RDWR);
        m_peers[key].sockets.remove(inode);
    }
    qCWarning(lcNet).noquote() << QStringLiteral("[Net] cut off an answer whose head did not end, from %1")
                                      .arg(key.section(QLatin1Char(':'), 0, -2));
}

} // namespace net

#include "net/UnseenGuard.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstddef>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <optional>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace net {

namespace {

    // How often a transfer whose connection libcurl is still reading is
    // looked at from outside the network thread.
    constexpr std::chrono::milliseconds kWatchEvery { 100 };
    // Rounds with nothing under way before the watchdog sleeps for good.
    constexpr int kIdleRounds = 10;

    // The bytes the connection on `s` has taken from the kernel so far:
    // received less those still waiting to be read. None where the kernel
    // does not tell (no TCP, an older kernel).
    std::optional<qint64> bytesReadFrom(curl_socket_t s)
    {
        tcp_info info {};
        socklen_t length = sizeof info;
        if (getsockopt(s, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
            || length < socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
            return std::nullopt;
        int unread = 0;
        if (ioctl(s, FIONREAD, &unread) != 0)
            return std::nullopt;
        return qint64(info.tcpi_bytes_received) - unread;
    }

    // An address as libcurl writes it (CURLINFO_PRIMARY_IP), and its port.
    std::optional<std::pair<QByteArray, long>> addressOf(const sockaddr_storage& address)
    {
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                return std::pair(QByteArray(text), long(ntohs(in->sin_port)));
        } else if (address.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
            if (inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text))
                return std::pair(QByteArray(text), long(ntohs(in->sin6_port)));
        }
        return std::nullopt;
    }

} // namespace

void UnseenGuard::start()
{
    std::lock_guard lock(m_mutex);
    m_quit = false;
    m_underWay = false;
    m_asleep = false;
    m_performing = false;
    m_watched.clear();
    m_thread = std::thread([this] { watch(); });
}

void UnseenGuard::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

curl_socket_t UnseenGuard::open(int family, int type, int protocol)
{
    const curl_socket_t s = socket(family, type | SOCK_CLOEXEC, protocol);
    if (s != CURL_SOCKET_BAD)
        m_sockets.emplace(s, Socket {});
    return s;
}

int UnseenGuard::close(curl_socket_t s)
{
    {
        // Never cut later by number, when another socket may have it.
        std::lock_guard lock(m_mutex);
        std::erase_if(m_watched, [s](const Watched& watched) { return watched.socket == s; });
    }
    m_sockets.erase(s);
    return ::close(s);
}

curl_socket_t UnseenGuard::socketOf(CURL* easy)
{
    long localPort = 0;
    long peerPort = 0;
    char* localIp = nullptr;
    char* peerIp = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_LOCAL_PORT, &localPort) != CURLE_OK || !localPort
        || curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &peerPort) != CURLE_OK
        || curl_easy_getinfo(easy, CURLINFO_LOCAL_IP, &localIp) != CURLE_OK || !localIp
        || curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &peerIp) != CURLE_OK || !peerIp)
        return CURL_SOCKET_BAD;
    for (auto& [s, socket] : m_sockets) {
        if (!socket.known) {
            sockaddr_storage local {};
            sockaddr_storage peer {};
            socklen_t localLength = sizeof local;
            socklen_t peerLength = sizeof peer;
            if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) != 0
                || getpeername(s, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
                continue; // not connected yet
            const auto localAddress = addressOf(local);
            const auto peerAddress = addressOf(peer);
            if (!localAddress || !peerAddress)
                continue;
            socket
                = Socket { true, localAddress->first, localAddress->second, peerAddress->first, peerAddress->second };
        }
        if (socket.localPort == localPort && socket.peerPort == peerPort && socket.localIp == localIp
            && socket.peerIp == peerIp)
            return s;
    }
    return CURL_SOCKET_BAD;
}

bool UnseenGuard::flooded(UnseenCount& count, CURL* easy, bool paused)
{
    if (!easy || paused) {
        // Read nothing while paused; the count begins again after.
        count.socket = CURL_SOCKET_BAD;
        return false;
    }
    const curl_socket_t s = socketOf(easy);
    const std::optional<qint64> read = s == CURL_SOCKET_BAD ? std::nullopt : bytesReadFrom(s);
    if (!read)
        return false;
    if (s != count.socket || count.deliveries != count.after) {
        count.socket = s;
        count.after = count.deliveries;
        count.from = *read;
        return false;
    }
    return *read - count.from > limit;
}

void UnseenGuard::performing(bool begins, const std::vector<UnseenCount*>& watched, bool underWay)
{
    std::lock_guard lock(m_mutex);
    m_performing = begins;
    m_watched.clear();
    if (!begins)
        return;
    ++m_performs;
    for (UnseenCount* count : watched)
        if (count->socket != CURL_SOCKET_BAD)
            m_watched.push_back(Watched { count->socket, count, count->from, count->after });
    m_underWay = underWay;
    // Woken only from its sleep without end: between transfers close
    // together it goes on looking every round.
    if (underWay && m_asleep)
        m_wake.notify_all();
}

void UnseenGuard::setUnderWay(bool underWay)
{
    std::lock_guard lock(m_mutex);
    m_underWay = underWay;
    if (underWay && m_asleep)
        m_wake.notify_all();
}

void UnseenGuard::watch()
{
    // Named, so a look at the process tells it from Qt's threads (at most 15 characters).
    pthread_setname_np(pthread_self(), "quorent-guard");
    std::unique_lock lock(m_mutex);
    quint64 seen = 0;
    int idleRounds = kIdleRounds;
    while (!m_quit) {
        idleRounds = m_underWay ? 0 : idleRounds + 1;
        if (idleRounds > kIdleRounds) {
            // Nothing under way for a while: asleep until something is.
            m_asleep = true;
            m_wake.wait(lock, [this] { return m_quit || m_underWay; });
            m_asleep = false;
            idleRounds = 0;
            seen = m_performs;
            continue;
        }
        m_wake.wait_for(lock, kWatchEvery, [this] { return m_quit; });
        // The same perform still runs a whole round later.
        if (m_performing && m_performs == seen) {
            for (Watched& watched : m_watched) {
                const std::optional<qint64> read = bytesReadFrom(watched.socket);
                if (!read)
                    continue;
                const quint64 deliveries = watched.count->deliveries.load();
                if (deliveries != watched.after) {
                    watched.after = deliveries;
                    watched.from = *read;
                } else if (*read - watched.from > limit && !watched.count->cut.exchange(true)) {
                    // libcurl's next read fails, and the transfer ends as too large.
                    shutdown(watched.socket, SHUT_RDWR);
                }
            }
        }
        seen = m_performs;
    }
}

} // namespace net

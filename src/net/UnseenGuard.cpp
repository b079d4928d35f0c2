#include "net/UnseenGuard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <optional>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace net {

namespace {

    // How often a transfer whose connection libcurl is still reading is
    // looked at from outside the network thread.
    constexpr qint64 kWatchEveryNs = 100 * 1000 * 1000;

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
    m_performing = false;
    m_watched.clear();
    if (m_timer < 0)
        m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    m_thread = std::thread([this] { watch(); });
}

void UnseenGuard::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    // The watchdog wakes at once and sees it is to end.
    setTimer(1, false);
    if (m_thread.joinable())
        m_thread.join();
    if (m_timer >= 0) {
        ::close(m_timer);
        m_timer = -1;
    }
}

void UnseenGuard::setTimer(qint64 afterNs, bool periodic)
{
    if (m_timer < 0)
        return;
    const timespec after { time_t(afterNs / 1000000000), long(afterNs % 1000000000) };
    itimerspec when {};
    when.it_value = after;
    if (periodic)
        when.it_interval = after;
    timerfd_settime(m_timer, 0, &when, nullptr);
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
    // An attempt's connection closed under way: what it read unseen.
    if (const auto attempt = m_attempts.find(s); attempt != m_attempts.end())
        endAttempt(*attempt->second);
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

void UnseenGuard::beginAttempt(UnseenCount& count, CURL* easy)
{
    endAttempt(count);
    const curl_socket_t s = socketOf(easy);
    const std::optional<qint64> read = s == CURL_SOCKET_BAD ? std::nullopt : bytesReadFrom(s);
    if (!read)
        return;
    count.attemptSocket = s;
    count.attemptFrom = *read;
    count.attemptAfter = count.deliveries;
    m_attempts[s] = &count;
}

void UnseenGuard::endAttempt(UnseenCount& count)
{
    const curl_socket_t s = std::exchange(count.attemptSocket, CURL_SOCKET_BAD);
    if (s == CURL_SOCKET_BAD)
        return;
    m_attempts.erase(s);
    if (count.deliveries != count.attemptAfter)
        return;
    if (const std::optional<qint64> read = bytesReadFrom(s))
        count.unseenOfAttempt = *read - count.attemptFrom;
}

void UnseenGuard::forget(UnseenCount& count)
{
    std::erase_if(m_attempts, [&count](const auto& attempt) { return attempt.second == &count; });
    count.attemptSocket = CURL_SOCKET_BAD;
}

void UnseenGuard::performing(bool begins, const std::vector<UnseenCount*>& watched)
{
    std::lock_guard lock(m_mutex);
    m_performing = begins;
    m_watched.clear();
    if (!begins)
        return;
    for (UnseenCount* count : watched)
        if (count->socket != CURL_SOCKET_BAD)
            m_watched.push_back(Watched { count->socket, count, count->from, count->after });
    // A round from the latest perform's beginning: performs that follow
    // each other within a round never wake the watchdog, and the last of
    // them wakes it once, to find none running and clear the timer.
    setTimer(kWatchEveryNs, true);
}

void UnseenGuard::watch()
{
    // Named, so a look at the process tells it from Qt's threads (at most 15 characters).
    pthread_setname_np(pthread_self(), "quorent-guard");
    for (;;) {
        std::uint64_t expirations = 0;
        // Asleep until a perform has run a round (or the guard stops).
        if (::read(m_timer, &expirations, sizeof expirations) < 0 && errno != EINTR && errno != EAGAIN)
            return;
        std::lock_guard lock(m_mutex);
        if (m_quit)
            return;
        // The performs have returned: asleep until the next one begins.
        if (!m_performing) {
            setTimer(0, false);
            continue;
        }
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
}

} // namespace net

#pragma once

// The guard against bytes that reach no callback: a connection whose server
// sends what is neither head nor body (a chunk extension or trailers without
// end, HTTP/2 frames the client ignores, TLS padding) is read by libcurl for
// as long as the server keeps up, and never shows in the head or body
// counts. The guard counts what each transfer's connection takes from the
// kernel since the transfer's last head or body callback; past `limit` in a
// row the answer is too large. The network thread looks after each
// curl_multi_perform; a watchdog thread of its own looks while one runs
// long (libcurl may never return while the flood lasts) and cuts the
// connection, so libcurl's next read fails. The watchdog sleeps on a timer
// that each perform sets a round ahead as it begins: it wakes for a perform
// still running a round later, and once a round after the last perform of
// a run, never while the network thread waits (a silent server, nothing
// under way).
//
// Network thread only, but for UnseenCount::delivered() (the callbacks') and
// the watchdog's own thread.

#include <QByteArray>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net {

// One transfer's count.
struct UnseenCount {
    // A head or body callback ran.
    void delivered() { ++deliveries; }
    // A new attempt of the transfer (a new handle): counted afresh.
    void reset()
    {
        socket = CURL_SOCKET_BAD;
        cut = false;
        attemptSocket = CURL_SOCKET_BAD;
        unseenOfAttempt = 0;
    }

    std::atomic<quint64> deliveries { 0 };
    // Where the count began: on which socket, after how many callbacks, at
    // how many bytes read from it.
    curl_socket_t socket = CURL_SOCKET_BAD;
    quint64 after = 0;
    qint64 from = 0;
    // The watchdog cut the connection for what reached no callback.
    std::atomic<bool> cut { false };
    // What the connection of the request's attempt read that reached no
    // callback, from the request on: counted on `attemptSocket` from
    // `attemptFrom` while it is open, kept in `unseenOfAttempt` once the
    // attempt ends (libcurl closes it, or goes to send the request again).
    curl_socket_t attemptSocket = CURL_SOCKET_BAD;
    qint64 attemptFrom = 0;
    quint64 attemptAfter = 0;
    qint64 unseenOfAttempt = 0;
};

class UnseenGuard {
public:
    // Bytes in a row with no callback, bounded as a head is.
    static constexpr qint64 limit = 256 * 1024;

    UnseenGuard() = default;
    ~UnseenGuard() { stop(); }
    UnseenGuard(const UnseenGuard&) = delete;
    UnseenGuard& operator=(const UnseenGuard&) = delete;

    void start();
    void stop();

    // libcurl's socket callbacks: the sockets are known by number, for what
    // their connections read.
    curl_socket_t open(int family, int type, int protocol);
    int close(curl_socket_t socket);

    // The socket `easy`'s connection uses now; CURL_SOCKET_BAD when unknown.
    curl_socket_t socketOf(CURL* easy);

    // After a perform: whether the transfer's connection has read more than
    // `limit` since its last callback (and begins the count where it does not).
    bool flooded(UnseenCount& count, CURL* easy, bool paused);

    // An attempt's request goes on the connection `easy` uses now: what
    // that connection reads unseen from here on is the attempt's.
    void beginAttempt(UnseenCount& count, CURL* easy);
    // The attempt has ended (libcurl goes to send the request again):
    // unseenOfAttempt holds what its connection read unseen.
    void endAttempt(UnseenCount& count);
    // The transfer of `count` has ended.
    void forget(UnseenCount& count);

    // Before (begins) and after each curl_multi_perform: `watched` are the
    // counts of the transfers under way and not paused.
    void performing(bool begins, const std::vector<UnseenCount*>& watched);

private:
    void watch();
    // Wakes the watchdog `afterNs` from now, and again each round while
    // `periodic`; 0 clears the timer. Under m_mutex (but in stop()).
    void setTimer(qint64 afterNs, bool periodic);

    struct Socket {
        bool known = false;
        QByteArray localIp;
        long localPort = 0;
        QByteArray peerIp;
        long peerPort = 0;
    };
    std::unordered_map<curl_socket_t, Socket> m_sockets;
    // The attempt on each socket, for what it read when it closes.
    std::unordered_map<curl_socket_t, UnseenCount*> m_attempts;

    // What the watchdog looks at, under its mutex: the transfers of the
    // perform under way, with their sockets and where their counts began.
    struct Watched {
        curl_socket_t socket;
        UnseenCount* count;
        qint64 from;
        quint64 after;
    };
    std::mutex m_mutex;
    std::thread m_thread;
    // What the watchdog sleeps on (a timerfd).
    int m_timer = -1;
    // The watchdog is to end.
    bool m_quit = false;
    bool m_performing = false;
    std::vector<Watched> m_watched;
};

} // namespace net

#pragma once

// Ends answers whose head never ends.
//
// Qt 6.4 reads an answer's head byte by byte, with no bound on its size, and
// tells nothing until the head is whole. Over plain HTTP (loopback only here)
// its network thread reads straight from the socket and does not return to
// its event loop while the server keeps sending: an abort never reaches it,
// the head grows in memory, and destroying its network access manager waits
// on that thread. So the watch looks at the sockets themselves: while every
// request to an address is still waiting for its head, a connection to that
// address that has received more than headLimit since is carrying a head
// without end. Those requests are cut (their `cut` runs) and the connections
// are shut down under Qt's feet, which ends the read it is stuck in.
//
//     const quint64 token = HeadWatch::shared().awaitHead(url, client, [] { ... abort ... });
//     HeadWatch::shared().headArrived(token);        // metaDataChanged
//     HeadWatch::shared().awaitHeadAgain(token);     // a redirect followed
//     HeadWatch::shared().ended(token, headless);     // finished or dropped
//
// Thread-safe; the watch itself runs on the application's thread.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>

namespace net {

class HeadWatch : public QObject {
public:
    // The most an answer's head may take (as browsers allow).
    static constexpr qint64 headLimit = 256 * 1024;
    // How often the sockets are looked at while a head is awaited.
    static constexpr int intervalMs = 200;
    // How long the address of a request dropped before its head came is
    // still watched: its connection may be reading a head without end, or
    // start to once Qt's thread is free of another.
    static constexpr int droppedWatchMs = 30000;

    static HeadWatch& shared();

    // A request to `url` now waits for its answer's head. `cut` runs on
    // `context`'s thread when its head is found to be without end.
    quint64 awaitHead(const QUrl& url, QObject* context, std::function<void()> cut);
    void headArrived(quint64 token);
    // A redirect was followed: a new head is awaited.
    void awaitHeadAgain(quint64 token);
    // The request ended; `headless` when no head had come.
    void ended(quint64 token, bool headless);
    // How many times answers from `url`'s host and port have been cut.
    int cutsOf(const QUrl& url);

private:
    struct Entry {
        QString host;
        int port = 0;
        bool awaiting = true;
        // Set once the request has ended without its head: watched until then.
        qint64 droppedUntilMs = 0;
        QPointer<QObject> context;
        std::function<void()> cut;
    };
    struct Socket {
        quint64 baseline = 0;
        int overTicks = 0;
    };
    struct Peer {
        QList<QHostAddress> addresses;
        bool resolving = false;
        // Keyed by the socket's inode.
        QHash<quint64, Socket> sockets;
    };

    HeadWatch();
    void wake();
    void tick();
    void resolve(const QString& host);
    // Cuts the requests to that address and shuts its sockets (descriptor, inode) down.
    void cutPeer(const QString& key, const QList<QPair<int, quint64>>& sockets);

    QMutex m_mutex;
    quint64 m_next = 0;
    std::map<quint64, Entry> m_entries;
    // Addresses that a head came from since the last look.
    QSet<QString> m_headsSinceTick;
    QHash<QString, int> m_cuts;
    // Keyed by host and port; touched on the watch's thread only.
    QHash<QString, Peer> m_peers;
    QTimer m_timer;
};

} // namespace net

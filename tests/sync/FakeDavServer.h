/*
 * Answers WebDAV requests over real sockets, so a client under test goes through actual HTTP.
 * Bytes gather in a buffer per connection until a request is whole; it is then logged in
 * `requests`, offered to `hostile`, then to `fault`, and reaches the built-in handling of files
 * and collections when neither hook answers. A request that a hook answers is thus logged but
 * leaves the stored files as they were, unless the hook changes them itself. The work is done in
 * slots, so the event loop of the owning thread must run for an answer to come.
 */
#pragma once

// A small WebDAV server in the test's own process, on 127.0.0.1: files in
// memory with numbered ETags, conditional PUT and DELETE, MKCOL and
// PROPFIND (Depth 1). Faults are set per request with `fault`: any answer
// can be replaced, or cut off in the middle of its body.

#include "support/HostileHttp.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <optional>

class FakeDavServer : public QObject {
public:
    struct Request {
        QByteArray method;
        // Percent-decoded, so tests and the stored paths compare as plain text. A query, if sent,
        // stays part of it.
        QString path;
        // Keyed by the lower-case name, so look-ups must use lower case too. A header sent twice
        // keeps its last value.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    struct Response {
        int status = 200;
        // Content-Length and Connection are added by read() and do not belong here.
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Announce the whole body, send half of it and close.
        bool dropMidBody = false;
    };

    // Returns an answer to send instead of the normal one; none: normal.
    std::function<std::optional<Response>(const Request&)> fault;
    // Returns a hostile answer's switch (support/HostileHttp.h) for a
    // request; none: the fault or the normal answer.
    std::function<std::optional<QJsonObject>(const Request&)> hostile;
    // Appended before the hooks run, so a hook that calls count() already finds the current
    // request in it: during the first PUT, count("PUT") is 1.
    QList<Request> requests;
    // What reached the other host a hostile redirect points at.
    QList<QByteArray> trapReceived() const { return m_trap.received(); }
    // Bytes a huge or endless answer wrote.
    qint64 hostileSentBytes() const { return *m_hostileSent; }

    // `address`: 127.0.0.2 stands for another host.
    explicit FakeDavServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        // Port 0 lets the system pick a free one, so servers running side by side do not collide;
        // url() reads the choice back.
        m_server.listen(address, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
        // PUT and MKCOL ask for the parent collection: without the root, a PUT of /a.json would
        // get 409.
        m_collections.insert(QStringLiteral("/"));
    }

    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        // The path goes in last, so a sequence such as %20 in it is not taken for a place marker
        // by a later arg().
        return QUrl(QStringLiteral("http://%1:%2%3")
                        .arg(m_server.serverAddress().toString())
                        .arg(m_server.serverPort())
                        .arg(path));
    }
    // A collection that is there before any client comes, as an account's home.
    void makeCollection(const QString& path) { m_collections.insert(path); }
    // One counter serves the tags of all files, so writing the same bytes again still changes the
    // ETag: the first put gives 1, the next 2, whatever the path. The parent collection is not
    // asked for here, unlike in a PUT request.
    void putFile(const QString& path, const QByteArray& body) { m_files[path] = { body, ++m_nextTag }; }
    // Empty for an unknown path as well as for an empty file.
    QByteArray file(const QString& path) const { return m_files.value(path).first; }
    int count(const QByteArray& method, const QString& pathPrefix = {}) const
    {
        int n = 0;
        for (const Request& r : requests)
            if (r.method == method && r.path.startsWith(pathPrefix))
                ++n;
        return n;
    }

private:
    // Runs anew whenever bytes arrive. Until the headers and the announced body are there it
    // returns early and parses from the start next time, so an unfinished request has no effect.
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        // Lines end in CR LF; the CR left over by this split goes with trimmed() below.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = QUrl::fromPercentEncoding(first.value(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing Content-Length reads as 0, so a plain GET is complete at its blank line. The 4
        // below is CR LF CR LF: with headers ending at byte 100 and a length of 20, the request is
        // whole at 124 bytes.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // `buffer` refers into this hash and dangles from here on, so the body is copied out
        // first.
        m_buffers.remove(socket);
        requests.append(request);
        if (const std::optional<QJsonObject> how = hostile ? hostile(request) : std::nullopt) {
            // Gets the target as it stood in the request line, still encoded, not the decoded
            // request.path.
            hostile::answer(socket, *how, first.value(1), m_trap.base(), m_hostileSent);
            return;
        }
        // Asked before handle(), so a replaced PUT stores nothing. A test of a write whose answer
        // got lost has to store the file in its hook.
        std::optional<Response> response = fault ? fault(request) : std::nullopt;
        if (!response)
            response = handle(request);
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response->status) + " X\r\n";
        for (const auto& [name, value] : response->headers)
            out += name + ": " + value + "\r\n";
        // The full size is announced even when the body is cut, which is how the client can tell:
        // of 101 bytes, 50 are sent.
        out += "Content-Length: " + QByteArray::number(response->body.size()) + "\r\nConnection: close\r\n\r\n";
        if (response->dropMidBody) {
            out += response->body.left(response->body.size() / 2);
            // abort() throws away what is still queued, so it waits until the half body has been
            // written out.
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->abort();
            });
            socket->write(out);
            return;
        }
        out += response->body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    // The result keeps its trailing slash: "/a/b.json" and "/a/b/" both give "/a/", and "/a/"
    // gives "/". The root gives an empty string.
    static QString parentOf(const QString& path)
    {
        QString p = path.endsWith(u'/') ? path.chopped(1) : path;
        return p.left(p.lastIndexOf(u'/') + 1);
    }
    // The quotes are part of the tag, as in the headers it is compared with. An unknown path gives
    // "0", which no file has, since tags start at 1.
    QByteArray etagOf(const QString& path) const { return '"' + QByteArray::number(m_files.value(path).second) + '"'; }

    Response handle(const Request& r)
    {
        const QByteArray ifMatch = r.headers.value("if-match");
        const bool exists = m_files.contains(r.path);
        if (r.method == "GET" || r.method == "HEAD") {
            if (!exists)
                return { 404, {}, {} };
            return { 200, { { "ETag", etagOf(r.path) }, { "Content-Type", "application/json" } },
                r.method == "GET" ? m_files.value(r.path).first : QByteArray() };
        }
        if (r.method == "PUT") {
            if (!m_collections.contains(parentOf(r.path)))
                return { 409, {}, {} };
            // If-None-Match: * means create, never replace; If-Match means replace just that
            // version. With the file at "3", a PUT that names "2" gets 412, and so does any
            // If-Match where no file exists. With neither header, PUT overwrites.
            if ((r.headers.value("if-none-match") == "*" && exists)
                || (!ifMatch.isEmpty() && (!exists || etagOf(r.path) != ifMatch)))
                return { 412, {}, {} };
            putFile(r.path, r.body);
            // `exists` was read before the file was stored, so it still tells a replacement from a
            // creation.
            return { exists ? 204 : 201, {}, {} };
        }
        if (r.method == "DELETE") {
            // A missing file passes this test and ends in 404 below, whereas PUT answers 412 to
            // If-Match on a missing file.
            if (!ifMatch.isEmpty() && exists && etagOf(r.path) != ifMatch)
                return { 412, {}, {} };
            return { m_files.remove(r.path) ? 204 : 404, {}, {} };
        }
        if (r.method == "MKCOL") {
            if (m_collections.contains(r.path))
                return { 405, {}, {} };
            if (!m_collections.contains(parentOf(r.path)))
                return { 409, {}, {} };
            m_collections.insert(r.path);
            return { 201, {}, {} };
        }
        if (r.method == "PROPFIND") {
            if (!m_collections.contains(r.path))
                return { 404, {}, {} };
            QByteArray xml = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
            auto entry = [&](const QString& path, bool collection, const QByteArray& etag) {
                // Encoding all but the slash also keeps characters such as & and < out of the XML.
                xml += "<d:response><d:href>" + QUrl::toPercentEncoding(path, "/") + "</d:href><d:propstat><d:prop>";
                if (!etag.isEmpty())
                    xml += "<d:getetag>" + etag + "</d:getetag>";
                xml += collection ? "<d:resourcetype><d:collection/></d:resourcetype>" : "<d:resourcetype/>";
                xml += "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
            };
            entry(r.path, true, {});
            // Anything but 0, a missing Depth header included, lists one level. Files come in path
            // order from the QMap, collections in no fixed order from the QSet.
            if (r.headers.value("depth") != "0") {
                for (const QString& c : std::as_const(m_collections))
                    if (c != r.path && parentOf(c) == r.path)
                        entry(c, true, {});
                for (auto f = m_files.cbegin(); f != m_files.cend(); ++f)
                    if (parentOf(f.key()) == r.path)
                        entry(f.key(), false, etagOf(f.key()));
            }
            xml += "</d:multistatus>";
            return { 207, { { "Content-Type", "application/xml" } }, xml };
        }
        return { 405, {}, {} };
    }

    QTcpServer m_server;
    hostile::Trap m_trap;
    // Shared, so that an answer holding a copy can go on counting after this object is gone.
    std::shared_ptr<std::atomic<qint64>> m_hostileSent = std::make_shared<std::atomic<qint64>>(0);
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QMap<QString, std::pair<QByteArray, int>> m_files;
    // Paths with a trailing slash, the form parentOf() returns. One added without it would never
    // be found as a parent.
    QSet<QString> m_collections;
    int m_nextTag = 0;
};

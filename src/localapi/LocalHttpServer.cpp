#include "localapi/LocalHttpServer.h"

#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <sys/ioctl.h>

namespace {

// What a socket buffers of a request before it is looked at: a body the
// server will not take stays with the sender.
constexpr qint64 socketReadBuffer = 64 * 1024;
constexpr qsizetype maxChunkLine = 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 417:
        return "Expectation Failed";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Internal Server Error";
    }
}

QByteArray answerBytes(int status, const QByteArray& body, bool close, bool withBody)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + (close ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
    if (withBody)
        out += body;
    return out;
}

LocalApiResponse plainError(int status, const char* text)
{
    return LocalTaskApi::errorAnswer(status, QString::fromLatin1(text));
}

bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 32 || c >= 127 || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(ch))
            return false;
    }
    return true;
}

// Digits only, no sign, no overflow.
std::optional<qint64> parseLength(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool hasToken(const QByteArray& list, const char* token)
{
    for (const QByteArray& item : list.split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Answers leave at once: without this a long answer's last segment waits
// for the client's delayed acknowledgement.
class LowDelayTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        addPendingConnection(socket);
    }
};

} // namespace

struct LocalHttpServer::Connection {
    enum class State { head, body, chunkSize, chunkData, chunkEnd, trailers, closing };

    QTcpSocket* socket = nullptr;
    QTimer* timer = nullptr;
    State state = State::head;
    // Received and not yet taken apart.
    QByteArray buffer;
    LocalApiRequest request;
    // Bytes still to come of the body, or of the current chunk.
    qint64 remaining = 0;
    bool keepAlive = true;
    bool headMethod = false;
    qint64 discarded = 0;
    // In the head state: bytes of the head have come (or, on a new
    // connection, it is due), so its deadline runs.
    bool headBegun = true;
    // When it began to wait for a head, or to close.
    quint64 waitingSince = 0;
};

LocalHttpServer::LocalHttpServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

LocalHttpServer::~LocalHttpServer()
{
    for (Connection* c : std::as_const(m_connections)) {
        c->socket->disconnect(this);
        c->socket->abort();
        delete c;
    }
    m_connections.clear();
}

bool LocalHttpServer::listenOnLoopback(quint16 port, QString* error)
{
    auto* tcp = new LowDelayTcpServer(this);
    // Room for a burst of connections before they are accepted, so that a
    // client's is not dropped while slow ones arrive with it.
    tcp->setListenBacklogSize(1024);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = tcp->errorString();
        delete tcp;
        return false;
    }
    m_tcp = tcp;
    connect(tcp, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    return true;
}

quint16 LocalHttpServer::listeningPort() const { return m_tcp ? m_tcp->serverPort() : 0; }

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_tcp->nextPendingConnection()) {
        socket->setParent(this);
        if (m_connections.size() >= m_limits.maxConnections && !makeRoom()) {
            // Told why and let go; never read.
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(answerBytes(503, plainError(503, "too many connections").body, true, true));
            socket->disconnectFromHost();
            QTimer::singleShot(m_limits.lingerMs, socket, &QAbstractSocket::abort);
            continue;
        }
        socket->setReadBufferSize(socketReadBuffer);
        auto* c = new Connection;
        c->socket = socket;
        c->timer = new QTimer(socket);
        c->timer->setSingleShot(true);
        m_connections.insert(socket, c);
        connect(c->timer, &QTimer::timeout, this, [this, socket] { timedOut(socket); });
        connect(socket, &QIODevice::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { drop(socket); });
        waitForHead(*c, true);
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LocalHttpServer::readFrom(QTcpSocket* socket)
{
    Connection* c = m_connections.value(socket);
    if (!c)
        return;
    if (c->state == Connection::State::closing) {
        // The rest of a refused request: dropped unread, up to a bound.
        char sink[16 * 1024];
        qint64 got = 0;
        while ((got = socket->read(sink, sizeof sink)) > 0)
            c->discarded += got;
        if (c->discarded > m_limits.lingerBytes)
            socket->abort();
        return;
    }
    // A body keeps the connection alive as long as it moves; a head must be
    // whole by its deadline, however it trickles in.
    if (c->state != Connection::State::head)
        c->timer->start(m_limits.idleTimeoutMs);
    else if (!c->headBegun)
        waitForHead(*c, true);
    c->buffer += socket->readAll();
    advance(*c);
}

bool LocalHttpServer::advance(Connection& c)
{
    using State = Connection::State;
    for (;;) {
        switch (c.state) {
        case State::closing:
            return false;
        case State::head: {
            qsizetype start = 0;
            while (start < c.buffer.size() && (c.buffer.at(start) == '\r' || c.buffer.at(start) == '\n'))
                ++start;
            if (start > 0)
                c.buffer.remove(0, start);
            if (c.buffer.isEmpty())
                return true;
            const qsizetype crlf = c.buffer.indexOf("\r\n\r\n");
            const qsizetype lf = c.buffer.indexOf("\n\n");
            qsizetype end = crlf < 0 ? lf : lf < 0 ? crlf : std::min(crlf, lf);
            if (end < 0 || end > m_limits.maxHeadBytes) {
                if (c.buffer.size() > m_limits.maxHeadBytes) {
                    refuse(c, 431, plainError(431, "request head too large").body);
                    return false;
                }
                return true;
            }
            if (!parseHead(c, end))
                return false;
            break;
        }
        case State::body: {
            const qsizetype take = qsizetype(std::min<qint64>(c.remaining, c.buffer.size()));
            c.request.body.append(c.buffer.constData(), take);
            c.buffer.remove(0, take);
            c.remaining -= take;
            if (c.remaining > 0)
                return true;
            finishRequest(c);
            break;
        }
        case State::chunkSize:
        case State::chunkData:
        case State::chunkEnd:
        case State::trailers:
            if (!readChunked(c))
                return c.state != State::closing;
            break;
        }
    }
}

bool LocalHttpServer::parseHead(Connection& c, qsizetype headEnd)
{
    const QByteArray head = c.buffer.left(headEnd);
    c.buffer.remove(0, headEnd + (c.buffer.mid(headEnd, 4) == "\r\n\r\n" ? 4 : 2));
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    c.request = LocalApiRequest();
    c.headMethod = false;
    const QList<QByteArray> first = lines.value(0).split(' ');
    if (first.size() != 3 || !isToken(first[0]) || !first[1].startsWith('/')) {
        refuse(c, 400, plainError(400, "malformed request").body);
        return false;
    }
    const QByteArray& version = first[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        const int status = version.startsWith("HTTP/") ? 505 : 400;
        refuse(c, status, plainError(status, "HTTP/1.1 only").body);
        return false;
    }

    QByteArray authorization;
    bool sawAuthorization = false;
    std::optional<qint64> length;
    QByteArray transferEncoding;
    QByteArray connection;
    QByteArray expect;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A folded line or a name with space in it is refused, as the RFC asks.
        if (colon <= 0 || !isToken(line.left(colon))) {
            refuse(c, 400, plainError(400, "malformed header").body);
            return false;
        }
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "authorization") {
            if (!sawAuthorization)
                authorization = value;
            sawAuthorization = true;
        } else if (name == "content-length") {
            const auto parsed = parseLength(value);
            if (!parsed || (length && *length != *parsed)) {
                refuse(c, 400, plainError(400, "bad content-length").body);
                return false;
            }
            length = parsed;
        } else if (name == "transfer-encoding") {
            transferEncoding += (transferEncoding.isEmpty() ? "" : ",") + value;
        } else if (name == "connection") {
            connection += (connection.isEmpty() ? "" : ",") + value;
        } else if (name == "expect") {
            expect = value;
        }
    }
    const bool chunked = !transferEncoding.isEmpty();
    if (chunked && (length || transferEncoding.trimmed().compare("chunked", Qt::CaseInsensitive) != 0)) {
        refuse(c, length ? 400 : 501, plainError(length ? 400 : 501, "unsupported transfer-encoding").body);
        return false;
    }
    c.keepAlive = version == "HTTP/1.1" ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");
    c.headMethod = first[0] == "HEAD";
    const bool hasBody = chunked || (length && *length > 0);

    c.request.method = first[0];
    const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + first[1]);
    c.request.path = url.path(QUrl::FullyDecoded);
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& item : items)
        c.request.query.append(item);
    c.request.authorization = authorization;
    c.request.localPort = c.socket->localPort();
    if (m_headAnswer) {
        if (const std::optional<LocalApiResponse> answer = m_headAnswer(c.request)) {
            // The body, if one is on its way, is left unread.
            if (hasBody) {
                refuse(c, answer->status, answer->body);
                return false;
            }
            respond(c, *answer, !c.keepAlive);
            return c.state != Connection::State::closing;
        }
    }
    if (m_authorizer && !m_authorizer(c.request)) {
        // Without a body to skip the connection can serve the next request.
        if (hasBody) {
            refuse(c, 401, LocalTaskApi::unauthorized().body);
            return false;
        }
        respond(c, LocalTaskApi::unauthorized(), !c.keepAlive);
        return c.state != Connection::State::closing;
    }
    if (length && *length > m_limits.maxBodyBytes) {
        refuse(c, 413, LocalTaskApi::tooLarge().body);
        return false;
    }
    if (!expect.isEmpty()) {
        if (expect.compare("100-continue", Qt::CaseInsensitive) != 0) {
            refuse(c, 417, plainError(417, "unsupported expectation").body);
            return false;
        }
        if (hasBody && c.buffer.isEmpty())
            c.socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }

    if (chunked) {
        c.state = Connection::State::chunkSize;
    } else {
        c.remaining = length.value_or(0);
        c.request.body.reserve(qsizetype(c.remaining));
        c.state = Connection::State::body;
    }
    c.timer->start(m_limits.idleTimeoutMs);
    return true;
}

bool LocalHttpServer::readChunked(Connection& c)
{
    using State = Connection::State;
    switch (c.state) {
    case State::chunkSize: {
        const qsizetype eol = c.buffer.indexOf('\n');
        if (eol < 0) {
            if (c.buffer.size() > maxChunkLine)
                refuse(c, 400, plainError(400, "malformed chunk").body);
            return false;
        }
        QByteArray line = c.buffer.left(eol).trimmed();
        c.buffer.remove(0, eol + 1);
        if (const qsizetype semicolon = line.indexOf(';'); semicolon >= 0)
            line.truncate(semicolon);
        line = line.trimmed();
        bool ok = false;
        const qint64 size = line.size() <= 15 ? line.toLongLong(&ok, 16) : -1;
        if (!ok || size < 0 || line.startsWith('+') || line.startsWith('-')) {
            refuse(c, 400, plainError(400, "malformed chunk").body);
            return false;
        }
        // Counted as it is announced: an oversized body is refused before it comes.
        if (c.request.body.size() + size > m_limits.maxBodyBytes) {
            refuse(c, 413, LocalTaskApi::tooLarge().body);
            return false;
        }
        c.remaining = size;
        c.state = size == 0 ? State::trailers : State::chunkData;
        return true;
    }
    case State::chunkData: {
        const qsizetype take = qsizetype(std::min<qint64>(c.remaining, c.buffer.size()));
        c.request.body.append(c.buffer.constData(), take);
        c.buffer.remove(0, take);
        c.remaining -= take;
        if (c.remaining > 0)
            return false;
        c.state = State::chunkEnd;
        return true;
    }
    case State::chunkEnd: {
        if (c.buffer.startsWith("\r\n")) {
            c.buffer.remove(0, 2);
        } else if (c.buffer.startsWith('\n')) {
            c.buffer.remove(0, 1);
        } else if (c.buffer.isEmpty() || c.buffer == "\r") {
            return false;
        } else {
            refuse(c, 400, plainError(400, "malformed chunk").body);
            return false;
        }
        c.state = State::chunkSize;
        return true;
    }
    case State::trailers: {
        // Trailer lines are read and ignored, to the empty line.
        for (;;) {
            const qsizetype eol = c.buffer.indexOf('\n');
            if (eol < 0) {
                if (c.buffer.size() > m_limits.maxHeadBytes)
                    refuse(c, 431, plainError(431, "request head too large").body);
                return false;
            }
            const bool empty = c.buffer.left(eol).trimmed().isEmpty();
            c.buffer.remove(0, eol + 1);
            if (empty)
                break;
        }
        finishRequest(c);
        return true;
    }
    default:
        return false;
    }
}

void LocalHttpServer::finishRequest(Connection& c)
{
    const LocalApiRequest request = std::exchange(c.request, LocalApiRequest());
    const LocalApiResponse answer = m_handler(request);
    respond(c, answer, !c.keepAlive);
}

void LocalHttpServer::respond(Connection& c, const LocalApiResponse& answer, bool close)
{
    c.socket->write(answerBytes(answer.status, answer.body, close, !c.headMethod));
    if (close) {
        c.state = Connection::State::closing;
        c.waitingSince = ++m_waits;
        c.timer->start(m_limits.lingerMs);
        c.socket->disconnectFromHost();
        return;
    }
    c.state = Connection::State::head;
    // Bytes after the answered request are the next head begun.
    waitForHead(c, !c.buffer.isEmpty());
}

void LocalHttpServer::waitForHead(Connection& c, bool begun)
{
    c.headBegun = begun;
    c.waitingSince = ++m_waits;
    c.timer->start(begun ? m_limits.headTimeoutMs : m_limits.idleTimeoutMs);
}

int LocalHttpServer::requestsUnderWay() const
{
    int count = 0;
    for (const Connection* c : std::as_const(m_connections))
        if (c->state != Connection::State::head && c->state != Connection::State::closing)
            ++count;
    return count;
}

bool LocalHttpServer::makeRoom()
{
    // Only a connection waiting for a head, or closing, once its answer is out.
    const auto waiting = [](const Connection* c) {
        return (c->state == Connection::State::head || c->state == Connection::State::closing)
            && c->socket->bytesToWrite() == 0;
    };
    QSet<const QTcpSocket*> looked;
    for (;;) {
        Connection* oldest = nullptr;
        for (Connection* c : std::as_const(m_connections))
            if (waiting(c) && (!oldest || c->waitingSince < oldest->waitingSince))
                oldest = c;
        if (!oldest)
            return false;
        // A head may have come whole before the loop read it (a burst of
        // connections is accepted at once): what the system holds for the
        // connection is read first, and a request found goes on.
        QTcpSocket* socket = oldest->socket;
        if (oldest->state == Connection::State::head && !looked.contains(socket)) {
            looked.insert(socket);
            int held = 0;
            if (::ioctl(int(socket->socketDescriptor()), FIONREAD, &held) == 0 && held > 0) {
                socket->waitForReadyRead(0);
                continue;
            }
        }
        timedOut(socket);
        return true;
    }
}

void LocalHttpServer::refuse(Connection& c, int status, const QByteArray& body)
{
    c.socket->write(answerBytes(status, body, true, !c.headMethod));
    c.buffer.clear();
    c.request = LocalApiRequest();
    // Reading on lets the client see the answer before the connection goes;
    // the lingering is bounded in time and in bytes.
    c.state = Connection::State::closing;
    c.waitingSince = ++m_waits;
    c.timer->start(m_limits.lingerMs);
}

void LocalHttpServer::timedOut(QTcpSocket* socket)
{
    socket->abort();
    drop(socket);
}

void LocalHttpServer::drop(QTcpSocket* socket)
{
    if (Connection* c = m_connections.take(socket))
        delete c;
    socket->deleteLater();
}

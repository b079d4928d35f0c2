/*
 * Runs the local end of a browser sign-in: a small HTTP server on the loopback addresses takes the
 * provider's redirect and turns it into a signal. start() opens the listeners and makes the state
 * and PKCE pair that authorizationUrl() puts into the consent link, so it has to come first. A
 * connection goes from onNewConnection() to onReadyRead(), which gathers the request header, and
 * then to handle(), which checks path, m_pending and state in that order. m_pending falls before
 * the outcome is emitted, so one start() gives at most one codeReceived() or failed().
 */
#include "calendars/oauth/LoopbackSignIn.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcOAuthLoopback, "quorent.calendars.oauth", QtWarningMsg)

namespace {
// A browser's request line and headers fit well within this; more is not a browser.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
// Counted from the moment a connection is accepted, not from its last byte, so a slow sender is
// cut off too.
constexpr int kIdleMs = 10000;
const char* const kBufferProperty = "quorentRequest";

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray randomBytes(int count)
{
    // The bytes may start uninitialized because the loop overwrites each one; bounded(256) yields
    // 0 to 255.
    QByteArray bytes(count, Qt::Uninitialized);
    auto* generator = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes[i] = char(generator->bounded(256));
    return bytes;
}

QString htmlPage(const QString& text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Quorent</title></head>"
                          "<body><p>%1</p></body></html>")
        .arg(text.toHtmlEscaped());
}

// Both sides of a comparison of secrets take the same time whatever they hold.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // The loop indexes b by a's length, so unequal sizes must leave here.
    if (a.size() != b.size())
        return false;
    // Differences are collected instead of returning at the first one: 0x41 against 0x43 leaves
    // 0x02 in diff, and later equal bytes cannot clear it.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

namespace oauth {

Pkce Pkce::generate()
{
    Pkce pkce;
    pkce.verifier = base64Url(randomBytes(32));
    pkce.challenge = challengeFor(pkce.verifier);
    return pkce;
}

QByteArray Pkce::challengeFor(const QByteArray& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
}

QByteArray randomToken() { return base64Url(randomBytes(32)); }

// Only values are encoded, names go out as given: the pair ("a", "x y&z") becomes "a=x%20y%26z".
QByteArray formUrlEncoded(const QList<QPair<QString, QString>>& fields)
{
    QList<QByteArray> parts;
    for (const auto& [name, value] : fields)
        parts << name.toUtf8() + '=' + value.toUtf8().toPercentEncoding("!$'()*,;:@/?", {});
    return parts.join('&');
}

} // namespace oauth

LoopbackSignIn::LoopbackSignIn(QObject* parent)
    : QObject(parent)
    , m_pageText(tr("You can close this window and return to Quorent."))
{
}

LoopbackSignIn::~LoopbackSignIn() { stop(); }

bool LoopbackSignIn::start(quint16 port)
{
    // Closing the earlier listeners first frees their port, so the same fixed port can be bound
    // again.
    stop();
    m_error.clear();
    auto* v4 = new QTcpServer(this);
    if (!v4->listen(QHostAddress::LocalHost, port)) {
        m_error = v4->errorString();
        qCWarning(lcOAuthLoopback) << "[OAuth] Failed to start local server:" << m_error;
        delete v4;
        return false;
    }
    m_servers << v4;
    // Read back from the socket because port 0 lets the system choose. The IPv6 listener needs
    // this same number, as the redirect URI names a single port.
    m_port = v4->serverPort();
    // "localhost" may resolve to either family; without IPv6 the IPv4 one serves.
    auto* v6 = new QTcpServer(this);
    if (v6->listen(QHostAddress::LocalHostIPv6, m_port))
        m_servers << v6;
    else
        delete v6;
    for (QTcpServer* server : std::as_const(m_servers))
        connect(server, &QTcpServer::newConnection, this, [this, server] { onNewConnection(server); });
    // New values for each start make a late redirect from an earlier attempt fail the state
    // comparison.
    m_state = oauth::randomToken();
    m_pkce = oauth::Pkce::generate();
    m_pending = true;
    return true;
}

void LoopbackSignIn::stop()
{
    m_pending = false;
    // close() releases the port now, while deletion waits for the event loop: a slot of
    // codeReceived() may call stop() while a socket, a child of its server, is still emitting
    // readyRead.
    for (QTcpServer* server : std::as_const(m_servers)) {
        server->close();
        server->deleteLater();
    }
    m_servers.clear();
    m_port = 0;
}

void LoopbackSignIn::cancel() { m_pending = false; }

bool LoopbackSignIn::isListening() const { return !m_servers.isEmpty(); }

QString LoopbackSignIn::redirectUri() const { return QStringLiteral("http://localhost:%1").arg(m_port); }

QUrl LoopbackSignIn::authorizationUrl(const QUrl& endpoint, QUrlQuery query) const
{
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri());
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(m_state));
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(m_pkce.challenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    QUrl url(endpoint);
    // Replaces whatever query the endpoint already had; parameters to keep must come in through
    // `query`.
    url.setQuery(query);
    return url;
}

bool LoopbackSignIn::openBrowser(const QUrl& url) const
{
    if (m_opener)
        return m_opener(url);
    return QDesktopServices::openUrl(url);
}

void LoopbackSignIn::onNewConnection(QTcpServer* server)
{
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // With the socket as context, the timer lapses if the socket is deleted earlier.
        QTimer::singleShot(kIdleMs, socket, [socket] { socket->abort(); });
    }
}

void LoopbackSignIn::onReadyRead(QTcpSocket* socket)
{
    // Bytes that follow an answered request are read and dropped, so each connection gets one
    // answer.
    if (socket->property("quorentAnswered").toBool()) {
        socket->readAll();
        return;
    }
    // A request may arrive in pieces; the part so far waits in a property of the socket until the
    // blank line that ends the header is there.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxRequestBytes)
            answer(socket, 431, tr("This request is too large."));
        else
            socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // "GET /?code=a&state=b HTTP/1.1" splits into three parts, and the middle one goes to
    // handle().
    const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        answer(socket, 400, tr("This request is not understood."));
        return;
    }
    if (parts[0] != "GET") {
        answer(socket, 405, tr("This request is not understood."));
        return;
    }
    handle(socket, parts[1]);
}

void LoopbackSignIn::handle(QTcpSocket* socket, const QByteArray& target)
{
    const QUrl url(QString::fromLatin1(target), QUrl::StrictMode);
    // A browser's extra request, such as "/favicon.ico", ends here with a 404 and leaves the
    // pending sign-in as it was.
    if (!url.isValid() || url.path() != QLatin1String("/")) {
        answer(socket, 404, tr("Nothing is here."));
        return;
    }
    const QUrlQuery query(url);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toUtf8();
    const QString refusal = tr("This sign-in link is no longer valid. Start the sign-in again in Quorent.");
    // m_state keeps its value after a sign-in ends, so a repeated redirect would still match it;
    // this check is what turns it away.
    if (!m_pending) {
        answer(socket, 400, refusal);
        emit refused(QStringLiteral("no sign-in is waiting for a code"));
        return;
    }
    // m_pending stays true on a mismatch, so the genuine redirect can still arrive afterwards.
    if (!sameBytes(state, m_state)) {
        answer(socket, 400, refusal);
        emit refused(state.isEmpty() ? QStringLiteral("the redirect carries no state")
                                     : QStringLiteral("the redirect's state is not this sign-in's"));
        return;
    }
    if (code.isEmpty()) {
        m_pending = false;
        const QString reason = error.isEmpty() ? QStringLiteral("no code") : error;
        answer(socket, 200, tr("The sign-in did not finish. You can close this window and return to Quorent."));
        qCWarning(lcOAuthLoopback) << "[OAuth] The sign-in came back without a code:" << reason.left(64);
        emit failed(reason);
        return;
    }
    // Cleared before the signal: a slot that calls start() sets it again, and nothing after the
    // emit may undo that.
    m_pending = false;
    answer(socket, 200, m_pageText);
    qCInfo(lcOAuthLoopback) << "[OAuth] Received a code of" << code.size() << "characters";
    emit codeReceived(code);
}

void LoopbackSignIn::answer(QTcpSocket* socket, int status, const QString& text)
{
    socket->setProperty("quorentAnswered", true);
    socket->setProperty(kBufferProperty, QVariant());
    static const QHash<int, QByteArray> reasons { { 200, "OK" }, { 400, "Bad Request" }, { 404, "Not Found" },
        { 405, "Method Not Allowed" }, { 431, "Request Header Fields Too Large" } };
    const QByteArray body = htmlPage(text).toUtf8();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasons.value(status, "Error") + "\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\n";
    // Counts UTF-8 bytes, not characters: a translated "é" adds 2.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    // Closes only after the bytes just written have gone out; abort() would discard them.
    socket->disconnectFromHost();
}

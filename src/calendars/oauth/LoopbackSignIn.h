#pragma once

// LoopbackSignIn: the browser half of an OAuth 2.0 sign-in for a desktop app.
// start(port) listens on 127.0.0.1 and ::1 only (never another interface;
// port 0 takes a free one) and makes a fresh random `state` and PKCE pair.
// authorizationUrl(endpoint, query) adds redirect_uri, state,
// code_challenge and code_challenge_method=S256 to the caller's query; hand
// it to openBrowser() (QDesktopServices::openUrl unless replaced with
// setBrowserOpener(), as tests do to follow the redirect with curl). The
// first request to "/" whose `state` matches ends the pending sign-in and
// emits codeReceived(code) (or failed(error) when the provider sent an error
// instead); the caller exchanges the code together with codeVerifier() and
// redirectUri(). Everything else (a wrong or missing state, a second code,
// a code after the sign-in ended or was cancelled) is refused with a 400
// page and emits refused(reason). The server keeps answering until stop()
// or the next start(). Codes, states and verifiers are never logged.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace oauth {

// A PKCE verifier (43 URL-safe characters from 32 random bytes) and its
// S256 challenge (base64url of the SHA-256 of the verifier, no padding).
struct Pkce {
    QByteArray verifier;
    QByteArray challenge;

    static Pkce generate();
    static QByteArray challengeFor(const QByteArray& verifier);
};

// 32 random bytes as base64url text, for `state`.
QByteArray randomToken();

// One form field per pair, "name=value", the value percent-encoded with
// letters, digits and - . _ ~ ! $ ' ( ) * , ; : @ / ? kept; everything
// else (space, &, =, + among them) becomes %XX of its UTF-8 bytes.
QByteArray formUrlEncoded(const QList<QPair<QString, QString>>& fields);

} // namespace oauth

class LoopbackSignIn : public QObject {
    Q_OBJECT
public:
    using BrowserOpener = std::function<bool(const QUrl&)>;

    explicit LoopbackSignIn(QObject* parent = nullptr);
    ~LoopbackSignIn() override;

    // Ends any earlier sign-in and listens on `port` (0: any free one) at
    // 127.0.0.1 and, where the machine has it, ::1. False when 127.0.0.1
    // cannot be had; errorString() says why.
    bool start(quint16 port);
    // Stops listening; a pending sign-in ends without a code.
    void stop();
    // The pending sign-in ends; the server keeps answering with refusals.
    void cancel();

    bool isListening() const;
    bool isPending() const { return m_pending; }
    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }
    // "http://localhost:<port>", no trailing slash.
    QString redirectUri() const;
    QByteArray state() const { return m_state; }
    QByteArray codeVerifier() const { return m_pkce.verifier; }
    QByteArray codeChallenge() const { return m_pkce.challenge; }

    // `endpoint` with `query` plus redirect_uri, state and the S256 challenge.
    QUrl authorizationUrl(const QUrl& endpoint, QUrlQuery query) const;

    // The text of the page a browser gets after the code arrived.
    void setPageText(const QString& text) { m_pageText = text; }
    void setBrowserOpener(BrowserOpener opener) { m_opener = std::move(opener); }
    bool openBrowser(const QUrl& url) const;

signals:
    void codeReceived(const QString& code);
    // The provider redirected with an error (the user declined, for one).
    void failed(const QString& error);
    // A request that was not taken; `reason` is safe to log.
    void refused(const QString& reason);

private:
    void onNewConnection(QTcpServer* server);
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, int status, const QString& text);
    void handle(QTcpSocket* socket, const QByteArray& target);

    QList<QTcpServer*> m_servers;
    quint16 m_port = 0;
    bool m_pending = false;
    QByteArray m_state;
    oauth::Pkce m_pkce;
    QString m_error;
    QString m_pageText;
    BrowserOpener m_opener;
};

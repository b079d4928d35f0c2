#include "net/CurlCodes.h"

#include <cerrno>
#include <cstring>

namespace net::curlcodes {

QString textOf(CURLcode code, long osErrno)
{
    QString text = QString::fromLatin1(curl_easy_strerror(code));
    if (osErrno != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(int(osErrno))));
    return text;
}

QNetworkReply::NetworkError errorForCode(CURLcode code, long osErrno)
{
    switch (code) {
    case CURLE_OK:
        return QNetworkReply::NoError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QNetworkReply::ProtocolUnknownError;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QNetworkReply::ProxyNotFoundError;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ETIMEDOUT)
            return QNetworkReply::TimeoutError;
        if (osErrno == ENETUNREACH || osErrno == ENETDOWN)
            return QNetworkReply::TemporaryNetworkFailureError;
        return QNetworkReply::ConnectionRefusedError;
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_TOO_MANY_REDIRECTS:
        return QNetworkReply::TooManyRedirectsError;
    case CURLE_PROXY:
        return QNetworkReply::UnknownProxyError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return QNetworkReply::ProtocolFailure;
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
        return QNetworkReply::OperationCanceledError;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return QNetworkReply::RemoteHostClosedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

bool malformed(CURLcode code, long osErrno)
{
    switch (code) {
    case CURLE_WEIRD_SERVER_REPLY:
    // After a connection: an answer that is no HTTP/1.x (HTTP/0.9 is refused).
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
        return true;
    case CURLE_RECV_ERROR:
        return osErrno == 0;
    default:
        return false;
    }
}

std::optional<ProxyRefusal> proxyRefusal(CURL* easy, CURLcode code)
{
    if (code == CURLE_OK || !easy)
        return std::nullopt;
    long connectStatus = 0;
    if (curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus) == CURLE_OK && connectStatus != 0
        && (connectStatus < 200 || connectStatus >= 300))
        return ProxyRefusal { int(connectStatus) };
    if (code != CURLE_PROXY)
        return std::nullopt;
    long socks = CURLPX_OK;
    curl_easy_getinfo(easy, CURLINFO_PROXY_ERROR, &socks);
    switch (socks) {
    // No method it takes, or the password it was given.
    case CURLPX_NO_AUTH:
    case CURLPX_USER_REJECTED:
    // Its rules do not let the address through.
    case CURLPX_REPLY_NOT_ALLOWED:
    // SOCKS4's refusals.
    case CURLPX_REQUEST_FAILED:
    case CURLPX_IDENTD:
    case CURLPX_IDENTD_DIFFER:
        return ProxyRefusal {};
    default:
        // It could not reach the address, or spoke no SOCKS: not a refusal.
        return std::nullopt;
    }
}

QString refusalText(const ProxyRefusal& refusal)
{
    return refusal.status ? QStringLiteral("The proxy refused the connection (%1)").arg(refusal.status)
                          : QStringLiteral("The proxy refused the connection");
}

QNetworkReply::NetworkError refusalError(const ProxyRefusal& refusal)
{
    return refusal.status == 407 ? QNetworkReply::ProxyAuthenticationRequiredError
                                 : QNetworkReply::ProxyConnectionRefusedError;
}

} // namespace net::curlcodes

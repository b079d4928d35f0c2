#pragma once

// What libcurl's end of a transfer says, in the core's terms: the error in
// Qt's terms, a text for logs, whether what came was no HTTP at all, and
// whether a proxy on the way refused to carry the request. The engine
// decides the failure from these (CurlEngine.cpp).

#include <QNetworkReply>
#include <QString>
#include <curl/curl.h>
#include <optional>

namespace net::curlcodes {

// What libcurl's code says, with the system's error where there is one:
// for logs and callers with texts of their own.
QString textOf(CURLcode code, long osErrno);

// A transfer's end in the nearest of Qt's terms, which callers tell apart.
QNetworkReply::NetworkError errorForCode(CURLcode code, long osErrno);

// libcurl refused what came as no HTTP: a status line of bytes that are
// none, framing it could not follow (a chunk size that is no number,
// HTTP/2 frames out of order), an error of its own with none of the
// system's.
bool malformed(CURLcode code, long osErrno);

// A proxy that would not carry the request: its status (407 asks for a
// password, 403 refuses the address), or 0 for one that tells none (SOCKS).
struct ProxyRefusal {
    int status = 0;
};

// Whether the transfer on `easy`, ended with `code`, was refused by its
// proxy: CONNECT answered with other than 2xx (libcurl 7.88 ends that as a
// receive error with no head), or a SOCKS proxy that turned it away. Asked
// before anything else: such an end says nothing of the service.
std::optional<ProxyRefusal> proxyRefusal(CURL* easy, CURLcode code);

// A refusal's text for logs and callers with texts of their own.
QString refusalText(const ProxyRefusal& refusal);

// A refusal in Qt's terms.
QNetworkReply::NetworkError refusalError(const ProxyRefusal& refusal);

} // namespace net::curlcodes

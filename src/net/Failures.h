#pragma once

// What the request core tells of a failure besides its kind (net::Failure,
// Client.h): the error in Qt's terms, which callers tell apart. The user's
// messages are failureMessage()'s, and the rules of status and Retry-After
// are failureForStatus() and retryAfterMs() (Client.h); all are here.

#include <QNetworkReply>

namespace net {

// The error Qt gave an answer with this status.
QNetworkReply::NetworkError errorForStatus(int status);

} // namespace net

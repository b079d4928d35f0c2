#pragma once

// What the request core tells of a failure besides its kind (net::Failure,
// Client.h): the error in Qt's terms, which callers tell apart. The user's
// messages are failureMessage()'s, and the rules of status and Retry-After
// are failureForStatus() and retryAfterMs() (Client.h); all are made here.

#include <QNetworkReply>
#include <QString>

namespace net {

// The error Qt gave an answer with this status.
QNetworkReply::NetworkError errorForStatus(int status);

// The texts of the core's own ends of a transfer (Result::transportError),
// for logs and callers with texts of their own: what happened, in the
// terms of HTTP rather than of the library underneath.
namespace failuretext {
    // No byte for the stall time, or the whole transfer past its deadline.
    QString noAnswerInTime();
    // A head, body or anything else the answer sent past its bound.
    QString answerTooLarge();
    QString tooManyRedirects();
    QString redirectElsewhereRefused();
    // A compressed answer to a request that takes its body piece by piece.
    QString compressedStream();
    // What came was no HTTP libcurl could follow: bytes where a status line
    // belongs, a chunk's size that is no number, HTTP/2 frames out of order.
    QString malformedAnswer();
    // A request sent once only went out and its connection ended before the
    // answer came (in the interface language: a caller may show it).
    QString answerLost();
    // The network thread stopped with the transfer under way.
    QString stopped();
} // namespace failuretext

} // namespace net

#pragma once

// Inflating an answer's body that came with a Content-Encoding, under a
// limit on what it inflates to: the client asks for compressed answers
// itself, so Qt hands the bytes over as they came and the inflating is done
// off the main thread, counted against the answer's limit.

#include <QByteArray>
#include <QList>

namespace net {

struct Inflated {
    enum class Outcome { done, tooLarge, unreadable };
    Outcome outcome = Outcome::done;
    QByteArray bytes;
};

// No encoding, or "identity": the bytes are the body.
bool isIdentity(const QByteArray& contentEncoding);

// Inflates a gzip or deflate body given in pieces. Past `maxBytes` of output
// it stops as tooLarge without having kept the output: the size is counted
// before anything is kept, so a small body that inflates without end costs
// only the time to count to the limit.
Inflated inflate(const QList<QByteArray>& pieces, const QByteArray& contentEncoding, qint64 maxBytes);

} // namespace net

#include "net/Inflate.h"

#include <array>
#include <zlib.h>

namespace net {

namespace {

    enum class Run { done, tooLarge, unreadable };

    // One pass over the pieces: counts the output, and keeps it in `out` when given.
    Run run(const QList<QByteArray>& pieces, bool gzip, int windowBits, qint64 maxBytes, qint64& total, QByteArray* out)
    {
        z_stream stream {};
        if (inflateInit2(&stream, windowBits) != Z_OK)
            return Run::unreadable;
        std::array<Bytef, 64 * 1024> scratch {};
        total = 0;
        bool ended = false;
        Run outcome = Run::done;
        for (const QByteArray& piece : pieces) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
            stream.avail_in = uInt(piece.size());
            while (stream.avail_in > 0 && outcome == Run::done) {
                if (ended) {
                    // gzip allows members one after another; anything else after the end is not a body.
                    if (!gzip || inflateReset(&stream) != Z_OK) {
                        outcome = Run::unreadable;
                        break;
                    }
                    ended = false;
                }
                stream.next_out = scratch.data();
                stream.avail_out = uInt(scratch.size());
                const int status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                    outcome = Run::unreadable;
                    break;
                }
                const qint64 made = qint64(scratch.size() - stream.avail_out);
                total += made;
                if (total > maxBytes) {
                    outcome = Run::tooLarge;
                    break;
                }
                if (out)
                    out->append(reinterpret_cast<const char*>(scratch.data()), made);
                ended = status == Z_STREAM_END;
                if (status == Z_BUF_ERROR && made == 0)
                    break;
            }
            if (outcome != Run::done)
                break;
        }
        // Whatever zlib still holds once all input is in.
        while (outcome == Run::done && !ended) {
            stream.next_out = scratch.data();
            stream.avail_out = uInt(scratch.size());
            const int status = inflate(&stream, Z_SYNC_FLUSH);
            const qint64 made = qint64(scratch.size() - stream.avail_out);
            total += made;
            if (total > maxBytes)
                outcome = Run::tooLarge;
            else if (out)
                out->append(reinterpret_cast<const char*>(scratch.data()), made);
            if (status == Z_STREAM_END)
                ended = true;
            else if (status != Z_OK || made == 0)
                break;
        }
        inflateEnd(&stream);
        if (outcome == Run::done && !ended)
            // Cut short: the stream never ended.
            outcome = Run::unreadable;
        return outcome;
    }

} // namespace

bool isIdentity(const QByteArray& contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    return encoding.isEmpty() || encoding == "identity";
}

Inflated inflate(const QList<QByteArray>& pieces, const QByteArray& contentEncoding, qint64 maxBytes)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    Inflated result;
    const bool gzip = encoding == "gzip" || encoding == "x-gzip";
    if (!gzip && encoding != "deflate") {
        result.outcome = Inflated::Outcome::unreadable;
        return result;
    }
    // gzip, or deflate in its zlib wrapping, told apart by their headers;
    // some servers send deflate bare.
    int windowBits = MAX_WBITS + 32;
    qint64 total = 0;
    Run counted = run(pieces, gzip, windowBits, maxBytes, total, nullptr);
    if (counted == Run::unreadable && !gzip) {
        windowBits = -MAX_WBITS;
        counted = run(pieces, gzip, windowBits, maxBytes, total, nullptr);
    }
    if (counted != Run::done) {
        result.outcome = counted == Run::tooLarge ? Inflated::Outcome::tooLarge : Inflated::Outcome::unreadable;
        return result;
    }
    result.bytes.reserve(total);
    if (run(pieces, gzip, windowBits, maxBytes, total, &result.bytes) != Run::done) {
        result.bytes.clear();
        result.outcome = Inflated::Outcome::unreadable;
    }
    return result;
}

} // namespace net

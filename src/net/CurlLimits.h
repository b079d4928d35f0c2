#pragma once

// What the engine knows of the limits of the libcurl it is built on (7.88,
// Debian 12's) beyond its documented options, and what it does about them.
// Another libcurl may hold more or tell its limits another way: this is the
// one place to look again.

#include <QtGlobal>
#include <curl/curl.h>

namespace net::curllimits {

// libcurl hands an HTTP/2 head over in pieces of its receive buffer's size
// and may wait for ever on a head longer than one: where HTTP/2 may be
// spoken, the buffer holds any head it takes. Elsewhere a smaller one does
// (the engine's own choice, not a limit), which costs less memory to fill
// for each transfer.
inline constexpr long http2ReceiveBuffer = 512 * 1024;

// The most of an HTTP/2 head libcurl holds (its header buffer). Past it, it
// gives the connection up from inside its HTTP/2 layer: the transfer ends
// with a receive error but no error of the system's, before any head reached
// the engine's callback.
inline constexpr qint64 h2Head = 128 * 1024;

// Whether a transfer's end is libcurl giving up a head past h2Head: `code`
// with no error of the system's, before any head came, on a connection that
// may have spoken HTTP/2.
bool headPastH2Limit(CURLcode code, bool systemError, bool headCame, bool mayBeHttp2);

// What the engine does about a head past h2Head: a request that may be sent
// again is asked for once more over HTTP/1.1, where the engine's own head
// bound decides; one sent once only is too large.
enum class PastH2Head { askOverHttp1, tooLarge };
PastH2Head whenHeadPastH2Limit(bool sendOnce);

// libcurl takes a head past h2Head on a connection it kept for the dead
// connection of a race, and sends the request again on a new one: what the
// engine refuses for a request sent once. What the kept connection read
// unseen by then tells the two apart: a head that far takes kilobytes even
// compressed, a connection that died a frame or an alert at most.
inline constexpr qint64 unseenOfAHeadPastH2 = 1024;
bool resentAfterHeadPastH2Limit(qint64 unseenOfAttempt, bool mayBeHttp2);

// libcurl tells a head line past its bound (100 KiB) as memory run out.
bool lineTooLong(CURLcode code);

} // namespace net::curllimits

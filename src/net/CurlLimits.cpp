#include "net/CurlLimits.h"

namespace net::curllimits {

bool headPastH2Limit(CURLcode code, bool systemError, bool headCame, bool mayBeHttp2)
{
    return code == CURLE_RECV_ERROR && !systemError && !headCame && mayBeHttp2;
}

PastH2Head whenHeadPastH2Limit(bool sendOnce) { return sendOnce ? PastH2Head::tooLarge : PastH2Head::askOverHttp1; }

bool resentAfterHeadPastH2Limit(qint64 unseenOfAttempt, bool mayBeHttp2)
{
    return mayBeHttp2 && unseenOfAttempt > unseenOfAHeadPastH2;
}

bool lineTooLong(CURLcode code) { return code == CURLE_OUT_OF_MEMORY; }

} // namespace net::curllimits

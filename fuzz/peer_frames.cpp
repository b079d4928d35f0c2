// Bytes from a peer on the local network, in chunks as they arrive: the
// inbox cuts them into frames and each payload is read as a message.
#include "FuzzSupport.h"
#include "sync/peer/PeerProtocol.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    peer::Inbox inbox;
    size_t at = 0;
    // Each chunk: one byte of length, then that many bytes; a length byte of
    // 255 is followed by two more (big-endian), for the large reads a socket
    // can hand over at once.
    while (at < size) {
        size_t length = data[at++];
        if (length == 255 && size - at >= 2) {
            length = size_t(data[at]) << 8 | data[at + 1];
            at += 2;
        }
        length = std::min(length, size - at);
        if (inbox.append(fuzz::bytes(data + at, length)) != peer::Inbox::Fault::none)
            return 0;
        at += length;
        for (;;) {
            const peer::Inbox::Next next = inbox.next();
            if (const auto* payload = std::get_if<QByteArray>(&next)) {
                if (const auto envelope = peer::Envelope::fromJson(*payload))
                    (void)peer::frame(*envelope);
                continue;
            }
            if (std::holds_alternative<peer::Inbox::Fault>(next))
                return 0;
            break;
        }
    }
    return 0;
}

// A delegation answer streamed as server-sent events, in chunks of any size,
// and an error body of the same services.
#include "FuzzSupport.h"
#include "ai/DelegationStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const StreamVendor vendor = data[0] % 2 ? StreamVendor::openai : StreamVendor::anthropic;
    // The second byte sets the chunk size, so characters and lines split anywhere.
    const size_t chunk = data[1] % 64 + 1;
    const QByteArray input = fuzz::bytes(data + 2, size - 2);
    DelegationEventStream stream(vendor);
    for (qsizetype at = 0; at < input.size(); at += qsizetype(chunk))
        (void)stream.feed(QByteArrayView(input).sliced(at, std::min(qsizetype(chunk), input.size() - at)));
    (void)delegationstream::apiErrorMessage(input);
    return 0;
}

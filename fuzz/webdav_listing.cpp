// A WebDAV server's PROPFIND answer (a multistatus document) for the
// sync folder's collection.
#include "FuzzSupport.h"
#include "sync/CkWebDavParts.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QUrl collection(QStringLiteral("http://127.0.0.1:8080/dav/Quorent/Tasks/"));
    (void)ckwebdav::parseMultiStatus(fuzz::bytes(data, size), collection);
    return 0;
}

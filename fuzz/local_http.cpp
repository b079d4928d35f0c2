// Bytes from a client of the local API's HTTP layer: request heads, bodies
// by length and in chunks, pipelined requests, refusals. The first byte says
// where the bytes are split into two writes, so heads and chunks also arrive
// cut apart. Each run is one connection to a server made once.
#include "FuzzSupport.h"
#include "localapi/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QTcpSocket>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LocalHttpServer* server = [] {
        auto* s = new LocalHttpServer([](const LocalApiRequest& r) {
            return LocalApiResponse { 200, "{\"size\":" + QByteArray::number(r.body.size()) + "}" };
        });
        LocalHttpServer::Limits limits;
        limits.maxBodyBytes = 64 * 1024;
        limits.maxHeadBytes = 4 * 1024;
        limits.idleTimeoutMs = 200;
        limits.lingerMs = 50;
        s->setLimits(limits);
        s->setAuthorizer([](const QByteArray& a) { return a == "Bearer t"; });
        QString why;
        if (!s->listenOnLoopback(0, &why))
            qFatal("listen: %s", qPrintable(why));
        return s;
    }();
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    const qsizetype cut = input.isEmpty() ? 0 : qsizetype(data[0]) % (input.size() + 1);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server->listeningPort());
    if (!socket.waitForConnected(1000))
        return 0;
    const auto turn = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.readAll();
    };
    socket.write(input.left(cut));
    turn();
    socket.write(input.mid(cut));
    socket.flush();
    QElapsedTimer timer;
    timer.start();
    // Until the server is done with it: answered and idle, or closed.
    while (timer.elapsed() < 60 && socket.state() == QAbstractSocket::ConnectedState)
        turn();
    socket.abort();
    while (server->connectionCount() > 0 && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return 0;
}

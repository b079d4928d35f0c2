// Starts requests that never end (a server that accepts and never answers,
// over HTTP and TLS, and a head that comes a line every 5 s), then quits while they are
// under way. tst_netquit times how long the process takes to end after it
// says "quitting".
#include "net/Client.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTcpServer silent;
    QTcpServer endlessHead;
    if (!silent.listen(QHostAddress::LocalHost) || !endlessHead.listen(QHostAddress::LocalHost))
        return 2;
    int connections = 0;
    const auto counted = [&connections, &app] {
        if (++connections == 3)
            // Every transfer is under way: quit while they are.
            QTimer::singleShot(200, &app, [&app] {
                std::fputs("quitting\n", stdout);
                std::fflush(stdout);
                app.quit();
            });
    };
    QObject::connect(&silent, &QTcpServer::newConnection, &app, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection()) {
            socket->setParent(&silent);
            counted();
        }
    });
    QObject::connect(&endlessHead, &QTcpServer::newConnection, &app, [&] {
        while (QTcpSocket* socket = endlessHead.nextPendingConnection()) {
            socket->setParent(&endlessHead);
            socket->write("HTTP/1.1 200 OK\r\n");
            auto* line = new QTimer(socket);
            QObject::connect(line, &QTimer::timeout, socket, [socket] { socket->write("X-More: yes\r\n"); });
            line->start(5000);
            counted();
        }
    });

    // Never deleted, as a manager held until the process ends: its transfers
    // are still on the network thread when the application goes.
    auto* client = new net::Client;
    const auto url = [](const char* scheme, const QTcpServer& server) {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(QLatin1String(scheme)).arg(server.serverPort()));
    };
    for (const QUrl& to : { url("http", silent), url("https", silent), url("http", endlessHead) })
        client->send(net::Request(to), [](const net::Result&) { std::fputs("answered\n", stdout); });
    return app.exec();
}

#pragma once

// A loopback port no one listens on, for a server a test starts later or in
// another process, or for one that must stay closed. It is taken from below
// the kernel's range for port 0 and outgoing connections: a port from that
// range can be taken meanwhile by any of the tests running beside this one.

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QRandomGenerator>
#include <QTcpServer>

inline quint16 freePort()
{
    int rangeStart = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int start = range.readAll().simplified().split(' ').value(0).toInt(&ok);
        if (ok)
            rangeStart = start;
    }
    constexpr int lowest = 10000;
    for (int attempt = 0; rangeStart - lowest >= 1000 && attempt < 100; ++attempt) {
        const auto port = quint16(lowest + QRandomGenerator::global()->bounded(rangeStart - lowest));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

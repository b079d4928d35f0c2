#pragma once

#include "instance/InstanceLock.h"

#include <QByteArray>
#include <QString>

// A lock that needs no file: a name in the kernel's abstract socket
// namespace, held by a listening socket bound to it. The kernel lets one
// socket have a name at a time and frees it when the last descriptor of that
// socket is closed, however the process ends, so no file system is asked (a
// full or read-only home, another runtime folder change nothing) and a lock
// is never left behind.
//
// Every process of the machine sees the name (of its network namespace), so
// the one holding it is asked who it is: a holder of another user is no copy
// of ours, and leaves the name unavailable to us rather than held.
class NameLock {
public:
    // `name` without the leading zero byte, at most 107 bytes.
    explicit NameLock(QByteArray name);
    // Releases the name (unless a descriptor handed out keeps it).
    ~NameLock();
    NameLock(const NameLock&) = delete;
    NameLock& operator=(const NameLock&) = delete;

    InstanceLock::State tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

    const QByteArray& name() const { return m_name; }
    // A second descriptor of the listening socket, for a server that accepts
    // on it; -1 unless locked. The name stays held while either is open.
    int listeningSocket() const;

    // Why the name could not be taken, e.g. "Address already in use" for a
    // holder of another user; empty unless the last tryLock() was unavailable.
    const QString& error() const { return m_error; }
    int errorCode() const { return m_errno; }

    // The user id of the process at the other end of the connected local
    // socket `fd`, or -1 when it cannot be told.
    static qint64 peerUser(int fd);

private:
    InstanceLock::State unavailable(int code);
    // Who holds the name, once another socket has it.
    InstanceLock::State holder();

    QByteArray m_name;
    int m_fd = -1;
    QString m_error;
    int m_errno = 0;
};

#pragma once

#include "instance/InstanceLock.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

// A lock that needs no file: a name in the kernel's abstract socket
// namespace, held by a listening socket bound to it. The kernel lets one
// socket have a name at a time and frees it when the last descriptor of that
// socket is closed, however the process ends, so no file system is asked (a
// full or read-only home, another runtime folder change nothing) and a lock
// is never left behind.
//
// Every process of the machine sees the name (of its network namespace), and
// any may bind it first, so the kernel is asked who holds it, whatever the
// holder's state (answering, its queue full, never listening): only a holder
// of this user is a copy of ours and makes the name held; another user's, or
// one whose user cannot be told, leaves it unavailable, never held.
class NameLock {
public:
    // `name` without the leading zero byte, at most 107 bytes; `user` is the
    // one whose holder is ours.
    explicit NameLock(QByteArray name, uid_t user = ::getuid());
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
    // The user of another holder of the name, when the last tryLock() found
    // one; none when it found none or could not tell.
    std::optional<uid_t> strangerUser() const { return m_stranger; }
    // The last tryLock() found a holder whose user cannot be told.
    bool holderUnknown() const { return m_holderUnknown; }

private:
    InstanceLock::State unavailable(int code);
    // Who holds the name, once another socket has it.
    InstanceLock::State holder();

    // The holder is another user's: the name is unavailable.
    InstanceLock::State stranger(std::optional<uid_t> user);

    QByteArray m_name;
    uid_t m_user;
    int m_fd = -1;
    std::optional<uid_t> m_stranger;
    bool m_holderUnknown = false;
    QString m_error;
    int m_errno = 0;
};

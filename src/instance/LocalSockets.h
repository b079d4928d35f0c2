#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

// Local stream sockets as the locks and doors of the one running copy use
// them: a name in the kernel's abstract namespace or a file in a folder,
// reached without waiting, and who owns the socket at the other end.
namespace localsockets {

struct Address {
    sockaddr_un address {};
    socklen_t length = 0;
    const sockaddr* get() const
    {
        // The socket calls take the generic address type.
        return static_cast<const sockaddr*>(static_cast<const void*>(&address));
    }
};

// The abstract name: a zero byte, then `name` (at most 107 bytes), its
// length given (no end mark).
Address abstractAddress(const QByteArray& name);

// The socket file `fileName` in the folder open as `folder` (a descriptor):
// by its path when that fits a socket's address, else through the
// descriptor, so a folder of any depth serves.
Address fileAddress(int folder, const QByteArray& folderPath, const QByteArray& fileName);

// A new socket connected to `address` without waiting: a listener with a
// full queue, like one with none, gives -1 at once. Sets `code` to errno.
int connectNow(const Address& address, int* code);

// The user id of the process at the other end of the connected socket
// `fd`, as the kernel noted it when it connected or listened; none when
// it cannot be told.
std::optional<uid_t> peerUser(int fd);

// Who owns the socket bound to a name in the abstract namespace, whatever
// its state (listening with a full queue, or bound and never listening),
// as the kernel's socket diagnostics tell: the user that made it.
struct NameOwner {
    // The diagnostics answered.
    bool asked = false;
    // A socket has the name.
    bool bound = false;
    // Its user; none where the kernel does not say (before Linux 5.3).
    std::optional<uid_t> user;
};
NameOwner abstractNameOwner(const QByteArray& name);

} // namespace localsockets

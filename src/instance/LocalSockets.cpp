#include "instance/LocalSockets.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <unistd.h>
#include <vector>

namespace localsockets {

namespace {

    // Closes a descriptor when it goes.
    struct Descriptor {
        int fd = -1;
        explicit Descriptor(int value)
            : fd(value)
        {
        }
        ~Descriptor()
        {
            if (fd >= 0)
                ::close(fd);
        }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
    };

    // Netlink's parts and attributes start at multiples of four bytes.
    constexpr size_t aligned(size_t size) { return (size + 3) & ~size_t(3); }

    // Fills `owner` when the socket one part of the diagnostics' answer
    // describes is the one with `path`.
    void readPart(const char* part, size_t size, const QByteArray& path, NameOwner& owner)
    {
        size_t at = aligned(sizeof(nlmsghdr)) + aligned(sizeof(unix_diag_msg));
        bool named = false;
        std::optional<uid_t> user;
        while (at + sizeof(rtattr) <= size) {
            rtattr attribute {};
            std::memcpy(&attribute, part + at, sizeof attribute);
            if (attribute.rta_len < sizeof attribute || at + attribute.rta_len > size)
                break;
            const char* data = part + at + aligned(sizeof attribute);
            const size_t length = attribute.rta_len - aligned(sizeof attribute);
            if (attribute.rta_type == UNIX_DIAG_NAME) {
                named = QByteArrayView(data, qsizetype(length)) == path;
            } else if (attribute.rta_type == UNIX_DIAG_UID && length == sizeof(uint32_t)) {
                uint32_t value = 0;
                std::memcpy(&value, data, sizeof value);
                user = uid_t(value);
            }
            at += aligned(attribute.rta_len);
        }
        if (named) {
            owner.bound = true;
            owner.user = user;
        }
    }

} // namespace

Address abstractAddress(const QByteArray& name)
{
    Address a;
    a.address.sun_family = AF_UNIX;
    const qsizetype room = qsizetype(sizeof a.address.sun_path) - 1;
    const qsizetype size = std::min(name.size(), room);
    std::memcpy(a.address.sun_path + 1, name.constData(), size_t(size));
    a.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(size));
    return a;
}

Address fileAddress(int folder, const QByteArray& folderPath, const QByteArray& fileName)
{
    Address a;
    a.address.sun_family = AF_UNIX;
    QByteArray path = folderPath + '/' + fileName;
    if (path.size() >= qsizetype(sizeof a.address.sun_path))
        path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + fileName;
    const size_t size = std::min(size_t(path.size()), sizeof a.address.sun_path - 1);
    std::memcpy(a.address.sun_path, path.constData(), size);
    a.length = socklen_t(offsetof(sockaddr_un, sun_path) + size + 1);
    return a;
}

int connectNow(const Address& address, int* code)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *code = errno;
        return -1;
    }
    if (::connect(fd, address.get(), address.length) != 0) {
        *code = errno;
        ::close(fd);
        return -1;
    }
    *code = 0;
    return fd;
}

std::optional<uid_t> peerUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

NameOwner abstractNameOwner(const QByteArray& name)
{
    NameOwner owner;
    const Descriptor diag(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (diag.fd < 0)
        return owner;
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask {};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_UNIX;
    // Every state: listening, its queue full or not, or bound and never listening.
    ask.request.udiag_states = ~0U;
    ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    const void* to = &kernel;
    if (::sendto(diag.fd, &ask, sizeof ask, 0, static_cast<const sockaddr*>(to), sizeof kernel) != ssize_t(sizeof ask))
        return owner;

    const QByteArray wanted = QByteArray(1, '\0') + name;
    std::vector<char> buffer(32 * 1024);
    for (;;) {
        const ssize_t got = ::recv(diag.fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        size_t at = 0;
        while (at + sizeof(nlmsghdr) <= size_t(got)) {
            nlmsghdr header {};
            std::memcpy(&header, buffer.data() + at, sizeof header);
            if (header.nlmsg_len < sizeof header || at + header.nlmsg_len > size_t(got))
                return {};
            if (header.nlmsg_type == NLMSG_DONE) {
                owner.asked = true;
                return owner;
            }
            if (header.nlmsg_type == NLMSG_ERROR)
                return {};
            // Read to the end all the same: the answer is one stream of parts.
            if (header.nlmsg_type == SOCK_DIAG_BY_FAMILY && !owner.bound)
                readPart(buffer.data() + at, header.nlmsg_len, wanted, owner);
            at += aligned(header.nlmsg_len);
        }
    }
}

} // namespace localsockets

#pragma once

// A name in the kernel's abstract socket namespace held by another user: a
// socket of this process, bound and listening while the process's effective
// user is an ordinary one, so the kernel notes that user as its holder. Only
// root may change its effective user; elsewhere nothing is held and why()
// says so.
//
//     ForeignName squatter(SingleInstance::serverNameFor(folder).toLatin1());
//     if (!squatter.isHeld())
//         QSKIP(qPrintable(squatter.why()));

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class ForeignName {
public:
    // The ordinary user that holds it ("nobody").
    static constexpr uid_t holder = 65534;

    explicit ForeignName(const QByteArray& name)
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("only root can hold a name as another user");
            return;
        }
        if (::seteuid(holder) != 0) {
            m_why = QStringLiteral("cannot become another user: %1").arg(QString::fromLocal8Bit(::strerror(errno)));
            return;
        }
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const size_t size = std::min(size_t(name.size()), sizeof address.sun_path - 1);
        std::memcpy(address.sun_path + 1, name.constData(), size);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const void* generic = &address;
        if (m_fd < 0 || ::bind(m_fd, static_cast<const sockaddr*>(generic), length) != 0 || ::listen(m_fd, 8) != 0)
            m_why = QStringLiteral("cannot hold the name: %1").arg(QString::fromLocal8Bit(::strerror(errno)));
        if (::seteuid(0) != 0)
            ::abort();
    }
    ~ForeignName()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ForeignName(const ForeignName&) = delete;
    ForeignName& operator=(const ForeignName&) = delete;

    bool isHeld() const { return m_fd >= 0 && m_why.isEmpty(); }
    const QString& why() const { return m_why; }

private:
    int m_fd = -1;
    QString m_why;
};

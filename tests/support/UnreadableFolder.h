#pragma once

// A folder that cannot be listed (or a file that cannot be opened) while this
// lives, for the superuser too:
// mode 000, and when the test runs as root (as in CI containers, where root
// lists any folder) the process's effective user is an ordinary one
// meanwhile. glibc changes it for every thread of the process, so reads on
// a reader thread meet the same refusal as a user's app would. Whatever the
// test reads or writes meanwhile must be open to everyone: openToAll().
//
//     openToAll(home.path());
//     UnreadableFolder home(root + "/home");
//     QVERIFY2(home.isUnreadable(), qPrintable(home.why()));
//     ... reads ...
//     // gone: the folder back to 0755, the user back to root

#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes `path` and everything in it readable and writable by every user, so
// that the tree stays usable while the effective user is an ordinary one.
inline bool openToAll(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (::lstat(name.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    if (!S_ISDIR(st.st_mode))
        return ::chmod(name.constData(), 0666) == 0;
    if (::chmod(name.constData(), 0777) != 0)
        return false;
    const QStringList entries
        = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (!openToAll(QDir(path).filePath(entry)))
            return false;
    return true;
}

class UnreadableFolder {
public:
    // The ordinary user a superuser becomes meanwhile ("nobody").
    static constexpr uid_t ordinaryUser = 65534;

    explicit UnreadableFolder(const QString& path)
        : m_path(path)
    {
        if (::chmod(QFile::encodeName(m_path).constData(), 0) != 0) {
            m_why = QStringLiteral("chmod %1: %2").arg(m_path, QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        if (::geteuid() == 0) {
            if (::seteuid(ordinaryUser) != 0) {
                m_why = QStringLiteral("seteuid: %1").arg(QString::fromLocal8Bit(strerror(errno)));
                return;
            }
            m_wasRoot = true;
        }
        struct stat st { };
        if (::stat(QFile::encodeName(m_path).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_why = QStringLiteral("%1 can still be opened").arg(m_path);
            }
            return;
        }
        DIR* dir = ::opendir(QFile::encodeName(m_path).constData());
        if (dir) {
            ::closedir(dir);
            m_why = QStringLiteral("%1 can still be listed").arg(m_path);
        }
    }
    ~UnreadableFolder()
    {
        if (m_wasRoot && ::seteuid(0) != 0)
            qFatal("could not become root again");
        ::chmod(QFile::encodeName(m_path).constData(), 0777);
    }
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

    bool isUnreadable() const { return m_why.isEmpty(); }
    // Why the folder could not be made unreadable.
    QString why() const { return m_why; }

private:
    QString m_path;
    QString m_why;
    bool m_wasRoot = false;
};

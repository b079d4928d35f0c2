#include "platform/WritableFolder.h"

#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace privatefiles {

int checkCanWrite(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    int code = 0;
    if (!makeMissingFolders(clean, &code))
        return code;
    // Owner-only, as the stores make it; whether that works says nothing of writing in it.
    makeFolder(clean);
    const QByteArray path = QFile::encodeName(clean);
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // File systems without unnamed files: a named one, removed at once.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        QByteArray name = path + "/.quorent-check-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0)
        return errno;
    const QByteArray page(4096, '\0');
    ssize_t n = -1;
    do
        n = ::write(fd, page.constData(), size_t(page.size()));
    while (n < 0 && errno == EINTR);
    code = n == page.size() ? 0 : n < 0 ? errno : ENOSPC;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

} // namespace privatefiles

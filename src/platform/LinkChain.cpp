#include "platform/LinkChain.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace linkchain {

namespace {

    // The kernel's own limit on links followed for one path.
    constexpr int kMostLinks = 40;

    struct Part {
        QByteArray name;
        // The link whose target this part came from (index into the links
        // followed), -1 for a part of the path as given.
        int from = -1;
    };

    struct Link {
        QByteArray path;
        QByteArray target;
        // Taken as a folder (parts of the path came after it).
        bool asFolder = false;
    };

    // Puts the parts of `path` in front of `todo`.
    void prepend(QList<Part>& todo, const QByteArray& path, int from)
    {
        QList<Part> parts;
        for (const QByteArray& name : path.split('/'))
            if (!name.isEmpty() && name != ".")
                parts.append({ name, from });
        todo = parts + todo;
    }

    QByteArray joined(const QByteArray& folder, const QByteArray& name)
    {
        return folder == "/" ? "/" + name : folder + '/' + name;
    }

    QByteArray parentOf(const QByteArray& folder)
    {
        const qsizetype slash = folder.lastIndexOf('/');
        return slash <= 0 ? QByteArrayLiteral("/") : folder.left(slash);
    }

    QByteArray withRest(QByteArray path, const QList<Part>& rest)
    {
        for (const Part& part : rest)
            path = joined(path, part.name);
        return path;
    }

} // namespace

Followed follow(const QByteArray& path)
{
    Followed out;
    QByteArray current = "/";
    if (!path.startsWith('/')) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) == nullptr) {
            out.error = errno;
            out.path = path;
            return out;
        }
        current = cwd;
    }
    QList<Part> todo;
    prepend(todo, path, -1);
    QList<Link> links;
    QHash<QByteArray, int> timesFollowed;
    while (!todo.isEmpty()) {
        const Part part = todo.takeFirst();
        if (part.name == "..") {
            current = parentOf(current);
            continue;
        }
        const QByteArray next = joined(current, part.name);
        // The last part may be missing or a file; any before it must be a folder.
        const bool last = todo.isEmpty();
        struct stat st { };
        if (::lstat(next.constData(), &st) != 0) {
            const int code = errno;
            if (code == ENOENT && last) {
                current = next;
                break;
            }
            out.error = code;
            // A part a link to a folder led to that is missing: that link leads nowhere.
            if (code == ENOENT && part.from >= 0 && links[part.from].asFolder) {
                out.brokenLink = links[part.from].path;
                out.brokenTarget = links[part.from].target;
            }
            out.path = withRest(next, todo);
            return out;
        }
        if (S_ISLNK(st.st_mode)) {
            ++timesFollowed[next];
            if (links.size() >= kMostLinks) {
                out.error = ELOOP;
                // Round in a circle when a link came up again (named is the
                // first of them on the way); else only very many in a row.
                for (const Link& link : std::as_const(links))
                    if (timesFollowed.value(link.path) > 1) {
                        out.brokenLink = link.path;
                        break;
                    }
                out.path = withRest(next, todo);
                return out;
            }
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t n = ::readlink(next.constData(), target.data(), size_t(target.size()));
            if (n < 0 || n >= target.size()) {
                out.error = n < 0 ? errno : ENAMETOOLONG;
                out.path = withRest(next, todo);
                return out;
            }
            target.truncate(n);
            links.append({ next, target, !last });
            out.viaLink = true;
            if (target.startsWith('/'))
                current = "/";
            prepend(todo, target, int(links.size() - 1));
            // A link to "/" or "." leaves nothing to take: it is the folder it names.
            if (todo.isEmpty())
                break;
            continue;
        }
        if (!last && !S_ISDIR(st.st_mode)) {
            out.error = ENOTDIR;
            out.path = withRest(next, todo);
            return out;
        }
        current = next;
    }
    out.path = current;
    return out;
}

Followed follow(const QString& path) { return follow(QFile::encodeName(path)); }

QString errorText(const Followed& followed)
{
    if (followed.error == 0)
        return {};
    const QString link = QFile::decodeName(followed.brokenLink);
    if (followed.error == ELOOP && !link.isEmpty())
        //: Why a file cannot be written or read: following the links on its way comes back round; %1 is a link's path.
        return QCoreApplication::translate("linkchain", "%1 is a link that leads round in a loop").arg(link);
    if (followed.error == ENOENT && !link.isEmpty())
        //: Why a file cannot be written or read: %1 is a link's path, %2 what the link names (a folder that is gone).
        return QCoreApplication::translate("linkchain", "%1 is a link to %2, which does not exist")
            .arg(link, QFile::decodeName(followed.brokenTarget));
    return QString::fromLocal8Bit(::strerror(followed.error));
}

} // namespace linkchain

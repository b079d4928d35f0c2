#pragma once

#include <QByteArray>
#include <QString>

// Where a path leads through links, read as the kernel reads it: part by
// part from the root, each link replaced by what it names, a relative one
// from the folder the link really lies in, so ".." after a link goes up
// from the link's target, not from the link's letters. Every writer that
// follows links follows them this way.
namespace linkchain {

struct Followed {
    // Where the path leads: every folder on its way real (no link, "." or
    // ".."), its last part no link. A last part that is missing, or a link
    // to nothing, leads to where it would be. After a failure: as far as it
    // got, with the rest as given.
    QByteArray path;
    // 0, or the errno of what broke the way: ELOOP for links in a loop (or
    // too many in a row), ENOENT for a folder on the way that is missing,
    // ENOTDIR, EACCES, ENAMETOOLONG.
    int error = 0;
    // The link where the way broke, and what it names: a link in a loop, or
    // one that was to lead to a folder and leads to nothing.
    QByteArray brokenLink;
    QByteArray brokenTarget;
    // Whether any link was followed.
    bool viaLink = false;
};

Followed follow(const QByteArray& path);
Followed follow(const QString& path);

// The failure in words for the user: a link in a loop or to nothing is
// named, anything else has the system's text. Empty when nothing failed.
QString errorText(const Followed& followed);

} // namespace linkchain

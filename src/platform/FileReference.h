#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Where a file that left its path is looked for. Starting at the folder
// it was in (or the nearest one that still exists), the search climbs
// `levelsUp` folders but never above `ceiling`, and looks `depth`
// folders down from each, on the same device only, without following
// links or entering hidden folders, and gives up after `maxEntries`.
struct FileSearchScope {
    // Empty: the home folder for files under it, else the file's
    // top-level folder (such as /tmp or /media).
    QString ceiling;
    int levelsUp = 2;
    int depth = 3;
    int maxEntries = 50000;
};

// A remembered local file that can be found again in later runs: its
// canonical path plus the identity of the file on disk (device, inode and,
// where the file system records it, the birth time). When the path no
// longer leads to that file, the file is looked for by its identity near
// where it was, so a file renamed or moved to a nearby folder is found.
struct FileReference {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    // Nanoseconds since the Unix epoch; 0 when the file system keeps none.
    qint64 birthNs = 0;

    using SearchScope = FileSearchScope;

    struct Resolution {
        QString path;
        // The path no longer named the remembered file.
        bool stale = false;
    };

    // A reference to a readable regular file; nothing for anything else.
    static std::optional<FileReference> make(const QString& path);

    QByteArray encode() const;
    static std::optional<FileReference> decode(const QByteArray& data);

    // The file the reference names now, or nothing when it is gone. A file
    // found at the remembered path is taken even when its identity changed
    // (an editor that saves by replacing the file), but reported stale.
    std::optional<Resolution> resolve(const SearchScope& scope = {}) const;
    static std::optional<Resolution> resolve(const QByteArray& data, const SearchScope& scope = {});

    friend bool operator==(const FileReference&, const FileReference&) = default;
};

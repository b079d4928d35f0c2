#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Reading and writing the stores' files.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

// The user's data folders and files are the user's alone: folders 0700 and
// files 0600, whoever makes them first and whatever the umask. Every store
// and file writer makes its folders and files through these.
namespace privatefiles {
// Makes `folder` and its missing parents, each owner-only, and narrows the
// folder itself to owner-only when it was there already. False when it could
// not be made, with the errno of the step that failed in `error`.
bool makeFolder(const QString& folder, int* error = nullptr);
// Makes `folder` and its missing parents, each owner-only; a folder that is
// there already keeps its mode (one shared with others, say). False when it
// could not be made, with the errno of the step that failed in `error`.
bool makeMissingFolders(const QString& folder, int* error = nullptr);
// Narrows a file to owner read and write.
bool restrictFile(const QString& path);

// Replaces a file whole or not at all: the bytes go to a temporary file
// beside it with plain system calls, each checked (a full disk shows in the
// write, the flush to disk or the close, never later), its size is checked
// against what was written, and only then is it renamed over the file; the
// folder is then flushed to disk too, so that a power cut cannot undo the
// rename. Qt's save file is not used: on a full disk it can report a commit
// whose buffered bytes never reached the disk, and rename a short file over
// a good one. A failure keeps the errno of the step that failed (making the
// folder, opening, writing, flushing, renaming), not of a later one.
//
// Links: each writer says what a link in the file's place means (`Links`);
// a link chain is followed as the kernel follows it (linkchain).
//
// The temporary file's name is the file's with ".quorent.tmp-" and 12
// random hex digits added, its stem cut short where the whole would not fit
// the folder's limit on a name's length, so that a file of the longest
// allowed name can be written too. The mark tells the app's own temporary
// files from a user's file that happens to end in ".tmp-" and hex digits.
class AtomicWriter {
public:
    // What a link where the file goes means.
    enum class Links {
        // The app's own file, which the user may keep as a link (into a
        // dotfiles repository, say): the file the link leads to is replaced,
        // in its own folder, and the link stays. No folder is made on the
        // link's way: a target whose folder is missing, or one the app may
        // not write, fails with the system's reason and is left as it was;
        // links in a loop fail (ELOOP) and are left as they are.
        writeThrough,
        // A file in a folder that others write too (the shared sync folder,
        // peer discovery, copies of received files): a link there is replaced
        // by the file, and what it named is left as it was, whoever put the
        // link there.
        replace,
    };
    enum class Access {
        // Owner read and write only: the app's own data.
        ownerOnly,
        // An existing file keeps its mode; a new one gets what the umask leaves
        // of read and write for all: files that are the user's, not the app's.
        asBefore,
    };
    struct Options {
        explicit Options(Links links)
            : links(links)
        {
        }
        Links links;
        Access access = Access::ownerOnly;
        // Waits for the disk (fsync of the file before the rename, of its
        // folder after it), so a power cut leaves the old file or the new
        // one. Without it a killed app still never leaves half a file, and
        // every byte is still checked as written.
        bool flushToDisk = true;
        // Makes the file's missing folders (owner-only).
        bool makeFolder = true;
    };

    AtomicWriter(QString path, Links links);
    AtomicWriter(QString path, Options options);
    // An uncommitted write is cancelled: the file is left as it was.
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    bool open();
    bool write(QByteArrayView bytes);
    // Flushes, closes, checks the size and renames into place.
    bool commit();
    void cancel();

    const QString& path() const { return m_path; }
    // The file that is written: the path, or the file its link leads to
    // (writeThrough). Known once open() ran.
    QString target() const;
    // The system's reason for the first failure, e.g. "No space left on
    // device"; empty while nothing failed.
    const QString& errorString() const { return m_error; }
    // Its errno, 0 while nothing failed.
    int errorCode() const { return m_errno; }

    // The temporary name a write of `path` uses with `random` (hex digits)
    // in a folder whose names may be `nameMax` bytes long.
    static QByteArray temporaryName(const QByteArray& path, const QByteArray& random, long nameMax);
    // Whether `name` (a file name, no folder) has the form of a temporary
    // file of some write: "<stem>.quorent.tmp-" and 12 hex digits.
    static bool isTemporaryName(QByteArrayView name);
    // Whether `name` is the temporary name of a write of the file at `path`.
    static bool isTemporaryNameOf(QByteArrayView name, const QByteArray& path);

private:
    // `text` says more than the system's reason (a link that leads nowhere).
    bool fail(int code, const QString& text = QString());
    void discard();
    // Follows the link at m_final, if any, to the file it leads to.
    bool followLink();

    QString m_path;
    Options m_options;
    QByteArray m_final;
    QByteArray m_temp;
    int m_fd = -1;
    qint64 m_written = 0;
    QString m_error;
    int m_errno = 0;
};

// Replaces the file at `path` with `bytes` through an AtomicWriter, owner-only
// and flushed to disk unless `options` say otherwise. False with the system's
// reason in `error` (after the file's path where a link led elsewhere), and
// the old file left whole.
bool writeAtomically(const QString& path, QByteArrayView bytes, AtomicWriter::Links links, QString* error = nullptr);
bool writeAtomically(
    const QString& path, QByteArrayView bytes, const AtomicWriter::Options& options, QString* error = nullptr);

// Removes what writes killed half-way (a crash, a SIGKILL, a power cut) left
// beside the app's files: files of this writer's temporary name last changed
// before `before`, in each of `ownFolders` itself (folders where the app
// writes only its own files; none inside them is looked into), and beside
// each of `ownFiles` and beside what a link in its place leads to, there
// only temporary files of that very file. Nothing else is touched, not even
// a file that only looks like a temporary one. Returns what was removed.
QStringList removeLeftoverTemporaries(
    const QStringList& ownFolders, const QStringList& ownFiles, const QDateTime& before);
} // namespace privatefiles

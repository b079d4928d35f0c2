#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>

// Reading and writing the stores' files.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

// The user's data folders and files are the user's alone: folders 0700 and
// files 0600, whoever makes them first and whatever the umask. Every store
// and file writer makes its folders and files through these.
namespace privatefiles {
// Makes `folder` and its missing parents, each owner-only, and narrows the
// folder itself to owner-only when it was there already. False when it could
// not be made.
bool makeFolder(const QString& folder);
// Makes `folder` and its missing parents, each owner-only; a folder that is
// there already keeps its mode (one shared with others, say). False when it
// could not be made.
bool makeMissingFolders(const QString& folder);
// Narrows a file to owner read and write.
bool restrictFile(const QString& path);

// Replaces a file whole or not at all: the bytes go to a temporary file
// beside it with plain system calls, each checked (a full disk shows in the
// write, the flush to disk or the close, never later), its size is checked
// against what was written, and only then is it renamed over the file; the
// folder is then flushed to disk too, so that a power cut cannot undo the
// rename. Qt's save file is not used: on a full disk it can report a commit
// whose buffered bytes never reached the disk, and rename a short file over
// a good one.
//
// Links: a link never leads a write elsewhere. A link where the file goes is
// replaced by the file, and what it named is left as it was, whoever put the
// link there (another machine through a shared folder, another program). A
// caller that means to change the file a link names (a configuration kept
// as a link by a dotfiles manager) names that file itself.
//
// The temporary file's name is the file's with ".tmp-" and random hex digits
// added, its stem cut short where the whole would not fit the folder's
// limit on a name's length, so that a file of the longest allowed name can be
// written too.
class AtomicWriter {
public:
    enum class Access {
        // Owner read and write only: the app's own data.
        ownerOnly,
        // An existing file keeps its mode; a new one gets what the umask leaves
        // of read and write for all: files that are the user's, not the app's.
        asBefore,
    };
    struct Options {
        Access access = Access::ownerOnly;
        // Waits for the disk (fsync of the file before the rename, of its
        // folder after it), so a power cut leaves the old file or the new
        // one. Without it a killed app still never leaves half a file, and
        // every byte is still checked as written.
        bool flushToDisk = true;
        // Makes the file's missing folders (owner-only).
        bool makeFolder = true;
    };

    explicit AtomicWriter(QString path);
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
    // The system's reason for the first failure, e.g. "No space left on
    // device"; empty while nothing failed.
    const QString& errorString() const { return m_error; }
    // Its errno, 0 while nothing failed.
    int errorCode() const { return m_errno; }

    // The temporary name a write of `path` uses with `random` (hex digits)
    // in a folder whose names may be `nameMax` bytes long.
    static QByteArray temporaryName(const QByteArray& path, const QByteArray& random, long nameMax);

private:
    bool fail(int code);
    void discard();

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
// reason in `error`, and the old file left whole.
bool writeAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);
bool writeAtomically(
    const QString& path, QByteArrayView bytes, const AtomicWriter::Options& options, QString* error = nullptr);
} // namespace privatefiles

#pragma once

#include <QString>
#include <memory>
#include <sys/types.h>

// A socket file in the settings folder, beside the lock file, on which the
// running copy listens for later starts as well as on its abstract name.
// The folder is the user's own, so no other user can put a socket of theirs
// in its place, whoever holds the name; a later start reaches the running
// copy through it whatever the name's state.
class FolderSocket {
public:
    FolderSocket(QString folder, QString fileName);
    // Closes it and removes the file it made.
    ~FolderSocket();
    FolderSocket(const FolderSocket&) = delete;
    FolderSocket& operator=(const FolderSocket&) = delete;

    // Binds and listens. Only the holder of the folder's lock calls it, so a
    // socket file found there is one a copy that ended left, and is replaced;
    // any other kind of file is left alone. A descriptor of the listening
    // socket for a server, or -1 with error().
    int listen();
    void close();
    bool isListening() const { return m_fd >= 0; }

    // A socket connected to the file without waiting, or -1 with errno in
    // `code` (ENOENT: nobody made it; ECONNREFUSED: nobody listens on it;
    // EAGAIN: its listener takes no connections now).
    int connectNow(int* code) const;

    QString path() const;
    // Why listen() failed: the system's reason.
    const QString& error() const { return m_error; }

private:
    struct OpenFolder;
    int fail(int code);

    QString m_folder;
    QString m_fileName;
    int m_fd = -1;
    std::unique_ptr<OpenFolder> m_openFolder;
    // The file this made, told from one made after it.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QString m_error;
};

#pragma once

#include <QString>

// An exclusive lock on a file, held through an open descriptor (flock): the
// system releases it when the process ends, however it ends, so a lock left
// by a killed process is never mistaken for a held one, and nothing has to be
// written into the file. It can so be taken on a full disk, and on a
// read-only one where the file is there already.
class InstanceLock {
public:
    enum class State {
        // This process holds it.
        acquired,
        // Another process holds it.
        held,
        // The file cannot be made or locked here; see error().
        unavailable,
    };

    explicit InstanceLock(QString path);
    // Releases the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State tryLock();
    // Removes the file while it is still held, then lets go of it.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

    const QString& path() const { return m_path; }
    // The system's reason the file could not be made or locked, e.g. "No
    // space left on device"; empty unless the last tryLock() was unavailable.
    const QString& error() const { return m_error; }
    int errorCode() const { return m_errno; }

private:
    State unavailable(int code);

    QString m_path;
    int m_fd = -1;
    QString m_error;
    int m_errno = 0;
};

#pragma once

#include "instance/FolderSocket.h"
#include "instance/InstanceLock.h"
#include "instance/NameLock.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps one copy of the app running per user and settings folder (by its
// real path, so links to it are the same folder). The first launch holds a
// name in the kernel's abstract socket namespace, made of the user's id and
// the folder, and a lock file in that folder, and listens for later launches
// on the name and on a socket file beside the lock file; a later launch
// finds either lock held, hands its request to the running copy and exits.
// The name needs no file anywhere, so a full or read-only home, or a runtime
// folder that differs from one launch to the next, changes nothing; the lock
// file keeps out an earlier version, which knows only the file. Any user can
// bind a name: one held by another user is never taken for a copy of ours,
// and the socket file, in the user's own folder, reaches the running copy
// all the same. A lock left by a process that no longer runs is free again:
// the kernel lets go of both when a process ends. When neither can be taken,
// the app does not run.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        // This process holds the lock and answers later launches.
        primary,
        // The running instance took the request; this process should exit.
        handedOver,
        // This process must not run: see failure().
        failed,
    };
    enum class Failure {
        none,
        // Neither lock could be taken; lockErrors() says why.
        cannotLock,
        // A copy of ours holds a lock but does not answer.
        noAnswer,
        // A copy of ours holds the folder's lock, and neither its name nor
        // its socket file can be reached; reachErrors() says why.
        unreachable,
    };

    // `folder` holds the lock file ("quorent.lock"); it is created if missing.
    // The application must exist by the time `start()` is called; the lock
    // is held until this object is destroyed.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or hands `request` to the instance holding it. With
    // `waitForRelease`, a held lock is first waited for that long (a relaunch
    // waits for the instance it replaces to finish quitting).
    Role start(const QJsonObject& request = {}, std::chrono::milliseconds waitForRelease = {});

    Failure failure() const { return m_failure; }
    // Each lock that could not be taken, with the system's reason:
    // "<path or name>: <reason>".
    QStringList lockErrors() const;
    // Why the running copy could not be reached, each way tried:
    // "<name or path>: <reason>".
    QStringList reachErrors() const { return m_reachErrors; }
    // What the user is told when this process must not run (translated).
    QString failureTitle() const;
    QString failureText() const;

    QString lockFilePath() const { return m_folderLock.path(); }
    QString socketFilePath() const { return m_folderSocket.path(); }
    // The abstract socket name for `folder` (without its leading zero byte):
    // the user's id and a hash of the folder's real path, so other users and
    // other homes have their own, and links to one folder share it.
    static QString serverNameFor(const QString& folder);
    QString serverName() const { return m_serverName; }
    // `folder` with every link resolved as the kernel does, its parts not
    // made yet kept as written.
    static QString realPath(const QString& folder);

    // The largest request a later launch may send, in bytes.
    static constexpr qsizetype maxRequestSize = 64 * 1024;

signals:
    // A later launch asked this instance to come forward; `request` is what it sent.
    void activationRequested(const QJsonObject& request);

private:
    // How a hand-over went.
    enum class Reached {
        handedOver,
        // A copy of ours was found and did not take the request.
        noAnswer,
        // No copy of ours was found to ask.
        nobody,
    };

    InstanceLock::State takeLocks();
    bool becomePrimary();
    QLocalServer* serve(int listening);
    Reached handOver(const QJsonObject& request);
    // Hands `request` to the copy on the connected socket `fd` (taking it).
    Reached handOverOn(int fd, const QString& where, const QJsonObject& request);
    QString nameReason() const;
    static QString strangerReason(std::optional<uid_t> user);
    void acceptConnection(QLocalServer* server);

    QString m_serverName;
    NameLock m_nameLock;
    InstanceLock m_folderLock;
    FolderSocket m_folderSocket;
    Failure m_failure = Failure::none;
    QStringList m_reachErrors;
    QPointer<QLocalServer> m_server;
    QPointer<QLocalServer> m_folderServer;
};

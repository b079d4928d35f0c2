#pragma once

#include "instance/InstanceLock.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps one copy of the app running per user and settings folder. The first
// launch holds a lock file in that folder and another in the user's runtime
// folder, and listens on a local socket only its user can reach; a later
// launch finds a lock held, hands its request to the running copy over the
// socket and exits. Either lock alone keeps a second copy out, so the app
// still starts when one of them cannot be made (a full or read-only disk
// holding the settings); when neither can, it does not run. A lock left by a
// process that no longer runs is free again.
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
        // Neither lock file could be made; lockErrors() says why.
        cannotLock,
        // A lock is held but nobody answers on the socket.
        noAnswer,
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
    // Each lock file that could not be made or locked, with the system's
    // reason: "<path>: <reason>".
    QStringList lockErrors() const;
    // What the user is told when this process must not run (translated).
    QString failureTitle() const;
    QString failureText() const;

    QString lockFilePath() const { return m_folderLock.path(); }
    QString serverName() const { return m_serverName; }
    // The socket's path for `folder`: in the user's runtime folder, named
    // after the user and the folder, so other homes have their own.
    static QString serverNameFor(const QString& folder);
    // The second lock's path for `folder`, in the user's runtime folder
    // (a memory file system of the user's own); empty without one.
    static QString runtimeLockPathFor(const QString& folder);

    // The largest request a later launch may send, in bytes.
    static constexpr qsizetype maxRequestSize = 64 * 1024;

signals:
    // A later launch asked this instance to come forward; `request` is what it sent.
    void activationRequested(const QJsonObject& request);

private:
    InstanceLock::State takeLocks();
    bool becomePrimary();
    bool handOver(const QJsonObject& request);
    void acceptConnection();

    QString m_serverName;
    InstanceLock m_folderLock;
    std::unique_ptr<InstanceLock> m_runtimeLock;
    Failure m_failure = Failure::none;
    QPointer<QLocalServer> m_server;
};

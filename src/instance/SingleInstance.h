#pragma once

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

// Keeps one copy of the app running per user and settings folder. The first
// launch holds a name in the kernel's abstract socket namespace, made of the
// user's id and the folder, on which it listens for later launches, and a
// lock file in that folder; a later launch finds either held, hands its
// request to the running copy over that name and exits. The name needs no
// file anywhere, so a full or read-only home, or a runtime folder that
// differs from one launch to the next, changes nothing; the lock file keeps
// out an earlier version, which knows only the file. A lock left by a
// process that no longer runs is free again: the kernel lets go of both
// when a process ends. When neither can be taken, the app does not run.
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
    // Each lock that could not be taken, with the system's reason:
    // "<path or name>: <reason>".
    QStringList lockErrors() const;
    // What the user is told when this process must not run (translated).
    QString failureTitle() const;
    QString failureText() const;

    QString lockFilePath() const { return m_folderLock.path(); }
    // The abstract socket name for `folder` (without its leading zero byte):
    // the user's id and a hash of the folder, so other users and other homes
    // have their own.
    static QString serverNameFor(const QString& folder);
    QString serverName() const { return m_serverName; }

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
    NameLock m_nameLock;
    InstanceLock m_folderLock;
    Failure m_failure = Failure::none;
    QPointer<QLocalServer> m_server;
};

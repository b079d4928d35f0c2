#pragma once

#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <chrono>

class QLocalServer;
class QLocalSocket;

// Keeps one copy of the app running per user and settings folder. The first
// launch holds a lock file in that folder and listens on a local socket only
// its user can reach; a later launch finds the lock held, hands its request to
// the running copy over the socket and exits. A lock left by a process that
// no longer runs is taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        // This process holds the lock and answers later launches.
        primary,
        // The running instance took the request; this process should exit.
        handedOver,
        // The lock is held but nobody answers on the socket.
        failed,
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

    QString lockFilePath() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }
    // The socket's path for `folder`: in the user's runtime folder, named
    // after the user and the folder, so other homes have their own.
    static QString serverNameFor(const QString& folder);

    // The largest request a later launch may send, in bytes.
    static constexpr qsizetype maxRequestSize = 64 * 1024;

signals:
    // A later launch asked this instance to come forward; `request` is what it sent.
    void activationRequested(const QJsonObject& request);

private:
    bool becomePrimary();
    bool handOver(const QJsonObject& request);
    void acceptConnection();

    QString m_lockPath;
    QString m_serverName;
    QLockFile m_lock;
    QPointer<QLocalServer> m_server;
};

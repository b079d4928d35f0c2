#include "instance/SingleInstance.h"

#include "platform/StoredFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "quorent.instance", QtWarningMsg)

namespace {

using namespace std::chrono_literals;

// How long a later launch keeps trying to reach the running instance, which
// may still be starting (it holds the lock before it listens).
constexpr auto kConnectPatience = 5s;
// How long it waits for the running instance to answer a request; the answer
// comes from its event loop, which a long launch step can hold up.
constexpr int kReplyTimeoutMs = 15000;
// A connection that has not sent a whole request by then is dropped.
constexpr int kRequestTimeoutMs = 5000;
const QByteArray kAccepted = QByteArrayLiteral("ok\n");

// Unix socket paths are limited to 107 bytes.
constexpr qsizetype kMaxSocketPath = 100;

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_lockPath(QDir(folder).filePath(QStringLiteral("quorent.lock")))
    , m_serverName(serverNameFor(folder))
    , m_lock(m_lockPath)
{
    privatefiles::makeFolder(folder);
    // Never stale by age: the app runs for weeks. A lock whose process is gone
    // is still taken over.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    m_lock.unlock();
}

QString SingleInstance::serverNameFor(const QString& folder)
{
    const QString canonical = QFileInfo(folder).absoluteFilePath();
    const QString name
        = QStringLiteral("quorent-%1-%2.sock")
              .arg(::getuid())
              .arg(QString::fromLatin1(
                  QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
    // The runtime folder is the user's own (mode 0700); without one, or when
    // the path would be too long for a socket, the name goes to the temporary
    // folder, where the socket's own mode keeps other users out.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString path = QDir(runtime).filePath(name);
        if (QFile::encodeName(path).size() <= kMaxSocketPath)
            return path;
    }
    return name;
}

SingleInstance::Role SingleInstance::start(const QJsonObject& request, std::chrono::milliseconds waitForRelease)
{
    if (waitForRelease.count() > 0) {
        if (m_lock.tryLock(int(waitForRelease.count())))
            return becomePrimary() ? Role::primary : Role::failed;
        qCWarning(lcInstance).noquote() << "[SingleInstance] the earlier instance did not quit within"
                                        << waitForRelease.count() << "ms";
    }
    const QDeadlineTimer deadline(kConnectPatience);
    while (true) {
        if (m_lock.tryLock(0))
            return becomePrimary() ? Role::primary : Role::failed;
        if (m_lock.error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance).noquote() << "[SingleInstance] cannot create the lock file" << m_lockPath;
            return Role::failed;
        }
        if (handOver(request))
            return Role::handedOver;
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    qCWarning(lcInstance).noquote() << "[SingleInstance] another instance holds" << m_lockPath << "but does not answer";
    return Role::failed;
}

bool SingleInstance::becomePrimary()
{
    // QLockFile makes its file with the umask's mode.
    privatefiles::restrictFile(m_lockPath);
    // Owned by the application, so it closes with it, before this object
    // releases the lock.
    m_server = new QLocalServer(QCoreApplication::instance());
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    if (!m_server->listen(m_serverName)) {
        // A socket left by a crashed instance: ours now, since we hold the lock.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName)) {
            // Still the one instance; later launches just cannot hand over.
            qCWarning(lcInstance).noquote()
                << "[SingleInstance] cannot listen on" << m_serverName << "-" << m_server->errorString();
            return true;
        }
    }
    qCInfo(lcInstance).noquote() << "[SingleInstance] running; listening on" << m_serverName;
    return true;
}

bool SingleInstance::handOver(const QJsonObject& request)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(500))
        return false;
    QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact);
    line += '\n';
    if (line.size() > maxRequestSize) {
        qCWarning(lcInstance).noquote() << "[SingleInstance] request too large to hand over";
        return false;
    }
    socket.write(line);
    QByteArray reply;
    const QDeadlineTimer deadline(kReplyTimeoutMs);
    while (!reply.endsWith('\n') && reply.size() <= kAccepted.size() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        reply += socket.readAll();
    }
    if (reply != kAccepted)
        return false;
    qCInfo(lcInstance).noquote() << "[SingleInstance] handed over to the running instance";
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(kRequestTimeoutMs);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0) {
                if (buffer->size() > maxRequestSize)
                    socket->abort();
                return;
            }
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(buffer->left(end), &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                qCWarning(lcInstance).noquote() << "[SingleInstance] ignored a request that is not a JSON object";
                socket->abort();
                return;
            }
            // One request per connection.
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            socket->write(kAccepted);
            socket->disconnectFromServer();
            emit activationRequested(document.object());
        });
    }
}

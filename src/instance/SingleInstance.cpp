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
#include <optional>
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

namespace {

// "quorent-<uid>-<hash of the folder><suffix>": other users and other homes
// get names of their own.
QString nameFor(const QString& folder, const char* suffix)
{
    const QString canonical = QFileInfo(folder).absoluteFilePath();
    return QStringLiteral("quorent-%1-%2%3")
        .arg(::getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)))
        .arg(QLatin1String(suffix));
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_serverName(serverNameFor(folder))
    , m_folderLock(QDir(folder).filePath(QStringLiteral("quorent.lock")))
{
    // Not made on a full or read-only disk: that lock is then out of reach.
    privatefiles::makeFolder(folder);
    const QString runtimeLock = runtimeLockPathFor(folder);
    if (!runtimeLock.isEmpty())
        m_runtimeLock = std::make_unique<InstanceLock>(runtimeLock);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_runtimeLock)
        m_runtimeLock->unlock();
    m_folderLock.unlock();
}

QString SingleInstance::runtimeLockPathFor(const QString& folder)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath(nameFor(folder, ".lock"));
}

QString SingleInstance::serverNameFor(const QString& folder)
{
    const QString name = nameFor(folder, ".sock");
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

InstanceLock::State SingleInstance::takeLocks()
{
    const InstanceLock::State inFolder = m_folderLock.tryLock();
    if (inFolder == InstanceLock::State::held)
        return inFolder;
    const InstanceLock::State inRuntime = m_runtimeLock ? m_runtimeLock->tryLock() : InstanceLock::State::unavailable;
    if (inRuntime == InstanceLock::State::held) {
        m_folderLock.unlock();
        return inRuntime;
    }
    if (inFolder == InstanceLock::State::unavailable && inRuntime == InstanceLock::State::unavailable)
        return InstanceLock::State::unavailable;
    for (const QString& error : lockErrors())
        qCInfo(lcInstance).noquote() << "[SingleInstance] the other lock guards alone; cannot lock" << error;
    return InstanceLock::State::acquired;
}

QStringList SingleInstance::lockErrors() const
{
    QStringList errors;
    for (const InstanceLock* lock : { &m_folderLock, static_cast<const InstanceLock*>(m_runtimeLock.get()) })
        if (lock && !lock->isLocked() && !lock->error().isEmpty())
            errors.append(QStringLiteral("%1: %2").arg(lock->path(), lock->error()));
    return errors;
}

SingleInstance::Role SingleInstance::start(const QJsonObject& request, std::chrono::milliseconds waitForRelease)
{
    // A role once the locks decide it: nothing while another instance holds them.
    const auto lockedRole = [this]() -> std::optional<Role> {
        const InstanceLock::State got = takeLocks();
        if (got == InstanceLock::State::acquired)
            return becomePrimary() ? Role::primary : Role::failed;
        if (got != InstanceLock::State::unavailable)
            return std::nullopt;
        m_failure = Failure::cannotLock;
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot run: no lock file can be made, so a second "
                                           "instance could not be kept out:"
                                        << lockErrors().join(QStringLiteral("; "));
        return Role::failed;
    };
    if (waitForRelease.count() > 0) {
        const QDeadlineTimer released(waitForRelease);
        while (true) {
            if (const std::optional<Role> role = lockedRole())
                return *role;
            if (released.hasExpired())
                break;
            QThread::msleep(50);
        }
        qCWarning(lcInstance).noquote() << "[SingleInstance] the earlier instance did not quit within"
                                        << waitForRelease.count() << "ms";
    }
    const QDeadlineTimer deadline(kConnectPatience);
    while (true) {
        if (const std::optional<Role> role = lockedRole())
            return *role;
        if (handOver(request))
            return Role::handedOver;
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    m_failure = Failure::noAnswer;
    qCWarning(lcInstance).noquote() << "[SingleInstance] cannot run: another instance holds the lock but does not "
                                       "answer on"
                                    << m_serverName;
    return Role::failed;
}

QString SingleInstance::failureTitle() const
{
    //: Title of the message shown when the app cannot start.
    return tr("Quorent cannot start");
}

QString SingleInstance::failureText() const
{
    switch (m_failure) {
    case Failure::none:
        break;
    case Failure::cannotLock:
        //: Shown when the app cannot start. %1 is each lock file's path with the system's reason, one a line.
        return tr("Quorent makes a lock file so that it never runs twice, and none could be made:\n%1\nFree some "
                  "space on the disk or make the folder writable, then start Quorent again.")
            .arg(lockErrors().join(u'\n'));
    case Failure::noAnswer:
        //: Shown when the app cannot start because a copy of it that has stopped answering is still running.
        return tr("Quorent is running already but does not answer. End it, then start Quorent again.");
    }
    return {};
}

bool SingleInstance::becomePrimary()
{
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

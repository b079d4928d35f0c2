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

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_serverName(serverNameFor(folder))
    , m_nameLock(m_serverName.toLatin1())
    , m_folderLock(QDir(folder).filePath(QStringLiteral("quorent.lock")))
{
    // Not made on a full or read-only disk: that lock is then out of reach.
    privatefiles::makeFolder(folder);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    m_folderLock.unlock();
    m_nameLock.unlock();
}

QString SingleInstance::serverNameFor(const QString& folder)
{
    // "quorent-<uid>-<hash of the folder>": other users and other homes get names of their own.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return QStringLiteral("quorent-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)));
}

InstanceLock::State SingleInstance::takeLocks()
{
    // Always in this order, so two launches at once never each take one.
    const InstanceLock::State byName = m_nameLock.tryLock();
    if (byName == InstanceLock::State::held)
        return byName;
    const InstanceLock::State inFolder = m_folderLock.tryLock();
    if (inFolder == InstanceLock::State::held) {
        m_nameLock.unlock();
        return inFolder;
    }
    if (byName == InstanceLock::State::unavailable && inFolder == InstanceLock::State::unavailable)
        return InstanceLock::State::unavailable;
    for (const QString& error : lockErrors())
        qCInfo(lcInstance).noquote() << "[SingleInstance] the other lock guards alone; cannot lock" << error;
    return InstanceLock::State::acquired;
}

QStringList SingleInstance::lockErrors() const
{
    QStringList errors;
    if (!m_nameLock.isLocked() && !m_nameLock.error().isEmpty())
        errors.append(QStringLiteral("%1: %2").arg(m_serverName, m_nameLock.error()));
    if (!m_folderLock.isLocked() && !m_folderLock.error().isEmpty())
        errors.append(QStringLiteral("%1: %2").arg(m_folderLock.path(), m_folderLock.error()));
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
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot run: no lock can be taken, so a second "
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
        //: Shown when the app cannot start. %1 is each lock (a file's path or a name) with the system's reason, one a
        //: line.
        return tr("Quorent holds a lock so that it never runs twice, and none could be taken:\n%1\nFree some "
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
    // Owned by the application, so it closes with it; the name stays held
    // by the lock until this object goes, after everything was saved.
    m_server = new QLocalServer(QCoreApplication::instance());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    const int listening = m_nameLock.listeningSocket();
    if (listening < 0 || !m_server->listen(qintptr(listening))) {
        if (listening >= 0)
            ::close(listening);
        // Still the one instance (the folder's lock guards alone); later launches just cannot hand over.
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot listen on" << m_serverName << "-"
                                        << (m_nameLock.isLocked() ? m_server->errorString() : m_nameLock.error());
        return true;
    }
    qCInfo(lcInstance).noquote() << "[SingleInstance] running; listening on" << m_serverName;
    return true;
}

bool SingleInstance::handOver(const QJsonObject& request)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(500))
        return false;
    // Anyone on the machine may hold a name: the request goes to this user's copy only.
    if (NameLock::peerUser(int(socket.socketDescriptor())) != qint64(::getuid()))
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
        // Other users can reach the name too; they are not heard.
        if (NameLock::peerUser(int(socket->socketDescriptor())) != qint64(::getuid())) {
            socket->abort();
            continue;
        }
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

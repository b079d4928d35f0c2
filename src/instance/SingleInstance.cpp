#include "instance/SingleInstance.h"

#include "instance/LocalSockets.h"
#include "platform/LinkChain.h"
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
#include <cerrno>
#include <cstring>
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
const QString kSocketFile = QStringLiteral("quorent.sock");

bool isOurs(int fd) { return localsockets::peerUser(fd) == ::getuid(); }

QString systemReason(int code) { return QString::fromLocal8Bit(::strerror(code)); }

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_serverName(serverNameFor(folder))
    , m_nameLock(m_serverName.toLatin1())
    , m_folderLock(QDir(folder).filePath(QStringLiteral("quorent.lock")))
    , m_folderSocket(folder, kSocketFile)
{
    // Not made on a full or read-only disk: that lock is then out of reach.
    privatefiles::makeFolder(folder);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_folderServer)
        m_folderServer->close();
    // Its file goes while the folder's lock is still held.
    m_folderSocket.close();
    m_folderLock.unlock();
    m_nameLock.unlock();
}

QString SingleInstance::realPath(const QString& folder)
{
    // Links followed as the kernel does (".." after a link is the link
    // target's parent), the part not made yet kept as written.
    return QDir::cleanPath(QFile::decodeName(linkchain::follow(folder).path));
}

QString SingleInstance::serverNameFor(const QString& folder)
{
    // "quorent-<uid>-<hash of the folder's real path>": other users and other homes get names of their own.
    return QStringLiteral("quorent-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(realPath(folder).toUtf8(), QCryptographicHash::Sha256).toHex().left(32)));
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

QString SingleInstance::strangerReason(std::optional<uid_t> user)
{
    if (user)
        //: Why the app cannot use the name it holds so that it never runs twice. %1 is a number.
        return tr("held by another user (user id %1)").arg(*user);
    //: Why the app cannot use the name it holds so that it never runs twice.
    return tr("held by a program whose user cannot be told");
}

QString SingleInstance::nameReason() const
{
    if (m_nameLock.strangerUser() || m_nameLock.holderUnknown())
        return strangerReason(m_nameLock.strangerUser());
    return m_nameLock.error();
}

QStringList SingleInstance::lockErrors() const
{
    QStringList errors;
    if (!m_nameLock.isLocked() && !m_nameLock.error().isEmpty())
        errors.append(QStringLiteral("%1: %2").arg(m_serverName, nameReason()));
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
    Reached reached = Reached::nobody;
    while (true) {
        if (const std::optional<Role> role = lockedRole())
            return *role;
        reached = handOver(request);
        if (reached == Reached::handedOver)
            return Role::handedOver;
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    if (reached == Reached::noAnswer) {
        m_failure = Failure::noAnswer;
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot run: another instance holds the lock but does "
                                           "not answer:"
                                        << m_reachErrors.join(QStringLiteral("; "));
    } else {
        m_failure = Failure::unreachable;
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot run: another instance holds the lock and "
                                           "cannot be reached:"
                                        << m_reachErrors.join(QStringLiteral("; "));
    }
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
    case Failure::unreachable:
        //: Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was
        //: tried (a name or a file's path) with the reason, one a line.
        return tr("Quorent is running already, and this start cannot reach it:\n%1\nEnd the running Quorent, then "
                  "start it again.")
            .arg(m_reachErrors.join(u'\n'));
    }
    return {};
}

QLocalServer* SingleInstance::serve(int listening)
{
    if (listening < 0)
        return nullptr;
    // Owned by the application, so it closes with it; the name stays held
    // by the lock until this object goes, after everything was saved.
    auto* server = new QLocalServer(QCoreApplication::instance());
    connect(server, &QLocalServer::newConnection, this, [this, server] { acceptConnection(server); });
    if (!server->listen(qintptr(listening))) {
        qCWarning(lcInstance).noquote() << "[SingleInstance] cannot serve later launches -" << server->errorString();
        ::close(listening);
        delete server;
        return nullptr;
    }
    return server;
}

bool SingleInstance::becomePrimary()
{
    QStringList unreachable;
    if (m_nameLock.isLocked())
        m_server = serve(m_nameLock.listeningSocket());
    if (!m_server)
        unreachable.append(QStringLiteral("%1: %2").arg(
            m_serverName, m_nameLock.isLocked() ? QStringLiteral("cannot listen") : nameReason()));
    if (m_folderLock.isLocked()) {
        const int listening = m_folderSocket.listen();
        if (listening >= 0)
            m_folderServer = serve(listening);
        else
            unreachable.append(QStringLiteral("%1: %2").arg(m_folderSocket.path(), m_folderSocket.error()));
    }
    if (!m_server && !m_folderServer) {
        // Still the one instance; later launches just cannot hand over.
        qCWarning(lcInstance).noquote() << "[SingleInstance] later launches cannot reach this instance:"
                                        << unreachable.join(QStringLiteral("; "));
        return true;
    }
    QStringList listening;
    if (m_server)
        listening.append(m_serverName);
    if (m_folderServer)
        listening.append(m_folderSocket.path());
    if (!unreachable.isEmpty())
        qCInfo(lcInstance).noquote() << "[SingleInstance] later launches reach this instance on one way only:"
                                     << unreachable.join(QStringLiteral("; "));
    qCInfo(lcInstance).noquote() << "[SingleInstance] running; listening on" << listening.join(QStringLiteral(" and "));
    return true;
}

SingleInstance::Reached SingleInstance::handOver(const QJsonObject& request)
{
    m_reachErrors.clear();
    Reached reached = Reached::nobody;
    const auto tried = [&](const QString& where, int fd, int code) {
        // A queue of ours that is full is a copy that does not answer.
        const Reached here = fd >= 0 ? handOverOn(fd, where, request)
            : code == EAGAIN         ? Reached::noAnswer
                                     : Reached::nobody;
        if (here != Reached::nobody)
            reached = here;
        if (fd >= 0)
            return here == Reached::handedOver;
        m_reachErrors.append(QStringLiteral("%1: %2").arg(where, systemReason(code)));
        return false;
    };
    // A socket on the name not known to be ours is never asked.
    if (m_nameLock.errorCode() != EADDRINUSE) {
        int code = 0;
        const int fd = localsockets::connectNow(localsockets::abstractAddress(m_serverName.toLatin1()), &code);
        if (tried(m_serverName, fd, code))
            return Reached::handedOver;
    } else {
        m_reachErrors.append(QStringLiteral("%1: %2").arg(m_serverName, nameReason()));
    }
    int code = 0;
    const int fd = m_folderSocket.connectNow(&code);
    if (tried(m_folderSocket.path(), fd, code))
        return Reached::handedOver;
    return reached;
}

SingleInstance::Reached SingleInstance::handOverOn(int fd, const QString& where, const QJsonObject& request)
{
    QLocalSocket socket;
    if (!socket.setSocketDescriptor(qintptr(fd))) {
        ::close(fd);
        m_reachErrors.append(QStringLiteral("%1: %2").arg(where, socket.errorString()));
        return Reached::nobody;
    }
    // Anyone on the machine may hold a name: the request goes to this user's copy only.
    if (const std::optional<uid_t> user = localsockets::peerUser(fd); user != ::getuid()) {
        m_reachErrors.append(QStringLiteral("%1: %2").arg(where, strangerReason(user)));
        return Reached::nobody;
    }
    QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact);
    line += '\n';
    if (line.size() > maxRequestSize) {
        qCWarning(lcInstance).noquote() << "[SingleInstance] request too large to hand over";
        m_reachErrors.append(QStringLiteral("%1: %2").arg(where, systemReason(EMSGSIZE)));
        return Reached::noAnswer;
    }
    socket.write(line);
    QByteArray reply;
    const QDeadlineTimer deadline(kReplyTimeoutMs);
    while (!reply.endsWith('\n') && reply.size() <= kAccepted.size() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        reply += socket.readAll();
    }
    if (reply != kAccepted) {
        m_reachErrors.append(QStringLiteral("%1: %2").arg(
            where, deadline.hasExpired() ? systemReason(ETIMEDOUT) : socket.errorString()));
        return Reached::noAnswer;
    }
    qCInfo(lcInstance).noquote() << "[SingleInstance] handed over to the running instance on" << where;
    return Reached::handedOver;
}

void SingleInstance::acceptConnection(QLocalServer* server)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Other users can reach the name too; they are not heard.
        if (!isOurs(int(socket->socketDescriptor()))) {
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

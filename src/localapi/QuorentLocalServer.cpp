#include "localapi/QuorentLocalServer.h"

#include "localapi/LocalHttpServer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "platform/StoredFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString defaultSupportFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Quorent");
    return folder;
}

QString newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces).remove(u'-').toLower(); }

} // namespace

QuorentLocalServer::QuorentLocalServer(Defaults& defaults, TaskManager& tasks, KeychainStore& keychain, Clock& clock,
    QString supportFolder, QString homeFolder, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_keychain(keychain)
    , m_supportFolder(std::move(supportFolder))
    , m_homeFolder(std::move(homeFolder))
    , m_port(quint16(settings::mcpServerPort.read(defaults)))
    , m_api(tasks, clock, [this] { return m_token; })
    , m_keyringNotice(new ClockTimer(clock, this))
{
    m_keyringNotice->setSingleShot(true);
    m_keyringNotice->setInterval(keyringNoticeMs);
    connect(m_keyringNotice, &ClockTimer::timeout, this, [this] {
        if (isWaitingForKeyring())
            qCWarning(lcLocalApi) << "[QuorentLocalServer] Waiting for the keyring to hand over the API token;"
                                     " the API starts once it answers";
    });
}

QuorentLocalServer::~QuorentLocalServer() = default;

QuorentLocalServer& QuorentLocalServer::shared()
{
    static QuorentLocalServer* server = new QuorentLocalServer(Defaults::standard(), TaskManager::shared(),
        KeychainStore::shared(), Clock::shared(), defaultSupportFolder(), QDir::homePath());
    return *server;
}

QString QuorentLocalServer::mcpBundlePath() { return defaultSupportFolder() + u'/' + QLatin1String(scriptFileName); }

QString QuorentLocalServer::connectorScriptPath() const
{
    return m_supportFolder + u'/' + QLatin1String(scriptFileName);
}

bool QuorentLocalServer::installConnectorScript(QString* error) const
{
    QFile resource(QStringLiteral(":/localapi/quorent-mcp.js"));
#ifdef QUORENT_DATA_FROM_BINDIR
    // A build without the script inside reads the copy installed with it.
    if (!resource.exists())
        resource.setFileName(QDir::cleanPath(QCoreApplication::applicationDirPath()
            + QStringLiteral("/" QUORENT_DATA_FROM_BINDIR "/") + QLatin1String(scriptFileName)));
#endif
    if (!resource.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("The connector script is missing from this build.");
        return false;
    }
    const QByteArray script = resource.readAll();
    QFile current(connectorScriptPath());
    if (current.open(QIODevice::ReadOnly) && current.readAll() == script)
        return true;
    QString why;
    if (!privatefiles::writeAtomically(
            connectorScriptPath(), script, privatefiles::AtomicWriter::Links::replace, &why)) {
        const QString text = QStringLiteral("%1: %2").arg(connectorScriptPath(), why);
        qCWarning(lcLocalApi).noquote() << "[QuorentLocalServer] Could not write the connector script" << text;
        if (error)
            *error = text;
        return false;
    }
    return true;
}

void QuorentLocalServer::fetchToken()
{
    if (m_tokenPending)
        return;
    m_tokenPending = true;
    const QString service = QString::fromLatin1(KeychainStore::service);
    const QString account = QLatin1String(keychain_account::mcpServerToken);
    m_keychain.loadStringAsync(service, account, this, [this, service, account](const KeychainResult& stored) {
        if (stored.ok() && !stored.text().isEmpty())
            return tokenReady(stored.text());
        const QString fresh = newToken();
        if (stored.failed()) {
            // A keyring that failed to read is not asked to store either: the
            // token serves this run only (the failure is logged by the store).
            return tokenReady(fresh);
        }
        m_keychain.saveStringAsync(service, account, fresh, this,
            // A failed save is logged by the keyring store; the token then serves this run only.
            [this, fresh](const KeychainResult&) { tokenReady(fresh); });
    });
}

void QuorentLocalServer::tokenReady(const QString& token)
{
    m_tokenPending = false;
    m_keyringNotice->stop();
    m_token = token;
    if (m_wantRunning && !m_server)
        listen();
}

void QuorentLocalServer::writeDiscoveryFiles()
{
    m_publishedPort = m_port;
    m_files.queue([folder = m_supportFolder, token = m_token.toUtf8(), port = QByteArray::number(m_port)] {
        if (!privatefiles::makeFolder(folder))
            qCWarning(lcLocalApi) << "[QuorentLocalServer] Could not make the data folder" << folder;
        QString why;
        const QString tokenPath = folder + QStringLiteral("/mcp-token");
        // A token file left as it was holds an older token at worst: the app refuses it.
        if (!privatefiles::writeAtomically(tokenPath, token, privatefiles::AtomicWriter::Links::replace, &why))
            qCWarning(lcLocalApi).noquote() << "[QuorentLocalServer] Could not write" << tokenPath << ":" << why;
        const QString portPath = folder + QStringLiteral("/mcp-port");
        if (!privatefiles::writeAtomically(portPath, port, privatefiles::AtomicWriter::Links::replace, &why)) {
            qCWarning(lcLocalApi).noquote() << "[QuorentLocalServer] Could not write" << portPath << ":" << why;
            // One that names another port is not left naming it; one that names this port is right as it is.
            if (namedPort(folder) != port)
                QFile::remove(portPath);
        }
    });
}

void QuorentLocalServer::waitForFiles() { m_files.flush(); }

QByteArray QuorentLocalServer::namedPort(const QString& supportFolder)
{
    QFile portFile(supportFolder + QStringLiteral("/mcp-port"));
    return portFile.open(QIODevice::ReadOnly) ? portFile.read(16).trimmed() : QByteArray();
}

void QuorentLocalServer::removeStaleDiscoveryFiles(const QString& supportFolder)
{
    for (const char* name : { "mcp-port", "mcp-token" }) {
        QFile file(supportFolder + u'/' + QLatin1String(name));
        if (file.exists() && !file.remove())
            qCWarning(lcLocalApi).noquote()
                << "[QuorentLocalServer] Could not remove" << file.fileName() << ":" << file.errorString();
    }
}

void QuorentLocalServer::removeStaleDiscoveryFiles() { removeStaleDiscoveryFiles(defaultSupportFolder()); }

void QuorentLocalServer::removeDiscoveryFiles()
{
    const quint16 published = std::exchange(m_publishedPort, 0);
    // After the writes queued before: what they wrote is what is looked at.
    m_files.queue([folder = m_supportFolder, port = m_port, published] {
        const QByteArray named = namedPort(folder);
        // Files of an earlier run naming the port, or of this run naming one let go since.
        const bool ours = named == QByteArray::number(port) || (published && named == QByteArray::number(published));
        if (!ours)
            return;
        for (const QString& path : { folder + QStringLiteral("/mcp-port"), folder + QStringLiteral("/mcp-token") }) {
            QFile file(path);
            if (file.exists() && !file.remove())
                qCWarning(lcLocalApi) << "[QuorentLocalServer] Could not remove" << path << ":" << file.errorString();
        }
    });
}

void QuorentLocalServer::removeLegacyHomeFiles()
{
    for (const char* name : { "mcp-token", "mcp-port" }) {
        const QString path = m_homeFolder + u'/' + QLatin1String(name);
        const QFileInfo info(path);
        // A link is never followed: what it points to is not ours to delete.
        if (info.isSymLink() || !info.exists() || !info.isFile() || info.size() > 128)
            continue;
        QFile::remove(path);
    }
}

void QuorentLocalServer::start()
{
    if (m_server)
        return;
    m_wantRunning = true;
    if (m_token.isEmpty()) {
        const bool alreadyWaiting = m_tokenPending;
        fetchToken();
        // Told once, so the card can say what the start waits for.
        if (m_tokenPending && !alreadyWaiting) {
            m_keyringNotice->start();
            emit stateChanged(false, QString());
        }
        return;
    }
    listen();
}

void QuorentLocalServer::listen()
{
    removeLegacyHomeFiles();
    m_files.queue([this] { installConnectorScript(); });
    auto server
        = std::make_unique<LocalHttpServer>([this](const LocalApiRequest& request) { return m_api.handle(request); });
    server->setLimits(m_limits);
    // The challenge alone is open: it is how a client tells this app from whoever else holds the port.
    // It is answered from the request head, so no body sent without the token is ever read.
    server->setHeadAnswer([this](const LocalApiRequest& head) -> std::optional<LocalApiResponse> {
        if (!LocalTaskApi::isChallenge(head))
            return std::nullopt;
        return m_api.handle(head);
    });
    // Refused at the request head: a body sent with a wrong token is never read.
    server->setAuthorizer(
        [this](const LocalApiRequest& head) { return LocalTaskApi::tokenMatches(head.authorization, m_token); });
    QString why;
    if (!server->listenOnLoopback(m_port, &why)) {
        qCWarning(lcLocalApi).noquote() << "[QuorentLocalServer] Failed to start:" << why;
        // Whoever holds the port would be handed the token and the tasks.
        removeDiscoveryFiles();
        setState(nullptr, why);
        return;
    }
    qCInfo(lcLocalApi) << "[QuorentLocalServer] Listening on port" << m_port;
    // Published once the port is ours, never before.
    writeDiscoveryFiles();
    setState(std::move(server), QString());
}

void QuorentLocalServer::restart(quint16 port)
{
    if (m_server)
        setState(nullptr, QString());
    m_port = port;
    settings::mcpServerPort.write(m_defaults, qint64(port));
    start();
}

void QuorentLocalServer::stop()
{
    const bool waited = isWaitingForKeyring();
    m_wantRunning = false;
    if (!m_server) {
        if (waited)
            emit stateChanged(false, QString());
        return;
    }
    setState(nullptr, QString());
    // The port is free for anyone now: no file may hand them the token.
    removeDiscoveryFiles();
}

void QuorentLocalServer::setState(std::unique_ptr<LocalHttpServer> server, const QString& error)
{
    m_server = std::move(server);
    m_lastError = error;
    emit stateChanged(m_server != nullptr, m_lastError);
}

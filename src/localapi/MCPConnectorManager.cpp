#include "localapi/MCPConnectorManager.h"

#include "analytics/AnalyticsCollector.h"
#include "localapi/ConnectorConfig.h"
#include "localapi/QuorentLocalServer.h"
#include "platform/Clock.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

ConnectorConfig::Format formatOf(MCPClient client)
{
    return client == MCPClient::codex ? ConnectorConfig::Format::toml : ConnectorConfig::Format::json;
}

// The file the edit really changes: the target of a link, so a link kept by
// a dotfiles manager stays a link.
QString editedPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    return info.symLinkTarget();
}

// Replaces the file in one step, whole or not at all (a full disk leaves
// the old file whole). A file that is there keeps its mode exactly; a new
// one is the user's alone.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
    options.makeFolder = false;
    if (QFileInfo::exists(path))
        options.access = privatefiles::AtomicWriter::Access::asBefore;
    QString why;
    if (!privatefiles::writeAtomically(path, bytes, options, &why)) {
        if (error)
            *error = MCPConnectorManager::tr("%1 could not be written: %2").arg(path, why);
        return false;
    }
    return true;
}

// Whether the file's own mode lets its owner write it. Asked of the mode, not
// of access(): root may write anything, yet a file the user made read-only
// is theirs to keep so.
bool ownerMayWrite(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & S_IWUSR) != 0;
}

// A free name beside `path` for a copy kept aside, stamped with the UTC time.
QString stampedName(const QString& path, const QDateTime& now)
{
    const QString stamped = path + u'-' + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString name = stamped;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stamped + u'-' + QString::number(n);
    return name;
}

} // namespace

MCPConnectorManager::MCPConnectorManager(Environment environment, QObject* parent)
    : QObject(parent)
    , m_env(std::move(environment))
{
    m_worker.setMaxThreadCount(1);
}

MCPConnectorManager::~MCPConnectorManager() { m_worker.waitForDone(); }

MCPConnectorManager& MCPConnectorManager::shared()
{
    static MCPConnectorManager* manager = [] {
        Environment env;
        env.homeFolder = QDir::homePath();
        env.scriptPath = QuorentLocalServer::mcpBundlePath();
        env.installScript = [](QString* error) { return QuorentLocalServer::shared().installConnectorScript(error); };
        env.track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        auto* m = new MCPConnectorManager(std::move(env));
        m->refreshStatuses();
        return m;
    }();
    return *manager;
}

QStringList MCPConnectorManager::defaultSystemToolFolders()
{
    return { QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"),
        QStringLiteral("/home/linuxbrew/.linuxbrew/bin") };
}

const QList<MCPClient>& MCPConnectorManager::allClients()
{
    static const QList<MCPClient> all { MCPClient::claudeDesktop, MCPClient::claudeCode, MCPClient::codex,
        MCPClient::cursor };
    return all;
}

QString MCPConnectorManager::rawValue(MCPClient client)
{
    switch (client) {
    case MCPClient::claudeDesktop:
        return QStringLiteral("claudeDesktop");
    case MCPClient::claudeCode:
        return QStringLiteral("claudeCode");
    case MCPClient::codex:
        return QStringLiteral("codex");
    case MCPClient::cursor:
        return QStringLiteral("cursor");
    }
    return {};
}

QString MCPConnectorManager::displayName(MCPClient client)
{
    switch (client) {
    case MCPClient::claudeDesktop:
        return QStringLiteral("Claude Desktop");
    case MCPClient::claudeCode:
        return QStringLiteral("Claude Code");
    case MCPClient::codex:
        return QStringLiteral("Codex");
    case MCPClient::cursor:
        return QStringLiteral("Cursor");
    }
    return {};
}

QString MCPConnectorManager::subtitle(MCPClient client)
{
    switch (client) {
    case MCPClient::claudeDesktop:
        //: AI connector subtitle for Claude Desktop
        return tr("The Claude app");
    case MCPClient::claudeCode:
        //: AI connector subtitle for Claude Code
        return tr("Anthropic's terminal agent");
    case MCPClient::codex:
        //: AI connector subtitle for Codex
        return tr("OpenAI's terminal agent");
    case MCPClient::cursor:
        //: AI connector subtitle for Cursor
        return tr("The Cursor editor");
    }
    return {};
}

QString MCPConnectorManager::configPath(MCPClient client) const
{
    const QString& home = m_env.homeFolder;
    switch (client) {
    case MCPClient::claudeDesktop:
        return home + QStringLiteral("/.config/Claude/claude_desktop_config.json");
    case MCPClient::claudeCode:
        return home + QStringLiteral("/.claude.json");
    case MCPClient::codex:
        return home + QStringLiteral("/.codex/config.toml");
    case MCPClient::cursor:
        return home + QStringLiteral("/.cursor/mcp.json");
    }
    return {};
}

bool MCPConnectorManager::findCLI(const QString& name) const
{
    QStringList folders = m_env.systemToolFolders;
    for (const char* own : { "/.local/bin", "/.bun/bin", "/.volta/bin" })
        folders.append(m_env.homeFolder + QLatin1String(own));
    for (const QString& folder : folders) {
        const QFileInfo info(folder + u'/' + name);
        if (info.isFile() && info.isExecutable())
            return true;
    }
    return false;
}

bool MCPConnectorManager::isInstalled(MCPClient client) const
{
    switch (client) {
    case MCPClient::claudeDesktop:
        return QFileInfo(QFileInfo(configPath(client)).path()).isDir() || findCLI(QStringLiteral("claude-desktop"));
    case MCPClient::claudeCode:
        return findCLI(QStringLiteral("claude")) || QFileInfo::exists(configPath(client));
    case MCPClient::codex:
        return findCLI(QStringLiteral("codex")) || QFileInfo::exists(configPath(client));
    case MCPClient::cursor:
        return findCLI(QStringLiteral("cursor")) || QFileInfo::exists(configPath(client));
    }
    return false;
}

bool MCPConnectorManager::hasEntry(MCPClient client) const
{
    QFile file(configPath(client));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only an entry we wrote: another of our name (one a disconnect put
    // back, say) or our header in a comment is no connection.
    const std::optional<ConnectorConfig> config
        = ConnectorConfig::read(formatOf(client), file.readAll(), file.fileName(), m_env.scriptPath, nullptr);
    return config && config->holds() == ConnectorConfig::Holds::ours;
}

void MCPConnectorManager::refreshStatuses()
{
    for (MCPClient client : allClients()) {
        if (isBusy(client))
            continue;
        if (!isInstalled(client))
            setStatus(client, { Status::Kind::notInstalled, {} });
        else
            setStatus(client, { hasEntry(client) ? Status::Kind::connected : Status::Kind::available, {} });
    }
}

void MCPConnectorManager::connectClient(MCPClient client) { start(client, true); }

void MCPConnectorManager::disconnectClient(MCPClient client) { start(client, false); }

void MCPConnectorManager::start(MCPClient client, bool install)
{
    if (isBusy(client))
        return;
    if (install && m_env.installScript) {
        QString why;
        if (!m_env.installScript(&why)) {
            setStatus(client, Status::failed(tr("The connector script could not be written: %1").arg(why)));
            return;
        }
    }
    m_busy.append(client);
    Status busy = status(client);
    busy.work = install ? Status::Work::connecting : Status::Work::disconnecting;
    setStatus(client, busy);
    m_worker.start(
        [this, client, install, path = configPath(client), script = m_env.scriptPath, now = Clock::shared().now()] {
            QString why;
            const bool done = editFile(client, editedPath(path), script, install, now, &why);
            QMetaObject::invokeMethod(
                this, [this, client, install, done, why] { finish(client, install, done, why); }, Qt::QueuedConnection);
        });
}

void MCPConnectorManager::finish(MCPClient client, bool install, bool done, const QString& error)
{
    m_busy.removeAll(client);
    if (!done) {
        setStatus(client, Status::failed(error));
        return;
    }
    setStatus(client, { install ? Status::Kind::connected : Status::Kind::available, {} });
    if (m_env.track)
        m_env.track(install ? QStringLiteral("mcp_connector_connected") : QStringLiteral("mcp_connector_disconnected"),
            { { QStringLiteral("client"), rawValue(client) } });
}

void MCPConnectorManager::setStatus(MCPClient client, const Status& status)
{
    m_statuses.insert(client, status);
    emit statusChanged(client, status);
}

bool MCPConnectorManager::apply(MCPClient client, bool install, QString* error)
{
    if (install && m_env.installScript) {
        QString why;
        if (!m_env.installScript(&why)) {
            if (error)
                *error = tr("The connector script could not be written: %1").arg(why);
            return false;
        }
    }
    return editFile(client, editedPath(configPath(client)), m_env.scriptPath, install, Clock::shared().now(), error);
}

bool MCPConnectorManager::editFile(MCPClient client, const QString& path, const QString& scriptPath, bool install,
    const QDateTime& now, QString* error)
{
    using Holds = ConnectorConfig::Holds;
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo info(path);
    const bool existed = info.exists();
    // Nothing to take out of a file that is not there.
    if (!install && !existed)
        return true;
    if (!QDir().mkpath(info.path()))
        return fail(tr("The folder %1 could not be made.").arg(info.path()));

    QByteArray old;
    if (existed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(tr("%1 could not be read: %2").arg(path, file.errorString()));
        old = file.readAll();
    }
    const ConnectorConfig::Format format = formatOf(client);
    const std::optional<ConnectorConfig> config = ConnectorConfig::read(format, old, path, scriptPath, error);
    if (!config)
        return false;
    const QString backup = path + QStringLiteral(".quorent-backup");
    // Asked only once the file would change: a file already as wanted is no refusal.
    const auto writable = [&] {
        //: An AI client's configuration file whose owner took away its write permission; %1 is its path.
        return ownerMayWrite(path) || fail(tr("%1 is read-only, so it was left as it is.").arg(path));
    };
    // The version without anything of ours, kept before an edit changes it.
    const auto keepCopy = [&] {
        QString why;
        return writeWhole(backup, old, &why)
            || fail(tr("A copy of %1 could not be kept, so it was left as it is: %2").arg(path, why));
    };

    QByteArray updated;
    if (install) {
        if (!config->withOurs(&updated, error))
            return false;
        if (existed && updated == old)
            return true;
        if (existed && !writable())
            return false;
        if (!existed && (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())) {
            // The copy is all that is left of a file that went: it stays, aside, where
            // no copy of the new file and no disconnect will take its place.
            const QString aside = stampedName(backup, now);
            if (!QFile::rename(backup, aside))
                //: %1 is the kept copy of an AI client's configuration file whose original is gone, %2 the
                //: name it was to be moved to, %3 the configuration file that was to be made.
                return fail(
                    tr("The copy %1 could not be moved aside to %2, so %3 was not made.").arg(backup, aside, path));
        } else if (existed && config->holds() != Holds::ours && !keepCopy()) {
            return false;
        }
        return writeWhole(path, updated, error);
    }

    const Holds holds = config->holds();
    if (holds == Holds::nothing)
        return true;
    if (!writable())
        return false;
    const bool hasBackup = QFileInfo::exists(backup);
    std::optional<ConnectorConfig> original;
    if (holds == Holds::ours && hasBackup) {
        QFile file(backup);
        if (file.open(QIODevice::ReadOnly))
            original = ConnectorConfig::read(format, file.readAll(), backup, scriptPath, nullptr);
        // A copy an older version made of a connected file is no original.
        if (original && original->holds() == Holds::ours)
            original.reset();
    }
    if (original && config->isConnectedFrom(*original))
        // As our connect left it, whatever the layout: the user's version comes back byte for byte.
        return writeWhole(path, original->bytes(), error);
    if (holds == Holds::ours && !hasBackup && config->isOnlyOurs()) {
        // A file our connect made from nothing goes again.
        QFile file(path);
        return file.remove() || fail(tr("%1 could not be removed: %2").arg(path, file.errorString()));
    }
    if (holds == Holds::other && !keepCopy())
        return false;
    // Changed since: only our entry goes, and an "mcpServers" left empty only
    // when the user's version had none.
    const bool dropEmptied = !original || !original->hasServers();
    if (!config->withoutOurs(original ? &*original : nullptr, dropEmptied, &updated, error))
        return false;
    return writeWhole(path, updated, error);
}

#include "localapi/MCPConnectorManager.h"

#include "analytics/AnalyticsCollector.h"
#include "localapi/QuorentLocalServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString serverName = QStringLiteral("quorent");
const QString tomlHeader = QStringLiteral("[mcp_servers.quorent]");
const QString tomlComment = QStringLiteral("# Added by Quorent — Settings → AI Connectors");

QString trimmedOfBlanks(const QString& line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && (line.at(from) == u' ' || line.at(from) == u'\t'))
        ++from;
    while (to > from && (line.at(to - 1) == u' ' || line.at(to - 1) == u'\t'))
        --to;
    return line.mid(from, to - from);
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

} // namespace

MCPConnectorManager::MCPConnectorManager(Environment environment, QObject* parent)
    : QObject(parent)
    , m_env(std::move(environment))
{
}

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
    const QByteArray bytes = file.readAll();
    if (client == MCPClient::codex)
        return QString::fromUtf8(bytes).contains(tomlHeader);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const QJsonValue servers = doc.object().value(QStringLiteral("mcpServers"));
    return doc.isObject() && servers.isObject() && servers.toObject().contains(serverName);
}

void MCPConnectorManager::refreshStatuses()
{
    for (MCPClient client : allClients()) {
        if (!isInstalled(client))
            setStatus(client, { Status::Kind::notInstalled, {} });
        else
            setStatus(client, { hasEntry(client) ? Status::Kind::connected : Status::Kind::available, {} });
    }
}

void MCPConnectorManager::connectClient(MCPClient client)
{
    QString why;
    if (!apply(client, true, &why)) {
        setStatus(client, Status::failed(why));
        return;
    }
    setStatus(client, { Status::Kind::connected, {} });
    if (m_env.track)
        m_env.track(QStringLiteral("mcp_connector_connected"), { { QStringLiteral("client"), rawValue(client) } });
}

void MCPConnectorManager::disconnectClient(MCPClient client)
{
    QString why;
    if (!apply(client, false, &why)) {
        setStatus(client, Status::failed(why));
        return;
    }
    setStatus(client, { Status::Kind::available, {} });
    if (m_env.track)
        m_env.track(QStringLiteral("mcp_connector_disconnected"), { { QStringLiteral("client"), rawValue(client) } });
}

void MCPConnectorManager::setStatus(MCPClient client, const Status& status)
{
    m_statuses.insert(client, status);
    emit statusChanged(client, status);
}

bool MCPConnectorManager::apply(MCPClient client, bool install, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString path = editedPath(configPath(client));
    const QFileInfo info(path);
    const bool existed = info.exists();
    // Nothing to take out of a file that is not there.
    if (!install && !existed)
        return true;
    if (install && m_env.installScript) {
        QString why;
        if (!m_env.installScript(&why))
            return fail(tr("The connector script could not be written: %1").arg(why));
    }
    if (!QDir().mkpath(info.path()))
        return fail(tr("The folder %1 could not be made.").arg(info.path()));

    QByteArray old;
    if (existed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(tr("%1 could not be read: %2").arg(path, file.errorString()));
        old = file.readAll();
    }

    QByteArray updated;
    if (client == MCPClient::codex) {
        const QString remainder = removeTOMLSection(QString::fromUtf8(old));
        updated = (install ? appendTOMLSection(remainder, m_env.scriptPath) : remainder).toUtf8();
    } else {
        QJsonObject root;
        if (!old.trimmed().isEmpty()) {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(old, &parseError);
            // The user's file is theirs: one we cannot read as an object stays as it is.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject())
                return fail(tr("%1 does not hold a JSON object, so it was left as it is.").arg(path));
            root = doc.object();
        }
        const QJsonValue serversValue = root.value(QStringLiteral("mcpServers"));
        if (serversValue.isObject() || serversValue.isUndefined() || serversValue.isNull()) {
            QJsonObject servers = serversValue.toObject();
            if (install)
                servers.insert(
                    serverName, QJsonObject { { "command", "node" }, { "args", QJsonArray { m_env.scriptPath } } });
            else
                servers.remove(serverName);
            if (servers.isEmpty())
                root.remove(QStringLiteral("mcpServers"));
            else
                root.insert(QStringLiteral("mcpServers"), servers);
        } else if (!install) {
            return true;
        } else {
            return fail(
                tr("%1 holds an \"mcpServers\" entry that is not an object, so it was left as it is.").arg(path));
        }
        updated = QJsonDocument(root).toJson(QJsonDocument::Indented);
    }
    if (existed && updated == old)
        return true;

    if (existed) {
        const QString backup = path + QStringLiteral(".quorent-backup");
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    const QFileDevice::Permissions permissions
        = existed ? info.permissions() : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(updated) != updated.size() || !out.commit())
        return fail(tr("%1 could not be written: %2").arg(path, out.errorString()));
    QFile::setPermissions(path, permissions);
    return true;
}

QString MCPConnectorManager::removeTOMLSection(const QString& text)
{
    QStringList kept;
    bool inside = false;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = trimmedOfBlanks(line);
        if (trimmed == tomlHeader) {
            if (!kept.isEmpty() && trimmedOfBlanks(kept.last()).startsWith(QStringLiteral("# Added by Quorent")))
                kept.removeLast();
            inside = true;
        } else if (inside && !trimmed.startsWith(u'[')) {
            continue;
        } else {
            kept.append(line);
            inside = false;
        }
    }
    static const QRegularExpression runs(QStringLiteral("\n\n\n+"));
    QString joined = kept.join(u'\n').replace(runs, QStringLiteral("\n\n"));
    qsizetype from = 0;
    qsizetype to = joined.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    while (from < to && blank(joined.at(from)))
        ++from;
    while (to > from && blank(joined.at(to - 1)))
        --to;
    return joined.mid(from, to - from) + u'\n';
}

QString MCPConnectorManager::appendTOMLSection(const QString& remainder, const QString& scriptPath)
{
    QString out;
    if (remainder != QLatin1String("\n")) {
        out = remainder;
        if (!out.endsWith(QStringLiteral("\n\n")))
            out += u'\n';
    }
    out += tomlComment + u'\n';
    out += tomlHeader + u'\n';
    out += QStringLiteral("command = \"node\"\n");
    out += QStringLiteral("args = [") + tomlString(scriptPath) + QStringLiteral("]\n");
    return out;
}

QString MCPConnectorManager::tomlString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1")
                           .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                           .toUpper()
                           .replace(QStringLiteral("\\U"), QStringLiteral("\\u"));
            else
                out += c;
        }
    }
    return out + u'"';
}

#include "localapi/MCPConnectorManager.h"

#include "analytics/AnalyticsCollector.h"
#include "localapi/JsonText.h"
#include "localapi/QuorentLocalServer.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

const QString serverName = QStringLiteral("quorent");
const QString tomlHeader = QStringLiteral("[mcp_servers.quorent]");
const QString tomlComment = QStringLiteral("# Added by Quorent — Settings → AI Connectors");

// The line without the blanks at its ends (a CRLF line's "\r" among them).
QString trimmedOfBlanks(const QString& line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    const auto blank = [&](qsizetype i) { return line.at(i) == u' ' || line.at(i) == u'\t' || line.at(i) == u'\r'; };
    while (from < to && blank(from))
        ++from;
    while (to > from && blank(to - 1))
        --to;
    return line.mid(from, to - from);
}

const QString mcpServersKey = QStringLiteral("mcpServers");

enum class JsonRefusal { none, notObject, serversNotObject };

// The "mcpServers" member of a JSON text; refused when the text is no object.
JsonRefusal readServers(const QByteArray& text, QJsonValue* servers)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    // The user's file is theirs: one we cannot read as an object stays as it is.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return JsonRefusal::notObject;
    *servers = doc.object().value(mcpServersKey);
    return JsonRefusal::none;
}

// `old` with our entry in "mcpServers", edited in place: everything but our
// entry stays byte for byte, and what we add takes the file's line breaks.
JsonRefusal jsonWithEntry(const QByteArray& old, const QString& scriptPath, QByteArray* updated)
{
    const QJsonObject ours { { "command", "node" }, { "args", QJsonArray { scriptPath } } };
    if (old.trimmed().isEmpty()) {
        *updated = QJsonDocument(QJsonObject { { mcpServersKey, QJsonObject { { serverName, ours } } } })
                       .toJson(QJsonDocument::Indented);
        return JsonRefusal::none;
    }
    QJsonValue serversValue;
    if (const JsonRefusal refusal = readServers(old, &serversValue); refusal != JsonRefusal::none)
        return refusal;
    if (!serversValue.isObject() && !serversValue.isUndefined() && !serversValue.isNull())
        return JsonRefusal::serversNotObject;
    *updated = old;
    const QByteArray newline = jsontext::lineBreak(old);
    const jsontext::Object root = jsontext::readRoot(*updated);
    const QByteArray rootIndent = jsontext::memberIndent(*updated, root, QByteArray());
    const jsontext::Member* servers = jsontext::find(root, mcpServersKey);
    if (servers && serversValue.isObject()) {
        const jsontext::Object inner = jsontext::readObject(*updated, servers->valueStart);
        const QByteArray indent = jsontext::memberIndent(*updated, inner, rootIndent);
        jsontext::setMember(*updated, inner, serverName, jsontext::valueText(ours, indent, newline), indent, newline);
    } else {
        const QByteArray value = jsontext::valueText(QJsonObject { { serverName, ours } }, rootIndent, newline);
        jsontext::setMember(*updated, root, mcpServersKey, value, rootIndent, newline);
    }
    return JsonRefusal::none;
}

// `old` without our entries; with `dropEmptied`, an "mcpServers" that held
// nothing else goes too.
JsonRefusal jsonWithoutEntry(const QByteArray& old, bool dropEmptied, QByteArray* updated)
{
    *updated = old;
    if (old.trimmed().isEmpty())
        return JsonRefusal::none;
    QJsonValue serversValue;
    if (const JsonRefusal refusal = readServers(old, &serversValue); refusal != JsonRefusal::none)
        return refusal;
    if (!serversValue.isObject() || !serversValue.toObject().contains(serverName))
        return JsonRefusal::none;
    const jsontext::Object root = jsontext::readRoot(*updated);
    const jsontext::Member* servers = jsontext::find(root, mcpServersKey);
    const jsontext::Object inner = jsontext::readObject(*updated, servers->valueStart);
    const bool onlyOurs = std::all_of(
        inner.members.cbegin(), inner.members.cend(), [](const jsontext::Member& m) { return m.key == serverName; });
    if (dropEmptied && onlyOurs) {
        jsontext::removeMember(*updated, root, *servers);
        return JsonRefusal::none;
    }
    // Every entry of ours, the object read again after each.
    for (jsontext::Object left = inner; const jsontext::Member* ours = jsontext::find(left, serverName);
         left = jsontext::readObject(*updated, servers->valueStart))
        jsontext::removeMember(*updated, left, *ours);
    return JsonRefusal::none;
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
    const QJsonValue servers = doc.object().value(mcpServersKey);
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

    const QString backup = path + QStringLiteral(".quorent-backup");
    const Format format = client == MCPClient::codex ? Format::toml : Format::json;
    QByteArray updated;
    if (install) {
        if (!edit(format, path, old, true, false, &updated, error))
            return false;
    } else {
        const std::optional<QByteArray> original = userOriginal(format, backup);
        QByteArray connected;
        // A file as our connect left it gets the user's original back byte
        // for byte; one we made from nothing goes again.
        if ((original || !QFileInfo::exists(backup))
            && edit(format, path, original.value_or(QByteArray()), true, false, &connected, nullptr)
            && sameContent(format, connected, old)) {
            if (!original) {
                QFile file(path);
                return file.remove() || fail(tr("%1 could not be removed: %2").arg(path, file.errorString()));
            }
            updated = *original;
        } else {
            // Changed since: only our entry goes, and an "mcpServers" left
            // empty only when the user's original had none.
            const bool dropEmptied = !original || !hasServers(format, *original);
            if (!edit(format, path, old, false, dropEmptied, &updated, error))
                return false;
        }
    }
    if (existed && updated == old)
        return true;

    // The backup is the user's own version: made before our entry goes in,
    // never from a file that holds it already.
    if (install && existed && holdsNothingOfOurs(format, old)) {
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    // Whole or not at all, in the client's folder as it is; a new file is the user's alone.
    privatefiles::AtomicWriter::Options options;
    options.access
        = existed ? privatefiles::AtomicWriter::Access::asBefore : privatefiles::AtomicWriter::Access::ownerOnly;
    options.makeFolder = false;
    QString why;
    if (!privatefiles::writeAtomically(path, updated, options, &why))
        return fail(tr("%1 could not be written: %2").arg(path, why));
    return true;
}

bool MCPConnectorManager::edit(Format format, const QString& path, const QByteArray& old, bool install,
    bool dropEmptied, QByteArray* updated, QString* error) const
{
    if (format == Format::toml) {
        const QString remainder = removeTOMLSection(QString::fromUtf8(old));
        *updated = (install ? appendTOMLSection(remainder, m_env.scriptPath) : remainder).toUtf8();
        return true;
    }
    const JsonRefusal refusal
        = install ? jsonWithEntry(old, m_env.scriptPath, updated) : jsonWithoutEntry(old, dropEmptied, updated);
    if (refusal == JsonRefusal::none)
        return true;
    if (error)
        *error = refusal == JsonRefusal::notObject
            ? tr("%1 does not hold a JSON object, so it was left as it is.").arg(path)
            : tr("%1 holds an \"mcpServers\" entry that is not an object, so it was left as it is.").arg(path);
    return false;
}

bool MCPConnectorManager::holdsNothingOfOurs(Format format, const QByteArray& text) const
{
    QByteArray without;
    return edit(format, QString(), text, false, true, &without, nullptr) && without == text;
}

std::optional<QByteArray> MCPConnectorManager::userOriginal(Format format, const QString& backup) const
{
    QFile file(backup);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A backup an older version made of a connected file is no original.
    if (!holdsNothingOfOurs(format, bytes))
        return std::nullopt;
    return bytes;
}

bool MCPConnectorManager::sameContent(Format format, const QByteArray& a, const QByteArray& b)
{
    // A client that rewrote its file in its own layout changed nothing.
    return format == Format::toml ? a == b : jsontext::withoutLayout(a) == jsontext::withoutLayout(b);
}

bool MCPConnectorManager::hasServers(Format format, const QByteArray& text)
{
    return format == Format::json && QJsonDocument::fromJson(text).object().contains(mcpServersKey);
}

QString MCPConnectorManager::removeTOMLSection(const QString& text)
{
    QStringList lines = text.split(u'\n');
    const auto trimmed = [&](qsizetype i) { return trimmedOfBlanks(lines.at(i)); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (trimmed(i) != tomlHeader)
            continue;
        qsizetype from = i;
        if (from > 0 && trimmed(from - 1).startsWith(QStringLiteral("# Added by Quorent")))
            --from;
        qsizetype to = i + 1;
        while (to < lines.size() && !trimmed(to).startsWith(u'['))
            ++to;
        // Blank lines and comments after our keys are the user's, or lead to the next table.
        while (to > i + 1 && (trimmed(to - 1).isEmpty() || trimmed(to - 1).startsWith(u'#')))
            --to;
        lines.remove(from, to - from);
        if (from == 0) {
            // Nothing above: the empty lines that parted ours from what follows go too.
            while (lines.size() > 1 && trimmed(0).isEmpty())
                lines.removeFirst();
        } else if (trimmedOfBlanks(lines.at(from - 1)).isEmpty() && (from >= lines.size() || trimmed(from).isEmpty())) {
            // The empty line that parted our section from the text above.
            lines.remove(from - 1);
            --from;
        }
        i = from - 1;
    }
    return lines.join(u'\n');
}

QString MCPConnectorManager::appendTOMLSection(const QString& remainder, const QString& scriptPath)
{
    const QString newline = remainder.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out = remainder;
    if (!out.isEmpty()) {
        if (!out.endsWith(u'\n'))
            out += newline;
        out += newline;
    }
    out += tomlComment + newline;
    out += tomlHeader + newline;
    out += QStringLiteral("command = \"node\"") + newline;
    out += QStringLiteral("args = [") + tomlString(scriptPath) + u']' + newline;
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

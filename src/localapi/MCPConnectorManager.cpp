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

// Edits of a JSON text that leave every byte outside the edited member as
// it was: numbers past a double's precision, key order, escapes, spacing.
// The text has been checked to be a JSON object first.
namespace jsontext {

struct Member {
    qsizetype keyStart = 0;
    QString key;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

struct Object {
    qsizetype open = 0;
    qsizetype close = 0;
    QList<Member> members;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype skipSpace(const QByteArray& t, qsizetype i)
{
    while (i < t.size() && isSpace(t.at(i)))
        ++i;
    return i;
}

// The end of the string starting at `i` (its opening quote).
qsizetype skipString(const QByteArray& t, qsizetype i)
{
    for (++i; i < t.size(); ++i) {
        if (t.at(i) == '\\')
            ++i;
        else if (t.at(i) == '"')
            return i + 1;
    }
    return t.size();
}

qsizetype skipValue(const QByteArray& t, qsizetype i)
{
    if (i >= t.size())
        return i;
    const char c = t.at(i);
    if (c == '"')
        return skipString(t, i);
    if (c == '{' || c == '[') {
        int depth = 0;
        for (; i < t.size(); ++i) {
            const char d = t.at(i);
            if (d == '"') {
                i = skipString(t, i) - 1;
            } else if (d == '{' || d == '[') {
                ++depth;
            } else if (d == '}' || d == ']') {
                if (--depth == 0)
                    return i + 1;
            }
        }
        return t.size();
    }
    while (i < t.size() && !isSpace(t.at(i)) && t.at(i) != ',' && t.at(i) != '}' && t.at(i) != ']')
        ++i;
    return i;
}

QString decodeKey(const QByteArray& token)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + token + "]");
    return doc.array().at(0).toString();
}

// The object whose '{' is at `open`.
Object readObject(const QByteArray& t, qsizetype open)
{
    Object o;
    o.open = open;
    qsizetype i = skipSpace(t, open + 1);
    while (i < t.size() && t.at(i) != '}') {
        Member m;
        m.keyStart = i;
        const qsizetype keyEnd = skipString(t, i);
        m.key = decodeKey(t.mid(i, keyEnd - i));
        i = skipSpace(t, keyEnd);
        i = skipSpace(t, i + 1); // the colon
        m.valueStart = i;
        m.valueEnd = skipValue(t, i);
        o.members.append(m);
        i = skipSpace(t, m.valueEnd);
        if (i < t.size() && t.at(i) == ',')
            i = skipSpace(t, i + 1);
    }
    o.close = i;
    return o;
}

const Member* find(const Object& o, const QString& key)
{
    const Member* found = nullptr;
    // The last of equal keys is the one a reader keeps.
    for (const Member& m : o.members)
        if (m.key == key)
            found = &m;
    return found;
}

// The white space a line of the object's members starts with.
QByteArray memberIndent(const QByteArray& t, const Object& o, const QByteArray& outer)
{
    if (!o.members.isEmpty()) {
        const qsizetype lineStart = t.lastIndexOf('\n', o.members.first().keyStart) + 1;
        if (lineStart > o.open)
            return t.mid(lineStart, o.members.first().keyStart - lineStart);
        return QByteArray();
    }
    return outer + "  ";
}

// `value` written as JSON, its lines after the first indented by `indent`.
QByteArray valueText(const QJsonObject& value, const QByteArray& indent)
{
    QByteArray text = QJsonDocument(value).toJson(QJsonDocument::Indented).trimmed();
    text.replace("\n", "\n" + indent);
    return text;
}

// Sets the member `key` of the object to `value`, in its place when there.
void setMember(QByteArray& t, const Object& o, const QString& key, const QByteArray& value, const QByteArray& indent)
{
    if (const Member* m = find(o, key)) {
        t.replace(m->valueStart, m->valueEnd - m->valueStart, value);
        return;
    }
    const QByteArray member
        = QJsonDocument(QJsonArray { key }).toJson(QJsonDocument::Compact).mid(1).chopped(1) + ": " + value;
    const bool multiline = t.indexOf('\n', o.open) >= 0 && t.indexOf('\n', o.open) < o.close;
    if (o.members.isEmpty()) {
        const qsizetype closeLine = t.lastIndexOf('\n', o.close);
        const QByteArray closingIndent = closeLine > o.open ? QByteArray() : QByteArray("\n");
        t.insert(o.open + 1, "\n" + indent + member + closingIndent);
        return;
    }
    const qsizetype after = o.members.last().valueEnd;
    t.insert(after, multiline ? ",\n" + indent + member : ", " + member);
}

// Takes the member out with the comma and space that part it from its neighbour.
void removeMember(QByteArray& t, const Object& o, const Member& m)
{
    const qsizetype index = o.members.indexOf(m);
    if (index > 0) {
        const qsizetype from = o.members.at(index - 1).valueEnd;
        t.remove(from, m.valueEnd - from);
    } else if (o.members.size() > 1) {
        t.remove(m.keyStart, o.members.at(1).keyStart - m.keyStart);
    } else {
        t.remove(o.open + 1, o.close - o.open - 1);
    }
}

bool operator==(const Member& a, const Member& b) { return a.keyStart == b.keyStart; }

} // namespace jsontext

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
        const QJsonObject ours { { "command", "node" }, { "args", QJsonArray { m_env.scriptPath } } };
        if (old.trimmed().isEmpty()) {
            if (!install)
                return true;
            updated
                = QJsonDocument(QJsonObject { { QStringLiteral("mcpServers"), QJsonObject { { serverName, ours } } } })
                      .toJson(QJsonDocument::Indented);
        } else {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(old, &parseError);
            // The user's file is theirs: one we cannot read as an object stays as it is.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject())
                return fail(tr("%1 does not hold a JSON object, so it was left as it is.").arg(path));
            const QJsonValue serversValue = doc.object().value(QStringLiteral("mcpServers"));
            if (!serversValue.isObject() && !serversValue.isUndefined() && !serversValue.isNull()) {
                if (!install)
                    return true;
                return fail(
                    tr("%1 holds an \"mcpServers\" entry that is not an object, so it was left as it is.").arg(path));
            }
            // The text is edited in place: everything but our entry stays byte for byte.
            updated = old;
            const jsontext::Object root = jsontext::readObject(updated, jsontext::skipSpace(updated, 0));
            const QByteArray rootIndent = jsontext::memberIndent(updated, root, QByteArray());
            const jsontext::Member* servers = jsontext::find(root, QStringLiteral("mcpServers"));
            if (servers && serversValue.isObject()) {
                const jsontext::Object inner = jsontext::readObject(updated, servers->valueStart);
                const QByteArray indent = jsontext::memberIndent(updated, inner, rootIndent);
                if (install) {
                    jsontext::setMember(updated, inner, serverName, jsontext::valueText(ours, indent), indent);
                } else if (inner.members.size() == 1 && inner.members.first().key == serverName) {
                    jsontext::removeMember(updated, root, *servers);
                } else {
                    // Every entry of ours, from the last, so earlier places stay valid.
                    for (qsizetype i = inner.members.size() - 1; i >= 0; --i)
                        if (inner.members.at(i).key == serverName)
                            jsontext::removeMember(updated, inner, inner.members.at(i));
                }
            } else if (install) {
                const QByteArray value = jsontext::valueText(QJsonObject { { serverName, ours } }, rootIndent);
                jsontext::setMember(updated, root, QStringLiteral("mcpServers"), value, rootIndent);
            }
        }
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

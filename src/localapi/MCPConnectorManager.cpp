#include "localapi/MCPConnectorManager.h"

#include "analytics/AnalyticsCollector.h"
#include "localapi/ConnectorConfig.h"
#include "localapi/QuorentLocalServer.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LinkChain.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ConnectorConfig::Format formatOf(MCPClient client)
{
    return client == MCPClient::codex ? ConnectorConfig::Format::toml : ConnectorConfig::Format::json;
}

// The file the edit really changes: where a link, or a chain of them, leads
// (as the kernel reads it: ".." after a link goes up from what it names), so
// a link kept by a dotfiles manager stays a link. Nothing when the way is
// broken: links in a loop, or a link to a folder that is gone.
linkchain::Followed editedPath(const QString& path)
{
    linkchain::Followed followed = linkchain::follow(path);
    // Without a link on the way the path stays as the user knows it.
    if (!followed.viaLink && (followed.error == 0 || followed.error == ENOENT))
        followed.path = QFile::encodeName(path);
    return followed;
}

// Tells one file from another of the same name: a file removed and written
// again, or written by another program, is another. Empty when no plain file
// is there.
QString identity(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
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

// Moves `from` to `to` unless something is there already; false with errno
// set otherwise (EEXIST: the name is taken).
bool renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so: a hard link fails the same way on a taken name.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

bool holdsBytes(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// Keeps `bytes`, the file at `path` as it is, in a copy beside it that takes
// no other file's place: "<file>.quorent-backup" while that name is free,
// else the same stamped with the UTC time (and a number). A copy there that
// holds these bytes already serves. The copy's path in `copy`.
bool keepCopy(const QString& path, const QByteArray& bytes, const QDateTime& now, QString* copy, QString* error)
{
    const QString plain = path + QStringLiteral(".quorent-backup");
    const QString stamped = plain + u'-' + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // Written whole under a name of its own, then given a free name in one step.
    const QString staging
        = plain + QStringLiteral(".new-") + QString::number(QRandomGenerator::global()->generate64(), 16);
    bool staged = false;
    const auto fail = [&](const QString& why) {
        if (staged)
            QFile::remove(staging);
        if (error)
            *error
                = MCPConnectorManager::tr("A copy of %1 could not be kept, so it was left as it is: %2").arg(path, why);
        return false;
    };
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? plain : n == 1 ? stamped : stamped + u'-' + QString::number(n);
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
            if (!holdsBytes(name, bytes))
                continue;
            if (staged)
                QFile::remove(staging);
            *copy = name;
            return true;
        }
        if (!staged) {
            privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
            options.makeFolder = false;
            QString why;
            if (!privatefiles::writeAtomically(staging, bytes, options, &why))
                return fail(why);
            staged = true;
        }
        if (renameWithoutReplacing(staging, name)) {
            *copy = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return fail(QString::fromLocal8Bit(std::strerror(EEXIST)));
}

} // namespace

struct MCPConnectorManager::Record {
    // The copy that holds the file as it was before the connect; empty: none.
    QString copy;
    // The identity of the file the connect made from nothing; empty: it was there.
    QString made;
};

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
        env.defaults = &Defaults::standard();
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
    const QString path = configPath(client);
    m_worker.start(
        [this, client, install, path, script = m_env.scriptPath, now = Clock::shared().now(), kept = record(path)] {
            QString why;
            std::optional<Record> next = kept;
            const bool done = editFile(client, path, script, install, now, &next, &why);
            QMetaObject::invokeMethod(
                this, [this, client, install, done, why, next] { finish(client, install, done, why, next); },
                Qt::QueuedConnection);
        });
}

void MCPConnectorManager::finish(
    MCPClient client, bool install, bool done, const QString& error, const std::optional<Record>& record)
{
    m_busy.removeAll(client);
    if (!done) {
        setStatus(client, Status::failed(error));
        return;
    }
    setRecord(configPath(client), record);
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

std::optional<MCPConnectorManager::Record> MCPConnectorManager::record(const QString& path) const
{
    const QVariantMap all = m_env.defaults ? m_env.defaults->map(QLatin1String(recordsKey)) : m_records;
    const auto found = all.constFind(path);
    if (found == all.cend())
        return std::nullopt;
    const QVariantMap one = found->toMap();
    return Record { one.value(QStringLiteral("copy")).toString(), one.value(QStringLiteral("made")).toString() };
}

void MCPConnectorManager::setRecord(const QString& path, const std::optional<Record>& record)
{
    QVariantMap all = m_env.defaults ? m_env.defaults->map(QLatin1String(recordsKey)) : m_records;
    if (record)
        all.insert(
            path, QVariantMap { { QStringLiteral("copy"), record->copy }, { QStringLiteral("made"), record->made } });
    else
        all.remove(path);
    if (!m_env.defaults)
        m_records = all;
    else if (all.isEmpty())
        m_env.defaults->remove(QLatin1String(recordsKey));
    else
        m_env.defaults->set(QLatin1String(recordsKey), all);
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
    const QString path = configPath(client);
    std::optional<Record> next = record(path);
    if (!editFile(client, path, m_env.scriptPath, install, Clock::shared().now(), &next, error))
        return false;
    setRecord(path, next);
    return true;
}

bool MCPConnectorManager::editFile(MCPClient client, const QString& configPath, const QString& scriptPath, bool install,
    const QDateTime& now, std::optional<Record>* record, QString* error)
{
    using Holds = ConnectorConfig::Holds;
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // A link is the user's way of keeping the file: its target is edited, and never removed.
    const bool linked = QFileInfo(configPath).isSymLink();
    const linkchain::Followed followed = editedPath(configPath);
    // A folder missing on a plain way is made; a broken way is never written over.
    if (followed.error != 0 && !(followed.error == ENOENT && followed.brokenLink.isEmpty())) {
        if (!install && followed.error == ENOENT) {
            record->reset();
            return true;
        }
        return fail(tr("%1 could not be written: %2").arg(configPath, linkchain::errorText(followed)));
    }
    const QString path = QFile::decodeName(followed.path);
    const QFileInfo info(path);
    const bool existed = info.exists();
    // Nothing to take out of a file that is not there.
    if (!install && !existed) {
        record->reset();
        return true;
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
    const ConnectorConfig::Format format = formatOf(client);
    const std::optional<ConnectorConfig> config = ConnectorConfig::read(format, old, path, scriptPath, error);
    if (!config)
        return false;
    // Asked only once the file would change: a file already as wanted is no refusal.
    const auto writable = [&] {
        //: An AI client's configuration file whose owner took away its write permission; %1 is its path.
        return ownerMayWrite(path) || fail(tr("%1 is read-only, so it was left as it is.").arg(path));
    };

    QByteArray updated;
    if (install) {
        if (!config->withOurs(&updated, error))
            return false;
        if (existed && updated == old)
            return true;
        if (existed && !writable())
            return false;
        // Ours already, connected by an earlier version: no record, as before.
        std::optional<Record> next = *record;
        if (!existed) {
            next = Record {};
        } else if (config->holds() != Holds::ours) {
            // The version without anything of ours, kept before it changes.
            next = Record {};
            if (!keepCopy(path, old, now, &next->copy, error))
                return false;
        } else if (next && next->made != identity(path)) {
            // Ours again, in a file changed since the connect made it: the user's now.
            next->made.clear();
        }
        if (!writeWhole(path, updated, error))
            return false;
        if (next && ((!existed && !linked) || !next->made.isEmpty()))
            next->made = identity(path);
        *record = next;
        return true;
    }

    const Holds holds = config->holds();
    if (holds == Holds::nothing) {
        record->reset();
        return true;
    }
    if (!writable())
        return false;
    // A file connected by an earlier version has no record; its copy, if any, has the plain name.
    const QString plainCopy = path + QStringLiteral(".quorent-backup");
    const QString copy = *record ? (*record)->copy : QFileInfo::exists(plainCopy) ? plainCopy : QString();
    std::optional<ConnectorConfig> original;
    if (holds == Holds::ours && !copy.isEmpty()) {
        QFile file(copy);
        if (file.open(QIODevice::ReadOnly))
            original = ConnectorConfig::read(format, file.readAll(), copy, scriptPath, nullptr);
        // A copy an older version made of a connected file is no original.
        if (original && original->holds() == Holds::ours)
            original.reset();
    }
    const bool made = *record && !(*record)->made.isEmpty() && !linked && (*record)->made == identity(path);
    record->reset();
    if (original && config->isConnectedFrom(*original))
        // As our connect left it, whatever the layout: the user's version comes back byte for byte.
        return writeWhole(path, original->bytes(), error);
    if (made && config->isOnlyOurs()) {
        // The very file our connect made from nothing, untouched since, goes again.
        QFile file(path);
        return file.remove() || fail(tr("%1 could not be removed: %2").arg(path, file.errorString()));
    }
    QString kept;
    if (holds == Holds::other && !keepCopy(path, old, now, &kept, error))
        return false;
    // Changed since: only our entry goes, and an "mcpServers" left empty only
    // when the user's version had none.
    const bool dropEmptied = !original || !original->hasServers();
    if (!config->withoutOurs(original ? &*original : nullptr, dropEmptied, &updated, error))
        return false;
    return writeWhole(path, updated, error);
}

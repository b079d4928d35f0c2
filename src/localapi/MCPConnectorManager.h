#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The AI clients whose configuration can name the connector script.
enum class MCPClient { claudeDesktop, claudeCode, codex, cursor };

// One client's state as the connector card shows it.
struct MCPConnectorStatus {
    enum class Kind { notInstalled, available, connected, failed };
    Kind kind = Kind::notInstalled;
    // Why the last connect or disconnect failed.
    QString error;

    static MCPConnectorStatus failed(QString error) { return { Kind::failed, std::move(error) }; }
    friend bool operator==(const MCPConnectorStatus&, const MCPConnectorStatus&) = default;
};

// Adds the app's entry ("quorent": node with the connector script) to the
// AI clients' configuration files and takes it out again, changing nothing
// but our entry; a file that is there but cannot be understood is never
// replaced. Before our entry goes into a file, the user's own version is
// copied aside ("<file>.quorent-backup"); a disconnect that finds the file
// as the connect left it puts that version back byte for byte. Runs on the
// main thread.
class MCPConnectorManager : public QObject {
    Q_OBJECT
public:
    using Status = MCPConnectorStatus;
    using Tracker = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    struct Environment {
        QString homeFolder;
        QString scriptPath;
        // Puts the script at `scriptPath` before a client is pointed at it.
        std::function<bool(QString* error)> installScript;
        // Where the clients' command-line tools are looked for, besides the
        // user's own tool folders under the home folder.
        QStringList systemToolFolders = defaultSystemToolFolders();
        Tracker track;
    };

    explicit MCPConnectorManager(Environment environment, QObject* parent = nullptr);

    // Over the user's home folder and the shared server's connector script.
    static MCPConnectorManager& shared();
    static QStringList defaultSystemToolFolders();

    static const QList<MCPClient>& allClients();
    // The value usage events carry.
    static QString rawValue(MCPClient client);
    static QString displayName(MCPClient client);
    static QString subtitle(MCPClient client);

    const Environment& environment() const { return m_env; }
    QString configPath(MCPClient client) const;
    bool isInstalled(MCPClient client) const;
    bool findCLI(const QString& name) const;
    bool hasEntry(MCPClient client) const;

    const QMap<MCPClient, Status>& statuses() const { return m_statuses; }
    Status status(MCPClient client) const { return m_statuses.value(client); }
    void refreshStatuses();
    void connectClient(MCPClient client);
    void disconnectClient(MCPClient client);
    // Edits the client's file; false with a message for the user in `error`.
    bool apply(MCPClient client, bool install, QString* error);

    // The TOML text without our section, the comment line above it and the
    // empty line that parted it from the text above; all else as it was.
    static QString removeTOMLSection(const QString& text);
    // `remainder` (as removeTOMLSection gives it) with our section appended
    // after an empty line, in the text's line breaks.
    static QString appendTOMLSection(const QString& remainder, const QString& scriptPath);
    // A TOML basic string, quotes included.
    static QString tomlString(const QString& text);

signals:
    void statusChanged(MCPClient client, const MCPConnectorStatus& status);

private:
    enum class Format { json, toml };

    void setStatus(MCPClient client, const Status& status);
    // `old` with our entry put in (`install`) or taken out; with
    // `dropEmptied` an "mcpServers" left empty goes too. False with a
    // message naming `path` when the text cannot take the edit.
    bool edit(Format format, const QString& path, const QByteArray& old, bool install, bool dropEmptied,
        QByteArray* updated, QString* error) const;
    bool holdsNothingOfOurs(Format format, const QByteArray& text) const;
    // The backup when it is the user's own version, without our entry.
    std::optional<QByteArray> userOriginal(Format format, const QString& backup) const;
    static bool sameContent(Format format, const QByteArray& a, const QByteArray& b);
    static bool hasServers(Format format, const QByteArray& text);

    Environment m_env;
    QMap<MCPClient, Status> m_statuses;
};

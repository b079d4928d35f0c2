#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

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
// AI clients' configuration files and takes it out again. Each edit copies
// the old file aside first and changes nothing but our entry; a file that is
// there but cannot be understood is never replaced. Runs on the main thread.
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

    // The TOML text without our section and the comment line above it.
    static QString removeTOMLSection(const QString& text);
    // `remainder` (as removeTOMLSection gives it) with our section appended.
    static QString appendTOMLSection(const QString& remainder, const QString& scriptPath);
    // A TOML basic string, quotes included.
    static QString tomlString(const QString& text);

signals:
    void statusChanged(MCPClient client, const MCPConnectorStatus& status);

private:
    void setStatus(MCPClient client, const Status& status);

    Environment m_env;
    QMap<MCPClient, Status> m_statuses;
};

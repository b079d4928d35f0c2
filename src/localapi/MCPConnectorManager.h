#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QVariantMap>
#include <functional>
#include <optional>

class Defaults;

// The AI clients whose configuration can name the connector script.
enum class MCPClient { claudeDesktop, claudeCode, codex, cursor };

// One client's state as the connector card shows it.
struct MCPConnectorStatus {
    enum class Kind { notInstalled, available, connected, failed };
    Kind kind = Kind::notInstalled;
    // Why the last connect or disconnect failed.
    QString error;
    // A connect or disconnect under way; `kind` is the state before it.
    enum class Work { none, connecting, disconnecting };
    Work work = Work::none;

    static MCPConnectorStatus failed(QString error) { return { Kind::failed, std::move(error), Work::none }; }
    friend bool operator==(const MCPConnectorStatus&, const MCPConnectorStatus&) = default;
};

// Adds the app's entry ("quorent": node with the connector script) to the
// AI clients' configuration files and takes it out again, changing nothing
// but our entry (ConnectorConfig); a file that is there but cannot be
// understood is never replaced. Before an edit changes a file that holds
// nothing of ours, or takes out an entry of our name we did not write, the
// file is copied aside: "<file>.quorent-backup", or when that name is taken
// "<file>.quorent-backup-<UTC stamp>", so a copy never takes another file's
// place. A connect remembers which copy holds the file as it was, and
// whether it made the file from nothing. A disconnect that finds the file as
// the connect left it puts that version back byte for byte, or removes the
// file the connect made (only that very file, untouched since); one that
// finds it changed since takes out only our entry and puts back the user's
// own entry of our name, if that version had one. A file the app did not
// make is never removed, and a file kept as a link is edited where the link
// leads, the link left as it is. A file whose own mode denies its owner
// writing is refused, whoever runs the app, and no file's mode is changed.
// The files are read and written on a worker thread: connect and disconnect
// return at once, the client's status is busy until the outcome is in.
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
        // Where a connect's record for its disconnect is kept (recordsKey);
        // in memory only when none.
        Defaults* defaults = nullptr;
    };
    // A map from a client's configuration path to what its connect did:
    // "copy", the copy holding the file as it was, and "made", the identity
    // of the file the connect made from nothing. A file without one was
    // connected by an earlier version, whose copy, if any, is
    // "<file>.quorent-backup".
    static constexpr auto recordsKey = "quorent_connector_files_v1";

    explicit MCPConnectorManager(Environment environment, QObject* parent = nullptr);
    // Waits for an edit under way, so no file is left half done.
    ~MCPConnectorManager() override;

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
    bool isBusy(MCPClient client) const { return m_busy.contains(client); }
    // Leaves a client whose edit is under way as it is.
    void refreshStatuses();
    // Ignored while the client's edit is under way.
    void connectClient(MCPClient client);
    void disconnectClient(MCPClient client);
    // Edits the client's file on the calling thread; false with a message
    // for the user in `error`.
    bool apply(MCPClient client, bool install, QString* error);

signals:
    void statusChanged(MCPClient client, const MCPConnectorStatus& status);

private:
    struct Record;

    void start(MCPClient client, bool install);
    void finish(MCPClient client, bool install, bool done, const QString& error, const std::optional<Record>& record);
    void setStatus(MCPClient client, const Status& status);
    std::optional<Record> record(const QString& path) const;
    void setRecord(const QString& path, const std::optional<Record>& record);
    // The file work of a connect (`install`) or disconnect, on any thread;
    // `now` stamps a copy kept aside. `record` is what the last connect left
    // of the file at `path`, and what to keep after this edit.
    static bool editFile(MCPClient client, const QString& path, const QString& scriptPath, bool install,
        const QDateTime& now, std::optional<Record>* record, QString* error);

    Environment m_env;
    // The records, without a settings store.
    QVariantMap m_records;
    QMap<MCPClient, Status> m_statuses;
    QList<MCPClient> m_busy;
    // One thread, so two edits never meet in a file.
    QThreadPool m_worker;
};

#pragma once

#include "localapi/LocalHttpServer.h"
#include "localapi/LocalTaskApi.h"
#include "platform/WriteBehind.h"

#include <QObject>
#include <QString>
#include <memory>

class ClockTimer;
class Defaults;
class KeychainStore;
class QTcpServer;

// The local task API: an HTTP server on 127.0.0.1 that AI assistants reach
// through the connector script, guarded by a bearer token kept in the
// keyring. The port and the token are published to the user alone in two
// files of the data folder, "mcp-port" and "mcp-token", beside the
// connector script, which reads them on every call. Those files and the
// script are written and removed behind the main thread (a write waits for
// the disk), in the order asked: the token before the port that leads to it,
// the port removed before the token.
class QuorentLocalServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 47821;
    static constexpr auto scriptFileName = "quorent-mcp.js";

    // `supportFolder` holds the discovery files and the connector script;
    // `homeFolder` is where older versions left their copies of the files.
    QuorentLocalServer(Defaults& defaults, TaskManager& tasks, KeychainStore& keychain, Clock& clock,
        QString supportFolder, QString homeFolder, QObject* parent = nullptr);
    ~QuorentLocalServer() override;

    // Over the app's shared stores and the user's data folder.
    static QuorentLocalServer& shared();
    // The connector script of the shared server.
    static QString mcpBundlePath();

    quint16 port() const { return m_port; }
    // True while the server really listens.
    bool isRunning() const { return m_server != nullptr; }
    // True while a start waits for the keyring to hand over or store the token.
    bool isWaitingForKeyring() const { return m_tokenPending && m_wantRunning; }
    // Why the last start failed; empty while running or before any start.
    const QString& lastError() const { return m_lastError; }

    // Listens on 127.0.0.1 at `port()`; does nothing when running. The
    // token is read from the keyring first (a new one is stored there when
    // there is none) without waiting for it: listening starts when the
    // keyring has answered. The discovery files are written once listening
    // has begun; when it fails, files naming that port (or one this server
    // let go) are removed, so a client never takes the token to whoever
    // holds the port.
    void start();
    // Stops, stores the new port in the settings and starts again.
    void restart(quint16 port);
    void stop();

    // The bearer token: the keyring's, or a new one kept there; empty until
    // the keyring answered a start.
    QString token() const { return m_token; }
    // Limits of the HTTP layer, for the servers started from now on.
    void setHttpLimits(const LocalHttpServer::Limits& limits) { m_limits = limits; }

    const QString& supportDirectory() const { return m_supportFolder; }
    QString connectorScriptPath() const;
    // Writes the connector script the app carries into the data folder
    // (only when its content differs). False when it could not be written.
    // Waits for the disk, on whichever thread calls it.
    bool installConnectorScript(QString* error = nullptr) const;
    // Queue the discovery files' writing or removal (see the class).
    void writeDiscoveryFiles();
    void removeDiscoveryFiles();
    // Returns once the files' writes and removals queued so far are done.
    void waitForFiles();
    void removeLegacyHomeFiles();
    // Removes "mcp-port" and "mcp-token" whatever they name: at launch, before
    // the API starts or not, when any that are there were left by a run that
    // ended without removing them (killed) and may name a port another
    // process holds now. The first form works in the user's data folder.
    static void removeStaleDiscoveryFiles();
    static void removeStaleDiscoveryFiles(const QString& supportFolder);

    LocalTaskApi& api() { return m_api; }

signals:
    // After every start, stop or failed start.
    void stateChanged(bool running, const QString& error);

public:
    // How long a start waits for the keyring before the log says so.
    static constexpr qint64 keyringNoticeMs = 5000;

private:
    void setState(std::unique_ptr<LocalHttpServer> server, const QString& error);
    void fetchToken();
    void tokenReady(const QString& token);
    void listen();
    // What "mcp-port" in `supportFolder` names, trimmed; empty without one.
    static QByteArray namedPort(const QString& supportFolder);

    Defaults& m_defaults;
    KeychainStore& m_keychain;
    QString m_supportFolder;
    QString m_homeFolder;
    quint16 m_port;
    // The port the discovery files were last written with; 0 when none.
    quint16 m_publishedPort = 0;
    QString m_token;
    bool m_tokenPending = false;
    bool m_wantRunning = false;
    LocalHttpServer::Limits m_limits;
    QString m_lastError;
    LocalTaskApi m_api;
    std::unique_ptr<LocalHttpServer> m_server;
    // Says once in the log why the API has not started, when a start still
    // waits for the keyring after keyringNoticeMs.
    ClockTimer* m_keyringNotice;
    // Last: destroyed first, once the files' writes are done.
    WriteBehind m_files;
};

#pragma once

#include "ai/DelegationStream.h"
#include "ai/DelegationTypes.h"
#include "net/Client.h"

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class KeychainStore;
class TaskManager;
struct Task;

Q_DECLARE_LOGGING_CATEGORY(lcAI)

// The one object through which a task is handed to an AI assistant: which
// assistants are reachable (a command-line agent on this machine, or an API
// key in the keyring), one status per task, the runs themselves and the
// answer stored as the task's delegation log. Main thread only.
class ClaudeDelegateManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto anthropicAccount = "anthropic_api_key";
    static constexpr auto openaiAccount = "openai_api_key";

    // `environment` stands for the process's own (HOME, SHELL, PATH); the
    // tool search starts at once unless sandboxed, its results arrive later.
    ClaudeDelegateManager(Defaults& defaults, TaskManager& tasks, KeychainStore& keychain,
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(), QObject* parent = nullptr);
    ~ClaudeDelegateManager() override;

    // The app's manager over the shared stores, made on first use.
    static ClaudeDelegateManager& shared();

    // --- What the views read ---
    const QHash<QUuid, DelegationStatus>& statuses() const { return m_statuses; }
    std::optional<DelegationStatus> status(const QUuid& taskID) const;
    // Read from the keyring on first use, not before: most runs never need
    // them. The keyring is not waited for: false until it has answered, then
    // availabilityChanged tells of a key found.
    bool apiKeySet() const { return keySet(anthropicAccount, m_apiKeySet); }
    bool openaiKeySet() const { return keySet(openaiAccount, m_openaiKeySet); }
    // The first read of the key has not been answered yet: nothing is known
    // of it. availabilityChanged follows the answer, found or not.
    bool apiKeyAwaitingKeyring() const { return !m_apiKeySet && m_flagReads.contains(anthropicAccount); }
    bool openaiKeyAwaitingKeyring() const { return !m_openaiKeySet && m_flagReads.contains(openaiAccount); }
    const std::optional<QString>& cliPath() const { return m_cliPath; }
    const std::optional<QString>& codexPath() const { return m_codexPath; }
    std::optional<DelegationMode> usedMode(const QUuid& taskID) const;
    bool isSandboxed() const;
    bool isClaudeAvailable() const;
    bool isOpenAIAvailable() const;
    // The stored default mode; unknown text gives the command line, or the
    // API when sandboxed.
    DelegationMode configuredMode() const;
    // The output so far while the task runs; nothing otherwise.
    std::optional<QString> liveOutput(const QUuid& taskID) const;

    // --- Keys and tool paths ---
    // Trimmed; empty deletes the keyring item.
    void setAnthropicKey(const QString& key);
    void setOpenAIKey(const QString& key);
    // Stored only when an executable file is there; else the path is forgotten
    // for now and the stored setting left as it was.
    void setClaudeCLIPath(const QString& path);
    void setCodexPath(const QString& path);
    void redetectClaudeCLI();
    void redetectCodexCLI();

    // --- The OpenAI API's model ---
    // The model a delegation through the OpenAI API asks for.
    QString openaiModel() const;
    // The model the user chose; empty when the default is used.
    QString chosenOpenAIModel() const;
    // Trimmed; empty goes back to the default.
    void setOpenAIModel(const QString& model);

    // --- Runs ---
    // Chooses the command line when its tool is known, else the API; does
    // nothing while the task has a status.
    void delegateToClaude(const Task& task);
    void delegateToOpenAI(const Task& task);
    // Starts a run without that guard (a re-run cancels first).
    void run(const Task& task, DelegationMode mode);
    // Stops the task's run and forgets its status and output.
    void cancel(const QUuid& taskID);
    void appendOutput(const QString& text, const QUuid& taskID);

    // Longest wait for more of a streamed answer.
    void setStreamIdleTimeoutMs(int ms) { m_streamIdleTimeoutMs = ms; }
    // Longest wait for the login shell asked where a tool is (searches started later).
    void setLoginShellTimeoutMs(int ms) { m_loginShellTimeoutMs = ms; }

signals:
    // The task's status was set, set again (more output) or removed.
    void statusChanged(const QUuid& taskID);
    // A key flag or a tool path changed.
    void availabilityChanged();

private:
    enum class Tool { claude, codex };
    struct CliRun;
    struct StreamRun;

    void storeKey(const QString& key, const char* account, std::optional<bool>& flag);
    // The key, or nothing, handed to `done` once the keyring answered (at
    // once for a keyring that answers at once).
    void readKey(const char* account, std::function<void(const std::optional<QString>&)> done) const;
    bool keySet(const char* account, std::optional<bool>& flag) const;
    // Runs `then` with the key when the task's run is still this one.
    void withKey(const QUuid& taskID, const char* account,
        std::function<void(ClaudeDelegateManager&, const std::optional<QString>&)> then);
    void setToolPath(Tool tool, const std::optional<QString>& path);
    void setToolPathSetting(Tool tool, const QString& path);
    void findExecutable(Tool tool);
    void whichInLoginShell(Tool tool);
    void setStatus(const QUuid& taskID, const DelegationStatus& status);
    void fail(const QUuid& taskID, const QString& message);
    // The common ending: the classified answer, stored as the log when not empty.
    void finishWithText(const QUuid& taskID, const QString& finalText, bool cut = false);

    void runCLI(Tool tool, const QString& path, const QString& prompt, const QUuid& taskID,
        const QList<std::pair<QString, QString>>& extra);
    void cliOutput(const QUuid& taskID, QProcess* process);
    void finishCLI(const QUuid& taskID, QProcess* process, int exitCode, QProcess::ExitStatus exitStatus);
    void cliLaunchFailed(const QUuid& taskID, QProcess* process);
    void stopProcess(QProcess* process);

    void sendRequest(StreamVendor vendor, const QUuid& taskID, const QString& prompt, const QString& apiKey);
    void streamData(const QUuid& taskID, StreamRun& stream, const QByteArray& bytes);
    void finishAPI(const QUuid& taskID, const std::shared_ptr<StreamRun>& stream, const net::Result& result);
    void stopStream(const QUuid& taskID);

    Defaults& m_defaults;
    TaskManager& m_tasks;
    KeychainStore& m_keychain;
    QProcessEnvironment m_environment;
    // The shared request path: redirects kept to the vendor's address, answer size and stall bounds.
    net::Client* m_net = nullptr;
    int m_streamIdleTimeoutMs = 60000;
    int m_loginShellTimeoutMs = 15000;

    QHash<QUuid, DelegationStatus> m_statuses;
    mutable std::optional<bool> m_apiKeySet;
    mutable std::optional<bool> m_openaiKeySet;
    // Reads of a key flag under way, and a count per account so a read that
    // a store overtook does not publish.
    mutable QSet<QByteArray> m_flagReads;
    mutable QHash<QByteArray, quint64> m_keyGeneration;
    // Counts each task's runs, so a key that arrives after a cancel starts nothing.
    QHash<QUuid, quint64> m_runGeneration;
    std::optional<QString> m_cliPath;
    std::optional<QString> m_codexPath;
    QHash<QUuid, DelegationMode> m_usedModes;
    QHash<QUuid, QString> m_outputBuffers;
    QHash<QUuid, std::shared_ptr<CliRun>> m_processes;
    QHash<QUuid, std::shared_ptr<StreamRun>> m_streams;
    // Counts tool searches so only the newest publishes.
    quint64 m_searchGeneration[2] = { 0, 0 };
};

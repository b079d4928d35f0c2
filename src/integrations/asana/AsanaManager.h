#pragma once

#include "integrations/common/ServiceAnswer.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

class Clock;
class Defaults;
class KeychainStore;
class QNetworkAccessManager;
class QNetworkReply;

struct AsanaWorkspace {
    QString id;
    QString name;

    friend bool operator==(const AsanaWorkspace&, const AsanaWorkspace&) = default;
};

// One open task assigned to the user, as Asana sent it.
struct AsanaTask {
    QString id;
    // Never empty.
    QString name;
    // The project of the task's first membership.
    std::optional<QString> projectName;
    // "due_on" exactly as received.
    std::optional<QString> dueOn;
    std::optional<QString> notes;

    friend bool operator==(const AsanaTask&, const AsanaTask&) = default;
};

// The Asana client: checks a personal access token, keeps it in the keyring,
// lists the account's workspaces and the open tasks assigned to the user in
// one of them. Reads only; nothing polls. Every request reads the token from
// the keyring afresh, except the check, which sends the token it is given.
// Answers to a request made before a disconnect, or overtaken by a newer
// request of the same kind, are dropped.
class AsanaManager : public QObject {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    AsanaManager(Defaults& defaults, KeychainStore& keychain, Clock& clock, QObject* parent = nullptr);
    ~AsanaManager() override;

    static AsanaManager& shared();

    // Where "integration_connected" goes; nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

    bool isConnected() const { return m_isConnected; }
    bool isVerifying() const { return m_isVerifying; }
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    bool isFetchingTasks() const { return m_isFetchingTasks; }
    // Why the last workspace or task list could not be loaded; none after a
    // list that loaded.
    const std::optional<QString>& fetchError() const { return m_fetchError; }
    const std::optional<QString>& displayName() const { return m_displayName; }
    const QString& stagedToken() const { return m_stagedToken; }
    void setStagedToken(const QString& token);
    const QList<AsanaWorkspace>& workspaces() const { return m_workspaces; }
    const std::optional<QString>& selectedWorkspaceGID() const { return m_selectedWorkspaceGID; }
    // Stored in the settings at once; none removes the stored value.
    void setSelectedWorkspaceGID(const std::optional<QString>& gid);
    const QList<AsanaTask>& tasks() const { return m_tasks; }

    // Checks the trimmed token; on success stores it, connects and loads the
    // workspaces, then the tasks. A blank token does nothing.
    void verify(const QString& token);
    void fetchWorkspaces();
    // The selected workspace's tasks, or the first workspace's when none is
    // selected; nothing without a workspace or a token.
    void fetchTasks();
    // Forgets the token, the name, the workspaces and the tasks.
    void disconnect();

    // Reads one element of a task list; none for an element to skip.
    static std::optional<AsanaTask> parseTask(const QJsonValue& element);
    // The query of the task request, in the order it is sent.
    static QUrlQuery tasksQuery(const QString& workspaceGID);

signals:
    // After any published value changed.
    void stateChanged();

private:
    enum class Kind { verify, workspaces, tasks };
    using Answer = integrations::Answer;

    void send(Kind kind, const QString& path, const QUrlQuery& query, const QString& token,
        std::function<void(const Answer&)> handle);
    std::optional<QString> storedToken() const;
    void finishVerify(const QString& token, const Answer& answer);
    void finishWorkspaces(const Answer& answer);
    void finishTasks(const Answer& answer);
    void setFetchError(const Answer& answer);

    Defaults& m_defaults;
    KeychainStore& m_keychain;
    Clock& m_clock;
    QNetworkAccessManager* m_network;
    UsageRecorder m_recordUsage;
    int m_timeoutMs = 60000;
    // Bumped by disconnect(): answers of an older connection are dropped.
    quint64 m_generation = 0;
    // The newest request of each kind; an older one's answer is dropped.
    QMap<Kind, quint64> m_latest;
    quint64 m_nextRequest = 0;

    bool m_isConnected = false;
    bool m_isVerifying = false;
    std::optional<QString> m_verifyError;
    bool m_isFetchingTasks = false;
    std::optional<QString> m_fetchError;
    std::optional<QString> m_displayName;
    QString m_stagedToken;
    QList<AsanaWorkspace> m_workspaces;
    std::optional<QString> m_selectedWorkspaceGID;
    QList<AsanaTask> m_tasks;
};

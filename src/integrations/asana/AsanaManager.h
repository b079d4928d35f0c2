#pragma once

#include "integrations/common/ServiceManager.h"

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
class AsanaManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    AsanaManager(Defaults& defaults, KeychainStore& keychain, Clock& clock, QObject* parent = nullptr);

    static AsanaManager& shared();

    bool isFetchingTasks() const { return m_isFetchingList; }
    const QList<AsanaWorkspace>& workspaces() const { return m_workspaces; }
    const std::optional<QString>& selectedWorkspaceGID() const { return m_selectedWorkspaceGID; }
    // Stored in the settings at once; none removes the stored value.
    void setSelectedWorkspaceGID(const std::optional<QString>& gid);
    const QList<AsanaTask>& tasks() const { return m_tasks; }

    // Checks the trimmed token; on success stores it, connects and loads the
    // workspaces, then the tasks. A blank token does nothing.
    void verify(const QString& token);
    // The workspaces, then the tasks; isFetchingTasks() from the start.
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

private:
    enum class Kind { verify = checkSlot, workspaces, tasks };
    using Answer = integrations::Answer;

    void send(Kind kind, const QString& path, const QUrlQuery& query, const QString& token,
        std::function<void(const Answer&)> handle);
    std::optional<QString> storedToken() const;
    void finishVerify(const QString& token, const Answer& answer);
    void finishWorkspaces(const Answer& answer);
    void finishTasks(const Answer& answer);

    Clock& m_clock;

    QList<AsanaWorkspace> m_workspaces;
    std::optional<QString> m_selectedWorkspaceGID;
    QList<AsanaTask> m_tasks;
};

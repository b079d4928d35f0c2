#pragma once

#include "integrations/common/ServiceManager.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class Defaults;
class KeychainStore;

struct TodoistProject {
    QString id;
    QString name;
    std::optional<QString> color;

    friend bool operator==(const TodoistProject&, const TodoistProject&) = default;
};

// One open task, as Todoist sent it.
struct TodoistTask {
    QString id;
    QString content;
    std::optional<QString> projectId;
    // None when the project is not among the loaded projects.
    std::optional<QString> projectName;
    int priority = 1;
    // The date text of the task's due object, as received.
    std::optional<QString> due;
    std::optional<QString> description;

    friend bool operator==(const TodoistTask&, const TodoistTask&) = default;
};

// The Todoist client, on Todoist's API v1: checks a personal API token, keeps
// it in the keyring, lists the user's projects and open tasks, filtered by the
// chosen projects. Reads only; nothing polls. Every request reads the token
// from the keyring afresh, except the check, which sends the token it is given.
class TodoistManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    // Lists come in pages of this many (the most v1 gives), and at most
    // maxListed of each are read, which bounds what a card costs.
    static constexpr int pageSize = 200;
    static constexpr int maxListed = 1000;

    TodoistManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static TodoistManager& shared();

    bool isFetchingTasks() const { return m_isFetchingList; }
    // Sorted by name.
    const QList<TodoistProject>& projects() const { return m_projects; }
    // Empty means every project.
    const QSet<QString>& selectedProjectIDs() const { return m_selectedProjectIDs; }
    // Stored in the settings at once, also when unchanged.
    void setSelectedProjectIDs(const QSet<QString>& ids);
    // In the order the service sent them.
    const QList<TodoistTask>& tasks() const { return m_tasks; }

    // Checks the trimmed token; on success stores it, connects and loads the
    // projects, then the tasks. A blank token does nothing.
    void verifyAndConnect(const QString& token);
    // The projects, then the tasks; isFetchingTasks() from the start.
    void fetchProjects();
    // Project names come from `projectNames`, or from the loaded projects
    // when it is empty. Nothing without a token.
    void fetchTasks(const QMap<QString, QString>& projectNames = {});
    // Forgets the token, the name, the projects, the selection and the tasks.
    void disconnect();

    // Reads one element of a list; none for an element to skip.
    static std::optional<TodoistProject> parseProject(const QJsonValue& element);
    // Without the project name, which the caller fills in.
    static std::optional<TodoistTask> parseTask(const QJsonValue& element);
    // Projects in plain text order of their names; equal names keep their order.
    static void sortByName(QList<TodoistProject>& projects);

private:
    // The id mapping ahead of each list has a kind of its own, so that one list
    // asked for does not drop the other's.
    enum class Kind { verify = checkSlot, projects, tasks, projectsIdMapping, tasksIdMapping };
    using Answer = integrations::Answer;
    // The items read so far of a list asked for page by page.
    using Done = std::function<void(const Answer& last, std::optional<QJsonArray> items)>;

    std::optional<QString> storedToken() const;
    void finishVerify(const QString& token, const Answer& answer);
    // Reads `path` page by page from `cursor` on, adding to `items`, until the
    // service has no more or maxListed are read; none when a page failed.
    void readPages(
        Kind kind, const QString& path, const QString& token, const QString& cursor, QJsonArray items, Done done);
    // A filter stored by a version of the app before v1 holds retired ids:
    // they are mapped to v1's once, those without a mapping dropped, then `next`.
    void carryFilterOver(Kind kind, const QString& token, std::function<void()> next);
    void finishIdMapping(const Answer& answer, const std::function<void()>& next);
    void finishProjects(const Answer& answer, const std::optional<QJsonArray>& items);
    void finishTasks(
        const QMap<QString, QString>& projectNames, const Answer& answer, const std::optional<QJsonArray>& items);

    QList<TodoistProject> m_projects;
    QSet<QString> m_selectedProjectIDs;
    QList<TodoistTask> m_tasks;
};

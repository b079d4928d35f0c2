#pragma once

#include "integrations/common/ServiceManager.h"
#include "model/TaskManager.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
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

// When a task is due, as API v1's `due.date` gives it: a day ("2026-12-18");
// a day and a wall time that holds wherever the user is ("…T09:00:00", a
// floating due); or an instant in UTC ("…T23:30:00Z") fixed in the zone
// `due.timezone` names.
struct TodoistDue {
    // The day on the user's calendar: a UTC due falls on the day it is here.
    QDate day;
    // The moment, only when the due has a time; a floating one at that wall
    // time in the user's zone.
    std::optional<QDateTime> at;

    friend bool operator==(const TodoistDue&, const TodoistDue&) = default;
};

// One open task, as Todoist sent it.
struct TodoistTask {
    QString id;
    QString content;
    std::optional<QString> projectId;
    // None when the project is not among the loaded projects.
    std::optional<QString> projectName;
    int priority = 1;
    std::optional<TodoistDue> due;
    std::optional<QString> description;

    friend bool operator==(const TodoistTask&, const TodoistTask&) = default;
};

// The Todoist client, on Todoist's API v1: checks a personal API token, keeps
// it in the keyring, lists the user's projects and open tasks, those of the
// chosen projects only when any are chosen. Reads only; nothing polls. Every
// request reads the token from the keyring afresh, except the check, which
// sends the token it is given.
class TodoistManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    // Lists come in pages of this many (the most v1 gives), and at most
    // maxListed of each are read (of each chosen project's tasks), which
    // bounds what a card costs.
    static constexpr int pageSize = 200;
    static constexpr int maxListed = 1000;
    // Retired task ids asked for in one id mapping, which keeps its address short.
    static constexpr int idsPerMapping = 100;

    // Where the last task list left open tasks unread: nowhere, in the list
    // of every project, or in a chosen project's.
    enum class TasksCut { none, all, chosenProject };

    TodoistManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static TodoistManager& shared();

    // The task store whose blocks link Todoist tasks by id. Blocks linked
    // by the retired APIs' ids are mapped to v1's once, through its
    // operations, before the next task list: their rows keep the "added" mark.
    void setTaskStore(TaskManager* store) { m_store = store; }

    bool isFetchingTasks() const { return m_isFetchingList; }
    // Sorted by name.
    const QList<TodoistProject>& projects() const { return m_projects; }
    // Empty means every project.
    const QSet<QString>& selectedProjectIDs() const { return m_selectedProjectIDs; }
    // Stored in the settings at once, also when unchanged.
    void setSelectedProjectIDs(const QSet<QString>& ids);
    // In the order the service sent them; with projects chosen, project by
    // project in the order of projects().
    const QList<TodoistTask>& tasks() const { return m_tasks; }
    // The service had more than maxListed projects, or open tasks, than the
    // last lists hold.
    bool projectsCut() const { return m_projectsCut; }
    TasksCut tasksCut() const { return m_tasksCut; }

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
    // Without the project name, which the caller fills in. A due in none of
    // v1's forms is left out and `dueUnreadable` set.
    static std::optional<TodoistTask> parseTask(const QJsonValue& element, bool* dueUnreadable = nullptr);
    // `due.date` in one of v1's three forms; none for anything else.
    static std::optional<TodoistDue> parseDue(const QString& date);
    // Projects in plain text order of their names; equal names keep their order.
    static void sortByName(QList<TodoistProject>& projects);

signals:
    // Blocks of the task store were linked anew to v1's ids of their tasks.
    void blocksRelinked();

private:
    // The id mapping ahead of each list has a kind of its own, so that one list
    // asked for does not drop the other's.
    enum class Kind { verify = checkSlot, projects, tasks, projectsIdMapping, tasksIdMapping, blocksIdMapping };
    using Answer = integrations::Answer;
    // The items read of a list asked for page by page; `cut` when the
    // service has more.
    using Done = std::function<void(const Answer& last, std::optional<QJsonArray> items, bool cut)>;

    std::optional<QString> storedToken() const;
    void finishVerify(const QString& token, const Answer& answer);
    // Reads `path` with `query` page by page from `cursor` on, adding to
    // `items`, until the service has no more or maxListed are read; none
    // when a page failed.
    void readPages(Kind kind, const QString& path, const QString& token, const QUrlQuery& query, const QString& cursor,
        QJsonArray items, Done done);
    // A filter stored by a version of the app before v1 holds retired ids:
    // they are mapped to v1's once, those without a mapping dropped, then `next`.
    void carryFilterOver(Kind kind, const QString& token, std::function<void()> next);
    void finishIdMapping(const Answer& answer, const std::function<void()>& next);
    // Blocks of the task store linked by retired task ids: up to
    // idsPerMapping of those not asked for yet are mapped, then the rest,
    // then `next`.
    void relinkBlocks(const QString& token, std::function<void()> next);
    void relink(const QStringList& asked, const QMap<QString, QString>& mapped);
    // The chosen projects whose tasks are asked for one by one; none for the
    // list of every project.
    QStringList projectsToAsk() const;
    // The tasks of `projects` from `index` on, after `items` (`cutIn` of them
    // cut); one list of all when `projects` is empty.
    void readProjectTasks(const QString& token, const QStringList& projects, qsizetype index, QJsonArray items,
        int cutIn, const QMap<QString, QString>& projectNames);
    void finishProjects(const Answer& answer, const std::optional<QJsonArray>& items);
    void finishTasks(const QMap<QString, QString>& projectNames, const Answer& answer,
        const std::optional<QJsonArray>& items, TasksCut cut);

    QPointer<TaskManager> m_store;
    // Retired task ids already asked for: one the service does not know is
    // not asked for again.
    QSet<QString> m_askedTaskIDs;
    QList<TodoistProject> m_projects;
    bool m_projectsCut = false;
    TasksCut m_tasksCut = TasksCut::none;
    QSet<QString> m_selectedProjectIDs;
    QList<TodoistTask> m_tasks;
};

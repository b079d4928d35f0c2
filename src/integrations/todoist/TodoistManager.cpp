#include "integrations/todoist/TodoistManager.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

// A member that may be absent or null; any other type than text makes the
// element unreadable.
bool optionalText(const QJsonObject& object, const QString& key, std::optional<QString>& out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

} // namespace

TodoistManager::TodoistManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("Todoist"), parent)
{
    setSelectedProjectIDs(filterselection::stored(m_defaults, QLatin1String(settings::todoistSelectedProjectsKey)));
    // Its content is not checked here: the first request tells.
    restoreConnection({ QString::fromLatin1(keychain_account::todoistApiToken) }, settings::todoistDisplayName);
}

TodoistManager& TodoistManager::shared() { return integrations::sharedManager<TodoistManager>(); }

void TodoistManager::setSelectedProjectIDs(const QSet<QString>& ids)
{
    chooseSelection(m_selectedProjectIDs, ids, settings::todoistSelectedProjectsKey);
}

std::optional<QString> TodoistManager::storedToken() const { return storedSecret(keychain_account::todoistApiToken); }

void TodoistManager::send(
    Kind kind, const QString& path, const QString& token, bool acceptJson, std::function<void(const Answer&)> handle)
{
    net::Request request(serviceUrl(settings::todoistBaseUrl, path));
    request.request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (acceptJson) {
        request.request.setRawHeader("Accept", "application/json");
        request.expect = net::Expect::json;
    }
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void TodoistManager::verifyAndConnect(const QString& token)
{
    if (const std::optional<QString> trimmed = beginCheck(token))
        send(Kind::verify, QStringLiteral("/sync/v9/user"), *trimmed, false,
            [this, secret = *trimmed](const Answer& answer) { finishVerify(secret, answer); });
}

void TodoistManager::finishVerify(const QString& token, const Answer& answer)
{
    std::optional<QString> name;
    if (const std::optional<QJsonObject> user = integrations::okObjectBody(answer)) {
        name = integrations::textMember(*user, QStringLiteral("full_name"));
        if (!name)
            name = integrations::textMember(*user, QStringLiteral("email"));
        if (!name)
            //: The name shown for a Todoist account that sent neither a name nor an address
            name = tr("Todoist User");
    }
    if (!name) {
        //: A Todoist connection error: the token was rejected
        const QString refused = tr("Invalid API token");
        //: A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached).
        //: "Todoist" is a product name and stays untranslated.
        const QString otherwise = tr("Could not connect to Todoist (status %1)").arg(answer.status);
        return failCheck(answer, "[TodoistManager] token check", { { 401, refused }, { 403, refused } }, otherwise);
    }
    //: Todoist connection error: the desktop keyring did not take the token
    if (!storeSecret(QString::fromLatin1(keychain_account::todoistApiToken), token,
            tr("The token could not be saved in the keyring: %1")))
        return;
    completeConnection(settings::todoistDisplayName, *name, QStringLiteral("todoist"));
    fetchProjects();
}

void TodoistManager::fetchProjects()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    // The tasks follow the projects: the card shows them coming from here.
    beginFetch();
    send(Kind::projects, QStringLiteral("/rest/v2/projects"), *token, true,
        [this](const Answer& answer) { finishProjects(answer); });
}

std::optional<TodoistProject> TodoistManager::parseProject(const QJsonValue& element)
{
    const QJsonObject object = element.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!element.isObject() || !id.isString() || !name.isString())
        return std::nullopt;
    TodoistProject project { id.toString(), name.toString(), std::nullopt };
    if (!optionalText(object, QStringLiteral("color"), project.color))
        return std::nullopt;
    return project;
}

void TodoistManager::sortByName(QList<TodoistProject>& projects)
{
    // Code points of the composed form: neither the locale nor the case
    // folds names together.
    std::stable_sort(projects.begin(), projects.end(), [](const TodoistProject& a, const TodoistProject& b) {
        const QList<uint> left = a.name.normalized(QString::NormalizationForm_C).toUcs4();
        const QList<uint> right = b.name.normalized(QString::NormalizationForm_C).toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
}

void TodoistManager::finishProjects(const Answer& answer)
{
    const std::optional<QJsonArray> list = integrations::okArrayBody(answer);
    if (!list)
        return failFetch(answer);
    int skipped = 0;
    QList<TodoistProject> projects
        = integrations::readItems<TodoistProject>(*list, &parseProject, skipped, "[TodoistManager]", "project(s)");
    sortByName(projects);
    if (!showList(m_projects, std::move(projects), skipped))
        return endFetch();
    // One name per id: the first in name order wins.
    QMap<QString, QString> names;
    for (const TodoistProject& project : std::as_const(m_projects))
        if (!names.contains(project.id))
            names.insert(project.id, project.name);
    fetchTasks(names);
}

void TodoistManager::fetchTasks(const QMap<QString, QString>& projectNames)
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return endFetch();
    beginFetch();
    send(Kind::tasks, QStringLiteral("/rest/v2/tasks"), *token, true,
        [this, projectNames](const Answer& answer) { finishTasks(projectNames, answer); });
}

std::optional<TodoistTask> TodoistManager::parseTask(const QJsonValue& element)
{
    const QJsonObject object = element.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue content = object.value(QStringLiteral("content"));
    const QJsonValue priority = object.value(QStringLiteral("priority"));
    if (!element.isObject() || !id.isString() || !content.isString() || !priority.isDouble())
        return std::nullopt;
    const double level = priority.toDouble();
    if (level != std::floor(level) || std::abs(level) > 1e9)
        return std::nullopt;
    TodoistTask task;
    task.id = id.toString();
    task.content = content.toString();
    task.priority = static_cast<int>(level);
    if (!optionalText(object, QStringLiteral("project_id"), task.projectId)
        || !optionalText(object, QStringLiteral("description"), task.description))
        return std::nullopt;
    const QJsonValue due = object.value(QStringLiteral("due"));
    if (due.isObject()) {
        if (!optionalText(due.toObject(), QStringLiteral("date"), task.due))
            return std::nullopt;
    } else if (!due.isUndefined() && !due.isNull()) {
        return std::nullopt;
    }
    return task;
}

void TodoistManager::finishTasks(const QMap<QString, QString>& projectNames, const Answer& answer)
{
    const std::optional<QJsonArray> list = integrations::okArrayBody(answer);
    if (!list)
        return failFetch(answer);
    QMap<QString, QString> names = projectNames;
    if (names.isEmpty())
        for (const TodoistProject& project : std::as_const(m_projects))
            if (!names.contains(project.id))
                names.insert(project.id, project.name);
    QList<TodoistTask> tasks;
    int skipped = 0;
    for (const QJsonValue& element : *list) {
        std::optional<TodoistTask> task = parseTask(element);
        if (!task) {
            ++skipped;
            continue;
        }
        // A task outside every project always shows.
        if (!m_selectedProjectIDs.isEmpty() && task->projectId && !m_selectedProjectIDs.contains(*task->projectId))
            continue;
        if (task->projectId && names.contains(*task->projectId))
            task->projectName = names.value(*task->projectId);
        tasks.append(*task);
    }
    integrations::logSkipped(skipped, "[TodoistManager]", "task(s)");
    m_isFetchingList = false;
    showList(m_tasks, std::move(tasks), skipped);
}

void TodoistManager::disconnect()
{
    m_defaults.remove(QLatin1String(settings::todoistSelectedProjectsKey));
    signOut({ keychain_account::todoistApiToken }, { &settings::todoistDisplayName });
    m_projects.clear();
    setSelectedProjectIDs({});
    m_tasks.clear();
    emit stateChanged();
}

#include "integrations/todoist/TodoistManager.h"

#include "integrations/common/FilterSelection.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTodoist, "quorent.todoist", QtWarningMsg)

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
    restoreSecrets({ QString::fromLatin1(keychain_account::todoistApiToken) }, [this](bool found) {
        m_isConnected = found;
        if (m_isConnected)
            m_displayName = settings::todoistDisplayName.stored(m_defaults);
    });
}

TodoistManager& TodoistManager::shared()
{
    return integrations::sharedInstance<TodoistManager>(
        [] { return new TodoistManager(Defaults::standard(), KeychainStore::shared(), qApp); });
}

void TodoistManager::setSelectedProjectIDs(const QSet<QString>& ids)
{
    const bool changed = ids != m_selectedProjectIDs;
    m_selectedProjectIDs = ids;
    saveSelectedProjects();
    if (changed)
        emit stateChanged();
}

void TodoistManager::saveSelectedProjects()
{
    filterselection::store(m_defaults, QLatin1String(settings::todoistSelectedProjectsKey), m_selectedProjectIDs);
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
    // A token check is asked again by the user, not retried behind the card.
    request.retry = kind != Kind::verify;
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void TodoistManager::verifyAndConnect(const QString& token)
{
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty())
        return;
    beginVerify();
    send(Kind::verify, QStringLiteral("/sync/v9/user"), trimmed, false,
        [this, trimmed](const Answer& answer) { finishVerify(trimmed, answer); });
}

void TodoistManager::finishVerify(const QString& token, const Answer& answer)
{
    std::optional<QString> name;
    QString failure;
    if (answer.status == 401 || answer.status == 403) {
        //: A Todoist connection error: the token was rejected
        failure = tr("Invalid API token");
    } else {
        if (answer.status == 200) {
            const QJsonDocument document = QJsonDocument::fromJson(answer.body);
            if (document.isObject()) {
                const QJsonObject user = document.object();
                if (user.value(QStringLiteral("full_name")).isString())
                    name = user.value(QStringLiteral("full_name")).toString();
                else if (user.value(QStringLiteral("email")).isString())
                    name = user.value(QStringLiteral("email")).toString();
                else
                    //: The name shown for a Todoist account that sent neither a name nor an address
                    name = tr("Todoist User");
            }
        }
        if (!name)
            //: A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached).
            //: "Todoist" is a product name and stays untranslated.
            failure = tr("Could not connect to Todoist (status %1)").arg(answer.status);
    }
    if (!name) {
        qCWarning(lcTodoist).noquote()
            << QStringLiteral("[TodoistManager] token check failed, status %1").arg(answer.status);
        failVerify(verifyFailureText(answer, failure));
        return;
    }
    //: Todoist connection error: the desktop keyring did not take the token
    if (!storeSecret(QString::fromLatin1(keychain_account::todoistApiToken), token,
            tr("The token could not be saved in the keyring: %1")))
        return;
    settings::todoistDisplayName.write(m_defaults, *name);
    completeConnection(name, QStringLiteral("todoist"));
    fetchProjects();
}

void TodoistManager::fetchProjects()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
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
    const std::optional<QJsonArray> list = answer.status == 200 ? integrations::arrayBody(answer) : std::nullopt;
    if (!list) {
        setFetchFailure(answer);
        return;
    }
    int skipped = 0;
    QList<TodoistProject> projects
        = integrations::readItems<TodoistProject>(*list, &parseProject, skipped, "[TodoistManager]", "project(s)");
    if (projects.isEmpty() && skipped > 0) {
        // Not one readable project: the list shown stays rather than vanish.
        m_fetchError = integrations::listFailureMessage(integrations::unreadableAnswer(), m_product);
        emit stateChanged();
        return;
    }
    sortByName(projects);
    m_projects = projects;
    clearFetchFailure();
    emit stateChanged();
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
        return;
    m_isFetchingTasks = true;
    emit stateChanged();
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
    const std::optional<QJsonArray> list = answer.status == 200 ? integrations::arrayBody(answer) : std::nullopt;
    if (!list) {
        setFetchFailure(answer);
        m_isFetchingTasks = false;
        emit stateChanged();
        return;
    }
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
    if (skipped > 0)
        qCWarning(lcTodoist).noquote()
            << QStringLiteral("[TodoistManager] skipped %1 task(s) that could not be read").arg(skipped);
    if (tasks.isEmpty() && skipped > 0) {
        // Not one readable task: the list shown stays rather than vanish.
        m_fetchError = integrations::listFailureMessage(integrations::unreadableAnswer(), m_product);
    } else {
        m_tasks = tasks;
        clearFetchFailure();
    }
    m_isFetchingTasks = false;
    emit stateChanged();
}

void TodoistManager::disconnect()
{
    m_keychain.remove(
        QString::fromLatin1(KeychainStore::service), QString::fromLatin1(keychain_account::todoistApiToken));
    settings::todoistDisplayName.reset(m_defaults);
    m_defaults.remove(QLatin1String(settings::todoistSelectedProjectsKey));
    resetConnection();
    m_projects.clear();
    setSelectedProjectIDs({});
    m_tasks.clear();
    m_isFetchingTasks = false;
    emit stateChanged();
}

#include "integrations/todoist/TodoistManager.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTodoist, "quorent.integrations.todoist", QtWarningMsg)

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

// An id of the APIs Todoist retired (REST v2, Sync v9), which were digits
// only; v1's are not.
bool isRetiredId(const QString& id)
{
    return !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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

void TodoistManager::verifyAndConnect(const QString& token)
{
    const std::optional<QString> trimmed = beginCheck(token);
    if (!trimmed)
        return;
    net::Request request(serviceUrl(settings::todoistBaseUrl, QStringLiteral("/api/v1/user")));
    request.request.setRawHeader("Authorization", "Bearer " + trimmed->toUtf8());
    send(int(Kind::verify), std::move(request),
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

void TodoistManager::readPages(
    Kind kind, const QString& path, const QString& token, const QString& cursor, QJsonArray items, Done done)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QString::number(pageSize));
    if (!cursor.isEmpty())
        query.addQueryItem(QStringLiteral("cursor"), cursor);
    send(int(kind), bearerRequest(settings::todoistBaseUrl, path, token, query),
        [this, kind, path, token, items = std::move(items), done = std::move(done)](const Answer& answer) mutable {
            const std::optional<QJsonObject> page = integrations::okObjectBody(answer);
            const std::optional<QJsonArray> results
                = page ? integrations::arrayMember(*page, QStringLiteral("results")) : std::nullopt;
            if (!results)
                return done(answer, std::nullopt);
            for (const QJsonValue& item : *results)
                items.append(item);
            // A page of which nothing can be read is no list to go on with.
            const bool readable
                = results->isEmpty() || std::any_of(results->begin(), results->end(), [](const QJsonValue& v) {
                      return v.isObject() && v.toObject().value(QLatin1String("id")).isString();
                  });
            const QString next = integrations::textMember(*page, QStringLiteral("next_cursor")).value_or(QString());
            if (readable && !next.isEmpty() && items.size() < maxListed)
                return readPages(kind, path, token, next, std::move(items), std::move(done));
            if (items.size() > maxListed) {
                integrations::logPageCut(items.size(), maxListed, "[TodoistManager]", "items");
                while (items.size() > maxListed)
                    items.removeLast();
            }
            done(answer, std::move(items));
        });
}

void TodoistManager::carryFilterOver(Kind kind, const QString& token, std::function<void()> next)
{
    QStringList retired;
    for (const QString& id : std::as_const(m_selectedProjectIDs))
        if (isRetiredId(id))
            retired << id;
    if (retired.isEmpty())
        return next();
    retired.sort();
    // Todoist maps ids of either API to the other's, comma separated.
    send(int(kind),
        bearerRequest(settings::todoistBaseUrl,
            QStringLiteral("/api/v1/id_mappings/projects/") + retired.join(QLatin1Char(',')), token),
        [this, next = std::move(next)](const Answer& answer) { finishIdMapping(answer, next); });
}

void TodoistManager::finishIdMapping(const Answer& answer, const std::function<void()>& next)
{
    const std::optional<QJsonArray> pairs = integrations::okArrayBody(answer);
    if (!pairs)
        return failFetch(answer);
    QMap<QString, QString> mapped;
    for (const QJsonValue& pair : *pairs) {
        const std::optional<QString> from = integrations::textMember(pair.toObject(), QStringLiteral("old_id"));
        const std::optional<QString> to = integrations::textMember(pair.toObject(), QStringLiteral("new_id"));
        if (from && to && !to->isEmpty())
            mapped.insert(*from, *to);
    }
    // The filter as it is now: the card may have changed it meanwhile.
    QSet<QString> carried;
    int dropped = 0;
    for (const QString& id : std::as_const(m_selectedProjectIDs)) {
        if (!isRetiredId(id))
            carried.insert(id);
        else if (mapped.contains(id))
            carried.insert(mapped.value(id));
        else
            ++dropped;
    }
    if (dropped > 0)
        qCInfo(lcTodoist).noquote() << QStringLiteral(
            "[TodoistManager] %1 chosen project(s) no longer found, left out of the filter")
                                           .arg(dropped);
    // None left means every project, as an empty filter always does.
    setSelectedProjectIDs(carried);
    next();
}

void TodoistManager::fetchProjects()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    // The tasks follow the projects: the card shows them coming from here.
    beginFetch();
    carryFilterOver(Kind::projectsIdMapping, *token, [this, token = *token] {
        readPages(Kind::projects, QStringLiteral("/api/v1/projects"), token, QString(), QJsonArray(),
            [this](const Answer& answer, const std::optional<QJsonArray>& items) { finishProjects(answer, items); });
    });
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

void TodoistManager::finishProjects(const Answer& answer, const std::optional<QJsonArray>& list)
{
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
    carryFilterOver(Kind::tasksIdMapping, *token, [this, token = *token, projectNames] {
        readPages(Kind::tasks, QStringLiteral("/api/v1/tasks"), token, QString(), QJsonArray(),
            [this, projectNames](const Answer& answer, const std::optional<QJsonArray>& items) {
                finishTasks(projectNames, answer, items);
            });
    });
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

void TodoistManager::finishTasks(
    const QMap<QString, QString>& projectNames, const Answer& answer, const std::optional<QJsonArray>& list)
{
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

#include "integrations/todoist/TodoistManager.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/SharedManager.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimeZone>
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

// The pairs of an id mapping's answer, old id to new: Todoist answers the
// pairs it found, [] for none.
QMap<QString, QString> mappedIds(const QJsonArray& pairs)
{
    QMap<QString, QString> mapped;
    for (const QJsonValue& pair : pairs) {
        const std::optional<QString> from = integrations::textMember(pair.toObject(), QStringLiteral("old_id"));
        const std::optional<QString> to = integrations::textMember(pair.toObject(), QStringLiteral("new_id"));
        if (from && to && !to->isEmpty())
            mapped.insert(*from, *to);
    }
    return mapped;
}

} // namespace

TodoistManager::TodoistManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("Todoist"), parent)
{
    setSelectedProjectIDs(filterselection::stored(m_defaults, QLatin1String(settings::todoistSelectedProjectsKey)));
    // Its content is not checked here: the first request tells.
    restoreConnection({ QString::fromLatin1(keychain_account::todoistApiToken) }, settings::todoistDisplayName);
}

TodoistManager& TodoistManager::shared()
{
    TodoistManager& manager = integrations::sharedManager<TodoistManager>();
    if (!manager.m_store)
        manager.setTaskStore(&TaskManager::shared());
    return manager;
}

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

void TodoistManager::readPages(Kind kind, const QString& path, const QString& token, const QUrlQuery& query,
    const QString& cursor, QJsonArray items, Done done)
{
    QUrlQuery page = query;
    page.addQueryItem(QStringLiteral("limit"), QString::number(pageSize));
    if (!cursor.isEmpty())
        page.addQueryItem(QStringLiteral("cursor"), cursor);
    send(int(kind), bearerRequest(settings::todoistBaseUrl, path, token, page),
        [this, kind, path, token, query, items = std::move(items), done = std::move(done)](
            const Answer& answer) mutable {
            const std::optional<QJsonObject> body = integrations::okObjectBody(answer);
            const std::optional<QJsonArray> results
                = body ? integrations::arrayMember(*body, QStringLiteral("results")) : std::nullopt;
            if (!results)
                return done(answer, std::nullopt, false);
            for (const QJsonValue& item : *results)
                items.append(item);
            // A page of which nothing can be read is no list to go on with.
            const bool readable
                = results->isEmpty() || std::any_of(results->begin(), results->end(), [](const QJsonValue& v) {
                      return v.isObject() && v.toObject().value(QLatin1String("id")).isString();
                  });
            const bool more = readable
                && !integrations::textMember(*body, QStringLiteral("next_cursor")).value_or(QString()).isEmpty();
            if (more && items.size() < maxListed)
                return readPages(kind, path, token, query,
                    *integrations::textMember(*body, QStringLiteral("next_cursor")), std::move(items), std::move(done));
            // Exactly maxListed read with a next page named is cut as well.
            const bool cut = more || items.size() > maxListed;
            while (items.size() > maxListed)
                items.removeLast();
            done(answer, std::move(items), cut);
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
    const QMap<QString, QString> mapped = mappedIds(*pairs);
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
        readPages(Kind::projects, QStringLiteral("/api/v1/projects"), token, QUrlQuery(), QString(), QJsonArray(),
            [this](const Answer& answer, const std::optional<QJsonArray>& items, bool cut) {
                if (items) {
                    if (cut && !m_projectsCut)
                        qCWarning(lcTodoist).noquote()
                            << QStringLiteral("[TodoistManager] more than %1 projects: the first %1 are listed")
                                   .arg(maxListed);
                    m_projectsCut = cut;
                }
                finishProjects(answer, items);
            });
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
        relinkBlocks(token, [this, token, projectNames] {
            readProjectTasks(token, projectsToAsk(), 0, QJsonArray(), 0, projectNames);
        });
    });
}

void TodoistManager::relinkBlocks(const QString& token, std::function<void()> next)
{
    if (!m_store)
        return next();
    // The list waits for the blocks: shown before them, a row would offer
    // to add a task already on the board.
    if (!m_store->isLoaded()) {
        m_store->whenLoaded(this, [this, token, next, connection = m_connection] {
            if (connection == m_connection)
                relinkBlocks(token, next);
        });
        return;
    }
    QSet<QString> retired;
    for (const Task& task : m_store->tasks())
        if (const OptionalText& id = task.todoistTaskID; id && isRetiredId(*id) && !m_askedTaskIDs.contains(*id))
            retired.insert(*id);
    if (retired.isEmpty())
        return next();
    QStringList asked(retired.begin(), retired.end());
    asked.sort();
    asked = asked.mid(0, idsPerMapping);
    send(int(Kind::blocksIdMapping),
        bearerRequest(settings::todoistBaseUrl,
            QStringLiteral("/api/v1/id_mappings/tasks/") + asked.join(QLatin1Char(',')), token),
        [this, token, asked, next = std::move(next)](const Answer& answer) mutable {
            const std::optional<QJsonArray> pairs = integrations::okArrayBody(answer);
            if (!pairs)
                return failFetch(answer);
            relink(asked, mappedIds(*pairs));
            relinkBlocks(token, std::move(next));
        });
}

void TodoistManager::relink(const QStringList& asked, const QMap<QString, QString>& mapped)
{
    // Asked for once, whatever came: an id the service did not map is not
    // asked for again, nor one that maps to digits.
    for (const QString& id : asked)
        m_askedTaskIDs.insert(id);
    if (!m_store)
        return;
    int relinked = 0;
    {
        TaskManager::Batch batch(*m_store);
        const QList<Task> tasks = m_store->tasks();
        for (const Task& task : tasks) {
            if (!task.todoistTaskID || !mapped.contains(*task.todoistTaskID))
                continue;
            Task linked = task;
            linked.todoistTaskID = mapped.value(*task.todoistTaskID);
            relinked += m_store->updateTask(linked) ? 1 : 0;
        }
    }
    qsizetype unknown = 0;
    for (const QString& id : asked)
        unknown += mapped.contains(id) ? 0 : 1;
    if (unknown > 0)
        qCInfo(lcTodoist).noquote() << QStringLiteral(
            "[TodoistManager] %1 block(s) link Todoist tasks the service no longer knows; left as they are")
                                           .arg(unknown);
    if (relinked > 0)
        emit blocksRelinked();
}

QStringList TodoistManager::projectsToAsk() const
{
    if (m_selectedProjectIDs.isEmpty())
        return {};
    // In the order of the listed projects; a chosen project no longer listed
    // is not asked for, unless the projects are not known in full.
    QStringList ids;
    if (m_projects.isEmpty() || m_projectsCut) {
        ids = QStringList(m_selectedProjectIDs.begin(), m_selectedProjectIDs.end());
        ids.sort();
    }
    for (const TodoistProject& project : m_projects)
        if (m_selectedProjectIDs.contains(project.id) && !ids.contains(project.id))
            ids << project.id;
    // Chosen, but none of them is still there: nothing to ask for.
    if (ids.isEmpty())
        ids << QString();
    return ids;
}

void TodoistManager::readProjectTasks(const QString& token, const QStringList& projects, qsizetype index,
    QJsonArray items, int cutIn, const QMap<QString, QString>& projectNames)
{
    const bool all = projects.isEmpty();
    if (!all && (index >= projects.size() || projects.at(index).isEmpty())) {
        const TasksCut cut = cutIn > 0 ? TasksCut::chosenProject : TasksCut::none;
        if (cut != TasksCut::none && m_tasksCut != cut)
            qCWarning(lcTodoist).noquote() << QStringLiteral(
                "[TodoistManager] %1 chosen project(s) have more than %2 open tasks: the first %2 of each are listed")
                                                  .arg(cutIn)
                                                  .arg(maxListed);
        return finishTasks(projectNames, Answer {}, items, cut);
    }
    // Each chosen project by itself: the service filters, so a chosen
    // project's tasks never lie past the limit behind others.
    QUrlQuery query;
    if (!all)
        query.addQueryItem(QStringLiteral("project_id"), projects.at(index));
    readPages(Kind::tasks, QStringLiteral("/api/v1/tasks"), token, query, QString(), QJsonArray(),
        [this, token, projects, index, items = std::move(items), cutIn, projectNames](
            const Answer& answer, const std::optional<QJsonArray>& read, bool cut) mutable {
            if (!read)
                return finishTasks(projectNames, answer, std::nullopt, TasksCut::none);
            if (projects.isEmpty()) {
                if (cut && m_tasksCut != TasksCut::all)
                    qCWarning(lcTodoist).noquote()
                        << QStringLiteral("[TodoistManager] more than %1 open tasks: the first %1 are listed")
                               .arg(maxListed);
                return finishTasks(projectNames, answer, read, cut ? TasksCut::all : TasksCut::none);
            }
            for (const QJsonValue& item : *read)
                items.append(item);
            readProjectTasks(token, projects, index + 1, std::move(items), cutIn + (cut ? 1 : 0), projectNames);
        });
}

std::optional<TodoistDue> TodoistManager::parseDue(const QString& date)
{
    // The forms Doist's SDKs read `due.date` in (todoist-api-python's `Due`:
    // "%F", "%FT%T", "%FT%TZ").
    static const QRegularExpression form(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:T(\d{2}:\d{2}:\d{2})(Z?))?$)"));
    const QRegularExpressionMatch match = form.match(date);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    if (match.captured(2).isEmpty())
        return TodoistDue { day, std::nullopt };
    const QTime time = QTime::fromString(match.captured(2), QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    if (match.captured(3).isEmpty()) {
        // Floating: the same wall time wherever the user is.
        const QDateTime at = wallTime(day, time);
        return TodoistDue { day, at };
    }
    const QDateTime at(day, time, QTimeZone::utc());
    return TodoistDue { at.toLocalTime().date(), at };
}

std::optional<TodoistTask> TodoistManager::parseTask(const QJsonValue& element, bool* dueUnreadable)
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
        std::optional<QString> date;
        if (!optionalText(due.toObject(), QStringLiteral("date"), date))
            return std::nullopt;
        if (date) {
            task.due = parseDue(*date);
            if (!task.due && dueUnreadable)
                *dueUnreadable = true;
        }
    } else if (!due.isUndefined() && !due.isNull()) {
        return std::nullopt;
    }
    return task;
}

void TodoistManager::finishTasks(const QMap<QString, QString>& projectNames, const Answer& answer,
    const std::optional<QJsonArray>& list, TasksCut cut)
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
    int undated = 0;
    for (const QJsonValue& element : *list) {
        bool dueUnreadable = false;
        std::optional<TodoistTask> task = parseTask(element, &dueUnreadable);
        undated += dueUnreadable ? 1 : 0;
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
    if (undated > 0)
        qCWarning(lcTodoist).noquote() << QStringLiteral(
            "[TodoistManager] %1 task(s) with a due date in no known form, shown without it")
                                              .arg(undated);
    m_isFetchingList = false;
    // What a list that is taken was cut by (showList() takes one with a
    // task, or with none unreadable).
    if (!tasks.isEmpty() || skipped == 0)
        m_tasksCut = cut;
    showList(m_tasks, std::move(tasks), skipped);
}

void TodoistManager::disconnect()
{
    m_defaults.remove(QLatin1String(settings::todoistSelectedProjectsKey));
    signOut({ keychain_account::todoistApiToken }, { &settings::todoistDisplayName });
    m_projects.clear();
    m_projectsCut = false;
    setSelectedProjectIDs({});
    m_tasks.clear();
    m_tasksCut = TasksCut::none;
    emit stateChanged();
}

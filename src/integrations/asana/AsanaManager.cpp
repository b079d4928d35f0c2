#include "integrations/asana/AsanaManager.h"

#include "integrations/common/SharedManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAsana, "quorent.asana", QtWarningMsg)

using integrations::textMember;

namespace {

// The page size the task request asks for.
constexpr int kTaskLimit = 50;

// The "data" list of an answer, or none when the answer is no such list.
std::optional<QJsonArray> dataList(const integrations::Answer& answer)
{
    const std::optional<QJsonObject> object = integrations::objectBody(answer);
    if (!object)
        return std::nullopt;
    const QJsonValue data = object->value(QStringLiteral("data"));
    if (!data.isArray())
        return std::nullopt;
    return data.toArray();
}

} // namespace

AsanaManager::AsanaManager(Defaults& defaults, KeychainStore& keychain, Clock& clock, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("Asana"), parent)
    , m_clock(clock)
{
    // Its content is not checked here: the first request tells.
    restoreConnection({ QString::fromLatin1(keychain_account::asanaPat) }, settings::asanaDisplayName,
        [this] { m_selectedWorkspaceGID = settings::asanaSelectedWorkspace.stored(m_defaults); });
}

AsanaManager& AsanaManager::shared() { return integrations::sharedManager<AsanaManager>(Clock::shared()); }

void AsanaManager::setSelectedWorkspaceGID(const std::optional<QString>& gid)
{
    if (gid)
        settings::asanaSelectedWorkspace.write(m_defaults, *gid);
    else
        settings::asanaSelectedWorkspace.reset(m_defaults);
    if (gid == m_selectedWorkspaceGID)
        return;
    m_selectedWorkspaceGID = gid;
    emit stateChanged();
}

std::optional<QString> AsanaManager::storedToken() const { return storedSecret(keychain_account::asanaPat); }

void AsanaManager::send(Kind kind, const QString& path, const QUrlQuery& query, const QString& token,
    std::function<void(const Answer&)> handle)
{
    net::Request request = bearerRequest(settings::asanaBaseUrl, QStringLiteral("/api/1.0") + path, token, query);
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void AsanaManager::verify(const QString& token)
{
    const std::optional<QString> trimmed = beginCheck(token);
    if (!trimmed)
        return;
    // Only the name is read; the email is asked for with it.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("opt_fields"), QStringLiteral("name,email"));
    send(Kind::verify, QStringLiteral("/users/me"), query, *trimmed,
        [this, secret = *trimmed](const Answer& answer) { finishVerify(secret, answer); });
}

void AsanaManager::finishVerify(const QString& token, const Answer& answer)
{
    const QJsonObject user = integrations::okObjectBody(answer).value_or(QJsonObject());
    const std::optional<QJsonObject> data = integrations::objectMember(user, QStringLiteral("data"));
    const std::optional<QString> name = data ? textMember(*data, QStringLiteral("name")) : std::nullopt;
    if (!name) {
        const QMap<int, QString> byStatus {
            //: Asana connection error: the token lacks the required permissions
            { 403, tr("Access denied") },
            //: Asana connection error: the token was rejected. "Personal Access Token" is Asana's own term for it.
            { 401, tr("Invalid token — check your Personal Access Token") },
        };
        // An answer of 200 without a readable account is not logged.
        if (answer.status != 200)
            qCWarning(lcAsana).noquote()
                << QStringLiteral("[AsanaManager] token check failed, status %1").arg(answer.status);
        //: Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a
        //: product name; leave it untranslated.
        const QString otherwise = tr("Could not connect to Asana (status %1)").arg(answer.status);
        failVerify(verifyFailureText(answer, byStatus.value(answer.status, otherwise)));
        return;
    }
    //: Asana connection error: the desktop keyring did not take the token
    if (!storeSecret(QString::fromLatin1(keychain_account::asanaPat), token,
            tr("The token could not be saved in the keyring: %1")))
        return;
    completeConnection(settings::asanaDisplayName, *name, QStringLiteral("asana"));
    fetchWorkspaces();
}

void AsanaManager::fetchWorkspaces()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    // The tasks follow the workspaces: the card shows them coming from here.
    beginFetch();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("opt_fields"), QStringLiteral("name"));
    send(Kind::workspaces, QStringLiteral("/workspaces"), query, *token,
        [this](const Answer& answer) { finishWorkspaces(answer); });
}

void AsanaManager::finishWorkspaces(const Answer& answer)
{
    const std::optional<QJsonArray> data = answer.status == 200 ? dataList(answer) : std::nullopt;
    if (!data)
        return failFetch(answer);
    int skipped = 0;
    m_workspaces = integrations::readItems<AsanaWorkspace>(
        *data,
        [](const QJsonValue& element) {
            return integrations::namedItem<AsanaWorkspace>(element, QStringLiteral("gid"));
        },
        skipped, "[AsanaManager]", "workspace(s)");
    // Unreadable workspaces alone still replace the list shown.
    clearFetchFailure();
    emit stateChanged();
    if (!m_selectedWorkspaceGID && m_workspaces.size() == 1)
        setSelectedWorkspaceGID(m_workspaces.first().id);
    const quint64 connection = m_connection;
    m_clock.callAfter(100, this, [this, connection] {
        if (connection == m_connection)
            fetchTasks();
    });
}

QUrlQuery AsanaManager::tasksQuery(const QString& workspaceGID)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("assignee"), QStringLiteral("me"));
    query.addQueryItem(QStringLiteral("workspace"), workspaceGID);
    query.addQueryItem(QStringLiteral("completed_since"), QStringLiteral("now"));
    query.addQueryItem(QStringLiteral("opt_fields"), QStringLiteral("name,notes,due_on,memberships.project.name"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kTaskLimit));
    return query;
}

void AsanaManager::fetchTasks()
{
    std::optional<QString> workspace = m_selectedWorkspaceGID;
    if (!workspace && !m_workspaces.isEmpty())
        workspace = m_workspaces.first().id;
    const std::optional<QString> token = workspace ? storedToken() : std::nullopt;
    if (!token)
        return endFetch();
    beginFetch();
    send(Kind::tasks, QStringLiteral("/tasks"), tasksQuery(*workspace), *token,
        [this](const Answer& answer) { finishTasks(answer); });
}

std::optional<AsanaTask> AsanaManager::parseTask(const QJsonValue& element)
{
    const QJsonObject object = element.toObject();
    AsanaTask task;
    const std::optional<QString> gid = textMember(object, QStringLiteral("gid"));
    const std::optional<QString> name = textMember(object, QStringLiteral("name"));
    if (!element.isObject() || !gid || !name || name->isEmpty())
        return std::nullopt;
    task.id = *gid;
    task.name = *name;
    task.dueOn = textMember(object, QStringLiteral("due_on"));
    task.notes = textMember(object, QStringLiteral("notes"));
    // Only the first membership counts.
    const QJsonValue memberships = object.value(QStringLiteral("memberships"));
    if (memberships.isArray() && !memberships.toArray().isEmpty()) {
        const QJsonValue project = memberships.toArray().first().toObject().value(QStringLiteral("project"));
        if (project.isObject())
            task.projectName = textMember(project.toObject(), QStringLiteral("name"));
    }
    return task;
}

void AsanaManager::finishTasks(const Answer& answer)
{
    const std::optional<QJsonArray> data = answer.status == 200 ? dataList(answer) : std::nullopt;
    if (!data)
        return failFetch(answer);
    int skipped = 0;
    QList<AsanaTask> tasks
        = integrations::readItems<AsanaTask>(*data, &parseTask, skipped, "[AsanaManager]", "task(s)");
    integrations::keepOnePage(tasks, kTaskLimit, "[AsanaManager]", "tasks");
    m_isFetchingList = false;
    showList(m_tasks, std::move(tasks), skipped);
}

void AsanaManager::disconnect()
{
    signOut({ keychain_account::asanaPat }, { &settings::asanaDisplayName, &settings::asanaSelectedWorkspace });
    m_workspaces.clear();
    m_selectedWorkspaceGID.reset();
    m_tasks.clear();
    emit stateChanged();
}

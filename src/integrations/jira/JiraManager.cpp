/*
 * Signs in to a Jira site with its domain, an email address and an API token, and loads the site's
 * projects and the user's open issues. connectAccount() checks the typed values, finishVerify()
 * stores them and starts both list requests, which read the stored values back through
 * storedAuthorization(). The account check and both lists pass through send(), which adds the
 * headers and hands them to the shared core. The selected project keys narrow the issue search and
 * are kept in the settings until disconnect() empties them.
 */
#include "integrations/jira/JiraManager.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using integrations::textMember;

namespace {

const QString kAccount = QString::fromLatin1(keychain_account::jiraApiToken);
const QString kSelectionKey = QString::fromLatin1(settings::jiraSelectedProjectsKey);

// A nested object's text member, or none when any step is missing.
std::optional<QString> nestedName(const QJsonObject& object, const QString& key)
{
    const QJsonValue inner = object.value(key);
    if (!inner.isObject())
        return std::nullopt;
    return textMember(inner.toObject(), QStringLiteral("name"));
}

// Inside a JQL string literal a backslash and a double quote are escaped.
QString jqlLiteral(QString text)
{
    // Backslashes go first: a"b becomes a\"b. In the other order the backslash added for the quote
    // would be doubled, a\\"b, and the quote would end the literal early.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

JiraManager::JiraManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("Jira"), parent)
{
    QSet<QString> selection;
    for (const QVariant& key : m_defaults.array(kSelectionKey))
        if (key.typeId() == QMetaType::QString)
            selection.insert(key.toString());
    setSelectedProjectKeys(selection);
    // Without a site and an email there is nothing to connect to: the keyring is not asked.
    if (settings::jiraDomain.read(m_defaults).isEmpty() || settings::jiraEmail.read(m_defaults).isEmpty())
        return;
    // No callback is given, so the launch restores the connection and its name but requests no
    // list.
    restoreConnection({ kAccount }, settings::jiraDisplayName);
}

JiraManager& JiraManager::shared() { return integrations::sharedManager<JiraManager>(); }

QString JiraManager::domain() const { return settings::jiraDomain.read(m_defaults); }

void JiraManager::setStagedDomain(const QString& text) { setStagedText(m_stagedDomain, text); }

void JiraManager::setStagedEmail(const QString& text) { setStagedText(m_stagedEmail, text); }

void JiraManager::setSelectedProjectKeys(const QSet<QString>& keys)
{
    // Saving also when unchanged writes the constructor's selection back without its non-text
    // entries. No search is sent; the issues shown stay until fetchIssues() runs.
    const bool changed = keys != m_selectedProjectKeys;
    m_selectedProjectKeys = keys;
    saveSelection();
    if (changed)
        emit stateChanged();
}

void JiraManager::saveSelection()
{
    QStringList keys(m_selectedProjectKeys.begin(), m_selectedProjectKeys.end());
    keys.sort();
    QVariantList stored;
    for (const QString& key : keys)
        stored.append(key);
    m_defaults.set(kSelectionKey, stored);
}

QString JiraManager::siteAddress(const QString& domain)
{
    const QString suffix = QString::fromLatin1(siteSuffix);
    return QStringLiteral("https://") + (domain.endsWith(suffix) ? domain : domain + suffix);
}

QByteArray JiraManager::basicAuthorization(const QString& email, const QString& token)
{
    return "Basic " + (email + QLatin1Char(':') + token).toUtf8().toBase64();
}

QString JiraManager::searchJql(const QSet<QString>& projectKeys)
{
    // The keys WEB and API put project IN ("API", "WEB") AND before the fixed part, sorted so that
    // one selection gives one text. An empty set adds no prefix, and the search then spans all
    // projects.
    QString prefix;
    if (!projectKeys.isEmpty()) {
        QStringList keys(projectKeys.begin(), projectKeys.end());
        keys.sort();
        QStringList quoted;
        for (const QString& key : keys)
            quoted.append(jqlLiteral(key));
        prefix = QStringLiteral("project IN (") + quoted.join(QStringLiteral(", ")) + QStringLiteral(") AND ");
    }
    return prefix + QStringLiteral("assignee = currentUser() AND statusCategory != Done ORDER BY updated DESC");
}

QSet<QString> JiraManager::toggledSelection(
    const QSet<QString>& selected, const QList<JiraProject>& projects, const QString& key, bool on)
{
    QStringList keys;
    for (const JiraProject& project : projects)
        keys << project.key;
    return filterselection::toggled(selected, keys, key, on);
}

std::optional<JiraProject> JiraManager::parseProject(const QJsonValue& element)
{
    // An element that is not an object becomes an empty one here, so it fails the member check and
    // readItems() counts it as skipped.
    const QJsonObject object = element.toObject();
    const std::optional<QString> id = textMember(object, QStringLiteral("id"));
    const std::optional<QString> key = textMember(object, QStringLiteral("key"));
    const std::optional<QString> name = textMember(object, QStringLiteral("name"));
    if (!id || !key || !name)
        return std::nullopt;
    return JiraProject { *id, *key, *name };
}

std::optional<JiraIssue> JiraManager::parseIssue(const QJsonValue& element)
{
    const QJsonObject object = element.toObject();
    const std::optional<QString> id = textMember(object, QStringLiteral("id"));
    const std::optional<QString> key = textMember(object, QStringLiteral("key"));
    const QJsonValue fieldsValue = object.value(QStringLiteral("fields"));
    if (!id || !key || !fieldsValue.isObject())
        return std::nullopt;
    const QJsonObject fields = fieldsValue.toObject();
    const std::optional<QString> summary = textMember(fields, QStringLiteral("summary"));
    const std::optional<QString> status = nestedName(fields, QStringLiteral("status"));
    if (!summary || !status)
        return std::nullopt;
    // The category sits one level deeper, at status.statusCategory.name. Id, key, summary and
    // status are required; without the others the issue is kept with an empty category, no
    // priority or the type "Task".
    const QJsonObject statusObject = fields.value(QStringLiteral("status")).toObject();
    return JiraIssue { .id = *id,
        .key = *key,
        .summary = *summary,
        .status = *status,
        .statusCategory = nestedName(statusObject, QStringLiteral("statusCategory")).value_or(QString()),
        .priority = nestedName(fields, QStringLiteral("priority")),
        .issueTypeName = nestedName(fields, QStringLiteral("issuetype")).value_or(QStringLiteral("Task")) };
}

QUrl JiraManager::siteUrl(const QString& domain, const QString& path) const
{
    // A configured address stands in for the user's site (tests, proxies).
    const QUrl base = serviceurl::read(settings::jiraSiteBaseUrl, m_defaults);
    if (!base.isEmpty())
        return serviceurl::join(base, path);
    return QUrl(siteAddress(domain) + path, QUrl::StrictMode);
}

std::optional<QByteArray> JiraManager::storedAuthorization() const
{
    const std::optional<QString> email = settings::jiraEmail.stored(m_defaults);
    // Both fetches return quietly on none, so before the launch read has ended they send nothing
    // and show no message.
    if (!email || email->isEmpty() || m_awaitingKeyring)
        return std::nullopt;
    const KeychainResult result = m_keychain.loadString(QString::fromLatin1(KeychainStore::service), kAccount);
    if (!result.ok())
        return std::nullopt;
    return basicAuthorization(*email, result.text());
}

void JiraManager::send(Kind kind, const QUrl& url, const QByteArray& authorization,
    const std::optional<QByteArray>& json, std::function<void(const Answer&)> handle)
{
    // An address without a host sends nothing; it ends like a lost connection.
    net::Request request(url.host().isEmpty() ? QUrl() : url, json ? "POST" : "GET");
    request.request.setRawHeader("Authorization", authorization);
    request.request.setRawHeader("Accept", "application/json");
    if (json) {
        request.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.body = *json;
        // The issue search, a POST that only reads.
        request.readsOnly = true;
    }
    // The core parses both lists off the main thread; the account answer does not ask for that and
    // is read as JSON in finishVerify().
    if (kind != Kind::verify)
        request.expect = net::Expect::json;
    // The kind's number is the slot. Kind::verify has to equal checkSlot (1) for the account check
    // to go without a retry, and two kinds with the same number would drop each other's answers.
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void JiraManager::connectAccount(const QString& domain, const QString& email, const QString& token)
{
    const QString d = domain.trimmed();
    const QString e = email.trimmed();
    const QString t = token.trimmed();
    if (d.isEmpty() || e.isEmpty() || t.isEmpty())
        return;
    beginVerify();
    // Sent with the typed values; nothing is stored until the answer passes. A second attempt
    // takes the same slot, so the first one's answer is dropped.
    send(Kind::verify, siteUrl(d, QStringLiteral("/rest/api/3/myself")), basicAuthorization(e, t), std::nullopt,
        [this, d, e, t](const Answer& answer) { finishVerify(d, e, t, answer); });
}

void JiraManager::finishVerify(const QString& domain, const QString& email, const QString& token, const Answer& answer)
{
    const std::optional<QString> name = integrations::okTextMember(answer, QStringLiteral("displayName"));
    // A 200 without a text displayName fails as well. 401, 403 and 404 have their own text;
    // another status, such as 500 or 0, gets the last one, which names the site, unless
    // verifyFailureText() has a more exact one.
    if (!name)
        return failCheck(answer, "[JiraManager] account check",
            {
                //: Jira connection error
                { 401, tr("Invalid credentials — check your email and API token") },
                //: Jira connection error
                { 403, tr("Access denied — ensure the token has project read permissions") },
                //: Jira connection error. "Jira" is a product name; leave it untranslated.
                { 404, tr("Jira site not found — check your domain") },
            },
            //: Jira connection error. %1 is the site's name as the user typed it.
            tr("Could not reach Jira at %1").arg(domain));
    //: Jira connection error: the desktop keyring did not take the token
    if (!storeSecret(kAccount, token, tr("The token could not be saved in the keyring: %1")))
        return;
    // Written after the token is in the keyring: when storeSecret() fails, the earlier domain and
    // email stay as they were.
    settings::jiraDomain.write(m_defaults, domain);
    settings::jiraEmail.write(m_defaults, email);
    m_stagedDomain.clear();
    m_stagedEmail.clear();
    completeConnection(settings::jiraDisplayName, *name, QStringLiteral("jira"));
    // These come last because storedAuthorization() reads back the email setting and the keyring
    // token saved above.
    fetchProjects();
    fetchIssues();
}

void JiraManager::fetchProjects()
{
    const std::optional<QByteArray> authorization = storedAuthorization();
    if (!authorization)
        return;
    const QUrl url = siteUrl(settings::jiraDomain.read(m_defaults).trimmed(), QStringLiteral("/rest/api/3/project"));
    send(Kind::projects, url, *authorization, std::nullopt, [this](const Answer& answer) {
        const std::optional<QJsonArray> list = integrations::okArrayBody(answer);
        // This calls setFetchFailure() and not failFetch(): the running flag stands for the issue
        // list, which may still be on its way when the projects fail.
        if (!list)
            return setFetchFailure(answer, refusedMessage());
        int skipped = 0;
        QList<JiraProject> projects
            = integrations::readItems<JiraProject>(*list, &parseProject, skipped, "[JiraManager]", "project(s)");
        // With three elements and none readable, skipped is 3 and the projects shown stay; a list
        // that is really empty has skipped 0 and replaces them.
        showList(m_projects, std::move(projects), skipped);
    });
}

void JiraManager::fetchIssues()
{
    const std::optional<QByteArray> authorization = storedAuthorization();
    if (!authorization)
        return;
    const QUrl url = siteUrl(settings::jiraDomain.read(m_defaults).trimmed(), QString::fromLatin1(searchPath));
    // The requested fields are the ones parseIssue() reads; a new one has to be added in both
    // places.
    const QJsonObject body {
        { QStringLiteral("jql"), searchJql(m_selectedProjectKeys) },
        { QStringLiteral("maxResults"), searchLimit },
        { QStringLiteral("fields"),
            QJsonArray { QStringLiteral("summary"), QStringLiteral("status"), QStringLiteral("priority"),
                QStringLiteral("issuetype") } },
    };
    beginFetch();
    send(Kind::issues, url, *authorization, QJsonDocument(body).toJson(QJsonDocument::Compact),
        [this](const Answer& answer) {
            const std::optional<QJsonObject> object = integrations::okObjectBody(answer);
            const QJsonValue list = object ? object->value(QStringLiteral("issues")) : QJsonValue();
            // Without an object the value is null, so a failed request and a 200 without an issues
            // list both end in failFetch().
            if (!list.isArray())
                return failFetch(answer, refusedMessage());
            int skipped = 0;
            QList<JiraIssue> issues
                = integrations::readItems<JiraIssue>(list.toArray(), &parseIssue, skipped, "[JiraManager]", "issue(s)");
            integrations::keepOnePage(issues, searchLimit, "[JiraManager]", "issues");
            // showList() emits whether or not it takes the list, so the flag has to be down before
            // it.
            m_isFetchingList = false;
            showList(m_issues, std::move(issues), skipped);
        });
}

QString JiraManager::refusedMessage()
{
    //: Jira card: the stored e-mail address and token no longer work
    return tr("Jira no longer accepts the API token. Sign out and connect again.");
}

void JiraManager::disconnect()
{
    // Drops the requests in flight before the lists are cleared, so a late answer cannot fill them
    // again. The signal at the end covers the whole change.
    signOut({ keychain_account::jiraApiToken },
        { &settings::jiraDomain, &settings::jiraEmail, &settings::jiraDisplayName });
    m_projects.clear();
    m_issues.clear();
    m_selectedProjectKeys.clear();
    // The selection is not among the settings signOut() resets; unless the empty set is saved, the
    // next launch would restore the old keys and filter a new site's issues by them.
    saveSelection();
    emit stateChanged();
}

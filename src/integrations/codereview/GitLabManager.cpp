#include "integrations/codereview/GitLabManager.h"

#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcGitLab, "quorent.gitlab", QtWarningMsg)

using codereview::Answer;
using codereview::integerMember;
using codereview::textMember;

namespace {

// Each list asks for one page of this many merge requests.
constexpr int kPageSize = 30;

// The kinds of request a newer one of the same kind replaces.
constexpr int kCreatedSlot = 2;
constexpr int kReviewingSlot = 3;

} // namespace

GitLabManager::GitLabManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("GitLab"), parent)
{
    // Without a domain there is nothing to connect to: the keyring is not asked.
    if (settings::gitlabDomain.stored(m_defaults).value_or(QString()).isEmpty())
        return;
    restoreConnection({ QString::fromLatin1(keychain_account::gitlabPat) }, settings::gitlabDisplayName,
        [this] { m_username = settings::gitlabUsername.stored(m_defaults); });
}

GitLabManager& GitLabManager::shared() { return integrations::sharedManager<GitLabManager>(); }

void GitLabManager::setStagedDomain(const QString& domain) { setStagedText(m_stagedDomain, domain); }

std::optional<QString> GitLabManager::storedToken() const { return storedSecret(keychain_account::gitlabPat); }

QUrl GitLabManager::siteURL(const QString& domain) const
{
    // The public site's address is a setting, so tests can stand a fake in for it.
    if (domain == QLatin1String(publicHost))
        return serviceurl::read(settings::gitlabPublicBaseUrl, m_defaults);
    // A typed scheme would make "https://https://…": refused rather than sent
    // to a host named "https".
    if (domain.contains(QLatin1String("://")))
        return QUrl();
    return serviceurl::checked(QStringLiteral("https://") + domain);
}

QString GitLabManager::siteDomain() const
{
    const QString domain = settings::gitlabDomain.stored(m_defaults).value_or(QString()).trimmed();
    return domain.isEmpty() ? QString::fromLatin1(publicHost) : domain;
}

QUrl GitLabManager::baseURL() const { return siteURL(siteDomain()); }

void GitLabManager::send(const QUrl& url, const QString& token, int slot, std::function<bool()> wanted,
    std::function<void(const Answer&)> handle)
{
    net::Request request(url);
    request.request.setRawHeader("PRIVATE-TOKEN", token.toUtf8());
    request.request.setRawHeader("Accept", "application/json");
    request.expect = net::Expect::json;
    ServiceManager::send(
        slot, std::move(request), [wanted = std::move(wanted), handle = std::move(handle)](const Answer& answer) {
            // Overtaken by a newer fetch.
            if (wanted())
                handle(answer);
        });
}

void GitLabManager::verify(const QString& domain, const QString& token)
{
    QString given = domain.trimmed();
    if (given.isEmpty())
        given = QLatin1String(publicHost);
    const QString trimmedToken = token.trimmed();
    if (trimmedToken.isEmpty())
        return;
    beginVerify();
    QString site = given;
    if (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    const QUrl base = siteURL(site);
    if (base.isEmpty()) {
        //: GitLab connection error: the site's domain cannot be reached as typed
        failVerify(tr("GitLab site not found — check your domain"));
        return;
    }
    send(
        serviceurl::join(base, QStringLiteral("/api/v4/user")), trimmedToken, checkSlot, [] { return true; },
        [this, given, site, trimmedToken](const Answer& answer) { finishVerify(given, site, trimmedToken, answer); });
}

void GitLabManager::finishVerify(
    const QString& givenDomain, const QString& siteDomain, const QString& token, const Answer& answer)
{
    const QJsonObject user = integrations::okObjectBody(answer).value_or(QJsonObject());
    const std::optional<QString> name = textMember(user, QStringLiteral("name"));
    const std::optional<QString> username = textMember(user, QStringLiteral("username"));
    if (!name || !username) {
        //: GitLab connection error. %1 is the domain as the user typed it.
        const QString unreached = tr("Could not reach GitLab at %1").arg(givenDomain);
        return failCheck(answer, "[GitLabManager] token check",
            {
                //: GitLab connection error: the token was rejected. "Personal Access Token" is GitLab's own term for
                //: it.
                { 401, tr("Invalid token — check your Personal Access Token") },
                //: GitLab connection error. "read_api" is the name of a GitLab token scope; keep it as it is.
                { 403, tr("Access denied — token needs read_api scope") },
                //: GitLab connection error: no GitLab answers at the domain given
                { 404, tr("GitLab site not found — check your domain") },
                { 0, unreached },
                { 200, unreached },
            },
            //: GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.
            tr("Could not connect to GitLab at %1 (status %2)").arg(givenDomain).arg(answer.status));
    }
    //: GitLab connection error: the desktop keyring did not take the token
    if (!storeSecret(QString::fromLatin1(keychain_account::gitlabPat), token,
            tr("The token could not be saved in the keyring: %1")))
        return;
    settings::gitlabDomain.write(m_defaults, siteDomain);
    settings::gitlabUsername.write(m_defaults, *username);
    m_username = username;
    m_stagedDomain.clear();
    completeConnection(settings::gitlabDisplayName, *name, QStringLiteral("gitlab"));
    fetchMergeRequests();
}

QUrlQuery GitLabManager::createdQuery()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("created_by_me"));
    query.addQueryItem(QStringLiteral("state"), QStringLiteral("opened"));
    query.addQueryItem(QStringLiteral("per_page"), QString::number(kPageSize));
    query.addQueryItem(QStringLiteral("order_by"), QStringLiteral("updated_at"));
    return query;
}

QUrlQuery GitLabManager::reviewingQuery(const QString& username)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("reviewer_username"), username);
    query.addQueryItem(QStringLiteral("state"), QStringLiteral("opened"));
    query.addQueryItem(QStringLiteral("per_page"), QString::number(kPageSize));
    query.addQueryItem(QStringLiteral("order_by"), QStringLiteral("updated_at"));
    return query;
}

void GitLabManager::fetchMergeRequests()
{
    std::optional<QString> user = m_username;
    if (!user)
        user = settings::gitlabUsername.stored(m_defaults);
    if (!user)
        return;
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    beginFetch();
    const quint64 id = ++m_nextFetch;
    m_latestFetch = id;
    m_created = {};
    m_reviewing = {};
    const QUrl base = baseURL();
    const QUrl path = base.isEmpty() ? QUrl() : serviceurl::join(base, QStringLiteral("/api/v4/merge_requests"));
    for (const bool authored : { true, false }) {
        QUrl url = path;
        if (!url.isEmpty()) {
            const QUrlQuery query = authored ? createdQuery() : reviewingQuery(*user);
            url.setQuery(query.toString(QUrl::FullyEncoded), QUrl::StrictMode);
        }
        send(
            url, *token, authored ? kCreatedSlot : kReviewingSlot, [this, id] { return m_latestFetch == id; },
            [this, authored](const Answer& answer) { finishList(authored, answer); });
    }
}

std::optional<GitLabMR> GitLabManager::parseMergeRequest(const QJsonValue& element, bool isAuthored)
{
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject object = element.toObject();
    const std::optional<qint64> id = integerMember(object, QStringLiteral("id"));
    const std::optional<qint64> iid = integerMember(object, QStringLiteral("iid"));
    const std::optional<qint64> projectID = integerMember(object, QStringLiteral("project_id"));
    const std::optional<QString> title = textMember(object, QStringLiteral("title"));
    const std::optional<QString> url = textMember(object, QStringLiteral("web_url"));
    const std::optional<QString> full
        = textMember(object.value(QStringLiteral("references")).toObject(), QStringLiteral("full"));
    if (!id || !iid || !projectID || !title || !url || !full)
        return std::nullopt;
    const qsizetype bang = full->indexOf(QLatin1Char('!'));
    // The first boolean found wins: "draft" replaced "work_in_progress".
    const bool draft
        = codereview::boolMember(object, QStringLiteral("draft"))
              .value_or(codereview::boolMember(object, QStringLiteral("work_in_progress")).value_or(false));
    return GitLabMR { .id = *id,
        .iid = *iid,
        .title = *title,
        .url = *url,
        .project = bang < 0 ? *full : full->left(bang),
        .projectID = *projectID,
        .isDraft = draft,
        .isAuthored = isAuthored,
        .approvedByCount = 0,
        .approvalsRequired = 0,
        .youApproved = false,
        .approvalsKnown = false };
}

void GitLabManager::finishList(bool authored, const Answer& answer)
{
    ListPart& part = authored ? m_created : m_reviewing;
    part = ListPart { true, std::nullopt, answer };
    const std::optional<QJsonArray> document = integrations::okArrayBody(answer);
    if (!document) {
        qCWarning(lcGitLab).noquote()
            << QStringLiteral("[GitLabManager] merge-request list failed, status %1").arg(answer.status);
    } else {
        QList<GitLabMR> list;
        int skipped = 0;
        int dropped = 0;
        for (const QJsonValue& element : *document) {
            const std::optional<GitLabMR> mr = parseMergeRequest(element, authored);
            if (!mr)
                ++skipped;
            else if (list.size() == kPageSize)
                ++dropped; // one page was asked for
            else
                list.append(*mr);
        }
        if (skipped > 0)
            qCWarning(lcGitLab).noquote()
                << QStringLiteral("[GitLabManager] skipped %1 merge request(s) that could not be read").arg(skipped);
        if (dropped > 0)
            qCWarning(lcGitLab).noquote()
                << QStringLiteral("[GitLabManager] %1 merge request(s) beyond the page asked for left out")
                       .arg(dropped);
        if (list.isEmpty() && skipped > 0)
            part.failure = integrations::unreadableAnswer();
        else
            part.loaded = list;
    }
    if (m_created.answered && m_reviewing.answered)
        publishLists();
}

// Both lists have answered: a failed list contributes nothing and the other
// shows, with a message for the failed one; when both failed the list shown
// stays.
void GitLabManager::publishLists()
{
    m_isFetchingList = false;
    const ListPart* failed = !m_created.loaded ? &m_created : !m_reviewing.loaded ? &m_reviewing : nullptr;
    // A refused token or a lost connection says more than an unreadable list.
    if (!m_created.loaded && !m_reviewing.loaded && m_created.failure.status == 200)
        failed = &m_reviewing;
    if (!m_created.loaded && !m_reviewing.loaded) {
        setFetchFailure(failed->failure);
        return;
    }
    const QList<GitLabMR> before = m_mrs;
    m_mrs = m_created.loaded.value_or(QList<GitLabMR>()) + m_reviewing.loaded.value_or(QList<GitLabMR>());
    // Counts the service gave before show until this refresh's answer replaces them.
    for (GitLabMR& mr : m_mrs) {
        for (const GitLabMR& old : before) {
            if (old.id != mr.id || !old.approvalsKnown)
                continue;
            mr.approvedByCount = old.approvedByCount;
            mr.approvalsRequired = old.approvalsRequired;
            mr.youApproved = old.youApproved;
            mr.approvalsKnown = true;
            break;
        }
    }
    if (failed) {
        setFetchFailure(failed->failure);
    } else {
        clearFetchFailure();
        emit stateChanged();
    }
    // One request per listed merge request (two pages of 30 at most); the
    // request core keeps how many run at once to what the site is sent.
    QSet<qint64> asked;
    for (const GitLabMR& mr : std::as_const(m_mrs)) {
        if (asked.contains(mr.id))
            continue;
        asked.insert(mr.id);
        fetchApprovals(mr);
    }
}

std::optional<GitLabApprovals> GitLabManager::parseApprovals(const QByteArray& body, const QString& username)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    GitLabApprovals approvals;
    approvals.approvalsRequired = integerMember(object, QStringLiteral("approvals_required")).value_or(0);
    for (const QJsonValue& entry : object.value(QStringLiteral("approved_by")).toArray()) {
        if (!entry.isObject())
            continue;
        ++approvals.approvedByCount;
        const std::optional<QString> who
            = textMember(entry.toObject().value(QStringLiteral("user")).toObject(), QStringLiteral("username"));
        if (who && *who == username)
            approvals.youApproved = true;
    }
    return approvals;
}

void GitLabManager::fetchApprovals(const GitLabMR& mr)
{
    const std::optional<QString> token = storedToken();
    const QUrl base = baseURL();
    if (!token || base.isEmpty())
        return;
    const QString username = m_username.value_or(settings::gitlabUsername.stored(m_defaults).value_or(QString()));
    const QUrl url = serviceurl::join(
        base, QStringLiteral("/api/v4/projects/%1/merge_requests/%2/approvals").arg(mr.projectID).arg(mr.iid));
    const quint64 fetch = m_latestFetch;
    const qint64 id = mr.id;
    send(
        url, *token, 0, [this, fetch] { return m_latestFetch == fetch; },
        [this, id, username](const Answer& answer) {
            const std::optional<GitLabApprovals> approvals
                = answer.status == 200 ? parseApprovals(answer.body, username) : std::nullopt;
            if (!approvals) {
                // The entry keeps its counts; the list itself is fine.
                qCWarning(lcGitLab).noquote()
                    << QStringLiteral("[GitLabManager] approvals request failed, status %1").arg(answer.status);
                return;
            }
            // Every copy of the merge request (it may be in both lists).
            bool changed = false;
            for (GitLabMR& entry : m_mrs) {
                if (entry.id != id)
                    continue;
                entry.approvedByCount = approvals->approvedByCount;
                entry.approvalsRequired = approvals->approvalsRequired;
                entry.youApproved = approvals->youApproved;
                entry.approvalsKnown = true;
                changed = true;
            }
            if (changed)
                emit stateChanged();
        });
}

void GitLabManager::disconnect()
{
    signOut({ keychain_account::gitlabPat },
        { &settings::gitlabDomain, &settings::gitlabDisplayName, &settings::gitlabUsername });
    m_created = {};
    m_reviewing = {};
    m_username.reset();
    m_mrs.clear();
    emit stateChanged();
}

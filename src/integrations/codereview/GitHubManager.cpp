#include "integrations/codereview/GitHubManager.h"

#include "integrations/codereview/ReplyAnswer.h"
#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGitHub, "quorent.github", QtWarningMsg)

using codereview::Answer;
using codereview::textMember;

namespace {

// Each search asks for this many pull requests.
constexpr int kSearchSize = 30;

} // namespace

GitHubReviewDecision gitHubReviewDecision(const QJsonValue& value)
{
    const QString text = value.isString() ? value.toString() : QString();
    if (text == QLatin1String("APPROVED"))
        return GitHubReviewDecision::approved;
    if (text == QLatin1String("CHANGES_REQUESTED"))
        return GitHubReviewDecision::changesRequested;
    if (text == QLatin1String("REVIEW_REQUIRED"))
        return GitHubReviewDecision::reviewRequired;
    return GitHubReviewDecision::none;
}

GitHubManager::GitHubManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("GitHub"), parent)
{
    // Its content is not checked here: the first request tells.
    restoreConnection({ QString::fromLatin1(keychain_account::githubPat) }, settings::githubName,
        [this] { m_viewerLogin = settings::githubLogin.stored(m_defaults); });
}

GitHubManager& GitHubManager::shared() { return integrations::sharedManager<GitHubManager>(); }

std::optional<QString> GitHubManager::storedToken() const { return storedSecret(keychain_account::githubPat); }

QString GitHubManager::graphQLDocument()
{
    // One search per kind; both ask for the same fields.
    const auto search = [](const char* alias, const char* qualifier) {
        return QStringLiteral("  %1: search(query: \"is:pr is:open %2 sort:updated-desc\", type: ISSUE, first: %3) {\n"
                              "    nodes {\n"
                              "      ... on PullRequest {\n"
                              "        number title url isDraft\n"
                              "        repository { nameWithOwner }\n"
                              "        reviewDecision\n"
                              "        reviews(last: 30) { nodes { state author { login } } }\n"
                              "      }\n"
                              "    }\n"
                              "  }\n")
            .arg(QLatin1String(alias), QLatin1String(qualifier))
            .arg(kSearchSize);
    };
    return QStringLiteral("{\n  viewer { login }\n") + search("authored", "author:@me")
        + search("reviewing", "review-requested:@me") + QStringLiteral("}");
}

void GitHubManager::send(Kind kind, const QString& path, const QString& token, const QByteArray* postBody,
    std::function<void(const Answer&)> handle)
{
    net::Request request(serviceUrl(settings::githubBaseUrl, path), postBody ? "POST" : "GET");
    request.request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.expect = net::Expect::json;
    if (postBody) {
        // A GraphQL query: it only reads.
        request.readsOnly = true;
        request.body = *postBody;
        request.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    } else {
        request.request.setRawHeader("Accept", "application/vnd.github+json");
        request.request.setRawHeader("X-GitHub-Api-Version", "2022-11-28");
    }
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void GitHubManager::verify(const QString& token)
{
    if (const std::optional<QString> trimmed = beginCheck(token))
        send(Kind::verify, QStringLiteral("/user"), *trimmed, nullptr,
            [this, secret = *trimmed](const Answer& answer) { finishVerify(secret, answer); });
}

void GitHubManager::finishVerify(const QString& token, const Answer& answer)
{
    const QJsonObject user = integrations::okObjectBody(answer).value_or(QJsonObject());
    const std::optional<QString> login = textMember(user, QStringLiteral("login"));
    std::optional<QString> name = textMember(user, QStringLiteral("name"));
    if (!login)
        return failCheck(answer, "[GitHubManager] token check",
            {
                //: GitHub connection error: the token was rejected. "Personal Access Token" is GitHub's own term for
                //: it.
                { 401, tr("Invalid token — check your Personal Access Token") },
                //: GitHub connection error: no answer came. GitHub is a product name.
                { 0, tr("Could not reach GitHub") },
            },
            //: GitHub connection error. %1 is the HTTP status code. GitHub is a product name.
            tr("Could not connect to GitHub (status %1)").arg(answer.status));
    if (!name || name->isEmpty())
        name = login;
    //: GitHub connection error: the desktop keyring did not take the token
    if (!storeSecret(QString::fromLatin1(keychain_account::githubPat), token,
            tr("The token could not be saved in the keyring: %1")))
        return;
    settings::githubLogin.write(m_defaults, *login);
    m_viewerLogin = login;
    completeConnection(settings::githubName, *name, QStringLiteral("github"));
    fetchPullRequests();
}

void GitHubManager::fetchPullRequests()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    beginFetch();
    const QByteArray body
        = QJsonDocument(QJsonObject { { QStringLiteral("query"), graphQLDocument() } }).toJson(QJsonDocument::Compact);
    send(Kind::fetch, QStringLiteral("/graphql"), *token, &body, [this](const Answer& answer) { finishFetch(answer); });
}

std::optional<GitHubPR> GitHubManager::parseNode(const QJsonValue& node, bool isAuthored, const QString& viewerLogin)
{
    if (!node.isObject())
        return std::nullopt;
    const QJsonObject object = node.toObject();
    const std::optional<qint64> number = codereview::integerMember(object, QStringLiteral("number"));
    const std::optional<QString> title = textMember(object, QStringLiteral("title"));
    const std::optional<QString> url = textMember(object, QStringLiteral("url"));
    const std::optional<QString> repo
        = textMember(object.value(QStringLiteral("repository")).toObject(), QStringLiteral("nameWithOwner"));
    if (!number || !title || !url || !repo)
        return std::nullopt;
    GitHubPR pr { .id = *repo + QLatin1Char('#') + QString::number(*number),
        .number = *number,
        .title = *title,
        .url = *url,
        .repo = *repo,
        .isDraft = codereview::boolMember(object, QStringLiteral("isDraft")).value_or(false),
        .reviewDecision = gitHubReviewDecision(object.value(QStringLiteral("reviewDecision"))),
        .isAuthored = isAuthored,
        .viewerReviewed = false };
    // An empty login is nobody's: a review without a readable author is not the viewer's.
    if (!viewerLogin.isEmpty()) {
        const QJsonArray reviews
            = object.value(QStringLiteral("reviews")).toObject().value(QStringLiteral("nodes")).toArray();
        for (const QJsonValue& review : reviews) {
            const std::optional<QString> author
                = textMember(review.toObject().value(QStringLiteral("author")).toObject(), QStringLiteral("login"));
            if (author == viewerLogin) {
                pr.viewerReviewed = true;
                break;
            }
        }
    }
    return pr;
}

void GitHubManager::finishFetch(const Answer& answer)
{
    const std::optional<QJsonObject> document = integrations::okObjectBody(answer);
    const QJsonValue data = document ? document->value(QStringLiteral("data")) : QJsonValue();
    if (!data.isObject())
        return failFetch(answer);
    const QJsonObject root = data.toObject();
    const QString viewer
        = textMember(root.value(QStringLiteral("viewer")).toObject(), QStringLiteral("login")).value_or(QString());
    QList<GitHubPR> list;
    int skipped = 0;
    int dropped = 0;
    for (const auto& [alias, authored] : { std::pair { "authored", true }, std::pair { "reviewing", false } }) {
        const QJsonArray nodes = root.value(QLatin1String(alias)).toObject().value(QStringLiteral("nodes")).toArray();
        int kept = 0;
        for (const QJsonValue& node : nodes) {
            const std::optional<GitHubPR> pr = parseNode(node, authored, viewer);
            if (!pr) {
                ++skipped;
            } else if (kept == kSearchSize) {
                // The search asked for one page; a server that sends more gets one page shown.
                ++dropped;
            } else {
                list.append(*pr);
                ++kept;
            }
        }
    }
    integrations::logSkipped(skipped, "[GitHubManager]", "pull request(s)");
    if (dropped > 0)
        qCWarning(lcGitHub).noquote()
            << QStringLiteral("[GitHubManager] %1 pull request(s) beyond the page asked for left out").arg(dropped);
    m_isFetchingList = false;
    //: Code review card: GitHub's answer was no readable list. GitHub is a product name.
    if (!showList(m_prs, std::move(list), skipped, tr("GitHub sent an answer that could not be read."))
        || viewer.isEmpty())
        return;
    // The login is taken only with a list that loaded.
    settings::githubLogin.write(m_defaults, viewer);
    if (viewer != m_viewerLogin) {
        m_viewerLogin = viewer;
        emit stateChanged();
    }
}

void GitHubManager::disconnect()
{
    signOut({ keychain_account::githubPat }, { &settings::githubLogin, &settings::githubName });
    m_viewerLogin.reset();
    m_prs.clear();
    emit stateChanged();
}

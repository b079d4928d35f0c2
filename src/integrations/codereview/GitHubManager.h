#pragma once

#include "integrations/common/ServiceManager.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Defaults;
class KeychainStore;

namespace codereview {
using integrations::Answer;
}

enum class GitHubReviewDecision { approved, changesRequested, reviewRequired, none };

// "APPROVED", "CHANGES_REQUESTED", "REVIEW_REQUIRED"; anything else (absent,
// null, another type or text) is none.
GitHubReviewDecision gitHubReviewDecision(const QJsonValue& value);

// One open pull request the user wrote or is asked to review.
struct GitHubPR {
    // repo + "#" + number, e.g. "owner/name#42".
    QString id;
    qint64 number = 0;
    QString title;
    QString url;
    QString repo;
    bool isDraft = false;
    GitHubReviewDecision reviewDecision = GitHubReviewDecision::none;
    bool isAuthored = false;
    // One of the last 30 reviews is the viewer's.
    bool viewerReviewed = false;

    friend bool operator==(const GitHubPR&, const GitHubPR&) = default;
};

// The GitHub client: checks a personal access token against the user
// resource, keeps it in the keyring and reads, in one GraphQL request, the
// open pull requests the user wrote and those awaiting the user's review.
// Reads only; nothing polls.
class GitHubManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    GitHubManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static GitHubManager& shared();

    bool isFetching() const { return m_isFetchingList; }
    const std::optional<QString>& viewerLogin() const { return m_viewerLogin; }
    const QList<GitHubPR>& prs() const { return m_prs; }

    // Checks the trimmed token; on success stores it, connects and fetches
    // the pull requests. A blank token does nothing.
    void verify(const QString& token);
    // Nothing without a stored token.
    void fetchPullRequests();
    // Forgets the token, the account and the list.
    void disconnect();

    // The query document sent to the GraphQL endpoint.
    static QString graphQLDocument();
    // Reads one search node; none for a node to skip.
    static std::optional<GitHubPR> parseNode(const QJsonValue& node, bool isAuthored, const QString& viewerLogin);

private:
    enum class Kind { verify = checkSlot, fetch };

    void send(Kind kind, const QString& path, const QString& token, const QByteArray* postBody,
        std::function<void(const codereview::Answer&)> handle);
    std::optional<QString> storedToken() const;
    void finishVerify(const QString& token, const codereview::Answer& answer);
    void finishFetch(const codereview::Answer& answer);

    std::optional<QString> m_viewerLogin;
    QList<GitHubPR> m_prs;
};

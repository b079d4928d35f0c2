#pragma once

#include "integrations/codereview/ReplyAnswer.h"
#include "integrations/common/ServiceManager.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class KeychainStore;

// One open merge request the user created or is a reviewer of.
struct GitLabMR {
    qint64 id = 0;
    qint64 iid = 0;
    QString title;
    QString url;
    // The project path of "references.full", subgroups included.
    QString project;
    qint64 projectID = 0;
    bool isDraft = false;
    bool isAuthored = false;
    // From the approvals request; 0, 0 and false until it answers.
    qint64 approvedByCount = 0;
    qint64 approvalsRequired = 0;
    bool youApproved = false;
    // The three above were answered by the service (for this merge request,
    // by this refresh or an earlier one): until then nothing of them shows.
    bool approvalsKnown = false;

    friend bool operator==(const GitLabMR&, const GitLabMR&) = default;
};

// What one approvals answer says.
struct GitLabApprovals {
    qint64 approvedByCount = 0;
    qint64 approvalsRequired = 0;
    bool youApproved = false;
};

// The GitLab client: checks a personal access token against the public
// GitLab site or the user's own, keeps it in the keyring, reads the open
// merge requests the user created and those the user reviews, then each one's
// approvals (one request per listed merge request, at most 60 a refresh).
// Reads only; nothing polls. Answers to a request made before a
// disconnect, or for an older fetch, are dropped.
class GitLabManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    // The public site's host, used when the user names no site.
    static constexpr auto publicHost = "gitlab.com";

    GitLabManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static GitLabManager& shared();

    bool isFetching() const { return m_isFetchingList; }
    const std::optional<QString>& username() const { return m_username; }
    const QString& stagedDomain() const { return m_stagedDomain; }
    void setStagedDomain(const QString& domain);
    const QList<GitLabMR>& mrs() const { return m_mrs; }

    // The stored site's address; the public site when none is stored. Empty
    // when the stored domain makes no valid https address.
    QUrl baseURL() const;
    // The stored site's domain as it was checked; the public host when none is stored.
    QString siteDomain() const;

    // Checks the trimmed token against the trimmed domain (the public site
    // when blank); on success stores both, connects and fetches. A blank
    // token does nothing.
    void verify(const QString& domain, const QString& token);
    // The two lists, then each entry's approvals. Nothing without a username.
    void fetchMergeRequests();
    // Forgets the token, the site, the account and the list.
    void disconnect();

    // The query of each list request, in the order it is sent.
    static QUrlQuery createdQuery();
    static QUrlQuery reviewingQuery(const QString& username);
    // Reads one element of a merge-request list; none for an element to skip.
    static std::optional<GitLabMR> parseMergeRequest(const QJsonValue& element, bool isAuthored);
    // Reads an approvals answer; none when it is no JSON object.
    static std::optional<GitLabApprovals> parseApprovals(const QByteArray& body, const QString& username);

private:
    QUrl siteURL(const QString& domain) const;
    // `slot` as in ServiceManager::send(); `wanted` is asked again when the answer comes.
    void send(const QUrl& url, const QString& token, int slot, std::function<bool()> wanted,
        std::function<void(const codereview::Answer&)> handle);
    std::optional<QString> storedToken() const;
    void finishVerify(
        const QString& givenDomain, const QString& siteDomain, const QString& token, const codereview::Answer& answer);
    void finishList(bool authored, const codereview::Answer& answer);
    void publishLists();
    void fetchApprovals(const GitLabMR& mr);

    quint64 m_latestFetch = 0;
    quint64 m_nextFetch = 0;
    // What each list of the current fetch brought: the merge requests, or the
    // answer it failed with. A list's retry replaces its own part.
    struct ListPart {
        bool answered = false;
        std::optional<QList<GitLabMR>> loaded;
        codereview::Answer failure;
    };
    ListPart m_created;
    ListPart m_reviewing;

    std::optional<QString> m_username;
    QString m_stagedDomain;
    QList<GitLabMR> m_mrs;
};

#pragma once

#include "integrations/codereview/ReplyAnswer.h"

#include <QHash>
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
class QNetworkAccessManager;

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
// approvals. Reads only; nothing polls. Answers to a request made before a
// disconnect, or for an older fetch, are dropped.
class GitLabManager : public QObject {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    // The public site's host, used when the user names no site.
    static constexpr auto publicHost = "gitlab.com";

    GitLabManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);
    ~GitLabManager() override;

    static GitLabManager& shared();

    // Where "integration_connected" goes; nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

    bool isConnected() const { return m_isConnected; }
    bool isVerifying() const { return m_isVerifying; }
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    bool isFetching() const { return m_isFetching; }
    // Why the last merge-request lists could not be loaded; none after lists that loaded.
    const std::optional<QString>& fetchError() const { return m_fetchError; }
    const std::optional<QString>& displayName() const { return m_displayName; }
    const std::optional<QString>& username() const { return m_username; }
    const QString& stagedDomain() const { return m_stagedDomain; }
    void setStagedDomain(const QString& domain);
    const QString& stagedToken() const { return m_stagedToken; }
    void setStagedToken(const QString& token);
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

signals:
    // After any published value changed.
    void stateChanged();

private:
    QUrl siteURL(const QString& domain) const;
    void send(const QUrl& url, const QString& token, std::function<bool()> wanted,
        std::function<void(const codereview::Answer&)> handle);
    std::optional<QString> storedToken() const;
    void finishVerify(
        const QString& givenDomain, const QString& siteDomain, const QString& token, const codereview::Answer& answer);
    void finishList(bool authored, const codereview::Answer& answer);
    void finishFetch();
    void fetchApprovals(const GitLabMR& mr);

    Defaults& m_defaults;
    KeychainStore& m_keychain;
    QNetworkAccessManager* m_network;
    UsageRecorder m_recordUsage;
    int m_timeoutMs = 60000;
    // Bumped by disconnect(): answers of an older connection are dropped.
    quint64 m_generation = 0;
    quint64 m_latestVerify = 0;
    quint64 m_latestFetch = 0;
    // The refresh that last asked for a merge request's approvals, by id.
    QHash<qint64, quint64> m_approvalsAskedAt;
    quint64 m_approvalsRound = 0;
    quint64 m_nextRequest = 0;
    // The two lists of the running fetch as they come in.
    struct Pending {
        int answered = 0;
        QList<GitLabMR> created;
        QList<GitLabMR> reviewing;
        std::optional<codereview::Answer> failure;
        bool unreadable = false;
    };
    std::unique_ptr<Pending> m_pending;

    bool m_isConnected = false;
    bool m_isVerifying = false;
    std::optional<QString> m_verifyError;
    bool m_isFetching = false;
    std::optional<QString> m_fetchError;
    std::optional<QString> m_displayName;
    std::optional<QString> m_username;
    QString m_stagedDomain;
    QString m_stagedToken;
    QList<GitLabMR> m_mrs;
};

#pragma once

#include "integrations/common/ServiceManager.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class Defaults;
class KeychainStore;

struct JiraProject {
    QString id;
    QString key;
    QString name;

    friend bool operator==(const JiraProject&, const JiraProject&) = default;
};

// One open issue assigned to the user, as Jira sent it.
struct JiraIssue {
    QString id;
    QString key;
    QString summary;
    QString status;
    // Empty when none was sent.
    QString statusCategory;
    std::optional<QString> priority;
    // "Task" when none was sent.
    QString issueTypeName;

    friend bool operator==(const JiraIssue&, const JiraIssue&) = default;
};

// The client of one Jira Cloud site: checks an e-mail address and API token,
// keeps the token in the keyring, lists the site's projects and the open
// issues assigned to the user, optionally limited to chosen projects. Reads
// only; nothing polls.
class JiraManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    // Added to a bare site name.
    static constexpr auto siteSuffix = ".atlassian.net";
    // Jira Cloud's JQL search.
    static constexpr auto searchPath = "/rest/api/3/search/jql";
    static constexpr int searchLimit = 50;

    JiraManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static JiraManager& shared();

    bool isFetchingIssues() const { return m_isFetchingList; }
    // The stored site name as typed; empty when none.
    QString domain() const;
    const QString& stagedDomain() const { return m_stagedDomain; }
    const QString& stagedEmail() const { return m_stagedEmail; }
    void setStagedDomain(const QString& text);
    void setStagedEmail(const QString& text);
    const QList<JiraProject>& projects() const { return m_projects; }
    const QSet<QString>& selectedProjectKeys() const { return m_selectedProjectKeys; }
    // Stored at once; does not search again.
    void setSelectedProjectKeys(const QSet<QString>& keys);
    const QList<JiraIssue>& issues() const { return m_issues; }

    // Checks the trimmed entries; on success stores them, connects and loads
    // the projects and the issues. Any blank entry does nothing.
    void connectAccount(const QString& domain, const QString& email, const QString& token);
    void fetchProjects();
    void fetchIssues();
    // Forgets the token, the account, the projects, the selection and the issues.
    void disconnect();

    // "https://" and the site, with the suffix added when it does not end with it.
    static QString siteAddress(const QString& domain);
    // The "Authorization" header value for the e-mail address and token.
    static QByteArray basicAuthorization(const QString& email, const QString& token);
    // The search text for the chosen project keys (none: every project).
    static QString searchJql(const QSet<QString>& projectKeys);
    // The selection after one project's toggle was set; empty means all.
    static QSet<QString> toggledSelection(
        const QSet<QString>& selected, const QList<JiraProject>& projects, const QString& key, bool on);
    // One element of an answer; none for an element to skip.
    static std::optional<JiraProject> parseProject(const QJsonValue& element);
    static std::optional<JiraIssue> parseIssue(const QJsonValue& element);

private:
    enum class Kind { verify = checkSlot, projects, issues };
    using Answer = integrations::Answer;

    QUrl siteUrl(const QString& domain, const QString& path) const;
    void send(Kind kind, const QUrl& url, const QByteArray& authorization, const std::optional<QByteArray>& json,
        std::function<void(const Answer&)> handle);
    std::optional<QByteArray> storedAuthorization() const;
    void finishVerify(const QString& domain, const QString& email, const QString& token, const Answer& answer);
    void saveSelection();
    static QString refusedMessage();

    QString m_stagedDomain;
    QString m_stagedEmail;
    QList<JiraProject> m_projects;
    QSet<QString> m_selectedProjectKeys;
    QList<JiraIssue> m_issues;
};

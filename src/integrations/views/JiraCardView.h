#pragma once

#include "integrations/jira/JiraManager.h"
#include "integrations/views/IntegrationListCard.h"

#include <QColor>

class JiraManager;
class QLineEdit;
struct JiraIssue;
struct JiraProject;

// Looks of an issue row; names match whatever their case.
QString jiraIssueTypeSymbol(const QString& typeName);
QColor jiraIssueTypeColor(const QString& typeName);
QString jiraTaskEmoji(const QString& typeName);
QString jiraPrioritySymbol(const QString& priority);
QColor jiraPriorityColor(const QString& priority);
QColor jiraStatusColor(const QString& statusCategory);

// The Jira card of the settings panel. Disconnected: the site, e-mail and
// token form and a short how-to. Connected: the account, Sign Out, the open
// issues (each becomes a one-hour block starting now) and the project filter.
// Follows the client's state live.
class JiraCardView : public IntegrationListCard<JiraManager, JiraIssue> {
    Q_OBJECT
public:
    struct Dependencies : IntegrationCardView::Dependencies {
        JiraManager* jira = nullptr;
    };

    explicit JiraCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block an issue becomes: an hour from `start`, "[KEY] summary".
    static Task makeTask(const JiraIssue& issue, const QDateTime& start, const QDateTime& createdAt);

    void addIssueAsTask(const JiraIssue& issue);
    void connectAccount();
    bool showsProjectFilter() const { return showsFilter(); }
    void setProject(const JiraProject& project, bool selected);

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;
    QWidget* itemRow(const JiraIssue& item, QWidget* parent) override;
    QString itemID(const JiraIssue& item) const override { return item.key; }

private:
    // Whether the site, e-mail and token fields all hold something.
    bool formReady() const;
    void buildFilter(QVBoxLayout* column);
    QLineEdit* textField(QVBoxLayout* column, const QString& label, const QString& placeholder, const QString& value,
        const QString& name, void (JiraManager::*setter)(const QString&));
};

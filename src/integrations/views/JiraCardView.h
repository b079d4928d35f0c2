#pragma once

#include "integrations/jira/JiraManager.h"
#include "ui/AppTheme.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <functional>

class Clock;
class KeyedRowList;
class JiraManager;
class QLineEdit;
class QVBoxLayout;
class TaskManager;
struct JiraIssue;
struct JiraProject;
struct Task;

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
class JiraCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        JiraManager* jira = nullptr;
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
    };

    explicit JiraCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block an issue becomes: an hour from `start`, "[KEY] summary".
    static Task makeTask(const JiraIssue& issue, const QDateTime& start, const QDateTime& createdAt);

    const QSet<QString>& addedKeys() const { return m_addedKeys; }
    void syncAddedKeys();
    void addIssueAsTask(const JiraIssue& issue);
    void signOut();
    void connectAccount();
    bool showsProjectFilter() const { return m_showProjectFilter; }
    void toggleProjectFilter();
    bool isProjectSelected(const JiraProject& project) const;
    void setProject(const JiraProject& project, bool selected);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void buildDisconnected(QVBoxLayout* column);
    void buildConnected(QVBoxLayout* column);
    QWidget* issueRow(const JiraIssue& item, QWidget* parent);
    // Everything an item's row shows.
    QString rowKey(const JiraIssue& item) const;
    QLineEdit* textField(QVBoxLayout* column, const QString& label, const QString& placeholder, const QString& value,
        const QString& name, void (JiraManager::*setter)(const QString&));

    Dependencies m_d;
    QSet<QString> m_addedKeys;
    bool m_showProjectFilter = false;
    // Typing into a field changes the client; the form stays as it is.
    bool m_editing = false;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    // Kept across redraws; its rows show m_shownIssues.
    KeyedRowList* m_issueList = nullptr;
    QList<JiraIssue> m_shownIssues;
};

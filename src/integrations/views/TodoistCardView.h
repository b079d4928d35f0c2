#pragma once

#include "integrations/todoist/TodoistManager.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <functional>

class Clock;
class KeyedRowList;
class QVBoxLayout;
class TaskManager;
class TodoistManager;
struct TodoistProject;
struct TodoistTask;
struct Task;

// The Todoist card of the settings panel. Disconnected: the token form and a
// short how-to. Connected: the account, Sign Out, the open tasks (each becomes
// a one-hour block starting now) and a project filter. Follows the client's
// state live.
class TodoistCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TodoistManager* todoist = nullptr;
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
    };

    explicit TodoistCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block a Todoist task becomes: an hour from `start`, the priority's
    // emoji, linked by id.
    static Task makeTask(const TodoistTask& item, const QDateTime& start, const QDateTime& createdAt);
    // The row's symbol for a Todoist priority (4 is the most urgent).
    static QString prioritySymbol(int priority);

    const QSet<QString>& addedTaskIDs() const { return m_addedTaskIDs; }
    void loadAddedTaskIDs();
    void addTask(const TodoistTask& item);
    void signOut();
    void connectToken();
    bool isProjectSelected(const TodoistProject& project) const;
    void setProject(const TodoistProject& project, bool selected);
    void toggleProjectFilter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void buildDisconnected(QVBoxLayout* column);
    void buildConnected(QVBoxLayout* column);
    void buildFilter(QVBoxLayout* column);
    QWidget* taskRow(const TodoistTask& item, QWidget* parent);
    // Everything a task's row shows.
    QString rowKey(const TodoistTask& item) const;

    Dependencies m_d;
    QSet<QString> m_addedTaskIDs;
    bool m_showProjectFilter = false;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    // Kept across redraws; its rows show m_shownTasks.
    KeyedRowList* m_taskList = nullptr;
    QList<TodoistTask> m_shownTasks;
};

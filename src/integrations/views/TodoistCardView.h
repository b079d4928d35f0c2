#pragma once

#include "integrations/todoist/TodoistManager.h"
#include "integrations/views/IntegrationListCard.h"

#include <QDate>

class TodoistManager;
struct TodoistDue;
struct TodoistProject;
struct TodoistTask;

// The Todoist card of the settings panel. Disconnected: the token form and a
// short how-to. Connected: the account, Sign Out, the open tasks (each becomes
// a one-hour block starting now) and a project filter. Follows the client's
// state live.
class TodoistCardView : public IntegrationListCard<TodoistManager, TodoistTask> {
    Q_OBJECT
public:
    struct Dependencies : IntegrationCardView::Dependencies {
        TodoistManager* todoist = nullptr;
    };

    explicit TodoistCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block a Todoist task becomes: an hour from `start`, the priority's
    // emoji, linked by id.
    static Task makeTask(const TodoistTask& item, const QDateTime& start, const QDateTime& createdAt);
    // The row's symbol for a Todoist priority (4 is the most urgent).
    static QString prioritySymbol(int priority);
    // "Due Fri, Dec 18", with the year when it is not `today`'s, and the
    // time on the user's clock when the due has one: as every due reads.
    static QString dueText(const TodoistDue& due, bool use24Hour, const QDate& today);

    void addTask(const TodoistTask& item);
    void connectToken();

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;
    QWidget* itemRow(const TodoistTask& item, QWidget* parent) override;
    QString itemID(const TodoistTask& item) const override { return item.id; }

private:
    void buildFilter(QVBoxLayout* column);

    // How this drawing writes times and which day is today.
    bool m_use24Hour = false;
    QDate m_today;
};

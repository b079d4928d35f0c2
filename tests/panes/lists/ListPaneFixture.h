#pragma once

// A list store and live counts over a task store of their own with a set
// clock, and the drawer's task-pane selection.

#include "model/SmartList.h"
#include "model/StoreFixture.h"
#include "model/TaskListManager.h"
#include "panes/lists/logic/TasksListSelection.h"

struct ListPaneFixture : StoreFixture {
    TaskListManager lists { defaults, tasks };
    SmartListCounts counts { defaults, clock, tasks, lists };
    TaskPaneSelection selection;

    // Monday 2 March 2026 at hh:mm, `days` later (the clock stands at 10:00).
    static QDateTime at(int hh, int mm, int days = 0)
    {
        return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm));
    }

    TaskList list(
        const QString& name, qint64 sortOrder, qint64 colorIndex = 1, const QString& emoji = QStringLiteral("📁"))
    {
        TaskList made = lists.create(name, emoji, colorIndex);
        made.sortOrder = sortOrder;
        lists.update(made);
        return made;
    }

    Task add(const QString& title, std::optional<QDateTime> start, std::optional<QUuid> listID = std::nullopt)
    {
        Task t = makeTask(title, start);
        t.listID = listID;
        tasks.addTask(t);
        return t;
    }

    static QStringList titles(const QList<Task>& tasks)
    {
        QStringList out;
        for (const Task& t : tasks)
            out << t.title;
        return out;
    }
};

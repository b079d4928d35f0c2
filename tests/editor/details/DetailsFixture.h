#pragma once

// A task store over its own settings and a manual clock, with recording
// chat and Notion neighbours (see the model tests' store fixture), a theme,
// and a count of the store's publications, so a test sees how many writes
// a view made.

#include "model/TaskStoreFixture.h"
#include "ui/AppTheme.h"

#include <QSignalSpy>

inline ChecklistItem step(const QString& title, bool done = false)
{
    ChecklistItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.isDone = done;
    return item;
}

inline QStringList titles(const QList<ChecklistItem>& items)
{
    QStringList out;
    for (const ChecklistItem& item : items)
        out << item.title;
    return out;
}

inline AppTheme detailsTheme(const QString& name = QStringLiteral("Dark")) { return AppTheme::named(name); }

struct DetailsFixture {
    StoreFixture store;
    QSignalSpy writes { store.store.get(), &TaskManager::tasksChanged };

    explicit DetailsFixture(const QList<Task>& tasks = {})
        : store(tasks)
    {
    }

    TaskManager& tasks() { return *store.store; }
    ManualClock& clock() { return store.clock; }
    const Task& task(const QUuid& id) const { return store.task(id); }
    QList<ChecklistItem> checklist(const QUuid& id) const { return store.task(id).checklist; }
};

// A task with the given steps, as stored.
inline Task taskWithSteps(const QString& title, const QList<ChecklistItem>& steps)
{
    Task t = makeTask(title, at(9, 0), at(10, 0));
    t.checklist = steps;
    return t;
}

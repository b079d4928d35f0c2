#pragma once

// A timeline environment over a task store of its own, a manual clock and
// a recording double of the timeline's actions.

#include "drawer/RowPanels.h"
#include "drawer/TimelineActions.h"
#include "drawer/TimelineEnvironment.h"
#include "model/TaskListManager.h"
#include "model/TaskStoreFixture.h"
#include "ui/SecondTicker.h"

#include <functional>

// Writes each call as "<verb> <task title> [argument]".
class RecordingActions : public TimelineActions {
public:
    QStringList calls;
    QHash<QUuid, QString> titles;
    // Runs at the start of every call, to look at the state then.
    std::function<void()> onCall;

    void completeTask(const QUuid& id) override { record(QStringLiteral("complete"), id); }
    void deleteTask(const QUuid& id) override { record(QStringLiteral("delete"), id); }
    void extendTask(const QUuid& id, qint64 minutes) override
    {
        record(QStringLiteral("extend"), id, QString::number(minutes));
    }
    void snoozeTask(const QUuid& id, qint64 minutes) override
    {
        record(QStringLiteral("snooze"), id, QString::number(minutes));
    }
    void moveToTomorrow(const QUuid& id) override { record(QStringLiteral("tomorrow"), id); }
    void finishTaskNow(const QUuid& id) override { record(QStringLiteral("finish"), id); }
    void assignList(const QUuid& id, const std::optional<QUuid>& listID) override
    {
        record(
            QStringLiteral("assign"), id, listID ? titles.value(*listID, QStringLiteral("?")) : QStringLiteral("none"));
    }
    void moveTaskOnto(const Task& dropped, const Task& target) override
    {
        record(QStringLiteral("onto"), dropped.id, target.title);
    }

private:
    void record(const QString& verb, const QUuid& id, const QString& arg = QString())
    {
        if (onCall)
            onCall();
        QString line = verb + QLatin1Char(' ') + titles.value(id, QStringLiteral("?"));
        if (!arg.isEmpty())
            line += QLatin1Char(' ') + arg;
        calls << line;
    }
};

struct TimelineFixture {
    StoreFixture store;
    TaskListManager lists { store.defaults, *store.store };
    SecondTicker ticker { store.clock };
    RecordingActions actions;
    RowPanels panels;

    TimelineEnvironment env()
    {
        TimelineEnvironment e;
        e.defaults = &store.defaults;
        e.clock = &store.clock;
        e.ticker = &ticker;
        e.lists = &lists;
        e.actions = &actions;
        e.panels = &panels;
        return e;
    }

    Task task(const QString& title, std::optional<QDateTime> start = std::nullopt,
        std::optional<QDateTime> end = std::nullopt)
    {
        Task t = makeTask(title, std::move(start), std::move(end));
        actions.titles.insert(t.id, title);
        return t;
    }
    TaskList list(const QString& name, const QString& emoji = QStringLiteral("📁"))
    {
        const TaskList l = lists.create(name, emoji, 1);
        actions.titles.insert(l.id, name);
        return l;
    }
};

// A task list like a busy user's, for the store's benches.
#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

// `count` blocks a quarter hour apart; every tenth with a checklist when asked.
inline QList<Task> sampleTasks(int count, bool withChecklists = false)
{
    QList<Task> tasks;
    const QDateTime base(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Task number %1 with a title").arg(i);
        t.emoji = QStringLiteral("📌");
        t.colorIndex = i % 5;
        t.durationIndex = i % 5;
        t.createdAt = base.addSecs(i * 60);
        t.startTime = base.addSecs(i * 900);
        t.endTime = base.addSecs(i * 900 + 1800);
        t.isCompleted = i % 3 == 0;
        if (i % 4 == 0)
            t.notes = QStringLiteral("Some notes for the block, a sentence or two long.");
        if (withChecklists && i % 10 == 0)
            t.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step one"), true },
                ChecklistItem { QUuid::createUuid(), QStringLiteral("step two"), false } };
        tasks.append(t);
    }
    return tasks;
}

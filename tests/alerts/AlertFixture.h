#pragma once

// A task store on a manual clock over its own settings file, for the alert
// views, the picker and the floating timer; and a place for screenshots.

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

// Monday 2 March 2026 at hh:mm:ss local time, `days` later.
inline QDateTime at(int hh, int mm, int ss = 0, int days = 0)
{
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm, ss));
}

struct AlertStore {
    QTemporaryDir dir;
    ManualClock clock { at(10, 0) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    TaskManager tasks { defaults, clock };

    Task add(const QString& title, std::optional<QDateTime> start, std::optional<QDateTime> end, bool timer = false,
        qint64 colorIndex = 1, qint64 durationIndex = 1)
    {
        Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.emoji = QStringLiteral("🧠");
        task.colorIndex = colorIndex;
        task.durationIndex = durationIndex;
        task.createdAt = at(8, 0);
        task.startTime = start;
        task.endTime = end;
        task.isTimerTask = timer;
        tasks.addTask(task);
        return *tasks.task(task.id);
    }
};

// Screenshots for review go next to the test binary, under artifacts/.
inline void saveArtifact(QWidget& widget, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    // Pending layout requests first, as the event loop would before painting.
    QCoreApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

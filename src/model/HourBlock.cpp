/*
 * Builds a new task lasting one hour from a title, an emoji and a start time.
 */
#include "model/HourBlock.h"

#include <QUuid>

Task makeHourBlock(const QString& title, const QString& emoji, const QDateTime& start, const QDateTime& createdAt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.emoji = emoji;
    task.colorIndex = 0;
    // Index 2 of `durationBuckets` is 60 minutes, matching the 3600 seconds below.
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = createdAt;
    task.startTime = start;
    task.endTime = start.addSecs(3600);
    return task;
}

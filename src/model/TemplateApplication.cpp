/*
 * Turns a template's dated blocks into tasks and adds them one by one within a single store batch,
 * filling in empty titles and emojis.
 */
#include "model/TemplateApplication.h"

#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "model/Template.h"
#include "platform/DateFormat.h"

#include <algorithm>

void applyTemplate(TaskManager& tasks, const Template& item, const QDateTime& day, bool skipConflicts)
{
    // Returning here, before beginBatch(), keeps the batch calls paired.
    const QList<DatedBlock> blocks = item.datedBlocks(day);
    if (blocks.isEmpty())
        return;
    const QDateTime now = tasks.clock().now();

    // One save and one cloud hand-off for the whole template.
    tasks.beginBatch();
    for (const DatedBlock& dated : blocks) {
        const QDateTime start = dated.start;
        QDateTime end = dated.end;
        // 11 PM to 1 AM means the block runs past midnight, not backwards in time.
        if (end <= start) {
            const QDateTime local = end.toLocalTime();
            // The day is added to the date, not as 24 hours to the time, so 1 AM stays 1 AM across
            // a clock change.
            end = wallTime(local.date().addDays(1), local.time());
        }
        // Checked after the end is corrected, so the part past midnight counts too.
        if (skipConflicts && !freeslots::conflictingTasks(tasks.tasks(), start, end).isEmpty())
            continue;

        const qint64 minutes = std::max<qint64>(0, start.secsTo(end) / 60);
        Task task;
        task.id = QUuid::createUuid();
        task.title = dated.block.title.isEmpty() ? item.name : dated.block.title;
        task.emoji = dated.block.emoji.isEmpty() ? QStringLiteral("📋") : dated.block.emoji;
        task.colorIndex = dated.block.colorIndex;
        // The bucket is only the nearest fit; startTime and endTime keep the exact span.
        task.durationIndex = nearestDurationBucket(minutes);
        task.timeIndex = 0;
        task.createdAt = now;
        task.startTime = start;
        task.endTime = end;
        tasks.addTask(task);
    }
    tasks.endBatch();
}

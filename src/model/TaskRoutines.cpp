/*
 * Collects the ids of a routine's tasks from the start of the current logical day on, then hands
 * them over in one batch, so the list is not changed while it is walked.
 */
#include "model/TaskManager.h"
#include "model/UserCalendar.h"

#include "platform/Defaults.h"
#include "platform/LogicalDay.h"

void TaskManager::removeRoutineTasks(const QUuid& templateID, const QSet<qint64>& weekdays, const QString& name,
                                     const QString& emoji)
{
    const QString routineEmoji = emoji.isEmpty() ? QStringLiteral("📋") : emoji;
    const UserCalendar calendar = UserCalendar::current();
    const QDateTime today = logicalday::start(m_clock.now(), logicalday::dayStartMinutes(m_defaults));

    QList<QUuid> doomed;
    for (const Task& t : std::as_const(m_tasks)) {
        // The set counts weekdays one lower than the calendar: calendar weekday 1 is looked up as
        // 0.
        if (!t.startTime || *t.startTime < today || !weekdays.contains(calendar.weekday(*t.startTime) - 1))
            continue;
        // Tasks made before routines carried their template id are known by name and emoji.
        const bool belongs = t.sourceTemplateID
            ? *t.sourceTemplateID == templateID
            : !name.isEmpty() && t.title == name && t.emoji == routineEmoji;
        if (belongs)
            doomed.append(t.id);
    }
    removeTasksInBatch(doomed);
}

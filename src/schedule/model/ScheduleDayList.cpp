/*
 * Works out the texts and order of the day list from plain task copies, without keeping state.
 * Tasks are split by whether they have a start, and the row and summary texts depend on which of
 * the two times are set. The one function that changes anything is the done toggle, which goes
 * through the store by task id.
 */
#include "schedule/model/ScheduleDayList.h"

#include "model/Formatters.h"
#include "model/TaskManager.h"

#include <QCoreApplication>
#include <algorithm>

namespace daylist {

namespace {

    const QString noValue = QStringLiteral("\u2014");

} // namespace

Sections split(const QList<Task>& tasks)
{
    Sections s;
    for (const Task& task : tasks)
        (task.startTime ? s.scheduled : s.unscheduled) << task;
    // The comparison may dereference `startTime` because the loop put just the tasks with a start
    // here.
    std::stable_sort(s.scheduled.begin(), s.scheduled.end(), [](const Task& a, const Task& b) {
        return a.startTime->toMSecsSinceEpoch() < b.startTime->toMSecsSinceEpoch();
    });
    std::stable_sort(s.unscheduled.begin(), s.unscheduled.end(),
        [](const Task& a, const Task& b) { return a.createdAt.toMSecsSinceEpoch() < b.createdAt.toMSecsSinceEpoch(); });
    return s;
}

qint64 plannedMinutes(const QList<Task>& tasks)
{
    qint64 minutes = 0;
    for (const Task& task : tasks) {
        // Each block is cut to whole minutes before adding, so two blocks of 90 seconds give 2
        // minutes, not 3. An end before its start adds 0.
        if (task.startTime && task.endTime)
            minutes += qMax<qint64>(0, task.startTime->secsTo(*task.endTime) / 60);
    }
    return minutes;
}

QString summary(const QList<Task>& tasks)
{
    if (tasks.isEmpty())
        return {};
    QStringList parts;
    //: Day summary: how many blocks are scheduled. Placeholder is the count.
    parts << QCoreApplication::translate("DayListView", "%n blocks", nullptr, int(tasks.size()));
    const qint64 planned = plannedMinutes(tasks);
    if (planned > 0)
        parts << formatDurationShort(planned);
    const auto done = std::count_if(tasks.cbegin(), tasks.cend(), [](const Task& t) { return t.isCompleted; });
    if (done > 0)
        //: Day summary: how many of the day's blocks are finished. Placeholder is the count.
        parts << QCoreApplication::translate("DayListView", "%n done", nullptr, int(done));
    return parts.join(QStringLiteral(" \u00B7 "));
}

bool isCurrent(const Task& task, const QDateTime& date, const QDateTime& now)
{
    // This compares local calendar dates, not logical days, so after midnight a block still
    // running is no longer current in the previous date's list.
    if (date.toLocalTime().date() != now.toLocalTime().date())
        return false;
    if (!task.startTime || !task.endTime)
        return false;
    // The end is exclusive, so of two back-to-back blocks just the later one is current at the
    // shared instant.
    return *task.startTime <= now && now < *task.endTime;
}

QString startText(const Task& task, bool use24Hour)
{
    return task.startTime ? formatClockTime(*task.startTime, use24Hour) : noValue;
}

QString endText(const Task& task, bool use24Hour)
{
    return task.startTime && task.endTime ? formatClockTime(*task.endTime, use24Hour) : QString();
}

QString lengthText(const Task& task)
{
    // A block of 30 seconds divides to 0 and is shown as 1 minute, although `plannedMinutes`
    // counts it as 0.
    if (task.startTime && task.endTime)
        return formatDurationShort(qMax<qint64>(1, task.startTime->secsTo(*task.endTime) / 60));
    const QStringList labels = durationBucketLabels();
    if (task.durationIndex >= 0 && task.durationIndex < labels.size())
        return labels.at(task.durationIndex);
    return noValue;
}

void toggleDone(TaskManager& store, const Task& copy)
{
    if (!copy.isCompleted) {
        store.completeTask(copy.id);
        return;
    }
    // The edit is applied to the stored task, not to `copy`, which may be out of date.
    store.commitEdit(copy.id, [](Task& stored) { stored.isCompleted = false; });
}

} // namespace daylist

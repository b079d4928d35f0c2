#include "alerts/AlertTexts.h"

#include "alerts/AlertRescheduleOption.h"
#include "model/Formatters.h"

#include <QCoreApplication>

int plannedMinutes(qint64 durationIndex)
{
    if (durationIndex < 0 || durationIndex >= qint64(plannedMinutesByDurationIndex.size()))
        return 30;
    return plannedMinutesByDurationIndex[size_t(durationIndex)];
}

QString timerSummaryText(qint64 planned, qint64 actual)
{
    const qint64 difference = actual - planned;
    if (difference == 0)
        //: Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as
        //: 1h 30m.
        return QCoreApplication::translate("BlockEndAlert", "Exactly on time · %1").arg(formatDurationShort(actual));
    if (difference > 0)
        //: Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.
        return QCoreApplication::translate("BlockEndAlert", "+%1 over planned · %2 total")
            .arg(formatDurationShort(difference), formatDurationShort(actual));
    //: Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.
    return QCoreApplication::translate("BlockEndAlert", "%1 under planned · %2 total")
        .arg(formatDurationShort(-difference), formatDurationShort(actual));
}

qint64 spentMinutes(const Task& task, const QDateTime& now)
{
    if (!task.startTime)
        return 0;
    // Integer division cuts toward zero, as the summary counts whole minutes.
    return task.startTime->msecsTo(now) / 60000;
}

QColor alertTaskColor(const Task& task, const AppTheme& theme)
{
    return paletteColor(task.colorIndex).value_or(theme.accent);
}

QColor alertOverrunColor() { return QColor(255, 149, 0); }

QList<AlertQuickOption> alertQuickRescheduleOptions()
{
    return {
        //: Reschedule chip on the block-end alert: push the block 15 minutes later
        { QCoreApplication::translate("BlockEndAlert", "+15m", "reschedule"), AlertRescheduleOption::inMinutes(15) },
        //: Reschedule chip on the block-end alert: push the block 1 hour later
        { QCoreApplication::translate("BlockEndAlert", "+1h", "reschedule"), AlertRescheduleOption::inMinutes(60) },
        //: Reschedule chip on the block-end alert: move the block to tomorrow
        { QCoreApplication::translate("BlockEndAlert", "Tomorrow", "reschedule"), AlertRescheduleOption::toTomorrow() },
    };
}

QList<AlertSnoozeOption> alertSnoozeOptions()
{
    return {
        //: Snooze button on the block-end alert: extend by 15 minutes
        { QCoreApplication::translate("BlockEndAlert", "+15m", "snooze"), 15 },
        //: Snooze button on the block-end alert: extend by 30 minutes
        { QCoreApplication::translate("BlockEndAlert", "+30m", "snooze"), 30 },
        //: Snooze button on the block-end alert: extend by 1 hour
        { QCoreApplication::translate("BlockEndAlert", "+1h", "snooze"), 60 },
    };
}

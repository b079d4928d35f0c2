/*
 * Turns a task, a moment and a few settings into the values a task row draws: its state, time and
 * length texts, menu offers and running-timer strip. The functions keep no state apart from two
 * constant statics, and the caller passes `now` in, so one moment can serve several calls.
 * displayState() comes first in the flow, as isFaded() and showsTimerStrip() work from its result.
 * Missing times and out-of-range indexes lead to fallbacks, not errors.
 */
#include "drawer/TaskRowLogic.h"

#include "model/BlockClock.h"
#include "model/Formatters.h"
#include "model/TaskListManager.h"
#include "platform/DateFormat.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QLocale>

namespace taskrow {

// The checks run in order of precedence. For a block from 9:00 to 10:00 the result is upcoming at
// 8:59, current at 9:00 and past at exactly 10:00; completing it overrides all three.
DisplayState displayState(const Task& task, const QDateTime& now)
{
    if (task.isCompleted)
        return DisplayState::completed;
    if (!task.endTime)
        return DisplayState::upcoming;
    if (*task.endTime <= now)
        return DisplayState::past;
    // With an end but no start, the row goes from upcoming straight to past and is never current,
    // so it gets no timer strip either.
    if (!task.startTime)
        return DisplayState::upcoming;
    return *task.startTime <= now ? DisplayState::current : DisplayState::upcoming;
}

bool isFaded(DisplayState state) { return state == DisplayState::completed || state == DisplayState::past; }

const QStringList& timeSlotLabels()
{
    // The position in this list is what a task's timeIndex refers to: 0 gives 9:25 AM and 11 gives
    // 10:25 AM. Reordering or inserting entries changes the times shown for existing indexes.
    static const QStringList labels {
        QStringLiteral("9:25 AM – 11:25 AM"),
        QStringLiteral("9:30 AM – 11:30 AM"),
        QStringLiteral("9:35 AM – 11:35 AM"),
        QStringLiteral("9:40 AM – 11:40 AM"),
        QStringLiteral("9:45 AM – 11:45 AM"),
        QStringLiteral("9:50 AM – 11:50 AM"),
        QStringLiteral("10:00 AM – 12:00 PM"),
        QStringLiteral("10:05 AM – 12:05 PM"),
        QStringLiteral("10:10 AM – 12:10 PM"),
        QStringLiteral("10:15 AM – 12:15 PM"),
        QStringLiteral("10:20 AM – 12:20 PM"),
        QStringLiteral("10:25 AM – 12:25 PM"),
    };
    return labels;
}

TimeTexts timeTexts(const Task& task, bool use24HourClock)
{
    if (task.startTime && task.endTime)
        return { formatClockTime(*task.startTime, use24HourClock), formatClockTime(*task.endTime, use24HourClock) };
    // The range check guards at(), which must not be given an index outside the list.
    if (task.timeIndex >= 0 && task.timeIndex < timeSlotLabels().size()) {
        // The fixed slots are written on the 12-hour clock; shown on the user's.
        static const DateFormat written
            = DateFormat::withPattern(QStringLiteral("h:mm a"), QStringLiteral("en_US_POSIX"));
        // The labels are split at the en dash, so a new label needs that character and not a
        // hyphen. Index 0 gives "9:25 AM" and "11:25 AM" once trimmed.
        const QStringList pieces = timeSlotLabels().at(task.timeIndex).split(QChar(0x2013));
        TimeTexts texts { pieces.first().trimmed(), pieces.last().trimmed() };
        // Each end is converted on its own, and one that fails to parse keeps its written text.
        for (QString* text : { &texts.start, &texts.end })
            if (const std::optional<QDateTime> time = written.parse(*text))
                *text = formatClockTime(*time, use24HourClock);
        return texts;
    }
    return {};
}

QString lengthText(const Task& task)
{
    if (task.startTime && task.endTime) {
        // Integer division drops the seconds: 5,459 seconds between the two times become 90
        // minutes.
        const qint64 minutes = task.startTime->secsTo(*task.endTime) / 60;
        //: Length of a block on the timeline, in whole minutes.
        return QCoreApplication::translate("TaskRow", "%n mins", nullptr, int(minutes));
    }
    const QStringList& labels = durationBucketLabels();
    if (task.durationIndex >= 0 && task.durationIndex < labels.size())
        return labels.at(task.durationIndex);
    return QString(QChar(0x2014));
}

QColor colorForIndex(qint64 colorIndex, const AppTheme& theme)
{
    return paletteColor(colorIndex).value_or(theme.accent);
}

QList<MinutesOption> snoozeOptions()
{
    return {
        //: Snooze button on the block-end alert: extend by 15 minutes
        { QCoreApplication::translate("Snooze", "+15m"), 15 },
        //: Snooze button on the block-end alert: extend by 30 minutes
        { QCoreApplication::translate("Snooze", "+30m"), 30 },
        //: Snooze button on the block-end alert: extend by 1 hour
        { QCoreApplication::translate("Snooze", "+1h"), 60 },
    };
}

QList<MinutesOption> addTimeOptions()
{
    return {
        //: Timer button: add 15 minutes to the running block
        { QCoreApplication::translate("TimerStrip", "+15m"), 15 },
        //: Timer button: add 30 minutes to the running block
        { QCoreApplication::translate("TimerStrip", "+30m"), 30 },
    };
}

MenuPlan menuPlan(const Task& task, const QDateTime& now, const QList<TaskList>& storeLists)
{
    MenuPlan plan;
    // Completion is not consulted: a done block with an end ahead still offers it.
    plan.markComplete = !task.endTime || *task.endTime > now;
    // The test mirrors the one for markComplete, so the two are never offered together. With an
    // end of 10:00, completion is offered until 9:59:59 and snoozing from 10:00 on.
    plan.snooze = task.isTimerTask && task.endTime && *task.endTime <= now;
    plan.lists = TaskListManager::sortedLists(storeLists);
    plan.removeFromList = !plan.lists.isEmpty() && task.listID.has_value();
    return plan;
}

std::optional<QUuid> listChoice(const Task& task, const TaskList& list)
{
    if (task.listID && *task.listID == list.id)
        return std::nullopt;
    return list.id;
}

QString listEmoji(const TaskList& list) { return list.emoji.isEmpty() ? QString::fromUtf8("\U0001F5C2") : list.emoji; }

bool showsTimerStrip(const Task& task, DisplayState state)
{
    return task.isTimerTask && state == DisplayState::current;
}

TimerStrip timerStrip(const Task& task, const QDateTime& now, const QString& displayMode)
{
    // Both counts start at 0, so a missing bound reads as zero. For a block from 9:00 to 10:00 at
    // 9:50, remaining is 600 and elapsed 3,000, shown as 10:00 or 50:00 depending on the mode.
    TimerStrip strip;
    const qint64 nowMs = blockclock::instantMs(now);
    // A clock a little behind the block's bounds shows 00:00, not a negative time.
    if (task.endTime)
        strip.remaining = blockclock::remainingSeconds(blockclock::instantMs(*task.endTime), nowMs);
    if (task.startTime)
        strip.elapsed = blockclock::elapsedSeconds(blockclock::instantMs(*task.startTime), nowMs);
    const bool stopwatch = displayMode == QLatin1String(stopwatchMode);
    strip.text = clockText(stopwatch ? strip.elapsed : strip.remaining);
    strip.symbol = stopwatch ? QStringLiteral("stopwatch") : QStringLiteral("timer");
    // Stopwatch mode returns before the urgency switch, so its colour does not change as the end
    // comes near.
    if (stopwatch) {
        strip.color = StripColor::accent;
        return strip;
    }
    switch (blockclock::urgency(strip.remaining)) {
    case blockclock::Urgency::urgent:
        strip.color = StripColor::red;
        break;
    case blockclock::Urgency::warning:
        strip.color = StripColor::yellow;
        break;
    case blockclock::Urgency::calm:
        strip.color = StripColor::foreground;
        break;
    }
    return strip;
}

QString clockText(qint64 seconds) { return blockclock::clockText(seconds); }

QColor stripColor(StripColor color, const AppTheme& theme)
{
    switch (color) {
    case StripColor::foreground:
        return theme.foreground;
    case StripColor::yellow:
        return systemcolor::yellow();
    case StripColor::red:
        return systemcolor::red();
    case StripColor::accent:
        return theme.accent;
    }
    // Reached only by a value outside the enumerators; the function still has to return a colour
    // then.
    return theme.foreground;
}

} // namespace taskrow

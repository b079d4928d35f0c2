/*
 * Compares a stored task with new start and end times and words the difference as chat lines.
 * changeLines builds the text and hasChangeLines answers yes or no without building it, so the two
 * must keep the same tests: a missing task or a completion gives nothing, then the start is
 * compared exactly and the duration in whole minutes. The old times are read from the task itself,
 * so both must run before the new times are written into it.
 */
#include "model/TaskChangeSummary.h"

#include "platform/DateFormat.h"

namespace {

// Whole minutes of an interval, truncated toward zero; nothing without both ends.
std::optional<qint64> wholeMinutes(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    if (!start || !end)
        return std::nullopt;
    // Truncation hides changes below a minute: 90,000 ms and 119,000 ms both give 1, so no
    // duration line follows.
    return start->msecsTo(*end) / 60000;
}

QString rescheduleLine(const std::optional<QDateTime>& oldStart, const std::optional<QDateTime>& newStart)
{
    const DateFormat& f = changesummary::changeTimeFormatter();
    // A start that was taken away still makes a line, with "unscheduled" in place of the time.
    QString line = QStringLiteral("Rescheduled to *") + (newStart ? f.format(*newStart) : QStringLiteral("unscheduled"))
        + QLatin1Char('*');
    if (oldStart)
        line += QStringLiteral(" (was ") + f.format(*oldStart) + QLatin1Char(')');
    return line;
}

bool hasChatLink(const Task& task) { return task.slackMessageTS.has_value() || task.discordMessageID.has_value(); }

} // namespace

namespace changesummary {

const DateFormat& changeTimeFormatter()
{
    static const DateFormat formatter
        = DateFormat::withPattern(QStringLiteral("EEE, MMM d 'at' h:mm a"), QStringLiteral("en_US_POSIX"));
    return formatter;
}

QString chatDurationText(qint64 minutes)
{
    if (minutes < 60)
        return QString::number(minutes % 60) + QLatin1Char('m');
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + QLatin1Char('h');
    return QString::number(minutes / 60) + QStringLiteral("h ") + QString::number(minutes % 60) + QLatin1Char('m');
}

bool hasChangeLines(const Task* old, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
    const std::optional<QDateTime>& newEnd)
{
    if (!old || completed == true)
        return false;
    if (old->startTime != newStart)
        return true;
    const auto oldMinutes = wholeMinutes(old->startTime, old->endTime);
    const auto newMinutes = wholeMinutes(newStart, newEnd);
    return oldMinutes && newMinutes && *oldMinutes != *newMinutes;
}

QStringList changeLines(const Task* old, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
    const std::optional<QDateTime>& newEnd)
{
    if (!old || !hasChatLink(*old) || completed == true)
        return {};
    QStringList lines;
    if (old->startTime != newStart)
        lines << rescheduleLine(old->startTime, newStart);
    // Both durations are needed, so a task that gains its first end time, or loses its end, gets
    // no duration line.
    const auto oldMinutes = wholeMinutes(old->startTime, old->endTime);
    const auto newMinutes = wholeMinutes(newStart, newEnd);
    if (oldMinutes && newMinutes && *oldMinutes != *newMinutes)
        lines << QStringLiteral("Duration: *") + chatDurationText(*newMinutes) + QStringLiteral("* (was ")
                + chatDurationText(*oldMinutes) + QLatin1Char(')');
    return lines;
}

} // namespace changesummary

#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

class DateFormat;

// The change lines posted to a linked task's chat thread when its times
// change. Pure functions of the stored task and the new times.
namespace changesummary {

// "EEE, MMM d 'at' h:mm a" in en_US_POSIX: the chat services read the lines,
// so they are not localized.
const DateFormat& changeTimeFormatter();
// "45m", "2h", "1h 15m".
QString chatDurationText(qint64 minutes);
// The lines for a task with a chat link: a reschedule line when the start
// moves, a duration line when the whole minutes change. None for a
// completion, which the completion notices announce.
QStringList changeLines(const Task* old, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
    const std::optional<QDateTime>& newEnd);
// Whether the change would have lines, chat link or not: what the Notion
// write-back of a new time waits for.
bool hasChangeLines(const Task* old, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
    const std::optional<QDateTime>& newEnd);

} // namespace changesummary

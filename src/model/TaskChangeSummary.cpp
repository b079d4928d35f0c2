// Change lines for a linked task's chat thread, the commit sequence of every
// change of times or completion, and the notice of edited notes.

#include "model/TaskManager.h"

#include "platform/DateFormat.h"

namespace {

// Whole minutes of an interval, truncated toward zero; nothing without both ends.
std::optional<qint64> wholeMinutes(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    if (!start || !end)
        return std::nullopt;
    return start->msecsTo(*end) / 60000;
}

QString rescheduleLine(const std::optional<QDateTime>& oldStart, const std::optional<QDateTime>& newStart)
{
    const DateFormat& f = TaskManager::changeTimeFormatter();
    QString line = QStringLiteral("Rescheduled to *") + (newStart ? f.format(*newStart) : QStringLiteral("unscheduled"))
        + QLatin1Char('*');
    if (oldStart)
        line += QStringLiteral(" (was ") + f.format(*oldStart) + QLatin1Char(')');
    return line;
}

bool hasChatLink(const Task& task)
{
    return task.slackMessageTS.has_value() || task.discordMessageID.has_value();
}

} // namespace

const DateFormat& TaskManager::changeTimeFormatter()
{
    // The chat services read these lines; they are not localized.
    static const DateFormat formatter =
        DateFormat::withPattern(QStringLiteral("EEE, MMM d 'at' h:mm a"), QStringLiteral("en_US_POSIX"));
    return formatter;
}

QString TaskManager::chatDurationText(qint64 minutes)
{
    if (minutes < 60)
        return QString::number(minutes % 60) + QLatin1Char('m');
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + QLatin1Char('h');
    return QString::number(minutes / 60) + QStringLiteral("h ") + QString::number(minutes % 60) + QLatin1Char('m');
}

bool TaskManager::hasChangeLines(const Task* old, std::optional<bool> completed,
                                 const std::optional<QDateTime>& newStart, const std::optional<QDateTime>& newEnd)
{
    if (!old || completed == true)
        return false;
    if (old->startTime != newStart)
        return true;
    const auto oldMinutes = wholeMinutes(old->startTime, old->endTime);
    const auto newMinutes = wholeMinutes(newStart, newEnd);
    return oldMinutes && newMinutes && *oldMinutes != *newMinutes;
}

QStringList TaskManager::changeSummary(const Task* old, std::optional<bool> completed,
                                       const std::optional<QDateTime>& newStart, const std::optional<QDateTime>& newEnd)
{
    // A completion is announced by the completion notices, not by lines.
    if (!old || !hasChatLink(*old) || completed == true)
        return {};
    QStringList lines;
    if (old->startTime != newStart)
        lines << rescheduleLine(old->startTime, newStart);
    const auto oldMinutes = wholeMinutes(old->startTime, old->endTime);
    const auto newMinutes = wholeMinutes(newStart, newEnd);
    if (oldMinutes && newMinutes && *oldMinutes != *newMinutes)
        lines << QStringLiteral("Duration: *") + chatDurationText(*newMinutes) + QStringLiteral("* (was ")
                + chatDurationText(*oldMinutes) + QLatin1Char(')');
    return lines;
}

void TaskManager::commitTimeChange(const QUuid& idArg, std::optional<bool> completed,
                                   const std::optional<QDateTime>& startArg, const std::optional<QDateTime>& endArg)
{
    // Callers may pass the stored task's own fields; keep copies.
    const QUuid id = idArg;
    const std::optional<QDateTime> newStart = startArg;
    const std::optional<QDateTime> newEnd = endArg;
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    const Task old = m_tasks.at(i);

    // Chat posts first, so they describe the change from the stored task.
    const QStringList lines = changeSummary(&old, completed, newStart, newEnd);
    if (!lines.isEmpty()) {
        if (m_neighbours.slack)
            m_neighbours.slack->postTaskUpdate(id, lines);
        if (m_neighbours.discord)
            m_neighbours.discord->postTaskUpdate(id, lines);
    }

    // A post must not change the list, but never write through a stale position.
    const qsizetype at = indexOf(id);
    if (at < 0)
        return;
    Task& stored = m_tasks[at];
    stored.startTime = newStart;
    stored.endTime = newEnd;
    if (completed)
        stored.isCompleted = *completed;
    publish();

    // The write-back reads the store, which now holds the new times.
    if (old.notionPageID && m_neighbours.notion && hasChangeLines(&old, completed, newStart, newEnd))
        m_neighbours.notion->writeBackTaskTime(id);

    scheduleSave();
    markChanged(id);
}

void TaskManager::notifyNotesChanged(const QUuid& id, const QString& notes)
{
    const Task* t = task(id);
    if (!t)
        return;
    const QString current = t->notes.value_or(QString());
    // Unchanged or cleared notes are not announced.
    if (current == notes || current.isEmpty())
        return;
    const bool slack = t->slackMessageTS.has_value();
    const bool discord = t->discordMessageID.has_value();
    const bool notion = t->notionPageID.has_value();
    // `t` may not survive a neighbour's call; the flags and text were taken above.
    if (slack && m_neighbours.slack)
        m_neighbours.slack->postNotesUpdate(id, current);
    if (discord && m_neighbours.discord)
        m_neighbours.discord->postNotesUpdate(id, current);
    if (notion && m_neighbours.notion)
        m_neighbours.notion->appendNotes(id, current);
}

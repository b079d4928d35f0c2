/*
 * Functions behind the drawer that take templates, tasks and times as arguments and return counts,
 * new templates, texts or geometry without touching a store or a widget. Block times are stored as
 * text: draftOf() reads them into a BlockDraft for the editor, and blockOf() writes them back. For
 * the preview, previewSpan() has to run first, since barGeometry() scales against its result; both
 * apply the same minimum of 5 minutes, so a very short block's bar fits the span.
 */
#include "panes/templates/logic/TemplateRules.h"

#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "platform/DateFormat.h"

#include <algorithm>

namespace templaterules {

namespace {

    // Spaces, tabs and the other space separators; line breaks are not among them.
    bool isSpace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

    const QString kDefaultEmoji = QStringLiteral("📋");

} // namespace

QString trimmedSpaces(const QString& text)
{
    // The range [first, last) shrinks from both ends. In blank text `first` meets `last` and the
    // result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isSpace(text.at(first)))
        ++first;
    while (last > first && isSpace(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QDateTime targetDay(const QDateTime& now, int dayOffset)
{
    const QDateTime day = now.addDays(dayOffset);
    return day.isValid() ? day : now;
}

int countOverlaps(const QList<Task>& tasks, const Template& item, const QDateTime& day)
{
    int count = 0;
    for (const DatedBlock& dated : item.datedBlocks(day)) {
        QDateTime end = dated.end;
        // Applying makes such a block run past midnight; count what it will cover.
        if (end <= dated.start) {
            // The local date and time are taken apart and joined again with the next date, instead
            // of adding 24 hours, so the wall-clock time holds across a daylight-saving change. A
            // block from 23:00 to 01:00 is counted up to 01:00 of the next day; equal times cover
            // a full day.
            const QDateTime local = end.toLocalTime();
            end = wallTime(local.date().addDays(1), local.time());
        }
        if (!freeslots::conflictingTasks(tasks, dated.start, end).isEmpty())
            ++count;
    }
    return count;
}

Template newTemplate()
{
    Template made;
    made.name = QStringLiteral("New Template");
    return made;
}

Template duplicateOf(const Template& source)
{
    Template copy = source;
    // Fresh ids keep edits and deletions by id from confusing the copy with its source. Fields not
    // set here carry over.
    copy.id = QUuid::createUuid();
    copy.name = source.name + QStringLiteral(" copy");
    copy.routineDays.clear();
    for (TemplateBlock& block : copy.blocks)
        block.id = QUuid::createUuid();
    return copy;
}

namespace {

    bool startsIn(const Task& task, const QDateTime& dayStart, const QDateTime& dayEnd)
    {
        // The start is tested before it is dereferenced. A task starting exactly at dayEnd belongs
        // to the next day.
        return !task.isTimerTask && task.startTime && *task.startTime >= dayStart && *task.startTime < dayEnd;
    }

} // namespace

bool hasTasksIn(const QList<Task>& tasks, const QDateTime& dayStart, const QDateTime& dayEnd)
{
    return std::any_of(
        tasks.cbegin(), tasks.cend(), [&](const Task& task) { return startsIn(task, dayStart, dayEnd); });
}

std::optional<Template> templateOfDay(const QList<Task>& tasks, const QDateTime& dayStart, const QDateTime& dayEnd)
{
    const DateFormat& format = TemplateBlock::timeFormatter();
    QList<TemplateBlock> blocks;
    for (const Task& task : tasks) {
        // A start inside the day is enough: an end after dayEnd is accepted, and the block keeps
        // just its time of day.
        if (!startsIn(task, dayStart, dayEnd) || !task.endTime)
            continue;
        TemplateBlock block;
        block.title = task.title;
        block.emoji = task.emoji;
        block.colorIndex = task.colorIndex;
        block.startTime = format.format(*task.startTime);
        block.endTime = format.format(*task.endTime);
        blocks.append(block);
    }
    if (blocks.isEmpty())
        return std::nullopt;
    Template made;
    made.name = QStringLiteral("Today");
    made.blocks = Template::sortedByStart(blocks);
    return made;
}

ClockTime clockTimeOf(const QString& text, ClockTime fallback)
{
    const auto time = TemplateBlock::clockTime(text);
    return time ? ClockTime { time->hour(), time->minute() } : fallback;
}

int clockHour12(int hour)
{
    if (hour == 0)
        return 12;
    return hour <= 12 ? hour : hour - 12;
}

QString faceText(ClockTime time, bool use24Hour)
{
    const int hour = use24Hour ? time.hour : clockHour12(time.hour);
    return QStringLiteral("%1:%2").arg(hour).arg(time.minute, 2, 10, QLatin1Char('0'));
}

QString choiceText(ClockTime time, bool use24Hour)
{
    if (use24Hour)
        return faceText(time, true);
    // Noon is PM and midnight AM: hour 12 gives "12:00 PM", hour 0 gives "12:00 AM".
    return QStringLiteral("%1 %2").arg(
        faceText(time, false), time.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<int> choiceMinutes()
{
    QList<int> minutes;
    // 300 is 5 × 60 and 1380 is 23 × 60, both included, which makes 73 entries.
    for (int t = 300; t <= 1380; t += 15)
        minutes.append(t);
    return minutes;
}

BlockDraft draftOf(const std::optional<TemplateBlock>& existing)
{
    BlockDraft draft;
    draft.emoji = kDefaultEmoji;
    if (!existing)
        return draft;
    draft.title = existing->title;
    if (!existing->emoji.isEmpty())
        draft.emoji = existing->emoji;
    draft.colorIndex = existing->colorIndex;
    // Start and end fall back separately, so a stored start of 11:00 with an unreadable end opens
    // as 11:00 to 10:00.
    draft.start = clockTimeOf(existing->startTime, { 9, 0 });
    draft.end = clockTimeOf(existing->endTime, { 10, 0 });
    return draft;
}

bool canSave(const BlockDraft& draft) { return !trimmedSpaces(draft.title).isEmpty(); }

TemplateBlock blockOf(const BlockDraft& draft, const std::optional<TemplateBlock>& existing, QDate today)
{
    const auto place = [today](ClockTime time) {
        const QDateTime placed = wallTime(today, QTime(time.hour, time.minute));
        return placed.isValid() ? placed : today.startOfDay();
    };
    TemplateBlock block;
    // Keeping the id lets the saved block be matched with the one it replaces.
    if (existing)
        block.id = existing->id;
    block.title = trimmedSpaces(draft.title);
    block.emoji = draft.emoji;
    block.colorIndex = draft.colorIndex;
    block.startTime = TemplateBlock::timeFormatter().format(place(draft.start));
    block.endTime = TemplateBlock::timeFormatter().format(place(draft.end));
    return block;
}

QString durationText(qint64 minutes)
{
    if (minutes <= 0)
        return {};
    if (minutes < 60)
        return QStringLiteral("(%1m)").arg(minutes);
    // Whole hours are caught first, so 120 gives "(2h)" and not "(2h 0m)".
    if (minutes % 60 == 0)
        return QStringLiteral("(%1h)").arg(minutes / 60);
    return QStringLiteral("(%1h %2m)").arg(minutes / 60).arg(minutes % 60);
}

PreviewSpan previewSpan(const QList<TemplateBlock>& blocks)
{
    PreviewSpan span;
    if (blocks.isEmpty())
        return span;
    // Starting from the first block's start keeps the minimum from sticking at 0. Blocks at 8:30
    // lasting 0 minutes and at 9:00 lasting 60 give 510 to 600, a divisor of 90.
    span.earliestStart = blocks.first().startMinutes();
    span.latestEnd = 0;
    for (const TemplateBlock& block : blocks) {
        span.earliestStart = std::min(span.earliestStart, block.startMinutes());
        span.latestEnd = std::max(span.latestEnd, block.startMinutes() + std::max<qint64>(block.durationMinutes(), 5));
    }
    return span;
}

BarGeometry barGeometry(const TemplateBlock& block, const PreviewSpan& span, qreal width)
{
    const qreal divisor = qreal(span.divisor());
    BarGeometry bar;
    bar.x = width * qreal(block.startMinutes() - span.earliestStart) / divisor;
    // With a span of 510 to 600 on a row 180 wide, a block at 540 lasting 60 minutes gets x = 180
    // × 30 / 90 = 60 and width 180 × 60 / 90 = 120.
    bar.width = std::max(width * qreal(std::max<qint64>(block.durationMinutes(), 5)) / divisor, 3.0);
    return bar;
}

QString weekdayChipText(qint64 day)
{
    const QStringList symbols = veryShortWeekdaySymbols();
    return day >= 0 && day < symbols.size() ? symbols.at(day) : QString();
}

} // namespace templaterules

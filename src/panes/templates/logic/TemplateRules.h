#pragma once

#include "model/Task.h"
#include "model/Template.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the template drawer decides, apart from any widget: the overlap
// count before applying, the templates its commands make, the texts of the
// block editor's time pickers, the card's duration and the preview's span.
namespace templaterules {

// --- Names and titles ---

// `text` without spaces, tabs and other space separators at either end; line
// breaks stay.
QString trimmedSpaces(const QString& text);

// --- Applying ---

// The day an apply request means: `now` plus `dayOffset` calendar days, or
// `now` when that date cannot be formed.
QDateTime targetDay(const QDateTime& now, int dayOffset);
// How many of the template's blocks, placed on the calendar date of `day`,
// overlap a timed task; a block counts once however many it overlaps. A
// block whose end is not after its start ends on the next day, as the task
// made from it would.
int countOverlaps(const QList<Task>& tasks, const Template& item, const QDateTime& day);

// --- Templates the commands make ---

Template newTemplate();
// A new id, the name with " copy", no weekdays, every block with a new id.
Template duplicateOf(const Template& source);
// Whether a non-timer task starts in [dayStart, dayEnd).
bool hasTasksIn(const QList<Task>& tasks, const QDateTime& dayStart, const QDateTime& dayEnd);
// "Today": one block per non-timer task with a start and an end, starting in
// [dayStart, dayEnd), ordered by start time of day; nothing without such a task.
std::optional<Template> templateOfDay(const QList<Task>& tasks, const QDateTime& dayStart, const QDateTime& dayEnd);

// --- The block editor ---

struct ClockTime {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};
// Hour and minute of a stored block time; `fallback` when it is unreadable.
ClockTime clockTimeOf(const QString& text, ClockTime fallback);
// 12 for hour 0, the hour up to 12, then hour − 12.
int clockHour12(int hour);
// "9:05" / "17:30": no AM/PM on the face.
QString faceText(ClockTime time, bool use24Hour);
// "5:00 AM" … "11:00 PM", or "5:00" … "23:00".
QString choiceText(ClockTime time, bool use24Hour);
// Minutes after midnight of the picker's entries: every quarter hour from 5:00 to 23:00.
QList<int> choiceMinutes();

struct BlockDraft {
    QString title;
    QString emoji;
    qint64 colorIndex = 0;
    ClockTime start { 9, 0 };
    ClockTime end { 10, 0 };
};
// The editor's starting values for `existing`, or a new block's.
BlockDraft draftOf(const std::optional<TemplateBlock>& existing);
bool canSave(const BlockDraft& draft);
// The block the editor saves: times placed on `today` (a time skipped by a
// daylight-saving change moves to the first existing time after it, one
// that cannot be formed is midnight) and written as "h:mm a".
TemplateBlock blockOf(const BlockDraft& draft, const std::optional<TemplateBlock>& existing, QDate today);

// --- Card and preview ---

// "", "(45m)", "(1h)", "(1h 30m)".
QString durationText(qint64 minutes);

struct PreviewSpan {
    qint64 earliestStart = 0;
    qint64 latestEnd = 0;
    qint64 divisor() const { return std::max<qint64>(latestEnd - earliestStart, 1); }
};
// A block counts at least 5 minutes long.
PreviewSpan previewSpan(const QList<TemplateBlock>& blocks);
struct BarGeometry {
    qreal x = 0;
    qreal width = 0;
};
// Where a block's bar sits on a row `width` wide; never narrower than 3.
BarGeometry barGeometry(const TemplateBlock& block, const PreviewSpan& span, qreal width);

// The very short weekday name of a routine day (0 = Sunday), empty outside 0…6.
QString weekdayChipText(qint64 day);

} // namespace templaterules

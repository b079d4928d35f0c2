#pragma once

#include "model/Task.h"
#include "model/TaskList.h"
#include "ui/AppTheme.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a task row shows and offers, worked out from the task and the time.
// Plain functions, so every rule can be checked without a widget.
namespace taskrow {

inline constexpr auto stopwatchMode = "stopwatch";

enum class DisplayState { upcoming, current, past, completed };

// Done first; then by the end (reached means past); a block runs from its
// start inclusive to its end exclusive. A task without an end is upcoming.
DisplayState displayState(const Task& task, const QDateTime& now);
// The whole row is drawn faded for these.
bool isFaded(DisplayState state);

// Twelve fixed ranges for tasks without both times, indexed by timeIndex.
// They are shown as written, whatever the clock setting.
const QStringList& timeSlotLabels();

struct TimeTexts {
    QString start;
    QString end;
    friend bool operator==(const TimeTexts&, const TimeTexts&) = default;
};
// Both times on the clock the user set; otherwise the two ends of the
// fixed range at timeIndex; otherwise two empty texts.
TimeTexts timeTexts(const Task& task, bool use24HourClock);

// "N mins" from both times (whole minutes, truncated); otherwise the
// duration bucket label; otherwise an em dash.
QString lengthText(const Task& task);

// A palette colour by index, the theme's accent outside the palette.
QColor colorForIndex(qint64 colorIndex, const AppTheme& theme);

struct MinutesOption {
    QString label;
    int minutes = 0;
};
// The menu's snooze chips: +15m, +30m, +1h.
QList<MinutesOption> snoozeOptions();
// The timer strip's chips: +15m, +30m.
QList<MinutesOption> addTimeOptions();

// Which controls the task actions menu offers, decided at `now`.
struct MenuPlan {
    bool markComplete = false;
    bool snooze = false;
    // In display order.
    QList<TaskList> lists;
    bool removeFromList = false;
};
MenuPlan menuPlan(const Task& task, const QDateTime& now, const QList<TaskList>& storeLists);
// What choosing `list` in the menu assigns: nothing (take it out) for the
// task's current list, the list's id otherwise.
std::optional<QUuid> listChoice(const Task& task, const TaskList& list);
// The list's emoji, or the card index dividers when it has none.
QString listEmoji(const TaskList& list);

// The running-timer strip of a timer block.
bool showsTimerStrip(const Task& task, DisplayState state);
enum class StripColor { foreground, yellow, red, accent };
struct TimerStrip {
    QString text;
    QString symbol;
    StripColor color = StripColor::foreground;
    qint64 remaining = 0;
    qint64 elapsed = 0;
};
// Whole seconds, never negative; stopwatch mode shows the elapsed time in
// the accent colour, any other mode the remaining time coloured by what is left.
TimerStrip timerStrip(const Task& task, const QDateTime& now, const QString& displayMode);
// "mm:ss", or "hh:mm:ss" from one hour on.
QString clockText(qint64 seconds);
QColor stripColor(StripColor color, const AppTheme& theme);

} // namespace taskrow

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The reschedule choice a block-end alert hands back: start the block some
// minutes from the moment it is applied, at a chosen moment, or tomorrow
// (where the task store picks the time).
struct AlertRescheduleOption {
    enum class Kind { minutesFromNow, explicitDate, tomorrow };

    Kind kind = Kind::tomorrow;
    int minutes = 0;
    QDateTime date;

    static AlertRescheduleOption inMinutes(int minutes) { return { Kind::minutesFromNow, minutes, {} }; }
    static AlertRescheduleOption at(const QDateTime& date) { return { Kind::explicitDate, 0, date }; }
    static AlertRescheduleOption toTomorrow() { return { Kind::tomorrow, 0, {} }; }
};

// One quick chip of the reschedule row: its (already translated) label and choice.
struct AlertQuickOption {
    QString label;
    AlertRescheduleOption option;
};

// "+15m", "+1h" and "Tomorrow", as both alerts offer them.
QList<AlertQuickOption> alertQuickRescheduleOptions();

// One snooze chip: its label and the minutes it adds.
struct AlertSnoozeOption {
    QString label;
    int mins = 0;
};

// "+15m", "+30m" and "+1h" (15, 30 and 60 minutes).
QList<AlertSnoozeOption> alertSnoozeOptions();

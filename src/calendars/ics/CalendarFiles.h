#pragma once

#include "calendars/ics/CalendarFolder.h"

// One calendar file's events and to-dos, from its bytes.
namespace calendarfolder {

class ReadBudget;

// The occurrences of the file's events that overlap [from, to), added to
// `out` in file order; at most `maxOccurrences` of each event and
// `maxEvents` in all. What the budget cuts or skips is logged, naming the
// file; true when events were left out for `maxEvents` (the caller says so).
bool readFileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences, qsizetype maxEvents, ReadBudget& budget,
    QList<GoogleCalendarEvent>& out);

// The file's open to-dos, added to `out` in file order, at most `maxReminders`;
// true when some were left out for it.
bool readFileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName,
    qsizetype maxReminders, ReadBudget& budget, QList<LocalReminder>& out);

} // namespace calendarfolder

#pragma once

#include "calendars/ics/CalendarFolder.h"

// One calendar file's events and to-dos, from its bytes.
namespace calendarfolder {

class ReadBudget;

// The occurrences of the file's events that overlap [from, to), added to
// `out` in file order; at most `maxOccurrences` of each event. What is cut
// or skipped is logged, naming the file.
void readFileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences, ReadBudget& budget,
    QList<GoogleCalendarEvent>& out);

// The file's open to-dos, added to `out` in file order.
void readFileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName, ReadBudget& budget,
    QList<LocalReminder>& out);

} // namespace calendarfolder

#pragma once

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/ReadReport.h"

// One calendar file's events and to-dos, from its bytes.
namespace calendarfolder {

class ReadBudget;
class ZoneCache;

// The occurrences of the file's events that overlap [from, to), added to
// `out` in file order; at most `maxOccurrences` of each event and
// `maxEvents` in all. The zones the file defines are worked out once a read
// in `zones`. True when events were left out for `maxEvents`; whether the
// budget cut the file is the budget's to tell.
bool readFileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences, qsizetype maxEvents, ReadBudget& budget,
    ZoneCache& zones, QList<GoogleCalendarEvent>& out, FileNotes& notes);

// The file's open to-dos, at most `maxReminders`: past that the soonest due
// are kept. Added to `out` in due-date order (those without one last, ties
// in file order); how many were left out for it.
qsizetype readFileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName,
    qsizetype maxReminders, ReadBudget& budget, ZoneCache& zones, QList<LocalReminder>& out, FileNotes& notes);

} // namespace calendarfolder

#pragma once

#include "model/GoogleCalendarEvent.h"

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <optional>

class QThreadPool;

Q_DECLARE_LOGGING_CATEGORY(lcCalendars)

// One calendar of the local calendar folder: a sub-folder of .ics files in
// the vdir layout (vdirsyncer, khal, todoman), with optional "displayname"
// and "color" files beside them.
struct LocalCalendar {
    // The sub-folder's name; stable for as long as the folder is.
    QString id;
    // The "displayname" file, or the folder's name when there is none.
    QString title;
    // "#" and six upper-case hexadecimal digits; absent when the "color"
    // file is missing or unreadable.
    std::optional<QString> color;

    friend bool operator==(const LocalCalendar&, const LocalCalendar&) = default;
};

// One open to-do (a VTODO without COMPLETED) of the local calendar folder.
struct LocalReminder {
    // The to-do's UID, or its file's name when it has none.
    QString id;
    std::optional<QString> title;
    // DUE as an instant; a date alone is its local midnight.
    std::optional<QDateTime> due;
    QString calendarId;

    friend bool operator==(const LocalReminder&, const LocalReminder&) = default;
};

// Reads the local calendar folder with libical. Blocking file work: call it
// off the main thread. A file that does not parse, an event without a start
// and anything unreadable is skipped; the rest of its calendar still counts.
// Only regular files inside the folder are read, never through a symbolic
// link (a link is logged and skipped), and each up to a size limit.
namespace calendarfolder {

// What reading the folder may cost, whatever its files hold.
struct Limits {
    // Larger .ics files are skipped (and logged).
    qint64 maxFileBytes = 4 * 1024 * 1024;
    // Occurrences of one event listed per day of the window; a rule with
    // more (every second, say) is cut there and logged.
    int maxOccurrencesPerDay = 96;
    // Events (or to-dos) listed from one file and from one read: far above
    // any real day, low enough that what a read keeps stays small whatever
    // the folder holds. Past either the rest is left out, with one log line
    // for the read; files are read smallest first, so a few huge ones cannot
    // crowd out the others.
    qsizetype maxEventsPerFile = 2000;
    qsizetype maxEventsPerRead = 5000;
    // Work (steps: text scanned and parsed, periods and days of rules looked
    // at, occurrences made, zones' years worked out) and time of one file
    // and of one read. Each file may spend a fair part of what the read has
    // left, up to its own limit; past it the rest of that file is skipped,
    // with one log line naming it. Every file may spend its guarantee,
    // `guaranteedStepsPerFile` and `guaranteedStepsPerByte` for each of its
    // bytes, whatever the read has spent, and time counts only past it:
    // costly files cannot keep the others out, nor a busy machine cut a
    // plain file; a big file of plain events is read whole, and thousands of
    // tiny costly ones cost no more together than their bytes. A file's
    // limit is the larger of `maxStepsPerFile` and its guarantee.
    qint64 maxStepsPerFile = 400000;
    qint64 maxMillisecondsPerFile = 400;
    qint64 maxStepsPerRead = 1500000;
    qint64 maxMillisecondsPerRead = 1200;
    qint64 guaranteedStepsPerFile = 1000;
    qint64 guaranteedStepsPerByte = 2;
};

// Why the folder, or a calendar's folder in it, cannot be read at all.
struct FolderProblem {
    enum class Kind { missing, notAFolder, unreadable };
    Kind kind = Kind::missing;
    // The system's reason, for an unreadable one.
    QString reason;
    // The calendar's folder that cannot be read; empty for the folder itself.
    QString calendarFolder;
};

// Nothing when `root` is a folder that can be listed. A calendar's folder
// that cannot be is no problem of the whole: events() tells of it.
std::optional<FolderProblem> folderProblem(const QString& root);

// The problem of the folder itself among those a read gave, if any: then
// nothing was read.
std::optional<FolderProblem> folderItself(const QList<FolderProblem>& problems);

// The one thread the folder is read on: reads wait for each other, and none
// takes a thread of the global pool, where outside answers are parsed. When
// the app quits, the read under way is abandoned and those waiting dropped.
QThreadPool& readerThread();

// Stops every read under way and to come at its next step: they end at
// once, logging nothing. For quitting.
void cancelReads();
bool readsCancelled();

// The sub-folders of `root` in name order, also those that cannot be read.
QList<LocalCalendar> calendars(const QString& root);

// The events of the given calendars (all when `calendarIDs` is empty) that
// overlap [from, to), recurrences expanded (RRULE, RDATE, EXDATE and
// overridden instances) and cancelled ones left out, sorted by start (ties
// keep file order). Ids are
// "apple-" and the event's UID. Files are read smallest first, so that what
// is left of the read's budget goes to the largest. A chosen calendar whose
// folder cannot be listed, at the start or by the end of the read, fails only
// itself: it is added to `unreadable` (when given) and the others are read.
// A folder that cannot be read itself is added there too, and nothing is.
QList<GoogleCalendarEvent> events(const QString& root, const QStringList& calendarIDs, const QDateTime& from,
    const QDateTime& to, const Limits& limits = {}, QList<FolderProblem>* unreadable = nullptr);

// Whether `a` is due before `b`; those without a due date last.
bool byDueDate(const LocalReminder& a, const LocalReminder& b);

// Every open to-do of every calendar, sorted by due date (those without one
// last, ties keep file order); calendars that cannot be listed as events().
QList<LocalReminder> incompleteReminders(
    const QString& root, const Limits& limits = {}, QList<FolderProblem>* unreadable = nullptr);

// The events of one calendar file, given as its bytes, as events() lists
// those of a file named `fileName` in `calendar` (in file order, unsorted),
// within a read's budget of its own.
QList<GoogleCalendarEvent> fileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, const Limits& limits = {});

// The open to-dos of one calendar file, given as its bytes, in file order.
QList<LocalReminder> fileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName);

// The bytes of the regular file at `path`, opened without following a link,
// when it holds at most `maxBytes`; nothing (and a log line) otherwise.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// "#RRGGBB" upper-case from a colour text ("#rrggbb" or "#rrggbbaa"); nothing otherwise.
std::optional<QString> normalizedColor(const QString& text);

} // namespace calendarfolder

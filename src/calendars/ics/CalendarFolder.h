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
    // Larger .ics files are not read (and that is said): the bound keeps a
    // read's memory in hand, and is far above any calendar's export.
    qint64 maxFileBytes = 64 * 1024 * 1024;
    // Occurrences of one event listed per day of the window; a rule with
    // more (every second, say) is cut there and logged.
    int maxOccurrencesPerDay = 96;
    // Events (or to-dos) listed from one file, and from one read: far above
    // any real day, low enough that what a read keeps stays small whatever
    // the folder holds. The read's are shared out among the calendars read,
    // each keeping its share whatever the others hold (to-dos the soonest
    // due); a calendar that needs less leaves the rest to those after it.
    qsizetype maxEventsPerFile = 2000;
    qsizetype maxEventsPerRead = 5000;
    // Work (steps: text scanned and parsed, periods and days of rules looked
    // at, occurrences made) and time, on the read's own clock: the reading
    // thread's time, so a busy machine slows a read but cuts no file; the
    // whole read ends at `maxMillisecondsPerRead`. Calendars, then each
    // calendar's files, smallest first, each get their part of what is left
    // in proportion to their bytes (and `weightBytesPerFile` more a file):
    // no costly file can take another's part. Every file may first spend its
    // guarantee, `guaranteedStepsPerFile` and `guaranteedStepsPerByte` for
    // each of its bytes, within its part: no ordinary file needs more. Work
    // on zones (a definition read, a year of its rules worked out) is done
    // once a read for all the files that use them, from an allowance of its
    // own, not from the part of the file that needs it first. Files that
    // needed more are read again, from the start, once the others of their
    // calendar were, smallest first, each with at least twice its first part
    // while the calendar's time lasts (at most `maxStepsPerFile` steps and
    // `maxMillisecondsPerFile`); past that the rest of the file is skipped,
    // and said.
    qint64 guaranteedStepsPerFile = 1000;
    qint64 guaranteedStepsPerByte = 2;
    qint64 weightBytesPerFile = 16 * 1024;
    qint64 zoneStepsPerRead = 4'000'000;
    qint64 zoneMillisecondsPerRead = 250;
    qint64 maxStepsPerFile = 400'000;
    qint64 maxMillisecondsPerFile = 400;
    qint64 maxMillisecondsPerRead = 2000;
    // A bound on the wall clock besides (0: none): on a machine so busy that
    // the thread's own time runs slow, the read still ends there, what it
    // had not read yet said as cut. The app's reads have it (forApp()).
    qint64 maxWallMillisecondsPerRead = 0;

    // What the app's own reads may cost: files up to `maxFileBytes`, and the
    // whole read within 3 s of the wall clock, however busy the machine.
    static Limits forApp(qint64 maxFileBytes);
};

// What a read left out of one calendar, to be said on its line.
struct LeftOut {
    QString calendarId;
    // Files larger than the bound, not read.
    int largeFiles = 0;
    // Files whose rest needed more work than the read allows.
    int cutFiles = 0;
    // Events (or to-dos) past the calendar's share of what a read lists.
    bool capped = false;
    // Zones whose events were skipped: the file's definition could not be
    // used and the system has no zone of that name.
    QStringList zones;
    // Events (or to-dos, zones) too long to read, and repeat rules that
    // could not be read.
    int unreadable = 0;

    bool isEmpty() const { return largeFiles == 0 && cutFiles == 0 && !capped && zones.isEmpty() && unreadable == 0; }
    friend bool operator==(const LeftOut&, const LeftOut&) = default;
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
// keep calendar and file order). Ids are "apple-" and the event's UID.
// Calendars are read smallest first, each its files smallest first. A
// chosen calendar whose folder cannot be listed (or is gone), at the start
// or by the end of the read, fails only itself: it is added to `unreadable`
// (when given) and the others are read. A folder that cannot be read itself
// is added there too, and nothing is. What the read left out of a calendar
// is added to `leftOut`, one entry a calendar in calendar order.
QList<GoogleCalendarEvent> events(const QString& root, const QStringList& calendarIDs, const QDateTime& from,
    const QDateTime& to, const Limits& limits = {}, QList<FolderProblem>* unreadable = nullptr,
    QList<LeftOut>* leftOut = nullptr);

// Whether `a` is due before `b`; those without a due date last.
bool byDueDate(const LocalReminder& a, const LocalReminder& b);

// Every open to-do of every calendar, sorted by due date (those without one
// last, ties keep calendar and file order); calendars that cannot be listed
// and what was left out as events(). Past a cap the soonest due are kept.
QList<LocalReminder> incompleteReminders(const QString& root, const Limits& limits = {},
    QList<FolderProblem>* unreadable = nullptr, QList<LeftOut>* leftOut = nullptr);

// The events of one calendar file, given as its bytes, as events() lists
// those of a file named `fileName` in `calendar` (in file order, unsorted),
// as a read of that file alone.
QList<GoogleCalendarEvent> fileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, const Limits& limits = {});

// The open to-dos of one calendar file, given as its bytes, in file order.
QList<LocalReminder> fileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName);

// Why a file could not be read.
enum class FileProblem { none, tooLarge, unreadable };

// The bytes of the regular file at `path`, opened without following a link,
// when it holds at most `maxBytes`; nothing (and a log line naming the file
// and `calendarId`, when given) otherwise, and why in `problem`.
std::optional<QByteArray> readRegularFile(
    const QString& path, qint64 maxBytes, const QString& calendarId = {}, FileProblem* problem = nullptr);

// "#RRGGBB" upper-case from a colour text ("#rrggbb" or "#rrggbbaa"); nothing otherwise.
std::optional<QString> normalizedColor(const QString& text);

} // namespace calendarfolder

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
    // Work, in steps (units of work of bounded time: text scanned and
    // parsed, periods and days of rules looked at, occurrences made),
    // counted the same on every machine: no clock cuts a read, and a slow
    // disk, a busy or slow processor or memory given back only make it take
    // longer. Every file may spend what its own bytes justify, its
    // guarantee: `guaranteedStepsPerFile`, `guaranteedStepsPerByte` for each
    // of its bytes and `guaranteedStepsPerZoneByte` more for each byte of
    // the zones it defines, far more than any ordinary calendar file needs,
    // so such a file is always read whole, whatever is beside it. Work on zones
    // (a definition read, a year of its rules worked out) is done once a
    // read for all the files that use them, from `zoneStepsPerRead`; past
    // that it is the file's own. Work past a file's guarantee comes from
    // `extraStepsPerRead`: calendars smallest first each get a part of what
    // is left alike, and each file of a calendar, smallest first, a part of
    // its calendar's alike; what one leaves goes to those after it. Past
    // that the rest of the file is skipped, and said.
    qint64 guaranteedStepsPerFile = 4000;
    qint64 guaranteedStepsPerByte = 2;
    qint64 guaranteedStepsPerZoneByte = 8;
    qint64 zoneStepsPerRead = 4'000'000;
    qint64 extraStepsPerRead = 10'000'000;

    // What the app's own reads may cost: files up to `maxFileBytes`.
    static Limits forApp(qint64 maxFileBytes);
};

// Why a file could not be opened or read: the system's reason, or one of
// the reader's own refusals.
struct FileFailure {
    enum class Kind { system, link, notAFile };
    Kind kind = Kind::system;
    // The system's reason, in its words.
    QString reason;

    friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

// What a read left out of one calendar, to be said on its line.
struct LeftOut {
    QString calendarId;
    // Files larger than the bound, not read.
    int largeFiles = 0;
    // Files that could not be opened or read (gone, refused, failing), and
    // why: each reason once, in the order met, the first few.
    int unreadFiles = 0;
    QList<FileFailure> failures;
    // Files whose rest needed more work than their size allows and the
    // read's extra allowance gave them.
    int cutFiles = 0;
    // Events (or to-dos) past the calendar's share of what a read lists.
    bool capped = false;
    // Zones whose events were skipped: the file's definition could not be
    // used and the system has no zone of that name.
    QStringList zones;
    // Events (or to-dos, zones) too long to read, and repeat rules that
    // could not be read.
    int unreadable = 0;

    bool isEmpty() const
    {
        return largeFiles == 0 && unreadFiles == 0 && cutFiles == 0 && !capped && zones.isEmpty() && unreadable == 0;
    }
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

// Why a file could not be read: too large (`size` its size), or failed.
struct FileProblem {
    bool tooLarge = false;
    qint64 size = 0;
    FileFailure failure;
};

// The bytes of the regular file at `path`, opened without following a link,
// when it holds at most `maxBytes`; nothing otherwise, and why in `problem`
// (nothing either when reads were cancelled).
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, FileProblem* problem = nullptr);

// "#RRGGBB" upper-case from a colour text ("#rrggbb" or "#rrggbbaa"); nothing otherwise.
std::optional<QString> normalizedColor(const QString& text);

} // namespace calendarfolder

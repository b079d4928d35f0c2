#pragma once

#include "calendars/ics/CalendarFolder.h"

#include <functional>

// Reading the files of a folder's calendars within the read's limits.
namespace calendarfolder {

class ReadBudget;
class ZoneCache;
struct FileNotes;

// One file of a read: given as its bytes, or read from its calendar's folder.
struct FileSource {
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> bytes;
};

// One calendar of a read and its files, in name order.
struct CalendarSource {
    LocalCalendar calendar;
    QString folder;
    QList<FileSource> files;
};

// How one file's items are read.
template <typename Item> struct Reading {
    // Reads `bytes` of `fileName` in `calendar` into `out`, at most `room`;
    // how many were left out for it (at least 1 when some were, when that
    // is not known).
    std::function<qsizetype(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
        qsizetype room, ReadBudget&, ZoneCache&, QList<Item>& out, FileNotes&)>
        read;
    // What is listed, for the log: "events", "to-dos".
    QString what;
};

// Why a file could not be read, as the log says it.
QString failureText(const FileFailure& failure);

// Reads the calendars, each with its share of the caps and every file with
// its guarantee, then what needed more with the read's extra allowance (see
// Limits); says in one log line a calendar what it left out, and adds that
// to `leftOut`. The items come back in calendar and file order (to-dos the
// soonest due first); nothing when the read was stopped.
template <typename Item>
std::optional<QList<QList<QList<Item>>>> readCalendars(
    const QList<CalendarSource>& sources, const Limits& limits, const Reading<Item>& reading, QList<LeftOut>* leftOut);

extern template std::optional<QList<QList<QList<GoogleCalendarEvent>>>> readCalendars(
    const QList<CalendarSource>&, const Limits&, const Reading<GoogleCalendarEvent>&, QList<LeftOut>*);
extern template std::optional<QList<QList<QList<LocalReminder>>>> readCalendars(
    const QList<CalendarSource>&, const Limits&, const Reading<LocalReminder>&, QList<LeftOut>*);

} // namespace calendarfolder

// An .ics file in a calendar of the local calendar folder, read for a day's
// events (recurrences expanded) and for open to-dos; the calendar's
// "displayname" and "color" files are read from the same bytes.
#include "FuzzSupport.h"
#include "calendars/apple/CalendarFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("home"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/work"));
    const QByteArray input = fuzz::bytes(data, size);
    if (!writeFile(folder + QStringLiteral("/work/event.ics"), input)
        || !writeFile(folder + QStringLiteral("/work/displayname"), input.left(64))
        || !writeFile(folder + QStringLiteral("/work/color"), input.left(16)))
        return 0;
    const QTimeZone zone("Europe/Berlin");
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), zone);
    (void)calendarfolder::calendars(folder);
    (void)calendarfolder::events(folder, {}, from, from.addDays(7));
    (void)calendarfolder::incompleteReminders(folder);
    return 0;
}

// An .ics file of a calendar in the local calendar folder, read for a week's
// events (recurrences expanded) and for open to-dos, straight from its
// bytes; the first bytes also as the calendar's "color" file.
#include "FuzzSupport.h"
#include "calendars/ics/CalendarFolder.h"

#include <QTimeZone>

namespace {

const LocalCalendar& calendar()
{
    static const LocalCalendar work { QStringLiteral("work"), QStringLiteral("Work"), std::nullopt };
    return work;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    // libical keeps its scratch buffers in a ring of 2,500 and frees one only
    // when the ring is full: until then every run would look like a leak to
    // libFuzzer, which then scans the heap. Each rule walked takes one.
    QByteArray events;
    for (int i = 0; i < 2600; ++i)
        events += "BEGIN:VEVENT\r\nUID:w" + QByteArray::number(i)
            + "\r\nDTSTART:20260302T090000Z\r\nRRULE:FREQ=DAILY;COUNT=2\r\nEND:VEVENT\r\n";
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
    (void)calendarfolder::fileEvents("BEGIN:VCALENDAR\r\n" + events + "END:VCALENDAR\r\n", calendar(),
        QStringLiteral("warm.ics"), from, from.addDays(1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libical reads up to the first zero byte, as it does a file's text.
    const QByteArray input = fuzz::bytes(data, size);
    static const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), QTimeZone("Europe/Berlin"));
    (void)calendarfolder::normalizedColor(QString::fromUtf8(input.left(16)));
    // A smaller budget than the app's: costly rules and zones are cut sooner, each run stays quick.
    calendarfolder::Limits limits;
    limits.maxStepsPerFile = 5000;
    limits.guaranteedStepsPerByte = 0;
    limits.zoneStepsPerRead = 5000;
    (void)calendarfolder::fileEvents(input, calendar(), QStringLiteral("event.ics"), from, from.addDays(7), limits);
    (void)calendarfolder::fileReminders(input, calendar().id, QStringLiteral("event.ics"));
    return 0;
}

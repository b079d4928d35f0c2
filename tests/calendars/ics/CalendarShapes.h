#pragma once

// Calendar files shaped as the tools people keep calendars with write them,
// made here rather than kept as data: a folder of one event per file as
// CalDAV sync tools store them (each file a calendar of its own, with the
// zone it uses), a whole calendar exported as one file, plain files of one
// event, and costly ones (ranges of overrides, long lists of excluded
// dates). Titles hold no character a calendar file escapes, so that an
// independent reader of the text lists them as they are.

#include <QByteArray>
#include <QByteArrayList>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTime>
#include <functional>

namespace calendarshapes {

// The day shown: a Tuesday, on Berlin time.
inline const QDate kShownDay(2024, 3, 12);

inline QByteArray calendarText(
    const QByteArray& body, const QByteArray& prodid = "-//Example Corp//Calendar Sync 4.6//EN")
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:" + prodid + "\r\nCALSCALE:GREGORIAN\r\n" + body
        + "END:VCALENDAR\r\n";
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray wallText(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1(); }
inline QByteArray dateText(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")).toLatin1(); }

// The zones events are kept in, each as calendar programs define it: the
// rules in force since before these files' first events.
inline const QByteArrayList kZones { "Europe/Berlin", "America/New_York", "Asia/Tokyo", "Europe/London",
    "Australia/Sydney" };

inline QByteArray zoneDefinition(const QByteArray& tzid)
{
    const auto observance = [](const QByteArray& kind, const QByteArray& from, const QByteArray& to,
                                const QByteArray& name, const QByteArray& start, const QByteArray& rule) {
        return "BEGIN:" + kind + "\r\nTZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to + "\r\nTZNAME:" + name
            + "\r\nDTSTART:" + start + "\r\n" + (rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n")
            + "END:" + kind + "\r\n";
    };
    QByteArray body;
    if (tzid == "Europe/Berlin")
        body = observance("DAYLIGHT", "+0100", "+0200", "CEST", "19700329T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU")
            + observance("STANDARD", "+0200", "+0100", "CET", "19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    else if (tzid == "Europe/London")
        body = observance("DAYLIGHT", "+0000", "+0100", "BST", "19810329T010000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU")
            + observance("STANDARD", "+0100", "+0000", "GMT", "19961027T020000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    else if (tzid == "America/New_York")
        body = observance("DAYLIGHT", "-0500", "-0400", "EDT", "20070311T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=2SU")
            + observance("STANDARD", "-0400", "-0500", "EST", "20071104T020000", "FREQ=YEARLY;BYMONTH=11;BYDAY=1SU");
    else if (tzid == "Australia/Sydney")
        body = observance("STANDARD", "+1100", "+1000", "AEST", "20080406T030000", "FREQ=YEARLY;BYMONTH=4;BYDAY=1SU")
            + observance("DAYLIGHT", "+1000", "+1100", "AEDT", "20081005T020000", "FREQ=YEARLY;BYMONTH=10;BYDAY=1SU");
    else
        body = observance("STANDARD", "+0900", "+0900", "JST", "19700101T000000", {});
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\nX-LIC-LOCATION:" + tzid + "\r\n" + body + "END:VTIMEZONE\r\n";
}

// A UID as CalDAV clients make them, from a number.
inline QByteArray uidOf(const QByteArray& prefix, int i)
{
    const quint32 a = quint32(i) * 2654435761u;
    const quint32 b = quint32(i) * 40503u + 12345u;
    return QByteArray::number(a, 16).rightJustified(8, '0') + "-" + prefix + "-4c1e-"
        + QByteArray::number(b % 65536, 16).rightJustified(4, '0') + "-"
        + QByteArray::number(quint64(i) * 7919u + 1000000000u, 16).rightJustified(12, '0');
}

// The lines CalDAV clients write around an event's own.
inline QByteArray eventHead(const QByteArray& uid)
{
    return "BEGIN:VEVENT\r\nCREATED:20230110T091500Z\r\nDTSTAMP:20240301T101500Z\r\nLAST-MODIFIED:20240301T101500Z\r\n"
           "SEQUENCE:2\r\nUID:"
        + uid + "\r\n";
}

// A timed occurrence's start and end on a zone's clock.
inline QByteArray timedSpan(const QByteArray& tzid, const QDateTime& start, int minutes)
{
    return "DTSTART;TZID=" + tzid + ":" + wallText(start) + "\r\nDTEND;TZID=" + tzid + ":"
        + wallText(start.addSecs(qint64(minutes) * 60)) + "\r\n";
}

// The first date on or after `from` with the weekday `weekday` (1 Monday).
inline QDate onWeekday(const QDate& from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); }

// The i-th file of a folder of one event per file, as CalDAV sync tools
// (vdirsyncer and the like) store them: a calendar of its own holding the
// zone its event is in. With `weeklyOnTheDay`, a weekly meeting on the
// shown day's weekday in Berlin since a date of the last five years.
// Otherwise a mix in five zones: weekly series (most ended, some with an
// excluded or a moved occurrence in the same file), monthly ones by date
// and by weekday, daily ones counted, all-day events and single ones, a
// few of them on the shown day.
inline QByteArray perEventFile(int i, bool weeklyOnTheDay)
{
    const QByteArray uid = uidOf("7a2b", i);
    const QByteArray number = QByteArray::number(i);
    const QTime time = QTime(7, 0).addSecs(qint64((i * 37) % 660 / 15 * 15) * 60);
    const int minutes = 15 * (1 + i % 6);
    if (weeklyOnTheDay) {
        const QDate first = onWeekday(QDate(2019, 1, 1).addDays((i * 53) % 1800), 2);
        return calendarText(zoneDefinition("Europe/Berlin") + eventHead(uid)
            + timedSpan("Europe/Berlin", QDateTime(first, time), minutes) + "STATUS:CONFIRMED\r\nSUMMARY:Weekly "
            + number + "\r\nRRULE:FREQ=WEEKLY;BYDAY=TU\r\nEND:VEVENT\r\n");
    }
    const QByteArray tzid = kZones.at(i % kZones.size());
    const QByteArray head = eventHead(uid);
    QByteArray event;
    QByteArray extra;
    static const char* const days[] = { "MO", "TU", "WE", "TH", "FR" };
    // Most series have ended, as a calendar kept for years holds them.
    const bool ongoing = i % 25 < 2;
    switch (i % 10) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const int weekday = 1 + (i / 10) % 5;
        const QDate first = onWeekday(QDate(2019, 1, 1).addDays((i * 31) % 1900), weekday);
        QByteArray rule = QByteArray("FREQ=WEEKLY;BYDAY=") + days[weekday - 1];
        if (!ongoing)
            rule += ";UNTIL=" + dateText(first.addDays(90 + i % 400)) + "T230000Z";
        else if (i % 11 == 0)
            rule = "FREQ=WEEKLY;INTERVAL=2;BYDAY=" + QByteArray(days[weekday - 1]);
        event = head + timedSpan(tzid, QDateTime(first, time), minutes) + "SUMMARY:Series " + number
            + "\r\nRRULE:" + rule + "\r\n";
        // The occurrence of the shown day's week, excluded or moved an hour on.
        const QDate week = kShownDay.addDays(weekday - kShownDay.dayOfWeek());
        if (first <= week && ongoing && i % 11 != 0) {
            if (i % 3 == 1)
                event += "EXDATE;TZID=" + tzid + ":" + wallText(QDateTime(week, time)) + "\r\n";
            else if (i % 3 == 2)
                extra = eventHead(uid) + "RECURRENCE-ID;TZID=" + tzid + ":" + wallText(QDateTime(week, time)) + "\r\n"
                    + timedSpan(tzid, QDateTime(week, time.addSecs(3600)), minutes) + "SUMMARY:Series " + number
                    + " moved\r\nEND:VEVENT\r\n";
        }
        break;
    }
    case 4:
        event = head + timedSpan(tzid, QDateTime(QDate(2020 + i % 5, 1 + i % 12, 12), time), minutes)
            + "SUMMARY:Monthly " + number + "\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=12" + (ongoing ? "" : ";COUNT=12")
            + "\r\n";
        break;
    case 5:
        event = head + timedSpan(tzid, QDateTime(QDate(2021 + i % 4, 6, 8), time), minutes) + "SUMMARY:Second Tuesday "
            + number + "\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU" + (ongoing ? "" : ";COUNT=10") + "\r\n";
        break;
    case 6:
        event = head + timedSpan(tzid, QDateTime(kShownDay.addDays(-(i % 400)), time), minutes) + "SUMMARY:Daily "
            + number + "\r\nRRULE:FREQ=DAILY;COUNT=" + QByteArray::number(5 + i % 20) + "\r\n";
        break;
    case 7: {
        const QDate date = kShownDay.addDays(i % 200 - 100);
        event = head + "DTSTART;VALUE=DATE:" + dateText(date) + "\r\nDTEND;VALUE=DATE:"
            + dateText(date.addDays(1 + i % 3)) + "\r\nSUMMARY:All day " + number + "\r\nTRANSP:TRANSPARENT\r\n";
        break;
    }
    default: {
        const QDate date = i % 40 == 8 ? kShownDay : kShownDay.addDays((i * 7) % 700 - 350);
        event = head + timedSpan(tzid, QDateTime(date, time), minutes) + "SUMMARY:Single " + number + "\r\n";
        break;
    }
    }
    return calendarText(zoneDefinition(tzid) + event + "STATUS:CONFIRMED\r\nEND:VEVENT\r\n" + extra);
}

// Writes `count` files of perEventFile() into `folder`, each named by its UID.
inline bool writePerEventFolder(const QString& folder, int count, bool weeklyOnTheDay)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i)
        if (!writeFile(folder + u'/' + QString::fromLatin1(uidOf("7a2b", i)) + QStringLiteral(".ics"),
                perEventFile(i, weeklyOnTheDay)))
            return false;
    return true;
}

// A whole calendar of `count` events over the ten years to the end of
// 2024, exported as one file as calendar programs write it (some 800 bytes
// an event): the zones it uses defined once at the top, every event with
// its description, place, organizer and guests, a third with an alarm.
// Most are single meetings on weekdays; 28 of a hundred are series
// (weekly, every other week, monthly by date and by weekday, yearly, daily
// to a count), many of them ended, some with excluded dates and some with
// moved or cancelled occurrences on the shown day's week. `prefix` keeps
// the UIDs of calendars apart.
inline QByteArray exportCalendar(int count, const QByteArray& prefix = "e0")
{
    QByteArray events;
    events.reserve(qsizetype(count) * 820);
    const QDate first(2015, 1, 5);
    const QByteArray description
        = "DESCRIPTION:Agenda: the figures of the quarter and the open points from last time. Notes and\r\n  "
          "slides are in the shared folder of the team. Join by phone: +49 30 1234567 (code 4711).\r\n";
    int recurring = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray uid = uidOf(prefix, i) + "@calendar.example.com";
        const QByteArray number = QByteArray::number(i);
        const QByteArray tzid = i % 10 == 9 ? "America/New_York" : "Europe/Berlin";
        const QTime time = QTime(7, 0).addSecs(qint64((i * 37) % 660 / 5 * 5) * 60);
        const int minutes = 15 * (1 + i % 8);
        QDate date = first.addDays((i * 131) % 3640);
        // Meetings fall on weekdays.
        if (date.dayOfWeek() > 5)
            date = date.addDays(8 - date.dayOfWeek());
        QByteArray title = "Meeting " + number;
        QByteArray rule;
        QByteArray more;
        QByteArray extra;
        if (i * 28 / 100 != (i + 1) * 28 / 100) {
            const int r = recurring++;
            title = "Series " + number;
            // Most series end within a year or two of their start, as meetings do.
            switch (r % 8) {
            case 0: {
                const int weekday = 1 + (r / 8 + r / 80) % 5;
                date = onWeekday(date, weekday);
                rule = "FREQ=WEEKLY;BYDAY=" + QByteArray("MO,TU,WE,TH,FR").mid(3 * (weekday - 1), 2);
                if (r % 80 != 0)
                    rule += ";COUNT=" + QByteArray::number(10 + r % 40);
                break;
            }
            case 1:
                date = onWeekday(date, 2);
                rule = "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;UNTIL=" + dateText(date.addYears(1)) + "T230000Z";
                break;
            case 2:
                rule = "FREQ=WEEKLY;BYDAY=MO,WE,FR;UNTIL=" + dateText(date.addMonths(8)) + "T230000Z";
                break;
            case 3:
                rule = "FREQ=MONTHLY;COUNT=12;BYMONTHDAY=" + QByteArray::number(date.day());
                break;
            case 4:
                rule = "FREQ=MONTHLY;COUNT=12;BYDAY=" + QByteArray::number(1 + r % 4) + "TU";
                break;
            case 5:
                rule = "FREQ=YEARLY";
                break;
            case 6:
                rule = "FREQ=DAILY;COUNT=" + QByteArray::number(5 + r % 30);
                break;
            default:
                date = onWeekday(date, 2);
                rule = "FREQ=WEEKLY;BYDAY=TU;COUNT=" + QByteArray::number(10 + r % 50);
                break;
            }
            if (r % 5 == 0)
                more = "EXDATE;TZID=" + tzid + ":" + wallText(QDateTime(date.addDays(28), time)) + "\r\n";
            // The shown day's occurrence of a weekly Tuesday series moved, or cancelled.
            if (r % 80 == 0 && rule.endsWith("TU") && date < kShownDay) {
                const QDateTime original(kShownDay, time);
                extra = eventHead(uid) + "RECURRENCE-ID;TZID=" + tzid + ":" + wallText(original) + "\r\n"
                    + (r % 160 == 0
                            ? timedSpan(tzid, original.addSecs(5400), minutes) + "SUMMARY:" + title + " moved\r\n"
                            : timedSpan(tzid, original, minutes) + "SUMMARY:" + title + "\r\nSTATUS:CANCELLED\r\n")
                    + "END:VEVENT\r\n";
            }
        } else if (i % 1000 == 500) {
            // A few single meetings on the shown day.
            date = kShownDay;
        }
        QByteArray event = eventHead(uid) + timedSpan(tzid, QDateTime(date, time), minutes);
        if (!rule.isEmpty())
            event += "RRULE:" + rule + "\r\n" + more;
        event += "SUMMARY:" + title + "\r\nLOCATION:Room " + QByteArray::number(i % 40) + " second floor\r\n"
            + description
            + "ORGANIZER;CN=Robin Example:mailto:robin@example.com\r\n"
              "ATTENDEE;CN=Sam Example;PARTSTAT=ACCEPTED;ROLE=REQ-PARTICIPANT:mailto:sam@example.com\r\n"
              "ATTENDEE;CN=Kim Example;PARTSTAT=NEEDS-ACTION;ROLE=OPT-PARTICIPANT:mailto:kim@example.com\r\n"
              "CLASS:PUBLIC\r\nSTATUS:CONFIRMED\r\nTRANSP:OPAQUE\r\n";
        if (i % 3 == 0)
            event += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n";
        events += event + "END:VEVENT\r\n" + extra;
    }
    return calendarText(zoneDefinition("Europe/Berlin") + zoneDefinition("America/New_York") + events,
        "-//Example Corp//Calendar Export 2.0//EN");
}

// Events made by `event` (given their number) up to `bytes` in all.
inline QByteArray eventsUpTo(qsizetype bytes, const std::function<QByteArray(int)>& event)
{
    QByteArray body;
    const qsizetype frame = calendarText({}).size();
    for (int i = 0;; ++i) {
        const QByteArray next = event(i);
        if (frame + body.size() + next.size() > bytes)
            break;
        body += next;
    }
    return calendarText(body);
}

// One of twenty plain files, each with one event on the shown day: at a
// time of a zone the file defines, in UTC, on the local clock every day, or
// all day.
inline QByteArray ordinaryFile(int i)
{
    const QByteArray hour = QByteArray::number(8 + i / 2).rightJustified(2, '0');
    QByteArray zones;
    QByteArray times;
    switch (i % 4) {
    case 0:
        zones = zoneDefinition("Europe/Berlin");
        times = "DTSTART;TZID=Europe/Berlin:20240305T" + hour + "0000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU\r\n";
        break;
    case 1:
        times = "DTSTART:20240312T" + hour + "1500Z\r\nDTEND:20240312T" + hour + "4500Z\r\n";
        break;
    case 2:
        times = "DTSTART:20240301T" + hour + "0000\r\nRRULE:FREQ=DAILY;COUNT=30\r\n";
        break;
    default:
        times = "DTSTART;VALUE=DATE:20240312\r\n";
        break;
    }
    return calendarText(zones + "BEGIN:VEVENT\r\nUID:ordinary-" + QByteArray::number(i)
        + "\r\nDTSTAMP:20240301T101500Z\r\n" + times + "SUMMARY:Ordinary " + QByteArray::number(i)
        + "\r\nEND:VEVENT\r\n");
}

// A series of the UID "ranged" and overrides of it from an occurrence on,
// one a minute from 2024-03-01, each moving its occurrences 1,000 years
// back (so every later one is looked at); with `seriesEach`, as many series
// of that UID as overrides, each once in 1990, else one series every minute.
inline QByteArray rangedFile(qsizetype bytes, bool seriesEach)
{
    const QDateTime first(QDate(2024, 3, 1), QTime(0, 0));
    const QByteArray everyMinute = "BEGIN:VEVENT\r\nUID:ranged\r\nDTSTART;TZID=Europe/Berlin:" + wallText(first)
        + "\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Ranged\r\nEND:VEVENT\r\n";
    const QByteArray once = "BEGIN:VEVENT\r\nUID:ranged\r\nDTSTART:19900101T000000Z\r\nRRULE:FREQ=YEARLY;COUNT=1\r\n"
                            "SUMMARY:Ranged\r\nEND:VEVENT\r\n";
    return eventsUpTo(bytes, [&](int i) {
        const QDateTime at = first.addSecs(qint64(i) * 60);
        const QByteArray series = seriesEach ? once : i == 0 ? everyMinute : QByteArray();
        return series
            + "BEGIN:VEVENT\r\nUID:ranged\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Berlin:" + wallText(at)
            + "\r\nDTSTART;TZID=Europe/Berlin:" + wallText(at.addYears(-1000)) + "\r\nSUMMARY:Moved\r\nEND:VEVENT\r\n";
    });
}

// Daily events in a zone the file defines, each excluding one date in each
// of thousands of far years (as many as one event may hold), up to `bytes`.
inline QByteArray excludedDatesFile(qsizetype bytes)
{
    QByteArray lines;
    for (int year = 2100; year < 9900; year += 4000) {
        QByteArrayList values;
        for (int y = year; y < year + 4000 && y < 9900; ++y)
            values << QByteArray::number(y) + "0312T090000";
        for (qsizetype at = 0; at < values.size(); at += 3000)
            lines += "EXDATE;TZID=Europe/Berlin:" + values.mid(at, 3000).join(',') + "\r\n";
    }
    return eventsUpTo(bytes, [&lines](int i) {
        return QByteArray(i == 0 ? zoneDefinition("Europe/Berlin") : QByteArray()) + "BEGIN:VEVENT\r\nUID:excluded-"
            + QByteArray::number(i) + "\r\nDTSTART;TZID=Europe/Berlin:20200101T090000\r\nRRULE:FREQ=DAILY\r\n" + lines
            + "SUMMARY:Excluded\r\nEND:VEVENT\r\n";
    });
}

} // namespace calendarshapes

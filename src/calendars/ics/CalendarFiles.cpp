#include "calendars/ics/CalendarFiles.h"

#include "calendars/ics/CalendarZones.h"
#include "calendars/ics/IcalText.h"
#include "calendars/ics/ReadBudget.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace calendarfolder {

namespace {

    // A little more than any offset change: rule dates are compared on the
    // event's clock first, then made instants.
    constexpr qint64 slack = 3 * 3600;

    // Steps of one occurrence made (its instant on the event's clock costs
    // a few lookups of the zone's offset), and of each component and
    // calendar looked at, read or not.
    constexpr qint64 stepsPerOccurrence = 32;
    constexpr qint64 stepsPerComponent = 8;

    // Occurrences are told apart by the date for all-day events, else by the instant.
    qint64 dateKey(qint64 wallTime)
    {
        return std::numeric_limits<qint64>::min() / 2 + wall::floorDiv(wallTime, wall::day);
    }

    QDate dateOf(qint64 wallTime) { return QDate::fromJulianDay(2440588 + wall::floorDiv(wallTime, wall::day)); }

    QString uidOr(icalcomponent* component, const QString& fileName)
    {
        const QString uid = text(ical().icalcomponent_get_uid(component));
        return uid.isEmpty() ? QFileInfo(fileName).completeBaseName() : uid;
    }

    bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
    {
        if (start == end)
            return start >= from && start < to;
        return start < to && end > from;
    }

    // The end a DURATION gives a start on a clock (RFC 5545 3.3.6): days and
    // weeks by the clock (a day is 23 or 25 hours across a change), the rest
    // exactly.
    qint64 endAfter(const Zone& clock, qint64 startWall, const icaldurationtype& d)
    {
        const qint64 sign = d.is_neg ? -1 : 1;
        const qint64 days = sign * (qint64(d.weeks) * 7 + d.days);
        const qint64 exact = sign * (qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + d.seconds);
        return clock.instantOf(startWall + days * wall::day) + exact;
    }

    // One file's events of one calendar (VCALENDAR) read into a window.
    class EventReader {
    public:
        EventReader(const LocalCalendar& calendar, const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences,
            ReadBudget& budget, ZoneTable& zones, QList<GoogleCalendarEvent>& out)
            : m_calendar(calendar)
            , m_from(from)
            , m_to(to)
            , m_maxOccurrences(maxOccurrences)
            , m_budget(budget)
            , m_zones(zones)
            , m_out(out)
        {
        }

        // The clock a time is on; nothing when its zone cannot be read.
        std::optional<Zone> clockOf(const IcalTime& t, const std::optional<Zone>& eventClock);
        // The occurrence an override stands for; nothing when unknown.
        std::optional<qint64> keyOf(const IcalTime& t, const std::optional<Zone>& eventClock = std::nullopt);
        void expand(icalcomponent* event, const QString& uid, const QSet<qint64>& overridden);

    private:
        const LocalCalendar& m_calendar;
        const QDateTime m_from;
        const QDateTime m_to;
        const qsizetype m_maxOccurrences;
        ReadBudget& m_budget;
        ZoneTable& m_zones;
        QList<GoogleCalendarEvent>& m_out;
    };

    std::optional<Zone> EventReader::clockOf(const IcalTime& t, const std::optional<Zone>& eventClock)
    {
        // A time without zone beside an event's is on the event's clock.
        return !t.isUtc && t.tzid.isEmpty() && eventClock ? eventClock : m_zones.zoneOf(t);
    }

    std::optional<qint64> EventReader::keyOf(const IcalTime& t, const std::optional<Zone>& eventClock)
    {
        if (t.isDate)
            return dateKey(t.wall);
        const std::optional<Zone> zone = clockOf(t, eventClock);
        if (!zone)
            return std::nullopt;
        return zone->instantOf(t.wall);
    }

    void EventReader::expand(icalcomponent* event, const QString& uid, const QSet<qint64>& overridden)
    {
        const std::optional<IcalTime> start
            = timeOf(ical().icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY));
        if (!start) {
            qCDebug(lcCalendars) << "[AppleCalendarManager] Skipped an event without a start in" << m_calendar.id;
            return;
        }
        const std::optional<Zone> zone = m_zones.zoneOf(*start);
        if (!zone)
            return;
        // All-day dates are on the local clock.
        const bool allDay = start->isDate;
        const Zone clock = allDay ? Zone::local() : *zone;
        const qint64 startInstant = clock.instantOf(start->wall);

        // The span of one occurrence: whole days for an all-day event, else
        // seconds; a DURATION's days are counted on each occurrence's clock.
        qint64 days = 1;
        qint64 seconds = 0;
        std::optional<icaldurationtype> nominal;
        icalproperty* dtendProperty = ical().icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
        icalproperty* durationProperty = ical().icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
        if (const std::optional<IcalTime> end = timeOf(dtendProperty)) {
            const std::optional<Zone> endClock = end->isDate ? std::optional(Zone::local()) : clockOf(*end, clock);
            std::optional<qint64> endInstant;
            if (endClock) {
                endInstant = endClock->instantOf(end->wall);
                // A start the clock skips is moved on, and its end with it:
                // both measured from where they would have been.
                if (const qint64 moved = clock.movedBy(start->wall); moved > 0)
                    *endInstant += moved - endClock->movedBy(end->wall);
            }
            if (allDay)
                days = std::max<qint64>(1, wall::floorDiv(end->wall - start->wall, wall::day));
            else if (endInstant && *endInstant >= startInstant)
                seconds = *endInstant - startInstant;
        } else if (durationProperty) {
            const icaldurationtype d = ical().icalvalue_get_duration(ical().icalproperty_get_value(durationProperty));
            const qint64 endInstant = endAfter(clock, start->wall, d);
            if (allDay)
                days = std::max<qint64>(1, (qint64(d.weeks) * 7 + d.days) * (d.is_neg ? -1 : 1));
            else if (endInstant >= startInstant)
                seconds = endInstant - startInstant;
            if (!allDay && (d.weeks != 0 || d.days != 0))
                nominal = d;
        }

        const QString id = QStringLiteral("apple-") + uid;
        const std::optional<QString> summary = optionalText(ical().icalcomponent_get_summary(event));
        qsizetype listed = 0;
        bool capped = false;
        // The overridden ones are looked up where they are: an event of many
        // overrides is read once, not copied for each event of its UID.
        QSet<qint64> excluded;
        QSet<qint64> seen;
        // One occurrence: its key, its start, its wall time on the event's
        // clock, and its end when not the event's span.
        const auto occurrence = [&](qint64 key, qint64 at, qint64 wallTime, std::optional<qint64> endAt) {
            if (overridden.contains(key) || excluded.contains(key) || seen.contains(key))
                return;
            seen.insert(key);
            QDateTime begin;
            QDateTime end;
            if (allDay) {
                const QDate date = dateOf(clock.wallAt(at));
                begin = QDateTime(date, QTime(0, 0));
                end = QDateTime(date.addDays(days), QTime(0, 0));
            } else {
                begin = QDateTime::fromSecsSinceEpoch(at);
                if (!endAt && nominal)
                    endAt = endAfter(clock, wallTime, *nominal);
                end = endAt ? QDateTime::fromSecsSinceEpoch(std::max(at, *endAt)) : begin.addSecs(seconds);
            }
            if (!overlaps(begin, end, m_from, m_to))
                return;
            if (listed >= m_maxOccurrences) {
                if (!capped)
                    qCWarning(lcCalendars).noquote() << QStringLiteral(
                        "[AppleCalendarManager] Listed only the first %1 occurrences of an event in %2")
                                                            .arg(m_maxOccurrences)
                                                            .arg(m_calendar.id);
                capped = true;
                return;
            }
            ++listed;
            GoogleCalendarEvent record;
            record.id = id;
            record.summary = summary;
            record.start = begin;
            record.end = end;
            record.calendarId = m_calendar.id;
            record.calendarName = m_calendar.title;
            record.calendarColor = m_calendar.color;
            m_out << record;
        };
        const auto at = [&](qint64 wallTime) {
            return allDay
                ? std::pair { dateKey(wallTime), clock.instantOf(wall::floorDiv(wallTime, wall::day) * wall::day) }
                : std::pair { clock.instantOf(wallTime), clock.instantOf(wallTime) };
        };

        const QList<icalproperty*> rrules = properties(event, ICAL_RRULE_PROPERTY);
        const QList<icalproperty*> rdates = properties(event, ICAL_RDATE_PROPERTY);
        const QList<icalproperty*> exdates = properties(event, ICAL_EXDATE_PROPERTY);
        if (rrules.isEmpty() && rdates.isEmpty()) {
            const auto [key, instant] = at(start->wall);
            occurrence(key, instant, start->wall, std::nullopt);
            return;
        }
        for (icalproperty* p : exdates) {
            if (!m_budget.spend(stepsPerOccurrence))
                return;
            if (const std::optional<IcalTime> t = timeOf(p))
                if (const std::optional<qint64> key = keyOf(*t, clock))
                    excluded.insert(allDay ? dateKey(t->isDate ? t->wall : clock.wallAt(*key)) : *key);
        }

        // The window on the event's clock, widened for offsets and the span.
        const qint64 fromInstant = m_from.toSecsSinceEpoch();
        const qint64 toInstant = m_to.toSecsSinceEpoch();
        const qint64 length = allDay ? days * wall::day : seconds;
        const qint64 low = clock.wallAt(fromInstant) - length - slack;
        const qint64 high = clock.wallAt(toInstant) + slack;
        for (icalproperty* p : rrules) {
            const icalrecurrencetype r = ical().icalvalue_get_recur(ical().icalproperty_get_value(p));
            std::optional<RecurrenceRule> rule = ruleOf(r);
            if (!rule)
                continue;
            if (const std::optional<IcalTime> until = timeOf(r.until, QString())) {
                if (until->isDate)
                    rule->until = until->wall + (allDay ? 0 : wall::day - 1);
                else if (!until->isUtc || allDay)
                    rule->until = until->wall;
                else
                    // An UNTIL in UTC is the event's clock then; one far off the window only bounds it.
                    rule->until
                        = clock.wallAt(std::clamp(until->wall, fromInstant - 2 * wall::day, toInstant + 2 * wall::day));
            }
            const Expansion expanded = expandRule(*rule, start->wall, low, high, m_budget, [&](qint64 wallTime) {
                if (!m_budget.spend(stepsPerOccurrence))
                    return false;
                const auto [key, instant] = at(wallTime);
                occurrence(key, instant, wallTime, std::nullopt);
                return !capped;
            });
            if (expanded == Expansion::outOfWork || m_budget.fileCut())
                return;
        }
        // The start itself is always an occurrence, whether or not a rule gives it.
        const auto [startKey, startAt] = at(start->wall);
        occurrence(startKey, startAt, start->wall, std::nullopt);
        for (icalproperty* p : rdates) {
            if (!m_budget.spend(stepsPerOccurrence))
                return;
            const icaldatetimeperiodtype d = ical().icalvalue_get_datetimeperiod(ical().icalproperty_get_value(p));
            const bool isPeriod = ical().icaltime_is_null_time(d.time);
            const std::optional<IcalTime> t = timeOf(isPeriod ? d.period.start : d.time, tzidOf(p));
            if (!t)
                continue;
            const std::optional<qint64> key = keyOf(*t, clock);
            if (!key)
                continue;
            if (allDay) {
                const qint64 dateWall = t->isDate ? t->wall : clock.wallAt(*key);
                const qint64 midnight = wall::floorDiv(dateWall, wall::day) * wall::day;
                occurrence(dateKey(dateWall), clock.instantOf(midnight), midnight, std::nullopt);
                continue;
            }
            const qint64 instant = t->isDate ? Zone::local().instantOf(t->wall) : *key;
            std::optional<qint64> endAt;
            if (isPeriod) {
                if (const std::optional<IcalTime> end = timeOf(d.period.end, tzidOf(p)))
                    endAt = keyOf(*end, clock);
                else
                    endAt = instant + ical().icaldurationtype_as_int(d.period.duration);
            }
            occurrence(instant, instant, clock.wallAt(instant), endAt);
        }
    }

    // The components of one calendar (VCALENDAR) of a file, by kind.
    struct CalendarParts {
        QList<const ComponentText*> zones;
        QList<const ComponentText*> items;
    };

    // Calls `read` with each calendar of the file in turn, while the budget
    // lasts; each component is looked at once, whatever the number of calendars.
    template <typename Read> void forEachCalendar(const FileText& file, ReadBudget& budget, Read read)
    {
        const QList<ComponentText>& all = file.components;
        for (qsizetype begin = 0; begin < all.size() && !budget.fileCut();) {
            CalendarParts parts;
            qsizetype end = begin;
            for (; end < all.size() && all.at(end).calendar == all.at(begin).calendar; ++end)
                (all.at(end).kind == ComponentText::Kind::timezone ? parts.zones : parts.items) << &all.at(end);
            if (budget.spend(stepsPerComponent * (end - begin + 1)) && !parts.items.isEmpty())
                read(parts);
            begin = end;
        }
    }

    void logCut(const QString& fileName, const QString& calendarId)
    {
        qCWarning(lcCalendars).noquote() << QStringLiteral(
            "[AppleCalendarManager] Skipped the rest of %1 in %2: it needs more work than one read allows")
                                                .arg(fileName, calendarId);
    }

    std::optional<FileText> scanned(const QByteArray& bytes, const QList<ComponentText::Kind>& kinds,
        const QString& fileName, const QString& calendarId, ReadBudget& budget)
    {
        if (!ical().ok)
            return std::nullopt;
        std::optional<FileText> file = scanText(bytes, kinds, budget);
        if (!file) {
            if (!budget.cancelled())
                logCut(fileName, calendarId);
            return std::nullopt;
        }
        if (!file->isCalendar) {
            qCWarning(lcCalendars) << "[AppleCalendarManager] Skipped a file that does not parse:" << fileName;
            return std::nullopt;
        }
        if (file->cutTitles > 0 || file->skippedComponents > 0)
            qCWarning(lcCalendars).noquote() << QStringLiteral(
                "[AppleCalendarManager] Cut %1 titles and skipped %2 components of %3 in %4: too long to read")
                                                    .arg(file->cutTitles)
                                                    .arg(file->skippedComponents)
                                                    .arg(fileName, calendarId);
        return file;
    }

    bool isCancelled(icalcomponent* event)
    {
        icalproperty* status = ical().icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY);
        return status && ical().icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
    }

    bool isCompleted(icalcomponent* todo)
    {
        if (ical().icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
            return true;
        icalproperty* status = ical().icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
        return status && ical().icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
    }

} // namespace

void readFileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences, ReadBudget& budget,
    QList<GoogleCalendarEvent>& out)
{
    using Kind = ComponentText::Kind;
    const std::optional<FileText> file = scanned(bytes, { Kind::event, Kind::timezone }, fileName, calendar.id, budget);
    if (!file)
        return;
    UnknownZones unknown;
    const qint64 firstDay = from.date().toJulianDay() - 2440588 - 1;
    const qint64 lastDay = to.date().toJulianDay() - 2440588 + 1;
    forEachCalendar(*file, budget, [&](const CalendarParts& parts) {
        ZoneTable zones(parts.zones, fileName, calendar.id, budget, unknown);
        EventReader reader(calendar, from, to, maxOccurrences, budget, zones, out);
        // Overridden occurrences per UID: the master leaves them out.
        QHash<QString, QSet<qint64>> overrides;
        for (const ComponentText* e : parts.items) {
            if (!e->isOverride)
                continue;
            const ParsedComponent parsed(*e, budget);
            if (!parsed.get())
                continue;
            icalproperty* rid = ical().icalcomponent_get_first_property(parsed.get(), ICAL_RECURRENCEID_PROPERTY);
            if (const std::optional<IcalTime> t = timeOf(rid))
                if (const std::optional<qint64> key = reader.keyOf(*t))
                    overrides[uidOr(parsed.get(), fileName)].insert(*key);
        }
        const QSet<qint64> none;
        for (const ComponentText* e : parts.items) {
            if (budget.fileCut())
                break;
            // A single event days away from the window is not parsed (a day
            // either side covers any zone).
            if (e->firstDay && (*e->lastDay < firstDay || *e->firstDay > lastDay))
                continue;
            const ParsedComponent parsed(*e, budget);
            // A cancelled event or occurrence is not listed; one overridden stays left out.
            if (!parsed.get() || isCancelled(parsed.get()))
                continue;
            const QString uid = uidOr(parsed.get(), fileName);
            const auto overridden = overrides.constFind(uid);
            reader.expand(parsed.get(), uid, e->isOverride || overridden == overrides.cend() ? none : *overridden);
        }
    });
    if (budget.cancelled())
        return;
    unknown.log(fileName, calendar.id);
    if (budget.fileCut())
        logCut(fileName, calendar.id);
}

void readFileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName, ReadBudget& budget,
    QList<LocalReminder>& out)
{
    using Kind = ComponentText::Kind;
    const std::optional<FileText> file = scanned(bytes, { Kind::todo, Kind::timezone }, fileName, calendarId, budget);
    if (!file)
        return;
    UnknownZones unknown;
    forEachCalendar(*file, budget, [&](const CalendarParts& parts) {
        ZoneTable zones(parts.zones, fileName, calendarId, budget, unknown);
        for (const ComponentText* t : parts.items) {
            if (budget.fileCut())
                break;
            const ParsedComponent parsed(*t, budget);
            if (!parsed.get() || isCompleted(parsed.get()))
                continue;
            LocalReminder reminder;
            reminder.id = uidOr(parsed.get(), fileName);
            reminder.title = optionalText(ical().icalcomponent_get_summary(parsed.get()));
            reminder.calendarId = calendarId;
            // DUE as an instant; a date alone is its local midnight.
            if (const std::optional<IcalTime> due
                = timeOf(ical().icalcomponent_get_first_property(parsed.get(), ICAL_DUE_PROPERTY))) {
                if (due->isDate)
                    reminder.due = QDateTime(dateOf(due->wall), QTime(0, 0));
                else if (const std::optional<Zone> zone = zones.zoneOf(*due))
                    reminder.due = QDateTime::fromSecsSinceEpoch(zone->instantOf(due->wall));
            }
            out << reminder;
        }
    });
    if (budget.cancelled())
        return;
    unknown.log(fileName, calendarId);
    if (budget.fileCut())
        logCut(fileName, calendarId);
}

} // namespace calendarfolder

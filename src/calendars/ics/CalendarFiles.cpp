#include "calendars/ics/CalendarFiles.h"

#include "calendars/ics/CalendarZones.h"
#include "calendars/ics/IcalText.h"
#include "calendars/ics/ReadBudget.h"
#include "calendars/ics/ReadReport.h"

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

    // An override of an occurrence and of every later one (RECURRENCE-ID
    // with RANGE=THISANDFUTURE): what of it carries over to them.
    struct RangeOverride {
        // The occurrence it stands for, keyed as the overrides are.
        qint64 key = 0;
        IcalTime recurrenceId;
        std::optional<IcalTime> start;
        std::optional<IcalTime> end;
        std::optional<icaldurationtype> duration;
        std::optional<QString> summary;
        bool cancelled = false;
    };

    // One file's events of one calendar (VCALENDAR) read into a window.
    class EventReader {
    public:
        // `listLimit` is the size `out` may grow to; past it `full` is set.
        // `cappedEvents` counts the events cut at `maxOccurrences`.
        EventReader(const LocalCalendar& calendar, const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences,
            ReadBudget& budget, ZoneTable& zones, QList<GoogleCalendarEvent>& out, qsizetype listLimit, bool& full,
            qsizetype& cappedEvents, qsizetype& refusedRules)
            : m_calendar(calendar)
            , m_from(from)
            , m_to(to)
            , m_maxOccurrences(maxOccurrences)
            , m_budget(budget)
            , m_zones(zones)
            , m_out(out)
            , m_listLimit(listLimit)
            , m_full(full)
            , m_cappedEvents(cappedEvents)
            , m_refusedRules(refusedRules)
        {
        }

        // The clock a time is on; nothing when its zone cannot be read.
        std::optional<Zone> clockOf(const IcalTime& t, const std::optional<Zone>& eventClock);
        // The occurrence an override stands for; nothing when unknown.
        std::optional<qint64> keyOf(const IcalTime& t, const std::optional<Zone>& eventClock = std::nullopt);
        // `ranges` in the order of their keys; `ruleLines` the RRULE lines
        // of its text (libical drops one it refuses).
        void expand(icalcomponent* event, int ruleLines, const QString& uid, const QSet<qint64>& overridden,
            const QList<RangeOverride>& ranges);

    private:
        const LocalCalendar& m_calendar;
        const QDateTime m_from;
        const QDateTime m_to;
        const qsizetype m_maxOccurrences;
        ReadBudget& m_budget;
        ZoneTable& m_zones;
        QList<GoogleCalendarEvent>& m_out;
        const qsizetype m_listLimit;
        bool& m_full;
        qsizetype& m_cappedEvents;
        // Events with a repeat rule that could not be read.
        qsizetype& m_refusedRules;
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

    void EventReader::expand(icalcomponent* event, int ruleLines, const QString& uid, const QSet<qint64>& overridden,
        const QList<RangeOverride>& ranges)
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

        // The later occurrences a range override moves (RFC 5545 3.8.4.4):
        // from its own on, each as far on the event's clock as it moved its
        // own, with its length and summary; none when it is cancelled.
        struct Move {
            qint64 key = 0;
            qint64 shift = 0;
            qint64 days = 1;
            qint64 seconds = 0;
            std::optional<icaldurationtype> nominal;
            std::optional<QString> summary;
            bool cancelled = false;
        };
        QList<Move> moves;
        for (const RangeOverride& range : ranges) {
            // Its instants cost as much as an occurrence's: the same series
            // may be given many times over.
            if (!m_budget.spend(stepsPerOccurrence))
                return;
            // One of another kind than the series (a date for a timed one) names none of its occurrences.
            if (range.recurrenceId.isDate != allDay)
                continue;
            Move move;
            move.key = range.key;
            move.cancelled = range.cancelled;
            move.summary = range.summary;
            if (!range.cancelled) {
                if (!range.start || range.start->isDate != allDay)
                    continue;
                if (allDay) {
                    move.shift = (wall::floorDiv(range.start->wall, wall::day)
                                     - wall::floorDiv(range.recurrenceId.wall, wall::day))
                        * wall::day;
                    if (range.end && range.end->isDate)
                        move.days = std::max<qint64>(1, wall::floorDiv(range.end->wall - range.start->wall, wall::day));
                    else if (range.duration)
                        move.days = std::max<qint64>(1,
                            (qint64(range.duration->weeks) * 7 + range.duration->days)
                                * (range.duration->is_neg ? -1 : 1));
                } else {
                    const std::optional<Zone> startClock = clockOf(*range.start, clock);
                    if (!startClock)
                        continue;
                    const qint64 startInstant = startClock->instantOf(range.start->wall);
                    move.shift = clock.wallAt(startInstant) - clock.wallAt(range.key);
                    if (range.end) {
                        const std::optional<Zone> endClock
                            = range.end->isDate ? std::optional(Zone::local()) : clockOf(*range.end, clock);
                        if (endClock)
                            move.seconds = std::max<qint64>(0, endClock->instantOf(range.end->wall) - startInstant);
                    } else if (range.duration) {
                        move.seconds = std::max<qint64>(
                            0, endAfter(clock, clock.wallAt(startInstant), *range.duration) - startInstant);
                        if (range.duration->weeks != 0 || range.duration->days != 0)
                            move.nominal = range.duration;
                    }
                }
            }
            moves << move;
        }
        // The move of an occurrence: the last range at or before it, found
        // by halving (the ranges are in the order of their keys).
        const auto moveOf = [&moves](qint64 key) -> const Move* {
            const auto after = std::upper_bound(
                moves.cbegin(), moves.cend(), key, [](qint64 k, const Move& m) { return k < m.key; });
            return after == moves.cbegin() ? nullptr : &*std::prev(after);
        };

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
        // The window in seconds and days, for a look at an occurrence before
        // any date of it is made: most fall outside.
        const qint64 fromSecs = m_from.toSecsSinceEpoch();
        const qint64 toSecs = m_to.toSecsSinceEpoch();
        const qint64 firstDate = m_from.date().toJulianDay() - 1;
        const qint64 lastDate = m_to.date().toJulianDay() + 1;
        const auto inWindow = [&](qint64 start, qint64 end) {
            return start == end ? start >= fromSecs && start < toSecs : start < toSecs && end > fromSecs;
        };
        // One occurrence: its key, its start, its wall time on the event's
        // clock, and its end when not the event's span.
        const auto occurrence = [&](qint64 key, qint64 at, qint64 wallTime, std::optional<qint64> endAt) {
            if (overridden.contains(key) || excluded.contains(key))
                return;
            const Move* move = moveOf(key);
            if (move && move->cancelled)
                return;
            QDateTime begin;
            QDateTime end;
            if (allDay) {
                const QDate date = dateOf(clock.wallAt(at) + (move ? move->shift : 0));
                const qint64 length = move ? move->days : days;
                // Days away from the window on any clock are not looked at closer.
                if (date.toJulianDay() > lastDate || date.toJulianDay() + length < firstDate || seen.contains(key))
                    return;
                begin = QDateTime(date, QTime(0, 0));
                end = QDateTime(date.addDays(length), QTime(0, 0));
                if (!overlaps(begin, end, m_from, m_to))
                    return;
            } else {
                qint64 endSecs = 0;
                if (move) {
                    wallTime += move->shift;
                    at = clock.instantOf(wallTime);
                    endSecs
                        = move->nominal ? std::max(at, endAfter(clock, wallTime, *move->nominal)) : at + move->seconds;
                } else {
                    if (!endAt && nominal)
                        endAt = endAfter(clock, wallTime, *nominal);
                    endSecs = endAt ? std::max(at, *endAt) : at + seconds;
                }
                if (!inWindow(at, endSecs) || seen.contains(key))
                    return;
                begin = QDateTime::fromSecsSinceEpoch(at);
                end = QDateTime::fromSecsSinceEpoch(endSecs);
            }
            // Only those listed are remembered: a key met again is not listed twice.
            seen.insert(key);
            // A zone's year worked out only in part gives no time to trust.
            if (m_budget.fileCut())
                return;
            if (m_out.size() >= m_listLimit) {
                m_full = true;
                return;
            }
            if (listed >= m_maxOccurrences) {
                if (!capped)
                    ++m_cappedEvents;
                capped = true;
                return;
            }
            ++listed;
            GoogleCalendarEvent record;
            record.id = id;
            record.summary = move ? move->summary : summary;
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
        // The event is still listed, from its start and its dates.
        bool refused = ruleLines > rrules.size();
        if (refused)
            ++m_refusedRules;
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

        // The window on the event's clock, widened for offsets, the span and
        // how far the ranges move their occurrences.
        const qint64 fromInstant = m_from.toSecsSinceEpoch();
        const qint64 toInstant = m_to.toSecsSinceEpoch();
        qint64 before = allDay ? days * wall::day : seconds;
        qint64 after = 0;
        for (const Move& move : std::as_const(moves)) {
            if (move.cancelled)
                continue;
            before = std::max(before, move.shift + (allDay ? move.days * wall::day : move.seconds + slack));
            after = std::max(after, -move.shift);
        }
        const qint64 low = clock.wallAt(fromInstant) - before - slack;
        const qint64 high = clock.wallAt(toInstant) + after + slack;
        for (icalproperty* p : rrules) {
            const icalrecurrencetype r = ical().icalvalue_get_recur(ical().icalproperty_get_value(p));
            std::optional<RecurrenceRule> rule = ruleOf(r);
            if (!rule) {
                if (!std::exchange(refused, true))
                    ++m_refusedRules;
                continue;
            }
            if (const std::optional<IcalTime> until = timeOf(r.until, QString())) {
                if (until->isDate)
                    rule->until = until->wall + (allDay ? 0 : wall::day - 1);
                else if (!until->isUtc || allDay)
                    rule->until = until->wall;
                else
                    // An UNTIL in UTC is the event's clock then; one far off the window only bounds it.
                    rule->until = clock.wallAt(std::clamp(
                        until->wall, fromInstant - 2 * wall::day - before, toInstant + 2 * wall::day + after));
            }
            const Expansion expanded = expandRule(*rule, start->wall, low, high, m_budget, [&](qint64 wallTime) {
                if (!m_budget.spend(stepsPerOccurrence))
                    return false;
                const auto [key, instant] = at(wallTime);
                occurrence(key, instant, wallTime, std::nullopt);
                return !capped && !m_full;
            });
            if (expanded == Expansion::outOfWork || m_budget.fileCut())
                return;
        }
        // The start itself is always an occurrence, whether or not a rule gives it.
        const auto [startKey, startAt] = at(start->wall);
        occurrence(startKey, startAt, start->wall, std::nullopt);
        for (icalproperty* p : rdates) {
            if (m_full || !m_budget.spend(stepsPerOccurrence))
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
                else if (const std::optional<Zone> startClock = clockOf(*t, clock))
                    // Its days and weeks on the clock of its start, as a DURATION's.
                    endAt = endAfter(*startClock, t->wall, d.period.duration);
            }
            occurrence(instant, instant, clock.wallAt(instant), endAt);
        }
    }

    // The components of one calendar (VCALENDAR) of a file, by kind.
    struct CalendarParts {
        QList<const ComponentText*> zones;
        QList<const ComponentText*> items;
        // The TZIDs of its zones too large to read.
        QStringList tooLargeZones;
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
            for (const auto& [calendar, tzid] : file.tooLargeZones)
                if (calendar == all.at(begin).calendar)
                    parts.tooLargeZones << tzid;
            if (budget.spend(stepsPerComponent * (end - begin + 1)) && !parts.items.isEmpty())
                read(parts);
            begin = end;
        }
    }

    std::optional<FileText> scanned(
        const QByteArray& bytes, const QList<ComponentText::Kind>& kinds, ReadBudget& budget, FileNotes& notes)
    {
        if (!ical().ok)
            return std::nullopt;
        std::optional<FileText> file = scanText(bytes, kinds, budget);
        if (!file)
            return std::nullopt;
        if (!file->isCalendar) {
            notes.notACalendar = true;
            return std::nullopt;
        }
        notes.cutTitles += file->cutTitles;
        notes.skippedComponents += file->skippedComponents;
        // Working out the zones it defines is the file's own work, justified by their bytes.
        qint64 zoneBytes = 0;
        for (const ComponentText& component : std::as_const(file->components))
            if (component.kind == ComponentText::Kind::timezone)
                zoneBytes += component.textSize;
        budget.addZoneBytes(zoneBytes);
        return file;
    }

    bool isCancelled(icalcomponent* event)
    {
        icalproperty* status = ical().icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY);
        return status && ical().icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
    }

    bool isRange(icalproperty* recurrenceId)
    {
        icalparameter* range = ical().icalproperty_get_first_parameter(recurrenceId, ICAL_RANGE_PARAMETER);
        return range && ical().icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
    }

    RangeOverride rangeOverride(icalcomponent* event, qint64 key, const IcalTime& recurrenceId)
    {
        RangeOverride range;
        range.key = key;
        range.recurrenceId = recurrenceId;
        range.start = timeOf(ical().icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY));
        range.end = timeOf(ical().icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY));
        if (icalproperty* duration = ical().icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
            range.duration = ical().icalvalue_get_duration(ical().icalproperty_get_value(duration));
        range.summary = optionalText(ical().icalcomponent_get_summary(event));
        range.cancelled = isCancelled(event);
        return range;
    }

    bool isCompleted(icalcomponent* todo)
    {
        if (ical().icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
            return true;
        icalproperty* status = ical().icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
        return status && ical().icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
    }

} // namespace

bool readFileEvents(const QByteArray& bytes, const LocalCalendar& calendar, const QString& fileName,
    const QDateTime& from, const QDateTime& to, qsizetype maxOccurrences, qsizetype maxEvents, ReadBudget& budget,
    ZoneCache& zoneCache, QList<GoogleCalendarEvent>& out, FileNotes& notes)
{
    using Kind = ComponentText::Kind;
    const std::optional<FileText> file = scanned(bytes, { Kind::event, Kind::timezone }, budget, notes);
    if (!file)
        return false;
    const qint64 firstDay = from.date().toJulianDay() - 2440588 - 1;
    const qint64 lastDay = to.date().toJulianDay() - 2440588 + 1;
    const qsizetype listLimit = out.size() + std::max<qsizetype>(0, maxEvents);
    bool full = false;
    qsizetype cappedEvents = 0;
    qsizetype refusedRules = 0;
    forEachCalendar(*file, budget, [&](const CalendarParts& parts) {
        if (full)
            return;
        ZoneTable zones(parts.zones, parts.tooLargeZones, fileName, budget, zoneCache, notes);
        EventReader reader(
            calendar, from, to, maxOccurrences, budget, zones, out, listLimit, full, cappedEvents, refusedRules);
        // Overridden occurrences per UID: the master leaves them out; those
        // overridden with the later ones too, in the order of their keys.
        QHash<QString, QSet<qint64>> overrides;
        QHash<QString, QList<RangeOverride>> ranges;
        for (const ComponentText* e : parts.items) {
            if (!e->isOverride)
                continue;
            const ParsedComponent parsed(*e, budget);
            if (!parsed.get())
                continue;
            icalproperty* rid = ical().icalcomponent_get_first_property(parsed.get(), ICAL_RECURRENCEID_PROPERTY);
            const std::optional<IcalTime> t = timeOf(rid);
            const std::optional<qint64> key = t ? reader.keyOf(*t) : std::nullopt;
            if (!key)
                continue;
            const QString uid = uidOr(parsed.get(), fileName);
            overrides[uid].insert(*key);
            if (isRange(rid))
                ranges[uid] << rangeOverride(parsed.get(), *key, *t);
        }
        for (QList<RangeOverride>& list : ranges)
            std::stable_sort(
                list.begin(), list.end(), [](const RangeOverride& a, const RangeOverride& b) { return a.key < b.key; });
        const QSet<qint64> none;
        const QList<RangeOverride> noRanges;
        for (const ComponentText* e : parts.items) {
            if (budget.fileCut() || full)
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
            const auto ranged = ranges.constFind(uid);
            reader.expand(parsed.get(), e->rules, uid,
                e->isOverride || overridden == overrides.cend() ? none : *overridden,
                e->isOverride || ranged == ranges.cend() ? noRanges : *ranged);
        }
    });
    notes.cappedEvents += cappedEvents;
    notes.maxOccurrences = maxOccurrences;
    notes.refusedRules += refusedRules;
    return full;
}

namespace {

    // Soonest due first, those without a due date last, ties in file order.
    void keepSoonest(QList<LocalReminder>& reminders, qsizetype keep)
    {
        std::stable_sort(reminders.begin(), reminders.end(), byDueDate);
        if (reminders.size() > keep)
            reminders.resize(keep);
    }

} // namespace

qsizetype readFileReminders(const QByteArray& bytes, const QString& calendarId, const QString& fileName,
    qsizetype maxReminders, ReadBudget& budget, ZoneCache& zoneCache, QList<LocalReminder>& out, FileNotes& notes)
{
    using Kind = ComponentText::Kind;
    const std::optional<FileText> file = scanned(bytes, { Kind::todo, Kind::timezone }, budget, notes);
    if (!file)
        return 0;
    const qsizetype keep = std::max<qsizetype>(0, maxReminders);
    QList<LocalReminder> found;
    qsizetype dropped = 0;
    forEachCalendar(*file, budget, [&](const CalendarParts& parts) {
        ZoneTable zones(parts.zones, parts.tooLargeZones, fileName, budget, zoneCache, notes);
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
            found << reminder;
            // Past the bound the soonest are kept, the list trimmed now and then.
            if (found.size() >= 2 * keep + 64) {
                dropped += found.size() - keep;
                keepSoonest(found, keep);
            }
        }
    });
    dropped += std::max<qsizetype>(0, found.size() - keep);
    keepSoonest(found, keep);
    out << found;
    return dropped;
}

} // namespace calendarfolder

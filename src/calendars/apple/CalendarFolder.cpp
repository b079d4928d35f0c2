#include "calendars/apple/CalendarFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcCalendars, "quorent.calendars", QtWarningMsg)

namespace {

// libical is opened at the first calendar file read rather than linked: every
// library loaded at start delays the tray icon and stays in memory.
#define QUORENT_ICAL_FUNCTIONS(X)                                                                                      \
    X(icalcomponent_free)                                                                                              \
    X(icalcomponent_get_dtend)                                                                                         \
    X(icalcomponent_get_dtstart)                                                                                       \
    X(icalcomponent_get_first_component)                                                                               \
    X(icalcomponent_get_first_property)                                                                                \
    X(icalcomponent_get_next_component)                                                                                \
    X(icalcomponent_get_next_property)                                                                                 \
    X(icalcomponent_get_summary)                                                                                       \
    X(icalcomponent_get_uid)                                                                                           \
    X(icalcomponent_isa)                                                                                               \
    X(icalparameter_get_tzid)                                                                                          \
    X(icalparser_parse_string)                                                                                         \
    X(icalproperty_get_datetime_with_component)                                                                        \
    X(icalproperty_get_exdate)                                                                                         \
    X(icalproperty_get_first_parameter)                                                                                \
    X(icalproperty_get_rdate)                                                                                          \
    X(icalproperty_get_rrule)                                                                                          \
    X(icalproperty_get_status)                                                                                         \
    X(icalrecur_iterator_free)                                                                                         \
    X(icalrecur_iterator_new)                                                                                          \
    X(icalrecur_iterator_next)                                                                                         \
    X(icalrecur_iterator_set_start)                                                                                    \
    X(icaltime_as_timet_with_zone)                                                                                     \
    X(icaltime_from_timet_with_zone)                                                                                   \
    X(icalrecurrencetype_day_position)                                                                                 \
    X(icaltime_is_null_time)                                                                                           \
    X(icaltime_is_utc)

struct IcalLibrary {
#define QUORENT_ICAL_DECLARE(name) decltype(&::name) name = nullptr;
    QUORENT_ICAL_FUNCTIONS(QUORENT_ICAL_DECLARE)
#undef QUORENT_ICAL_DECLARE
    bool ok = false;
};

const IcalLibrary& ical()
{
    static const IcalLibrary loaded = [] {
        IcalLibrary l;
        // Stays loaded: a QLibrary does not unload it when it goes.
        QLibrary library(QStringLiteral("ical"), 3);
        if (library.load()) {
            l.ok = true;
#define QUORENT_ICAL_RESOLVE(name)                                                                                     \
    l.name = reinterpret_cast<decltype(l.name)>(library.resolve(#name));                                               \
    l.ok = l.ok && l.name;
            QUORENT_ICAL_FUNCTIONS(QUORENT_ICAL_RESOLVE)
#undef QUORENT_ICAL_RESOLVE
        }
        if (!l.ok)
            qCWarning(lcCalendars).noquote()
                << QStringLiteral("[AppleCalendarManager] calendar files cannot be read without libical: %1")
                       .arg(library.errorString());
        return l;
    }();
    return loaded;
}

// One call into libical's rule iterator walks at most this many of the
// rule's periods (seconds, minutes, …): a rule that matches rarely or never
// is searched in slices, with the budget checked between them.
constexpr qint64 periodsPerSlice = 2048;

// The work one read of the folder may do, and one file of it: steps of the
// rule iterators (each period searched counts) and time.
class WorkBudget {
public:
    explicit WorkBudget(const calendarfolder::Limits& limits)
        : m_limits(limits)
    {
        m_read.start();
    }

    void startFile()
    {
        m_file.start();
        m_fileSteps = 0;
        m_unchecked = 0;
    }

    // Counts `steps`; false once the file's or the read's share is spent.
    bool spend(qint64 steps)
    {
        m_fileSteps += steps;
        m_readSteps += steps;
        if (m_fileSteps > m_limits.maxStepsPerFile || m_readSteps > m_limits.maxStepsPerRead)
            return false;
        // The clock is read every so many steps, and for every slice.
        m_unchecked += steps;
        if (steps == 1 && m_unchecked < 256)
            return true;
        m_unchecked = 0;
        return m_file.elapsed() < m_limits.maxMillisecondsPerFile && readLeft();
    }

    bool readLeft() const
    {
        return m_read.elapsed() < m_limits.maxMillisecondsPerRead && m_readSteps <= m_limits.maxStepsPerRead;
    }

private:
    const calendarfolder::Limits& m_limits;
    QElapsedTimer m_read;
    QElapsedTimer m_file;
    qint64 m_readSteps = 0;
    qint64 m_fileSteps = 0;
    qint64 m_unchecked = 0;
};

struct IcalComponent {
    icalcomponent* c = nullptr;
    explicit IcalComponent(icalcomponent* component)
        : c(component)
    {
    }
    ~IcalComponent()
    {
        if (c)
            ical().icalcomponent_free(c);
    }
    IcalComponent(const IcalComponent&) = delete;
    IcalComponent& operator=(const IcalComponent&) = delete;
};

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

std::optional<QString> optionalText(const char* s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s);
}

QString tzidOf(icalproperty* prop)
{
    if (!prop)
        return QString();
    icalparameter* param = ical().icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    return param ? text(ical().icalparameter_get_tzid(param)) : QString();
}

// A time of the file as an instant. A date alone is its local midnight; a
// time without zone is local wall time; a TZID the file does not define is
// looked up in the system's zone database.
QDateTime toDateTime(const icaltimetype& t, const QString& tzid)
{
    if (ical().icaltime_is_null_time(t))
        return QDateTime();
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return QDateTime();
    if (t.is_date)
        return QDateTime(date, QTime(0, 0));
    const QTime time(t.hour, t.minute, t.second);
    if (!time.isValid())
        return QDateTime();
    if (ical().icaltime_is_utc(t))
        return QDateTime(date, time, QTimeZone::utc()).toLocalTime();
    if (t.zone)
        return QDateTime::fromSecsSinceEpoch(qint64(ical().icaltime_as_timet_with_zone(t, t.zone)));
    if (!tzid.isEmpty()) {
        const QTimeZone zone(tzid.toUtf8());
        if (zone.isValid())
            return QDateTime(date, time, zone).toLocalTime();
    }
    return QDateTime(date, time);
}

// Every property of a kind. libical keeps one property iterator per
// component, and most of its getters move it, so each kind is listed in
// full before any other is read.
QList<icalproperty*> properties(icalcomponent* component, icalproperty_kind kind)
{
    QList<icalproperty*> list;
    for (icalproperty* p = ical().icalcomponent_get_first_property(component, kind); p;
         p = ical().icalcomponent_get_next_property(component, kind))
        list << p;
    return list;
}

// Identifies one occurrence: the date for all-day events, else the instant.
qint64 occurrenceKey(const icaltimetype& t, const QString& tzid)
{
    if (t.is_date)
        return QDate(t.year, t.month, t.day).toJulianDay();
    const QDateTime at = toDateTime(t, tzid);
    return at.isValid() ? at.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, qint64 m, qint64 d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int& year, int& month, int& day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

// A time's clock fields as seconds, read as if they were UTC: times of one
// frame (one zone, or local) compare and step without a zone looked up.
qint64 wallSeconds(const icaltimetype& t)
{
    const qint64 days = daysFromCivil(t.year, t.month, t.day);
    return days * 86400 + (t.is_date ? 0 : qint64(t.hour) * 3600 + t.minute * 60 + t.second);
}

// `like` with its clock fields set from `wall`.
icaltimetype atWall(icaltimetype like, qint64 wall)
{
    const qint64 days = wall >= 0 ? wall / 86400 : -((-wall + 86399) / 86400);
    const qint64 rest = wall - days * 86400;
    civilFromDays(days, like.year, like.month, like.day);
    if (!like.is_date) {
        like.hour = int(rest / 3600);
        like.minute = int(rest / 60 % 60);
        like.second = int(rest % 60);
    }
    return like;
}

// The clock an event's times are written in: UTC, a zone the file defines,
// a zone of the system's database, or local time (dates and floating times).
struct Frame {
    bool utc = false;
    icaltimezone* icalZone = nullptr;
    QTimeZone zone;

    // An instant as clock fields of this frame, in wall seconds.
    qint64 wall(const QDateTime& at) const
    {
        if (icalZone)
            return wallSeconds(ical().icaltime_from_timet_with_zone(time_t(at.toSecsSinceEpoch()), 0, icalZone));
        const QDateTime there = utc ? at.toUTC() : zone.isValid() ? at.toTimeZone(zone) : at.toLocalTime();
        return there.date().toJulianDay() * 86400 - qint64(2440588) * 86400
            + there.time().msecsSinceStartOfDay() / 1000;
    }
};

Frame frameOf(const icaltimetype& start, const QString& tzid)
{
    Frame frame;
    if (start.is_date)
        return frame;
    if (ical().icaltime_is_utc(start))
        frame.utc = true;
    else if (start.zone)
        frame.icalZone = const_cast<icaltimezone*>(start.zone);
    else if (!tzid.isEmpty())
        frame.zone = QTimeZone(tzid.toUtf8());
    return frame;
}

bool hasAny(const short* values) { return values[0] != ICAL_RECURRENCE_ARRAY_MAX; }

// Seconds of one period of the rule's frequency at most (months and years
// at their longest).
qint64 periodSeconds(icalrecurrencetype_frequency freq)
{
    switch (freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return 1;
    case ICAL_MINUTELY_RECURRENCE:
        return 60;
    case ICAL_HOURLY_RECURRENCE:
        return 3600;
    case ICAL_DAILY_RECURRENCE:
        return 86400;
    case ICAL_WEEKLY_RECURRENCE:
        return 7 * 86400;
    case ICAL_MONTHLY_RECURRENCE:
        return 31 * 86400;
    default:
        return 366 * 86400;
    }
}

// A rule no date can match, told without walking it: a day of the month
// no month of it has, or a numbered weekday ("1MO") in a rule that is not
// monthly or yearly (which libical would search for ever, to no end).
bool matchesNothing(const icalrecurrencetype& rule)
{
    if (rule.freq <= ICAL_DAILY_RECURRENCE) {
        for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
            if (ical().icalrecurrencetype_day_position(rule.by_day[i]) != 0)
                return true;
    }
    if (hasAny(rule.by_month) && hasAny(rule.by_month_day)) {
        static constexpr int longest[] = { 0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        for (int m = 0; m < ICAL_BY_MONTH_SIZE && rule.by_month[m] != ICAL_RECURRENCE_ARRAY_MAX; ++m) {
            const int month = rule.by_month[m];
            if (month < 1 || month > 12)
                return false;
            for (int d = 0; d < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[d] != ICAL_RECURRENCE_ARRAY_MAX; ++d)
                if (rule.by_month_day[d] != 0 && std::abs(rule.by_month_day[d]) <= longest[month])
                    return false;
        }
        return true;
    }
    return false;
}

// Whether every period of the rule holds an occurrence (after the first):
// no part of it leaves periods out. Then COUNT bounds how far it reaches.
bool everyPeriodCounts(const icalrecurrencetype& rule)
{
    if (rule.freq > ICAL_WEEKLY_RECURRENCE || hasAny(rule.by_set_pos) || hasAny(rule.by_month)
        || hasAny(rule.by_month_day) || hasAny(rule.by_year_day) || hasAny(rule.by_week_no))
        return false;
    // Parts finer than the frequency add occurrences to each period; the
    // same or coarser ones leave periods out.
    if (hasAny(rule.by_second) && rule.freq <= ICAL_SECONDLY_RECURRENCE)
        return false;
    if (hasAny(rule.by_minute) && rule.freq <= ICAL_MINUTELY_RECURRENCE)
        return false;
    if (hasAny(rule.by_hour) && rule.freq <= ICAL_HOURLY_RECURRENCE)
        return false;
    return !hasAny(rule.by_day) || rule.freq == ICAL_WEEKLY_RECURRENCE;
}

// Whether the rule is the start repeated at a fixed step, so that its
// COUNT-th date can be reckoned.
bool fixedStep(const icalrecurrencetype& rule)
{
    return rule.freq <= ICAL_WEEKLY_RECURRENCE && !hasAny(rule.by_second) && !hasAny(rule.by_minute)
        && !hasAny(rule.by_hour) && !hasAny(rule.by_day) && !hasAny(rule.by_month_day) && !hasAny(rule.by_year_day)
        && !hasAny(rule.by_week_no) && !hasAny(rule.by_month) && !hasAny(rule.by_set_pos);
}

struct CalendarEvents {
    const LocalCalendar& calendar;
    QDateTime from;
    QDateTime to;
    QList<GoogleCalendarEvent>& out;
    // Occurrences one event may add to `out`.
    qsizetype maxOccurrences = 0;
    WorkBudget& budget;
    // Set when the file's budget ran out: the rest of it is skipped.
    bool fileCut = false;
};

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
{
    if (start == end)
        return start >= from && start < to;
    return start < to && end > from;
}

GoogleCalendarEvent recordFor(const QString& id, const std::optional<QString>& summary, const LocalCalendar& calendar,
    const QDateTime& start, const QDateTime& end)
{
    GoogleCalendarEvent record;
    record.id = id;
    record.summary = summary;
    record.start = start;
    record.end = end;
    record.calendarId = calendar.id;
    record.calendarName = calendar.title;
    record.calendarColor = calendar.color;
    return record;
}

// End of an occurrence that starts at `start`, given the event's own span.
QDateTime endFor(const QDateTime& start, bool allDay, qint64 days, qint64 seconds)
{
    if (allDay)
        return QDateTime(start.date().addDays(days), QTime(0, 0));
    return start.addSecs(seconds);
}

void expandEvent(icalcomponent* event, const QString& uid, const QSet<qint64>& overridden, CalendarEvents& target)
{
    icalproperty* dtstartProp = ical().icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstartProp) {
        qCDebug(lcCalendars) << "[AppleCalendarManager] Skipped an event without a start in" << target.calendar.id;
        return;
    }
    const QString tzid = tzidOf(dtstartProp);
    const icaltimetype dtstart = ical().icalcomponent_get_dtstart(event);
    const QDateTime start = toDateTime(dtstart, tzid);
    if (!start.isValid())
        return;

    // The span of one occurrence: whole days for an all-day event, else seconds.
    const bool allDay = dtstart.is_date;
    qint64 days = 1;
    qint64 seconds = 0;
    const icaltimetype dtend = ical().icalcomponent_get_dtend(event);
    if (!ical().icaltime_is_null_time(dtend)) {
        const QDateTime end
            = toDateTime(dtend, tzidOf(ical().icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)));
        if (end.isValid() && end >= start) {
            days = std::max<qint64>(1, start.date().daysTo(end.date()));
            seconds = start.secsTo(end);
        }
    }

    const QString id = QStringLiteral("apple-") + uid;
    const std::optional<QString> summary = optionalText(ical().icalcomponent_get_summary(event));
    qsizetype listed = 0;
    bool cut = false;
    const auto emitAt = [&](const QDateTime& at) {
        const QDateTime end = endFor(at, allDay, days, seconds);
        if (!overlaps(at, end, target.from, target.to))
            return;
        if (listed >= target.maxOccurrences) {
            if (!cut)
                qCWarning(lcCalendars).noquote()
                    << QStringLiteral("[AppleCalendarManager] Listed only the first %1 occurrences of an event in %2")
                           .arg(target.maxOccurrences)
                           .arg(target.calendar.id);
            cut = true;
            return;
        }
        ++listed;
        target.out << recordFor(id, summary, target.calendar, at, end);
    };

    const QList<icalproperty*> rrules = properties(event, ICAL_RRULE_PROPERTY);
    const QList<icalproperty*> rdates = properties(event, ICAL_RDATE_PROPERTY);
    const QList<icalproperty*> exdates = properties(event, ICAL_EXDATE_PROPERTY);
    if (rrules.isEmpty() && rdates.isEmpty()) {
        emitAt(start);
        return;
    }

    QSet<qint64> excluded = overridden;
    for (icalproperty* p : exdates) {
        icaltimetype ex = ical().icalproperty_get_datetime_with_component(p, event);
        if (ical().icaltime_is_null_time(ex))
            ex = ical().icalproperty_get_exdate(p);
        excluded.insert(occurrenceKey(ex, tzidOf(p)));
    }

    // Occurrences, each once: the rules' dates and the extra dates.
    QSet<qint64> seen;
    const auto occurrence = [&](const icaltimetype& t, const QString& zone) {
        const QDateTime at = toDateTime(t, zone);
        // As occurrenceKey(), from the instant at hand.
        const qint64 key = t.is_date ? QDate(t.year, t.month, t.day).toJulianDay()
            : at.isValid()           ? at.toSecsSinceEpoch()
                                     : std::numeric_limits<qint64>::min();
        if (excluded.contains(key) || seen.contains(key))
            return;
        seen.insert(key);
        if (at.isValid())
            emitAt(at);
    };

    // The window in the event's own clock, widened by a few hours for
    // shifts between zones and offsets: the rules' dates are compared there
    // first, and only those inside are turned into instants.
    const Frame frame = frameOf(dtstart, tzid);
    const qint64 slack = 3 * 3600;
    const qint64 length = allDay ? days * 86400 : seconds;
    const qint64 low = frame.wall(target.from) - length - slack;
    const qint64 high = frame.wall(target.to) + slack;
    const qint64 startWall = wallSeconds(dtstart);
    for (icalproperty* p : rrules) {
        if (target.fileCut)
            break;
        icalrecurrencetype rule = ical().icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE || matchesNothing(rule))
            continue;
        const qint64 step = periodSeconds(rule.freq) * std::max<qint64>(1, rule.interval);
        qint64 last = high;
        if (!ical().icaltime_is_null_time(rule.until)) {
            // An UNTIL in UTC for an event in a zone is that zone's clock then.
            const icaltimetype until = rule.until;
            const QDateTime at = toDateTime(until, QString());
            qint64 untilWall = until.is_date || frame.utc || !ical().icaltime_is_utc(until) || !at.isValid()
                ? wallSeconds(until)
                : frame.wall(at);
            if (until.is_date && !allDay)
                untilWall += 86399;
            last = std::min(last, untilWall);
        }
        qint64 count = rule.count;
        // How far the rule reaches in `periods` steps, when that is before `last`.
        const auto reach = [&](qint64 periods) {
            if (last >= startWall && periods <= (last - startWall) / step)
                last = startWall + periods * step;
        };
        if (count > 0 && fixedStep(rule)) {
            // The COUNT-th date is reckoned: the rule becomes one with an end.
            reach(count - 1);
            count = 0;
        } else if (count > 0 && everyPeriodCounts(rule)) {
            // COUNT dates lie within as many periods and two more.
            reach(count + 2);
        }
        if (last < low || last < startWall)
            continue;
        // A rule with COUNT is walked from its start to count its dates; any
        // other starts at the window. Periods of a fixed length (up to weeks)
        // are stepped over by moving the start on by whole steps: libical's
        // own jump misplaces the dates of an hourly rule with an interval, say.
        // Months and years vary in length, so there libical jumps.
        const bool fixedPeriods = rule.freq <= ICAL_WEEKLY_RECURRENCE;
        qint64 from = count > 0 ? startWall : std::max(startWall, low);
        if (fixedPeriods)
            from = startWall + (from - startWall) / step * step;
        else if (allDay)
            from -= ((from % 86400) + 86400) % 86400;
        rule.count = 0;
        qint64 found = 0;
        bool done = false;
        // Whole steps, and whole days for dates.
        const qint64 sliceLength
            = allDay && !fixedPeriods ? step * periodsPerSlice / 86400 * 86400 : step * periodsPerSlice;
        while (!done && from <= last) {
            const qint64 sliceEnd = std::min(last, from + sliceLength - 1);
            if (!target.budget.spend((sliceEnd - from) / step + 1)) {
                target.fileCut = true;
                break;
            }
            rule.until = atWall(dtstart, sliceEnd);
            icalrecur_iterator* it
                = ical().icalrecur_iterator_new(rule, fixedPeriods ? atWall(dtstart, from) : dtstart);
            if (!it)
                break;
            if (!fixedPeriods && from > startWall && !ical().icalrecur_iterator_set_start(it, atWall(dtstart, from))) {
                ical().icalrecur_iterator_free(it);
                break;
            }
            for (icaltimetype next = ical().icalrecur_iterator_next(it); !ical().icaltime_is_null_time(next);
                 next = ical().icalrecur_iterator_next(it)) {
                if (!target.budget.spend(1)) {
                    target.fileCut = true;
                    done = true;
                    break;
                }
                const qint64 wall = wallSeconds(next);
                if ((count > 0 && ++found > count) || wall > last || cut) {
                    done = true;
                    break;
                }
                if (wall < low)
                    continue;
                next.zone = dtstart.zone;
                next.is_date = dtstart.is_date;
                occurrence(next, tzid);
            }
            ical().icalrecur_iterator_free(it);
            from = sliceEnd + 1;
        }
    }
    // The start itself is always an occurrence, whether or not a rule matches it.
    occurrence(dtstart, tzid);
    for (icalproperty* p : rdates) {
        const icaldatetimeperiodtype rdate = ical().icalproperty_get_rdate(p);
        icaltimetype t = ical().icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (!t.zone && !ical().icaltime_is_utc(t))
            t.zone = dtstart.zone;
        occurrence(t, tzidOf(p));
    }
}

IcalComponent parseFile(const QString& path, qint64 maxBytes)
{
    const std::optional<QByteArray> bytes = calendarfolder::readRegularFile(path, maxBytes);
    if (!bytes || !ical().ok)
        return IcalComponent(nullptr);
    icalcomponent* root = ical().icalparser_parse_string(bytes->constData());
    if (root && ical().icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT
        && ical().icalcomponent_isa(root) != ICAL_XROOT_COMPONENT) {
        ical().icalcomponent_free(root);
        root = nullptr;
    }
    if (!root)
        qCWarning(lcCalendars) << "[AppleCalendarManager] Skipped a file that does not parse:"
                               << QFileInfo(path).fileName();
    return IcalComponent(root);
}

// The calendars inside the parse result: one VCALENDAR, or several under an XROOT.
QList<icalcomponent*> vcalendars(icalcomponent* root)
{
    if (ical().icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return { root };
    QList<icalcomponent*> list;
    for (icalcomponent* c = ical().icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
         c = ical().icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        list << c;
    return list;
}

// Links are listed too, so that reading them is refused and logged.
QStringList icsFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.ics") }, QDir::Files | QDir::System, QDir::Name);
}

QString uidOr(icalcomponent* component, const QString& fileName)
{
    const QString uid = text(ical().icalcomponent_get_uid(component));
    return uid.isEmpty() ? QFileInfo(fileName).completeBaseName() : uid;
}

void readEvents(const QString& path, const QString& fileName, CalendarEvents& target, qint64 maxBytes)
{
    const IcalComponent root = parseFile(path, maxBytes);
    if (!root.c)
        return;
    target.budget.startFile();
    target.fileCut = false;
    for (icalcomponent* cal : vcalendars(root.c)) {
        if (target.fileCut)
            break;
        // Overridden occurrences per UID: the master leaves them out.
        QHash<QString, QSet<qint64>> overrides;
        for (icalcomponent* e = ical().icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = ical().icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            icalproperty* rid = ical().icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
            if (rid)
                overrides[uidOr(e, fileName)].insert(
                    occurrenceKey(ical().icalproperty_get_datetime_with_component(rid, e), tzidOf(rid)));
        }
        for (icalcomponent* e = ical().icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = ical().icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (target.fileCut)
                break;
            const QString uid = uidOr(e, fileName);
            if (ical().icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
                expandEvent(e, uid, {}, target);
            else
                expandEvent(e, uid, overrides.value(uid), target);
        }
    }
    if (target.fileCut)
        qCWarning(lcCalendars).noquote() << QStringLiteral(
            "[AppleCalendarManager] Skipped the rest of %1 in %2: its recurrence rules need more "
            "work than one read allows")
                                                .arg(fileName, target.calendar.id);
}

// One line for the files a read had no time left for.
void logUnread(const QStringList& files)
{
    if (files.isEmpty())
        return;
    QStringList named = files.mid(0, 5);
    if (files.size() > named.size())
        named << QStringLiteral("and %1 more").arg(files.size() - named.size());
    qCWarning(lcCalendars).noquote() << QStringLiteral(
        "[AppleCalendarManager] Skipped %1 calendar files, the read took too long: %2")
                                            .arg(files.size())
                                            .arg(named.join(QStringLiteral(", ")));
}

bool isCompleted(icalcomponent* todo)
{
    if (ical().icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
        return true;
    icalproperty* status = ical().icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
    return status && ical().icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
}

QString firstLine(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    const std::optional<QByteArray> bytes = calendarfolder::readRegularFile(path, 4096);
    if (!bytes)
        return QString();
    return QString::fromUtf8(bytes->left(bytes->indexOf('\n'))).trimmed();
}

// A calendar's folder, when it is a real folder (not a link to one).
bool isRealFolder(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1: a link is not followed")
                                                .arg(QFileInfo(path).fileName());
        return false;
    }
    return S_ISDIR(st.st_mode);
}

} // namespace

namespace calendarfolder {

std::optional<QString> normalizedColor(const QString& value)
{
    const QString t = value.trimmed();
    if (!t.startsWith(QLatin1Char('#')) || (t.size() != 7 && t.size() != 9))
        return std::nullopt;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (!isxdigit(t.at(i).toLatin1()) || t.at(i).unicode() > 0x7f)
            return std::nullopt;
    return t.left(7).toUpper();
}

QList<LocalCalendar> calendars(const QString& root)
{
    QList<LocalCalendar> list;
    if (root.isEmpty())
        return list;
    const QDir dir(root);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name)) {
        if (!isRealFolder(dir.filePath(name)))
            continue;
        LocalCalendar calendar;
        calendar.id = name;
        const QString title = firstLine(dir.filePath(name + QStringLiteral("/displayname")));
        calendar.title = title.isEmpty() ? name : title;
        calendar.color = normalizedColor(firstLine(dir.filePath(name + QStringLiteral("/color"))));
        list << calendar;
    }
    return list;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    const QString name = QFileInfo(path).fileName();
    const auto skip = [&name](const QString& why) {
        qCWarning(lcCalendars).noquote() << QStringLiteral("[AppleCalendarManager] Skipped %1: %2").arg(name, why);
        return std::nullopt;
    };
    // No link is followed (a loop fails the same way), and a pipe or device
    // neither blocks the open nor is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return skip(QStringLiteral("a link is not followed"));
        return skip(QString::fromLocal8Bit(strerror(error)));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return skip(QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return skip(QStringLiteral("%1 bytes, more than the limit of %2").arg(st.st_size).arg(maxBytes));
    }
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // A file that grows while read is taken up to its size at the open.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

QList<GoogleCalendarEvent> events(const QString& root, const QStringList& calendarIDs, const QDateTime& from,
    const QDateTime& to, const Limits& limits)
{
    QList<GoogleCalendarEvent> out;
    if (!from.isValid() || !to.isValid() || to <= from)
        return out;
    // Every file of the chosen calendars, in calendar and name order.
    struct File {
        LocalCalendar calendar;
        QString name;
        qint64 size = 0;
        QList<GoogleCalendarEvent> events;
    };
    std::vector<File> files;
    for (const LocalCalendar& calendar : calendars(root)) {
        if (!calendarIDs.isEmpty() && !calendarIDs.contains(calendar.id))
            continue;
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& name : icsFiles(folder)) {
            struct stat st { };
            const bool known = ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0;
            files.push_back({ calendar, name, known ? qint64(st.st_size) : 0, {} });
        }
    }
    // Smaller files first: when one read's budget runs out, the files left
    // are the largest, and a few huge ones cannot keep the rest out.
    std::vector<File*> bySize;
    for (File& file : files)
        bySize.push_back(&file);
    std::stable_sort(bySize.begin(), bySize.end(), [](const File* a, const File* b) { return a->size < b->size; });

    // Days the window touches, a part of one counting whole.
    const qint64 days = std::max<qint64>(1, (from.secsTo(to) + 86399) / 86400);
    const qsizetype perEvent
        = qsizetype(std::max(1, limits.maxOccurrencesPerDay)) * qsizetype(std::min<qint64>(days, 400));
    WorkBudget budget(limits);
    QStringList unread;
    for (File* file : bySize) {
        if (!budget.readLeft()) {
            unread << file->calendar.id + QLatin1Char('/') + file->name;
            continue;
        }
        CalendarEvents target { file->calendar, from, to, file->events, perEvent, budget };
        readEvents(QDir(root).filePath(file->calendar.id + QLatin1Char('/') + file->name), file->name, target,
            limits.maxFileBytes);
    }
    for (const File& file : files)
        out << file.events;
    logUnread(unread);
    std::stable_sort(out.begin(), out.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
    return out;
}

QList<LocalReminder> incompleteReminders(const QString& root, const Limits& limits)
{
    QList<LocalReminder> out;
    const WorkBudget budget(limits);
    QStringList unread;
    for (const LocalCalendar& calendar : calendars(root)) {
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& fileName : icsFiles(folder)) {
            if (!budget.readLeft()) {
                unread << calendar.id + QLatin1Char('/') + fileName;
                continue;
            }
            const IcalComponent parsed = parseFile(QDir(folder).filePath(fileName), limits.maxFileBytes);
            if (!parsed.c)
                continue;
            for (icalcomponent* cal : vcalendars(parsed.c)) {
                for (icalcomponent* t = ical().icalcomponent_get_first_component(cal, ICAL_VTODO_COMPONENT); t;
                     t = ical().icalcomponent_get_next_component(cal, ICAL_VTODO_COMPONENT)) {
                    if (isCompleted(t))
                        continue;
                    LocalReminder reminder;
                    reminder.id = uidOr(t, fileName);
                    reminder.title = optionalText(ical().icalcomponent_get_summary(t));
                    reminder.calendarId = calendar.id;
                    if (icalproperty* due = ical().icalcomponent_get_first_property(t, ICAL_DUE_PROPERTY)) {
                        const QDateTime at
                            = toDateTime(ical().icalproperty_get_datetime_with_component(due, t), tzidOf(due));
                        if (at.isValid())
                            reminder.due = at;
                    }
                    out << reminder;
                }
            }
        }
    }
    logUnread(unread);
    std::stable_sort(out.begin(), out.end(), [](const LocalReminder& a, const LocalReminder& b) {
        if (!a.due || !b.due)
            return a.due.has_value() && !b.due.has_value();
        return *a.due < *b.due;
    });
    return out;
}

} // namespace calendarfolder

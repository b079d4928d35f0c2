#include "calendars/apple/CalendarFolder.h"

#include <QDir>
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

// An endless rule with a tiny step (say, every minute since 1990) must not
// walk for ever; no real day holds more occurrences of one event than this.
constexpr int maxStepsPerRule = 200000;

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

struct CalendarEvents {
    const LocalCalendar& calendar;
    QDateTime from;
    QDateTime to;
    QList<GoogleCalendarEvent>& out;
    // Occurrences one event may add to `out`.
    qsizetype maxOccurrences = 0;
};

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
{
    if (start == end)
        return start >= from && start < to;
    return start < to && end > from;
}

GoogleCalendarEvent recordFor(icalcomponent* event, const QString& uid, const LocalCalendar& calendar,
    const QDateTime& start, const QDateTime& end)
{
    GoogleCalendarEvent record;
    record.id = QStringLiteral("apple-") + uid;
    record.summary = optionalText(ical().icalcomponent_get_summary(event));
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
        target.out << recordFor(event, uid, target.calendar, at, end);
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
        const qint64 key = occurrenceKey(t, zone);
        if (excluded.contains(key) || seen.contains(key))
            return;
        seen.insert(key);
        const QDateTime at = toDateTime(t, zone);
        if (at.isValid())
            emitAt(at);
    };

    // The first occurrence that could still reach the window starts no
    // earlier than the window less one occurrence's length (and a day of slack
    // for zone offsets).
    const QDateTime earliest = allDay ? target.from.addDays(-days - 1) : target.from.addSecs(-seconds).addDays(-1);
    for (icalproperty* p : rrules) {
        const icalrecurrencetype rule = ical().icalproperty_get_rrule(p);
        icalrecur_iterator* it = ical().icalrecur_iterator_new(rule, dtstart);
        if (!it)
            continue;
        // Skip straight to the window; a counted rule has to be walked from its start.
        if (rule.count == 0 && earliest > start) {
            icaltimetype jump = dtstart;
            const QDateTime wall = earliest.toTimeZone(start.timeZone());
            jump.year = wall.date().year();
            jump.month = wall.date().month();
            jump.day = wall.date().day();
            if (!allDay) {
                jump.hour = wall.time().hour();
                jump.minute = wall.time().minute();
                jump.second = wall.time().second();
            }
            if (!ical().icalrecur_iterator_set_start(it, jump)) {
                ical().icalrecur_iterator_free(it);
                it = ical().icalrecur_iterator_new(rule, dtstart);
            }
        }
        int steps = 0;
        for (icaltimetype next = ical().icalrecur_iterator_next(it); !ical().icaltime_is_null_time(next);
             next = ical().icalrecur_iterator_next(it)) {
            next.zone = dtstart.zone;
            next.is_date = dtstart.is_date;
            const QDateTime at = toDateTime(next, tzid);
            if (!at.isValid() || at >= target.to)
                break;
            if (cut)
                break;
            if (++steps > maxStepsPerRule) {
                qCWarning(lcCalendars) << "[AppleCalendarManager] Gave up expanding a rule in" << target.calendar.id;
                break;
            }
            occurrence(next, tzid);
        }
        ical().icalrecur_iterator_free(it);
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
    for (icalcomponent* cal : vcalendars(root.c)) {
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
            const QString uid = uidOr(e, fileName);
            if (ical().icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
                expandEvent(e, uid, {}, target);
            else
                expandEvent(e, uid, overrides.value(uid), target);
        }
    }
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
    for (const LocalCalendar& calendar : calendars(root)) {
        if (!calendarIDs.isEmpty() && !calendarIDs.contains(calendar.id))
            continue;
        const QString folder = QDir(root).filePath(calendar.id);
        // Days the window touches, a part of one counting whole.
        const qint64 days = std::max<qint64>(1, (from.secsTo(to) + 86399) / 86400);
        CalendarEvents target { calendar, from, to, out,
            qsizetype(std::max(1, limits.maxOccurrencesPerDay)) * qsizetype(std::min<qint64>(days, 400)) };
        for (const QString& fileName : icsFiles(folder))
            readEvents(QDir(folder).filePath(fileName), fileName, target, limits.maxFileBytes);
    }
    std::stable_sort(out.begin(), out.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
    return out;
}

QList<LocalReminder> incompleteReminders(const QString& root, const Limits& limits)
{
    QList<LocalReminder> out;
    for (const LocalCalendar& calendar : calendars(root)) {
        const QString folder = QDir(root).filePath(calendar.id);
        for (const QString& fileName : icsFiles(folder)) {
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
    std::stable_sort(out.begin(), out.end(), [](const LocalReminder& a, const LocalReminder& b) {
        if (!a.due || !b.due)
            return a.due.has_value() && !b.due.has_value();
        return *a.due < *b.due;
    });
    return out;
}

} // namespace calendarfolder

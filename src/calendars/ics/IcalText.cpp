#include "calendars/ics/IcalText.h"

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/ReadBudget.h"

#include <QLibrary>
#include <QTime>

namespace calendarfolder {

namespace {

    // What scanning and parsing cost in steps: bytes of text looked at, bytes
    // libical parses (its parse is the dearer).
    constexpr qint64 bytesPerScanStep = 64;
    constexpr qint64 bytesPerParseStep = 1;

    // The properties read of each component; the rest (descriptions,
    // attachments, alarms, parameters but TZID and VALUE) are never parsed.
    bool isRead(ComponentText::Kind kind, int depth, const QByteArray& name)
    {
        static const QList<QByteArray> event { "UID", "DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE",
            "RECURRENCE-ID", "SUMMARY" };
        static const QList<QByteArray> todo { "UID", "SUMMARY", "DUE", "COMPLETED", "STATUS" };
        static const QList<QByteArray> observance { "DTSTART", "TZOFFSETFROM", "TZOFFSETTO", "RRULE", "RDATE" };
        switch (kind) {
        case ComponentText::Kind::event:
            return depth == 0 && event.contains(name);
        case ComponentText::Kind::todo:
            return depth == 0 && todo.contains(name);
        case ComponentText::Kind::timezone:
            return depth == 0 ? name == "TZID" : observance.contains(name);
        }
        return false;
    }

    // "NAME;TZID=…;VALUE=…:value" of a content line, other parameters left
    // out; nothing for a line without a value.
    std::optional<QByteArray> reduced(const QByteArray& line, qsizetype nameEnd)
    {
        QByteArray out = line.left(nameEnd).toUpper();
        qsizetype i = nameEnd;
        while (i < line.size() && line.at(i) == ';') {
            const qsizetype paramStart = i + 1;
            qsizetype j = paramStart;
            // The parameter's values: quoted ones may hold ';', ':' and ','.
            while (j < line.size() && line.at(j) != ';' && line.at(j) != ':') {
                if (line.at(j) == '"') {
                    const qsizetype close = line.indexOf('"', j + 1);
                    if (close < 0)
                        return std::nullopt;
                    j = close;
                }
                ++j;
            }
            const QByteArray parameter = line.mid(paramStart, j - paramStart);
            const QByteArray name = parameter.left(parameter.indexOf('=')).trimmed().toUpper();
            if (name == "TZID" || name == "VALUE")
                out += ';' + parameter;
            i = j;
        }
        if (i >= line.size() || line.at(i) != ':')
            return std::nullopt;
        return out + line.mid(i);
    }

    QByteArray componentName(const QByteArray& line) { return line.mid(line.indexOf(':') + 1).trimmed().toUpper(); }

    // The day (since 1970) a DATE or DATE-TIME value begins with.
    std::optional<qint64> dayOf(const QByteArray& value)
    {
        if (value.size() < 8)
            return std::nullopt;
        bool ok = false;
        const int date = value.left(8).toInt(&ok);
        if (!ok || date < 0)
            return std::nullopt;
        const int month = date / 100 % 100;
        const int day = date % 100;
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        return wall::daysFromCivil(date / 10000, month, day);
    }

    // The days a single event spans, from its reduced text; nothing for one
    // that recurs or whose end is not plain.
    void setSpan(ComponentText& event)
    {
        std::optional<qint64> start;
        std::optional<qint64> end;
        for (const QByteArray& line : event.text.split('\n')) {
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.startsWith("RRULE") || line.startsWith("RDATE") || line.startsWith("DURATION"))
                return;
            if (line.startsWith("DTSTART"))
                start = dayOf(value);
            else if (line.startsWith("DTEND"))
                end = dayOf(value);
        }
        if (!start)
            return;
        event.firstDay = start;
        event.lastDay = std::max(*start + 1, end.value_or(*start + 1));
    }

} // namespace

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

std::optional<FileText> scanText(const QByteArray& bytes, const QList<ComponentText::Kind>& kinds, ReadBudget& budget)
{
    FileText out;
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype length = zero < 0 ? bytes.size() : zero;
    // Names of the components open, outermost first; the one being kept.
    QList<QByteArray> open;
    std::optional<ComponentText> current;
    int calendar = -1;
    QByteArray line;
    qint64 unspent = 0;
    for (qsizetype pos = 0; pos < length;) {
        // One content line: a physical line and those folded after it.
        line.clear();
        const qsizetype lineStart = pos;
        do {
            qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0 || end > length)
                end = length;
            const qsizetype skip = line.isEmpty() && pos == lineStart ? 0 : 1;
            qsizetype stop = end;
            if (stop > pos && bytes.at(stop - 1) == '\r')
                --stop;
            line.append(bytes.constData() + pos + skip, std::max<qsizetype>(0, stop - pos - skip));
            pos = end + 1;
        } while (pos < length && (bytes.at(pos) == ' ' || bytes.at(pos) == '\t'));
        unspent += pos - lineStart;
        if (unspent >= 64 * bytesPerScanStep) {
            if (!budget.spend(unspent / bytesPerScanStep))
                return std::nullopt;
            unspent %= bytesPerScanStep;
        }

        qsizetype nameEnd = 0;
        while (nameEnd < line.size() && line.at(nameEnd) != ';' && line.at(nameEnd) != ':')
            ++nameEnd;
        const QByteArray name = line.left(nameEnd).trimmed().toUpper();
        if (name == "BEGIN") {
            const QByteArray component = componentName(line);
            if (open.isEmpty() && component == "VCALENDAR") {
                out.isCalendar = true;
                ++calendar;
            } else if (open.size() == 1 && open.first() == "VCALENDAR") {
                const std::optional<ComponentText::Kind> kind = component == "VEVENT" ? ComponentText::Kind::event
                    : component == "VTODO"                                            ? ComponentText::Kind::todo
                    : component == "VTIMEZONE" ? std::optional(ComponentText::Kind::timezone)
                                               : std::nullopt;
                if (kind && kinds.contains(*kind))
                    current = ComponentText { *kind, calendar, "BEGIN:" + component + "\r\n", false, {}, {}, {} };
            } else if (current && current->kind == ComponentText::Kind::timezone && open.size() == 2
                && (component == "STANDARD" || component == "DAYLIGHT")) {
                current->text += "BEGIN:" + component + "\r\n";
            }
            open << component;
            continue;
        }
        if (name == "END") {
            const qsizetype at = open.lastIndexOf(componentName(line));
            if (at < 0)
                continue;
            while (open.size() > at) {
                const QByteArray closed = open.takeLast();
                if (!current)
                    continue;
                if (open.size() == 1) {
                    current->text += "END:" + closed + "\r\n";
                    if (current->kind == ComponentText::Kind::event)
                        setSpan(*current);
                    out.components << *current;
                    current.reset();
                } else if (open.size() == 2 && current->kind == ComponentText::Kind::timezone
                    && (closed == "STANDARD" || closed == "DAYLIGHT")) {
                    current->text += "END:" + closed + "\r\n";
                }
            }
            continue;
        }
        // The component's own lines, and a zone's observances'.
        const qsizetype depth = open.size() - 2;
        if (!current || depth < 0 || depth > 1 || !isRead(current->kind, int(depth), name))
            continue;
        if (depth == 1 && open.last() != "STANDARD" && open.last() != "DAYLIGHT")
            continue;
        const std::optional<QByteArray> kept = reduced(line, nameEnd);
        if (!kept)
            continue;
        if (name == "RECURRENCE-ID")
            current->isOverride = true;
        if (name == "TZID" && current->kind == ComponentText::Kind::timezone)
            current->tzid = QString::fromUtf8(kept->mid(kept->indexOf(':') + 1)).trimmed();
        current->text += *kept + "\r\n";
    }
    if (!budget.spend(unspent / bytesPerScanStep + 1))
        return std::nullopt;
    return out;
}

ParsedComponent::ParsedComponent(const ComponentText& component, ReadBudget& budget)
{
    if (!ical().ok || !budget.spend(component.text.size() / bytesPerParseStep + 1))
        return;
    m_component = ical().icalparser_parse_string(component.text.constData());
}

ParsedComponent::~ParsedComponent()
{
    if (m_component)
        ical().icalcomponent_free(m_component);
}

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

std::optional<QString> optionalText(const char* s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s);
}

QString tzidOf(icalproperty* property)
{
    if (!property)
        return QString();
    icalparameter* param = ical().icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return param ? text(ical().icalparameter_get_tzid(param)) : QString();
}

QList<icalproperty*> properties(icalcomponent* component, icalproperty_kind kind)
{
    QList<icalproperty*> list;
    for (icalproperty* p = ical().icalcomponent_get_first_property(component, kind); p;
         p = ical().icalcomponent_get_next_property(component, kind))
        list << p;
    return list;
}

std::optional<IcalTime> timeOf(const icaltimetype& t, const QString& tzid)
{
    if (ical().icaltime_is_null_time(t) || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31)
        return std::nullopt;
    IcalTime out;
    out.isDate = t.is_date;
    if (!t.is_date && !QTime::isValid(t.hour, t.minute, t.second == 60 ? 59 : t.second))
        return std::nullopt;
    out.wall = wall::of(t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
        t.is_date ? 0 : std::min(t.second, 59));
    out.isUtc = !t.is_date && ical().icaltime_is_utc(t);
    if (!out.isUtc && !t.is_date)
        out.tzid = tzid;
    return out;
}

std::optional<IcalTime> timeOf(icalproperty* property)
{
    if (!property)
        return std::nullopt;
    icalvalue* value = ical().icalproperty_get_value(property);
    if (!value)
        return std::nullopt;
    const icalvalue_kind kind = ical().icalvalue_isa(value);
    if (kind != ICAL_DATE_VALUE && kind != ICAL_DATETIME_VALUE)
        return std::nullopt;
    return timeOf(ical().icalvalue_get_datetime(value), tzidOf(property));
}

std::optional<RecurrenceRule> ruleOf(const icalrecurrencetype& r)
{
    using Frequency = RecurrenceRule::Frequency;
    RecurrenceRule rule;
    switch (r.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        rule.frequency = Frequency::secondly;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        rule.frequency = Frequency::minutely;
        break;
    case ICAL_HOURLY_RECURRENCE:
        rule.frequency = Frequency::hourly;
        break;
    case ICAL_DAILY_RECURRENCE:
        rule.frequency = Frequency::daily;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        rule.frequency = Frequency::weekly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        rule.frequency = Frequency::monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        rule.frequency = Frequency::yearly;
        break;
    default:
        return std::nullopt;
    }
    rule.interval = std::max<int>(1, r.interval);
    if (r.count > 0)
        rule.count = r.count;
    const auto list = [](const short* values, int size) {
        QList<int> out;
        for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
            out << values[i];
        return out;
    };
    rule.bySecond = list(r.by_second, ICAL_BY_SECOND_SIZE);
    rule.byMinute = list(r.by_minute, ICAL_BY_MINUTE_SIZE);
    rule.byHour = list(r.by_hour, ICAL_BY_HOUR_SIZE);
    rule.byMonthDay = list(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    rule.byYearDay = list(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    rule.byWeekNo = list(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    rule.bySetPos = list(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    for (int month : list(r.by_month, ICAL_BY_MONTH_SIZE))
        rule.byMonth << (month & 0x7f);
    // libical's weekdays count from Sunday as 1; the ordinal is in the eights.
    const auto fromSunday = [](int day) { return (day + 5) % 7; };
    for (int value : list(r.by_day, ICAL_BY_DAY_SIZE)) {
        const int day = std::abs(value) % 8;
        if (day < 1 || day > 7)
            continue;
        rule.byDay << std::pair { fromSunday(day), (std::abs(value) - day) / 8 * (value < 0 ? -1 : 1) };
    }
    if (r.week_start >= 1 && r.week_start <= 7)
        rule.weekStart = fromSunday(r.week_start);
    return rule;
}

} // namespace calendarfolder

#include "calendars/ics/IcalText.h"

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/ReadBudget.h"

#include <QHash>
#include <QHashSeed>
#include <QLibrary>
#include <QTime>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace calendarfolder {

namespace {

    // What scanning and parsing cost in steps: bytes of text looked at, each
    // content line as so many bytes more (a line's work does not shrink with
    // it), bytes libical parses (its parse is the dearer).
    constexpr qint64 bytesPerScanStep = 64;
    constexpr qint64 bytesPerLine = 512;
    constexpr qint64 bytesPerParseStep = 1;

    // libical's parse of a line grows with the square of its length, and
    // one parse cannot be stopped: no longer line or component reaches it.
    // A title is cut to the bound; a component with any other longer line,
    // or longer as a whole, is skipped.
    constexpr qsizetype maxLineBytes = 64 * 1024;
    constexpr qsizetype maxComponentBytes = 1024 * 1024;
    // A file up to this size keeps its components' texts; a larger one only
    // where they are, so that what a read holds stays near the file's size.
    constexpr qsizetype maxBytesKeptAsText = 1024 * 1024;

    // Names compared often, their lengths known when compiled.
    constexpr QByteArrayView kBegin("BEGIN");
    constexpr QByteArrayView kEnd("END");
    constexpr QByteArrayView kCalendar("VCALENDAR");
    constexpr QByteArrayView kEvent("VEVENT");
    constexpr QByteArrayView kTodo("VTODO");
    constexpr QByteArrayView kTimezone("VTIMEZONE");
    constexpr QByteArrayView kStandard("STANDARD");
    constexpr QByteArrayView kDaylight("DAYLIGHT");
    constexpr QByteArrayView kTzid("TZID");
    constexpr QByteArrayView kValue("VALUE");
    constexpr QByteArrayView kRange("RANGE");
    constexpr QByteArrayView kRecurrenceId("RECURRENCE-ID");
    constexpr QByteArrayView kRrule("RRULE");
    constexpr QByteArrayView kRdate("RDATE");
    constexpr QByteArrayView kDuration("DURATION");
    constexpr QByteArrayView kDtstart("DTSTART");
    constexpr QByteArrayView kDtend("DTEND");
    constexpr QByteArrayView kSummary("SUMMARY");

    // Whether `text` is `name` (upper-case ASCII) in any case; looked at on
    // every line, so without a call.
    bool is(QByteArrayView text, QByteArrayView name)
    {
        if (text.size() != name.size())
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text.data()[i];
            if (c != name.data()[i] && !(c >= 'a' && c <= 'z' && c - 'a' + 'A' == name.data()[i]))
                return false;
        }
        return true;
    }

    bool isObservance(QByteArrayView name) { return name == kStandard || name == kDaylight; }

    template <size_t N> bool among(const std::array<QByteArrayView, N>& names, QByteArrayView name)
    {
        return std::any_of(names.begin(), names.end(), [name](QByteArrayView n) { return is(name, n); });
    }

    // The properties read of each component; the rest (descriptions,
    // attachments, alarms, parameters but TZID, VALUE and a recurrence
    // id's RANGE) are never parsed.
    // Constant data: a read stopped at quit may still look at it.
    bool isRead(ComponentText::Kind kind, int depth, QByteArrayView name)
    {
        static constexpr std::array<QByteArrayView, 10> event { "UID", "DTSTART", "DTEND", "DURATION", "RRULE", "RDATE",
            "EXDATE", "RECURRENCE-ID", "SUMMARY", "STATUS" };
        static constexpr std::array<QByteArrayView, 5> todo { "UID", "SUMMARY", "DUE", "COMPLETED", "STATUS" };
        static constexpr std::array<QByteArrayView, 5> observance { "DTSTART", "TZOFFSETFROM", "TZOFFSETTO", "RRULE",
            "RDATE" };
        switch (kind) {
        case ComponentText::Kind::event:
            return depth == 0 && among(event, name);
        case ComponentText::Kind::todo:
            return depth == 0 && among(todo, name);
        case ComponentText::Kind::timezone:
            return depth == 0 ? is(name, kTzid) : among(observance, name);
        }
        return false;
    }

    // "NAME;TZID=…;VALUE=…:value" of a content line whose name ends at
    // `nameEnd` (RECURRENCE-ID keeps its RANGE), other parameters and
    // repeats left out; nothing for a line without a value.
    std::optional<QByteArray> reduced(QByteArrayView line, QByteArrayView name, qsizetype nameEnd)
    {
        QByteArray out = name.toByteArray().toUpper();
        bool tzid = false;
        bool value = false;
        bool range = false;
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
            const QByteArrayView parameter = line.sliced(paramStart, j - paramStart);
            const qsizetype equals = parameter.indexOf('=');
            const QByteArrayView parameterName = (equals < 0 ? parameter : parameter.first(equals)).trimmed();
            const bool isTzid = is(parameterName, kTzid);
            const bool isRange = is(parameterName, kRange) && is(name, kRecurrenceId);
            bool& kept = isTzid ? tzid : isRange ? range : value;
            if (!kept && (isTzid || isRange || is(parameterName, kValue))) {
                kept = true;
                out += ';';
                out += parameter;
            }
            i = j;
        }
        if (i >= line.size() || line.at(i) != ':')
            return std::nullopt;
        return out += line.sliced(i);
    }

    // A reduced SUMMARY line cut to the longest line libical is given, at a
    // character's start and not inside an escape; false when its value
    // begins past that.
    bool cutTitle(QByteArray& line)
    {
        const qsizetype colon = line.indexOf(':');
        qsizetype end = maxLineBytes;
        while (end > colon && (uchar(line.at(end)) & 0xc0) == 0x80)
            --end;
        qsizetype backslashes = 0;
        while (end - backslashes - 1 > colon && line.at(end - backslashes - 1) == '\\')
            ++backslashes;
        end -= backslashes % 2;
        if (colon < 0 || end <= colon + 1)
            return false;
        line.truncate(end);
        return true;
    }

    // The component a BEGIN or END line names, upper-case; the usual ones
    // without a copy.
    QByteArray componentName(QByteArrayView line)
    {
        static constexpr std::array<QByteArrayView, 7> usual { kCalendar, kEvent, kTodo, kTimezone, kStandard,
            kDaylight, "VALARM" };
        const QByteArrayView name = line.sliced(line.indexOf(':') + 1).trimmed();
        for (const QByteArrayView known : usual)
            if (name == known)
                return QByteArray::fromRawData(known.data(), known.size());
        return name.toByteArray().toUpper();
    }

    // The day (since 1970) a DATE or DATE-TIME value begins with.
    std::optional<qint64> dayOf(QByteArrayView value)
    {
        if (value.size() < 8)
            return std::nullopt;
        bool ok = false;
        const int date = value.first(8).toInt(&ok);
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
    void setSpan(ComponentText& event, QByteArrayView text)
    {
        std::optional<qint64> start;
        std::optional<qint64> end;
        for (qsizetype pos = 0; pos < text.size();) {
            qsizetype next = text.indexOf('\n', pos);
            if (next < 0)
                next = text.size();
            const QByteArrayView line = text.sliced(pos, next - pos);
            pos = next + 1;
            if (line.startsWith(kRrule) || line.startsWith(kRdate) || line.startsWith(kDuration))
                return;
            const QByteArrayView value = line.sliced(line.indexOf(':') + 1).trimmed();
            if (line.startsWith(kDtstart))
                start = dayOf(value);
            else if (line.startsWith(kDtend))
                end = dayOf(value);
        }
        // Days beyond what a date of four digits gives are not told apart.
        if (!start || *start < -800000 || *start > 3000000 || (end && (*end < -800000 || *end > 3000000)))
            return;
        event.firstDay = qint32(*start);
        event.lastDay = qint32(std::max(*start + 1, end.value_or(*start + 1)));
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

namespace {

    // Goes over a file's text line by line, keeping of each component of
    // the given kinds only the lines the reader uses: the whole file, to
    // find its components, or one component again, for its text.
    class Scanner {
    public:
        Scanner(const QByteArray& bytes, const QList<ComponentText::Kind>& kinds, ReadBudget& budget)
            : m_bytes(bytes)
            , m_kinds(kinds)
            , m_budget(budget)
            , m_data(bytes.constData())
        {
        }

        // Every component of the file, without their texts; nothing once
        // the budget is spent.
        std::optional<FileText> all();
        // The reduced text of one component found by all(); nothing once the budget is spent.
        std::optional<QByteArray> one(const ComponentText& component);

    private:
        // Reads [from, to); `done` gets each component kept and its text.
        // False once the budget is spent.
        bool run(qsizetype from, qsizetype to, const std::function<void(ComponentText&, QByteArray&)>& done);
        QByteArrayView physical(qsizetype& pos);
        bool spendLine(qsizetype from, qsizetype to);

        const QByteArray& m_bytes;
        const QList<ComponentText::Kind>& m_kinds;
        ReadBudget& m_budget;
        const char* m_data;
        // The text ends at its first zero byte, found line by line as the scan goes.
        qsizetype m_length = 0;
        // Names of the components open, outermost first, and how many of
        // each name are open (an END is looked up there, not along the
        // list); the calendar (VCALENDAR) the scan is in.
        QList<QByteArray> m_open;
        QHash<QByteArray, qsizetype> m_openCount;
        int m_calendar = -1;
        qint64 m_unspent = 0;
        // What was too long for libical, in the whole file.
        FileText m_file;
    };

    QByteArrayView Scanner::physical(qsizetype& pos)
    {
        qsizetype end = m_bytes.indexOf('\n', pos);
        if (end < 0 || end > m_length)
            end = m_length;
        if (const void* zero = std::memchr(m_data + pos, 0, size_t(end - pos)))
            end = m_length = static_cast<const char*>(zero) - m_data;
        qsizetype stop = end;
        if (stop > pos && m_data[stop - 1] == '\r')
            --stop;
        const QByteArrayView line(m_data + pos, stop - pos);
        pos = end + 1;
        return line;
    }

    // Each physical line looked at is spent, also inside a long folded one.
    bool Scanner::spendLine(qsizetype from, qsizetype to)
    {
        m_unspent += to - from + bytesPerLine;
        if (m_unspent < 64 * bytesPerScanStep)
            return true;
        const bool left = m_budget.spend(m_unspent / bytesPerScanStep);
        m_unspent %= bytesPerScanStep;
        return left;
    }

    bool Scanner::run(qsizetype from, qsizetype to, const std::function<void(ComponentText&, QByteArray&)>& done)
    {
        m_length = std::min(to, m_bytes.size());
        std::optional<ComponentText> current;
        QByteArray text;
        // Whether the component being kept has a line too long to parse.
        bool tooLong = false;
        // A content line of more than one physical line, put together.
        QByteArray folded;
        const auto continues
            = [&](qsizetype pos) { return pos < m_length && (m_data[pos] == ' ' || m_data[pos] == '\t'); };
        for (qsizetype pos = from; pos < m_length;) {
            // One content line: a physical line and those folded after it,
            // put together only as far as any line is kept (a longer one is
            // cut or skips its component either way).
            const qsizetype contentStart = pos;
            qsizetype lineStart = pos;
            QByteArrayView line = physical(pos);
            if (continues(pos)) {
                folded = line.toByteArray();
                while (continues(pos)) {
                    if (!spendLine(lineStart, pos))
                        return false;
                    lineStart = pos;
                    const QByteArrayView more = physical(pos).sliced(1);
                    if (folded.size() <= maxComponentBytes)
                        folded += more.first(std::min(more.size(), maxComponentBytes + 1 - folded.size()));
                }
                line = folded;
            }
            if (!spendLine(lineStart, pos))
                return false;

            qsizetype nameEnd = 0;
            while (nameEnd < line.size() && line.at(nameEnd) != ';' && line.at(nameEnd) != ':')
                ++nameEnd;
            const QByteArrayView name = line.first(nameEnd).trimmed();
            if (is(name, kBegin)) {
                const QByteArray component = componentName(line);
                if (m_open.isEmpty() && component == kCalendar) {
                    m_file.isCalendar = true;
                    ++m_calendar;
                } else if (m_open.size() == 1 && m_open.first() == kCalendar) {
                    const std::optional<ComponentText::Kind> kind = component == kEvent ? ComponentText::Kind::event
                        : component == kTodo                                            ? ComponentText::Kind::todo
                        : component == kTimezone ? std::optional(ComponentText::Kind::timezone)
                                                 : std::nullopt;
                    if (kind && m_kinds.contains(*kind)) {
                        current = ComponentText {};
                        current->kind = *kind;
                        current->calendar = m_calendar;
                        current->begin = contentStart;
                        text = "BEGIN:" + component + "\r\n";
                        tooLong = false;
                    }
                } else if (current && current->kind == ComponentText::Kind::timezone && m_open.size() == 2
                    && isObservance(component)) {
                    text += "BEGIN:" + component + "\r\n";
                }
                m_open << component;
                ++m_openCount[component];
                continue;
            }
            if (is(name, kEnd)) {
                // Closes the last component of that name and those inside it.
                const QByteArray component = componentName(line);
                if (m_openCount.value(component) == 0)
                    continue;
                for (bool found = false; !found;) {
                    const QByteArray closed = m_open.takeLast();
                    --m_openCount[closed];
                    found = closed == component;
                    if (!current)
                        continue;
                    if (m_open.size() == 1) {
                        text += "END:" + closed + "\r\n";
                        if (tooLong || text.size() > maxComponentBytes) {
                            // A zone too large to read stands aside for the system's of its name.
                            if (current->kind == ComponentText::Kind::timezone)
                                m_file.tooLargeZones << std::pair { current->calendar, current->tzid };
                            else
                                ++m_file.skippedComponents;
                        } else {
                            current->end = pos;
                            done(*current, text);
                        }
                        current.reset();
                        text.clear();
                    } else if (m_open.size() == 2 && current->kind == ComponentText::Kind::timezone
                        && isObservance(closed)) {
                        text += "END:" + closed + "\r\n";
                    }
                }
                continue;
            }
            // The component's own lines, and a zone's observances'.
            const qsizetype depth = m_open.size() - 2;
            if (!current || depth < 0 || depth > 1 || !isRead(current->kind, int(depth), name))
                continue;
            if (depth == 1 && !isObservance(m_open.last()))
                continue;
            // A zone's name, also of one too large to read: the system's zone of that name stands in for it.
            if (current->kind == ComponentText::Kind::timezone && depth == 0 && is(name, kTzid)
                && current->tzid.isEmpty()) {
                if (const qsizetype colon = line.indexOf(':', nameEnd); colon >= 0) {
                    const QByteArrayView value = line.sliced(colon + 1);
                    current->tzid = QString::fromUtf8(value.first(std::min<qsizetype>(value.size(), 256))).trimmed();
                }
            }
            if (tooLong)
                continue;
            std::optional<QByteArray> kept = reduced(line, name, nameEnd);
            if (!kept)
                continue;
            if (kept->size() > maxLineBytes) {
                // A title is cut; any other line too long skips its component.
                if (!is(name, kSummary) || !cutTitle(*kept)) {
                    tooLong = true;
                    continue;
                }
                ++m_file.cutTitles;
            }
            if (is(name, kRecurrenceId))
                current->isOverride = true;
            if (depth == 0 && is(name, kRrule))
                ++current->rules;
            text += *kept + "\r\n";
            tooLong = text.size() > maxComponentBytes;
        }
        return m_budget.spend(m_unspent / bytesPerScanStep + 1);
    }

    std::optional<FileText> Scanner::all()
    {
        const size_t seed = QHashSeed::globalSeed();
        const bool whole = run(0, m_bytes.size(), [this, seed](ComponentText& component, QByteArray& text) {
            if (component.kind == ComponentText::Kind::event)
                setSpan(component, text);
            component.textSize = int(text.size());
            component.textHash = qHash(text, seed);
            // Of a large file only where it is is kept: its text is made again when it is read.
            component.isText = m_bytes.size() <= maxBytesKeptAsText;
            component.source = component.isText ? std::move(text) : m_bytes;
            m_file.components << component;
        });
        if (!whole)
            return std::nullopt;
        return std::move(m_file);
    }

    std::optional<QByteArray> Scanner::one(const ComponentText& component)
    {
        m_open = { kCalendar.toByteArray() };
        m_openCount.insert(m_open.first(), 1);
        m_calendar = component.calendar;
        std::optional<QByteArray> out;
        if (!run(component.begin, component.end, [&out](ComponentText&, QByteArray& text) {
                if (!out)
                    out = std::move(text);
            }))
            return std::nullopt;
        return out;
    }

} // namespace

std::optional<FileText> scanText(const QByteArray& bytes, const QList<ComponentText::Kind>& kinds, ReadBudget& budget)
{
    return Scanner(bytes, kinds, budget).all();
}

std::optional<QByteArray> ComponentText::text(ReadBudget& budget) const
{
    if (isText)
        return source;
    return Scanner(source, { kind }, budget).one(*this);
}

ParsedComponent::ParsedComponent(const ComponentText& component, ReadBudget& budget)
{
    if (!ical().ok)
        return;
    const std::optional<QByteArray> text = component.text(budget);
    if (!text || !budget.spend(text->size() / bytesPerParseStep + 1))
        return;
    m_component = ical().icalparser_parse_string(text->constData());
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

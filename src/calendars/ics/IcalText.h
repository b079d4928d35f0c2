#pragma once

#include "calendars/ics/Recurrence.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <libical/ical.h>
#include <optional>

// The text of calendar files: cut into components and reduced to what the
// reader uses before libical parses it, and libical's values read without
// its own time zone machinery (which would expand a file's zone rules
// unbounded, or open a zone "file" a TZID names).
namespace calendarfolder {

class ReadBudget;

// libical is opened at the first calendar file read rather than linked:
// every library loaded at start delays the tray icon and stays in memory.
#define QUORENT_ICAL_FUNCTIONS(X)                                                                                      \
    X(icalcomponent_free)                                                                                              \
    X(icaldurationtype_as_int)                                                                                         \
    X(icalcomponent_get_first_component)                                                                               \
    X(icalcomponent_get_first_property)                                                                                \
    X(icalcomponent_get_next_component)                                                                                \
    X(icalcomponent_get_next_property)                                                                                 \
    X(icalcomponent_get_summary)                                                                                       \
    X(icalcomponent_get_uid)                                                                                           \
    X(icalcomponent_isa)                                                                                               \
    X(icalparameter_get_range)                                                                                         \
    X(icalparameter_get_tzid)                                                                                          \
    X(icalparser_parse_string)                                                                                         \
    X(icalproperty_get_first_parameter)                                                                                \
    X(icalproperty_get_status)                                                                                         \
    X(icalproperty_get_value)                                                                                          \
    X(icaltime_is_null_time)                                                                                           \
    X(icaltime_is_utc)                                                                                                 \
    X(icalvalue_get_datetime)                                                                                          \
    X(icalvalue_get_datetimeperiod)                                                                                    \
    X(icalvalue_get_duration)                                                                                          \
    X(icalvalue_get_recur)                                                                                             \
    X(icalvalue_get_utcoffset)                                                                                         \
    X(icalvalue_isa)

struct IcalLibrary {
#define QUORENT_ICAL_DECLARE(name) decltype(&::name) name = nullptr;
    QUORENT_ICAL_FUNCTIONS(QUORENT_ICAL_DECLARE)
#undef QUORENT_ICAL_DECLARE
    bool ok = false;
};

const IcalLibrary& ical();

// One top-level component of a calendar file, with only the lines the
// reader uses, each with only its TZID and VALUE parameters (and RANGE of
// RECURRENCE-ID).
struct ComponentText {
    enum class Kind : quint8 { event, todo, timezone };
    Kind kind = Kind::event;
    // An event that overrides one occurrence (with RECURRENCE-ID).
    bool isOverride = false;
    // Which calendar (VCALENDAR) of the file it is in.
    int calendar = 0;
    // RRULE lines kept: one libical refuses is missing from its parse.
    int rules = 0;
    // The length of its text, and its hash (zones are told apart by their text).
    int textSize = 0;
    size_t textHash = 0;
    // Its text (`isText`), or where it is in the file's text (`source`),
    // from its BEGIN line to past its END line: the text of a large file's
    // component is made again from there when it is read, so that a read
    // keeps no copy of a large file's components.
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArray source;
    bool isText = false;
    // A zone's TZID.
    QString tzid;
    // The first and last day (since 1970) an event without RRULE, RDATE and
    // DURATION spans, read from its text: one far from a window is not parsed.
    std::optional<qint32> firstDay;
    std::optional<qint32> lastDay;

    // Its text with only the lines the reader uses; nothing once the budget is spent.
    std::optional<QByteArray> text(ReadBudget& budget) const;
};

struct FileText {
    // Whether the text holds a VCALENDAR at all.
    bool isCalendar = false;
    QList<ComponentText> components;
    // What was too long for libical: titles cut, events and to-dos left out,
    // and zones (by calendar and TZID).
    qsizetype cutTitles = 0;
    qsizetype skippedComponents = 0;
    QList<std::pair<int, QString>> tooLargeZones;
};

// The components of the given kinds in a file's text (up to its first zero
// byte, as libical would read it), none with a line or text too long to
// parse in little time (a title is cut short instead); nothing once the
// budget is spent.
std::optional<FileText> scanText(const QByteArray& bytes, const QList<ComponentText::Kind>& kinds, ReadBudget& budget);

// libical's parse of one component; freed with it.
class ParsedComponent {
public:
    ParsedComponent(const ComponentText& component, ReadBudget& budget);
    ~ParsedComponent();
    ParsedComponent(const ParsedComponent&) = delete;
    ParsedComponent& operator=(const ParsedComponent&) = delete;
    icalcomponent* get() const { return m_component; }

private:
    icalcomponent* m_component = nullptr;
};

// A DATE or DATE-TIME as written: its clock fields as a wall time, and the
// zone it names, if any.
struct IcalTime {
    qint64 wall = 0;
    bool isDate = false;
    bool isUtc = false;
    QString tzid;
};

QString text(const char* s);
std::optional<QString> optionalText(const char* s);
QString tzidOf(icalproperty* property);
// Every property of a kind. libical keeps one property iterator per
// component, and most of its getters move it, so each kind is listed in
// full before any other is read.
QList<icalproperty*> properties(icalcomponent* component, icalproperty_kind kind);
// A time value with the TZID of its property.
std::optional<IcalTime> timeOf(const icaltimetype& t, const QString& tzid);
// The DATE or DATE-TIME value of a property.
std::optional<IcalTime> timeOf(icalproperty* property);
// An RRULE as the expander takes it; its UNTIL is left to the caller, as
// its clock depends on the event's. Nothing for a rule libical refused.
std::optional<RecurrenceRule> ruleOf(const icalrecurrencetype& rule);

} // namespace calendarfolder

// A file's components are many: the list grows without copying them.
Q_DECLARE_TYPEINFO(calendarfolder::ComponentText, Q_RELOCATABLE_TYPE);

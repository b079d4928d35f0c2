/*
 * Converts calendar events to and from JSON and hashes them. Reading checks the four required keys
 * first and the optional ones after; the first failure drops the whole event, so a half-filled one
 * is never returned. The hash covers the same seven fields as equality.
 */
#include "model/GoogleCalendarEvent.h"

#include "platform/JsonCoding.h"

#include <QHashFunctions>

using namespace json;

namespace {
// Mixes in presence before the text, so an absent text and an empty one feed different input to
// the hash.
size_t hashOptional(size_t seed, const std::optional<QString>& text)
{
    seed = qHashMulti(seed, text.has_value());
    return text ? qHashMulti(seed, *text) : seed;
}
} // namespace

QJsonObject GoogleCalendarEvent::toJson() const
{
    QJsonObject o { { QLatin1String("id"), id }, { QLatin1String("start"), dateValue(start) },
        { QLatin1String("end"), dateValue(end) }, { QLatin1String("calendarId"), calendarId } };
    putOptional(o, QLatin1String("summary"), summary);
    putOptional(o, QLatin1String("calendarName"), calendarName);
    putOptional(o, QLatin1String("calendarColor"), calendarColor);
    return o;
}

std::optional<GoogleCalendarEvent> GoogleCalendarEvent::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    GoogleCalendarEvent e;
    const auto required = [&](const char* key, auto& out, auto reader) {
        const QJsonValue v = o.value(QLatin1String(key));
        return !isAbsent(v) && reader(v, out);
    };
    if (!required("id", e.id, readString) || !required("start", e.start, readDate) || !required("end", e.end, readDate)
        || !required("calendarId", e.calendarId, readString))
        return std::nullopt;
    if (!readOptional(o.value(QLatin1String("summary")), e.summary, readString)
        || !readOptional(o.value(QLatin1String("calendarName")), e.calendarName, readString)
        || !readOptional(o.value(QLatin1String("calendarColor")), e.calendarColor, readString))
        return std::nullopt;
    return e;
}

size_t qHash(const GoogleCalendarEvent& event, size_t seed) noexcept
{
    size_t h = qHashMulti(seed, event.id);
    h = hashOptional(h, event.summary);
    // Times go in as UTC milliseconds because QDateTime equality compares instants: 12:00 UTC and
    // 14:00 at UTC+2 are equal, so they must hash alike.
    h = qHashMulti(h, event.start.toMSecsSinceEpoch(), event.end.toMSecsSinceEpoch(), event.calendarId);
    h = hashOptional(h, event.calendarName);
    return hashOptional(h, event.calendarColor);
}

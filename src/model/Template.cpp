/*
 * Converts templates to and from JSON and places their blocks on a calendar date. Block times stay
 * texts and are parsed with the one formatter whenever minutes or dates are needed, so an
 * unreadable time survives loading and saving and only matters in the calculation. Reading one
 * template is all or nothing, down to its blocks. For lists there is a strict reader, which gives
 * up at the first bad element, and a tolerant one, which sets such elements aside for the next
 * write.
 */
#include "model/Template.h"

#include "platform/DateFormat.h"
#include "platform/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace json;

namespace {

QLatin1String L(const char* s) { return QLatin1String(s); }

std::optional<QDateTime> parseBlockTime(const QString& text)
{
    auto parsed = TemplateBlock::timeFormatter().parse(text);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed;
}

} // namespace

// --- TemplateBlock ---------------------------------------------------------

const DateFormat& TemplateBlock::timeFormatter()
{
    static const DateFormat formatter
        = DateFormat::withPattern(QStringLiteral("h:mm a"), QStringLiteral("en_US_POSIX"));
    return formatter;
}

std::optional<QTime> TemplateBlock::clockTime(const QString& text)
{
    const auto parsed = parseBlockTime(text);
    if (!parsed)
        return std::nullopt;
    // A parsed time also carries a date, which means nothing here; only the local hour and minute
    // are taken over.
    const QTime t = parsed->toLocalTime().time();
    return QTime(t.hour(), t.minute());
}

qint64 TemplateBlock::startMinutes() const
{
    const auto t = clockTime(startTime);
    // "9:05 AM" gives 9 * 60 + 5 = 545. An unreadable text gives the same 0 as "12:00 AM", so
    // callers that must tell them apart need clockTime().
    return t ? qint64(t->hour()) * 60 + t->minute() : 0;
}

qint64 TemplateBlock::durationMinutes() const
{
    const auto start = parseBlockTime(startTime);
    const auto end = parseBlockTime(endTime);
    if (!start || !end)
        return 0;
    // 10:00 AM to 11:30 AM is 5400 s, so 90 minutes. 11:00 PM to 1:00 AM comes out negative and is
    // raised to 0; only applyTemplate() treats such a block as running past midnight.
    return std::max<qint64>(0, start->secsTo(*end) / 60);
}

QJsonObject TemplateBlock::toJson() const
{
    QJsonObject o {
        { L("id"), uuidValue(id) },
        { L("title"), title },
        { L("emoji"), emoji },
        { L("colorIndex"), colorIndex },
        { L("startTime"), startTime },
        { L("endTime"), endTime },
    };
    addMembers(o, extra);
    return o;
}

std::optional<TemplateBlock> TemplateBlock::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TemplateBlock b;
    if (!readRequired(o, "id", b.id, readUuid) || !readRequired(o, "title", b.title, readString)
        || !readRequired(o, "emoji", b.emoji, readString) || !readRequired(o, "colorIndex", b.colorIndex, readInt)
        || !readRequired(o, "startTime", b.startTime, readString) || !readRequired(o, "endTime", b.endTime, readString))
        return std::nullopt;
    // These names must match the keys read above and written by toJson(). A known key missing here
    // would land in `extra` as well and be handed to addMembers() with its old value.
    b.extra = unknownMembers(o, { "id", "title", "emoji", "colorIndex", "startTime", "endTime" });
    return b;
}

// --- Template --------------------------------------------------------------

QList<TemplateBlock> Template::sortedByStart(QList<TemplateBlock> blocks)
{
    // Starts of "9:00 AM", an unreadable text and "8:00 AM" compare as 540, 0 and 480, so the
    // unreadable one comes first.
    std::stable_sort(blocks.begin(), blocks.end(),
        [](const TemplateBlock& a, const TemplateBlock& b) { return a.startMinutes() < b.startMinutes(); });
    return blocks;
}

QList<TemplateBlock> Template::sortedBlocks() const { return sortedByStart(blocks); }

QList<DatedBlock> Template::datedBlocks(const QDateTime& day) const
{
    // The date is the local one, which can differ from the date `day` shows in another time zone.
    const QDate date = day.toLocalTime().date();
    QList<DatedBlock> out;
    for (const TemplateBlock& block : blocks) {
        const auto startClock = TemplateBlock::clockTime(block.startTime);
        if (!startClock)
            continue;
        const QDateTime start = wallTime(date, *startClock);
        if (!start.isValid())
            continue;
        // Stays invalid when the end text is unreadable or has no valid time on this date; a 9:00
        // AM start then ends at 9:30 AM.
        QDateTime end;
        if (const auto endClock = TemplateBlock::clockTime(block.endTime))
            end = wallTime(date, *endClock);
        // Never moved to the next day: an end before the start stays before it.
        if (!end.isValid())
            end = start.addSecs(1800);
        out.append({ block, start, end });
    }
    return out;
}

QJsonObject Template::toJson() const
{
    QJsonArray blockArray;
    for (const TemplateBlock& b : blocks)
        blockArray.append(b.toJson());
    // A QSet has no dependable order; sorting gives equal sets the same JSON.
    QList<qint64> days(routineDays.cbegin(), routineDays.cend());
    std::sort(days.begin(), days.end());
    QJsonArray dayArray;
    for (qint64 d : days)
        dayArray.append(d);
    QJsonObject o {
        { L("id"), uuidValue(id) },
        { L("name"), name },
        { L("blocks"), blockArray },
        { L("routineDays"), dayArray },
        { L("isActive"), isActive },
    };
    addMembers(o, extra);
    return o;
}

std::optional<Template> Template::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    Template t;
    if (!readRequired(o, "id", t.id, readUuid) || !readRequired(o, "name", t.name, readString))
        return std::nullopt;

    // An absent member leaves the default in place, here an empty list, but one of the wrong type
    // rejects the template.
    const QJsonValue blocks = o.value(L("blocks"));
    if (!isAbsent(blocks)) {
        if (!blocks.isArray())
            return std::nullopt;
        for (const QJsonValue& v : blocks.toArray()) {
            auto b = TemplateBlock::fromJson(v);
            if (!b)
                return std::nullopt;
            t.blocks.append(std::move(*b));
        }
    }

    const QJsonValue days = o.value(L("routineDays"));
    if (!isAbsent(days) && !readIntSet(days, t.routineDays))
        return std::nullopt;

    const QJsonValue active = o.value(L("isActive"));
    if (!isAbsent(active) && !readBool(active, t.isActive))
        return std::nullopt;
    t.extra = unknownMembers(o, { "id", "name", "blocks", "routineDays", "isActive" });
    return t;
}

// Strict reading: one bad element discards those already read. An empty array is a valid empty
// list, so only `ok`, which must point to a bool, tells it from a failure.
QList<Template> Template::listFromJson(const QByteArray& bytes, bool* ok)
{
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray()) {
        *ok = false;
        return {};
    }
    QList<Template> templates;
    const QJsonArray array = doc.array();
    templates.reserve(array.size());
    for (const QJsonValue& v : array) {
        auto t = fromJson(v);
        if (!t) {
            *ok = false;
            return {};
        }
        templates.append(std::move(*t));
    }
    *ok = true;
    return templates;
}

// Writes no kept elements: after a readList() that set some aside, use the other overload or they
// are lost.
QByteArray Template::listToJson(const QList<Template>& templates) { return listToJson(templates, {}); }

bool Template::readList(QByteArrayView bytes, QList<Template>& templates, QList<KeptElement>& unreadable)
{
    return readRecordList(bytes, templates, unreadable, &Template::fromJson);
}

QByteArray Template::listToJson(const QList<Template>& templates, const QList<KeptElement>& unreadable)
{
    return writeRecordList(templates, unreadable);
}

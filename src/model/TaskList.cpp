/*
 * Converts the user's lists to and from JSON, singly and as the stored array. The array can be
 * read in two ways: readList sets elements that fail aside and goes on, while listFromJson accepts
 * the array only when every element decodes. A caller that saves what readList gave must pass both
 * results back to listToJson, or the elements set aside are lost.
 */
#include "model/TaskList.h"

#include "platform/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace json;

namespace {
QLatin1String L(const char* s) { return QLatin1String(s); }
} // namespace

QString TaskList::defaultName() { return QStringLiteral("New List"); }

QString TaskList::defaultEmoji() { return QString::fromUtf8("\xF0\x9F\x97\x82"); }

QJsonObject TaskList::toJson() const
{
    QJsonObject o { { L("id"), uuidText(id) }, { L("name"), name }, { L("emoji"), emoji },
        { L("colorIndex"), colorIndex }, { L("sortOrder"), sortOrder } };
    addMembers(o, extra);
    return o;
}

std::optional<TaskList> TaskList::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TaskList list;
    if (!readUuid(o.value(L("id")), list.id) || !readString(o.value(L("name")), list.name))
        return std::nullopt;
    const QJsonValue emoji = o.value(L("emoji"));
    if (!isAbsent(emoji) && !readString(emoji, list.emoji))
        return std::nullopt;
    const QJsonValue color = o.value(L("colorIndex"));
    if (!isAbsent(color) && !readInt(color, list.colorIndex))
        return std::nullopt;
    const QJsonValue order = o.value(L("sortOrder"));
    if (!isAbsent(order) && !readInt(order, list.sortOrder))
        return std::nullopt;
    // These names must match the keys toJson writes. One left out here would be read into its
    // member and into extra too, and then be written from both.
    list.extra = unknownMembers(o, { "id", "name", "emoji", "colorIndex", "sortOrder" });
    return list;
}

bool TaskList::readList(QByteArrayView bytes, QList<TaskList>& lists, QList<KeptElement>& unreadable)
{
    return readRecordList(bytes, lists, unreadable, &TaskList::fromJson);
}

QByteArray TaskList::listToJson(const QList<TaskList>& lists) { return listToJson(lists, {}); }

QByteArray TaskList::listToJson(const QList<TaskList>& lists, const QList<KeptElement>& unreadable)
{
    return writeRecordList(lists, unreadable);
}

std::optional<QList<TaskList>> TaskList::listFromJson(const QByteArray& bytes)
{
    QList<TaskList> lists;
    QList<KeptElement> unreadable;
    // Two good lists and one bad element give nothing here, not the two good lists.
    if (!readList(bytes, lists, unreadable) || !unreadable.isEmpty())
        return std::nullopt;
    return lists;
}

size_t qHash(const TaskList& list, size_t seed) noexcept
{
    // extra counts in operator== but not here. Lists that differ only there share a hash, which is
    // allowed because equal lists still hash alike.
    return qHashMulti(seed, list.id, list.name, list.emoji, list.colorIndex, list.sortOrder);
}

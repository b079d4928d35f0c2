#include "todos/TodoRecords.h"

#include "platform/JsonReader.h"

#include <QJsonDocument>
#include <QMimeData>

using namespace json;

namespace {

QLatin1String L(const char* s) { return QLatin1String(s); }

bool readOptionalUuid(const QJsonValue& value, std::optional<QUuid>& out)
{
    return readOptional(value, out, [](const QJsonValue& v, QUuid& id) { return readUuid(v, id); });
}

bool readOptionalDate(const QJsonValue& value, std::optional<QDateTime>& out)
{
    return readOptional(value, out, [](const QJsonValue& v, QDateTime& d) { return readDate(v, d); });
}

QJsonObject itemPayload(const TodoItem& item)
{
    // The known keys only. Storage adds `extra` on top and the drag payload does not, so a new
    // field put here reaches both.
    QJsonObject o { { L("id"), uuidValue(item.id) }, { L("title"), item.title }, { L("colorIndex"), item.colorIndex },
        { L("listID"), uuidValue(item.listID) }, { L("isScheduled"), item.isScheduled } };
    putOptional(o, L("completedAt"), item.completedAt);
    return o;
}

// One stored list, read member by member so that its items array keeps the
// exact text of each item that does not decode.
bool readListAt(JsonReader& in, TodoList& out)
{
    // Failing anywhere makes the whole list undecodable; `out` is assigned only at the very end,
    // so it is untouched until then.
    if (!in.enterObject())
        return false;
    QJsonObject members;
    bool sawItems = false;
    QList<TodoItem> items;
    QList<KeptElement> keptItems;
    QByteArrayView rawKey;
    while (in.nextMember(rawKey)) {
        QString key;
        if (!JsonReader::keyText(rawKey, key))
            return false;
        if (key == L("items")) {
            // If the key occurs twice the later array replaces the earlier one, as `insert` below
            // does for other members. Without clearing, the items of both would mix.
            items.clear();
            keptItems.clear();
            // A false from the callback concerns one item, whose text is then kept; a false from
            // the call itself gives up the list.
            const bool ok = readArrayKeepingUnreadable(in, keptItems, [&items](JsonReader& r) {
                QJsonValue value;
                if (!r.read(value))
                    return false;
                auto item = TodoItem::fromJson(value);
                if (!item)
                    return false;
                items.append(std::move(*item));
                return true;
            });
            if (!ok)
                return false;
            sawItems = true;
            continue;
        }
        QJsonValue value;
        if (!in.read(value))
            return false;
        members.insert(key, value);
    }
    // The loop also ends when reading fails, so that has to be asked for. An empty items array is
    // fine, but a missing one is not.
    if (in.failed() || !sawItems)
        return false;

    TodoList list;
    if (!readRequired(members, "id", list.id, readUuid) || !readRequired(members, "name", list.name, readString)
        || !readRequired(members, "defaultDurationMins", list.defaultDurationMins, readInt)
        || !readOptionalUuid(members.value(L("groupID")), list.groupID))
        return false;
    list.items = std::move(items);
    list.unreadableItems = std::move(keptItems);
    // Whatever is not named here is treated as unknown and written back from `extra`. A new field
    // must be added to this set as well, or it would be written twice.
    list.extra = unknownMembers(members, { "id", "name", "defaultDurationMins", "items", "groupID" });
    out = std::move(list);
    return true;
}

void writeList(JsonWriter& out, const TodoList& list)
{
    out.beginObject();
    out.key(L("id"));
    out.uuid(list.id);
    out.key(L("name"));
    out.string(list.name);
    out.key(L("defaultDurationMins"));
    out.integer(list.defaultDurationMins);
    out.key(L("items"));
    out.beginArray();
    // The index counts decoded items only; the kept ones are passed alongside so that they return
    // to their places.
    out.elements(list.items.size(), list.unreadableItems, [&](qsizetype i) { out.value(list.items.at(i).toJson()); });
    out.endArray();
    // Left out entirely when there is no group, which `readListAt` accepts as none.
    if (list.groupID) {
        out.key(L("groupID"));
        out.uuid(*list.groupID);
    }
    out.members(list.extra);
    out.endObject();
}

} // namespace

QJsonObject TodoItem::toJson() const
{
    QJsonObject o = itemPayload(*this);
    addMembers(o, extra);
    return o;
}

std::optional<TodoItem> TodoItem::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    // Starts with a random id, which the required "id" replaces; a failed read returns nothing, so
    // the random one never gets out.
    TodoItem item;
    if (!readRequired(o, "id", item.id, readUuid) || !readRequired(o, "title", item.title, readString)
        || !readRequired(o, "colorIndex", item.colorIndex, readInt) || !readRequired(o, "listID", item.listID, readUuid)
        || !readRequired(o, "isScheduled", item.isScheduled, readBool)
        || !readOptionalDate(o.value(L("completedAt")), item.completedAt))
        return std::nullopt;
    // Must name the same keys as `itemPayload`, or a known key would also end up in `extra`.
    item.extra = unknownMembers(o, { "id", "title", "colorIndex", "listID", "isScheduled", "completedAt" });
    return item;
}

QJsonObject TodoGroup::toJson() const
{
    QJsonObject o { { L("id"), uuidValue(id) }, { L("name"), name } };
    addMembers(o, extra);
    return o;
}

std::optional<TodoGroup> TodoGroup::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TodoGroup group;
    if (!readRequired(o, "id", group.id, readUuid) || !readRequired(o, "name", group.name, readString))
        return std::nullopt;
    group.extra = unknownMembers(o, { "id", "name" });
    return group;
}

namespace todojson {

bool readLists(QByteArrayView bytes, QList<TodoList>& lists, QList<KeptElement>& unreadable)
{
    // Collected aside, so `lists` keeps its former content when the bytes are no array.
    QList<TodoList> found;
    const bool ok = readStoredList(bytes, unreadable, [&found](JsonReader& in) {
        TodoList list;
        if (!readListAt(in, list))
            return false;
        found.append(std::move(list));
        return true;
    });
    if (!ok)
        return false;
    lists = std::move(found);
    return true;
}

QByteArray writeLists(const QList<TodoList>& lists, const QList<KeptElement>& unreadable)
{
    JsonWriter out;
    out.beginArray();
    out.elements(lists.size(), unreadable, [&](qsizetype i) { writeList(out, lists.at(i)); });
    out.endArray();
    return out.take();
}

bool readGroups(QByteArrayView bytes, QList<TodoGroup>& groups, QList<KeptElement>& unreadable)
{
    // A group has no nested records to rescue, so decoding it as one value is enough; a list needs
    // its own reader.
    return readRecordList(bytes, groups, unreadable, &TodoGroup::fromJson);
}

QByteArray writeGroups(const QList<TodoGroup>& groups, const QList<KeptElement>& unreadable)
{
    return writeRecordList(groups, unreadable);
}

} // namespace todojson

namespace todoitemdrag {

QByteArray encode(const TodoItem& item) { return QJsonDocument(itemPayload(item)).toJson(QJsonDocument::Compact); }

std::optional<TodoItem> decode(QByteArrayView bytes)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    auto item = TodoItem::fromJson(doc.object());
    // Drops keys a sender may have added, so that a dropped item carries known fields alone.
    if (item)
        item->extra = {};
    return item;
}

QMimeData* mimeData(const TodoItem& item)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), encode(item));
    return mime;
}

std::optional<TodoItem> fromMimeData(const QMimeData* mime)
{
    const QString format = QString::fromLatin1(mimeType);
    // The null test comes first, so a drag without data is answered like one of another format.
    if (!mime || !mime->hasFormat(format))
        return std::nullopt;
    // `decode` takes a view, and the temporary array behind it lives until the call returns.
    return decode(mime->data(format));
}

} // namespace todoitemdrag

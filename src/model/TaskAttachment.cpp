/*
 * Converts the map from task ids to attachments to JSON and back, and picks an attachment's icon
 * from its file extension. The `encode` and `decode` without an `Unreadable` are strict: one bad
 * entry refuses everything. The pair with it loads what it can and keeps the raw text of the rest,
 * so both results of a decode must go into the next encode together. Single attachments pass
 * through `toJson` and `fromJson` in either case.
 */
#include "model/TaskAttachment.h"

#include "platform/JsonCoding.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace json;

namespace {

QLatin1String L(const char* s) { return QLatin1String(s); }

const QHash<QString, QString>& symbolsByExtension()
{
    // Keys must be lower case, because the lookup lowers the extension first.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char*> extensions, const char* symbol) {
            for (const char* ext : extensions)
                t.insert(QString::fromLatin1(ext), QString::fromLatin1(symbol));
        };
        add({ "pdf" }, "doc.richtext");
        add({ "png", "jpg", "jpeg", "gif", "heic", "tiff", "bmp", "webp" }, "photo");
        add({ "mov", "mp4", "m4v", "avi", "mkv" }, "film");
        add({ "mp3", "wav", "aac", "m4a", "flac" }, "music.note");
        add({ "zip", "tar", "gz", "dmg" }, "archivebox");
        add({ "doc", "docx", "pages" }, "doc.text");
        add({ "xls", "xlsx", "numbers", "csv" }, "tablecells");
        add({ "ppt", "pptx", "key" }, "rectangle.on.rectangle");
        add({ "swift", "js", "ts", "py", "rb", "go", "rs", "c", "cpp", "h", "json", "xml", "html", "css", "sh" },
            "chevron.left.forwardslash.chevron.right");
        return t;
    }();
    return table;
}

} // namespace

QString TaskAttachment::iconName() const { return iconNameForFileName(fileName); }

// Looks only behind the last slash and then behind the last dot. "trip/Photo.JPG" gives "jpg" and
// so "photo"; "a.tar.gz" is looked up as "gz". Without a dot, or with an unknown extension, the
// plain "doc" is used.
QString TaskAttachment::iconNameForFileName(const QString& fileName)
{
    const QString last = fileName.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        if (const auto it = symbolsByExtension().constFind(last.mid(dot + 1).toLower());
            it != symbolsByExtension().cend())
            return *it;
    return QStringLiteral("doc");
}

QJsonObject TaskAttachment::toJson() const
{
    QJsonObject o;
    o.insert(L("id"), uuidText(id));
    o.insert(L("fileName"), fileName);
    // Absent data leaves the key out, which `fromJson` accepts.
    if (bookmarkData)
        o.insert(L("bookmarkData"), bytesValue(*bookmarkData));
    putOptional(o, L("syncedFileName"), syncedFileName);
    o.insert(L("addedAt"), referenceSeconds(addedAt));
    addMembers(o, extra);
    return o;
}

std::optional<TaskAttachment> TaskAttachment::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TaskAttachment a;
    // Id, file name and date must be there. The other two may be missing, but a value that cannot
    // be read still refuses the attachment.
    if (!readRequired(o, "id", a.id, readUuid) || !readRequired(o, "fileName", a.fileName, readString)
        || !readRequired(o, "addedAt", a.addedAt, readDate)
        || !readOptional(o.value(L("bookmarkData")), a.bookmarkData, readBytes)
        || !readOptional(o.value(L("syncedFileName")), a.syncedFileName, readString))
        return std::nullopt;
    // This list has to name every key read above. One left out would also land in `extra` and be
    // written back from there by `toJson`.
    a.extra = unknownMembers(o, { "id", "fileName", "bookmarkData", "syncedFileName", "addedAt" });
    return a;
}

namespace attachmentjson {

QByteArray encode(const AttachmentMap& map)
{
    QJsonObject root;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QJsonArray list;
        for (const TaskAttachment& a : it.value())
            list.append(a.toJson());
        root.insert(uuidText(it.key()), list);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// A key that is no id, a value that is no array or one unreadable attachment gives nothing at all,
// not a partial map.
std::optional<AttachmentMap> decode(const QByteArray& bytes)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    AttachmentMap map;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        const auto taskID = parseUuid(it.key());
        if (!taskID || !it.value().isArray())
            return std::nullopt;
        QList<TaskAttachment> list;
        const QJsonArray array = it.value().toArray();
        list.reserve(array.size());
        for (const QJsonValue& v : array) {
            auto attachment = TaskAttachment::fromJson(v);
            if (!attachment)
                return std::nullopt;
            list.append(*attachment);
        }
        map.insert(*taskID, list);
    }
    return map;
}

// Counts entries, not tasks: one kept member and two tasks with 2 and 3 kept attachments make 6.
qsizetype Unreadable::count() const
{
    qsizetype n = members.size();
    for (const QList<KeptElement>& list : attachments)
        n += list.size();
    return n;
}

// False means the text as a whole could not be read; `map` and `unreadable` then stay as they
// were. Anything smaller that fails is kept in `unreadable`.
bool decode(QByteArrayView bytes, AttachmentMap& map, Unreadable& unreadable)
{
    JsonReader in(bytes);
    if (!in.enterObject())
        return false;
    AttachmentMap found;
    Unreadable kept;
    QByteArrayView key;
    while (in.nextMember(key)) {
        QString name;
        const bool isText = JsonReader::keyText(key, name);
        const auto taskID = isText ? parseUuid(name) : std::nullopt;
        // Even a key that does not decode needs a name to be written back under.
        if (!isText)
            name = QString::fromUtf8(key);
        // Remembers where the value starts, so it can be gone over again if it turns out not to be
        // a list.
        const JsonReader::Mark at = in.mark();
        if (taskID) {
            QList<TaskAttachment> list;
            QList<KeptElement> unread;
            const bool isList = readArrayKeepingUnreadable(in, unread, [&list](JsonReader& r) {
                QJsonValue value;
                if (!r.read(value))
                    return false;
                auto attachment = TaskAttachment::fromJson(value);
                if (!attachment)
                    return false;
                list.append(std::move(*attachment));
                return true;
            });
            if (isList) {
                // Appends instead of assigning, so an id that occurs twice keeps the attachments
                // of both. The entry is created even when no attachment was readable.
                found[*taskID].append(list);
                if (!unread.isEmpty())
                    kept.attachments[*taskID].append(unread);
                continue;
            }
        }
        // Broken text ends the decode here. A sound value of the wrong kind goes on: back to its
        // start, then skipped whole to find its end.
        if (in.failed())
            return false;
        in.reset(at);
        if (!in.skip())
            return false;
        // Copies the value's exact text, so it does not depend on `bytes` staying alive.
        kept.members.append({ name, in.slice(at.position, in.offset()).toByteArray() });
    }
    if (in.failed() || !in.atEnd())
        return false;
    map = std::move(found);
    unreadable = std::move(kept);
    return true;
}

// Writes the tasks ordered by id text, so the order does not depend on how the map iterates. Kept
// members follow in the order they were found.
QByteArray encode(const AttachmentMap& map, const Unreadable& unreadable)
{
    QList<QUuid> tasks = map.keys();
    // A task may be in `unreadable` alone, for instance after its entry was removed from the map.
    // Its kept attachments are still written.
    for (auto it = unreadable.attachments.cbegin(); it != unreadable.attachments.cend(); ++it)
        if (!map.contains(it.key()))
            tasks.append(it.key());
    QList<std::pair<QString, QUuid>> named;
    for (const QUuid& id : std::as_const(tasks))
        named.append({ uuidText(id), id });
    std::sort(named.begin(), named.end());
    static const QList<KeptElement> none;
    JsonWriter out;
    out.beginObject();
    for (const auto& [name, id] : std::as_const(named)) {
        out.key(QStringView(name));
        // Gives an empty list for such a task, leaving just the kept elements in its array.
        const QList<TaskAttachment> list = map.value(id);
        const auto kept = unreadable.attachments.constFind(id);
        out.beginArray();
        out.elements(list.size(), kept == unreadable.attachments.cend() ? none : *kept,
            [&](qsizetype i) { out.value(list.at(i).toJson()); });
        out.endArray();
    }
    for (const auto& [name, raw] : unreadable.members) {
        out.key(QStringView(name));
        // Written as the bytes that were read, without parsing them again.
        out.raw(raw);
    }
    out.endObject();
    return out.take();
}

} // namespace attachmentjson

#include "model/TaskAttachment.h"

#include "platform/JsonCoding.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace json;

namespace {

QLatin1String L(const char* s)
{
    return QLatin1String(s);
}

const QHash<QString, QString>& symbolsByExtension()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char*> extensions, const char* symbol) {
            for (const char* ext : extensions)
                t.insert(QString::fromLatin1(ext), QString::fromLatin1(symbol));
        };
        add({"pdf"}, "doc.richtext");
        add({"png", "jpg", "jpeg", "gif", "heic", "tiff", "bmp", "webp"}, "photo");
        add({"mov", "mp4", "m4v", "avi", "mkv"}, "film");
        add({"mp3", "wav", "aac", "m4a", "flac"}, "music.note");
        add({"zip", "tar", "gz", "dmg"}, "archivebox");
        add({"doc", "docx", "pages"}, "doc.text");
        add({"xls", "xlsx", "numbers", "csv"}, "tablecells");
        add({"ppt", "pptx", "key"}, "rectangle.on.rectangle");
        add({"swift", "js", "ts", "py", "rb", "go", "rs", "c", "cpp", "h", "json", "xml", "html", "css", "sh"},
            "chevron.left.forwardslash.chevron.right");
        return t;
    }();
    return table;
}

} // namespace

QString TaskAttachment::iconName() const
{
    return iconNameForFileName(fileName);
}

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
    if (bookmarkData)
        o.insert(L("bookmarkData"), bytesValue(*bookmarkData));
    putOptional(o, L("syncedFileName"), syncedFileName);
    o.insert(L("addedAt"), referenceSeconds(addedAt));
    return o;
}

std::optional<TaskAttachment> TaskAttachment::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TaskAttachment a;
    if (!readRequired(o, "id", a.id, readUuid) || !readRequired(o, "fileName", a.fileName, readString)
        || !readRequired(o, "addedAt", a.addedAt, readDate)
        || !readOptional(o.value(L("bookmarkData")), a.bookmarkData, readBytes)
        || !readOptional(o.value(L("syncedFileName")), a.syncedFileName, readString))
        return std::nullopt;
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

std::optional<AttachmentMap> decode(const QByteArray& bytes)
{
    QJsonParseError error{};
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

} // namespace attachmentjson

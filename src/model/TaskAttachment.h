#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <optional>

namespace json {
struct KeptElement;
}

// One file attached to a task. Attached here it carries a file reference;
// received from another machine it carries the name of its local copy.
struct TaskAttachment {
    QUuid id;
    // The name shown to the user; from a received record it is outside input.
    QString fileName;
    std::optional<QByteArray> bookmarkData;
    std::optional<QString> syncedFileName;
    QDateTime addedAt;
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    // The symbol shown beside the attachment, chosen by the extension.
    QString iconName() const;
    static QString iconNameForFileName(const QString& fileName);

    QJsonObject toJson() const;
    static std::optional<TaskAttachment> fromJson(const QJsonValue& value);

    friend bool operator==(const TaskAttachment&, const TaskAttachment&) = default;
};

using AttachmentMap = QMap<QUuid, QList<TaskAttachment>>;

namespace attachmentjson {
// The whole map as one JSON object keyed by task id text.
QByteArray encode(const AttachmentMap& map);
// Nothing when any part fails to decode.
std::optional<AttachmentMap> decode(const QByteArray& bytes);

// What a stored map held that does not decode, as its JSON text: single
// attachments by task, and whole members (a key that is no task id, a value
// that is no list).
struct Unreadable {
    QMap<QUuid, QList<json::KeptElement>> attachments;
    QList<std::pair<QString, QByteArray>> members;
    qsizetype count() const;
};
// Every attachment that decodes; the rest goes to `unreadable`. False when
// the bytes are no JSON object at all.
bool decode(QByteArrayView bytes, AttachmentMap& map, Unreadable& unreadable);
// The map with what did not decode written back where it was.
QByteArray encode(const AttachmentMap& map, const Unreadable& unreadable);
} // namespace attachmentjson

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace json {
struct KeptElement;
}

// One list of the user's own. Tasks point at it through `Task::listID`;
// the list holds no task ids.
struct TaskList {
    static QString defaultName();
    // U+1F5C2, card index dividers.
    static QString defaultEmoji();
    static constexpr qint64 defaultColorIndex = 1;

    QUuid id = QUuid::createUuid();
    QString name = defaultName();
    QString emoji = defaultEmoji();
    qint64 colorIndex = defaultColorIndex;
    // Smaller comes first in the display order.
    qint64 sortOrder = 0;
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    QJsonObject toJson() const;
    // "id" and "name" are required; the others take their defaults when
    // absent or null. Any value of the wrong type fails the read.
    static std::optional<TaskList> fromJson(const QJsonValue& value);

    // The stored list: the lists that decode, and the elements that do not
    // as they were (`unreadable`), written back by `listToJson`. False when
    // the bytes are no JSON array at all.
    static bool readList(QByteArrayView bytes, QList<TaskList>& lists, QList<json::KeptElement>& unreadable);
    static QByteArray listToJson(const QList<TaskList>& lists);
    static QByteArray listToJson(const QList<TaskList>& lists, const QList<json::KeptElement>& unreadable);
    static std::optional<QList<TaskList>> listFromJson(const QByteArray& bytes);

    friend bool operator==(const TaskList&, const TaskList&) = default;
};
size_t qHash(const TaskList& list, size_t seed = 0) noexcept;

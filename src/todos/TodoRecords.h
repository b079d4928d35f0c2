#pragma once

#include "platform/JsonCoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class QMimeData;

// One entry of a to-do list.
struct TodoItem {
    QUuid id = QUuid::createUuid();
    QString title;
    // Into the task colour palette; 0 for every item the drawer adds.
    qint64 colorIndex = 0;
    QUuid listID;
    // Dropped on the time grid as a task; never reset.
    bool isScheduled = false;
    std::optional<QDateTime> completedAt;
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    bool isCompleted() const { return completedAt.has_value(); }

    QJsonObject toJson() const;
    // Every key but "completedAt" is required; "completedAt" may be absent
    // or null. Any value of the wrong type fails the read.
    static std::optional<TodoItem> fromJson(const QJsonValue& value);

    friend bool operator==(const TodoItem&, const TodoItem&) = default;
};

// A named list of items, filed under at most one group.
struct TodoList {
    static constexpr qint64 defaultDuration = 30;

    QUuid id = QUuid::createUuid();
    QString name;
    // Minutes of the task made when an item of the list is dropped on the
    // time grid; kept as given, without bounds.
    qint64 defaultDurationMins = defaultDuration;
    QList<TodoItem> items;
    std::optional<QUuid> groupID;
    // Stored items that did not decode, written back at their places.
    QList<json::KeptElement> unreadableItems = {};
    QJsonObject extra = {};

    friend bool operator==(const TodoList&, const TodoList&) = default;
};

// A named group of lists; the lists name it through their groupID.
struct TodoGroup {
    QUuid id = QUuid::createUuid();
    QString name;
    QJsonObject extra = {};

    QJsonObject toJson() const;
    static std::optional<TodoGroup> fromJson(const QJsonValue& value);

    friend bool operator==(const TodoGroup&, const TodoGroup&) = default;
};

namespace todojson {

// The stored arrays. Every element that decodes is read; one that does not
// (and, inside a list, an item that does not) is kept as its text and
// written back where it was. False when the bytes are no JSON array at all.
bool readLists(QByteArrayView bytes, QList<TodoList>& lists, QList<json::KeptElement>& unreadable);
QByteArray writeLists(const QList<TodoList>& lists, const QList<json::KeptElement>& unreadable = {});
bool readGroups(QByteArrayView bytes, QList<TodoGroup>& groups, QList<json::KeptElement>& unreadable);
QByteArray writeGroups(const QList<TodoGroup>& groups, const QList<json::KeptElement>& unreadable = {});

} // namespace todojson

// The drag payload of one item, which the to-do drawer offers and the time
// grid accepts. The format is "app.quorent.todo-item" and the data is one
// compact JSON object (UTF-8) with exactly these keys:
//   "id"          upper-case UUID text of the item
//   "title"       text
//   "colorIndex"  integer
//   "listID"      upper-case UUID text of the list that holds the item
//   "isScheduled" true or false
//   "completedAt" seconds since 2001-01-01 00:00:00 UTC (with fraction);
//                 left out while the item is open
// for example
//   {"colorIndex":0,"id":"5B0C…","isScheduled":false,"listID":"9E1A…","title":"Call Ana"}
// A receiver looks the list up by "listID" for its default duration and
// marks the item scheduled with "id" and "listID".
namespace todoitemdrag {

inline constexpr auto mimeType = "app.quorent.todo-item";

QByteArray encode(const TodoItem& item);
// The item of a payload; nothing when it is not one whole item.
std::optional<TodoItem> decode(QByteArrayView bytes);

// Drag data carrying only the item's payload; the caller owns it.
QMimeData* mimeData(const TodoItem& item);
std::optional<TodoItem> fromMimeData(const QMimeData* mime);

} // namespace todoitemdrag

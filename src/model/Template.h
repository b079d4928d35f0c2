#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

namespace json {
struct KeptElement;
}

class DateFormat;

// One block of a template. Times are clock texts such as "9:05 AM" and carry
// no date; any text is kept, and one the block formatter cannot read is an
// unreadable time.
struct TemplateBlock {
    QUuid id = QUuid::createUuid();
    QString title;
    QString emoji;
    qint64 colorIndex = 0;
    QString startTime = QStringLiteral("9:00 AM");
    QString endTime = QStringLiteral("10:00 AM");
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    // "h:mm a" in en_US_POSIX: the one formatter every block time is read and written with.
    static const DateFormat& timeFormatter();
    // Hour and minute of a block time; nothing when it is unreadable.
    static std::optional<QTime> clockTime(const QString& text);

    // Minutes after midnight; 0 when unreadable.
    qint64 startMinutes() const;
    // Whole minutes from start to end, never negative; 0 when either is unreadable.
    qint64 durationMinutes() const;

    QJsonObject toJson() const;
    // Every key is required.
    static std::optional<TemplateBlock> fromJson(const QJsonValue& value);

    friend bool operator==(const TemplateBlock&, const TemplateBlock&) = default;
};

// A block placed on a day.
struct DatedBlock {
    TemplateBlock block;
    QDateTime start;
    QDateTime end;
};

// A named plan of blocks for a day; with routine days it is a routine that
// puts itself on those weekdays while it is active.
struct Template {
    QUuid id = QUuid::createUuid();
    QString name = QStringLiteral("My Template");
    QList<TemplateBlock> blocks;
    // 0 = Sunday ... 6 = Saturday.
    QSet<qint64> routineDays;
    bool isActive = true;
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    // Blocks by start minute; ties and unreadable starts keep their stored order.
    QList<TemplateBlock> sortedBlocks() const;
    static QList<TemplateBlock> sortedByStart(QList<TemplateBlock> blocks);
    // The blocks on the calendar date of `day`, in stored order. A block with an
    // unreadable start is left out; an unreadable end lasts 30 minutes.
    QList<DatedBlock> datedBlocks(const QDateTime& day) const;

    QJsonObject toJson() const;
    // "id" and "name" are required; "blocks", "routineDays" and "isActive" may
    // be absent or null. Unknown keys are ignored.
    static std::optional<Template> fromJson(const QJsonValue& value);
    static QList<Template> listFromJson(const QByteArray& bytes, bool* ok);
    static QByteArray listToJson(const QList<Template>& templates);
    // The stored list: the templates that decode, and the elements that do
    // not as they were, written back by the second `listToJson`. False when
    // the bytes are no JSON array at all.
    static bool readList(QByteArrayView bytes, QList<Template>& templates, QList<json::KeptElement>& unreadable);
    static QByteArray listToJson(const QList<Template>& templates, const QList<json::KeptElement>& unreadable);

    // Templates are the same template when their ids are equal.
    friend bool operator==(const Template& a, const Template& b) { return a.id == b.id; }
};

#pragma once

#include "platform/ck/CkRecordID.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>
#include <variant>

// A file carried by a record; `filePath` is a local file.
struct CkAsset {
    QString filePath;
    friend bool operator==(const CkAsset&, const CkAsset&) = default;
};

// One cloud record: a type, an ID, the server's system fields and typed fields.
class CkRecord {
public:
    using Value = std::variant<QString, qint64, double, QDateTime, QByteArray, CkAsset>;

    CkRecord() = default;
    CkRecord(QString recordType, CkRecordID recordID);

    const QString& recordType() const { return m_recordType; }
    const CkRecordID& recordID() const { return m_recordID; }

    // System fields: what the server knows of the record's version.
    const QString& recordChangeTag() const { return m_changeTag; }
    void setRecordChangeTag(const QString& tag) { m_changeTag = tag; }
    const QDateTime& creationDate() const { return m_created; }
    const QDateTime& modificationDate() const { return m_modified; }
    void setCreationDate(const QDateTime& d) { m_created = d; }
    void setModificationDate(const QDateTime& d) { m_modified = d; }
    // The system fields alone, so a record can be rebuilt without its values.
    QByteArray encodeSystemFields() const;
    static std::optional<CkRecord> fromSystemFields(const QByteArray& bytes);

    bool contains(const QString& key) const { return m_fields.contains(key); }
    QStringList allKeys() const { return m_fields.keys(); }
    std::optional<Value> value(const QString& key) const;
    void setValue(const QString& key, const Value& value) { m_fields.insert(key, value); }
    // Sets the field to no value, which removes it.
    void clear(const QString& key) { m_fields.remove(key); }

    void setString(const QString& key, const std::optional<QString>& v);
    void setDate(const QString& key, const std::optional<QDateTime>& v);
    void setInt64(const QString& key, qint64 v) { setValue(key, v); }
    void setDouble(const QString& key, double v) { setValue(key, v); }
    void setBytes(const QString& key, const QByteArray& v) { setValue(key, v); }
    void setAsset(const QString& key, const CkAsset& v) { setValue(key, v); }

    // Typed reads: nothing when the field is absent or of another kind.
    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> int64(const QString& key) const;
    // A number of either kind.
    std::optional<double> number(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    std::optional<QByteArray> bytes(const QString& key) const;
    std::optional<CkAsset> asset(const QString& key) const;

    // The whole record as JSON, for backends that store records as files.
    QJsonObject toJson() const;
    static std::optional<CkRecord> fromJson(const QJsonObject& object);

    friend bool operator==(const CkRecord&, const CkRecord&) = default;

private:
    QString m_recordType;
    CkRecordID m_recordID;
    QString m_changeTag;
    QDateTime m_created;
    QDateTime m_modified;
    QMap<QString, Value> m_fields;
};

#pragma once

#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>

// The settings store: a typed key/value map kept in one JSON file.
// Values keep their type (bool, integer, double, string, bytes, array, map),
// so an absent key is not false and "true" the string is not true the bool.
// Writes are coalesced and atomic; `flush()` writes at once.
class Defaults : public QObject {
    Q_OBJECT
public:
    explicit Defaults(QString filePath, QObject* parent = nullptr);
    ~Defaults() override;

    // The app's store under the XDG config dir. Tests may install their own.
    static Defaults& standard();
    static void setStandard(Defaults* defaults);
    static QString standardFilePath();

    QString filePath() const { return m_path; }

    bool contains(const QString& key) const;
    QStringList keys() const;
    // The stored value as it is: bool, qlonglong, double, QString, QByteArray,
    // QVariantList or QVariantMap. Invalid when absent.
    QVariant value(const QString& key) const;

    // Only a stored bool; a string or number gives nothing.
    std::optional<bool> storedBool(const QString& key) const;
    // Loose reads in the manner of the platform settings API.
    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0.0) const;
    std::optional<QString> string(const QString& key) const;
    QByteArray data(const QString& key) const;
    QVariantList array(const QString& key) const;
    QVariantMap map(const QString& key) const;

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Copies the raw value of `key` to a sibling key stamped with the UTC time,
    // so that a later write to `key` cannot destroy data we failed to read.
    // Returns the sibling key.
    QString setAside(const QString& key, const QString& component);

    // Writes pending changes now. Returns false when the file could not be written.
    bool flush();
    bool hasPendingWrite() const;
    QString lastError() const;

signals:
    void changed(const QString& key);

private:
    void load();
    void scheduleWrite();
    void emitChanged(const QString& key);

    QString m_path;
    mutable QReadWriteLock m_lock;
    QHash<QString, QVariant> m_values;
    bool m_dirty = false;
    quint64 m_generation = 0;
    QString m_lastError;
    QTimer* m_writeTimer = nullptr;
};

// Encodes a stored value with its type, and back. Shared by the settings
// file and the cloud key-value cache so both keep the same types.
namespace typedvalue {
QJsonValue encode(const QVariant& value);
std::optional<QVariant> decode(const QJsonValue& value);
bool isStorable(const QVariant& value);

// Loose readings in the manner of the platform settings API: numbers and text
// convert ("YES", 1, "2.5"; text that is no number reads as 0). Nothing for a
// value that has no such reading: none, bytes, an array or a map.
std::optional<bool> looseBool(const QVariant& value);
std::optional<qint64> looseInteger(const QVariant& value);
std::optional<double> looseDouble(const QVariant& value);
std::optional<QString> looseString(const QVariant& value);
} // namespace typedvalue

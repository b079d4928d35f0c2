#pragma once

#include "platform/QuitDeadline.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>

class Clock;
class JsonReader;
class JsonWriter;
class QThreadPool;
class StoredFile;

// The settings store: a typed key/value map kept in one JSON file.
// Values keep their type (bool, integer, double, string, bytes, array, map),
// so an absent key is not false and "true" the string is not true the bool.
// Writes are coalesced and atomic, and made off the owner's thread (a write
// waits for the disk); `flush()` writes at once (at quit: on that thread,
// waited for no longer than the quit allows).
//
// Damage stays contained to a value: a stored value that does not decode
// reads as absent but stays in the file byte for byte until the app sets
// that key. A file of an unknown format or a newer version is never written
// over: the store is read-only then and keeps its changes in memory. A
// failed write is retried with back-off (see `file()`).
//
// A large bytes value (the task list) lives in a file of its own beside the
// settings file, which names it; it is read on its first read, from whichever
// thread reads it, so loading the file stays quick, and a write of another
// setting neither encodes nor writes it again. Until then it counts as
// present; should it then not read, it reads as absent and is kept like any
// other value that does not decode. A file written before large values had
// files of their own loads whole and is written the new way at the next save.
// A value's file is deleted only once this run replaced it with a newer one
// of its own; a file the settings file does not name is never deleted, and
// when the file named is missing the newest file of that value is read.
class Defaults : public QObject {
    Q_OBJECT
public:
    static constexpr auto formatName = "quorent-defaults";
    static constexpr qint64 formatVersion = 1;

    explicit Defaults(QString filePath, QObject* parent = nullptr);
    ~Defaults() override;

    // The app's store under the XDG config dir. Tests may install their own.
    static Defaults& standard();
    static void setStandard(Defaults* defaults);
    static QString standardFilePath();

    QString filePath() const { return m_path; }
    // Where large values are kept, a file each.
    QString valuesFolder() const { return m_sideFolder; }
    // The file: its read-only state and write problems, for the app to show.
    StoredFile& file() const { return *m_file; }
    // Times the copies kept aside and the retries of failed writes; the
    // shared clock when not set.
    void setClock(Clock* clock);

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

    // Keys whose stored value does not decode; they read as absent.
    QStringList unreadableKeys() const;
    bool isUnreadable(const QString& key) const;
    // The stored JSON text of a value that does not decode ({"type": …,
    // "value": …} as found), for a store that can salvage part of it; empty
    // when the value decodes or is absent.
    QByteArray undecodedText(const QString& key) const;

    // A large value whose own file did not read whole (missing, cut short,
    // grown, not a file): the file's path, what of it could be read now and
    // the size the settings file expects. None when the value read whole.
    struct DamagedFile {
        QString path;
        QByteArray bytes;
        qint64 expectedSize = 0;
        // No file there; `folder` when a folder stands in its place.
        bool missing = false;
        bool folder = false;
        // A file that could not be opened (its mode, say): nothing of it read.
        bool unopenable = false;
    };
    std::optional<DamagedFile> damagedFile(const QString& key) const;
    // The file of its own that a large value was read from; empty for a
    // value in the settings file.
    QString valueFile(const QString& key) const;
    // A large value whose file, as the settings file names it, is missing
    // (a settings file brought back from a backup or a repository names a
    // file a later run replaced): it was read from the newest file of the
    // same value beside it, which the settings file names from its next
    // write on. None when the value was read from the file named.
    struct SubstitutedFile {
        QString missing;
        QString used;
        QDateTime modified;
    };
    std::optional<SubstitutedFile> substitutedFile(const QString& key) const;

    // Copies the raw value of `key` to a sibling key stamped with the UTC time,
    // so that a later write to `key` cannot destroy data we failed to read.
    // A sibling holding the same value already is reused, so a value that
    // stays unreadable is copied once, not at every launch. Returns the
    // sibling key; empty when `key` holds nothing.
    QString setAside(const QString& key, const QString& component);

    // Lets go of a large bytes value that lies whole in its own file beside
    // the settings file (its reader has what it needs): it is read from there
    // again when next asked for. A value not in its file yet stays held until
    // it is written there.
    void release(const QString& key);

    // Writes pending changes now. Returns false when the file could not be
    // written (or is left alone as read-only). Once the app quits, the write
    // is made on the store's writing thread and waited for until the quit's
    // waits end (quitdeadline): false too when it had not finished by then.
    bool flush();
    // Starts writing pending changes on the store's writing thread now,
    // without waiting for them (the quit starts every store's last write at
    // once).
    void writeBehindNow();
    bool hasPendingWrite() const;
    QString lastError() const;

signals:
    void changed(const QString& key);

private:
    void load();
    static void warnUnreadable(QStringList names);
    // Decodes a large bytes value kept as its file text (see load), or all of them.
    void resolve(const QString& key) const;
    void resolveAll() const;
    void releaseLocked(const QString& key);
    void resolveSide(const QString& key, const QVariant& stored) const;
    void resolveInline() const;
    // `key` has a new value (or none): the file its old one was read from or
    // written to by this run goes once the settings file no longer names it.
    void replacedLocked(const QString& key);
    // Deletes files of values of this run that newer ones replaced.
    void removeReplacedSideFiles(const QStringList& names);
    void scheduleWrite();
    void writeInBackground();
    // The write itself, on the calling thread.
    bool writeNow();
    void emitChanged(const QString& key);

    // `sideFiles`: the values written as a reference to a file of their own (name, size).
    QByteArray encodeFile(const QHash<QString, std::pair<QString, qint64>>& sideFiles) const;

    QString m_path;
    // Where large values are kept, a file each ("<name>.values" beside the settings file).
    QString m_sideFolder;
    StoredFile* m_file = nullptr;
    Clock* m_clock = nullptr;
    mutable QReadWriteLock m_lock;
    // Mutable: a large bytes value is decoded on its first read.
    mutable QHash<QString, QVariant> m_values;
    // Values that did not decode, as their JSON text in the file.
    mutable QHash<QString, QByteArray> m_unreadable;
    // Values whose own file did not read whole: the file, by key.
    mutable QHash<QString, std::pair<QString, qint64>> m_damagedFiles;
    // The file a large value was last written to while unchanged since, by key.
    mutable QHash<QString, QString> m_sideFiles;
    // Let go of by their reader before they had a file of their own: let go of once written.
    QSet<QString> m_releaseWhenWritten;
    // By key, the file this run read a large value from whole or wrote it
    // to: the only files it may delete, once a newer one replaced them. A
    // file it did not read or write is never deleted, named or not.
    mutable QHash<QString, QString> m_ownSideFiles;
    // Such files replaced, until the settings file no longer names them.
    QSet<QString> m_replacedSideFiles;
    // Values read from another file than the one named, by key.
    mutable QHash<QString, SubstitutedFile> m_substitutes;
    // Members of the file beside "format", "version" and "values", kept as found.
    QList<std::pair<QString, QByteArray>> m_otherMembers;
    bool m_dirty = false;
    quint64 m_generation = 0;
    QTimer* m_writeTimer = nullptr;
    // One write at a time, whichever thread asks.
    QMutex m_flushMutex;
    // Where coalesced writes are made: one thread, so they keep their order.
    QThreadPool* m_writer = nullptr;
    // Last: gone before the rest of the store.
    quitdeadline::UnsavedReport m_unsavedReport;
};

// Encodes a stored value with its type, and back. Shared by the settings
// file and the cloud key-value cache so both keep the same types.
namespace typedvalue {
// An element of a stored array or map that did not decode: its JSON text as
// found, so that it is written back unchanged.
struct Undecoded {
    QByteArray json;
    friend bool operator==(const Undecoded&, const Undecoded&) = default;
};

QJsonValue encode(const QVariant& value);
std::optional<QVariant> decode(const QJsonValue& value);
// Straight from and to JSON text. `read` leaves the reader anywhere inside
// the value when it returns false.
bool read(JsonReader& in, QVariant& out);
void write(JsonWriter& out, const QVariant& value);
bool isStorable(const QVariant& value);
// The text entries of a stored map. Entries of another type, or that did
// not decode, are left out here and kept by `withKeptEntries`.
QHash<QString, QString> textEntries(const QVariant& stored);
// `entries` as a map to store, with the entries of `stored` that are not
// text added as they were, so a save never drops what it could not read.
QVariantMap withKeptEntries(const QHash<QString, QString>& entries, const QVariant& stored);
// The form a value takes in the store (int widened, string lists as lists).
QVariant normalized(const QVariant& value);

// Loose readings in the manner of the platform settings API: numbers and text
// convert ("YES", 1, "2.5"; text that is no number reads as 0). Nothing for a
// value that has no such reading: none, bytes, an array or a map.
std::optional<bool> looseBool(const QVariant& value);
std::optional<qint64> looseInteger(const QVariant& value);
std::optional<double> looseDouble(const QVariant& value);
std::optional<QString> looseString(const QVariant& value);
} // namespace typedvalue

Q_DECLARE_METATYPE(typedvalue::Undecoded)

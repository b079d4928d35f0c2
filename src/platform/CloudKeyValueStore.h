#pragma once

#include "platform/QuitDeadline.h"
#include "platform/WriteBehind.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <optional>

class Clock;
class QTimer;
class StoredFile;

// Settings mirrored between the user's machines. Values are kept in a local
// cache file with the time of their last write; a value from another machine
// replaces ours only when it was written later (last writer wins per key).
// The transport that carries them between machines calls `applyExternal`.
// An entry of the cache that does not decode stays in the file as it is
// until the key is written again; a cache of an unknown format or newer
// version is left alone (read-only), and a failed write is retried.
//
// Reads come from memory. Writes of the cache are grouped (a change starts a
// short wait, and what changed meanwhile goes in the same write) and made
// off the owner's thread, as the settings' are: the thread that draws the
// interface never waits for the disk. `flush()` writes at once and waits (at
// quit, on the writing thread and no longer than the quit allows).
class CloudKeyValueStore : public QObject {
    Q_OBJECT
public:
    static constexpr auto formatName = "quorent-cloud-kv";
    static constexpr qint64 formatVersion = 1;

    struct Entry {
        QVariant value; // invalid: removed
        QDateTime modified;
    };

    // Why entries from another machine arrived.
    enum class ChangeReason {
        // Keys another machine wrote.
        serverChange,
        // The whole store of an account this machine was not in step with
        // (the sync folder or server was chosen or replaced).
        accountChange,
    };

    CloudKeyValueStore(QString cacheFilePath, Clock& clock, QObject* parent = nullptr);
    ~CloudKeyValueStore() override;

    static CloudKeyValueStore& shared();
    static void setShared(CloudKeyValueStore* store);
    static QString standardFilePath();

    QVariant value(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    QByteArray data(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<bool> storedBool(const QString& key) const;
    QVariantList array(const QString& key) const;
    QVariantMap map(const QString& key) const;
    QStringList keys() const;

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Has the changes written soon, without waiting for the disk; false when
    // the cache is left alone as read-only.
    bool synchronize();
    // Writes pending changes now and waits for the disk; false when the file
    // could not be written (or is left alone as read-only). Once the app
    // quits, the write is made behind and waited for until the quit's waits
    // end (quitdeadline): false too when it had not finished by then.
    bool flush();
    // Starts writing pending changes behind now, without waiting for them.
    void writeBehindNow();
    bool hasPendingWrite() const;
    StoredFile& file() const { return *m_file; }
    // Keys whose cached entry does not decode.
    QStringList unreadableKeys() const { return m_unreadable.keys(); }

    // Every entry, removals included, for the transport to send.
    QHash<QString, Entry> entries() const { return m_entries; }
    // Merges entries from another machine; emits `changedExternally` with the
    // keys whose value changed here, then, for an account change,
    // `accountChanged`.
    void applyExternal(const QHash<QString, Entry>& entries, ChangeReason reason = ChangeReason::serverChange);

signals:
    void changedExternally(const QStringList& keys);
    // The store now holds the whole store of another account; readers that
    // keep a copy of their own read every key again.
    void accountChanged();
    // A local write, for the transport.
    void changedLocally(const QString& key);

public:
    // How long a change waits for others to go in the same write.
    static constexpr int writeGroupingMs = 50;

private:
    struct Snapshot {
        QHash<QString, Entry> entries;
        QHash<QString, QByteArray> unreadable;
        QList<std::pair<QString, QByteArray>> otherMembers;
        quint64 generation = 0;
    };

    void load();
    void scheduleWrite();
    Snapshot snapshot() const;
    void writeBehind();
    // Any thread, one at a time.
    bool write(const Snapshot& snapshot);

    QString m_path;
    Clock& m_clock;
    StoredFile* m_file = nullptr;
    QHash<QString, Entry> m_entries;
    // Entries that did not decode, as their JSON text in the file.
    QHash<QString, QByteArray> m_unreadable;
    QList<std::pair<QString, QByteArray>> m_otherMembers;
    // Counts the changes; the count the file was last written with.
    // Atomic: asked from the quit's watch too.
    std::atomic<quint64> m_generation { 0 };
    std::atomic<quint64> m_writtenGeneration { 0 };
    QTimer* m_writeTimer = nullptr;
    // Destroyed before the rest, once what it writes is done.
    WriteBehind m_writes;
    // Last: gone before the rest of the store.
    quitdeadline::UnsavedReport m_unsavedReport;
};

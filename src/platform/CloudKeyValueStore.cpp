#include "platform/CloudKeyValueStore.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"
#include "platform/StoredMap.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
CloudKeyValueStore* g_sharedCloudKeyValueStore = nullptr;

// One cached entry: its time and its value (null for a removal). Unknown
// members make it unreadable, so they are kept rather than dropped.
bool readEntry(JsonReader& in, CloudKeyValueStore::Entry& out)
{
    if (!in.enterObject())
        return false;
    CloudKeyValueStore::Entry entry;
    bool hasModified = false;
    QByteArrayView key;
    while (in.nextMember(key)) {
        if (key == "modified" && !hasModified) {
            double ms = 0;
            if (!in.readNumber(ms))
                return false;
            entry.modified = json::fromUnixMilliseconds(ms);
            if (!entry.modified.isValid())
                return false;
            hasModified = true;
        } else if (key == "value" && !entry.value.isValid()) {
            if (in.readNull())
                continue;
            if (!typedvalue::read(in, entry.value))
                return false;
        } else {
            return false;
        }
    }
    if (in.failed() || !hasModified)
        return false;
    out = std::move(entry);
    return true;
}
} // namespace

CloudKeyValueStore::CloudKeyValueStore(QString cacheFilePath, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_path(std::move(cacheFilePath))
    , m_clock(clock)
    , m_unsavedReport([this] { return hasPendingWrite() ? m_file->notSavedLine() : QString(); })
{
    m_file = new StoredFile(m_path, QStringLiteral("CloudKeyValueStore"), this);
    m_file->setClock(&m_clock);
    connect(m_file, &StoredFile::retryDue, this, [this] { synchronize(); });
    m_writeTimer = new QTimer(this);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(writeGroupingMs);
    connect(m_writeTimer, &QTimer::timeout, this, &CloudKeyValueStore::writeBehind);
    load();
}

CloudKeyValueStore::~CloudKeyValueStore()
{
    flush();
    if (g_sharedCloudKeyValueStore == this)
        g_sharedCloudKeyValueStore = nullptr;
}

QString CloudKeyValueStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quorent/cloud-kv.json");
}

CloudKeyValueStore& CloudKeyValueStore::shared()
{
    if (!g_sharedCloudKeyValueStore) {
        g_sharedCloudKeyValueStore
            = new CloudKeyValueStore(standardFilePath(), Clock::shared(), QCoreApplication::instance());
        // What is still to be written starts as the app quits; the app waits for it.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, g_sharedCloudKeyValueStore, [] {
                if (g_sharedCloudKeyValueStore)
                    g_sharedCloudKeyValueStore->writeBehindNow();
            });
    }
    return *g_sharedCloudKeyValueStore;
}

void CloudKeyValueStore::setShared(CloudKeyValueStore* store) { g_sharedCloudKeyValueStore = store; }

void CloudKeyValueStore::load()
{
    QByteArray bytes;
    if (m_file->read(bytes) != StoredFile::ReadResult::read)
        return;

    StoredMap<Entry> read
        = readStoredMap<Entry>(bytes, { formatName, formatVersion, "entries", QStringLiteral("cache") }, &readEntry);
    if (!read.isJson) {
        // An empty file is the same as none; anything else is kept aside before it is written over.
        if (bytes.isEmpty()) {
            qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] cache was empty:" << m_path;
            return;
        }
        const QString copy = m_file->keepCopy(bytes);
        if (!copy.isEmpty())
            qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] cache unreadable; a copy is kept at" << copy;
        return;
    }
    if (!read.problem.isEmpty())
        m_file->setReadOnly(QStringLiteral("%1 %2").arg(m_path, read.problem),
            read.newerVersion ? StoredFile::LeftAlone::newerVersion : StoredFile::LeftAlone::unknownForm);

    m_entries = std::move(read.items);
    m_unreadable = std::move(read.unreadable);
    m_otherMembers = std::move(read.others);
    if (!m_unreadable.isEmpty()) {
        QStringList names = m_unreadable.keys();
        names.sort();
        qCWarning(lcSettings).noquote() << QStringLiteral(
            "[CloudKeyValueStore] %1 cached entr(ies) could not be read and "
            "are kept as they are: %2")
                                               .arg(names.size())
                                               .arg(names.join(QStringLiteral(", ")));
    }
}

QVariant CloudKeyValueStore::value(const QString& key) const { return m_entries.value(key).value; }

std::optional<QString> CloudKeyValueStore::string(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

QByteArray CloudKeyValueStore::data(const QString& key) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

qint64 CloudKeyValueStore::integer(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::Double:
        // A double beyond qint64 has no integer reading.
        return json::truncatedInt64(std::round(v.toDouble())).value_or(0);
    default:
        return 0;
    }
}

double CloudKeyValueStore::doubleValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        return 0.0;
    }
}

std::optional<bool> CloudKeyValueStore::storedBool(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

QVariantList CloudKeyValueStore::array(const QString& key) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QVariantMap CloudKeyValueStore::map(const QString& key) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QStringList CloudKeyValueStore::keys() const
{
    QStringList out;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->value.isValid())
            out.append(it.key());
    return out;
}

void CloudKeyValueStore::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    if (!typedvalue::isStorable(value)) {
        qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] refused a value of type" << value.typeName();
        return;
    }
    // Store the same normalized form a round trip through the file gives.
    const QVariant stored = typedvalue::normalized(value);
    m_unreadable.remove(key);
    m_entries.insert(key, Entry { stored, m_clock.now().toUTC() });
    scheduleWrite();
    emit changedLocally(key);
}

void CloudKeyValueStore::remove(const QString& key)
{
    auto it = m_entries.find(key);
    const bool wasUnreadable = m_unreadable.remove(key);
    if (it == m_entries.end() || !it->value.isValid()) {
        if (!wasUnreadable)
            return;
        it = m_entries.insert(key, Entry {});
    }
    *it = Entry { QVariant(), m_clock.now().toUTC() };
    scheduleWrite();
    emit changedLocally(key);
}

void CloudKeyValueStore::applyExternal(const QHash<QString, Entry>& entries, ChangeReason reason)
{
    QStringList changed;
    bool stored = false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        auto mine = m_entries.constFind(it.key());
        if (mine != m_entries.cend() && mine->modified >= it->modified)
            continue;
        Entry incoming = *it;
        if (incoming.value.isValid()) {
            if (!typedvalue::isStorable(incoming.value)) {
                qCWarning(lcSettings).noquote()
                    << "[CloudKeyValueStore] ignored a received value of type" << incoming.value.typeName();
                continue;
            }
            // The same form a local write or the cache file gives.
            incoming.value = typedvalue::normalized(incoming.value);
        }
        m_unreadable.remove(it.key());
        // A removal of a key we never had changes nothing here.
        const QVariant before = mine == m_entries.cend() ? QVariant() : mine->value;
        const bool differs = before.metaType() != incoming.value.metaType() || before != incoming.value;
        m_entries.insert(it.key(), incoming);
        stored = true;
        if (differs)
            changed.append(it.key());
    }
    if (stored)
        scheduleWrite();
    if (!changed.isEmpty())
        emit changedExternally(changed);
    if (reason == ChangeReason::accountChange)
        emit accountChanged();
}

void CloudKeyValueStore::scheduleWrite()
{
    ++m_generation;
    // Not pushed back by each change: a steady stream of them is still written.
    if (!m_writeTimer->isActive())
        m_writeTimer->start();
}

bool CloudKeyValueStore::hasPendingWrite() const { return m_writtenGeneration.load() != m_generation; }

CloudKeyValueStore::Snapshot CloudKeyValueStore::snapshot() const
{
    return Snapshot { m_entries, m_unreadable, m_otherMembers, m_generation };
}

void CloudKeyValueStore::writeBehind()
{
    if (!hasPendingWrite() || m_file->isReadOnly())
        return;
    // The containers are shared with the snapshot until the next change, not copied.
    m_writes.queueLatest([this, taken = snapshot()] { write(taken); });
}

bool CloudKeyValueStore::synchronize()
{
    if (m_file->isReadOnly())
        return false;
    if (hasPendingWrite() && !m_writeTimer->isActive())
        m_writeTimer->start();
    return true;
}

void CloudKeyValueStore::writeBehindNow()
{
    m_writeTimer->stop();
    writeBehind();
}

bool CloudKeyValueStore::flush()
{
    m_writeTimer->stop();
    if (quitdeadline::hasBegun()) {
        // At quit: a disk that holds the write holds its thread, never the quit.
        writeBehind();
        m_writes.flush();
        return !hasPendingWrite();
    }
    m_writes.flush();
    if (!hasPendingWrite())
        return true;
    if (m_file->isReadOnly())
        return false;
    return write(snapshot());
}

bool CloudKeyValueStore::write(const Snapshot& snapshot)
{
    QStringList names = snapshot.entries.keys();
    names.append(snapshot.unreadable.keys());
    std::sort(names.begin(), names.end());
    JsonWriter out;
    out.beginObject();
    out.key(QLatin1String("format"));
    out.string(QString::fromLatin1(formatName));
    out.key(QLatin1String("version"));
    out.integer(formatVersion);
    out.key(QLatin1String("entries"));
    out.beginObject();
    for (const QString& name : std::as_const(names)) {
        out.key(QStringView(name));
        const auto raw = snapshot.unreadable.constFind(name);
        if (raw != snapshot.unreadable.cend()) {
            out.raw(*raw);
            continue;
        }
        const Entry& entry = *snapshot.entries.constFind(name);
        out.beginObject();
        out.key(QLatin1String("modified"));
        out.integer(entry.modified.toMSecsSinceEpoch());
        if (entry.value.isValid()) {
            out.key(QLatin1String("value"));
            typedvalue::write(out, entry.value);
        }
        out.endObject();
    }
    out.endObject();
    for (const auto& [name, raw] : snapshot.otherMembers) {
        out.key(QStringView(name));
        out.raw(raw);
    }
    out.endObject();
    if (!m_file->write(out.take()))
        return false;
    // Writes finish in the order they were asked for: the count only grows.
    quint64 written = m_writtenGeneration.load();
    while (written < snapshot.generation && !m_writtenGeneration.compare_exchange_weak(written, snapshot.generation)) {
    }
    return true;
}

#include "platform/CloudKeyValueStore.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
CloudKeyValueStore* g_shared = nullptr;

// Keeps a copy of a cache we could not fully read; the next write replaces the file.
void setAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QFile::copy(path, aside);
    qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] cache unreadable; copied to" << aside;
}
} // namespace

CloudKeyValueStore::CloudKeyValueStore(QString cacheFilePath, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_path(std::move(cacheFilePath))
    , m_clock(clock)
{
    load();
}

CloudKeyValueStore::~CloudKeyValueStore()
{
    synchronize();
    if (g_shared == this)
        g_shared = nullptr;
}

QString CloudKeyValueStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quorent/cloud-kv.json");
}

CloudKeyValueStore& CloudKeyValueStore::shared()
{
    if (!g_shared)
        g_shared = new CloudKeyValueStore(standardFilePath(), Clock::shared(), QCoreApplication::instance());
    return *g_shared;
}

void CloudKeyValueStore::setShared(CloudKeyValueStore* store)
{
    g_shared = store;
}

void CloudKeyValueStore::load()
{
    QFile file(m_path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    file.close();
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        setAside(m_path);
        return;
    }
    bool lostSome = false;
    const QJsonObject entries = doc.object().value(QStringLiteral("entries")).toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        Entry entry;
        entry.modified = QDateTime::fromMSecsSinceEpoch(qint64(e.value(QStringLiteral("modified")).toDouble()), Qt::UTC);
        const QJsonValue v = e.value(QStringLiteral("value"));
        if (!v.isUndefined() && !v.isNull()) {
            auto decoded = typedvalue::decode(v);
            if (!decoded) {
                lostSome = true;
                continue;
            }
            entry.value = *decoded;
        }
        m_entries.insert(it.key(), entry);
    }
    if (lostSome)
        setAside(m_path);
}

QVariant CloudKeyValueStore::value(const QString& key) const
{
    return m_entries.value(key).value;
}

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
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toLongLong();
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
    const QVariant stored = *typedvalue::decode(typedvalue::encode(value));
    m_entries.insert(key, Entry{stored, m_clock.now().toUTC()});
    scheduleWrite();
    emit changedLocally(key);
}

void CloudKeyValueStore::remove(const QString& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->value.isValid())
        return;
    *it = Entry{QVariant(), m_clock.now().toUTC()};
    scheduleWrite();
    emit changedLocally(key);
}

void CloudKeyValueStore::applyExternal(const QHash<QString, Entry>& entries)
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
                qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] ignored a received value of type"
                                               << incoming.value.typeName();
                continue;
            }
            // The same form a local write or the cache file gives.
            incoming.value = *typedvalue::decode(typedvalue::encode(incoming.value));
        }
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
}

void CloudKeyValueStore::scheduleWrite()
{
    m_dirty = true;
    if (m_writeQueued)
        return;
    m_writeQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_writeQueued = false;
        synchronize();
    }, Qt::QueuedConnection);
}

bool CloudKeyValueStore::synchronize()
{
    if (!m_dirty)
        return true;
    QJsonObject entries;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QJsonObject e{{QStringLiteral("modified"), double(it->modified.toMSecsSinceEpoch())}};
        if (it->value.isValid())
            e.insert(QStringLiteral("value"), typedvalue::encode(it->value));
        entries.insert(it.key(), e);
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] cannot write" << m_path << "-" << file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qCWarning(lcSettings).noquote() << "[CloudKeyValueStore] cannot write" << m_path << "-" << file.errorString();
        return false;
    }
    m_dirty = false;
    return true;
}

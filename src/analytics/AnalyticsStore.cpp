/*
 * Keeps per-day hours and block counts in a sorted map and copies them to the cloud key-value
 * store as one JSON value per day. Data comes in two ways: `load` rebuilds the map from the stored
 * values, and `record` merges new figures and writes out those that changed. Both end in
 * `snapshotsChanged`, but only if something differs. The cloud sync setting is read again at each
 * of these steps, so switching it off takes effect without a new store.
 */
#include "analytics/AnalyticsStore.h"

#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <cmath>

namespace {
AnalyticsStore* g_sharedAnalyticsStore = nullptr;
}

QByteArray AnalyticsStore::DailySnapshot::toJson() const
{
    const QJsonObject object { { QStringLiteral("dateKey"), dateKey }, { QStringLiteral("hours"), hours },
        { QStringLiteral("blockCount"), blockCount } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<AnalyticsStore::DailySnapshot> AnalyticsStore::DailySnapshot::fromJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue dateKey = object.value(QLatin1String("dateKey"));
    const QJsonValue hours = object.value(QLatin1String("hours"));
    const QJsonValue blockCount = object.value(QLatin1String("blockCount"));
    if (!dateKey.isString() || !hours.isDouble() || !blockCount.isDouble())
        return std::nullopt;
    const double count = blockCount.toDouble();
    // JSON numbers are doubles, so a count must be whole (3 passes, 2.5 does not) and small enough
    // to convert to `qint64` exactly.
    if (count != std::trunc(count) || std::fabs(count) > 9.0e15)
        return std::nullopt;
    return DailySnapshot { dateKey.toString(), hours.toDouble(), qint64(count) };
}

AnalyticsStore::AnalyticsStore(CloudKeyValueStore& kv, Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_kv(kv)
    , m_defaults(defaults)
{
    // Cloud sync off at start: no loading and no following for this run.
    if (!isICloudEnabled(m_defaults))
        return;
    load();
    const auto reloadSoon = [this] {
        // A burst of change signals leads to one reload: the flag stays set until the queued call
        // runs, and signals arriving meanwhile are dropped.
        if (!isICloudEnabled(m_defaults) || m_reloadQueued)
            return;
        m_reloadQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before loading, so a change signalled during `load` can queue another
                // pass.
                m_reloadQueued = false;
                load();
            },
            Qt::QueuedConnection);
    };
    connect(&m_kv, &CloudKeyValueStore::changedExternally, this, reloadSoon);
    connect(&m_kv, &CloudKeyValueStore::accountChanged, this, reloadSoon);
}

AnalyticsStore& AnalyticsStore::shared()
{
    if (!g_sharedAnalyticsStore)
        g_sharedAnalyticsStore
            = new AnalyticsStore(CloudKeyValueStore::shared(), Defaults::standard(), QCoreApplication::instance());
    return *g_sharedAnalyticsStore;
}

QString AnalyticsStore::dayKey(QDate date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

void AnalyticsStore::load()
{
    if (!isICloudEnabled(m_defaults))
        return;
    QMap<QString, DailySnapshot> loaded;
    const QString prefix = QLatin1String(keyPrefix);
    for (const QString& key : m_kv.keys()) {
        if (!key.startsWith(prefix))
            continue;
        const QVariant value = m_kv.value(key);
        if (value.typeId() != QMetaType::QByteArray)
            continue;
        // Filed under the day it names itself, whatever its key says.
        if (const auto snapshot = DailySnapshot::fromJson(value.toByteArray()))
            loaded.insert(snapshot->dateKey, *snapshot);
    }
    if (loaded == m_snapshots)
        return;
    // The map is replaced, not merged, so a day missing from the key-value store disappears here
    // too.
    m_snapshots = std::move(loaded);
    emit snapshotsChanged();
}

void AnalyticsStore::record(const QList<DayEntry>& days)
{
    QList<DailySnapshot> changed;
    for (const DayEntry& day : days) {
        const QString key = dayKey(day.date);
        const auto it = m_snapshots.constFind(key);
        // The comparison is with the stored figure: with 2.5 stored, 2.50005 is skipped and 2.5
        // stays. This spares a cloud write for rounding noise.
        if (it != m_snapshots.cend() && it->blockCount == day.blockCount && std::fabs(it->hours - day.hours) < 0.0001)
            continue;
        const DailySnapshot snapshot { key, day.hours, day.blockCount };
        m_snapshots.insert(key, snapshot);
        changed.append(snapshot);
    }
    if (changed.isEmpty())
        return;
    // With sync off the new figures live in memory only.
    if (isICloudEnabled(m_defaults)) {
        for (const DailySnapshot& snapshot : std::as_const(changed))
            m_kv.set(QLatin1String(keyPrefix) + snapshot.dateKey, snapshot.toJson());
        // Runs after the writes, so a recorded day that is itself among the oldest loses its new
        // key again.
        prune();
        m_kv.synchronize();
    }
    emit snapshotsChanged();
}

void AnalyticsStore::prune()
{
    // Keys are "yyyy-MM-dd", so the map's order is the days' order.
    while (m_snapshots.size() > maxSnapshots) {
        const QString oldest = m_snapshots.firstKey();
        m_snapshots.remove(oldest);
        // The key has to go along with the map entry, or the next `load` would bring the day back.
        m_kv.remove(QLatin1String(keyPrefix) + oldest);
    }
}

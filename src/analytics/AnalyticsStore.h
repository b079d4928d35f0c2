#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class CloudKeyValueStore;
class Defaults;

// Planned hours and block count per calendar day, mirrored in the cloud
// key-value store under "quorent_snap_v1_<yyyy-MM-dd>" as JSON {"dateKey",
// "hours", "blockCount"}; at most 400 days are kept. The analytics drawer
// hands it past days' figures after each report build and observes
// `snapshotsChanged`.
//
// Loads and follows changes from other machines only when cloud sync was on
// when it was made; `record` writes whenever cloud sync is on at that moment.
// Main thread only.
class AnalyticsStore : public QObject {
    Q_OBJECT
public:
    static constexpr auto keyPrefix = "quorent_snap_v1_";
    static constexpr int maxSnapshots = 400;

    struct DailySnapshot {
        QString dateKey;
        double hours = 0;
        qint64 blockCount = 0;

        QByteArray toJson() const;
        // Nothing unless all three keys are there with their types.
        static std::optional<DailySnapshot> fromJson(const QByteArray& bytes);
        friend bool operator==(const DailySnapshot&, const DailySnapshot&) = default;
    };

    struct DayEntry {
        QDate date;
        double hours = 0;
        qint64 blockCount = 0;
    };

    AnalyticsStore(CloudKeyValueStore& kv, Defaults& defaults, QObject* parent = nullptr);

    static AnalyticsStore& shared();

    // By day key, oldest first.
    const QMap<QString, DailySnapshot>& snapshots() const { return m_snapshots; }
    // Stores the days whose figures changed (hours by 0.0001 or more, or the
    // block count), then prunes to 400 days.
    void record(const QList<DayEntry>& days);
    // "yyyy-MM-dd".
    static QString dayKey(QDate date);

signals:
    void snapshotsChanged();

private:
    void load();
    void prune();

    CloudKeyValueStore& m_kv;
    Defaults& m_defaults;
    QMap<QString, DailySnapshot> m_snapshots;
    bool m_reloadQueued = false;
};

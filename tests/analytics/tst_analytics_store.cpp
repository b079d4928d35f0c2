/*
 * Checks how daily figures are kept in a synced key-value store: their JSON form, loading,
 * recording, pruning and reacting to changes from other machines. The fixture wires real Defaults
 * and CloudKeyValueStore objects to files in a temporary directory and a clock moved by hand. A
 * test usually seeds the key-value store, then creates the AnalyticsStore, then compares its
 * in-memory snapshots with what is stored. That order matters, since existing entries are loaded
 * and the sync setting takes effect when the store is created. Changes from outside arrive through
 * the event loop, so those tests must let it run.
 */
#include "analytics/AnalyticsStore.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kPrefix = QString::fromLatin1(AnalyticsStore::keyPrefix);

// Member order matters. The directory comes first because the file paths come from it, and the
// clock precedes kv, which is built with it. Destruction runs in reverse, so the store goes before
// the objects it was given and the directory is removed last.
struct Fixture {
    QTemporaryDir dir;
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudKeyValueStore kv { dir.filePath(QStringLiteral("kv.json")), clock };
    std::unique_ptr<AnalyticsStore> store;

    explicit Fixture(bool icloud = true)
    {
        // Written before make(), so the store sees it at creation. Nothing is written in the other
        // case: a missing setting counts as sync being on.
        if (!icloud)
            defaults.set(QStringLiteral("icloudEnabled"), false);
    }
    AnalyticsStore& make()
    {
        // Kept out of the constructor so that a test can seed kv first. A second call would
        // destroy the earlier store and leave references to it dangling.
        store = std::make_unique<AnalyticsStore>(kv, defaults);
        return *store;
    }
    // A change from another machine, as the transport hands it over.
    void external(const QString& key, const QVariant& value)
    {
        // Gives the incoming entry a later time than local writes made before it. An invalid
        // QVariant as the value stands for a deletion.
        clock.advanceSecs(1);
        kv.applyExternal({ { key, CloudKeyValueStore::Entry { value, clock.now() } } });
    }
};

// The day inside the JSON is independent of the key it is stored under, which lets a test make the
// two disagree.
QByteArray snapshotJson(const QString& dateKey, double hours, qint64 blocks)
{
    return AnalyticsStore::DailySnapshot { dateKey, hours, blocks }.toJson();
}

} // namespace

class TestAnalyticsStore : public QObject {
    Q_OBJECT

private slots:
    void storedFormIsThreeKeys()
    {
        const QByteArray json = snapshotJson(QStringLiteral("2026-03-01"), 2.5, 3);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // QJsonObject returns its keys sorted, so this checks the names and that there is no
        // fourth, not the order of writing.
        QCOMPARE(object.keys(), (QStringList { "blockCount", "dateKey", "hours" }));
        QCOMPARE(AnalyticsStore::DailySnapshot::fromJson(json),
            (AnalyticsStore::DailySnapshot { QStringLiteral("2026-03-01"), 2.5, 3 }));
    }

    void decodeRequiresEveryKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no blockCount") << QByteArray(R"({"dateKey":"2026-03-01","hours":1})");
        QTest::newRow("hours as text") << QByteArray(R"({"dateKey":"2026-03-01","hours":"1","blockCount":1})");
        QTest::newRow("fractional count") << QByteArray(R"({"dateKey":"2026-03-01","hours":1,"blockCount":1.5})");
        QTest::newRow("not json") << QByteArray("2026-03-01");
    }
    void decodeRequiresEveryKey()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!AnalyticsStore::DailySnapshot::fromJson(json));
    }

    void recordWritesOnlyChangedDays_data()
    {
        QTest::addColumn<double>("secondHours");
        QTest::addColumn<qint64>("secondBlocks");
        QTest::addColumn<bool>("rewritten");
        // 2.00004 and 2.00001 differ by 0.00003, too little to count as a change. The next row has
        // equal hours, so there the block count alone must cause the write.
        QTest::newRow("hours within a ten-thousandth") << 2.00001 << qint64(3) << false;
        QTest::newRow("same hours, one block more") << 2.00004 << qint64(4) << true;
        QTest::newRow("hours moved") << 2.5 << qint64(3) << true;
    }
    void recordWritesOnlyChangedDays()
    {
        QFETCH(double, secondHours);
        QFETCH(qint64, secondBlocks);
        QFETCH(bool, rewritten);
        Fixture f;
        AnalyticsStore& store = f.make();
        // Both spies start after the store exists, so they count only what the two record() calls
        // cause.
        QSignalSpy writes(&f.kv, &CloudKeyValueStore::changedLocally);
        QSignalSpy changes(&store, &AnalyticsStore::snapshotsChanged);
        const QDate day(2026, 3, 1);

        store.record({ { day, 2.00004, 3 } });
        store.record({ { day, secondHours, secondBlocks } });

        QCOMPARE(writes.count(), rewritten ? 2 : 1);
        QCOMPARE(changes.count(), rewritten ? 2 : 1);
        const auto stored = AnalyticsStore::DailySnapshot::fromJson(f.kv.data(kPrefix + QStringLiteral("2026-03-01")));
        QVERIFY(stored);
        QCOMPARE(stored->blockCount, rewritten ? secondBlocks : 3);
        // Memory and stored form must agree in both cases, including when the second record was
        // skipped.
        QCOMPARE(store.snapshots().value(QStringLiteral("2026-03-01")), *stored);
    }

    // The rows sit on either side of the limit. In the 400-day row the unreadable entry is a 401st
    // key under the prefix; if it were counted, a valid day would be lost.
    void pruneKeepsTheNewest400Days_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("400 days: nothing removed") << 400;
        QTest::newRow("401 days: the oldest removed") << 401;
    }
    void pruneKeepsTheNewest400Days()
    {
        QFETCH(int, days);
        Fixture f;
        // An unreadable value under the prefix is no snapshot: never counted, never pruned.
        f.kv.set(kPrefix + QStringLiteral("2000-01-01"), QByteArray("garbage"));
        AnalyticsStore& store = f.make();
        QList<AnalyticsStore::DayEntry> entries;
        const QDate first(2025, 1, 1);
        // Given newest first, so pruning cannot lean on the order of the calls.
        for (int i = days - 1; i >= 0; --i)
            entries.append({ first.addDays(i), 1.0, 1 });
        store.record(entries);

        QCOMPARE(store.snapshots().size(), 400);
        const QString oldestKey = kPrefix + QStringLiteral("2025-01-01");
        QCOMPARE(store.snapshots().contains(QStringLiteral("2025-01-01")), days == 400);
        QCOMPARE(f.kv.keys().contains(oldestKey), days == 400);
        QVERIFY(f.kv.keys().contains(kPrefix + AnalyticsStore::dayKey(first.addDays(days - 1))));
        QCOMPARE(f.kv.data(kPrefix + QStringLiteral("2000-01-01")), QByteArray("garbage"));
    }

    void loadFilesByTheDecodedDayAndSkipsTheRest()
    {
        Fixture f;
        // The key says 1 January and the content 2 January; the content decides. The next three
        // fail for different reasons: text instead of a byte array, broken JSON, and a key without
        // the prefix.
        f.kv.set(kPrefix + QStringLiteral("2024-01-01"), snapshotJson(QStringLiteral("2024-01-02"), 3, 2));
        f.kv.set(kPrefix + QStringLiteral("2024-01-05"), QStringLiteral("not data"));
        f.kv.set(kPrefix + QStringLiteral("2024-01-06"), QByteArray("{"));
        f.kv.set(QStringLiteral("other_2024-01-07"), snapshotJson(QStringLiteral("2024-01-07"), 1, 1));
        AnalyticsStore& store = f.make();

        QCOMPARE(store.snapshots().keys(), QStringList { QStringLiteral("2024-01-02") });
        QCOMPARE(store.snapshots().value(QStringLiteral("2024-01-02")).hours, 3.0);
        // Skipped entries stay where they are.
        QCOMPARE(f.kv.data(kPrefix + QStringLiteral("2024-01-06")), QByteArray("{"));
    }

    void externalChangesReloadOnTheNextTurn()
    {
        Fixture f;
        f.kv.set(kPrefix + QStringLiteral("2026-02-01"), snapshotJson(QStringLiteral("2026-02-01"), 1, 1));
        AnalyticsStore& store = f.make();
        QSignalSpy changes(&store, &AnalyticsStore::snapshotsChanged);

        f.external(kPrefix + QStringLiteral("2026-02-02"), snapshotJson(QStringLiteral("2026-02-02"), 2, 2));
        QCOMPARE(changes.count(), 0); // queued, not inside the transport's call
        // Spins the event loop until the queued reload has run, or fails after a timeout.
        QTRY_COMPARE(store.snapshots().size(), 2);

        // Deletes a day from outside. The reload has to drop it from memory as well, so adding new
        // entries to the old ones would not be enough.
        f.external(kPrefix + QStringLiteral("2026-02-01"), QVariant());
        QTRY_COMPARE(store.snapshots().keys(), QStringList { QStringLiteral("2026-02-02") });
    }

    void cloudOffKeepsFiguresInMemoryOnly()
    {
        Fixture f(false);
        f.kv.set(kPrefix + QStringLiteral("2026-02-01"), snapshotJson(QStringLiteral("2026-02-01"), 1, 1));
        AnalyticsStore& store = f.make();
        // The seeded day is readable but must not be loaded while sync is off.
        QVERIFY(store.snapshots().isEmpty());
        QSignalSpy writes(&f.kv, &CloudKeyValueStore::changedLocally);

        store.record({ { QDate(2026, 3, 1), 2, 2 } });
        QCOMPARE(store.snapshots().size(), 1);
        QCOMPARE(writes.count(), 0);

        // Not following other machines for this run, even once sync is back on.
        f.defaults.set(QStringLiteral("icloudEnabled"), true);
        f.external(kPrefix + QStringLiteral("2026-02-02"), snapshotJson(QStringLiteral("2026-02-02"), 2, 2));
        // Checks that nothing happens, so waiting for a condition would succeed at once and prove
        // nothing. Running the loop gives a wrongly queued reload the chance to show up.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(store.snapshots().keys(), QStringList { QStringLiteral("2026-03-01") });
        // But the next record writes again.
        store.record({ { QDate(2026, 3, 1), 3, 2 } });
        // Writing looks at the setting at the time of each record, while following other machines
        // is settled when the store is created.
        QCOMPARE(writes.count(), 1);
    }
};

// The QCoreApplication created here supplies the event loop that the queued reloads need.
QTEST_GUILESS_MAIN(TestAnalyticsStore)
#include "tst_analytics_store.moc"

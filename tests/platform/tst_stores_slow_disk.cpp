// The stores on a disk slow to confirm what it holds (every flush to disk
// held 200 ms by the preloaded shim, support/SlowSync.cpp), as a busy disk or
// a network home folder is: while they change, the thread that draws the
// interface keeps its beat and never waits for the disk itself, their writes
// are grouped, a read sees the new value at once, and a flush leaves it in
// the file.

#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "support/MainThreadBeat.h"
#include "support/SyncLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

constexpr qint64 kAllowedLateMs = 50;
// One lone beat may be later (the machine's hiccup), but less than one
// flush to this disk.
constexpr qint64 kLoneLateMs = 150;
constexpr int kChanges = 50;
constexpr int kChangeEveryMs = 10;

QString colour(int i) { return QStringLiteral("#%1").arg(i * 4099 % 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

} // namespace

class TestStoresSlowDisk : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_logDir;
    std::unique_ptr<SyncLog> m_log;
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_SYNC_SHIM();
        QVERIFY(m_logDir.isValid());
        m_log = std::make_unique<SyncLog>(m_logDir.filePath(QStringLiteral("sync.log")));
        qputenv("QUORENT_SYNC_LOG", QFile::encodeName(m_log->path()));
    }

    // A custom colour picked by dragging: a change every 10 ms, each asked
    // to be synchronized, as the colour well does.
    void keyValueChangesKeepTheBeat()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).canonicalPath() + QStringLiteral("/cloud-kv.json");
        CloudKeyValueStore store(path, m_clock);
        const QString key = QStringLiteral("customThemeBackground");
        MainThreadBeat beat;
        const qint64 since = SyncLog::nowNs();
        QElapsedTimer took;
        took.start();
        int made = 0;
        QString misread;
        QTimer changes;
        changes.setInterval(kChangeEveryMs);
        changes.setTimerType(Qt::PreciseTimer);
        connect(&changes, &QTimer::timeout, this, [&] {
            store.set(key, colour(made));
            store.synchronize();
            // Read back at once, the write still to come.
            if (store.string(key) != colour(made) && misread.isEmpty())
                misread = store.string(key).value_or(QStringLiteral("nothing"));
            if (++made == kChanges)
                changes.stop();
        });
        changes.start();
        QTRY_COMPARE(made, kChanges);
        const qint64 changesMs = took.elapsed();
        // The writes end on their own, the beat still kept meanwhile.
        QTRY_VERIFY(!store.hasPendingWrite());
        beat.stop();
        const qint64 until = SyncLog::nowNs();

        QVERIFY2(misread.isEmpty(), qPrintable(misread));
        const QString late = beat.problem(kAllowedLateMs, kLoneLateMs);
        QVERIFY2(late.isEmpty(), qPrintable(late));
        // A change that waited for the disk would take 200 ms each: 10 s in all.
        QVERIFY2(changesMs < kChanges * 200 / 4, qPrintable(QStringLiteral("the changes took %1 ms").arg(changesMs)));
        int writes = 0;
        for (const SyncLog::Call& c : m_log->calls(since)) {
            if (c.beginNs > until)
                break;
            if (c.what == "rename" && c.to == path)
                ++writes;
            QVERIFY2(!(c.what == "sync" && c.onMainThread()), qPrintable(c.text()));
        }
        // Grouped: one write per grouping wait at most, fewer while the disk is slower.
        QVERIFY2(writes >= 1 && writes <= 1 + (changesMs + 200) / CloudKeyValueStore::writeGroupingMs,
            qPrintable(QStringLiteral("%1 writes for %2 changes in %3 ms").arg(writes).arg(kChanges).arg(changesMs)));
        CloudKeyValueStore reread(path, m_clock);
        QCOMPARE(reread.string(key), colour(kChanges - 1));
    }

    // What is still to be written when the store goes (the app quits) is
    // written before it has gone, whether or not it was asked to be.
    void pendingChangesAreWrittenAtTheEnd_data()
    {
        QTest::addColumn<bool>("synchronized");
        QTest::addColumn<bool>("whileWriting");
        QTest::newRow("a change asked to be written") << true << false;
        QTest::newRow("a change left to the grouping wait") << false << false;
        QTest::newRow("a change made while a write waits for the disk") << true << true;
    }
    void pendingChangesAreWrittenAtTheEnd()
    {
        QFETCH(bool, synchronized);
        QFETCH(bool, whileWriting);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cloud-kv.json"));
        {
            CloudKeyValueStore store(path, m_clock);
            if (whileWriting) {
                store.set(QStringLiteral("k"), QStringLiteral("first"));
                QVERIFY(store.synchronize());
                // Its temporary file is there while the disk holds it (a
                // machine too busy to look in time finds the write done).
                QTRY_VERIFY(!QDir(dir.path())
                                 .entryList({ QStringLiteral("cloud-kv.json.quorent.tmp-*") }, QDir::Files)
                                 .isEmpty()
                    || !store.hasPendingWrite());
            }
            store.set(QStringLiteral("k"), QStringLiteral("last"));
            if (synchronized)
                QVERIFY(store.synchronize());
            QVERIFY(store.hasPendingWrite());
        }
        CloudKeyValueStore reread(path, m_clock);
        QCOMPARE(reread.string(QStringLiteral("k")), QStringLiteral("last"));
    }
};

QTEST_GUILESS_MAIN(TestStoresSlowDisk)
#include "tst_stores_slow_disk.moc"

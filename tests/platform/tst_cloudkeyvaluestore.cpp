/*
 * Tests a store of typed values under string keys, kept in a JSON cache file and merged with
 * entries received from elsewhere. Each entry carries the time it was modified, and per key the
 * later one wins; a removal is an entry too. Many tests write through one store, then open a
 * second on the same path, so that the file is checked and not just memory. A hand-driven clock
 * stamps local writes, which makes older, equal and newer times exact. init() gives each test an
 * empty folder and the same starting time.
 */
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Entry = CloudKeyValueStore::Entry;

class TestCloudKeyValueStore : public QObject {
    Q_OBJECT

private:
    QString cachePath() const { return m_dir->filePath(QStringLiteral("cloud-kv.json")); }
    QStringList asideFiles() const
    {
        return QDir(m_dir->path()).entryList({ QStringLiteral("cloud-kv.json.unreadable-*") }, QDir::Files);
    }
    // A file that cannot be opened gives the same empty result as an empty file.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The clock outlives a single test and laterLocalWriteBeatsEarlierExternal() moves it on,
        // so it is set back here.
        m_clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    }

    void valuesKeepTheirTypeAcrossReload_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("bool") << QVariant(true);
        // This is 2^53 + 1, which a double cannot hold: stored as a plain JSON number and read as
        // a double, it would come back one lower.
        QTest::newRow("integer") << QVariant(qint64(9007199254740993LL));
        QTest::newRow("double") << QVariant(2.5);
        QTest::newRow("string that looks like a bool") << QVariant(QStringLiteral("true"));
        // The length is given because the first byte is NUL; 0xff is not valid UTF-8, so these
        // bytes do not fit a plain JSON string.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3));
        QTest::newRow("array") << QVariant(QVariantList { qint64(1), QStringLiteral("two") });
        QTest::newRow("map of texts") << QVariant(QVariantMap { { QStringLiteral("A:2026-03-02"), QStringLiteral("1") },
            { QStringLiteral("B:2026-03-03"), QStringLiteral("1") } });
    }
    void valuesKeepTheirTypeAcrossReload()
    {
        QFETCH(QVariant, value);
        {
            CloudKeyValueStore store(cachePath(), m_clock);
            store.set(QStringLiteral("k"), value);
            QCOMPARE(store.value(QStringLiteral("k")), value);
            QVERIFY(store.flush());
        }
        CloudKeyValueStore reloaded(cachePath(), m_clock);
        const QVariant back = reloaded.value(QStringLiteral("k"));
        // Checked apart from the value, as QVariant compares numbers of different types by
        // converting them, and 1 would equal 1.0.
        QCOMPARE(back.metaType(), value.metaType());
        QCOMPARE(back, value);
        QCOMPARE(reloaded.keys(), QStringList { QStringLiteral("k") });
    }

    // The readers do not convert. A value of another type gives nullopt, 0 or an empty map, so a 0
    // from integer() does not prove that 0 was stored.
    void typedReadersRefuseOtherTypes()
    {
        CloudKeyValueStore store(cachePath(), m_clock);
        store.set(QStringLiteral("text"), QStringLiteral("true"));
        store.set(QStringLiteral("list"), QVariantList { qint64(1) });
        QCOMPARE(store.storedBool(QStringLiteral("text")), std::nullopt);
        QCOMPARE(store.integer(QStringLiteral("text")), 0);
        QVERIFY(store.map(QStringLiteral("list")).isEmpty());
        QCOMPARE(store.array(QStringLiteral("list")).size(), 1);
        QCOMPARE(store.string(QStringLiteral("absent")), std::nullopt);
    }

    void removeIsKeptAcrossReload()
    {
        {
            CloudKeyValueStore store(cachePath(), m_clock);
            store.set(QStringLiteral("a"), QStringLiteral("x"));
            store.set(QStringLiteral("b"), QStringLiteral("y"));
            QSignalSpy local(&store, &CloudKeyValueStore::changedLocally);
            store.remove(QStringLiteral("a"));
            // No such key, so nothing changes and no signal is sent; the count below stays at 1.
            store.remove(QStringLiteral("never-set"));
            QCOMPARE(local.count(), 1);
            QCOMPARE(store.keys(), QStringList { QStringLiteral("b") });
        }
        // No flush() was called and no event loop ran: the first store must have written its
        // pending changes when it was destroyed.
        CloudKeyValueStore reloaded(cachePath(), m_clock);
        QVERIFY(!reloaded.value(QStringLiteral("a")).isValid());
        QCOMPARE(reloaded.keys(), QStringList { QStringLiteral("b") });
        // The removal keeps its time, so an older value from elsewhere cannot revive it.
        const QDateTime older = m_clock.now().addSecs(-60).toUTC();
        reloaded.applyExternal({ { QStringLiteral("a"), Entry { QStringLiteral("old"), older } } });
        QVERIFY(!reloaded.value(QStringLiteral("a")).isValid());
    }

    void lastWriterWinsPerKey_data()
    {
        QTest::addColumn<bool>("localExists");
        QTest::addColumn<QVariant>("external"); // invalid: a removal
        QTest::addColumn<int>("externalOffsetSecs");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("reported");

        const QVariant mine = QStringLiteral("mine");
        const QVariant theirs = QStringLiteral("theirs");
        QTest::newRow("newer value replaces ours") << true << theirs << 5 << theirs << true;
        QTest::newRow("older value is ignored") << true << theirs << -5 << mine << false;
        // Only a strictly later time replaces the local entry.
        QTest::newRow("same time keeps ours") << true << theirs << 0 << mine << false;
        QTest::newRow("newer removal removes ours") << true << QVariant() << 5 << QVariant() << true;
        // Five seconds in the past, yet taken: with no local entry there is no time to lose
        // against.
        QTest::newRow("new key is added") << false << theirs << -5 << theirs << true;
        QTest::newRow("removal of a key we never had") << false << QVariant() << 5 << QVariant() << false;
        // The signal tells of visible changes, so a newer time with the same value is silent.
        QTest::newRow("newer but equal value") << true << mine << 5 << mine << false;
        QTest::newRow("same text as another type") << true << QVariant(qint64(7)) << 5 << QVariant(qint64(7)) << true;
    }
    void lastWriterWinsPerKey()
    {
        QFETCH(bool, localExists);
        QFETCH(QVariant, external);
        QFETCH(int, externalOffsetSecs);
        QFETCH(QVariant, expected);
        QFETCH(bool, reported);

        CloudKeyValueStore store(cachePath(), m_clock);
        if (localExists)
            store.set(QStringLiteral("k"), QStringLiteral("mine"));
        QSignalSpy spy(&store, &CloudKeyValueStore::changedExternally);
        // The clock has not moved since set(), so the offset is exactly the distance to the local
        // write.
        const QDateTime when = m_clock.now().toUTC().addSecs(externalOffsetSecs);
        store.applyExternal({ { QStringLiteral("k"), Entry { external, when } } });

        const QVariant now = store.value(QStringLiteral("k"));
        QCOMPARE(now.metaType(), expected.metaType());
        QCOMPARE(now, expected);
        QCOMPARE(spy.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(spy.at(0).at(0).toStringList(), QStringList { QStringLiteral("k") });

        // What was merged is what the cache file keeps.
        QVERIFY(store.flush());
        CloudKeyValueStore reloaded(cachePath(), m_clock);
        QCOMPARE(reloaded.value(QStringLiteral("k")), expected);
    }

    void laterLocalWriteBeatsEarlierExternal()
    {
        CloudKeyValueStore store(cachePath(), m_clock);
        store.applyExternal({ { QStringLiteral("k"), Entry { QStringLiteral("theirs"), m_clock.now().toUTC() } } });
        m_clock.advanceSecs(1);
        store.set(QStringLiteral("k"), QStringLiteral("mine"));
        // Three stamps: theirs at 09:00:00, mine at 09:00:01, and this one at 09:00:00 again. It
        // arrives last but is older than mine, so it loses.
        store.applyExternal(
            { { QStringLiteral("k"), Entry { QStringLiteral("stale"), m_clock.now().addSecs(-1).toUTC() } } });
        QCOMPARE(store.string(QStringLiteral("k")), QStringLiteral("mine"));
    }

    void receivedValueOfUnstorableTypeIsIgnored()
    {
        CloudKeyValueStore store(cachePath(), m_clock);
        QSignalSpy spy(&store, &CloudKeyValueStore::changedExternally);
        // A QDate has no stored form here, so its entry is skipped, while the other entry of the
        // same batch still goes in.
        store.applyExternal({ { QStringLiteral("k"), Entry { QVariant(QDate(2026, 1, 1)), m_clock.now().toUTC() } },
            { QStringLiteral("ok"), Entry { QVariant(1), m_clock.now().toUTC() } } });
        QVERIFY(!store.value(QStringLiteral("k")).isValid());
        // Normalized to the stored integer type.
        QCOMPARE(store.value(QStringLiteral("ok")).metaType().id(), QMetaType::LongLong);
        QCOMPARE(spy.count(), 1);
    }

    void unreadableCacheIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keysLoaded");
        // An entry that does not decode stays in the cache itself; no copy is needed.
        QTest::addColumn<QByteArray>("keptInPlace");
        QTest::newRow("not json") << QByteArray("{broken") << QStringList() << QByteArray();
        QTest::newRow("one undecodable entry")
            << QByteArray(R"({"entries":{"good":{"modified":1,"value":{"type":"string","value":"x"}},)"
                          R"("bad":{"modified":1,"value":{"type":"mystery","value":1}}}})")
            << QStringList { QStringLiteral("good") }
            << QByteArray(R"("bad":{"modified":1,"value":{"type":"mystery","value":1}})");
    }
    void unreadableCacheIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keysLoaded);
        QFETCH(QByteArray, keptInPlace);
        writeAll(cachePath(), content);
        {
            CloudKeyValueStore store(cachePath(), m_clock);
            QCOMPARE(store.keys(), keysLoaded);
            // This write is what would overwrite the damaged file, so the original must be copied
            // or carried over before it lands.
            store.set(QStringLiteral("new"), QStringLiteral("value"));
            QVERIFY(store.flush());
        }
        const QStringList aside = asideFiles();
        if (!keptInPlace.isEmpty()) {
            QVERIFY(aside.isEmpty());
            // Compares raw text, so the entry has to be written back compact and with its fields
            // in the same order.
            QVERIFY(readAll(cachePath()).contains(keptInPlace));
            return;
        }
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(m_dir->filePath(aside.first())), content);
    }

    void cacheFileIsPrivateToTheUser()
    {
        CloudKeyValueStore store(cachePath(), m_clock);
        store.set(QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(store.flush());
        const QFile::Permissions perms = QFile::permissions(cachePath());
        QVERIFY(perms.testFlag(QFile::ReadOwner) && perms.testFlag(QFile::WriteOwner));
        // Only these bits are tested, as permissions() also reports what the current user may do,
        // in flags of its own.
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void writesAreCoalescedOnTheEventLoop()
    {
        CloudKeyValueStore store(cachePath(), m_clock);
        store.set(QStringLiteral("a"), QStringLiteral("1"));
        store.set(QStringLiteral("b"), QStringLiteral("2"));
        // set() only marks the store for writing; the file appears once the event loop runs,
        // without the manual clock moving. Finding b afterwards shows that the first write held
        // both changes.
        QVERIFY(!QFile::exists(cachePath()));
        QTRY_VERIFY(QFile::exists(cachePath()));
        CloudKeyValueStore reloaded(cachePath(), m_clock);
        QCOMPARE(reloaded.string(QStringLiteral("b")), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestCloudKeyValueStore)
#include "tst_cloudkeyvaluestore.moc"

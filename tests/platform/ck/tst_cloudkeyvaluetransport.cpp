#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/CloudKeyValueTransport.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// One machine: its key-value cache, its clock and its transport over the shared folder.
struct Machine {
    QTemporaryDir dir;
    ManualClock clock { QDateTime::fromMSecsSinceEpoch(1772441000000, Qt::UTC) };
    CloudKeyValueStore store { dir.filePath(QStringLiteral("kv.json")), clock };
    CkContainer container { QStringLiteral("iCloud.com.quorent.QuorentApp") };
    std::unique_ptr<CloudKeyValueTransport> transport;
    QSignalSpy external { &store, &CloudKeyValueStore::changedExternally };

    explicit Machine(const QString& root)
    {
        CkFolderBackend::Options o;
        o.rootPath = root;
        o.containerIdentifier = container.containerIdentifier();
        o.cacheDirectory = dir.filePath(QStringLiteral("cache"));
        o.pollIntervalMs = 0;
        o.recentWindowMs = 0;
        container.setBackend(std::make_unique<CkFolderBackend>(o));
        transport = std::make_unique<CloudKeyValueTransport>(store, container);
    }
    // Waits until the transport has nothing on its way and nothing waiting.
    bool settle()
    {
        QTest::qWait(CloudKeyValueTransport::pushDelayMs + 50);
        return QTest::qWaitFor(
            [&] { return !transport->isBusy() && !transport->hasPendingPush(); }, quorent_test::waitDeadlineMs);
    }
    bool fetch()
    {
        QSignalSpy finished(transport.get(), &CloudKeyValueTransport::finished);
        transport->fetch();
        return finished.wait(quorent_test::waitDeadlineMs) && settle();
    }
};

} // namespace

class TestCloudKeyValueTransport : public QObject {
    Q_OBJECT
private slots:
    void valuesTravelAndTheLastWriterWins()
    {
        QTemporaryDir root;
        Machine a(root.path()), b(root.path());
        QVERIFY(a.settle() && b.settle());

        a.store.set(QStringLiteral("accent"), QStringLiteral("teal"));
        QVERIFY(a.settle());
        QVERIFY(b.fetch());
        QCOMPARE(b.store.string(QStringLiteral("accent")), QStringLiteral("teal"));
        QCOMPARE(b.external.count(), 1);
        QCOMPARE(b.external.first().first().toStringList(), QStringList { QStringLiteral("accent") });

        // Our own write never comes back as a change from elsewhere.
        QVERIFY(a.fetch());
        QCOMPARE(a.external.count(), 0);

        // Both write; the later write wins on both machines.
        b.clock.setNow(b.clock.now().addSecs(10));
        a.store.set(QStringLiteral("accent"), QStringLiteral("older"));
        b.store.set(QStringLiteral("accent"), QStringLiteral("newer"));
        QVERIFY(a.settle() && b.settle());
        QVERIFY(a.fetch() && b.fetch());
        QCOMPARE(a.store.string(QStringLiteral("accent")), QStringLiteral("newer"));
        QCOMPARE(b.store.string(QStringLiteral("accent")), QStringLiteral("newer"));

        // A removal travels too.
        b.clock.setNow(b.clock.now().addSecs(10));
        b.store.remove(QStringLiteral("accent"));
        QVERIFY(b.settle());
        QVERIFY(a.fetch());
        QVERIFY(!a.store.value(QStringLiteral("accent")).isValid());
    }

    void aMachineThatJoinsGetsEveryKeyAndGivesItsOwn()
    {
        QTemporaryDir root;
        Machine a(root.path());
        a.store.set(QStringLiteral("shared"), 1);
        QVERIFY(a.settle());

        QTemporaryDir late;
        Machine b(late.path()); // another folder for now
        QSignalSpy accountChanges(&b.store, &CloudKeyValueStore::accountChanged);
        b.clock.setNow(b.clock.now().addSecs(5));
        b.store.set(QStringLiteral("onlyOnB"), true);
        QVERIFY(b.settle());
        // The folder chosen at start is no change of account.
        QCOMPARE(accountChanges.count(), 0);
        CkFolderBackend::Options o;
        o.rootPath = root.path();
        o.containerIdentifier = b.container.containerIdentifier();
        o.cacheDirectory = b.dir.filePath(QStringLiteral("cache2"));
        o.pollIntervalMs = 0;
        b.container.setBackend(std::make_unique<CkFolderBackend>(o));
        QVERIFY(QTest::qWaitFor(
            [&] { return b.store.value(QStringLiteral("shared")).isValid(); }, quorent_test::waitDeadlineMs));
        QVERIFY(b.settle());
        // Another folder is another account: told once, after its keys arrived.
        QCOMPARE(accountChanges.count(), 1);
        QVERIFY(a.fetch());
        QCOMPARE(a.store.storedBool(QStringLiteral("onlyOnB")), true);
    }

    // A key-value file another machine left in the folder: its modification
    // time must be a date, else the file is skipped whole (a number beyond
    // any date is never turned into a wrapped or undefined time).
    void keyValueFileModified_data()
    {
        QTest::addColumn<QByteArray>("modified");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("milliseconds of a date") << QByteArray("1772442000000") << true;
        QTest::newRow("beyond the range of 64-bit milliseconds")
            << QByteArray("297299999999999999999999999999999999999999999999999999999999999999999999.5") << false;
        QTest::newRow("after the year 9999") << QByteArray("253402300800000") << false;
    }
    void keyValueFileModified()
    {
        QFETCH(QByteArray, modified);
        QFETCH(bool, arrives);
        QTemporaryDir root;
        Machine a(root.path());
        QVERIFY(a.settle());
        const QString folder = root.filePath(
            a.container.containerIdentifier() + QLatin1Char('/') + QLatin1String(CkFolderBackend::keyValueFolderName));
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/accent.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"quorent-keyvalue","version":1,"key":"accent","modified":)" + modified
            + R"(,"value":{"type":"string","value":"teal"}})");
        file.close();
        QVERIFY(a.fetch());
        QCOMPARE(a.store.string(QStringLiteral("accent")) == QStringLiteral("teal"), arrives);
    }
};

QTEST_GUILESS_MAIN(TestCloudKeyValueTransport)
#include "tst_cloudkeyvaluetransport.moc"

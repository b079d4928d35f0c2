/*
 * Checks what a caller of the keychain store gets to see: the results, the stored items and the
 * log lines, which must not hold the secret. Most tests run over a backend in memory that can be
 * made to fail; the last runs the real Secret Service backend with no bus to reach. Each test
 * builds its own store, which takes ownership of its backend, so a test that steers or inspects
 * the backend keeps a plain pointer to it. A LogCapture has to exist before the calls whose lines
 * are counted.
 */
#include "platform/KeychainStore.h"
#include "support/LogCapture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Expected log lines further down spell the service and account names out, so changing either
// constant in the header makes those tests fail.
const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kAccount = QString::fromLatin1(keychain_account::notionToken);
// Unusual enough that a hit in the log or in a file can only come from a leak of this value.
const QString kSecret = QStringLiteral("secret_9f3c1e7a-do-not-log");

// Every file under `folder` whose bytes hold `needle`.
QStringList filesContaining(const QString& folder, const QByteArray& needle)
{
    QStringList hits;
    // Without the Hidden flag the iterator would skip folders such as .config and .local, where a
    // fallback file would most likely lie.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The needle must not be empty, as every readable file would then count as a hit.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            hits.append(f.fileName());
    }
    return hits;
}
// Holds items like the memory backend, but every write fails once told to,
// as a locked or vanished keyring does; it counts what it was asked.
class FailingWriteBackend : public MemoryKeychainBackend {
public:
    // Off at first, so a test can store a value before the writes begin to fail.
    bool failWrites = false;
    // Counts every request, also one for an item that is not there.
    int removes = 0;

    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override
    {
        // Returns before the base class is reached, so the item already held stays as it was.
        if (failWrites)
            return KeychainResult::failure(2, QStringLiteral("The keyring is locked."));
        return MemoryKeychainBackend::write(service, account, data);
    }
    KeychainResult remove(const QString& service, const QString& account) override
    {
        ++removes;
        return MemoryKeychainBackend::remove(service, account);
    }
};
} // namespace

// The keychain wrapper over a backend held in memory, and over the real
// Secret Service when none can be reached.
class TestKeychainStore : public QObject {
    Q_OBJECT

private:
    // The plain pointer handed out through `backend` is valid only as long as the returned store
    // lives, since the store owns the object.
    KeychainStore memoryStore(MemoryKeychainBackend** backend = nullptr)
    {
        auto owned = std::make_unique<MemoryKeychainBackend>();
        // Must be taken before the move, which leaves `owned` null; the object itself keeps its
        // address.
        if (backend)
            *backend = owned.get();
        return KeychainStore(std::move(owned));
    }

private slots:
    void saveLoadReplaceAndRemove()
    {
        KeychainStore store = memoryStore();
        // Covers the first lookup too, so finding nothing must not write a log line either.
        LogCapture log;

        QVERIFY(store.loadString(kService, kAccount).notFound());
        QVERIFY(store.saveString(kService, kAccount, QStringLiteral("first")).ok());
        KeychainResult read = store.loadString(kService, kAccount);
        QVERIFY(read.ok());
        QCOMPARE(read.text(), QStringLiteral("first"));

        QVERIFY(store.saveString(kService, kAccount, kSecret).ok());
        QCOMPARE(store.loadString(kService, kAccount).text(), kSecret);

        QVERIFY(store.remove(kService, kAccount).ok());
        QVERIFY(store.loadString(kService, kAccount).notFound());
        // Removing what is not there is an ordinary outcome: no failure, no log line.
        QVERIFY(store.remove(kService, kAccount).notFound());
        QVERIFY(log.linesStartingWith(QStringLiteral("[KeychainStore]")).isEmpty());
        QVERIFY(!log.contains(kSecret));
    }

    void failedSaveKeepsTheOldSecret()
    {
        auto owned = std::make_unique<FailingWriteBackend>();
        FailingWriteBackend* backend = owned.get();
        KeychainStore store(std::move(owned));
        QVERIFY(store.saveString(kService, kAccount, QStringLiteral("old-token")).ok());
        // Switched on only after the old token is stored. Reads are not affected, so the old value
        // can be checked after the failed save.
        backend->failWrites = true;
        LogCapture log;

        const KeychainResult saved = store.saveString(kService, kAccount, kSecret);
        QVERIFY(saved.failed());
        QCOMPARE(saved.error, QStringLiteral("The keyring is locked."));
        QCOMPARE(store.loadString(kService, kAccount).text(), QStringLiteral("old-token"));
        // Saving writes in place; nothing is removed on the way.
        QCOMPARE(backend->removes, 0);
        QCOMPARE(log.linesStartingWith(QStringLiteral("[KeychainStore] save failed")).size(), 1);
        QVERIFY(!log.contains(kSecret));
    }

    void removeTouchesOnlyTheGivenServiceAndAccount()
    {
        MemoryKeychainBackend* backend = nullptr;
        KeychainStore store = memoryStore(&backend);
        QVERIFY(store.saveString(kService, kAccount, QStringLiteral("ours")).ok());
        // Shares only the account with the removed item, while the next one shares only the
        // service. A removal that matched on one of the two alone would take one of them along,
        // and fewer than two items would be left.
        QVERIFY(store.saveString(QStringLiteral("org.example.other"), kAccount, QStringLiteral("theirs")).ok());
        QVERIFY(store.saveString(kService, QStringLiteral("github_pat"), QStringLiteral("pat")).ok());

        QVERIFY(store.remove(kService, kAccount).ok());
        QCOMPARE(backend->items().size(), 2);
        QCOMPARE(store.loadString(QStringLiteral("org.example.other"), kAccount).text(), QStringLiteral("theirs"));
        QCOMPARE(store.loadString(kService, QStringLiteral("github_pat")).text(), QStringLiteral("pat"));
    }

    void bytesThatAreNotTextFailAsText()
    {
        KeychainStore store = memoryStore();
        // The length is given because the data holds a zero byte; without it the array would end
        // after two bytes. The byte 0xff never occurs in UTF-8, so this cannot be read as text.
        const QByteArray bytes("\xff\xfe\x00\x01", 4);
        QVERIFY(store.save(kService, kAccount, bytes).ok());
        QCOMPARE(store.readData(kService, kAccount).data, bytes);
        // The same item was just read as bytes without trouble; only the reading as text fails,
        // and it must come with a message.
        const KeychainResult text = store.loadString(kService, kAccount);
        QVERIFY(text.failed());
        QVERIFY(!text.error.isEmpty());
    }

    void unreachableKeyringFailsEveryOperation_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("line");
        // The part shared by the three rows; they differ only in the verb, and remove() is logged
        // as "delete".
        const QString tail = QStringLiteral(" failed for com.movrallc.quorent/notion_token — error 5: "
                                            "No keyring service is available.");
        QTest::newRow("read") << "read" << (QStringLiteral("[KeychainStore] read") + tail);
        QTest::newRow("save") << "save" << (QStringLiteral("[KeychainStore] save") + tail);
        QTest::newRow("delete") << "delete" << (QStringLiteral("[KeychainStore] delete") + tail);
    }
    void unreachableKeyringFailsEveryOperation()
    {
        QFETCH(QString, operation);
        QFETCH(QString, line);
        MemoryKeychainBackend* backend = nullptr;
        KeychainStore store = memoryStore(&backend);
        backend->setUnavailable(true);
        LogCapture log;

        KeychainResult result;
        if (operation == QLatin1String("read"))
            result = store.loadString(kService, kAccount);
        else if (operation == QLatin1String("save"))
            result = store.saveString(kService, kAccount, kSecret);
        else
            result = store.remove(kService, kAccount);

        QVERIFY(result.failed());
        // An unreachable keyring must not look like a missing token, or a caller would take a
        // stored token for one that was never saved.
        QVERIFY(!result.notFound());
        // Compares the whole list, so a second line for the same failure would fail the test too.
        QCOMPARE(log.linesStartingWith(QStringLiteral("[KeychainStore]")), QStringList { line });
        QVERIFY(!log.contains(kSecret));
        // Matters for the save row: the refused secret must not have been kept.
        QVERIFY(backend->items().isEmpty());
    }

    // A desktop without a keyring: every service looks for its token at
    // launch, and the log says so once, not once for each of them.
    void sameFailureIsWarnedOnce()
    {
        MemoryKeychainBackend* backend = nullptr;
        KeychainStore store = memoryStore(&backend);
        backend->setUnavailable(true);
        LogCapture log;

        // Three accounts, but the same operation and the same error: one warning, naming the first
        // account asked for, and three lines in the log.
        QVERIFY(store.loadString(kService, QStringLiteral("slack_user_token")).failed());
        QVERIFY(store.loadString(kService, QStringLiteral("github_pat")).failed());
        QVERIFY(store.loadString(kService, QStringLiteral("notion_token")).failed());
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY(log.warnings().constFirst().contains(QStringLiteral("slack_user_token")));
        // Still in the log for whoever asks for more.
        QCOMPARE(log.linesStartingWith(QStringLiteral("[KeychainStore] read failed")).size(), 3);
        // A different failure is news again.
        QVERIFY(store.saveString(kService, kAccount, kSecret).failed());
        // The error is still the same unavailable keyring, but saving is another operation than
        // reading, so it brings the second warning.
        QCOMPARE(log.warnings().size(), 2);
        QVERIFY(!log.contains(kSecret));
    }

    void sharedStoreCanBeReplacedForTests()
    {
        KeychainStore store = memoryStore();
        KeychainStore::setShared(&store);
        QCOMPARE(&KeychainStore::shared(), &store);
        // The shared store points at a local object here, so it has to be reset before `store`
        // goes out of scope.
        KeychainStore::setShared(nullptr);
        QVERIFY(&KeychainStore::shared() != &store);
        // After the reset the real backend is in use. The cast goes through a pointer, so a wrong
        // type gives null and a failed check instead of an exception.
        QVERIFY(dynamic_cast<SecretServiceKeychainBackend*>(&KeychainStore::shared().backend()));
    }

    // The test runs with a session bus address that leads nowhere: the real
    // backend must fail, quickly, and never put the secret in a file instead.
    void noSecretServiceMeansFailureNotPlaintext()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        // Points the home and the XDG folders to an empty directory before the backend is used, so
        // a secret written to a file there would be found by the search below.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
        LogCapture log;

        KeychainStore store(std::make_unique<SecretServiceKeychainBackend>(20000));
        QElapsedTimer timer;
        timer.start();
        const KeychainResult saved = store.saveString(kService, kAccount, kSecret);
        const KeychainResult loaded = store.loadString(kService, kAccount);
        // Restored before the checks, because a failing QVERIFY returns from the function at once.
        qputenv("HOME", oldHome);

        QVERIFY(saved.failed());
        QVERIFY(loaded.failed());
        // Both calls together get 15 s, less than the 20 s timeout given to the backend, so
        // waiting out even one timeout would fail here.
        QVERIFY2(timer.elapsed() < 15000, "a missing keyring must fail at once, not time out");
        // The error number is left open; only the start of the line and its single appearance are
        // checked.
        QCOMPARE(log.linesStartingWith(QStringLiteral("[KeychainStore] save failed for "
                                                      "com.movrallc.quorent/notion_token — error "))
                     .size(),
            1);
        QVERIFY(!log.contains(kSecret));
        QCOMPARE(filesContaining(home.path(), kSecret.toUtf8()), QStringList {});
        // With no bus to reach a keyring on, that is known without loading the
        // keyring's libraries.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Shows that the list was read and names libraries at all; without this, the two checks
        // below would also pass on an empty read.
        QVERIFY(mapped.contains("libQt6Core.so"));
        // The list covers the whole process, so an earlier test that made the backend load these
        // libraries could make this fail.
        QVERIFY(!mapped.contains("libsecret-1.so"));
        QVERIFY(!mapped.contains("libgio-2.0.so"));
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"

#include "platform/KeychainStore.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <optional>

namespace {
const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kAccount = QString::fromLatin1(keychain_account::notionToken);

struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

ToolResult secretTool(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral("secret-tool"), arguments);
    if (!process.waitForStarted(10000))
        return {};
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput() };
}

ToolResult lookup(const QString& service, const QString& account)
{
    return secretTool({ QStringLiteral("lookup"), QStringLiteral("server"), service, QStringLiteral("user"), account });
}

QStringList filesContaining(const QString& folder, const QByteArray& needle)
{
    QStringList hits;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            hits.append(f.fileName());
    }
    return hits;
}
} // namespace

// A real round trip through gnome-keyring-daemon on a private session bus,
// checked from outside with secret-tool. Started by
// run_keychain_secret_service.sh, which sets up the bus and the keyring.
class TestKeychainSecretService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("secret-tool");
        if (qEnvironmentVariable("QUORENT_KEYRING_SESSION") != QLatin1String("1"))
            QSKIP("needs the private keyring session of run_keychain_secret_service.sh");
    }

    void saveLoadAndDeleteAreSeenBySecretTool()
    {
        const QString secret = QStringLiteral("ntn_") + QString::number(QRandomGenerator::global()->generate64(), 16)
            + QStringLiteral("é");
        const QString replacement = secret + QStringLiteral("-rotated");
        LogCapture log;
        KeychainStore store(std::make_unique<SecretServiceKeychainBackend>(30000));

        QVERIFY(store.loadString(kService, kAccount).notFound());

        const KeychainResult saved = store.saveString(kService, kAccount, secret);
        QVERIFY2(saved.ok(), qPrintable(saved.error));
        ToolResult seen = lookup(kService, kAccount);
        QCOMPARE(seen.exitCode, 0);
        QCOMPARE(QString::fromUtf8(seen.output), secret);

        KeychainResult loaded = store.loadString(kService, kAccount);
        QVERIFY2(loaded.ok(), qPrintable(loaded.error));
        QCOMPARE(loaded.text(), secret);

        // Saving again replaces the value; it does not add a second item.
        QVERIFY(store.saveString(kService, kAccount, replacement).ok());
        QCOMPARE(QString::fromUtf8(lookup(kService, kAccount).output), replacement);
        QCOMPARE(store.loadString(kService, kAccount).text(), replacement);

        // An item of the same account under another service is not ours to delete.
        QCOMPARE(secretTool({ QStringLiteral("store"), QStringLiteral("--label=other app"), QStringLiteral("server"),
                                QStringLiteral("org.example.other"), QStringLiteral("user"), kAccount },
                     QByteArray("other-app-secret"))
                     .exitCode,
            0);

        const KeychainResult removed = store.remove(kService, kAccount);
        QVERIFY2(removed.ok() || removed.notFound(), qPrintable(removed.error));
        seen = lookup(kService, kAccount);
        QVERIFY(seen.exitCode != 0);
        QVERIFY(seen.output.isEmpty());
        QVERIFY(store.loadString(kService, kAccount).notFound());
        QCOMPARE(lookup(QStringLiteral("org.example.other"), kAccount).output, QByteArray("other-app-secret"));

        // Deleting again is not a failure.
        QVERIFY(!store.remove(kService, kAccount).failed());

        QVERIFY(log.linesStartingWith(QStringLiteral("[KeychainStore]")).isEmpty());
        QVERIFY(!log.contains(secret));
        // Only the keyring holds the secret, encrypted: no settings or fallback file has it.
        QCOMPARE(filesContaining(QDir::homePath(), secret.toUtf8()), QStringList {});
        QCOMPARE(filesContaining(QDir::homePath(), replacement.toUtf8()), QStringList {});
    }

    // A caller may ask the keyring again, waiting or not, from the answer it
    // was given: the keyring library runs one job at a time, so an answer
    // handed over while its job still counts as running would make a job
    // started from it wait behind that job until it timed out.
    void askingAgainFromAnAnswer()
    {
        KeychainStore store(std::make_unique<SecretServiceKeychainBackend>(20000));
        QVERIFY(store.saveString(kService, kAccount, QStringLiteral("first")).ok());
        QObject context;
        std::optional<KeychainResult> again;
        std::optional<KeychainResult> chained;
        QElapsedTimer took;
        took.start();
        store.loadStringAsync(kService, kAccount, &context, [&](const KeychainResult& first) {
            QVERIFY(first.ok());
            again = store.loadString(kService, kAccount);
            store.loadStringAsync(
                kService, kAccount, &context, [&](const KeychainResult& result) { chained = result; });
        });
        // Other questions asked meanwhile queue behind the first.
        int others = 0;
        for (int i = 0; i < 4; ++i)
            store.loadStringAsync(
                kService, QStringLiteral("other_%1").arg(i), &context, [&](const KeychainResult&) { ++others; });
        QTRY_VERIFY_WITH_TIMEOUT(again && chained && others == 4, 30000);
        QVERIFY2(again->ok(), qPrintable(again->error));
        QCOMPARE(again->text(), QStringLiteral("first"));
        QVERIFY2(chained->ok(), qPrintable(chained->error));
        QVERIFY2(took.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));
        QVERIFY(!store.remove(kService, kAccount).failed());
    }

    // Text and bytes are items of different types in the keyring; a read
    // finds text first. Changing the form must never leave a value that a
    // read cannot reach, nor lose the one stored.
    void changingBetweenTextAndBytes()
    {
        KeychainStore store(std::make_unique<SecretServiceKeychainBackend>(30000));
        const QString account = QStringLiteral("quorent_test_forms");
        const QByteArray bytes("\x00\xfe bytes", 8);
        QVERIFY(store.save(kService, account, bytes).ok());
        QCOMPARE(store.readData(kService, account).data, bytes);

        QVERIFY(store.saveString(kService, account, QStringLiteral("now text")).ok());
        QCOMPARE(store.loadString(kService, account).text(), QStringLiteral("now text"));

        // Bytes over text would be shadowed by the text: refused, text kept.
        const KeychainResult refused = store.save(kService, account, QByteArray("\xff\x01", 2));
        QVERIFY(refused.failed());
        QCOMPARE(store.loadString(kService, account).text(), QStringLiteral("now text"));

        // Removing takes every form.
        QVERIFY(store.remove(kService, account).ok());
        QVERIFY(store.readData(kService, account).notFound());
    }

    void bytesRoundTrip()
    {
        KeychainStore store(std::make_unique<SecretServiceKeychainBackend>(30000));
        const QByteArray bytes("\x00\xff\x10 key", 7);
        QVERIFY(store.save(kService, QStringLiteral("quorent_test_bytes"), bytes).ok());
        QCOMPARE(store.readData(kService, QStringLiteral("quorent_test_bytes")).data, bytes);
        QVERIFY(!store.remove(kService, QStringLiteral("quorent_test_bytes")).failed());
        QVERIFY(store.readData(kService, QStringLiteral("quorent_test_bytes")).notFound());
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecretService)
#include "tst_keychain_secret_service.moc"

/*
 * Works the WebDAV settings form through its own fields and button, and reads the outcome back
 * from the settings, the keychain and the result label. Each test builds its own settings on a
 * JSON file in a shared temporary directory, plus a keychain store over either a memory backend or
 * one that holds its answers until told. Settings and keychain are declared before the form in
 * each test, so they outlive it. One test covers saving, one the connection check against a fake
 * server, and one the stretch in which the keyring has not yet answered.
 */
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "settings/WebDavServerForm.h"
#include "support/FreePort.h"
#include "support/HeldKeychainBackend.h"
#include "support/Waits.h"
#include "sync/FakeDavServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Pictures for review go to <build>/tests/settings/artifacts.
class TestWebDavServerForm : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // setText() alone does not emit editingFinished, the signal a user's Enter or leaving the
    // field would give, so it is emitted by hand. Use this where an edit should be saved, and
    // plain setText() where it should not.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        emit field->editingFinished();
    }

private slots:
    // Address and name go to the settings file, the password to the keyring only.
    void fieldsAreKept()
    {
        Defaults defaults(m_dir.filePath(QStringLiteral("kept.json")));
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        WebDavServerForm form(defaults, keychain);
        QSignalSpy saved(&form, &WebDavServerForm::credentialsSaved);
        // The blanks at both ends are deliberate: the address read back below has lost them.
        type(form.serverField(), QStringLiteral("  https://cloud.example.com/remote.php/dav/files/me/Quorent/ "));
        type(form.userField(), QStringLiteral("me"));
        type(form.passwordField(), QStringLiteral("s3cret-app-pass"));
        // One signal for each of the three edits. No event loop runs in between, so with the
        // memory backend the password too must be reported before type() returns.
        QCOMPARE(saved.count(), 3);
        // Finishing an edit with the value already kept must not announce a save again, so the
        // count stays at 3.
        type(form.userField(), QStringLiteral("me"));
        QCOMPARE(saved.count(), 3);
        QCOMPARE(settings::webDavServerUrl.read(defaults),
            QStringLiteral("https://cloud.example.com/remote.php/dav/files/me/Quorent/"));
        QCOMPARE(settings::webDavUserName.read(defaults), QStringLiteral("me"));
        QCOMPARE(keychain
                     .loadString(QString::fromLatin1(KeychainStore::service),
                         QString::fromLatin1(keychain_account::webDavPassword))
                     .text(),
            QStringLiteral("s3cret-app-pass"));
        // Settings are written out first; otherwise the search for the password could pass merely
        // because the file was not up to date.
        defaults.flush();
        QFile file(m_dir.filePath(QStringLiteral("kept.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("s3cret"));

        // A new form shows what was kept, the password masked.
        WebDavServerForm again(defaults, keychain);
        QCOMPARE(again.userField()->text(), QStringLiteral("me"));
        QCOMPARE(again.passwordField()->text(), QStringLiteral("s3cret-app-pass"));
        QCOMPARE(again.passwordField()->echoMode(), QLineEdit::Password);
    }

    void testConnection_data()
    {
        // The path column takes three forms: a path on the fake server, a full http address used
        // as it is, or the word "closed" for a port without a listener.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("says");
        QTest::newRow("connected") << "/dav/Quorent/"
                                   << "right" << true << "Connected";
        QTest::newRow("wrong password") << "/dav/Quorent/"
                                        << "wrong" << false << "refused the user name or password";
        QTest::newRow("web page instead of WebDAV") << "/portal/"
                                                    << "right" << false << "not WebDAV";
        QTest::newRow("plain http to another computer") << "http://cloud.example.com/dav/"
                                                        << "right" << false << "https://";
        QTest::newRow("nobody listening") << "closed"
                                          << "right" << false << "cannot be reached";
    }
    void testConnection()
    {
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        QFETCH(QString, says);
        FakeDavServer server;
        server.makeCollection(QStringLiteral("/dav/"));
        // An answer returned here stands in for the server's own; nullopt lets the request
        // through. The login is checked first, so the portal row needs the right password to get
        // as far as its web page.
        server.fault = [](const FakeDavServer::Request& r) -> std::optional<FakeDavServer::Response> {
            if (r.headers.value("authorization") != "Basic " + QByteArray("me:right").toBase64())
                return FakeDavServer::Response { 401, { { "WWW-Authenticate", "Basic realm=\"dav\"" } }, {}, false };
            // The status is 200 on purpose: a success code with an HTML body must still not count
            // as a WebDAV server.
            if (r.path.startsWith(QLatin1String("/portal/")))
                return FakeDavServer::Response { 200, { { "Content-Type", "text/html" } },
                    "<html><b>Welcome</b></html>", false };
            return std::nullopt;
        };
        QString url = path.startsWith(QLatin1String("http")) ? path : server.url(path).toString();
        // "closed" does not start with "http", so it was first turned into a fake server address;
        // that is replaced here.
        if (path == QLatin1String("closed")) {
            url = QStringLiteral("http://127.0.0.1:%1/dav/").arg(freePort());
        }
        Defaults defaults(m_dir.filePath(QStringLiteral("test.json")));
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        WebDavServerForm form(defaults, keychain);
        form.resize(420, 220);
        // Filled without editingFinished, so the connection test has to take its values from the
        // fields and the settings stay unset for the check further down.
        form.serverField()->setText(url);
        form.userField()->setText(QStringLiteral("me"));
        form.passwordField()->setText(password);
        QSignalSpy finished(&form, &WebDavServerForm::testFinished);
        form.testButton()->click();
        // The signal may already have come during click(), and wait() sees only later ones, so the
        // count is looked at first.
        QVERIFY(finished.count() == 1 || finished.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(finished.first().first().toBool(), connected);
        QVERIFY2(form.resultLabel()->text().contains(says), qPrintable(form.resultLabel()->text()));
        // Plain text keeps markup in a message, such as a server's "<b>", from being rendered.
        QCOMPARE(form.resultLabel()->textFormat(), Qt::PlainText);
        QVERIFY(form.testButton()->isEnabled());
        // Nothing typed is kept by a test alone.
        QVERIFY(!settings::webDavServerUrl.isSet(defaults));

        const QString artifacts = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(artifacts);
        // Blanks become hyphens, so "wrong password" is saved as webdav-form-wrong-password.png.
        QString name = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-');
        form.grab().save(artifacts + QStringLiteral("/webdav-form-") + name + QStringLiteral(".png"));
    }
    // The stored password is read without waiting for the keyring: the
    // field waits, then shows what the keyring said.
    void passwordWaitsForTheKeyring_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("stored") << int(KeychainResult::Status::ok);
        QTest::newRow("none") << int(KeychainResult::Status::notFound);
        QTest::newRow("keyring failed") << int(KeychainResult::Status::failed);
    }
    void passwordWaitsForTheKeyring()
    {
        QFETCH(int, status);
        const QString reason = QStringLiteral("The keyring did not answer in time.");
        Defaults defaults(m_dir.filePath(QStringLiteral("waits.json")));
        // The store owns the backend; this raw pointer stays usable because the store lives to the
        // end of the test.
        auto* held = new HeldKeychainBackend;
        KeychainStore keychain { std::unique_ptr<KeychainBackend>(held) };
        WebDavServerForm form(defaults, keychain);
        QCOMPARE(held->blockingCalls, 0);
        QVERIFY(!form.passwordField()->isEnabled());
        QCOMPARE(form.passwordField()->placeholderText(), KeychainStore::waitingText());

        const auto answer = KeychainResult::Status(status);
        // The held read is answered now, and the checks follow without an event loop, so the form
        // must update within this call.
        held->answer(answer == KeychainResult::Status::ok    ? KeychainResult::success("kept-pass")
                : answer == KeychainResult::Status::notFound ? KeychainResult::missing()
                                                             : KeychainResult::failure(-2, reason));
        QVERIFY(form.passwordField()->isEnabled());
        QVERIFY(form.passwordField()->placeholderText() != KeychainStore::waitingText());
        QCOMPARE(form.passwordField()->text(),
            answer == KeychainResult::Status::ok ? QStringLiteral("kept-pass") : QString());
        // Compared both ways: the reason must appear after a failure and must be absent in the
        // other two rows.
        QCOMPARE(form.resultLabel()->text().contains(reason), answer == KeychainResult::Status::failed);

        // Keeping a typed password waits for nothing either; saved once the keyring took it.
        QSignalSpy saved(&form, &WebDavServerForm::credentialsSaved);
        type(form.passwordField(), QStringLiteral("new-pass"));
        // Saving asks the keyring twice, a read and then a write, and answer() names the request
        // it served. The read yields "kept-pass" in every row, which differs from "new-pass", so a
        // write has to follow.
        QCOMPARE(held->answer(KeychainResult::success("kept-pass")), QStringLiteral("read webdav_app_password"));
        QCOMPARE(held->answer(KeychainResult::success()), QStringLiteral("write webdav_app_password"));
        QCOMPARE(held->written, QByteArray("new-pass"));
        QCOMPARE(saved.count(), 1);
        // Counted over the whole test, so it covers loading and saving.
        QCOMPARE(held->blockingCalls, 0);
    }
};

QTEST_MAIN(TestWebDavServerForm)
#include "tst_webdavserverform.moc"

#include "FakeHttpServer.h"
#include "SigningKey.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/HostileWatch.h"
#include "support/LogCapture.h"
#include "updates/NetworkErrorText.h"
#include "updates/UpdateChecker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <memory>

namespace {

const QString kUnverified = QStringLiteral("The update information could not be verified.");
const QString kChecksumMismatch = QStringLiteral("Checksum mismatch — the download may be corrupt. Please try again.");

QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray randomBytes(int size)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(QRandomGenerator::global()->bounded(256));
    return out;
}

// Answers alerts as the test says and records what it was shown.
class FakePresenter : public UpdatePresenter {
public:
    QList<UpdateAlert> alerts;
    QList<QUrl> opened;
    // When set, every alert is answered at once; otherwise it waits in `pending`.
    std::optional<UpdateAlertAnswer> answer = UpdateAlertAnswer::dismissed;
    std::function<void(UpdateAlertAnswer)> pending;

    void showAlert(const UpdateAlert& alert, std::function<void(UpdateAlertAnswer)> answered) override
    {
        alerts.append(alert);
        if (answer)
            answered(*answer);
        else
            pending = std::move(answered);
    }
    void openFile(const QUrl& file) override { opened.append(file); }
};

struct Record {
    QString version = QStringLiteral("1.4.2");
    QString minimumOSVersion = QStringLiteral("2.31");
    QString downloadUrl = QStringLiteral("https://downloads.quorent.test/Quorent.zip");
    QString sha256Checksum = QString(64, QLatin1Char('a'));
    QString releaseNotes = QStringLiteral("Faster drawer.\n<b>Not bold</b>");
    bool critical = false;
    QString publishedAt = QStringLiteral("2026-02-20T10:30:00Z");

    QJsonObject signedWith(const SigningKey& key) const { return json(key.sign(canonical())); }
    // The signed bytes as the update service writes them: a format line, then
    // "<key>:<UTF-8 length>:<value>" per field.
    QByteArray canonical() const
    {
        QByteArray out("quorent-release-record-2\n");
        const auto field = [&out](const char* key, const QString& value) {
            const QByteArray bytes = value.toUtf8();
            out += QByteArray(key) + ':' + QByteArray::number(bytes.size()) + ':' + bytes + '\n';
        };
        field("version", version);
        field("minimumOSVersion", minimumOSVersion);
        field("downloadUrl", downloadUrl);
        field("sha256Checksum", sha256Checksum);
        field("releaseNotes", releaseNotes);
        field("critical", critical ? QStringLiteral("true") : QStringLiteral("false"));
        field("publishedAt", publishedAt);
        return out;
    }
    QJsonObject json(const QString& signature) const
    {
        return { { QStringLiteral("version"), version }, { QStringLiteral("minimumOSVersion"), minimumOSVersion },
            { QStringLiteral("downloadUrl"), downloadUrl }, { QStringLiteral("sha256Checksum"), sha256Checksum },
            { QStringLiteral("releaseNotes"), releaseNotes }, { QStringLiteral("critical"), critical },
            { QStringLiteral("signature"), signature }, { QStringLiteral("publishedAt"), publishedAt } };
    }
};

QByteArray replyBody(bool updateAvailable, const QJsonObject& latest)
{
    return QJsonDocument(
        QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("updateAvailable"), updateAvailable },
            { QStringLiteral("latest"), latest } })
        .toJson();
}

const QString kLatestPath = QStringLiteral("/api/updates/latest");

// Runs a helper that checks as it goes and stops the test when it failed.
#define STEP(...)                                                                                                      \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

} // namespace

class TestUpdateChecker : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    SigningKey m_key;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<UpdateChecker> m_checker;
    FakePresenter* m_presenter = nullptr;
    int m_quitCalls = 0;

    QString downloadsDir() const { return m_home.filePath(QStringLiteral("Downloads")); }

    // Serves `record` (signed with the test key unless a signature is given) and checks.
    void serve(const QJsonObject& latest, bool updateAvailable = true)
    {
        m_server->route(kLatestPath, { 200, replyBody(updateAvailable, latest) });
    }
    void check()
    {
        const int before = m_server->requestCount(kLatestPath);
        m_checker->checkForUpdates();
        QTRY_COMPARE(m_server->requestCount(kLatestPath), before + 1);
        QTRY_VERIFY(!m_checker->isChecking());
    }
    // A check that ends in an offer of `record`, answered "Later".
    void offerFirst(const Record& record)
    {
        serve(record.signedWith(m_key));
        STEP(check());
        QVERIFY(m_checker->updateAvailable());
    }
    Record installerRecord(
        const QString& path, const QByteArray& body, int slices = 8, bool sendLength = true, int sliceDelayMs = 2)
    {
        m_server->route(path, { 200, body, "application/octet-stream", sendLength, slices, sliceDelayMs });
        Record r;
        r.downloadUrl = m_server->url(path).toString();
        r.sha256Checksum = sha256Hex(body);
        return r;
    }
    UpdateInfo infoOf(const Record& r) const
    {
        UpdateInfo info;
        info.version = r.version;
        info.minimumOSVersion = r.minimumOSVersion;
        info.downloadUrl = QUrl(r.downloadUrl);
        info.sha256Checksum = r.sha256Checksum;
        info.releaseNotes = r.releaseNotes;
        info.critical = r.critical;
        info.publishedAt = QDateTime::fromString(r.publishedAt, Qt::ISODate);
        return info;
    }
    void download(const UpdateInfo& info)
    {
        m_checker->downloadUpdate(info);
        QTRY_VERIFY(!m_checker->isDownloading());
    }

private slots:
    void initTestCase()
    {
        // The Downloads folder is looked up as the app does, under a home of our own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), downloadsDir());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<Defaults>(m_dir->filePath(QStringLiteral("defaults.json")));
        m_clock = std::make_unique<ManualClock>();
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->isListening());
        m_defaults->set(settings::updateCheckerApiBase.key(), m_server->base());
        m_defaults->set(settings::updateCheckerPublicKey.key(), m_key.publicKeyBase64());
        m_checker = std::make_unique<UpdateChecker>(*m_defaults, *m_clock);
        m_checker->setApplicationVersion(QStringLiteral("1.2.0"));
        m_checker->setSystemVersion(QVersionNumber(2, 36));
        auto presenter = std::make_unique<FakePresenter>();
        m_presenter = presenter.get();
        m_checker->setPresenter(std::move(presenter));
        m_quitCalls = 0;
        m_checker->setQuitHandler([this] { ++m_quitCalls; });
        QDir(downloadsDir()).removeRecursively();
    }

    void cleanup()
    {
        m_checker.reset();
        m_server.reset();
    }

    // --- The request ---

    void requestCarriesTheAppVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("query");
        QTest::newRow("version") << "1.2.0"
                                 << "currentVersion=1.2.0";
        QTest::newRow("space is percent-encoded") << "1.2 beta"
                                                  << "currentVersion=1.2%20beta";
        QTest::newRow("no version") << ""
                                    << "currentVersion=Unknown";
    }
    void requestCarriesTheAppVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, query);
        m_checker->setApplicationVersion(version);
        serve(Record().signedWith(m_key), false);
        STEP(check());
        const QUrl request = m_server->requests().constLast();
        QCOMPARE(request.path(), kLatestPath);
        QCOMPARE(request.query(QUrl::FullyEncoded), query);
    }

    void refusesAnInsecureServiceAddress_data()
    {
        QTest::addColumn<QString>("apiBase");
        QTest::newRow("plain http to another host") << "http://updates.example.com";
        QTest::newRow("not a web address") << "ftp://127.0.0.1";
        QTest::newRow("no host") << "https://";
    }
    void refusesAnInsecureServiceAddress()
    {
        QFETCH(QString, apiBase);
        m_defaults->set(settings::updateCheckerApiBase.key(), apiBase);
        m_checker->checkForUpdates();
        QTRY_VERIFY(!m_checker->isChecking());
        QCOMPARE(m_checker->checkError(), QStringLiteral("The update service address is not a valid HTTPS address."));
        QCOMPARE(m_server->requests().size(), 0);
    }

    // --- Signed records ---

    void signedRecordIsOffered()
    {
        m_presenter->answer.reset();
        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/Quorent.zip")).toString();
        serve(record.signedWith(m_key));
        QSignalSpy checking(m_checker.get(), &UpdateChecker::isCheckingChanged);
        m_checker->checkForUpdates();
        QTRY_COMPARE(m_presenter->alerts.size(), 1);

        QVERIFY(m_checker->updateAvailable());
        QCOMPARE(m_checker->latestUpdate(), infoOf(record));
        QCOMPARE(m_checker->lastCheckedVersion(), std::optional<QString>(QStringLiteral("1.4.2")));
        QVERIFY(m_checker->checkError().isEmpty());
        const UpdateAlert alert = m_presenter->alerts.constFirst();
        QCOMPARE(alert.title, QStringLiteral("Quorent 1.4.2 is available"));
        QCOMPARE(alert.body, record.releaseNotes);
        QCOMPARE(alert.confirmButton, QStringLiteral("Install Now"));
        QCOMPARE(alert.dismissButton, QStringLiteral("Later"));
        QVERIFY(alert.style == UpdateAlert::Style::informational);

        // The check lasts until the alert is answered.
        QTest::qWait(20);
        QVERIFY(m_checker->isChecking());
        m_presenter->pending(UpdateAlertAnswer::dismissed);
        QTRY_VERIFY(!m_checker->isChecking());
        QCOMPARE(checking.size(), 2);
        QCOMPARE(m_defaults->string(settings::updateCheckerDismissedVersion.key()),
            std::optional<QString>(QStringLiteral("1.4.2")));
    }

    void recordWithoutNotesGetsTheStandardBody()
    {
        Record record;
        record.releaseNotes.clear();
        record.critical = true;
        STEP(offerFirst(record));
        QCOMPARE(m_presenter->alerts.constLast().body, QStringLiteral("A new version of Quorent is ready to install."));
        QVERIFY(m_presenter->alerts.constLast().style == UpdateAlert::Style::critical);
    }

    void unverifiableRecordIsAVisibleError_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::newRow("version changed") << "version";
        QTest::newRow("minimum system changed") << "minimumOSVersion";
        QTest::newRow("download URL changed") << "downloadUrl";
        QTest::newRow("digest changed") << "sha256Checksum";
        QTest::newRow("release notes changed") << "releaseNotes";
        QTest::newRow("release notes emptied") << "no notes";
        QTest::newRow("critical flipped") << "critical";
        QTest::newRow("publication date changed") << "publishedAt";
        QTest::newRow("signed in the old four-line form") << "old form";
        QTest::newRow("unsigned") << "no signature";
        QTest::newRow("empty signature") << "empty signature";
        QTest::newRow("signature not base64") << "garbled signature";
        QTest::newRow("signed by another key") << "other key";
        QTest::newRow("public key setting unreadable") << "bad public key";
        QTest::newRow("public key of wrong length") << "short public key";
    }
    void unverifiableRecordIsAVisibleError()
    {
        QFETCH(QString, tamper);
        Record first;
        first.version = QStringLiteral("1.4.1");
        first.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(first));
        const int alertsBefore = m_presenter->alerts.size();

        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/b.dmg")).toString();
        QJsonObject latest = record.signedWith(m_key);
        if (tamper == QLatin1String("critical"))
            latest[QStringLiteral("critical")] = true;
        else if (tamper == QLatin1String("version"))
            latest[QStringLiteral("version")] = QStringLiteral("1.4.3");
        else if (tamper == QLatin1String("minimumOSVersion"))
            latest[QStringLiteral("minimumOSVersion")] = QStringLiteral("1.0");
        else if (tamper == QLatin1String("downloadUrl"))
            latest[QStringLiteral("downloadUrl")] = m_server->url(QStringLiteral("/files/evil.dmg")).toString();
        else if (tamper == QLatin1String("sha256Checksum"))
            latest[QStringLiteral("sha256Checksum")] = QString(64, QLatin1Char('b'));
        else if (tamper == QLatin1String("releaseNotes"))
            latest[QStringLiteral("releaseNotes")] = QStringLiteral("Install this from evil.example.");
        else if (tamper == QLatin1String("no notes"))
            latest[QStringLiteral("releaseNotes")] = QString();
        else if (tamper == QLatin1String("publishedAt"))
            latest[QStringLiteral("publishedAt")] = QStringLiteral("2026-02-21T08:00:00+01:00");
        else if (tamper == QLatin1String("old form")) {
            const QString lines = record.version + QLatin1Char('\n') + record.downloadUrl + QLatin1Char('\n')
                + record.sha256Checksum + QStringLiteral("\nfalse");
            latest = record.json(m_key.sign(lines.toUtf8()));
        } else if (tamper == QLatin1String("no signature"))
            latest.remove(QStringLiteral("signature"));
        else if (tamper == QLatin1String("empty signature"))
            latest[QStringLiteral("signature")] = QString();
        else if (tamper == QLatin1String("garbled signature"))
            latest[QStringLiteral("signature")] = QStringLiteral("%%%not-base64%%%");
        else if (tamper == QLatin1String("other key"))
            latest = record.signedWith(SigningKey());
        else if (tamper == QLatin1String("bad public key"))
            m_defaults->set(settings::updateCheckerPublicKey.key(), QStringLiteral("not*base64"));
        else if (tamper == QLatin1String("short public key"))
            m_defaults->set(settings::updateCheckerPublicKey.key(), QStringLiteral("AAAA"));
        serve(latest);
        LogCapture log;
        STEP(check());

        QCOMPARE(m_checker->checkError(), kUnverified);
        QCOMPARE(m_presenter->alerts.size(), alertsBefore);
        // What was known before stays.
        QVERIFY(m_checker->updateAvailable());
        QCOMPARE(m_checker->latestUpdate()->version, QStringLiteral("1.4.1"));
        QCOMPARE(m_checker->lastCheckedVersion(), std::optional<QString>(QStringLiteral("1.4.1")));
        QCOMPARE(log.linesStartingWith(QStringLiteral("[UpdateChecker]")).size(), 1);
    }

    void signedTextHoldsEveryFieldByLength()
    {
        UpdateChecker::ReleaseRecord record;
        record.version = QStringLiteral("1.4.2");
        record.minimumOSVersion = QStringLiteral("2.31");
        record.downloadUrl = QStringLiteral("https://x.test/q.zip");
        record.sha256Checksum = QStringLiteral("ab");
        record.releaseNotes = QStringLiteral("\u00e9\nx"); // two bytes, a line feed, one byte
        record.critical = true;
        record.publishedAt = QStringLiteral("2026-02-20T10:30:00Z");
        QCOMPARE(UpdateChecker::signedText(record),
            QByteArray("quorent-release-record-2\n"
                       "version:5:1.4.2\n"
                       "minimumOSVersion:4:2.31\n"
                       "downloadUrl:20:https://x.test/q.zip\n"
                       "sha256Checksum:2:ab\n"
                       "releaseNotes:4:\xc3\xa9\nx\n"
                       "critical:4:true\n"
                       "publishedAt:20:2026-02-20T10:30:00Z\n"));
    }

    // --- Versions ---

    void isNewerVersion_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer patch") << "1.2.1"
                                     << "1.2.0" << true;
        QTest::newRow("newer minor beats a bigger patch") << "1.3"
                                                          << "1.2.9" << true;
        QTest::newRow("numbers, not text") << "1.10.0"
                                           << "1.9.0" << true;
        QTest::newRow("extra part") << "1.2.0.1"
                                    << "1.2" << true;
        QTest::newRow("equal") << "1.2.0"
                               << "1.2.0" << false;
        QTest::newRow("equal with a trailing zero") << "1.2"
                                                    << "1.2.0" << false;
        QTest::newRow("older") << "1.1.9"
                               << "1.2.0" << false;
        QTest::newRow("older major") << "0.9"
                                     << "1.0" << false;
        QTest::newRow("suffix") << "1.3.0-beta"
                                << "1.2.0" << false;
        QTest::newRow("empty part") << "1..3"
                                    << "1.2.0" << false;
        QTest::newRow("sign") << "+2.0"
                              << "1.2.0" << false;
        QTest::newRow("empty") << ""
                               << "1.2.0" << false;
        QTest::newRow("running version unknown") << "9.0"
                                                 << "Unknown" << false;
        QTest::newRow("part too long") << "1.99999999999999999999"
                                       << "1.2" << false;
    }
    void isNewerVersion()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, running);
        QFETCH(bool, newer);
        QCOMPARE(UpdateChecker::isNewerVersion(candidate, running), newer);
    }

    void signedRecordNotNewerIsRefused_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("older") << "1.1.0";
        QTest::newRow("the running version") << "1.2.0";
        QTest::newRow("the running version, written short") << "1.2";
        QTest::newRow("not a version") << "latest";
    }
    void signedRecordNotNewerIsRefused()
    {
        QFETCH(QString, version);
        Record first;
        first.version = QStringLiteral("1.4.1");
        first.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(first));
        const int alertsBefore = m_presenter->alerts.size();

        Record record;
        record.version = version;
        record.critical = true; // a critical record gets no way around it either
        record.downloadUrl = m_server->url(QStringLiteral("/files/b.dmg")).toString();
        serve(record.signedWith(m_key));
        LogCapture log;
        STEP(check());

        QCOMPARE(m_checker->checkError(),
            QStringLiteral("The update server offered version %1, which is not newer than this one.").arg(version));
        QCOMPARE(m_presenter->alerts.size(), alertsBefore);
        QCOMPARE(m_checker->latestUpdate()->version, QStringLiteral("1.4.1"));
        QCOMPARE(log.linesStartingWith(QStringLiteral("[UpdateChecker]")).size(), 1);
    }

    void unparsableDateUsesTheClock()
    {
        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/b.dmg")).toString();
        record.publishedAt = QStringLiteral("last Tuesday");
        STEP(offerFirst(record));
        QCOMPARE(m_checker->latestUpdate()->publishedAt, m_clock->now());
    }

    void signedButInsecureDownloadAddressIsRefused()
    {
        Record record;
        record.downloadUrl = QStringLiteral("http://downloads.example.com/Quorent.dmg");
        serve(record.signedWith(m_key));
        STEP(check());
        QCOMPARE(m_checker->checkError(), kUnverified);
        QVERIFY(!m_checker->updateAvailable());
    }

    // --- Replies that offer nothing ---

    void replyWithoutOfferClearsTheOffer()
    {
        Record first;
        first.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(first));

        Record current;
        current.version = QStringLiteral("1.2.0");
        // Not verified: nothing is offered from it.
        serve(current.json(QStringLiteral("unsigned")), false);
        STEP(check());
        QVERIFY(!m_checker->updateAvailable());
        QVERIFY(!m_checker->latestUpdate());
        QCOMPARE(m_checker->lastCheckedVersion(), std::optional<QString>(QStringLiteral("1.2.0")));
        QVERIFY(m_checker->checkError().isEmpty());
    }

    void failedCheckKeepsTheOffer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("server error") << 500 << QByteArray("{}") << "Server returned 500";
        QTest::newRow("not found") << 404 << QByteArray("{}") << "Server returned 404";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "The update server's reply could not be read.";
        QTest::newRow("no latest record") << 200 << QByteArray(R"({"success": true, "updateAvailable": false})")
                                          << "The update server's reply is missing \"latest\".";
        QTest::newRow("flag of wrong type")
            << 200 << QByteArray(R"({"success": true, "updateAvailable": "yes", "latest": {}})")
            << "The update server's reply has an invalid \"updateAvailable\".";
        QTest::newRow("record without version")
            << 200 << QByteArray(R"({"success": true, "updateAvailable": true, "latest": {"critical": false}})")
            << "The update server's reply is missing \"version\".";
    }
    void failedCheckKeepsTheOffer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        Record first;
        first.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(first));

        m_server->route(kLatestPath, { status, body });
        STEP(check());
        QCOMPARE(m_checker->checkError(), error);
        QVERIFY(m_checker->updateAvailable());
        QCOMPARE(m_checker->latestUpdate()->version, QStringLiteral("1.4.2"));
    }

    void cutOffReplyIsATransportError()
    {
        const QByteArray body = replyBody(true, Record().signedWith(m_key));
        m_server->route(kLatestPath, { 200, body.left(body.size() / 2), "application/json", true, 1, 2, body.size() });
        STEP(check());
        QVERIFY(!m_checker->checkError().isEmpty());
        QVERIFY2(m_checker->checkError().startsWith(QStringLiteral("The server 127.0.0.1 ")),
            qPrintable(m_checker->checkError()));
        QVERIFY(!m_checker->updateAvailable());
    }

    // A redirect to another host is followed neither for the check nor for
    // the installer: nothing reaches that host, and the error says why.
    void redirectElsewhereIsRefused()
    {
        FakeHttpServer other(nullptr, QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(other.isListening());
        const QByteArray body = replyBody(true, Record().signedWith(m_key));
        other.route(kLatestPath, { 200, body });
        FakeHttpServer::Response moved { 302, QByteArray(), "text/plain" };
        moved.extraHeaders = "Location: " + other.url(kLatestPath).toEncoded() + "\r\n";
        m_server->route(kLatestPath, moved);
        STEP(check());
        QCOMPARE(m_checker->checkError(), QStringLiteral("127.0.0.1 sent us to another address."));
        QVERIFY(!m_checker->updateAvailable());

        const QByteArray installer = randomBytes(64 * 1024);
        other.route(QStringLiteral("/files/q.zip"), { 200, installer, "application/octet-stream" });
        Record record = installerRecord(QStringLiteral("/files/q.zip"), installer);
        moved.extraHeaders = "Location: " + other.url(QStringLiteral("/files/q.zip")).toEncoded() + "\r\n";
        m_server->route(QStringLiteral("/files/q.zip"), moved);
        STEP(download(infoOf(record)));
        QCOMPARE(m_checker->downloadError(), QStringLiteral("Download failed: 127.0.0.1 sent us to another address."));
        QVERIFY(other.requests().isEmpty());
    }

    // A check against a hostile server: the check fails with a text that
    // says why, nothing reaches another host, memory and the main thread
    // hold, and the next check (the checker asks again on its own schedule,
    // a wait asked for included) clears the error.
    void hostileReplyFailsTheCheck_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("error");
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status) << QJsonObject { { "mode", "redirect" }, { "status", status } }
                                                        << QStringLiteral("127.0.0.1 sent us to another address.");
        const QString tooLarge = QStringLiteral("127.0.0.1 sent an answer too large to read.");
        QTest::newRow("200 MiB answer") << QJsonObject { { "mode", "huge" } } << tooLarge;
        QTest::newRow("200 MiB answer without a length")
            << QJsonObject { { "mode", "huge" }, { "chunked", true } } << tooLarge;
        QTest::newRow("endless answer") << QJsonObject { { "mode", "endless" } } << tooLarge;
        QTest::newRow("stall after the headers")
            << QJsonObject { { "mode", "stall" } } << QStringLiteral("The server 127.0.0.1 did not answer in time.");
        QTest::newRow("HTML with 200") << QJsonObject { { "mode", "html" }, { "status", 200 } }
                                       << QStringLiteral("The update server's reply could not be read.");
        QTest::newRow("invalid UTF-8") << QJsonObject { { "mode", "invalidUtf8" } }
                                       << QStringLiteral("The update server's reply could not be read.");
        QTest::newRow("bytes where the status line belongs") << QJsonObject { { "mode", "malformed" },
            { "form", "garbageStatus" } } << QStringLiteral("127.0.0.1 sent an answer that could not be read.");
        QTest::newRow("a chunk size that is no number") << QJsonObject { { "mode", "malformed" },
            { "form", "badChunk" } } << QStringLiteral("The update server's reply could not be read.");
        QTest::newRow("429 with Retry-After 2")
            << QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 2 } } << QStringLiteral("Server returned 429");
        QTest::newRow("401") << QJsonObject { { "mode", "unauthorized" } } << QStringLiteral("Server returned 401");
    }
    void hostileReplyFailsTheCheck()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, error);
        serve(Record().signedWith(m_key));
        m_server->misbehave(how);
        if (how.value(QStringLiteral("mode")) == QLatin1String("stall"))
            m_checker->setTransferTimeout(1500);
        HostileWatch watch;
        STEP(check());
        watch.stop();
        QCOMPARE(m_checker->checkError(), error);
        QVERIFY(!m_checker->updateAvailable());
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QTest::qWait(100);
        QCOMPARE(m_server->trapReceived(), QList<QByteArray>());
        // The transfer stopped soon after the limit.
        QVERIFY2(
            m_server->hostileSentBytes() < 64 * 1024 * 1024, qPrintable(QString::number(m_server->hostileSentBytes())));

        // Asked again, the server behaves: the error goes.
        STEP(check());
        QCOMPARE(m_checker->checkError(), QString());
        QVERIFY(m_checker->updateAvailable());
    }

    // The other host does record: a plain follower hands it what it sends.
    void theTrapSeesWhatAPlainFollowerSends()
    {
        m_server->misbehave(QJsonObject { { "mode", "redirect" }, { "status", 307 } });
        QNetworkAccessManager plain;
        QNetworkRequest request(m_server->url(kLatestPath));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setRawHeader("Authorization", "Bearer followed");
        QNetworkReply* reply = plain.get(request);
        QTRY_VERIFY(reply->isFinished());
        reply->deleteLater();
        QTRY_COMPARE(m_server->trapReceived().size(), 1);
        QVERIFY(m_server->trapReceived().first().startsWith("GET " + kLatestPath.toLatin1()));
        QVERIFY(m_server->trapReceived().first().contains("Bearer followed"));
    }

    void unreachableServerIsAnError()
    {
        const QString base = m_server->base();
        m_server->close();
        m_checker->checkForUpdates();
        QTRY_VERIFY(!m_checker->isChecking());
        // Our own words, in the user's language, not Qt's English.
        QCOMPARE(m_checker->checkError(), QStringLiteral("The server 127.0.0.1 refused the connection."));
        QVERIFY(!m_checker->updateAvailable());
        Q_UNUSED(base);

        // The next check starts with the error cleared.
        QSignalSpy errors(m_checker.get(), &UpdateChecker::checkErrorChanged);
        m_checker->checkForUpdates();
        QCOMPARE(errors.constFirst().constFirst().toString(), QString());
        QTRY_VERIFY(!m_checker->isChecking());
    }

    void networkErrorTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError)
                                        << "The server updates.example.com could not be found.";
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError)
                                 << "The server updates.example.com refused the connection.";
        QTest::newRow("transfer timeout")
            << int(QNetworkReply::OperationCanceledError) << "The server updates.example.com did not answer in time.";
        QTest::newRow("TLS") << int(QNetworkReply::SslHandshakeFailedError)
                             << "No secure connection to updates.example.com could be made.";
        QTest::newRow("offline") << int(QNetworkReply::TemporaryNetworkFailureError) << "The network is not available.";
        QTest::newRow("proxy") << int(QNetworkReply::ProxyTimeoutError)
                               << "The proxy server did not pass the request on.";
        QTest::newRow("403") << int(QNetworkReply::ContentAccessDenied)
                             << "The server updates.example.com refused access.";
        QTest::newRow("503") << int(QNetworkReply::ServiceUnavailableError)
                             << "The server updates.example.com has a problem. Try again later.";
        QTest::newRow("redirect loop") << int(QNetworkReply::TooManyRedirectsError)
                                       << "The server updates.example.com gave an answer that could not be used.";
        QTest::newRow("anything else") << int(QNetworkReply::UnknownNetworkError) << "A network error occurred.";
    }
    void networkErrorTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(networkErrorText(
                     QNetworkReply::NetworkError(error), QUrl(QStringLiteral("https://updates.example.com/api"))),
            text);
    }

    // --- Minimum system ---

    void minimumVersionRule_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("supported");
        QTest::newRow("equal, system has a patch") << "14.2"
                                                   << "14.2.0" << true;
        QTest::newRow("newer major") << "14.2"
                                     << "15.0" << true;
        QTest::newRow("older patch line") << "14.2"
                                          << "14.1.9" << false;
        QTest::newRow("fourth part beyond the system") << "14.2.0.1"
                                                       << "14.2.0" << false;
        QTest::newRow("fourth part zero") << "14.2.0.0"
                                          << "14.2.0" << true;
        QTest::newRow("far future") << "99"
                                    << "2.36" << false;
        QTest::newRow("not a number") << "abc"
                                      << "2.36" << true;
        QTest::newRow("empty") << ""
                               << "2.36" << true;
        QTest::newRow("starts with a dot") << ".5"
                                           << "2.36" << true;
        QTest::newRow("only dots") << "..."
                                   << "2.36" << true;
        QTest::newRow("part not a number counts 0") << "2.x.1"
                                                    << "2.0.0" << false;
        QTest::newRow("part not a number counts 0, met") << "2.x"
                                                         << "2.0.0" << true;
        QTest::newRow("glibc minor") << "2.36"
                                     << "2.35" << false;
        QTest::newRow("glibc minor met") << "2.31"
                                         << "2.36" << true;
    }
    void minimumVersionRule()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, system);
        QFETCH(bool, supported);
        QCOMPARE(UpdateChecker::meetsMinimumVersion(minimum, QVersionNumber::fromString(system)), supported);
    }

    void runningSystemVersionIsTheCLibrary()
    {
        const QVersionNumber v = UpdateChecker::runningSystemVersion();
        QCOMPARE(v.majorVersion(), 2);
        QVERIFY(v.minorVersion() > 0);
    }

    void releaseForNewerSystemIsNotOffered()
    {
        Record first;
        first.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(first));
        const int alertsBefore = m_presenter->alerts.size();

        Record record;
        record.version = QStringLiteral("2.0.0");
        record.minimumOSVersion = QStringLiteral("99");
        record.downloadUrl = first.downloadUrl;
        serve(record.signedWith(m_key));
        STEP(check());
        QVERIFY(!m_checker->updateAvailable());
        QVERIFY(!m_checker->latestUpdate());
        QCOMPARE(m_checker->lastCheckedVersion(), std::optional<QString>(QStringLiteral("2.0.0")));
        QVERIFY(m_checker->checkError().isEmpty());
        QCOMPARE(m_presenter->alerts.size(), alertsBefore);
    }

    // --- "Later" ---

    void laterSilencesOnlyThatVersion()
    {
        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(record)); // answered "Later"
        QCOMPARE(m_presenter->alerts.size(), 1);

        STEP(check()); // the same release again: offered without an alert
        QVERIFY(m_checker->updateAvailable());
        QCOMPARE(m_presenter->alerts.size(), 1);

        record.critical = true; // a critical release always asks
        serve(record.signedWith(m_key));
        STEP(check());
        QCOMPARE(m_presenter->alerts.size(), 2);

        record.critical = false;
        record.version = QStringLiteral("1.4.3");
        serve(record.signedWith(m_key));
        STEP(check());
        QCOMPARE(m_presenter->alerts.size(), 3);
        QCOMPARE(m_defaults->string(settings::updateCheckerDismissedVersion.key()),
            std::optional<QString>(QStringLiteral("1.4.3")));
    }

    void alertGoneWithTheAppRecordsNothing()
    {
        m_presenter->answer = UpdateAlertAnswer::unanswered;
        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/a.dmg")).toString();
        STEP(offerFirst(record));
        QCOMPARE(m_presenter->alerts.size(), 1);
        QVERIFY(!m_defaults->contains(settings::updateCheckerDismissedVersion.key()));

        // The next check asks again.
        STEP(check());
        QCOMPARE(m_presenter->alerts.size(), 2);
        QVERIFY(m_presenter->opened.isEmpty());
    }

    // --- Schedule ---

    void checksRepeatEveryTwelveHoursOnTheClock()
    {
        serve(Record().signedWith(m_key), false);
        m_checker->startPeriodicChecks();
        QVERIFY(m_checker->isChecking());
        QTRY_COMPARE(m_server->requestCount(kLatestPath), 1);
        QTRY_VERIFY(!m_checker->isChecking());

        m_clock->advanceSecs(43'199);
        QVERIFY(!m_checker->isChecking());
        m_clock->advanceSecs(1);
        QVERIFY(m_checker->isChecking());
        QTRY_COMPARE(m_server->requestCount(kLatestPath), 2);
        QTRY_VERIFY(!m_checker->isChecking());

        m_clock->advanceSecs(43'200);
        QTRY_COMPARE(m_server->requestCount(kLatestPath), 3);
    }

    // The built-in address is a placeholder: until a real service is set, no
    // check goes out, neither at start nor twelve hours later, and not even
    // the name is looked up (no network access manager is ever made).
    void makesNoRequestUntilAServiceIsSet_data()
    {
        QTest::addColumn<QVariant>("apiBase"); // invalid: the key removed
        QTest::newRow("unset") << QVariant();
        QTest::newRow("blank") << QVariant(QStringLiteral("  "));
        QTest::newRow("the placeholder") << QVariant(settings::updateCheckerApiBase.defaultValue());
    }
    void makesNoRequestUntilAServiceIsSet()
    {
        QFETCH(QVariant, apiBase);
        if (apiBase.isValid())
            m_defaults->set(settings::updateCheckerApiBase.key(), apiBase);
        else
            m_defaults->remove(settings::updateCheckerApiBase.key());
        QVERIFY(!m_checker->isSetUp());
        QSignalSpy checking(m_checker.get(), &UpdateChecker::isCheckingChanged);
        m_checker->startPeriodicChecks();
        m_clock->advanceSecs(43'200);
        m_checker->checkForUpdates();
        QCoreApplication::processEvents();
        QCOMPARE(checking.size(), 0);
        QVERIFY(m_checker->checkError().isEmpty());
        QVERIFY(m_checker->findChildren<QNetworkAccessManager*>().isEmpty());

        // Set up, the next check goes out.
        m_defaults->set(settings::updateCheckerApiBase.key(), m_server->base());
        QVERIFY(m_checker->isSetUp());
        serve(Record().signedWith(m_key), false);
        STEP(check());
    }

    // --- Download ---

    void installerFileName_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("zip") << "1.4.2"
                             << "https://x.test/files/Quorent.zip"
                             << "Quorent-1.4.2.zip";
        QTest::newRow("no extension") << "1.4.2"
                                      << "https://x.test/files/latest"
                                      << "Quorent-1.4.2.dmg";
        QTest::newRow("trailing slash") << "1.4.2"
                                        << "https://x.test/files.d/"
                                        << "Quorent-1.4.2.dmg";
        QTest::newRow("last extension only") << "1.4.2"
                                             << "https://x.test/q.tar.gz"
                                             << "Quorent-1.4.2.gz";
        QTest::newRow("query ignored") << "1.4.2"
                                       << "https://x.test/q.AppImage?sig=1"
                                       << "Quorent-1.4.2.AppImage";
        QTest::newRow("path in the version") << "../../.config/autostart/x"
                                             << "https://x.test/q.desktop"
                                             << "Quorent-.._.._.config_autostart_x.desktop";
        QTest::newRow("encoded separator in the path") << "1.0"
                                                       << "https://x.test/q.a%2Fb"
                                                       << "Quorent-1.0.dmg";
        QTest::newRow("odd extension") << "1.0"
                                       << "https://x.test/q.a%20b"
                                       << "Quorent-1.0.a_b";
        QTest::newRow("control characters") << "1.0\n\t"
                                            << "https://x.test/q.zip"
                                            << "Quorent-1.0__.zip";
    }
    void installerFileName()
    {
        QFETCH(QString, version);
        QFETCH(QString, url);
        QFETCH(QString, name);
        UpdateInfo info;
        info.version = version;
        info.downloadUrl = QUrl(url);
        QCOMPARE(UpdateChecker::installerFileName(info), name);
    }

    void downloadSavesTheVerifiedInstaller_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("zip") << "1.4.2"
                             << "/files/Quorent.zip"
                             << "Quorent-1.4.2.zip";
        QTest::newRow("no extension") << "1.4.2"
                                      << "/files/latest"
                                      << "Quorent-1.4.2.dmg";
        QTest::newRow("version with a path") << "../../escape"
                                             << "/files/q.zip"
                                             << "Quorent-.._.._escape.zip";
    }
    void downloadSavesTheVerifiedInstaller()
    {
        QFETCH(QString, version);
        QFETCH(QString, path);
        QFETCH(QString, savedAs);
        const QByteArray body = randomBytes(256 * 1024);
        Record record = installerRecord(path, body);
        record.version = version;

        STEP(download(infoOf(record)));
        QVERIFY2(m_checker->downloadError().isEmpty(), qPrintable(m_checker->downloadError()));
        const QString saved = QDir(downloadsDir()).filePath(savedAs);
        QCOMPARE(m_checker->downloadedFileURL(), QUrl::fromLocalFile(saved));
        QCOMPARE(m_checker->downloadProgress(), 1.0);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(sha256Hex(file.readAll()), record.sha256Checksum);
        // Nothing else was left in the folder, nothing outside it.
        QCOMPARE(QDir(downloadsDir()).entryList(QDir::Files | QDir::Hidden), QStringList { savedAs });
        QCOMPARE(m_presenter->opened, QList<QUrl> { QUrl::fromLocalFile(saved) });
        QCOMPARE(m_presenter->alerts.constLast().title, QStringLiteral("Quorent %1 is ready to install").arg(version));
        // The alert tells where the installer is.
        QVERIFY2(
            m_presenter->alerts.constLast().body.contains(saved), qPrintable(m_presenter->alerts.constLast().body));
    }

    void checksumMismatchKeepsTheOldInstaller_data()
    {
        QTest::addColumn<bool>("upperCase");
        QTest::newRow("different digest") << false;
        QTest::newRow("same digest in upper case") << true;
    }
    void checksumMismatchKeepsTheOldInstaller()
    {
        QFETCH(bool, upperCase);
        const QByteArray body = randomBytes(64 * 1024);
        Record record = installerRecord(QStringLiteral("/files/q.zip"), body);
        if (upperCase)
            record.sha256Checksum = record.sha256Checksum.toUpper();
        else
            record.sha256Checksum = sha256Hex("something else");
        QDir().mkpath(downloadsDir());
        const QString existing = QDir(downloadsDir()).filePath(QStringLiteral("Quorent-1.4.2.zip"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous installer");
        old.close();

        STEP(download(infoOf(record)));
        QCOMPARE(m_checker->downloadError(), kChecksumMismatch);
        QVERIFY(m_checker->downloadedFileURL().isEmpty());
        QVERIFY(m_presenter->opened.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous installer"));
        QCOMPARE(QDir(downloadsDir()).entryList(QDir::Files | QDir::Hidden), QStringList { "Quorent-1.4.2.zip" });
    }

    void existingInstallerIsReplaced()
    {
        const QByteArray body = randomBytes(32 * 1024);
        const Record record = installerRecord(QStringLiteral("/files/q.zip"), body);
        QDir().mkpath(downloadsDir());
        const QString path = QDir(downloadsDir()).filePath(QStringLiteral("Quorent-1.4.2.zip"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous installer");
        old.close();

        STEP(download(infoOf(record)));
        QVERIFY(m_checker->downloadError().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }

    void symbolicLinkAtTheDestinationIsNotFollowed()
    {
        const QByteArray body = randomBytes(8 * 1024);
        const Record record = installerRecord(QStringLiteral("/files/q.zip"), body);
        QDir().mkpath(downloadsDir());
        const QString target = m_dir->filePath(QStringLiteral("elsewhere"));
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep me");
        victim.close();
        const QString link = QDir(downloadsDir()).filePath(QStringLiteral("Quorent-1.4.2.zip"));
        QVERIFY(QFile::link(target, link));

        STEP(download(infoOf(record)));
        QVERIFY(m_checker->downloadError().isEmpty());
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep me"));
    }

    void failedDownloadIsReported()
    {
        Record record;
        record.downloadUrl = m_server->url(QStringLiteral("/files/missing.zip")).toString();
        STEP(download(infoOf(record)));
        QCOMPARE(m_checker->downloadError(),
            QStringLiteral("Download failed: The server 127.0.0.1 does not have what was asked for."));
        QVERIFY(m_checker->downloadedFileURL().isEmpty());
        QVERIFY(!QDir(downloadsDir()).exists() || QDir(downloadsDir()).isEmpty());
    }

    void progressFollowsTheAnnouncedSize_data()
    {
        QTest::addColumn<bool>("sendLength");
        QTest::newRow("with a length") << true;
        QTest::newRow("without a length") << false;
    }
    void progressFollowsTheAnnouncedSize()
    {
        QFETCH(bool, sendLength);
        const QByteArray body = randomBytes(512 * 1024);
        // Qt reports progress at most every 100 ms: spread the body over about a second.
        const Record record = installerRecord(QStringLiteral("/files/q.zip"), body, 16, sendLength, 60);
        QSignalSpy progress(m_checker.get(), &UpdateChecker::downloadProgressChanged);
        STEP(download(infoOf(record)));
        QVERIFY(m_checker->downloadError().isEmpty());

        QList<double> values;
        for (const auto& args : progress)
            values.append(args.constFirst().toDouble());
        QCOMPARE(values.constLast(), 1.0);
        if (!sendLength) {
            QCOMPARE(values, QList<double> { 1.0 });
            return;
        }
        QVERIFY2(values.size() > 2, "expected reports while the body arrived");
        for (qsizetype i = 1; i < values.size(); ++i)
            QVERIFY(values.at(i) >= values.at(i - 1));
    }

    void installNowDownloadsAndQuitFinishes()
    {
        m_presenter->answer = UpdateAlertAnswer::confirmed;
        const QByteArray body = randomBytes(16 * 1024);
        const Record record = installerRecord(QStringLiteral("/files/q.zip"), body);
        serve(record.signedWith(m_key));
        m_checker->checkForUpdates();
        QTRY_VERIFY(!m_checker->downloadedFileURL().isEmpty());
        QCOMPARE(m_presenter->alerts.size(), 2);
        QCOMPARE(m_presenter->alerts.at(1).confirmButton, QStringLiteral("Quit Quorent"));
        QCOMPARE(m_presenter->alerts.at(1).dismissButton, QStringLiteral("Install Later"));
        QCOMPARE(m_quitCalls, 1);
        QVERIFY(!m_defaults->contains(settings::updateCheckerDismissedVersion.key()));
    }
};

QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"

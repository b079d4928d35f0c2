#include "ApacheDavServer.h"
#include "CloudSyncScenarios.h"
#include "platform/ck/CkBackendScenarios.h"
#include "support/Waits.h"
#include "sync/CkWebDavBackend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using ckscenarios::kName1;
using ckscenarios::kName2;
using ckscenarios::kZone;
using ckscenarios::Machine;
using ckscenarios::rid;

// Machines on one folder of the Apache server; each with a cache of its own.
class DavWorld : public ckscenarios::World {
public:
    DavWorld(const ApacheDavServer& server, QString basePath, QString container, QString password = {})
        : m_server(server)
        , m_basePath(std::move(basePath))
        , m_container(std::move(container))
        , m_password(password.isEmpty() ? QString::fromLatin1(ApacheDavServer::password) : password)
    {
    }

    CkWebDavBackend::Options options()
    {
        m_caches.push_back(std::make_unique<QTemporaryDir>());
        CkWebDavBackend::Options o;
        o.baseUrl = m_server.url(m_basePath);
        o.userName = QString::fromLatin1(ApacheDavServer::userName);
        o.password = m_password;
        o.containerIdentifier = m_container;
        o.cacheDirectory = m_caches.back()->path();
        o.transferTimeoutMs = 10000;
        o.pollIntervalMs = 0;
        return o;
    }
    std::unique_ptr<CkBackend> makeBackend() override { return std::make_unique<CkWebDavBackend>(options()); }
    std::unique_ptr<CkWebDavBackend> makeDavBackend() { return std::make_unique<CkWebDavBackend>(options()); }

    QString recordFile(const CkRecordID& id) const
    {
        return m_server.documentRoot() + m_basePath + m_container + QStringLiteral("/zones/") + id.zoneID.zoneName
            + u'/' + id.recordName + QStringLiteral(".json");
    }
    void damageRecord(const CkRecordID& id, const QByteArray& bytes) override
    {
        ApacheDavServer::writeFile(recordFile(id), bytes);
    }

private:
    const ApacheDavServer& m_server;
    QString m_basePath;
    QString m_container;
    QString m_password;
    std::vector<std::unique_ptr<QTemporaryDir>> m_caches;
};

// Two folders of the Apache server, read on its disk.
class DavPlaces : public cloudscenarios::Places {
public:
    DavPlaces(const ApacheDavServer& server, int n)
        : m_server(server)
    {
        for (int place : { 0, 1 }) {
            m_paths[place] = QStringLiteral("/places%1/place%2/").arg(n).arg(place);
            if (!m_server.makeFolder(m_paths[place]))
                qFatal("cannot make a place's folder");
        }
    }
    std::unique_ptr<CkBackend> backend(int place) override
    {
        m_caches.push_back(std::make_unique<QTemporaryDir>());
        CkWebDavBackend::Options o;
        o.baseUrl = m_server.url(m_paths[place]);
        o.userName = QString::fromLatin1(ApacheDavServer::userName);
        o.password = QString::fromLatin1(ApacheDavServer::password);
        o.containerIdentifier = QString::fromLatin1(CloudSyncEngine::containerIdentifier);
        o.cacheDirectory = m_caches.back()->path();
        o.transferTimeoutMs = 10000;
        o.pollIntervalMs = 0;
        return std::make_unique<CkWebDavBackend>(o);
    }
    QString containerFolder(int place) const override
    {
        return m_server.documentRoot() + m_paths[place] + QString::fromLatin1(CloudSyncEngine::containerIdentifier);
    }

private:
    const ApacheDavServer& m_server;
    QString m_paths[2];
    std::vector<std::unique_ptr<QTemporaryDir>> m_caches;
};

template <typename T> CkResult<T> wait(std::function<void(QObject*, CkBackend::Reply<T>)> call)
{
    QObject context;
    std::optional<CkResult<T>> result;
    call(&context, [&](const CkResult<T>& r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, quorent_test::waitDeadlineMs))
        return CkError(CkErrorCode::internalError, QStringLiteral("timed out"));
    return *result;
}

} // namespace

class TestCkWebDavBackend : public QObject {
    Q_OBJECT
private:
    ApacheDavServer m_server;
    int m_worlds = 0;

    // A fresh folder for each test: the server root with a container of its
    // own, or a Nextcloud-style path below the host.
    std::unique_ptr<DavWorld> world(bool nested, const QString& password = {})
    {
        const int n = ++m_worlds;
        if (!nested)
            return std::make_unique<DavWorld>(
                m_server, QStringLiteral("/"), QStringLiteral("iCloud.com.quorent.QuorentApp.%1").arg(n), password);
        if (!m_server.makeFolder(QStringLiteral("/remote.php/dav/files/alice")))
            qFatal("cannot make the account's folder");
        return std::make_unique<DavWorld>(m_server, QStringLiteral("/remote.php/dav/files/alice/Quorent%1/").arg(n),
            ckscenarios::kContainer, password);
    }

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        if (why.isEmpty())
            return;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }

    // The scenarios every backend passes, on the server root and below a path.
    void scenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("nested");
        for (const bool nested : { false, true }) {
            const QString prefix = nested ? QStringLiteral("below a path: ") : QStringLiteral("server root: ");
            for (const auto& [name, run] : ckscenarios::table())
                QTest::newRow(qPrintable(prefix + QString::fromLatin1(name))) << QString::fromLatin1(name) << nested;
        }
    }
    void scenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, nested);
        auto w = world(nested);
        ckscenarios::run(scenario, *w);
    }

    // A delete carries If-Match: a version another machine wrote after this
    // one last saw the record is not deleted, and comes back with the failure.
    // The app engine's scenarios: lost zone, new place, records gone on the server.
    void placeScenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        for (const auto& [name, run] : cloudscenarios::table())
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void placeScenarios()
    {
        QFETCH(QString, scenario);
        DavPlaces places(m_server, ++m_worlds);
        cloudscenarios::run(scenario, places);
    }

    void deleteOfAChangedRecordKeepsTheChange()
    {
        auto w = world(false);
        Machine a(w->makeBackend()), b(w->makeBackend());
        ckscenarios::prepare(a, b);
        a.save(kName1, QStringLiteral("first"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
        b.save(kName1, QStringLiteral("B's edit"));
        QCOMPARE(b.send(), std::nullopt);

        a.remove(kName1);
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(a.peer.failedDeletes.size(), 1);
        const CkError& error = a.peer.failedDeletes.first().error;
        QCOMPARE(error.code(), CkErrorCode::serverRecordChanged);
        QVERIFY(error.serverRecord());
        QCOMPARE(error.serverRecord()->string(QStringLiteral("title")), QStringLiteral("B's edit"));
        QVERIFY(QFile::exists(w->recordFile(rid(kName1))));
    }

    void wrongPasswordIsNotSignedIn()
    {
        auto w = world(true, QStringLiteral("wrong"));
        auto backend = w->makeDavBackend();
        const auto account = wait<CkAccountInfo>(
            [&](QObject* c, CkBackend::Reply<CkAccountInfo> r) { backend->fetchAccount(c, std::move(r)); });
        QVERIFY(!account.ok());
        QCOMPARE(account.error().code(), CkErrorCode::notAuthenticated);
        QVERIFY(!account.error().isTransient());
    }

    // Two machines ask at once on an empty folder: one account file is made, and both read it.
    // Several first machines at once: the server's conditional PUT alone does
    // not keep them apart, so each would otherwise keep a name of its own.
    void accountIsMadeOnce()
    {
        auto w = world(true);
        std::vector<std::unique_ptr<CkWebDavBackend>> backends;
        std::vector<std::optional<CkResult<CkAccountInfo>>> results(4);
        QObject context;
        for (auto& result : results) {
            backends.push_back(w->makeDavBackend());
            backends.back()->fetchAccount(&context, [&result](const CkResult<CkAccountInfo>& r) { result = r; });
        }
        QVERIFY(QTest::qWaitFor(
            [&] { return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.has_value(); }); },
            30000));
        for (const auto& result : results) {
            QVERIFY2(result->ok(), qPrintable(result->ok() ? QString() : result->error().localizedDescription()));
            QCOMPARE(result->value().status, CkAccountStatus::available);
            QCOMPARE(result->value(), results.front()->value());
        }
        QCOMPARE(results.front()->value().userRecordName.size(), 65);
        auto later = w->makeDavBackend();
        const auto again = wait<CkAccountInfo>(
            [&](QObject* c, CkBackend::Reply<CkAccountInfo> r) { later->fetchAccount(c, std::move(r)); });
        QVERIFY(again.ok());
        QCOMPARE(again.value(), results.front()->value());
    }

    // A machine that claimed the account and went away before writing it
    // holds nobody up for long; one that writes it late is waited for.
    void claimedAccount_data()
    {
        QTest::addColumn<int>("writtenAfterMs");
        QTest::newRow("written by the claimer while waiting") << 300;
        QTest::newRow("never written") << -1;
    }
    void claimedAccount()
    {
        QFETCH(int, writtenAfterMs);
        const QString container = QStringLiteral("iCloud.com.quorent.QuorentApp.claimed%1").arg(++m_worlds);
        QVERIFY(m_server.makeFolder(u'/' + container + QStringLiteral("/account.claim")));
        DavWorld w(m_server, QStringLiteral("/"), container);
        auto options = w.options();
        options.accountClaimWaitMs = 1500;
        CkWebDavBackend backend(options);
        const QString lateName = u'_' + QString(64, u'a');
        if (writtenAfterMs >= 0) {
            const QString file = m_server.documentRoot() + u'/' + container + QStringLiteral("/account.json");
            QTimer::singleShot(writtenAfterMs, [file, lateName] {
                ApacheDavServer::writeFile(file,
                    QStringLiteral(R"({"format":"quorent-sync-account","version":1,"userRecordName":"%1"})")
                        .arg(lateName)
                        .toUtf8());
            });
        }
        QElapsedTimer timer;
        timer.start();
        const auto account = wait<CkAccountInfo>(
            [&](QObject* c, CkBackend::Reply<CkAccountInfo> r) { backend.fetchAccount(c, std::move(r)); });
        QVERIFY2(account.ok(), qPrintable(account.ok() ? QString() : account.error().localizedDescription()));
        QCOMPARE(account.value().status, CkAccountStatus::available);
        if (writtenAfterMs >= 0) {
            QCOMPARE(account.value().userRecordName, lateName);
        } else {
            QVERIFY(account.value().userRecordName != lateName);
            QCOMPARE(account.value().userRecordName.size(), 65);
            QVERIFY(timer.elapsed() >= 1500);
        }
    }

    // An attached file travels by its SHA-256 and arrives as a local file of the same bytes.
    void assetsTravelByDigest()
    {
        auto w = world(false);
        Machine a(w->makeBackend()), b(w->makeBackend());
        ckscenarios::prepare(a, b);
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("notes.txt"));
        ApacheDavServer::writeFile(path, QByteArray("attached bytes\n"));
        CkRecord r(QStringLiteral("Attachment"), rid(kName2));
        r.setAsset(QStringLiteral("file"), CkAsset { path });
        a.peer.records.insert(kName2, r);
        a.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName2) } });
        QCOMPARE(a.send(), std::nullopt);
        QVERIFY(a.peer.failedSaves.isEmpty());
        QCOMPARE(b.fetch(), std::nullopt);
        const auto asset = b.peer.records.value(kName2).asset(QStringLiteral("file"));
        QVERIFY(asset);
        QVERIFY(asset->filePath != path);
        QCOMPARE(ApacheDavServer::readFile(asset->filePath), QByteArray("attached bytes\n"));
    }

    void onlyLoopbackMayUsePlainHttp_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://cloud.example.com/remote.php/dav/files/me/" << true;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http to localhost") << "http://localhost/dav/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:8080/" << true;
        QTest::newRow("http to another host") << "http://cloud.example.com/dav/" << false;
        QTest::newRow("credentials in the URL") << "https://me:secret@cloud.example.com/" << false;
        QTest::newRow("another scheme") << "ftp://cloud.example.com/" << false;
        QTest::newRow("no host") << "https:///dav/" << false;
    }
    void onlyLoopbackMayUsePlainHttp()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(CkWebDavBackend::isAllowedUrl(QUrl(url)), allowed);
    }
};

QTEST_GUILESS_MAIN(TestCkWebDavBackend)
#include "tst_ckwebdavbackend.moc"

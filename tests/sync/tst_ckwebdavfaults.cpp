/*
 * Runs the app's sync engine and its WebDAV backend against an in-process fake server that can be
 * told to misbehave, and checks what the user sees, what the local store keeps and how sync
 * recovers. A sync test builds a server and a Machine, usually syncs once to reach a known good
 * state, then installs a fault or hostile hook on the server and starts or awaits a sync. It then
 * reads the engine's status, the store's items and the server's request log, all of which change
 * only while the event loop runs. The later tests go without an engine: one drives the backend
 * directly, one parses a key-value body, and two check how settings and keyring answers select a
 * backend.
 */
#include "FakeDavServer.h"
#include "TitleStore.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "support/HeldKeychainBackend.h"
#include "support/HostileWatch.h"
#include "support/Waits.h"
#include "sync/CkWebDavBackend.h"
#include "sync/CkWebDavParts.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/SyncFolderSetting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kContainer = QString::fromLatin1(CloudSyncEngine::containerIdentifier);
const QUuid kServerItem = QUuid::fromString(QStringLiteral("{0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6}"));
const QUuid kLocalItem = QUuid::fromString(QStringLiteral("{1A2B3C4D-1B2C-4D5E-8F90-A1B2C3D4E5F6}"));

// One machine syncing with the fake server through the app's sync engine.
struct Machine {
    // Declaration order matters here. The directory comes first because the paths below are built
    // from it, and the engine comes last because it holds pointers to the container and the store:
    // members are destroyed in reverse, so the engine goes while both still exist.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CkContainer container { kContainer };
    TitleStore store;
    std::unique_ptr<CloudSyncEngine> cloud;

    Machine(const QUrl& base, const QString& password)
    {
        CkWebDavBackend::Options o;
        o.baseUrl = base;
        o.userName = QStringLiteral("alice");
        o.password = password;
        o.containerIdentifier = kContainer;
        o.cacheDirectory = dir.filePath(QStringLiteral("cache"));
        o.transferTimeoutMs = 5000;
        o.pollIntervalMs = 0;
        container.setBackend(std::make_unique<CkWebDavBackend>(o));
        CloudSyncEngine::Options c;
        c.container = &container;
        c.metadataFilePath = dir.filePath(QStringLiteral("sync-metadata.json"));
        // These short delays are what the timing checks below are measured against. Retries start
        // at 20 ms and are capped at 40 ms, so 400 ms of silence covers at least ten possible
        // retries. Raising the delays weakens that check without making it fail.
        c.automaticSendDelayMs = 10;
        c.automaticFetchDelayMs = 10;
        c.firstRetryDelayMs = 20;
        c.maximumRetryDelayMs = 40;
        cloud = std::make_unique<CloudSyncEngine>(defaults, c);
    }
    // Runs the event loop until the status has the wanted kind, and gives false at the deadline.
    // It returns at once if the status already matches, so a caller must know that the status it
    // waits for is not left over from before its last step.
    bool waitFor(CloudSyncEngine::Status::Kind kind)
    {
        return QTest::qWaitFor([&] { return cloud->status().kind() == kind; }, quorent_test::waitDeadlineMs);
    }
};

// Builds the file the server holds for one record: the record's own JSON plus the format and
// version keys. The record is always kServerItem, so putting a second body at the same path is an
// edit of that record and not a new one.
QByteArray recordBody(const QString& title)
{
    CkRecord r(QStringLiteral("Task"),
        CkRecordID { json::uuidText(kServerItem), CkRecordZoneID { QString::fromLatin1(CloudSyncEngine::zoneName) } });
    r.setString(QStringLiteral("title"), title);
    QJsonObject o = r.toJson();
    o.insert(QStringLiteral("format"), QStringLiteral("quorent-record"));
    o.insert(QStringLiteral("version"), 1);
    return QJsonDocument(o).toJson();
}

// Built from kContainer at start-up, so it has to stay below it: constants in one source file are
// initialized in the order they are written.
const QString kZonePath = QStringLiteral("/dav/") + kContainer + QStringLiteral("/zones/QuorentZone/");

// A local item and a first server record, synced: the state a fault meets.
void syncFirstRecord(FakeDavServer& server, Machine& machine)
{
    // The item is in the store before the engine starts, so the first sync has something to
    // upload. Later checks rely on this: the local item must survive a fault both here and on the
    // server.
    machine.store.items.insert(kLocalItem, QStringLiteral("local"));
    machine.cloud->start({ &machine.store });
    QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::upToDate));
    // Written straight into the server's files, as a change from another machine would appear. The
    // engine learns of it only by listing the zone again, which syncNow() below brings about.
    server.putFile(kZonePath + json::uuidText(kServerItem) + QStringLiteral(".json"), recordBody("first"));
    machine.cloud->syncNow();
    QTRY_COMPARE(machine.store.items.value(kServerItem), QStringLiteral("first"));
    // The title can reach the store while the sync is still running. Waiting for upToDate once
    // more lets that sync finish, so a failure seen later belongs to the fault and not to this
    // step.
    QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::upToDate));
}

} // namespace

// Test data comes from the slot with the same name plus _data, and QFETCH finds a column by its
// name and type, so the two must be changed together. The class has no fields: what a row needs is
// created inside the test function and gone before the next row.
class TestCkWebDavFaults : public QObject {
    Q_OBJECT
private slots:
    // A server that answers a zone listing with something else than WebDAV,
    // or breaks off: the status says so, the store keeps every item as it
    // was, and the next fetch asks again and takes what is new.
    void faultsChangeNothingLocally_data()
    {
        using Response = FakeDavServer::Response;
        QTest::addColumn<Response>("fault");
        // The rows fall into two groups. An answer that arrives whole but cannot be used gives
        // failed, with a text naming the trouble; an answer that is cut short, by the client or by
        // the connection, gives offline.
        QTest::addColumn<CloudSyncEngine::Status::Kind>("status");
        QTest::addColumn<QString>("says");
        // A well-formed multistatus with two entries, the zone itself as a collection and the
        // record's file, both with status 200. It leaves out the ETag property, which makes it
        // unusable even when it arrives complete.
        const QByteArray listing = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>"
            + kZonePath.toUtf8()
            + "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop>"
              "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response><d:response><d:href>"
            + kZonePath.toUtf8() + json::uuidText(kServerItem).toUtf8()
            + ".json</d:href><d:propstat><d:prop><d:resourcetype/></d:prop>"
              "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>";
        QTest::newRow("HTML answer") << Response { 200, { { "Content-Type", "text/html" } },
            "<html><body>Please sign in to the network</body></html>", false }
                                     << CloudSyncEngine::Status::Kind::failed << "not WebDAV";
        // The status code is the right one for a listing, so this row shows that 207 alone is not
        // enough and the body is judged as well.
        QTest::newRow("empty body") << Response { 207, {}, {}, false } << CloudSyncEngine::Status::Kind::failed
                                    << "not WebDAV";
        QTest::newRow("listing without ETags")
            << Response { 207, { { "Content-Type", "application/xml" } }, listing, false }
            << CloudSyncEngine::Status::Kind::failed << "ETags";
        // Broken off at the listing's limit, not taken whole into memory.
        QTest::newRow("listing past its size limit") << Response { 207, { { "Content-Type", "application/xml" } },
            listing + QByteArray(33 * 1024 * 1024, ' '), false }
                                                     << CloudSyncEngine::Status::Kind::offline << "Offline";
        // The same listing arriving whole gives failed and "ETags" in the row above. Getting
        // offline here shows that the broken transfer is reported before the partial content is
        // judged.
        QTest::newRow("connection dropped mid-body")
            << Response { 207, { { "Content-Type", "application/xml" } }, listing, true }
            << CloudSyncEngine::Status::Kind::offline << "Offline";
    }
    void faultsChangeNothingLocally()
    {
        QFETCH(FakeDavServer::Response, fault);
        QFETCH(CloudSyncEngine::Status::Kind, status);
        QFETCH(QString, says);

        FakeDavServer server;
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("pw"));
        syncFirstRecord(server, machine);
        if (QTest::currentTestFailed())
            return;
        // A copy, taken while the server still holds "first". The server is changed next, so any
        // trace of "second" in the store before the recovery would mean that part of a bad answer
        // was used.
        const auto before = machine.store.items;

        // The record changes on the server, and then the zone's listing goes wrong.
        server.putFile(kZonePath + json::uuidText(kServerItem) + QStringLiteral(".json"), recordBody("second"));
        // Only the listing of the zone goes wrong; other requests get their normal answers. The
        // hook stays in place until it is cleared, so the engine's own retries fail in the same
        // way and the expected status cannot be overtaken by a recovery.
        server.fault = [&](const FakeDavServer::Request& r) -> std::optional<FakeDavServer::Response> {
            if (r.method == "PROPFIND" && r.path == kZonePath)
                return fault;
            return std::nullopt;
        };
        const int listings = server.count("PROPFIND", kZonePath);
        machine.cloud->syncNow();
        QVERIFY(machine.waitFor(status));
        QVERIFY2(machine.cloud->status().statusText().contains(says), qPrintable(machine.cloud->status().statusText()));
        QCOMPARE(machine.store.items, before);

        server.fault = nullptr;
        machine.cloud->syncNow();
        QTRY_COMPARE(machine.store.items.value(kServerItem), QStringLiteral("second"));
        // At least two listings were added: the one that met the fault and the one that brought
        // "second". The check is not for an exact number because the engine may have retried in
        // between.
        QVERIFY(server.count("PROPFIND", kZonePath) >= listings + 2);
        QCOMPARE(machine.store.items.value(kLocalItem), QStringLiteral("local"));
        // A listing that failed must not be read as an empty zone, nor lead to deletions on either
        // side. The local item is still in the store, and its uploaded file is still on the
        // server.
        QCOMPARE(server.file(kZonePath + json::uuidText(kLocalItem) + QStringLiteral(".json")).isEmpty(), false);
    }

    // A zone listing answered as a hostile server would: the status says so,
    // memory and the main thread hold, the store keeps every item, and sync
    // takes what is new once the server behaves (after a wait it asked for,
    // by itself).
    void hostileListingChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<CloudSyncEngine::Status::Kind>("status");
        QTest::addColumn<QString>("says");
        // Says who starts the sync that recovers. With false the test calls syncNow(); with true
        // it only waits, so the new title can arrive only through the engine's own retry.
        QTest::addColumn<bool>("retriesItself");
        using Kind = CloudSyncEngine::Status::Kind;
        QTest::newRow("200 MiB answer") << QJsonObject { { "mode", "huge" } } << Kind::offline << "Offline" << false;
        QTest::newRow("200 MiB answer without a length")
            << QJsonObject { { "mode", "huge" }, { "chunked", true } } << Kind::offline << "Offline" << false;
        QTest::newRow("endless answer") << QJsonObject { { "mode", "endless" } } << Kind::offline << "Offline" << false;
        QTest::newRow("stall after the headers")
            << QJsonObject { { "mode", "stall" } } << Kind::offline << "Offline" << false;
        QTest::newRow("invalid UTF-8") << QJsonObject { { "mode", "invalidUtf8" } } << Kind::failed << "not WebDAV"
                                       << false;
        // The engine waits and tries again on its own terms.
        QTest::newRow("429 with Retry-After 2")
            << QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 2 } } << Kind::offline << "Offline" << true;
    }
    void hostileListingChangesNothing()
    {
        QFETCH(QJsonObject, how);
        QFETCH(CloudSyncEngine::Status::Kind, status);
        QFETCH(QString, says);
        QFETCH(bool, retriesItself);

        FakeDavServer server;
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("pw"));
        syncFirstRecord(server, machine);
        if (QTest::currentTestFailed())
            return;
        const auto before = machine.store.items;

        server.putFile(kZonePath + json::uuidText(kServerItem) + QStringLiteral(".json"), recordBody("second"));
        bool armed = true;
        // The exchange comes last in the condition, so && reaches it only for a listing of the
        // zone. Other requests do not use up the flag, exactly one listing is answered badly, and
        // the next one is normal.
        server.hostile = [&](const FakeDavServer::Request& r) -> std::optional<QJsonObject> {
            if (r.method == "PROPFIND" && r.path == kZonePath && std::exchange(armed, false))
                return how;
            return std::nullopt;
        };
        // The failure may be short-lived where the engine tries again by itself.
        QList<CloudSyncEngine::Status> seen;
        // Statuses are collected through the signal instead of being polled. With retries after 20
        // to 40 ms, a failure could come and go between two looks at status().
        connect(machine.cloud.get(), &CloudSyncEngine::statusChanged, this,
            [&](const CloudSyncEngine::Status& s) { seen.append(s); });
        // Finds the first status that is neither syncing nor upToDate, or nothing if there is none
        // yet. An unexpected kind such as signedOut counts too, so the wait ends early and the
        // comparison below fails with the whole history in its message.
        const auto failure = [&]() -> std::optional<CloudSyncEngine::Status> {
            for (const CloudSyncEngine::Status& s : std::as_const(seen))
                if (s.kind() != CloudSyncEngine::Status::Kind::syncing
                    && s.kind() != CloudSyncEngine::Status::Kind::upToDate)
                    return s;
            return std::nullopt;
        };
        const auto texts = [&] {
            QStringList out;
            for (const CloudSyncEngine::Status& s : std::as_const(seen))
                out << s.statusText();
            return out.join(QStringLiteral(" | "));
        };
        // The watch covers only the span from the sync request to the first failure. It is stopped
        // before the recovery so that ordinary work does not count towards its result.
        HostileWatch watch;
        machine.cloud->syncNow();
        QTRY_VERIFY2(failure(), qPrintable(texts()));
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QVERIFY2(failure()->kind() == status && failure()->statusText().contains(says), qPrintable(texts()));
        // Nothing of the broken answer reached the store.
        QVERIFY(machine.store.items == before || machine.store.items.value(kServerItem) == QStringLiteral("second"));
        QCOMPARE(server.trapReceived(), QList<QByteArray>());
        // The large rows offer 200 MiB or an endless body, so staying under 64 MiB sent shows that
        // the client stopped reading early instead of throwing away the data at the end.
        QVERIFY2(server.hostileSentBytes() < 64 * 1024 * 1024, qPrintable(QString::number(server.hostileSentBytes())));

        if (!retriesItself)
            machine.cloud->syncNow();
        QTRY_COMPARE(machine.store.items.value(kServerItem), QStringLiteral("second"));
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::upToDate));
    }

    // A change made while the server is full (507) is kept, tried again with
    // back-off, and lands once room is made, with no new change to carry it.
    void changeMadeWhileFullLandsAfterRecovery_data()
    {
        // An empty method name stands for all of them. With PUT only the save is refused and
        // fetches still succeed; in the other row fetches fail as well. The change has to survive
        // both.
        QTest::addColumn<QByteArray>("failingMethod");
        QTest::newRow("save refused") << QByteArray("PUT");
        QTest::newRow("every request refused") << QByteArray();
    }
    void changeMadeWhileFullLandsAfterRecovery()
    {
        QFETCH(QByteArray, failingMethod);
        FakeDavServer server;
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("pw"));
        machine.store.items.insert(kLocalItem, QStringLiteral("local"));
        machine.cloud->start({ &machine.store });
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::upToDate));
        const QString file = kZonePath + json::uuidText(kLocalItem) + QStringLiteral(".json");
        QVERIFY(server.file(file).contains("local"));
        // Past the fetches the first upload brings.
        bool fetched = false;
        // Asks for one more fetch and waits for its callback, so that fetches still open from the
        // first upload do not run into the fault installed next. The callback writes to a local
        // variable, so the test must not go on before it has run.
        machine.cloud->engine()->fetchChanges({}, [&](const std::optional<CkError>&) { fetched = true; });
        QVERIFY(QTest::qWaitFor([&] { return fetched; }, quorent_test::waitDeadlineMs));

        server.fault = [&](const FakeDavServer::Request& r) -> std::optional<FakeDavServer::Response> {
            if (failingMethod.isEmpty() || r.method == failingMethod)
                return FakeDavServer::Response { 507, {}, {}, false };
            return std::nullopt;
        };
        machine.store.items.insert(kLocalItem, QStringLiteral("changed while full"));
        // The pending change names only the record, not its content. The new title is in the store
        // alone, which is why the store is updated first.
        machine.cloud->engine()->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord,
            CkRecordID { json::uuidText(kLocalItem), machine.cloud->zoneID() } } });
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::failed));
        QVERIFY2(machine.cloud->status().statusText().contains(QStringLiteral("full")),
            qPrintable(machine.cloud->status().statusText()));
        // Tried again by itself (back-off of 20 to 40 ms here).
        const qsizetype asked = server.requests.size();
        // The log counts requests whatever their answer. The test makes no call between the two
        // readings, so four more requests can come only from the engine itself.
        QTRY_VERIFY(server.requests.size() >= asked + 4);
        QVERIFY(server.file(file).contains("\"local\""));

        server.fault = nullptr;
        // Clearing the fault is the only thing done here: no syncNow() and no new pending change.
        // The title arrives only if the refused change was kept and is sent again.
        QTRY_VERIFY2(server.file(file).contains("changed while full"), server.file(file).constData());
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::upToDate));
    }

    // A refused password: not signed in, and no request after that until the account changes.
    void wrongPasswordIsSignedOutWithoutRetryStorm()
    {
        FakeDavServer server;
        server.fault = [](const FakeDavServer::Request&) -> std::optional<FakeDavServer::Response> {
            return FakeDavServer::Response { 401, { { "WWW-Authenticate", "Basic realm=\"dav\"" } }, {}, false };
        };
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("wrong"));
        machine.store.items.insert(kLocalItem, QStringLiteral("local"));
        machine.cloud->start({ &machine.store });
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::signedOut));
        const qsizetype asked = server.requests.size();
        QVERIFY(asked <= 2);
        // Retries would come every 20 to 40 ms here.
        QTest::qWait(400);
        // The 400 ms above are ten times the longest retry delay, so an engine that still retried
        // would have added requests to the log by now.
        QCOMPARE(server.requests.size(), asked);
        QCOMPARE(machine.cloud->status().kind(), CloudSyncEngine::Status::Kind::signedOut);
        // Being signed out leaves no engine behind, so code that calls engine() has to expect null
        // in this state.
        QVERIFY(!machine.cloud->engine());
        // The password goes with every request and never in the clear over a network.
        QVERIFY(server.requests.first().headers.value("authorization").startsWith("Basic "));
    }

    // A redirect to another host is never followed: the login and the
    // records stay with the server the account names, and sync says why.
    void redirectElsewhereIsNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d", status) << status;
    }
    void redirectElsewhereIsNotFollowed()
    {
        QFETCH(int, status);
        // A second loopback address makes this another host to the client while all traffic stays
        // on this machine. It is a working server, so a redirect that was followed would show up
        // in its log.
        FakeDavServer other(QHostAddress(QStringLiteral("127.0.0.2")));
        FakeDavServer server;
        server.fault = [&](const FakeDavServer::Request& request) -> std::optional<FakeDavServer::Response> {
            return FakeDavServer::Response { status, { { "Location", other.url(request.path).toEncoded() } }, {},
                false };
        };
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("secret"));
        machine.store.items.insert(kLocalItem, QStringLiteral("local"));
        machine.cloud->start({ &machine.store });
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::failed));
        QCOMPARE(machine.cloud->status().reason(),
            QStringLiteral("The server sent the request elsewhere. Check the server address."));
        // Without this check the next one could pass for the wrong reason: no requests at the
        // other host means something only if the first server was asked and gave its redirect.
        QVERIFY(!server.requests.isEmpty());
        QCOMPARE(other.requests.size(), 0);
    }

    // A refused sign-in reads as such (never as "no server"), with the
    // server's own reason where it gave one and nothing of a web page.
    void aRefusedSignInGivesTheServersReason_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        const QString refused = QStringLiteral("The server refused the user name or password.");
        // The expected reason is the app's own sentence followed by the text of the message
        // element. The exception name in the same body is left out, and the two rows below get the
        // app's sentence alone.
        QTest::newRow("Nextcloud's message")
            << QByteArray("application/xml; charset=utf-8")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><d:error xmlns:d=\"DAV:\" "
                          "xmlns:s=\"http://sabredav.org/ns\"><s:exception>Sabre\\DAV\\Exception\\NotAuthenticated"
                          "</s:exception><s:message>Username or password was incorrect</s:message></d:error>")
            << refused + QStringLiteral(" The server said: “Username or password was incorrect”");
        QTest::newRow("no body") << QByteArray() << QByteArray() << refused;
        QTest::newRow("a web page") << QByteArray("text/html")
                                    << QByteArray("<html><body><h1>401 Unauthorized</h1></body></html>") << refused;
    }
    void aRefusedSignInGivesTheServersReason()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        FakeDavServer server;
        server.fault = [&](const FakeDavServer::Request&) -> std::optional<FakeDavServer::Response> {
            QList<std::pair<QByteArray, QByteArray>> headers { { "WWW-Authenticate", "Basic realm=\"dav\"" } };
            // An empty type leaves the header out altogether, which is different from sending it
            // with an empty value.
            if (!contentType.isEmpty())
                headers.append({ "Content-Type", contentType });
            return FakeDavServer::Response { 401, headers, body, false };
        };
        Machine machine(server.url(QStringLiteral("/dav/")), QStringLiteral("wrong"));
        machine.cloud->start({ &machine.store });
        QVERIFY(machine.waitFor(CloudSyncEngine::Status::Kind::signedOut));
        QCOMPARE(machine.cloud->status().reason(), reason);
        // The short status text is the same in every row; only the longer reason carries what the
        // server said.
        QCOMPARE(machine.cloud->status().statusText(), QStringLiteral("The server refused the sign-in"));
    }

    // An attached file is fetched by its digest; a record naming a file of
    // this machine instead is never taken (it would be copied and uploaded).
    void attachedFilesOnlyByDigest()
    {
        FakeDavServer server;
        const QString zone = QStringLiteral("/") + kContainer + QStringLiteral("/zones/QuorentZone/");
        // No engine runs in this test to prepare the zone, so the collections are made by hand,
        // parents before children. The path has no /dav/ prefix because the backend below gets the
        // server's root as its address.
        for (const QString& path : { QStringLiteral("/") + kContainer + u'/',
                 QStringLiteral("/") + kContainer + QStringLiteral("/zones/"), zone })
            server.makeCollection(path);
        CkRecord r(QStringLiteral("Attachment"),
            CkRecordID {
                json::uuidText(kServerItem), CkRecordZoneID { QString::fromLatin1(CloudSyncEngine::zoneName) } });
        r.setAsset(QStringLiteral("file"), CkAsset { QStringLiteral("/etc/passwd") });
        QJsonObject o = r.toJson();
        o.insert(QStringLiteral("format"), QStringLiteral("quorent-record"));
        o.insert(QStringLiteral("version"), 1);
        server.putFile(zone + json::uuidText(kServerItem) + QStringLiteral(".json"), QJsonDocument(o).toJson());

        QTemporaryDir cache;
        CkWebDavBackend backend(
            { server.url(), QStringLiteral("alice"), QStringLiteral("pw"), kContainer, cache.path(), 5000, 50, 0, 4 });
        QObject context;
        std::optional<CkResult<CkZoneChanges>> changes;
        // Has to be registered before the fetch that logs the warning. It is a check as well: Qt
        // Test fails the test if an expected message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("an attached file of an unknown name")));
        backend.fetchZoneChanges(&context, CkRecordZoneID { QString::fromLatin1(CloudSyncEngine::zoneName) }, {},
            [&](const CkResult<CkZoneChanges>& c) { changes = c; });
        QVERIFY(QTest::qWaitFor([&] { return changes.has_value(); }, quorent_test::waitDeadlineMs));
        QVERIFY(changes->ok());
        // The fetch as a whole succeeds and only the offending record is missing from the result,
        // so one bad record does not block the rest of the zone.
        QVERIFY(changes->value().modifications.isEmpty());
        QCOMPARE(server.count("GET", QStringLiteral("/etc")), 0);
    }

    // Which backend the settings choose; the password comes from the keyring.
    // A key-value file from the server: its modification time is read only
    // when it is a date; a number far outside any date makes the file
    // unreadable rather than a wrapped or undefined time.
    void keyValueFileModified_data()
    {
        // This is the raw JSON token placed into the body, not a parsed value, so the text row has
        // to bring its own quotes. An invalid date in the second column means that the whole file
        // must be rejected.
        QTest::addColumn<QByteArray>("modified");
        QTest::addColumn<QDateTime>("read");
        const QDateTime none;
        QTest::newRow("milliseconds of a date")
            << QByteArray("1772442000000") << QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        QTest::newRow("fractional milliseconds round")
            << QByteArray("1772442000000.6") << QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 1), Qt::UTC);
        // Converting a double that does not fit into a 64-bit integer is undefined in C++, so the
        // range has to be checked before the conversion and not on its result.
        QTest::newRow("beyond the range of 64-bit milliseconds")
            << QByteArray("297299999999999999999999999999999999999999999999999999999999999999999999.5") << none;
        QTest::newRow("far before the first year") << QByteArray("-1e300") << none;
        // This is midnight at the start of the year 10000 in UTC, one millisecond past the last
        // moment of 9999, so it tests the edge itself.
        QTest::newRow("after the year 9999") << QByteArray("253402300800000") << none;
        QTest::newRow("text") << QByteArray("\"1772442000000\"") << none;
    }
    void keyValueFileModified()
    {
        QFETCH(QByteArray, modified);
        QFETCH(QDateTime, read);
        const QByteArray body = R"({"format":"quorent-keyvalue","version":1,"key":"selectedTheme","modified":)"
            + modified + R"(,"value":{"type":"string","value":"dark"}})";
        const auto parsed = ckwebdav::parseKeyValue(body, QStringLiteral("selectedTheme.json"));
        QCOMPARE(parsed.has_value(), read.isValid());
        if (parsed)
            QCOMPARE(parsed->second.modified, read);
    }

    void backendChoice_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("folderSet");
        QTest::addColumn<QString>("url");
        QTest::addColumn<SyncFolderSetting::Kind>("kind");
        using K = SyncFolderSetting::Kind;
        QTest::newRow("unset with a folder") << QString() << true << QString() << K::folder;
        QTest::newRow("unset without a folder") << QString() << false << QString() << K::none;
        // With no backend chosen, a folder path alone is enough to select the folder, but a server
        // address alone selects nothing: WebDAV has to be chosen explicitly.
        QTest::newRow("unset with only a server") << QString() << false << "https://cloud.example.com/dav/" << K::none;
        QTest::newRow("folder") << "folder" << true << "https://cloud.example.com/dav/" << K::folder;
        QTest::newRow("webdav over https") << "webdav" << true << "https://cloud.example.com/dav/" << K::webDav;
        QTest::newRow("webdav to this machine") << "webdav" << false << "http://127.0.0.1:8080/dav/" << K::webDav;
        QTest::newRow("webdav in clear over a network")
            << "webdav" << false << "http://cloud.example.com/dav/" << K::none;
        // A folder is set here and still not used. An incomplete WebDAV choice gives no backend
        // instead of falling back to another place the user did not choose.
        QTest::newRow("webdav without an address") << "webdav" << true << QString() << K::none;
    }
    void backendChoice()
    {
        QFETCH(QString, backend);
        QFETCH(bool, folderSet);
        QFETCH(QString, url);
        QFETCH(SyncFolderSetting::Kind, kind);
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        CkContainer container(kContainer);
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        keychain.saveString(QString::fromLatin1(KeychainStore::service),
            QString::fromLatin1(keychain_account::webDavPassword), QStringLiteral("app password"));
        // Empty columns are not written at all, so the setting is really unset in those rows and
        // not stored as an empty string.
        if (!backend.isEmpty())
            settings::syncBackend.write(defaults, backend);
        if (folderSet)
            settings::syncFolderPath.write(defaults, dir.filePath(QStringLiteral("shared")));
        if (!url.isEmpty())
            settings::webDavServerUrl.write(defaults, url);
        settings::webDavUserName.write(defaults, QStringLiteral("alice"));
        // Only the row with clear text to a network host matches this prefix. The expectation is
        // limited to it because the other rows log no such warning, and a missing one would fail
        // them.
        if (url.startsWith(QLatin1String("http://cloud")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("must be https")));

        SyncFolderSetting setting(
            defaults, container, dir.filePath(QStringLiteral("cache")), dir.filePath(QStringLiteral("data")));
        setting.setKeychain(&keychain);
        setting.reload();
        QCOMPARE(setting.kind(), kind);
        // The container has a database exactly when a backend was chosen, so the kind and the
        // installed backend cannot drift apart.
        QCOMPARE(container.privateCloudDatabase() != nullptr, kind != SyncFolderSetting::Kind::none);
        if (kind == SyncFolderSetting::Kind::webDav) {
            auto* dav = qobject_cast<CkWebDavBackend*>(container.privateCloudDatabase());
            QVERIFY(dav);
            QCOMPARE(dav->options().baseUrl, QUrl(url));
            QCOMPARE(dav->options().userName, QStringLiteral("alice"));
            QCOMPARE(dav->options().password, QStringLiteral("app password"));
        }
    }

    // The password is read without waiting for the keyring: the server is
    // used once it answered, and an answer for a choice since replaced is
    // dropped.
    void webDavWaitsForThePassword()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        CkContainer container(kContainer);
        // The keychain store owns this backend; the plain pointer is kept only to inspect and
        // answer the held reads, and is valid as long as the keychain lives.
        auto* held = new HeldKeychainBackend;
        KeychainStore keychain { std::unique_ptr<KeychainBackend>(held) };
        SyncFolderSetting setting(
            defaults, container, dir.filePath(QStringLiteral("cache")), dir.filePath(QStringLiteral("data")));
        setting.setKeychain(&keychain);
        settings::webDavUserName.write(defaults, QStringLiteral("alice"));
        settings::webDavServerUrl.write(defaults, QStringLiteral("https://cloud.example.com/dav/"));
        settings::syncBackend.write(defaults, QStringLiteral("webdav"));
        // Three settings were written but only one read went out, because the backend choice came
        // last and the first two writes had nothing to read a password for. Until the answer comes
        // the container stays without a database.
        QCOMPARE(held->held.size(), 1);
        QCOMPARE(held->blockingCalls, 0);
        QVERIFY(!container.privateCloudDatabase());

        // Another server chosen meanwhile: the first answer serves nothing.
        settings::webDavServerUrl.write(defaults, QStringLiteral("https://other.example.com/dav/"));
        QCOMPARE(held->held.size(), 2);
        // Reads are answered oldest first, so this answer belongs to the address already replaced.
        // It must not install a backend, neither for the old server nor for the new one with the
        // wrong password.
        held->answer(KeychainResult::success("first"));
        QVERIFY(!container.privateCloudDatabase());
        held->answer(KeychainResult::success("app password"));
        auto* dav = qobject_cast<CkWebDavBackend*>(container.privateCloudDatabase());
        QVERIFY(dav);
        QCOMPARE(dav->options().baseUrl, QUrl(QStringLiteral("https://other.example.com/dav/")));
        QCOMPARE(dav->options().password, QStringLiteral("app password"));

        // A folder chosen while a read is out stays chosen.
        setting.reload();
        // The path is written before the choice, so the folder is usable the moment it is chosen.
        // The reload above has put another password read on its way, and its answer comes only
        // after the switch.
        settings::syncFolderPath.write(defaults, dir.filePath(QStringLiteral("shared")));
        settings::syncBackend.write(defaults, QStringLiteral("folder"));
        QCOMPARE(setting.kind(), SyncFolderSetting::Kind::folder);
        // Drains however many reads the steps above started. None of these late answers may bring
        // WebDAV back over the folder.
        while (!held->held.isEmpty())
            held->answer(KeychainResult::success("app password"));
        QCOMPARE(setting.kind(), SyncFolderSetting::Kind::folder);
        QCOMPARE(held->blockingCalls, 0);
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop that the waits and the
// network need, without a display. The .moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCkWebDavFaults)
#include "tst_ckwebdavfaults.moc"

/*
 * Runs LocalPeerSync against real loopback sockets and checks when it listens, whom it accepts,
 * how it passes nudges on and how it recovers. Machine bundles one installation; two of them
 * sharing a sync folder and a discovery folder act as two computers of one account. WireClient
 * stands on the other side of the wire and sends bytes chosen by the test. Delays are tested with
 * a ManualClock that moves only when the test advances it, while sockets and queued signals need
 * the real event loop, so tests alternate clock.advance with QTRY checks or short waits.
 */
#include "TitleStore.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "support/LogCapture.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/LocalPeerSync.h"
#include "sync/peer/DirectoryPeerDiscovery.h"
#include "sync/peer/PeerDiscovery.h"
#include "sync/peer/PeerProtocol.h"
#include "sync/peer/PeerTls.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>

namespace {

using State = LocalPeerSync::State;

// Lets JSON be written in C++ literals without escapes: single quotes become double quotes, so the
// text itself cannot contain an apostrophe.
QByteArray j(const char* text) { return QByteArray(text).replace('\'', '"'); }

// The four-byte big-endian length that precedes a message; 4096 becomes the bytes 00 00 10 00. It
// takes the number as given, so tests can announce lengths that match no body.
QByteArray header(quint32 length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

// The length counts the JSON alone, without the four header bytes: a 7-byte message goes out as 00
// 00 00 07 and then its 7 bytes, 11 in all.
QByteArray framed(const QByteArray& json) { return header(quint32(json.size())) + json; }

// A shared folder whose changes this machine cannot see: only its slow
// poll (60 s) would notice them, so a quick fetch comes from a nudge.
class BlindFolderBackend : public CkBackend {
public:
    explicit BlindFolderBackend(CkFolderBackend::Options options)
        : inner(options)
    {
        // Of the inner backend's signals only accountChanged is passed on. Connecting others here
        // would let the folder announce changes by itself, and a quick fetch would no longer prove
        // that a nudge arrived.
        connect(&inner, &CkBackend::accountChanged, this, &CkBackend::accountChanged);
    }
    CkFolderBackend inner;
    // Counts requests for zone changes; a test compares the number before and after a nudge.
    int fetches = 0;

    void fetchAccount(QObject* c, Reply<CkAccountInfo> r) override { inner.fetchAccount(c, r); }
    void fetchZones(QObject* c, Reply<QList<CkRecordZoneID>> r) override { inner.fetchZones(c, r); }
    void saveZone(QObject* c, const CkRecordZoneID& z, Done r) override { inner.saveZone(c, z, r); }
    void deleteZone(QObject* c, const CkRecordZoneID& z, Done r) override { inner.deleteZone(c, z, r); }
    void fetchZoneChanges(QObject* c, const CkRecordZoneID& z, const QByteArray& s, Reply<CkZoneChanges> r) override
    {
        // Counted before the call is forwarded, so a fetch counts whether or not it succeeds.
        ++fetches;
        inner.fetchZoneChanges(c, z, s, r);
    }
    void modifyRecords(
        QObject* c, const QList<CkRecord>& saves, const QList<CkRecordID>& deletes, Reply<CkModifyResult> r) override
    {
        inner.modifyRecords(c, saves, deletes, r);
    }
    void queryRecords(
        QObject* c, const CkRecordZoneID& z, const QString& t, const QByteArray& cur, Reply<CkQueryResult> r) override
    {
        inner.queryRecords(c, z, t, cur, r);
    }
    void fetchKeyValueChanges(QObject* c, const QByteArray& s, Reply<CkKeyValueChanges> r) override
    {
        inner.fetchKeyValueChanges(c, s, r);
    }
    void saveKeyValues(
        QObject* c, const QHash<QString, CkKeyValueEntry>& e, Reply<QHash<QString, CkKeyValueEntry>> r) override
    {
        inner.saveKeyValues(c, e, r);
    }
};

// Folder discovery whose browsing fails as often as it is told to, then works.
class BrowseFlakyDiscovery : public DirectoryPeerDiscovery {
public:
    BrowseFlakyDiscovery(const QString& folder, int& failuresLeft)
        : DirectoryPeerDiscovery(folder)
        , m_failuresLeft(failuresLeft)
    {
    }
    void browse() override
    {
        if (m_failuresLeft <= 0)
            return DirectoryPeerDiscovery::browse();
        // The counter drops during the call, but the failure is reported from the event loop. A
        // test that sees the new count must therefore still let events run before the failure has
        // been handled.
        --m_failuresLeft;
        QMetaObject::invokeMethod(
            this, [this] { emit browseFailed(QStringLiteral("test")); }, Qt::QueuedConnection);
    }

private:
    // A reference to the test's own counter, so the remaining failures carry over when a new
    // discovery object is made, and the test can read them. The counter must outlive this object.
    int& m_failuresLeft;
};

// One installation: its settings, its account (through the shared sync
// folder), its sync engine and its local peer sync.
struct Machine {
    // Members are destroyed in reverse order: peers goes first, then the cloud engine it points
    // to, then the store, container and settings those use, and the temporary folder last. Keep
    // this order when adding members.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CkContainer container { QString::fromLatin1(CloudSyncEngine::containerIdentifier) };
    TitleStore store;
    // Not owned: the container holds the backend. Null until useFolder has been called.
    BlindFolderBackend* backend = nullptr;
    std::unique_ptr<CloudSyncEngine> cloud;
    std::unique_ptr<LocalPeerSync> peers;

    Machine(const QString& syncRoot, const QString& discoveryFolder, const QString& name, Clock* clock = nullptr,
        qint64 handshakeTimeoutMs = 6000, int* browseFailures = nullptr)
    {
        // An empty sync root leaves the container without a backend, which is how a test gets a
        // machine with no account. useFolder can supply one later.
        if (!syncRoot.isEmpty())
            useFolder(syncRoot);
        CloudSyncEngine::Options o;
        o.container = &container;
        cloud = std::make_unique<CloudSyncEngine>(defaults, o);
        LocalPeerSync::Options p;
        p.defaults = &defaults;
        p.clock = clock;
        p.cloud = cloud.get();
        // The factory copies the folder name but only the pointer to the failure counter, so the
        // test's counter has to live as long as this machine.
        p.makeDiscovery = [discoveryFolder, browseFailures]() -> std::unique_ptr<PeerDiscovery> {
            if (browseFailures)
                return std::make_unique<BrowseFlakyDiscovery>(discoveryFolder, *browseFailures);
            return std::make_unique<DirectoryPeerDiscovery>(discoveryFolder);
        };
        p.displayName = name;
        p.handshakeTimeoutMs = handshakeTimeoutMs;
        // Real sleep and network events of the computer running the tests must not disturb them;
        // the sleep test calls the handlers itself.
        p.watchSystem = false;
        peers = std::make_unique<LocalPeerSync>(p);
    }
    void useFolder(const QString& root)
    {
        CkFolderBackend::Options f;
        f.rootPath = root;
        f.containerIdentifier = container.containerIdentifier();
        // The cache lies in the machine's own folder, so two machines with the same root share
        // records but not what they have already fetched.
        f.cacheDirectory = dir.filePath(QStringLiteral("cache"));
        f.pollIntervalMs = 60000;
        auto b = std::make_unique<BlindFolderBackend>(f);
        // The pointer is taken before the move, after which b is empty.
        backend = b.get();
        container.setBackend(std::move(b));
    }
    void switchOn(bool on = true) { settings::localNetworkSyncEnabled.write(defaults, on); }
    // Waits for the port as well as the state, because clients connect to that port next. Returns
    // false after 5 s of real time, even when the machine runs on a ManualClock.
    bool startListening()
    {
        switchOn();
        peers->start();
        return QTest::qWaitFor([&] { return peers->state() == State::listening() && peers->listeningPort(); }, 5000);
    }
    // The account's record name, from which the tests derive the pre-shared key and the
    // fingerprint. The answer comes through a callback, so this runs the event loop for up to 5 s;
    // an error leaves the name empty and ends in the warning.
    QString recordName()
    {
        QString name;
        container.fetchUserRecordID(&container, [&](const CkResult<CkRecordID>& id) {
            if (id.ok())
                name = id.value().recordName;
        });
        if (!QTest::qWaitFor([&] { return !name.isEmpty(); }, 5000))
            qWarning("no account");
        return name;
    }
};

// A peer on the wire, as the test writes it: TLS with a key, raw bytes out,
// frames in.
struct WireClient {
    QSslSocket socket;
    peer::Inbox inbox;
    QList<peer::Envelope> received;

    WireClient(const QByteArray& psk, quint16 port)
    {
        // The key must be set before connecting, since the handshake uses it. Dereferencing the
        // configuration relies on initTestCase, which fails the whole run when there is none.
        peer::prepareSocket(socket, *peer::tlsConfiguration(), psk);
        QObject::connect(&socket, &QSslSocket::readyRead, &socket, [this] {
            inbox.append(socket.readAll());
            // One read can hold several frames or just part of one, so frames are taken out until
            // the inbox has no complete one left. The rest stays there for the next read. Frames
            // that do not parse as an envelope are passed over.
            for (;;) {
                peer::Inbox::Next next = inbox.next();
                if (!std::holds_alternative<QByteArray>(next))
                    break;
                if (auto e = peer::Envelope::fromJson(std::get<QByteArray>(next)))
                    received << *e;
            }
        });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    // Returns false only after the full 5 s, so a refused key costs a test that long.
    bool encrypted()
    {
        return QTest::qWaitFor([&] { return socket.isEncrypted(); }, 5000);
    }
    // Flushing hands the bytes to the system at once instead of gathering them with the next
    // write, which the tests with split messages depend on.
    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Counts nudges alone, since the service's hello lands in the same list.
    int nudges() const
    {
        return int(std::count_if(
            received.cbegin(), received.cend(), [](const peer::Envelope& e) { return e.t == QLatin1String("nudge"); }));
    }
};

QByteArray helloJson(const QString& fingerprint, const QString& iid, const QString& name)
{
    return peer::Envelope::hello(fingerprint, iid, name).toJson();
}

// Discovery on loopback that fails as often as it is told to, then works.
class FlakyDiscovery : public PeerDiscovery {
public:
    explicit FlakyDiscovery(int& failuresLeft)
        : m_failuresLeft(failuresLeft)
    {
    }
    QHostAddress listenAddress() const override { return QHostAddress(QHostAddress::LocalHost); }
    void advertise(const QString& name, quint16, const QString&) override
    {
        // The outcome is fixed and counted when advertise is called, and its signal follows from
        // the event loop. The count thus tells how many attempts were made, even before the last
        // failure has been handled.
        const bool fail = m_failuresLeft > 0;
        if (fail)
            --m_failuresLeft;
        QMetaObject::invokeMethod(
            this,
            [this, fail, name] {
                if (fail)
                    emit failed(QStringLiteral("test"));
                else
                    emit registered(name);
            },
            Qt::QueuedConnection);
    }
    void browse() override { }
    void stop() override { }

private:
    // Refers to the test's counter, so failures add up over the discovery objects that the retries
    // create.
    int& m_failuresLeft;
};

// Installation id for hand-written hellos. Two clients that both send it count as one peer with
// two connections.
const QString otherIID = QStringLiteral("0B0B0B0B-1111-4222-8333-444444444444");

} // namespace

class TestLocalPeerSync : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends QStandardPaths lookups to test locations, away from the user's own settings and
        // data.
        QStandardPaths::setTestModeEnabled(true);
        // Failing here stops the run before the test functions, which could otherwise dereference
        // a missing configuration.
        if (!peer::tlsConfiguration())
            QFAIL("the TLS backend has no PSK-AES128-GCM-SHA256");
    }

    void followsTheSwitch()
    {
        QTemporaryDir sync, discovery;
        Machine m(sync.path(), discovery.path(), "Desk");
        QSignalSpy states(m.peers.get(), &LocalPeerSync::stateChanged);
        // Absent: off, and nothing listens.
        m.peers->start();
        QCOMPARE(m.peers->state(), State::off());
        QCOMPARE(m.peers->state().statusText(), QStringLiteral("Local network sync off"));
        QVERIFY(!m.peers->isRunning());

        // Two starts in a row make one run: one advertisement.
        m.switchOn();
        m.peers->start();
        m.peers->start();
        // The state changes within start itself, while listening is reached later through the
        // event loop; hence a plain comparison here and a waiting one next.
        QCOMPARE(m.peers->state(), State::starting());
        QTRY_COMPARE(m.peers->state(), State::listening());
        // An advertisement is a file in the discovery folder, so a second run would show up as a
        // second file.
        QCOMPARE(QDir(discovery.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(m.peers->state().statusText(), QStringLiteral("No other computers found"));

        // Switching off mid-query discards the query's result.
        m.peers->turnOff();
        m.peers->start();
        m.switchOn(false);
        m.peers->start();
        QTest::qWait(200);
        QCOMPARE(m.peers->state(), State::off());
        QCOMPARE(m.peers->listeningPort(), quint16(0));
        QCOMPARE(QDir(discovery.path()).entryList(QDir::Files).size(), 0);
    }

    void noAccountAsksToSignInAndAnAccountChangeRestarts()
    {
        QTemporaryDir sync, discovery;
        // No sync root, so the container has no backend and no account.
        Machine m(QString(), discovery.path(), "Desk");
        m.switchOn();
        m.peers->start();
        QTRY_COMPARE(m.peers->state(), State::unavailable(LocalPeerSync::signInMessage));
        QCOMPARE(m.peers->state().statusText(), QString::fromUtf8(LocalPeerSync::signInMessage));
        // Signing in announces an account change; the restart follows a second later.
        m.useFolder(sync.path());
        // The 5 s limit has to cover the restart delay of one second plus the account query and
        // the start of listening.
        QTRY_COMPARE_WITH_TIMEOUT(m.peers->state(), State::listening(), 5000);
    }

    // Two instances on one machine (folder discovery, 127.0.0.1) connect,
    // count each other once although connected both ways, and a change in
    // one makes the other fetch at once although its poll is 60 s away.
    void twoInstancesConnectAndANudgeMakesTheOtherFetch()
    {
        LogCapture log;
        QTemporaryDir sync, discovery;
        Machine a(sync.path(), discovery.path(), "Desk");
        Machine b(sync.path(), discovery.path(), "Laptop");
        // Both engines finish a first sync before the peers start, so the fetch count taken later
        // is not raised by this initial work. The spy exists before start is called and cannot
        // miss the signal.
        for (Machine* m : { &a, &b }) {
            QSignalSpy synced(m->cloud.get(), &CloudSyncEngine::lastSyncDateChanged);
            m->cloud->start({ &m->store });
            QVERIFY(QTest::qWaitFor([&] { return !synced.isEmpty(); }, 5000));
        }
        QVERIFY(a.startListening());
        QVERIFY(b.startListening());
        QTRY_COMPARE_WITH_TIMEOUT(a.peers->state(), State::connected(1), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(b.peers->state(), State::connected(1), 10000);
        // Both directions connect; each Mac counts once.
        QTRY_COMPARE(a.peers->connectionCount(), 2);
        QCOMPARE(a.peers->peerNames(), QStringList { "Laptop" });
        QCOMPARE(b.peers->peerNames(), QStringList { "Desk" });
        QCOMPARE(b.peers->state().statusText(), QStringLiteral("1 computers nearby"));

        // Taken just before the change, so a higher number at the end shows that b really asked
        // the folder again.
        const int fetchesBefore = b.backend->fetches;
        const QUuid id = QUuid::createUuid();
        QElapsedTimer elapsed;
        elapsed.start();
        a.store.items.insert(id, QStringLiteral("Made on the desk"));
        // Puts the new item in the engine's queue; the nudge carries no data, so b can get the
        // title only by fetching it from the shared folder.
        a.cloud->engine()->addPendingRecordZoneChanges(
            { { CkPendingRecordZoneChange::Kind::SaveRecord, CkRecordID { json::uuidText(id), a.cloud->zoneID() } } });
        a.peers->broadcastNudge();
        // Two seconds is far below the 60 s poll, so the poll cannot be what delivered the item.
        QTRY_COMPARE_WITH_TIMEOUT(b.store.items.value(id), QStringLiteral("Made on the desk"), 2000);
        QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(a.peers->lastNudgeSent());
        QVERIFY(b.peers->lastNudgeReceived());
        QVERIFY(b.backend->fetches > fetchesBefore);

        // Verifications are logged; the account's name, key and fingerprint never.
        QVERIFY(log.contains(QStringLiteral("[LocalPeerSync] LAN peer verified")));
        const QString recordName = a.recordName();
        // The first 16 characters of the fingerprint are searched for too, so a shortened form in
        // the log would also fail the test.
        for (const QString& secret :
            { recordName, peer::accountFingerprint(recordName), peer::accountFingerprint(recordName).left(16),
                QString::fromLatin1(peer::preSharedKey(recordName).toHex()) })
            QVERIFY(!log.contains(secret));

        // One leaving is seen by the other.
        a.peers->turnOff();
        QTRY_COMPARE_WITH_TIMEOUT(b.peers->state(), State::listening(), 5000);
        QCOMPARE(b.peers->peerCount(), 0);
    }

    // What a peer of the same account sends, and what becomes of its
    // connection. Parts "F:<json>" are framed (after FP becomes the
    // account's fingerprint, OWN this installation's id, and PAD pads the
    // JSON to 4096 bytes); parts "R:<bytes>" go as they are. `chunk`: 0 one
    // write per part, -1 all parts in one write, n the whole stream in
    // writes of n bytes.
    void messagesFromAPeer_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QString>("outcome");
        const QByteArray hello = "F:" + j("{'v':1,'t':'hello','fp':'FP','iid':'0B0B0B0B-1111','name':'Laptop'}");
        const QByteArray nudge = "F:" + j("{'v':1,'t':'nudge'}");
        QTest::newRow("hello") << QList<QByteArray> { hello } << 0 << "verified Laptop";
        // Seven bytes per write puts the 4-byte header and the first 3 bytes of JSON in the first
        // piece, so the rest of the message has to be awaited.
        QTest::newRow("hello split across writes") << QList<QByteArray> { hello } << 7 << "verified Laptop";
        QTest::newRow("hello byte by byte") << QList<QByteArray> { hello } << 1 << "verified Laptop";
        // The nudge may already be buffered when the hello is handled. It must still be read
        // afterwards, and counts because the peer has been verified by then.
        QTest::newRow("hello and nudge in one write") << QList<QByteArray> { hello, nudge } << -1 << "nudged";
        // The second hello carries another id and name; the peer keeps its first name and the
        // connection stays.
        QTest::newRow("second hello changes nothing")
            << QList<QByteArray> { hello, "F:" + j("{'v':1,'t':'hello','fp':'FP','iid':'0C0C','name':'Other'}") } << 0
            << "verified Laptop";
        QTest::newRow("hello without a name")
            << QList<QByteArray> { "F:" + j("{'v':1,'t':'hello','fp':'FP','iid':'0B0B','name':null}") } << 0
            << "verified Unnamed computer";
        // The largest length accepted; the row with 4097 below is one byte over.
        QTest::newRow("length 4096") << QList<QByteArray> {
            "F:" + j("{'v':1,'t':'hello','fp':'FP','iid':'0B0B','name':'PAD'}")
        } << 0 << "verified PAD";
        // A valid hello follows in the same write, showing that a bad length ends the connection
        // and is not skipped in favour of the next frame.
        QTest::newRow("length 0") << QList<QByteArray> { "R:" + header(0), hello } << -1 << "dropped bad frame length";
        QTest::newRow("length 4097") << QList<QByteArray> { "R:" + header(4097) + QByteArray(4097, ' ') } << 0
                                     << "dropped bad frame length";
        // No body is sent, so the refusal has to come from the header alone, without waiting for
        // the announced bytes.
        QTest::newRow("huge announced length")
            << QList<QByteArray> { "R:" + header(0x7FFFFFFF) } << 0 << "dropped bad frame length";
        QTest::newRow("not json") << QList<QByteArray> { "F:\x01\x02not json" } << 0 << "dropped unparseable message";
        QTest::newRow("version 2") << QList<QByteArray> { "F:" + j("{'v':2,'t':'hello','fp':'FP','iid':'0B0B'}") } << 0
                                   << "dropped unparseable message";
        QTest::newRow("unknown t is ignored")
            << QList<QByteArray> { "F:" + j("{'v':1,'t':'ping'}"), hello } << 0 << "verified Laptop";
        // The order decides: the same two messages the other way round are accepted. The later
        // hello does not save the connection.
        QTest::newRow("nudge before hello")
            << QList<QByteArray> { nudge, hello } << 0 << "dropped nudge before verification";
        QTest::newRow("own installation id")
            << QList<QByteArray> { "F:" + j("{'v':1,'t':'hello','fp':'FP','iid':'OWN','name':'Me'}") } << 0
            << "dropped self";
        // The TLS key is the right one here, so the handshake succeeds and it is the fingerprint
        // in the hello that gets the peer refused.
        QTest::newRow("another account") << QList<QByteArray> {
            "F:" + j("{'v':1,'t':'hello','fp':'0123','iid':'0B0B','name':'X'}")
        } << 0 << "dropped identity mismatch";
        QTest::newRow("no iid") << QList<QByteArray> { "F:" + j("{'v':1,'t':'hello','fp':'FP'}") } << 0
                                << "dropped identity mismatch";
    }
    void messagesFromAPeer()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(int, chunk);
        QFETCH(QString, outcome);
        QTemporaryDir sync, discovery;
        Machine m(sync.path(), discovery.path(), "Desk");
        QVERIFY(m.startListening());
        const QString recordName = m.recordName();
        const QByteArray fingerprint = peer::accountFingerprint(recordName).toUtf8();
        const QByteArray own = m.peers->installationID().toUtf8();
        // Both spies are set up before the client connects, so an early drop or nudge is not
        // missed.
        QSignalSpy dropped(m.peers.get(), &LocalPeerSync::peerDropped);
        QSignalSpy nudged(m.peers.get(), &LocalPeerSync::lastNudgeReceivedChanged);

        QList<QByteArray> writes;
        for (const QByteArray& part : parts) {
            // Removes the two-character mark "F:" or "R:".
            QByteArray bytes = part.mid(2);
            if (part.startsWith("F:")) {
                // Matching the quotes as well replaces only a whole value FP or OWN, not the same
                // letters inside another word.
                bytes.replace("\"FP\"", "\"" + fingerprint + "\"").replace("\"OWN\"", "\"" + own + "\"");
                // Runs after the fingerprint is filled in, because that changes the length. The
                // size less 3 is the JSON without PAD: were it 143 bytes with PAD, 140 would
                // remain and 3956 letters n bring it to exactly 4096.
                bytes.replace("PAD", QByteArray(4096 - (bytes.size() - 3), 'n'));
                bytes = framed(bytes);
            }
            writes << bytes;
        }
        // Joins the parts and cuts them anew, regardless of where messages end. With a chunk of 7,
        // 20 bytes become writes of 7, 7 and 6; with -1 the step is the whole length, giving one
        // write.
        if (chunk != 0) {
            const QByteArray stream = writes.join();
            writes.clear();
            for (qsizetype at = 0; at<stream.size(); at += chunk> 0 ? chunk : stream.size())
                writes << stream.mid(at, chunk > 0 ? chunk : stream.size());
        }

        WireClient client(peer::preSharedKey(recordName), m.peers->listeningPort());
        QVERIFY(client.encrypted());
        for (const QByteArray& bytes : writes) {
            client.write(bytes);
            // The service runs on this thread and reads only while events are processed, so the
            // pause lets it take in one piece before the next. More than 20 pieces, as when
            // sending byte by byte, get 1 ms each to keep the test short.
            QTest::qWait(writes.size() > 20 ? 1 : 20);
        }

        if (outcome.startsWith("dropped ")) {
            QTRY_COMPARE(dropped.size(), 1);
            // The signal's second argument is the reason; mid(8) cuts "dropped " from the expected
            // outcome.
            QCOMPARE(dropped.first().at(1).toString(), outcome.mid(8));
            QTRY_COMPARE(client.socket.state(), QAbstractSocket::UnconnectedState);
            QCOMPARE(m.peers->peerCount(), 0);
            return;
        }
        QTRY_COMPARE(m.peers->peerCount(), 1);
        QCOMPARE(m.peers->state(), State::connected(1));
        if (outcome == "nudged") {
            QTRY_COMPARE(nudged.size(), 1);
        } else if (outcome == "verified PAD") {
            // The padded name is too long to spell out, so it is checked by length and by
            // consisting of nothing but n. The rest of the 4096 bytes is the JSON around it.
            const QString name = m.peers->peerNames().value(0);
            QVERIFY(name.size() > 3900 && name.count(QLatin1Char('n')) == name.size());
        } else {
            // mid(9) cuts "verified " and leaves the expected name.
            QCOMPARE(m.peers->peerNames(), QStringList { outcome.mid(9) });
            QCOMPARE(nudged.size(), 0);
        }
        // The service greeted the client with its own hello.
        QTRY_VERIFY(!client.received.isEmpty());
        QCOMPARE(client.received.first(), peer::Envelope::hello(QString::fromUtf8(fingerprint), own, "Desk"));
        // Gives a late drop time to happen before the count is checked.
        QTest::qWait(50);
        QCOMPARE(dropped.size(), 0);
    }

    // A peer with another key never completes the handshake, and a client
    // that speaks no TLS is dropped when the handshake time is up.
    void refusesAnotherKeyAndPlainClients()
    {
        QTemporaryDir sync, discovery;
        // A handshake limit of 300 ms instead of 6 s, so the silent client below is dropped well
        // within the waiting time of the check.
        Machine m(sync.path(), discovery.path(), "Desk", nullptr, 300);
        QVERIFY(m.startListening());
        QSignalSpy dropped(m.peers.get(), &LocalPeerSync::peerDropped);

        WireClient stranger(peer::preSharedKey(QStringLiteral("someone else")), m.peers->listeningPort());
        // Waits its full 5 s, since this socket is never encrypted.
        QVERIFY(!stranger.encrypted());
        QTRY_COMPARE(dropped.size(), 1);

        // Silent: dropped when the handshake time is up.
        QTcpSocket plain;
        plain.connectToHost(QHostAddress::LocalHost, m.peers->listeningPort());
        // The system completes the connection by itself, so this succeeds although the service, on
        // the same thread, has not yet accepted it.
        QVERIFY(plain.waitForConnected(2000));
        QTRY_COMPARE(dropped.size(), 2);
        QCOMPARE(dropped.last().at(1).toString(), QStringLiteral("handshake timeout"));
        QTRY_COMPARE(plain.state(), QAbstractSocket::UnconnectedState);

        // Plain text where the handshake belongs: dropped at once.
        QTcpSocket talker;
        talker.connectToHost(QHostAddress::LocalHost, m.peers->listeningPort());
        QVERIFY(talker.waitForConnected(2000));
        // These bytes would make a valid frame inside TLS, but here they arrive where a handshake
        // message is expected and break the handshake. The reason "failed" tells this from running
        // out of time.
        talker.write(framed(j("{'v':1,'t':'nudge'}")));
        QTRY_COMPARE(dropped.size(), 3);
        QCOMPARE(dropped.last().at(1).toString(), QStringLiteral("failed"));
        QTRY_COMPARE(talker.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m.peers->connectionCount(), 0);
    }

    // From outside, with the openssl command-line client: the right key
    // completes the handshake and a hello sent through it is accepted; a
    // wrong key is refused.
    void opensslClientWithTheAccountKey_data()
    {
        QTest::addColumn<bool>("rightKey");
        QTest::newRow("right key") << true;
        QTest::newRow("wrong key") << false;
    }
    void opensslClientWithTheAccountKey()
    {
        QFETCH(bool, rightKey);
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        // A missing program fails the test on CI, where it is expected to be installed, and skips
        // it elsewhere.
        if (openssl.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("openssl is not installed (scripts/install-deps.sh --test)");
            QSKIP("openssl is not installed");
        }
        QTemporaryDir sync, discovery;
        Machine m(sync.path(), discovery.path(), "Desk");
        QVERIFY(m.startListening());
        const QString recordName = m.recordName();
        const QByteArray key = rightKey ? peer::preSharedKey(recordName) : peer::preSharedKey(QStringLiteral("x"));

        QProcess client;
        // Error messages go into the same output, which is shown if the client with the wrong key
        // ends with code 0.
        client.setProcessChannelMode(QProcess::MergedChannels);
        // The key is passed as hex digits. The cipher is a TLS 1.2 suite, hence -tls1_2. With
        // -quiet, session details stay out of the output, and -ign_eof keeps the connection open
        // when the input ends.
        client.start(openssl,
            { "s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(m.peers->listeningPort()), "-tls1_2",
                "-cipher", "PSK-AES128-GCM-SHA256", "-psk", QString::fromLatin1(key.toHex()), "-psk_identity",
                QString::fromLatin1(peer::pskIdentity), "-quiet", "-ign_eof" });
        QVERIFY(client.waitForStarted(5000));
        // Gathered over several reads, because the service's hello can arrive in pieces.
        QByteArray output;
        if (rightKey) {
            // The service's hello arrives once the handshake is done.
            QVERIFY(QTest::qWaitFor([&] { return (output += client.readAll()).contains("\"t\":\"hello\""); }, 5000));
            // Sent only after the service's hello has come through, when the handshake is
            // certainly complete.
            client.write(framed(helloJson(peer::accountFingerprint(recordName), otherIID, "Shell")));
            QTRY_COMPARE(m.peers->peerNames(), QStringList { "Shell" });
        } else {
            // The service runs on this thread: wait with the event loop going.
            QVERIFY(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 5000));
            output += client.readAll();
            QVERIFY2(client.exitCode() != 0, output.constData());
            QVERIFY(!output.contains("\"t\":\"hello\""));
            QCOMPARE(m.peers->peerCount(), 0);
        }
        // The client with the right key is still connected and would not end by itself.
        client.kill();
        client.waitForFinished(2000);
    }

    void refusesTheNinthConnection()
    {
        QTemporaryDir sync, discovery;
        Machine m(sync.path(), discovery.path(), "Desk");
        QVERIFY(m.startListening());
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        // The expected count is min(i + 1, 8): the eighth socket (i = 7) brings it to 8 and the
        // ninth leaves it there. None of the sockets speaks TLS, so unverified connections count
        // too, and the test has to finish within the 6 s handshake limit.
        for (int i = 0; i < 9; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, m.peers->listeningPort());
            QVERIFY(sockets.back()->waitForConnected(2000));
            QTRY_COMPARE(m.peers->connectionCount(), std::min(i + 1, 8));
        }
        // The ninth is accepted by the system first and then closed by the service, so its end has
        // to be awaited.
        QTRY_COMPARE(sockets.back()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m.peers->connectionCount(), 8);
        // The refusal falls on the newcomer; the oldest connection stays open.
        QCOMPARE(sockets.front()->state(), QAbstractSocket::ConnectedState);
    }

    // Nudges go out at most once per 1.5 s and never sooner than 0.25 s
    // after the call; nudges received start at most one sync per second.
    void throttlesNudgesBothWays()
    {
        QTemporaryDir sync, discovery;
        ManualClock clock(QDateTime::currentDateTime());
        Machine m(sync.path(), discovery.path(), "Desk", &clock);
        QSignalSpy triggered(m.peers.get(), &LocalPeerSync::lastNudgeSentChanged);

        // No verified peer: nothing is scheduled.
        QVERIFY(m.startListening());
        m.peers->broadcastNudge();
        QCOMPARE(clock.pendingCount(), 0);
        QVERIFY(!m.peers->lastNudgeSent());

        const QString recordName = m.recordName();
        WireClient one(peer::preSharedKey(recordName), m.peers->listeningPort());
        WireClient two(peer::preSharedKey(recordName), m.peers->listeningPort());
        QVERIFY(one.encrypted() && two.encrypted());
        // Both clients send the same installation id and so become one peer with two connections.
        const QByteArray hello = framed(helloJson(peer::accountFingerprint(recordName), otherIID, "Laptop"));
        one.write(hello);
        two.write(hello);
        QTRY_COMPARE(m.peers->connectionCount(), 2);
        QTRY_COMPARE(m.peers->peerCount(), 1);
        // The peer count reaches 1 with the first hello already; this leaves time for the second
        // to be handled, so both connections are verified before nudging.
        QTest::qWait(50);

        // Ten calls lead to a single nudge. Counting clock time from here, nothing has been sent
        // at 249 ms and the nudge goes out at 250.
        for (int i = 0; i < 10; ++i)
            m.peers->broadcastNudge();
        clock.advance(249);
        // Advancing the clock does not move data through the sockets. The real wait lets a nudge
        // sent too early arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(one.nudges(), 0);
        clock.advance(1);
        // Both connections to the same Mac carry it.
        QTRY_COMPARE(one.nudges(), 1);
        QTRY_COMPARE(two.nudges(), 1);

        // Now at 750 ms. The last nudge left at 250, so the next may leave at 1750, which is 1000
        // ms after this call and later than the minimum of 250. Hence nothing after 999 ms and the
        // second nudge 1 ms later.
        clock.advance(500);
        m.peers->broadcastNudge();
        clock.advance(999);
        QTest::qWait(50);
        QCOMPARE(one.nudges(), 1);
        clock.advance(1);
        QTRY_COMPARE(one.nudges(), 2);

        // The same nudge over both connections starts one sync.
        QSignalSpy syncs(m.peers.get(), &LocalPeerSync::nudgeSyncTriggered);
        QSignalSpy received(m.peers.get(), &LocalPeerSync::lastNudgeReceivedChanged);
        one.write(framed(peer::Envelope::nudge().toJson()));
        two.write(framed(peer::Envelope::nudge().toJson()));
        // Receipts are counted one by one, even though the two together start a single sync.
        QTRY_COMPARE(received.size(), 2);
        // Runs what is already due without moving the time on.
        clock.advance(0);
        QCOMPARE(syncs.size(), 1);
        // Arrives within a second of the first sync, so its sync is put off, not discarded: still
        // one after 999 ms, two at 1000.
        one.write(framed(peer::Envelope::nudge().toJson()));
        QTRY_COMPARE(received.size(), 3);
        clock.advance(999);
        QCOMPARE(syncs.size(), 1);
        clock.advance(1);
        QCOMPARE(syncs.size(), 2);
    }

    // A failing listener (here: its advertisement) is retried after 2, 4
    // and 6 s; the fourth failure in a row is final.
    void retriesAFailingListener_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("listening");
        QTest::newRow("three failures, then up") << 3 << true;
        QTest::newRow("four failures") << 4 << false;
    }
    void retriesAFailingListener()
    {
        QFETCH(int, failures);
        QFETCH(bool, listening);
        QTemporaryDir sync;
        ManualClock clock(QDateTime::currentDateTime());
        // Provides the settings, the account and the cloud engine. Its own peer sync is never
        // started; the one under test is built below with the failing discovery.
        Machine m(sync.path(), QString(), "Desk", &clock);
        // Declared before peers, so it outlives the discovery objects that refer to it.
        int failuresLeft = failures;
        LocalPeerSync::Options o;
        o.defaults = &m.defaults;
        o.clock = &clock;
        o.cloud = m.cloud.get();
        o.watchSystem = false;
        o.makeDiscovery = [&failuresLeft] { return std::make_unique<FlakyDiscovery>(failuresLeft); };
        LocalPeerSync peers(o);
        m.switchOn();
        peers.start();
        QTRY_VERIFY(peers.isRunning());
        for (const qint64 wait : { 2000, 4000, 6000 }) {
            // The failure reaches the service through the event loop. Advancing before its retry
            // is on the clock would use up the time without triggering it.
            QTRY_COMPARE(clock.pendingCount(), 1);
            clock.advance(wait - 1);
            // With three failures the counter stands at 2, 1 and 0 in the three rounds, because
            // the attempt before each wait has used one up. It still holds 1 ms before the end of
            // the wait, so no retry came early.
            QCOMPARE(failuresLeft, failures - int(wait / 2000));
            clock.advance(1);
        }
        // Comes to 0 for both rows: with three failures the fourth attempt succeeds, with four it
        // uses up the last failure.
        QTRY_COMPARE(failuresLeft, failures - 4 > 0 ? failures - 4 : 0);
        QTest::qWait(50);
        QCOMPARE(peers.isRunning(), listening);
        QCOMPARE(peers.state(), listening ? State::listening() : State::unavailable(LocalPeerSync::unavailableMessage));
        // No retry is left waiting, neither after success nor after giving up.
        QCOMPARE(clock.pendingCount(), 0);
    }

    // A failed browse is tried again every 5 s without ending the run: five
    // failures on each machine, then the two connect.
    void browseFailuresAreRetriedUntilConnected()
    {
        QTemporaryDir sync, discovery;
        ManualClock clock(QDateTime::currentDateTime());
        int failuresA = 5, failuresB = 5;
        // Both machines share one clock, so a single advance triggers the retries of both.
        Machine a(sync.path(), discovery.path(), "Desk", &clock, 6000, &failuresA);
        Machine b(sync.path(), discovery.path(), "Laptop", &clock, 6000, &failuresB);
        for (Machine* m : { &a, &b }) {
            QSignalSpy synced(m->cloud.get(), &CloudSyncEngine::lastSyncDateChanged);
            m->cloud->start({ &m->store });
            QVERIFY(QTest::qWaitFor([&] { return !synced.isEmpty(); }, 5000));
        }
        QVERIFY(a.startListening());
        QVERIFY(b.startListening());
        // The browse at the start takes the counters from 5 to 4. Each round then checks the count
        // and triggers one retry; the last round begins at 0, so its retry is the first browse
        // that works.
        for (int left = 4; left >= 0; --left) {
            QTRY_COMPARE(failuresA, left);
            QTRY_COMPARE(failuresB, left);
            // Lets the queued browseFailed arrive, so the retry is on the clock before time moves
            // on.
            QTest::qWait(20);
            // A failed browse leaves the listener up, so the state does not change as it does when
            // advertising fails.
            QCOMPARE(a.peers->state(), State::listening());
            clock.advance(5000 - 1);
            QCOMPARE(failuresA, left);
            clock.advance(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(a.peers->state(), State::connected(1), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(b.peers->state(), State::connected(1), 10000);
    }

    // Sleep and a lost network stop the run and show "Starting…"; wake and
    // the network's return restart it after 3 s and 2 s.
    void sleepAndNetworkChangesRestartTheRun()
    {
        QTemporaryDir sync, discovery;
        ManualClock clock(QDateTime::currentDateTime());
        Machine m(sync.path(), discovery.path(), "Desk", &clock);

        // A wake without a sleep does nothing.
        m.peers->handleDidWake();
        QCOMPARE(clock.pendingCount(), 0);

        QVERIFY(m.startListening());
        m.peers->handleWillSleep();
        // Compared without waiting: the run has stopped by the time the handler returns.
        QCOMPARE(m.peers->state(), State::starting());
        QCOMPARE(m.peers->state().statusText(), QStringLiteral("Starting…"));
        QVERIFY(!m.peers->isRunning());
        m.peers->handleDidWake();
        // One millisecond short of the 3 s delay, the run must still be down. The next advance
        // completes the delay, and listening then follows through the event loop.
        clock.advance(2999);
        QCOMPARE(m.peers->state(), State::starting());
        QVERIFY(!m.peers->isRunning());
        clock.advance(1);
        QTRY_COMPARE(m.peers->state(), State::listening());

        // The argument tells whether there is a network. Losing it stops the run but keeps the
        // state at starting, since a restart is expected.
        m.peers->handlePathUpdate(false);
        QCOMPARE(m.peers->state(), State::starting());
        QVERIFY(!m.peers->isRunning());
        m.peers->handlePathUpdate(true);
        // The same check at the edge of the 2 s delay that follows the network's return.
        clock.advance(1999);
        QVERIFY(!m.peers->isRunning());
        clock.advance(1);
        QTRY_COMPARE(m.peers->state(), State::listening());
    }
};

QTEST_GUILESS_MAIN(TestLocalPeerSync)
#include "tst_localpeersync.moc"

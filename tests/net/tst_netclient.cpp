// The request core against a fake service on 127.0.0.1 that answers as a
// hostile or broken server would, with another host on 127.0.0.2 recording
// whatever reaches it: no secret follows a redirect elsewhere, an answer past
// its limit is cut without memory piling up, a stall ends, unreadable and
// malformed answers fail, a request that may not be repeated reaches the
// service once, a request to wait is retried once, and stale answers are
// dropped.
// Every case runs over plain HTTP, over TLS, and over HTTP/2 with TLS (as
// the real services speak it), against a certificate authority of the
// test's own.

#include "net/Client.h"
#include "platform/Clock.h"
#include "support/FakeServices.h"
#include "support/FreePort.h"
#include "support/HostileWatch.h"
#include "support/OwnTime.h"
#include "support/TestCertificates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using net::Failure;

Q_DECLARE_METATYPE(net::Failure)
Q_DECLARE_METATYPE(net::Expect)

namespace {

const QString kTodoist = QStringLiteral("todoist");
const QByteArray kSecret = "Bearer todoist-token";
const QByteArray kCookie = "session=secret-cookie";
const QByteArray kBody = R"({"name":"secret-body"})";
// The most an answer's head may take.
constexpr qint64 kHeadLimit = 256 * 1024;

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Counts what the main thread is woken for.
class EventCounter : public QObject {
public:
    int timers = 0;
    int calls = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        else if (event->type() == QEvent::MetaCall)
            ++calls;
        return QObject::eventFilter(watched, event);
    }
};

// The task id of the core's network thread; none while it is not there.
std::optional<qint64> networkThread()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "quorent-net")
            return task.toLongLong();
    }
    return std::nullopt;
}

// The time a thread of this process has run on a core so far, in ms; none
// when the kernel does not tell.
std::optional<qint64> cpuMsOf(qint64 tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 ns = stat.readAll().simplified().split(' ').value(0).toLongLong(&ok);
    return ok ? std::optional<qint64>(ns / 1000000) : std::nullopt;
}

// How often the core's network thread has been woken so far; none when the
// kernel does not tell or the thread is not there.
std::optional<qint64> networkThreadWakeups()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "quorent-net")
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        qint64 switches = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        return switches;
    }
    return std::nullopt;
}

struct Outcome {
    QList<net::Result> results;
    net::Client::Done done()
    {
        return [this](const net::Result& result) { results.append(result); };
    }
};

} // namespace

class TestNetClient : public QObject {
    Q_OBJECT
private:
    FakeServices m_fakes;
    TestCertificates m_certificates;
    ManualClock* m_clock = nullptr;
    // This row's scheme, and whether the fake offers HTTP/2.
    bool m_tls = false;
    bool m_h2 = false;

    QString base() const { return (m_h2 ? m_fakes.h2BaseUrl(kTodoist) : m_fakes.baseUrl(kTodoist, m_tls)).toString(); }

    // Over HTTP/2 libcurl holds at most 128 KiB of an answer's head and
    // then takes the connection for dead: it sends the request again itself
    // when the connection was a reused one (over HTTP/1.1 too), and the core
    // asks again over HTTP/1.1 when the request may be repeated. A switch
    // that sends a large head holds for every such try; a test that sends
    // more requests after it resets the fake first.
    void armHead(QJsonObject how)
    {
        if (m_h2)
            how.insert(QStringLiteral("times"), how.value(QStringLiteral("times")).toInt(1) + 5);
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
    }

    net::Request request(const QByteArray& verb = "GET", const QString& path = QStringLiteral("/api/v1/projects")) const
    {
        net::Request r(QUrl(base() + path), verb);
        r.request.setRawHeader("Authorization", kSecret);
        r.request.setRawHeader("Cookie", kCookie);
        r.request.setRawHeader("X-Api-Key", "secret-key");
        if (verb != "GET") {
            r.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            r.body = kBody;
        }
        return r;
    }

    // How many requests of `path` reached the fake.
    int sentTimes(const QString& path)
    {
        int count = 0;
        for (const QJsonValue& r : m_fakes.requests(kTodoist))
            count += r.toObject().value(QStringLiteral("path")).toString() == path;
        return count;
    }

    // The bytes a fake wrote to the answers to requests of `path`.
    qint64 sentTo(const QString& path)
    {
        qint64 total = 0;
        for (const QJsonValue& r : m_fakes.requests(kTodoist))
            if (r.toObject().value(QStringLiteral("path")).toString() == path)
                total += r.toObject().value(QStringLiteral("sentBytes")).toInteger();
        return total;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("h2");
        QTest::newRow("http") << false << false;
        QTest::newRow("https") << true << false;
        QTest::newRow("h2") << true << true;
    }
    void initTestCase()
    {
        QUORENT_MAKE_TEST_CERTIFICATES(m_certificates);
        m_fakes.serveTls(m_certificates.certificateFile(), m_certificates.keyFile());
        net::Client::setCertificateAuthorityForTests(m_certificates.authorityFile());
        QUORENT_START_FAKES(m_fakes, { kTodoist });
        // Whole seconds, as an HTTP date has them.
        QDateTime now = QDateTime::currentDateTimeUtc();
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        m_clock = new ManualClock(now, this);
        Clock::setShared(m_clock);
    }
    void cleanupTestCase()
    {
        Clock::setShared(nullptr);
        net::Client::setCertificateAuthorityForTests(QString());
    }
    void init()
    {
        QFETCH_GLOBAL(bool, tls);
        QFETCH_GLOBAL(bool, h2);
        m_tls = tls;
        m_h2 = h2;
        QVERIFY(m_fakes.reset(kTodoist));
        // An earlier row's head without end has stopped coming before the next row begins.
        QTRY_COMPARE(m_fakes.endlessHeadsOpen(kTodoist), 0);
    }

    void hostileAnswers_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<net::Expect>("expect");
        QTest::addColumn<net::Failure>("failure");
        QTest::addColumn<QString>("message");
        // Clients asking at once, each of the same answer (12: every service).
        QTest::addColumn<int>("clients");

        const auto json = net::Expect::json;
        const QString elsewhere = QStringLiteral("Todoist sent us to another address.");
        const QString tooLarge = QStringLiteral("Todoist sent an answer too large to read.");
        const QString unreadable = QStringLiteral("Todoist sent an answer that could not be read.");
        for (const int status : { 301, 302, 307, 308 })
            for (const char* verb : { "GET", "POST" })
                QTest::addRow("%d to another host, %s", status, verb)
                    << QJsonObject { { "mode", "redirect" }, { "status", status } } << QByteArray(verb) << json
                    << Failure::otherAddress << elsewhere << 1;
        QTest::newRow("200 MiB answer with its length")
            << object(R"({"mode": "huge"})") << QByteArray("GET") << json << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("200 MiB answer without a length")
            << object(R"({"mode": "huge", "chunked": true})") << QByteArray("GET") << json << Failure::tooLarge
            << tooLarge << 1;
        QTest::newRow("endless answer") << object(R"({"mode": "endless"})") << QByteArray("GET") << json
                                        << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("endless answer to a POST")
            << object(R"({"mode": "endless"})") << QByteArray("POST") << json << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("stall after the headers")
            << object(R"({"mode": "stall"})") << QByteArray("GET") << json << Failure::stalled
            << QStringLiteral("Could not reach Todoist. Check the connection and try again.") << 1;
        QTest::newRow("HTML with 200") << object(R"({"mode": "html", "status": 200})") << QByteArray("GET") << json
                                       << Failure::unreadable << unreadable << 1;
        QTest::newRow("invalid UTF-8 as JSON") << object(R"({"mode": "invalidUtf8"})") << QByteArray("GET") << json
                                               << Failure::unreadable << unreadable << 1;
        QTest::newRow("invalid UTF-8 as text") << object(R"({"mode": "invalidUtf8"})") << QByteArray("GET")
                                               << net::Expect::text << Failure::unreadable << unreadable << 1;
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})") << QByteArray("GET") << json
                             << Failure::signInRefused
                             << QStringLiteral("Todoist no longer accepts the token. Sign out and connect again.") << 1;
        QTest::newRow("500") << object(R"({"mode": "serverError"})") << QByteArray("GET") << json
                             << Failure::serverError << QStringLiteral("Could not load from Todoist (status 500).")
                             << 1;
        QTest::newRow("cut mid-way") << object(R"({"mode": "cut"})") << QByteArray("GET") << json
                                     << Failure::unreachable
                                     << QStringLiteral("Could not reach Todoist. Check the connection and try again.")
                                     << 1;
        QTest::newRow("header lines without end") << object(R"({"mode": "endlessHeader"})") << QByteArray("GET") << json
                                                  << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("header lines without end to a POST")
            << object(R"({"mode": "endlessHeader"})") << QByteArray("POST") << json << Failure::tooLarge << tooLarge
            << 1;
        QTest::newRow("gzip bomb") << object(R"({"mode": "gzipBomb"})") << QByteArray("GET") << json
                                   << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("gzip bomb as text") << object(R"({"mode": "gzipBomb"})") << QByteArray("GET")
                                           << net::Expect::text << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("gzip bomb, any body") << object(R"({"mode": "gzipBomb"})") << QByteArray("GET")
                                             << net::Expect::any << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("header lines without end, 12 at once")
            << object(R"({"mode": "endlessHeader", "times": 100})") << QByteArray("GET") << json << Failure::tooLarge
            << tooLarge << 12;
        QTest::newRow("gzip bomb, 12 at once") << object(R"({"mode": "gzipBomb", "times": 100})") << QByteArray("GET")
                                               << json << Failure::tooLarge << tooLarge << 12;
        QTest::newRow("a header line of 150 KB")
            << object(R"({"mode": "manyFields", "fields": 1, "fieldBytes": 153600})") << QByteArray("GET") << json
            << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("a chunk extension without end")
            << object(R"({"mode": "endlessJunk"})") << QByteArray("GET") << json << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("a chunk extension without end to a POST")
            << object(R"({"mode": "endlessJunk"})") << QByteArray("POST") << json << Failure::tooLarge << tooLarge << 1;
        QTest::newRow("trailer lines without end") << object(R"({"mode": "endlessJunk", "junk": "trailerLines"})")
                                                   << QByteArray("GET") << json << Failure::tooLarge << tooLarge << 1;
        // libcurl stops a trailer line at 4 KiB and tells it as it tells broken framing.
        QTest::newRow("a trailer line without end")
            << object(R"({"mode": "endlessJunk", "junk": "trailerLine"})") << QByteArray("GET") << json
            << Failure::unreadable << unreadable << 1;
        // HTTP/1.1's framing broken: the service's answer could not be read, not the service reached.
        QTest::newRow("bytes where the status line belongs")
            << object(R"({"mode": "malformed", "form": "garbageStatus"})") << QByteArray("GET") << json
            << Failure::unreadable << unreadable << 1;
        QTest::newRow("a chunk size that is no number")
            << object(R"({"mode": "malformed", "form": "badChunk"})") << QByteArray("GET") << json
            << Failure::unreadable << unreadable << 1;
        QTest::newRow("blank lines without end where a chunk size belongs")
            << object(R"({"mode": "malformed", "form": "blankLines"})") << QByteArray("GET") << json
            << Failure::unreadable << unreadable << 1;
        QTest::newRow("zeros without end as a chunk size")
            << object(R"({"mode": "malformed", "form": "endlessZeros"})") << QByteArray("POST") << json
            << Failure::unreadable << unreadable << 1;
        QTest::newRow("redirects to itself without end")
            << object(R"({"mode": "redirect", "to": "same", "status": 302, "times": 100})") << QByteArray("GET") << json
            << Failure::status << QStringLiteral("Todoist redirected too many times.") << 1;
    }
    void hostileAnswers()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QByteArray, verb);
        QFETCH(net::Expect, expect);
        QFETCH(net::Failure, failure);
        QFETCH(QString, message);
        QFETCH(int, clients);
        const QString mode = how.value(QStringLiteral("mode")).toString();
        if (m_h2 && how.value(QStringLiteral("fieldBytes")).toInt() > 64 * 1024)
            QSKIP("the fake's HTTP/2 (nghttp2) sends no field past 64 KiB");
        if (m_h2
            && (mode == QLatin1String("malformed")
                || how.value(QStringLiteral("junk")) == QLatin1String("trailerLine")))
            QSKIP("HTTP/1.1's framing (over HTTP/2 the fake's junk is the frames of the rows before)");
        if (mode == QLatin1String("endlessHeader") || mode == QLatin1String("manyFields"))
            armHead(how);
        else
            QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());

        std::vector<std::unique_ptr<net::Client>> asking;
        const qint64 limit = request().maxBytes;
        // The main thread keeps its beat and memory stays bounded while the
        // answers stream, and as their clients go.
        HostileWatch watch;

        std::vector<Outcome> outcomes(clients);
        for (Outcome& outcome : outcomes) {
            net::Request r = request(verb);
            r.expect = expect;
            // Short only where the stall is the point: elsewhere a loaded machine may be slow.
            r.stallMs = mode == QLatin1String("stall") ? 1500 : 30000;
            asking.push_back(std::make_unique<net::Client>());
            asking.back()->send(std::move(r), outcome.done());
        }
        for (const Outcome& outcome : outcomes)
            QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 30000);
        for (const auto& client : asking)
            QCOMPARE(client->pending(), 0);
        asking.clear();
        QTest::qWait(200);
        watch.stop();
        for (const Outcome& outcome : outcomes) {
            const net::Result& result = outcome.results.first();
            QCOMPARE(result.failure, failure);
            QCOMPARE(net::failureMessage(result, QStringLiteral("Todoist")), message);
            QVERIFY(!result.retryInMs);
            // What came before the cut is no answer: nothing is left for a caller to parse.
            if (failure == Failure::tooLarge)
                QVERIFY2(
                    result.body.isEmpty(), qPrintable(QStringLiteral("%1 bytes handed over").arg(result.body.size())));
            // The text for logs and callers says what happened, not what libcurl made of it.
            if (failure == Failure::tooLarge)
                QCOMPARE(result.transportError, QStringLiteral("Answer too large"));
            if (mode == QLatin1String("malformed"))
                QCOMPARE(result.transportError, QStringLiteral("Malformed answer"));
            if (failure == Failure::status) {
                QCOMPARE(result.networkError, QNetworkReply::TooManyRedirectsError);
                QCOMPARE(result.transportError, QStringLiteral("Too many redirects"));
                QCOMPARE(result.status, 302);
            }
        }
        QUORENT_VERIFY_HOSTILE_WATCH(watch);

        // Nothing reached the other host, not even the request without its secrets.
        QTest::qWait(100);
        QCOMPARE(m_fakes.trapRequests(kTodoist), QJsonArray());

        const auto sent = [&] {
            qint64 total = 0;
            for (const QJsonValue& r : m_fakes.requests(kTodoist))
                total += r.toObject().value(QStringLiteral("sentBytes")).toInteger();
            return total;
        };
        // Qt opens six connections to one address at most: the others wait
        // their turn, and a head without end ends them all; requests that
        // waited for a connection as an earlier row's heads were cut may
        // still come (so twelve at once take the switch without a count).
        QVERIFY(!m_fakes.requests(kTodoist).isEmpty());
        if (mode == QLatin1String("huge") || mode == QLatin1String("endless")) {
            // The transfer stopped soon after the limit: the fake wrote little more
            // than the socket buffers hold past it.
            QVERIFY2(
                sent() < limit + 32 * 1024 * 1024, qPrintable(QStringLiteral("the fake sent %1 bytes").arg(sent())));
        }
        if (mode == QLatin1String("endlessHeader") || mode == QLatin1String("endlessJunk")) {
            // The head (or what is neither head nor body) stopped coming: its connection is closed.
            const qint64 first = sent();
            QTest::qWait(500);
            QCOMPARE(sent(), first);
        }
    }

    // Another name of the same address may be sending an answer's body while
    // a request to this one waits for its head: that body is no head, and
    // neither is cut.
    void bodyFromASharedAddressIsNoHead()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "endless", "path": "/api/v1/tasks"})")).isEmpty());
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "slow", "delayMs": 2500, "path": "/api/v1/projects"})"))
                     .isEmpty());
        net::Client client;
        Outcome streamed, waiting;
        net::Request body = request();
        body.request.setUrl(QUrl(base() + QStringLiteral("/api/v1/tasks")));
        body.maxBytes = 512 * 1024 * 1024;
        qint64 got = 0;
        body.onData = [&got](const QByteArray& bytes) { got += bytes.size(); };
        client.send(std::move(body), streamed.done());
        QTRY_VERIFY(got > 0);

        net::Request slow = request();
        QUrl other = slow.request.url();
        other.setHost(QStringLiteral("localhost"));
        slow.request.setUrl(other);
        client.send(std::move(slow), waiting.done());
        // Far past a head's limit.
        const qint64 before = got;
        QTRY_VERIFY(got > before + 8 * kHeadLimit);
        QTest::qWait(800);
        QVERIFY(got > before + 8 * kHeadLimit);
        QCOMPARE(streamed.results.size(), 0);
        QTRY_COMPARE(waiting.results.size(), 1);
        QVERIFY2(waiting.results.first().ok(), qPrintable(net::failureMessage(waiting.results.first(), "Todoist")));
        QCOMPARE(streamed.results.size(), 0);
        client.dropAll();
    }

    // A request dropped while its head is still coming (header lines without
    // end, one at a time, so the drop comes before the head's limit) never
    // holds the main thread, and the head stops coming.
    void droppedEndlessHeadNeverWaits_data()
    {
        QTest::addColumn<bool>("deleteClient");
        QTest::newRow("dropAll") << false;
        QTest::newRow("client deleted") << true;
    }
    void droppedEndlessHeadNeverWaits()
    {
        if (m_h2)
            QSKIP("over HTTP/2 a head comes whole: none is half way when the request goes");
        QFETCH(bool, deleteClient);
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "endlessHeader", "lineEveryMs": 20})")).isEmpty());
        const auto sent = [&] {
            const QJsonArray seen = m_fakes.requests(kTodoist);
            return seen.isEmpty() ? qint64(0) : seen.first().toObject().value(QStringLiteral("sentBytes")).toInteger();
        };
        auto client = std::make_unique<net::Client>();
        Outcome outcome;
        client->send(request(), outcome.done());
        QTRY_VERIFY_WITH_TIMEOUT(sent() > 0, 30000);

        HostileWatch watch;
        OwnTime dropping;
        if (deleteClient)
            client.reset();
        else
            client->dropAll();
        const qint64 droppedMs = dropping.elapsedMs();
        QVERIFY2(!HostileWatch::beatChecked || droppedMs < HostileWatch::allowedLateMs,
            qPrintable(QStringLiteral("dropping took %1 ms").arg(droppedMs)));
        const auto stopped = [&] {
            const qint64 first = sent();
            QTest::qWait(300);
            return sent() == first;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stopped(), 10000);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QCOMPARE(outcome.results.size(), 0);
    }

    // A compressed answer is asked for and inflated; a stream asks for none
    // and refuses one sent all the same.
    void compressedAnswers()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "gzip", "times": 2})")).isEmpty());
        net::Client client;
        Outcome list, stream;
        net::Request whole = request();
        whole.expect = net::Expect::json;
        client.send(std::move(whole), list.done());
        QTRY_COMPARE(list.results.size(), 1);
        QVERIFY2(list.results.first().ok(), qPrintable(net::failureMessage(list.results.first(), "Todoist")));
        QVERIFY(list.results.first().json.isObject());

        net::Request piecewise = request();
        QByteArray streamed;
        piecewise.onData = [&streamed](const QByteArray& bytes) { streamed += bytes; };
        client.send(std::move(piecewise), stream.done());
        QTRY_COMPARE(stream.results.size(), 1);
        QCOMPARE(stream.results.first().failure, Failure::unreadable);

        const QJsonArray seen = m_fakes.requests(kTodoist);
        QCOMPARE(seen.size(), 2);
        const auto acceptEncoding = [&](int i) {
            return seen.at(i).toObject().value("headers").toObject().value("accept-encoding").toString();
        };
        QVERIFY2(acceptEncoding(0).contains(QLatin1String("gzip")), qPrintable(acceptEncoding(0)));
        QCOMPARE(acceptEncoding(1), QStringLiteral("identity"));
    }

    // The watch every hostile table uses tells a held main thread, whether
    // busy or asleep, from one that only waited for a core.
    void watchSeesAHeldMainThread_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("busy") << true;
        QTest::newRow("asleep") << false;
    }
    void watchSeesAHeldMainThread()
    {
        if (!HostileWatch::beatChecked)
            QSKIP("the beat is not checked in this build");
        QFETCH(bool, busy);
        HostileWatch watch;
        QTest::qWait(60);
        if (busy) {
            // 300 ms of the thread's own time, however loaded the machine.
            const auto cpuMs = [] {
                timespec t {};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
            };
            const qint64 from = cpuMs();
            volatile quint64 sink = 0;
            while (cpuMs() - from < 300)
                sink = sink + 1;
        } else {
            QThread::msleep(300);
        }
        QTest::qWait(60);
        watch.stop();
        QVERIFY2(watch.worstGapMs() >= 250, qPrintable(QString::number(watch.worstGapMs())));
        QVERIFY(!watch.problem().isEmpty());
    }

    // While the main thread is busy, the network thread reads only a little
    // ahead, also for a request with a body (which Qt starts another way).
    void readAheadWaitsForABusyMainThread_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST") << QByteArray("POST");
    }
    void readAheadWaitsForABusyMainThread()
    {
        QFETCH(QByteArray, verb);
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "endless"})")).isEmpty());
        net::Client client;
        net::Request r = request(verb);
        bool busy = false;
        r.onData = [&busy](const QByteArray&) {
            if (std::exchange(busy, true))
                return;
            // Busy, as a slow step of the app would be.
            QThread::msleep(1000);
        };
        Outcome outcome;
        client.send(std::move(r), outcome.done());
        QTRY_VERIFY_WITH_TIMEOUT(busy, 30000);
        const QJsonArray seen = m_fakes.requests(kTodoist);
        QVERIFY(!seen.isEmpty());
        const qint64 sent = seen.first().toObject().value(QStringLiteral("sentBytes")).toInteger();
        QVERIFY2(sent < 32 * 1024 * 1024, qPrintable(QStringLiteral("the fake sent %1 MiB").arg(sent >> 20)));
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 30000);
        QCOMPARE(outcome.results.first().failure, Failure::tooLarge);
    }

    // An answer cut off at its limit stops flowing even while another
    // request of the same client still waits for its answer.
    void cutAnswerStopsWhileAnotherWaits()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "endless", "path": "/api/v1/projects"})")).isEmpty());
        // Its answer waits until the cut answer has been watched.
        QVERIFY(!m_fakes
                     .misbehave(
                         kTodoist, object(R"({"mode": "slow", "delayMs": 0, "held": true, "path": "/api/v1/tasks"})"))
                     .isEmpty());
        net::Client client;
        Outcome endless, waiting;
        net::Request slow = request();
        slow.request.setUrl(QUrl(base() + QStringLiteral("/api/v1/tasks")));
        client.send(std::move(slow), waiting.done());
        QTRY_COMPARE(m_fakes.requests(kTodoist).size(), 1);
        const bool peakKnown = HostileWatch::resetPeak() && HostileWatch::peakKiB();
        const std::optional<qint64> rssBefore = HostileWatch::peakKiB();
        client.send(request(), endless.done());
        QTRY_COMPARE_WITH_TIMEOUT(endless.results.size(), 1, 30000);
        QCOMPARE(endless.results.first().failure, Failure::tooLarge);
        QVERIFY(waiting.results.isEmpty());
        const auto sent = [&] {
            for (const QJsonValue& r : m_fakes.requests(kTodoist))
                if (r.toObject().value(QStringLiteral("path")) == QLatin1String("/api/v1/projects"))
                    return r.toObject().value(QStringLiteral("sentBytes")).toInteger();
            return qint64(-1);
        };
        QTest::qWait(300);
        const qint64 first = sent();
        QTest::qWait(1000);
        QVERIFY2(sent() - first < 4 * 1024 * 1024,
            qPrintable(QStringLiteral("the fake went on writing %1 MiB").arg((sent() - first) >> 20)));
        if (peakKnown)
            QVERIFY2(*HostileWatch::peakKiB() - *rssBefore < 64 * 1024,
                qPrintable(QStringLiteral("memory grew by %1 MiB").arg((*HostileWatch::peakKiB() - *rssBefore) >> 10)));
        QVERIFY(waiting.results.isEmpty());
        QCOMPARE(m_fakes.release(kTodoist), 1);
        QTRY_COMPARE_WITH_TIMEOUT(waiting.results.size(), 1, 30000);
        QVERIFY2(waiting.results.first().ok(), qPrintable(net::failureMessage(waiting.results.first(), "Todoist")));
    }

    // A head without end to an address while another answer from it
    // trickles in (a byte every 200 ms for 30 s): the head is cut by its own
    // count within 2 s, memory stays bounded, and the trickle completes.
    void endlessHeadBesideATrickle()
    {
        QVERIFY(
            !m_fakes
                 .misbehave(kTodoist, object(R"({"mode": "trickle", "bytes": 150, "pieceBytes": 1, "pieceEveryMs": 200,
                                    "path": "/api/v1/tasks"})"))
                 .isEmpty());
        armHead(object(R"({"mode": "endlessHeader", "path": "/api/v1/projects"})"));
        net::Client client;
        Outcome trickled, endless;
        net::Request slow = request("GET", QStringLiteral("/api/v1/tasks"));
        slow.expect = net::Expect::json;
        client.send(std::move(slow), trickled.done());
        QTRY_VERIFY(sentTo(QStringLiteral("/api/v1/tasks")) >= 2);

        const bool peakKnown = HostileWatch::resetPeak() && HostileWatch::peakKiB();
        const std::optional<qint64> rssBefore = HostileWatch::peakKiB();
        QElapsedTimer cut;
        cut.start();
        client.send(request(), endless.done());
        QTRY_COMPARE_WITH_TIMEOUT(endless.results.size(), 1, 2000);
        QVERIFY2(cut.elapsed() < 2000, qPrintable(QStringLiteral("cut after %1 ms").arg(cut.elapsed())));
        QCOMPARE(endless.results.first().failure, Failure::tooLarge);
        QVERIFY(trickled.results.isEmpty());
        // The head stopped coming.
        QTest::qWait(300);
        const qint64 first = sentTo(QStringLiteral("/api/v1/projects"));
        QTest::qWait(500);
        QCOMPARE(sentTo(QStringLiteral("/api/v1/projects")), first);

        QTRY_COMPARE_WITH_TIMEOUT(trickled.results.size(), 1, 60000);
        QVERIFY2(trickled.results.first().ok(), qPrintable(net::failureMessage(trickled.results.first(), "Todoist")));
        QVERIFY(trickled.results.first().json.isArray());
        if (peakKnown)
            QVERIFY2(*HostileWatch::peakKiB() - *rssBefore < 64 * 1024,
                qPrintable(QStringLiteral("memory grew by %1 MiB").arg((*HostileWatch::peakKiB() - *rssBefore) >> 10)));
    }

    // A large head is an answer, over HTTP/2 as over HTTP/1.1, up to the
    // core's bound (256 KiB); past it the answer is too large. Over HTTP/2
    // libcurl holds no more than 128 KiB of a head: a request that may be
    // repeated is asked again over HTTP/1.1, one that may not is refused.
    void largeHeads_data()
    {
        QTest::addColumn<int>("kib");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<net::Failure>("failure");
        QTest::addColumn<net::Failure>("failureOverH2");
        QTest::newRow("70 KiB") << 70 << QByteArray("GET") << Failure::none << Failure::none;
        QTest::newRow("90 KiB") << 90 << QByteArray("GET") << Failure::none << Failure::none;
        QTest::newRow("120 KiB") << 120 << QByteArray("GET") << Failure::none << Failure::none;
        QTest::newRow("200 KiB") << 200 << QByteArray("GET") << Failure::none << Failure::none;
        QTest::newRow("300 KiB") << 300 << QByteArray("GET") << Failure::tooLarge << Failure::tooLarge;
        QTest::newRow("70 KiB to a POST") << 70 << QByteArray("POST") << Failure::none << Failure::none;
        QTest::newRow("200 KiB to a POST") << 200 << QByteArray("POST") << Failure::none << Failure::tooLarge;
        QTest::newRow("300 KiB to a POST") << 300 << QByteArray("POST") << Failure::tooLarge << Failure::tooLarge;
    }
    void largeHeads()
    {
        QFETCH(int, kib);
        QFETCH(QByteArray, verb);
        QFETCH(net::Failure, failure);
        QFETCH(net::Failure, failureOverH2);
        if (m_h2)
            failure = failureOverH2;
        net::Client client;
        Outcome outcome;
        // The network thread runs once a first request came.
        client.send(request("GET", QStringLiteral("/api/v1/tasks")), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        const std::optional<qint64> network = networkThread();
        QVERIFY(network);
        // Fields of a KiB each (their names and the line ends take the rest).
        armHead(QJsonObject { { "mode", "manyFields" }, { "fields", kib }, { "fieldBytes", 1000 } });
        net::Request r = request(verb);
        r.expect = net::Expect::json;
        // The time the core took itself: the main and the network thread's,
        // less their waits for a core on a loaded machine.
        OwnTime took({ RunQueueWait::thisThread(), RunQueueWait::task(*network) });
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 2, 10000);
        const qint64 tookMs = took.elapsedMs();
        const net::Result& result = outcome.results.last();
        QVERIFY2(result.failure == failure, qPrintable(net::failureMessage(result, "Todoist")));
        if (failure == Failure::none) {
            QVERIFY(result.json.isArray());
            QCOMPARE(result.header(QByteArray("X-Field-") + QByteArray::number(kib - 1)).size(), 1000);
        }
        QVERIFY2(tookMs < 1000, qPrintable(QStringLiteral("answered after %1 ms").arg(tookMs)));
    }

    // Bytes without end that are neither head nor body (a chunk extension,
    // trailers; over HTTP/2 frames the client ignores) are bounded as a head
    // without end is: the request ends within 2 s, and the network thread
    // spends less than 2 s on it. One trailer line without end libcurl
    // stops itself at 4 KiB, and tells as it tells broken framing.
    void endlessBytesBesideHeadAndBody_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<net::Failure>("failure");
        QTest::newRow("a chunk extension") << object(R"({"mode": "endlessJunk"})") << Failure::tooLarge;
        QTest::newRow("trailer lines") << object(R"({"mode": "endlessJunk", "junk": "trailerLines"})")
                                       << Failure::tooLarge;
        QTest::newRow("a trailer line") << object(R"({"mode": "endlessJunk", "junk": "trailerLine"})")
                                        << Failure::unreadable;
    }
    void endlessBytesBesideHeadAndBody()
    {
        QFETCH(QJsonObject, how);
        QFETCH(net::Failure, failure);
        // Over HTTP/2 every row is frames the client ignores.
        if (m_h2)
            failure = Failure::tooLarge;
        net::Client client;
        Outcome outcome;
        // The network thread runs once a first request came.
        client.send(request("GET", QStringLiteral("/api/v1/tasks")), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
        const std::optional<qint64> network = networkThread();
        QVERIFY(network);
        const std::optional<qint64> cpuBefore = cpuMsOf(*network);
        QVERIFY(cpuBefore);
        OwnTime took({ RunQueueWait::thisThread(), RunQueueWait::task(*network) });
        net::Request r = request();
        r.expect = net::Expect::json;
        // Past the bounds asked for, so a stall is not what ends it.
        r.stallMs = 10000;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 2, 15000);
        const qint64 tookMs = took.elapsedMs();
        const qint64 cpuMs = cpuMsOf(*network).value_or(0) - *cpuBefore;
        const net::Result& result = outcome.results.last();
        QVERIFY2(result.failure == failure,
            qPrintable(net::failureMessage(result, "Todoist") + QStringLiteral(" (") + result.transportError + u')'));
        QVERIFY2(tookMs < 2000, qPrintable(QStringLiteral("ended after %1 ms").arg(tookMs)));
        QVERIFY2(cpuMs < 2000, qPrintable(QStringLiteral("the network thread ran %1 ms").arg(cpuMs)));
    }

    // An answer with many header fields is an answer.
    void manyHeaderFields()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "manyFields", "fields": 150})")).isEmpty());
        net::Client client;
        Outcome outcome;
        net::Request r = request();
        r.expect = net::Expect::json;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
        const net::Result& result = outcome.results.first();
        QVERIFY2(result.ok(), qPrintable(net::failureMessage(result, "Todoist")));
        QVERIFY(result.json.isArray());
        QCOMPARE(result.header("X-Field-149"), QByteArray("value 149"));
    }

    // A good 7 MB answer sent slowly beside heads that come slowly from the
    // same host: nothing is cut, everything is answered.
    void slowAnswerBesideSlowHeads()
    {
        QVERIFY(!m_fakes
                     .misbehave(kTodoist,
                         object(R"({"mode": "trickle", "bytes": 7000000, "pieceBytes": 65536, "pieceEveryMs": 30,
                                    "path": "/api/v1/tasks"})"))
                     .isEmpty());
        QVERIFY(!m_fakes
                     .misbehave(kTodoist, object(R"({"mode": "manyFields", "fields": 80, "lineEveryMs": 25, "times": 3,
                                    "path": "/api/v1/projects"})"))
                     .isEmpty());
        net::Client client;
        Outcome large;
        std::vector<Outcome> heads(3);
        net::Request big = request("GET", QStringLiteral("/api/v1/tasks"));
        big.expect = net::Expect::json;
        client.send(std::move(big), large.done());
        QTRY_VERIFY(sentTo(QStringLiteral("/api/v1/tasks")) > 0);
        for (Outcome& head : heads)
            client.send(request(), head.done());
        QTRY_COMPARE_WITH_TIMEOUT(large.results.size(), 1, 60000);
        QVERIFY2(large.results.first().ok(), qPrintable(net::failureMessage(large.results.first(), "Todoist")));
        QCOMPARE(large.results.first().body.size(), 7000000);
        for (const Outcome& head : heads) {
            QTRY_COMPARE_WITH_TIMEOUT(head.results.size(), 1, 30000);
            QVERIFY2(head.results.first().ok(), qPrintable(net::failureMessage(head.results.first(), "Todoist")));
        }
    }

    // After a head without end was cut, twelve requests at once to the same
    // address are all answered promptly.
    void twelveAtOnceAfterACut()
    {
        armHead(object(R"({"mode": "endlessHeader"})"));
        net::Client client;
        Outcome cut;
        client.send(request(), cut.done());
        QTRY_COMPARE_WITH_TIMEOUT(cut.results.size(), 1, 10000);
        QCOMPARE(cut.results.first().failure, Failure::tooLarge);
        // What armHead() armed for tries that did not come goes.
        QVERIFY(m_fakes.reset(kTodoist));

        std::vector<Outcome> outcomes(12);
        QElapsedTimer took;
        took.start();
        for (Outcome& outcome : outcomes) {
            net::Request r = request();
            r.expect = net::Expect::json;
            client.send(std::move(r), outcome.done());
        }
        for (const Outcome& outcome : outcomes) {
            QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
            QVERIFY2(outcome.results.first().ok(), qPrintable(net::failureMessage(outcome.results.first(), "Todoist")));
        }
        QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    }

    // A request that may not be sent twice (POST, PATCH, one marked so)
    // reaches a service that reads it and closes the connection without an
    // answer once, also where a connection to it was open already (libcurl
    // would send it again on a new one by itself); the failure says the
    // service may have received it, and nothing sends it again later.
    void requestSentOnceArrivesOnce_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("reset");
        QTest::newRow("POST") << QByteArray("POST") << false << false;
        QTest::newRow("PATCH") << QByteArray("PATCH") << false << false;
        QTest::newRow("a PUT marked to go once") << QByteArray("PUT") << true << false;
        QTest::newRow("POST, the connection reset") << QByteArray("POST") << false << true;
    }
    void requestSentOnceArrivesOnce()
    {
        QFETCH(QByteArray, verb);
        QFETCH(bool, marked);
        QFETCH(bool, reset);
        if (reset && m_tls)
            QSKIP("the fake resets a plain connection only");
        net::Client client;
        Outcome opened, outcome;
        // A connection to the service is open and free when the request goes.
        client.send(request("GET", QStringLiteral("/api/v1/tasks")), opened.done());
        QTRY_COMPARE(opened.results.size(), 1);
        QVERIFY(opened.results.first().ok());
        // A second sending would meet the same.
        QVERIFY(!m_fakes
                     .misbehave(kTodoist,
                         QJsonObject { { "mode", "closeUnanswered" }, { "reset", reset }, { "times", 3 },
                             { "path", "/api/v1/projects" } })
                     .isEmpty());
        net::Request r = request(verb);
        r.sendOnce = marked;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
        const QString path = QStringLiteral("/api/v1/projects");
        QCOMPARE(sentTimes(path), 1);
        const net::Result& result = outcome.results.first();
        QCOMPARE(result.failure, Failure::unreachable);
        QVERIFY(result.answerLost);
        QCOMPARE(net::failureMessage(result, QStringLiteral("Todoist")),
            QStringLiteral("The connection to Todoist closed before the answer came. Todoist may have received the "
                           "request."));
        QCOMPARE(result.transportError,
            QStringLiteral("The connection closed before the answer came. The request may have been received."));
        QVERIFY(!result.retryInMs);
        // Nor does the core's own retry send it again.
        m_clock->advance(120000);
        QTest::qWait(300);
        QCOMPARE(sentTimes(path), 1);
        QCOMPARE(client.pending(), 0);
    }

    // Over HTTP/2 libcurl holds no more of a head than 128 KiB: past it, a
    // request sent once ends too large every time and reaches the service
    // once; over HTTP/1.1 the core's own bound (256 KiB) decides.
    void largeHeadToARequestSentOnce_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("POST") << QByteArray("POST");
        QTest::newRow("PATCH") << QByteArray("PATCH");
    }
    void largeHeadToARequestSentOnce()
    {
        QFETCH(QByteArray, verb);
        net::Client client;
        constexpr int tries = 50;
        for (int attempt = 0; attempt < tries; ++attempt) {
            // 131 fields of a KiB (past 128 KiB) to 300, across the tries.
            const int fields = 131 + attempt * (300 - 131) / (tries - 1);
            const QString path = QStringLiteral("/api/v1/projects/%1").arg(attempt);
            QVERIFY(!m_fakes
                         .misbehave(kTodoist,
                             QJsonObject { { "mode", "manyFields" }, { "fields", fields }, { "fieldBytes", 1000 },
                                 { "path", path } })
                         .isEmpty());
            Outcome outcome;
            net::Request r = request(verb, path);
            r.expect = net::Expect::json;
            client.send(std::move(r), outcome.done());
            QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
            const net::Result& result = outcome.results.first();
            // A head line's name and line end take about 15 bytes more.
            const bool pastCoreBound = fields * 1015 > kHeadLimit;
            const Failure expected = m_h2 || pastCoreBound ? Failure::tooLarge : Failure::none;
            QVERIFY2(result.failure == expected,
                qPrintable(QStringLiteral("try %1, %2 fields: %3 (%4)")
                               .arg(attempt)
                               .arg(fields)
                               .arg(net::failureMessage(result, "Todoist"), result.transportError)));
            QCOMPARE(sentTimes(path), 1);
        }
    }

    // libcurl sends a request on a connection it reused and found dead (or
    // whose head it could not hold over HTTP/2) again on a new one by
    // itself: what ends the transfer is what that answer was.
    void retriedTransferTellsTheAnswer_data()
    {
        QTest::addColumn<bool>("overH2");
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<net::Failure>("failure");
        // Connections kept open before: with two, libcurl asks again on the
        // other kept one, and opens none.
        QTest::addColumn<int>("kept");
        const QJsonObject closed { { "mode", "closeUnanswered" } };
        const QJsonObject reset { { "mode", "closeUnanswered" }, { "reset", true } };
        const QJsonObject badChunk { { "mode", "malformed" }, { "form", "badChunk" } };
        const QJsonObject past128 { { "mode", "manyFields" }, { "fields", 200 }, { "fieldBytes", 1000 } };
        const QJsonObject past256 { { "mode", "manyFields" }, { "fields", 300 }, { "fieldBytes", 1000 } };
        const QJsonObject longLine { { "mode", "manyFields" }, { "fields", 1 }, { "fieldBytes", 153600 } };
        QTest::newRow("closed, then a chunk size that is no number")
            << false << QJsonArray { closed, badChunk } << Failure::unreadable << 1;
        QTest::newRow("reset, then a chunk size that is no number")
            << false << QJsonArray { reset, badChunk } << Failure::unreadable << 1;
        QTest::newRow("closed, then a head past 256 KiB")
            << false << QJsonArray { closed, past256 } << Failure::tooLarge << 1;
        QTest::newRow("reset, then a header line of 150 KB")
            << false << QJsonArray { reset, longLine } << Failure::tooLarge << 1;
        QTest::newRow("reset, then an answer") << false << QJsonArray { reset } << Failure::none << 1;
        // The core then asks over HTTP/1.1, where the third answer decides.
        QTest::newRow("a head past 128 KiB twice, then an answer over HTTP/1.1")
            << true << QJsonArray { past128, past128, past128 } << Failure::none << 1;
        QTest::newRow("a head past 128 KiB, then past 256 KiB over HTTP/1.1")
            << true << QJsonArray { past128, past256, past256 } << Failure::tooLarge << 1;
        QTest::newRow("reset, then on the other kept connection a chunk size that is no number")
            << false << QJsonArray { reset, badChunk } << Failure::unreadable << 2;
    }
    void retriedTransferTellsTheAnswer()
    {
        QFETCH(bool, overH2);
        QFETCH(QJsonArray, answers);
        QFETCH(net::Failure, failure);
        QFETCH(int, kept);
        if (overH2 != m_h2)
            QSKIP(overH2 ? "over HTTP/2" : "over HTTP/1.1");
        if (answers.first().toObject().value(QStringLiteral("reset")).toBool() && m_tls)
            QSKIP("the fake resets a plain connection only");
        net::Client client;
        Outcome opened, outcome;
        // Answered together, so each takes a connection of its own.
        if (kept > 1)
            QVERIFY(!m_fakes
                         .misbehave(kTodoist,
                             QJsonObject { { "mode", "slow" }, { "delayMs", 300 }, { "times", kept },
                                 { "path", "/api/v1/tasks" } })
                         .isEmpty());
        for (int i = 0; i < kept; ++i)
            client.send(request("GET", QStringLiteral("/api/v1/tasks")), opened.done());
        QTRY_COMPARE_WITH_TIMEOUT(opened.results.size(), kept, 10000);
        for (const QJsonValue& answer : answers)
            QVERIFY(
                !m_fakes.misbehave(kTodoist, FakeServices::with(answer.toObject(), { { "path", "/api/v1/projects" } }))
                     .isEmpty());
        net::Request r = request();
        r.expect = net::Expect::json;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
        const net::Result& result = outcome.results.first();
        QVERIFY2(result.failure == failure,
            qPrintable(net::failureMessage(result, "Todoist") + QStringLiteral(" (") + result.transportError + u')'));
        // It was sent again: the answers armed were all met.
        QCOMPARE(sentTimes(QStringLiteral("/api/v1/projects")), qMax(2, int(answers.size())));
    }

    // The process's threads of the core carry their names (Linux takes 15
    // characters at most, and sets no longer one).
    void threadsAreNamed()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "huge", "bytes": 1048576})")).isEmpty());
        net::Client client;
        Outcome outcome;
        client.send(request(), outcome.done());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.results.size(), 1, 10000);
        QVERIFY(outcome.results.first().ok());
        const auto named = [](const QByteArray& name) {
            const QDir tasks(QStringLiteral("/proc/self/task"));
            for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
                    return true;
            }
            return false;
        };
        QVERIFY(named("quorent-net"));
        QVERIFY(named("quorent-guard"));
        // Memory an answer of a mebibyte left is given back on a thread of its own.
        QTRY_VERIFY(named("quorent-trim"));
    }

    // Without the test's hook, TLS peers are checked against the store the
    // environment names (SSL_CERT_FILE), else against the system's, which
    // does not know the test's authority.
    void certificateStoreFromTheEnvironment_data()
    {
        // Whether SSL_CERT_FILE names the test's authority.
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("reached");
        QTest::newRow("the test's authority") << true << true;
        QTest::newRow("the system's store") << false << false;
    }
    void certificateStoreFromTheEnvironment()
    {
        QFETCH_GLOBAL(bool, tls);
        if (!tls)
            QSKIP("over TLS only");
        QFETCH(bool, named);
        QFETCH(bool, reached);
        const QByteArray saved = qgetenv("SSL_CERT_FILE");
        net::Client::setCertificateAuthorityForTests(QString());
        if (named)
            qputenv("SSL_CERT_FILE", QFile::encodeName(m_certificates.authorityFile()));
        else
            qunsetenv("SSL_CERT_FILE");
        const auto restore = qScopeGuard([&] {
            net::Client::setCertificateAuthorityForTests(m_certificates.authorityFile());
            if (saved.isNull())
                qunsetenv("SSL_CERT_FILE");
            else
                qputenv("SSL_CERT_FILE", saved);
        });
        net::Client client;
        net::Request r = request();
        r.expect = net::Expect::json;
        Outcome outcome;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        const net::Result& result = outcome.results.first();
        QCOMPARE(result.ok(), reached);
        if (!reached) {
            QCOMPARE(result.failure, Failure::unreachable);
            QCOMPARE(m_fakes.requests(kTodoist).size(), 0);
        }
    }

    // The other host does record: a plain follower hands it the secret.
    void theTrapSeesWhatAPlainFollowerSends()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "redirect", "status": 302})")).isEmpty());
        QNetworkAccessManager plain;
        QNetworkRequest r(request().request);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_certificates.authorityFile());
        r.setSslConfiguration(tls);
        QNetworkReply* reply = plain.get(r);
        QTRY_VERIFY(reply->isFinished());
        reply->deleteLater();
        const QJsonArray trapped = m_fakes.trapRequests(kTodoist);
        QCOMPARE(trapped.size(), 1);
        QCOMPARE(trapped.first().toObject().value("headers").toObject().value("authorization").toString(),
            QString::fromLatin1(kSecret));
    }

    // Every request names the program and its version and asks for answers
    // in the interface language; a caller's own form of either wins.
    void requestsNameTheProgramAndTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("ownAgent");
        QTest::addColumn<QByteArray>("ownLanguage");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("acceptLanguage");
        const QString quorent = QStringLiteral("Quorent/" QUORENT_TEST_VERSION);
        QTest::newRow("french") << "fr" << QByteArray() << QByteArray() << quorent << "fr,en,*";
        QTest::newRow("portuguese of Brazil") << "pt-BR" << QByteArray() << QByteArray() << quorent << "pt-BR,en,*";
        QTest::newRow("english needs no fallback") << "en-GB" << QByteArray() << QByteArray() << quorent << "en-GB,*";
        QTest::newRow("the caller's agent") << "fr" << QByteArray("DiscordBot (https://quorent.app/, 1.0)")
                                            << QByteArray() << "DiscordBot (https://quorent.app/, 1.0)"
                                            << "fr,en,*";
        QTest::newRow("the caller's language") << "fr" << QByteArray() << QByteArray("de") << quorent << "de";
    }
    void requestsNameTheProgramAndTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, ownAgent);
        QFETCH(QByteArray, ownLanguage);
        QFETCH(QString, agent);
        QFETCH(QString, acceptLanguage);
        net::Client::setInterfaceLanguage(language);
        const auto restore = qScopeGuard([] { net::Client::setInterfaceLanguage(QString()); });
        net::Client client;
        Outcome outcome;
        for (const QByteArray& verb : { QByteArray("GET"), QByteArray("POST") }) {
            net::Request r = request(verb);
            if (!ownAgent.isEmpty())
                r.request.setRawHeader("user-agent", ownAgent);
            if (!ownLanguage.isEmpty())
                r.request.setRawHeader("Accept-Language", ownLanguage);
            client.send(std::move(r), outcome.done());
        }
        QTRY_COMPARE(outcome.results.size(), 2);
        const QJsonArray seen = m_fakes.requests(kTodoist);
        QCOMPARE(seen.size(), 2);
        for (const QJsonValue& one : seen) {
            const QJsonObject headers = one.toObject().value("headers").toObject();
            QCOMPARE(headers.value("user-agent").toString(), agent);
            QCOMPARE(headers.value("accept-language").toString(), acceptLanguage);
        }
    }

    void acceptLanguageOfATag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("a language") << "ja" << QByteArray("ja,en,*");
        QTest::newRow("a locale's name") << "de_DE" << QByteArray("de-DE,en,*");
        QTest::newRow("a script") << "zh-Hans" << QByteArray("zh-Hans,en,*");
        QTest::newRow("english") << "en" << QByteArray("en,*");
        QTest::newRow("english of a region") << "en_US" << QByteArray("en-US,*");
        QTest::newRow("the C locale") << "C" << QByteArray("en,*");
        QTest::newRow("none") << "" << QByteArray("en,*");
    }
    void acceptLanguageOfATag()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, header);
        QCOMPARE(net::acceptLanguage(tag), header);
    }

    // A redirect on the same scheme, host and port is followed, secrets and all.
    void redirectToTheSameAddressIsFollowed()
    {
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "redirect", "to": "same", "status": 307})")).isEmpty());
        net::Client client;
        net::Request r = request();
        r.expect = net::Expect::json;
        Outcome outcome;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QVERIFY(outcome.results.first().ok());
        QVERIFY(outcome.results.first().json.isObject());
        const QJsonArray seen = m_fakes.requests(kTodoist);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last().toObject().value("headers").toObject().value("authorization").toString(),
            QString::fromLatin1(kSecret));
    }

    void retryAfterAWait_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("retryLands");

        QTest::newRow("429 with Retry-After 2")
            << object(R"({"mode": "rateLimited", "retryAfter": 2})") << 2000 << true;
        QTest::newRow("429 without Retry-After: back-off")
            << object(R"({"mode": "rateLimited", "retryAfter": null})") << 5000 << true;
        QTest::newRow("429 asking for an hour: capped")
            << object(R"({"mode": "rateLimited", "retryAfter": 3600})") << 60000 << true;
        QTest::newRow("503 with Retry-After") << object(R"({"mode": "unavailable", "retryAfter": 1})") << 1000 << true;
        QTest::newRow("429 twice: one retry only")
            << object(R"({"mode": "rateLimited", "retryAfter": 2, "times": 2})") << 2000 << false;
    }
    void retryAfterAWait()
    {
        QFETCH(QJsonObject, how);
        QFETCH(int, waitMs);
        QFETCH(bool, retryLands);
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
        net::Client client;
        net::Request r = request();
        r.expect = net::Expect::json;
        Outcome outcome;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QCOMPARE(outcome.results.first().failure, Failure::rateLimited);
        QCOMPARE(outcome.results.first().retryInMs, std::optional<int>(waitMs));

        // Not before the wait is over.
        m_clock->advance(waitMs - 1);
        QTest::qWait(200);
        QCOMPARE(m_fakes.requests(kTodoist).size(), 1);
        m_clock->advance(1);
        QTRY_COMPARE(outcome.results.size(), 2);
        QCOMPARE(outcome.results.last().ok(), retryLands);
        QVERIFY(!outcome.results.last().retryInMs);
        if (retryLands)
            QVERIFY(outcome.results.last().json.isObject());

        // Once only.
        m_clock->advance(120000);
        QTest::qWait(200);
        QCOMPARE(m_fakes.requests(kTodoist).size(), 2);
        QCOMPARE(outcome.results.size(), 2);
        QCOMPARE(client.pending(), 0);
    }

    void noRetryWhenNotAsked_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<net::Failure>("failure");
        QTest::newRow("503 without Retry-After")
            << object(R"({"mode": "unavailable"})") << true << Failure::serverError;
        QTest::newRow("429 on a request that takes no retry")
            << object(R"({"mode": "rateLimited"})") << false << Failure::rateLimited;
    }
    void noRetryWhenNotAsked()
    {
        QFETCH(QJsonObject, how);
        QFETCH(bool, retry);
        QFETCH(net::Failure, failure);
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
        net::Client client;
        net::Request r = request();
        r.retry = retry;
        Outcome outcome;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QCOMPARE(outcome.results.first().failure, failure);
        QVERIFY(!outcome.results.first().retryInMs);
        m_clock->advance(120000);
        QTest::qWait(200);
        QCOMPARE(m_fakes.requests(kTodoist).size(), 1);
        QCOMPARE(client.pending(), 0);
    }

    // A newer request of a slot, or a drop, silences what was sent before;
    // a waiting retry goes with it.
    void staleAnswersAreDropped()
    {
        net::Client client;
        Outcome older, newer, other;
        net::Request first = request();
        first.slot = 1;
        net::Request second = request();
        second.slot = 1;
        net::Request unrelated = request();
        unrelated.slot = 2;
        client.send(std::move(first), older.done());
        client.send(std::move(unrelated), other.done());
        client.send(std::move(second), newer.done());
        QTRY_COMPARE(newer.results.size(), 1);
        QTRY_COMPARE(other.results.size(), 1);
        QTest::qWait(200);
        QCOMPARE(older.results.size(), 0);

        Outcome dropped;
        client.send(request(), dropped.done());
        client.dropAll();
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "rateLimited", "retryAfter": 1})")).isEmpty());
        Outcome waiting;
        net::Request limited = request();
        limited.slot = 1;
        client.send(std::move(limited), waiting.done());
        QTRY_COMPARE(waiting.results.size(), 1);
        client.dropAll();
        m_clock->advance(1000);
        QTest::qWait(300);
        QCOMPARE(dropped.results.size(), 0);
        QCOMPARE(waiting.results.size(), 1);
        QCOMPARE(client.pending(), 0);
    }

    // A request sent from the callback of a large answer goes out once the
    // callback has returned (after the answer is let go), or as an event
    // loop of the callback's own first waits (a dialog); one dropped before
    // then never goes out.
    void requestFromALargeAnswersCallback_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("returns") << QStringLiteral("returns");
        QTest::newRow("waits in a loop of its own") << QStringLiteral("waits");
        QTest::newRow("drops it") << QStringLiteral("drops");
    }
    void requestFromALargeAnswersCallback()
    {
        QFETCH(QString, then);
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "huge", "bytes": 1048576})")).isEmpty());
        net::Client client;
        Outcome large, followUp;
        bool answeredInside = false;
        QEventLoop* inside = nullptr;
        client.send(request(), [&](const net::Result& result) {
            large.results.append(result);
            const quint64 id = client.send(request(), [&](const net::Result& answer) {
                followUp.results.append(answer);
                if (inside)
                    inside->quit();
            });
            if (then == QLatin1String("waits")) {
                QEventLoop loop;
                inside = &loop;
                QTimer::singleShot(30000, &loop, &QEventLoop::quit);
                loop.exec();
                inside = nullptr;
                answeredInside = !followUp.results.isEmpty();
            } else if (then == QLatin1String("drops")) {
                client.cancel(id);
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(large.results.size(), 1, 30000);
        QVERIFY(large.results.first().ok());
        QVERIFY(large.results.first().body.size() >= 1024 * 1024);
        if (then == QLatin1String("drops")) {
            QTest::qWait(300);
            QCOMPARE(followUp.results.size(), 0);
            QCOMPARE(sentTimes(QStringLiteral("/api/v1/projects")), 1);
            QCOMPARE(client.pending(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(followUp.results.size(), 1, 30000);
        QVERIFY(followUp.results.first().ok());
        QCOMPARE(answeredInside, then == QLatin1String("waits"));
        QCOMPARE(sentTimes(QStringLiteral("/api/v1/projects")), 2);
    }

    // A refused connection ends as unreachable, in Qt's terms a refused
    // connection; then, with nothing under way, neither the main thread nor
    // the network thread is woken.
    void idleAfterARefusedConnection()
    {
        const quint16 port = freePort();
        QVERIFY(port);
        net::Client client;
        Outcome outcome;
        const QString scheme = m_tls ? QStringLiteral("https") : QStringLiteral("http");
        client.send(
            net::Request(QUrl(QStringLiteral("%1://127.0.0.1:%2/status").arg(scheme).arg(port))), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        const net::Result& result = outcome.results.first();
        QCOMPARE(result.failure, Failure::unreachable);
        QCOMPARE(result.networkError, QNetworkReply::ConnectionRefusedError);
        QVERIFY(!result.transportError.isEmpty());
        QCOMPARE(client.pending(), 0);

        EventCounter counter;
        QCoreApplication::instance()->installEventFilter(&counter);
        const std::optional<qint64> wokenBefore = networkThreadWakeups();
        QEventLoop idle;
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
        const std::optional<qint64> wokenAfter = networkThreadWakeups();
        QCoreApplication::instance()->removeEventFilter(&counter);
        // The one timer that ended the wait.
        QCOMPARE(counter.timers, 1);
        QCOMPARE(counter.calls, 0);
        QVERIFY(wokenBefore && wokenAfter);
        QVERIFY2(*wokenAfter - *wokenBefore <= 1,
            qPrintable(QStringLiteral("the network thread woke %1 times").arg(*wokenAfter - *wokenBefore)));
    }

    // A refused address sends nothing and ends like a lost connection, later.
    void refusedAddressSendsNothing()
    {
        net::Client client;
        Outcome outcome;
        client.send(net::Request(QUrl(QStringLiteral("file:///etc/passwd"))), outcome.done());
        QCOMPARE(outcome.results.size(), 0);
        QTRY_COMPARE(outcome.results.size(), 1);
        QCOMPARE(outcome.results.first().failure, Failure::unreachable);
    }

    void retryAfterHeader_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("ms");
        QTest::newRow("seconds") << QByteArray(" 7 ") << 7000;
        QTest::newRow("zero") << QByteArray("0") << -1;
        QTest::newRow("words") << QByteArray("soon") << -1;
        QTest::newRow("absent") << QByteArray() << -1;
        QTest::newRow("an HTTP date 90 s ahead") << QByteArray("+90") << 90000;
        QTest::newRow("an HTTP date gone") << QByteArray("-90") << -1;
    }
    void retryAfterHeader()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, ms);
        if (header.startsWith('+') || header.startsWith('-'))
            header = QLocale::c()
                         .toString(m_clock->now().toUTC().addSecs(header.toInt()), "ddd, dd MMM yyyy hh:mm:ss 'GMT'")
                         .toLatin1();
        QCOMPARE(net::retryAfterMs(header).value_or(-1), ms);
    }
};

QTEST_GUILESS_MAIN(TestNetClient)
#include "tst_netclient.moc"

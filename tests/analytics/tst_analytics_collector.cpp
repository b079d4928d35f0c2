/*
 * Drives an AnalyticsCollector against a fake HTTP endpoint and a hand-moved clock, to pin when
 * queued events are uploaded, what the request holds and which failures put a batch back in the
 * queue. Events enter through track() and leave as JSON batches at the twentieth event, on a flush
 * or when the clock reaches the timer's interval. Uploads finish asynchronously, so the tests
 * mostly wait for a request to arrive, then for uploadsInFlight() to reach zero, and only then
 * read the queue. Where an upload must still be open at a given moment, the endpoint holds its
 * answer until release() sends a chosen status.
 */
#include "FakeEventEndpoint.h"
#include "analytics/AnalyticsCollector.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/FreePort.h"
#include "support/HostileWatch.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// In UTC, so the occurredAt text expected in requestBody does not depend on the machine's time
// zone.
const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// Member order matters: members are built from top to bottom, so dir must exist before defaults
// takes a path in it, and defaults and clock before the collector that is given both. Destruction
// runs the other way, so the collector goes first.
struct Fixture {
    QTemporaryDir dir;
    ManualClock clock { kStart };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    FakeEventEndpoint endpoint;
    AnalyticsCollector collector { defaults, clock };

    Fixture()
    {
        // The base must be set before the first event: with an empty one, noEndpointSendsNothing
        // shows that events are dropped. The token and platform set here come back in the header
        // and body checks.
        collector.setApiBase(endpoint.baseUrl());
        collector.setAppToken(QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
        collector.setPlatform(QStringLiteral("linux-direct"));
    }

    // Names count from 0, so track("e", 3) records e0, e1 and e2, the same names that
    // numbered("e", 0, 3) returns for comparison.
    void track(const QString& prefix, int count)
    {
        for (int i = 0; i < count; ++i)
            collector.track(QStringLiteral("%1%2").arg(prefix).arg(i));
    }

    // Keeps queue order, so comparing the result also checks the order in which events would be
    // sent.
    QStringList pendingNames() const
    {
        QStringList names;
        for (const auto& event : collector.pendingEvents())
            names.append(event.name);
        return names;
    }
};

// A body that is not a JSON object gives an empty object here, so a malformed upload shows up as
// missing fields in the comparisons.
QJsonObject bodyOf(const FakeEventEndpoint::Request& request) { return QJsonDocument::fromJson(request.body).object(); }

QStringList eventNames(const FakeEventEndpoint::Request& request)
{
    QStringList names;
    for (const QJsonValue& event : bodyOf(request).value(QStringLiteral("events")).toArray())
        names.append(event.toObject().value(QStringLiteral("name")).toString());
    return names;
}

// The upper bound is exclusive: numbered("e", 0, 20) ends at e19.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i < to; ++i)
        names.append(QStringLiteral("%1%2").arg(prefix).arg(i));
    return names;
}

} // namespace

class AnalyticsCollectorTest : public QObject {
    Q_OBJECT

private slots:
    void twentiethEventSendsTheBatch()
    {
        Fixture f;
        f.track(QStringLiteral("e"), 19);
        // Below the threshold nothing takes the queue.
        QCOMPARE(f.collector.pendingEvents().size(), 19);
        // The twentieth event alone must start the upload, as no flush is called. It takes the
        // track() overload with properties, so both forms count towards the threshold.
        f.collector.track(QStringLiteral("e19"), { { QStringLiteral("count"), QStringLiteral("3") } });
        QTRY_COMPARE(f.endpoint.requestCount(), 1);

        const FakeEventEndpoint::Request request = f.endpoint.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/api/analytics/events"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("x-app-token"),
            QByteArray("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
        QCOMPARE(eventNames(request), numbered(QStringLiteral("e"), 0, 20));
        // The endpoint records the request before the collector has handled the answer, so the
        // request count alone does not show that the upload is over.
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        QVERIFY(f.collector.pendingEvents().isEmpty());
    }

    void requestBody()
    {
        Fixture f;
        f.collector.track(QStringLiteral("plain"));
        f.collector.track(QStringLiteral("with"), { { QStringLiteral("to"), QStringLiteral("window") } });
        // Two events are far below the threshold, so without this call nothing would be sent.
        f.collector.flush();
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        const QJsonObject body = bodyOf(f.endpoint.requests().first());

        const QString installId = body.value(QStringLiteral("installId")).toString();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(installId)
                    .hasMatch());
        // The id must be the one stored in the defaults, which is what lets later uploads repeat
        // it.
        QCOMPARE(f.defaults.string(settings::analyticsInstallId.key()), installId);
        QCOMPARE(body.value(QStringLiteral("platform")).toString(), QStringLiteral("linux-direct"));
        // No version set on the application.
        QCOMPARE(body.value(QStringLiteral("appVersion")).toString(), QStringLiteral("0"));
        QVERIFY(!body.value(QStringLiteral("osVersion")).toString().isEmpty());

        const QJsonArray events = body.value(QStringLiteral("events")).toArray();
        QCOMPARE(events.size(), 2);
        const QJsonObject plain = events.at(0).toObject();
        QCOMPARE(plain.value(QStringLiteral("occurredAt")).toString(), QStringLiteral("2026-03-02T09:00:00Z"));
        // An event without properties leaves the key out altogether rather than sending an empty
        // object.
        QVERIFY(!plain.contains(QStringLiteral("properties")));
        QCOMPARE(events.at(1).toObject().value(QStringLiteral("properties")).toObject(),
            QJsonObject({ { QStringLiteral("to"), QStringLiteral("window") } }));

        // A later upload sends the same installation id.
        f.collector.track(QStringLiteral("again"));
        f.collector.flush();
        QTRY_COMPARE(f.endpoint.requestCount(), 2);
        QCOMPARE(bodyOf(f.endpoint.requests().at(1)).value(QStringLiteral("installId")).toString(), installId);
    }

    void noTokenNoHeader()
    {
        Fixture f;
        // Overrides the fixture's token. The header must then be absent, not present with an empty
        // value.
        f.collector.setAppToken(QString());
        f.collector.track(QStringLiteral("e"));
        f.collector.flush();
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        QVERIFY(!f.endpoint.requests().first().headers.contains("x-app-token"));
    }

    void flushTimerSendsEveryFiveMinutes()
    {
        Fixture f;
        // The timer runs on the manual clock, so five minutes pass without real waiting.
        f.collector.startFlushTimer();
        f.track(QStringLiteral("t"), 3);
        // One second short of the interval: 299 s keeps all three events queued, and the next
        // second makes 300 s and sends them.
        f.clock.advanceSecs(299);
        QCOMPARE(f.collector.pendingEvents().size(), 3);
        f.clock.advanceSecs(1);
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        QCOMPARE(eventNames(f.endpoint.requests().first()), numbered(QStringLiteral("t"), 0, 3));

        // A second round shows that the timer repeats and that the first three events are not sent
        // again.
        f.track(QStringLiteral("u"), 2);
        f.clock.advanceSecs(300);
        QTRY_COMPARE(f.endpoint.requestCount(), 2);
        QCOMPARE(eventNames(f.endpoint.requests().at(1)), numbered(QStringLiteral("u"), 0, 2));
    }

    // Checks that track() can be called from several threads at once without losing or doubling an
    // event: 8 threads with 150 events make 1200 distinct names.
    void eventsFromManyThreadsArriveOnce()
    {
        Fixture f;
        constexpr int threads = 8;
        constexpr int perThread = 150;
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([&f, t] {
                for (int i = 0; i < perThread; ++i)
                    f.collector.track(QStringLiteral("t%1-%2").arg(t).arg(i));
            }));
            workers.back()->start();
        }
        // Blocks the main thread, so its event loop does not run meanwhile and track() has to
        // finish without it.
        for (auto& worker : workers)
            QVERIFY(worker->wait(quorent_test::waitDeadlineMs));
        // Sends whatever the automatic batches left behind; the threads have ended, so no event
        // can arrive after this flush.
        f.collector.flush();

        QStringList received;
        QTRY_VERIFY(([&] {
            // The lambda runs again at each poll and rebuilds the list from all requests so far;
            // without the clear, names would be counted twice.
            received.clear();
            for (const auto& request : f.endpoint.requests())
                received += eventNames(request);
            // Using >= lets surplus events end the wait too, so that the exact comparison below
            // reports them instead of a timeout.
            return received.size() >= threads * perThread && f.collector.uploadsInFlight() == 0;
        }()));
        QCOMPARE(received.size(), threads * perThread);
        // The total alone could hide one lost and one doubled event: 1199 distinct names plus a
        // repeat also make 1200.
        QCOMPARE(QSet<QString>(received.cbegin(), received.cend()).size(), threads * perThread);
    }

    // The line runs between 499 and 500: an answer below 500 settles the batch even when it is an
    // error, while a server error puts it back.
    void answerDecidesRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("200 delivered") << 200 << false;
        QTest::newRow("302 is an answer") << 302 << false;
        QTest::newRow("404 loses the batch") << 404 << false;
        QTest::newRow("499 loses the batch") << 499 << false;
        QTest::newRow("500 retries") << 500 << true;
        QTest::newRow("503 retries") << 503 << true;
    }

    void answerDecidesRetry()
    {
        QFETCH(int, status);
        QFETCH(bool, kept);
        Fixture f;
        f.endpoint.setStatus(status);
        f.track(QStringLiteral("e"), 20);
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        // A kept batch must return complete and in its old order, not merely with the right number
        // of events.
        QCOMPARE(f.pendingNames(), kept ? numbered(QStringLiteral("e"), 0, 20) : QStringList());
    }

    // A hostile service: nothing reaches another host, memory and the main
    // thread hold, and a batch is kept only where the service may yet take
    // it (no answer, or a wait asked for); the next upload then delivers it.
    void hostileAnswer_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<bool>("kept");
        // The four redirect codes differ in whether a client repeats the POST with its body. None
        // of them may be followed, and the batch counts as answered.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host is an answer", status)
                << QJsonObject { { "mode", "redirect" }, { "status", status } } << false;
        QTest::newRow("200 MiB answer") << QJsonObject { { "mode", "huge" } } << false;
        QTest::newRow("200 MiB answer without a length")
            << QJsonObject { { "mode", "huge" }, { "chunked", true } } << false;
        QTest::newRow("endless answer") << QJsonObject { { "mode", "endless" } } << false;
        // Headers alone are not an answer: the body never completes, so the batch is treated like
        // one that got no reply.
        QTest::newRow("stall after the headers") << QJsonObject { { "mode", "stall" } } << true;
        QTest::newRow("HTML with 200") << QJsonObject { { "mode", "html" }, { "status", 200 } } << false;
        QTest::newRow("invalid UTF-8") << QJsonObject { { "mode", "invalidUtf8" } } << false;
        // The exception to the rule that 4xx loses the batch: this status asks the client to wait,
        // so the events stay for a later upload.
        QTest::newRow("429 with Retry-After 2 then success")
            << QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 2 } } << true;
        QTest::newRow("401 ends the batch") << QJsonObject { { "mode", "unauthorized" } } << false;
    }
    void hostileAnswer()
    {
        QFETCH(QJsonObject, how);
        QFETCH(bool, kept);
        Fixture f;
        f.endpoint.misbehave(how);
        // Starts before the events do, so that the whole exchange is watched, and stops once the
        // upload has ended.
        HostileWatch watch;
        f.track(QStringLiteral("e"), 20);
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QCOMPARE(f.pendingNames(), kept ? numbered(QStringLiteral("e"), 0, 20) : QStringList());
        // Redirect rows point at another host; an empty list means that no request followed them
        // there.
        QCOMPARE(f.endpoint.trapReceived(), QList<QByteArray>());
        if (!kept)
            return;
        // Only kept batches get this far. The same twenty events must go out again in one request
        // and leave the queue empty.
        f.collector.flush();
        QTRY_COMPARE(f.endpoint.requestCount(), 2);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        QVERIFY(f.collector.pendingEvents().isEmpty());
        QCOMPARE(eventNames(f.endpoint.requests().last()), numbered(QStringLiteral("e"), 0, 20));
    }

    void transportErrorRetries()
    {
        Fixture f;
        // Replaces the fixture's endpoint with a loopback port expected to have no listener, so
        // the upload ends without any HTTP status.
        f.collector.setApiBase(QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
        f.track(QStringLiteral("e"), 20);
        // Runs after the upload the 20th event started and waits for its failure.
        f.collector.flushSync(10000);
        QCOMPARE(f.collector.uploadsInFlight(), 0);
        QCOMPARE(f.pendingNames(), numbered(QStringLiteral("e"), 0, 20));
    }

    // Sending order survives a failure: old0 to old19 return in front of new0 to new2, which were
    // queued while the answer was held.
    void failedBatchGoesAheadOfNewerEvents()
    {
        Fixture f;
        f.endpoint.setHolding(true);
        f.track(QStringLiteral("old"), 20);
        QTRY_COMPARE(f.endpoint.heldCount(), 1);
        f.track(QStringLiteral("new"), 3);
        f.endpoint.release(503);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        // These 23 events exceed the batch size yet are still pending, so putting a batch back
        // does not by itself start another upload.
        QCOMPARE(f.pendingNames(), numbered(QStringLiteral("old"), 0, 20) + numbered(QStringLiteral("new"), 0, 3));
    }

    void retryDropsEventsSevenDaysOld()
    {
        Fixture f;
        f.endpoint.setHolding(true);
        // Ten and ten make twenty, so both ages travel in one batch and the age limit has to be
        // applied to single events, not to the batch.
        f.track(QStringLiteral("week-old"), 10);
        f.clock.advanceSecs(1);
        f.track(QStringLiteral("younger"), 10);
        QTRY_COMPARE(f.endpoint.heldCount(), 1);
        // The first ten are now exactly seven days old, the others a second younger.
        f.clock.setNow(kStart.addSecs(AnalyticsCollector::retryMaxAgeSecs));
        f.endpoint.release(503);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        // The limit is inclusive: an age equal to retryMaxAgeSecs is dropped, one second less is
        // kept.
        QCOMPARE(f.pendingNames(), numbered(QStringLiteral("younger"), 0, 10));
    }

    void retriesKeepAtMostFiveHundred()
    {
        Fixture f;
        f.endpoint.setStatus(503);
        // More than the cap, so with every upload failing at least 100 of the 600 events must be
        // given up.
        f.track(QStringLiteral("e"), 600);
        // Runs after every upload already queued and waits for the answers.
        f.collector.flushSync(10000);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        const QStringList pending = f.pendingNames();
        QCOMPARE(pending.size(), AnalyticsCollector::maxQueuedAfterFailure);
        // Checks only the number and that no event returned twice; which events survive is left
        // open.
        QCOMPARE(QSet<QString>(pending.cbegin(), pending.cend()).size(), pending.size());
    }

    void optOut()
    {
        Fixture f;
        QVERIFY(f.collector.isEnabled());
        f.track(QStringLiteral("before"), 5);
        f.collector.setOptIn(false);
        QVERIFY(!f.collector.isEnabled());
        // The choice is written to the defaults at once, not only held in the collector.
        QCOMPARE(f.defaults.storedBool(settings::analyticsOptIn.key()), false);
        // Switching off empties the queue, and nothing is recorded after.
        QVERIFY(f.collector.pendingEvents().isEmpty());
        // More than a full batch, so a collector that still recorded would have sent a request.
        f.track(QStringLiteral("after"), 25);
        QVERIFY(f.collector.pendingEvents().isEmpty());
        f.collector.flushSync(1000);
        QCOMPARE(f.endpoint.requestCount(), 0);

        f.collector.setOptIn(true);
        f.track(QStringLiteral("on"), 20);
        QTRY_COMPARE(f.endpoint.requestCount(), 1);
        // Only events tracked after opting in again may appear; neither the "before" nor the
        // "after" names come back.
        QCOMPARE(eventNames(f.endpoint.requests().first()), numbered(QStringLiteral("on"), 0, 20));
    }

    // Opting out while a batch is on its way: when it fails, it is dropped,
    // not sent later once collection is back on.
    void failedBatchIsDroppedAfterOptOut_data()
    {
        QTest::addColumn<bool>("backOnBeforeAnswer");
        QTest::newRow("still off at the answer") << false;
        // The harder case: collection is on when the failure arrives, so looking at the current
        // setting is not enough. The opt-out in between must still condemn the batch.
        QTest::newRow("on again before the answer") << true;
    }
    void failedBatchIsDroppedAfterOptOut()
    {
        QFETCH(bool, backOnBeforeAnswer);
        Fixture f;
        f.endpoint.setHolding(true);
        f.track(QStringLiteral("e"), 20);
        QTRY_COMPARE(f.endpoint.heldCount(), 1);
        f.collector.setOptIn(false);
        if (backOnBeforeAnswer)
            f.collector.setOptIn(true);
        f.endpoint.release(503);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        QVERIFY(f.collector.pendingEvents().isEmpty());

        f.endpoint.setHolding(false);
        f.collector.setOptIn(true);
        f.track(QStringLiteral("new"), 1);
        f.collector.flushSync(5000);
        // One request for the dropped batch and one for the new event; a resent batch would add
        // its names to the second.
        QCOMPARE(f.endpoint.requestCount(), 2);
        QCOMPARE(eventNames(f.endpoint.requests().at(1)), numbered(QStringLiteral("new"), 0, 1));
    }

    void failedBatchIsKeptWhileOptedIn()
    {
        Fixture f;
        f.endpoint.setHolding(true);
        f.track(QStringLiteral("e"), 20);
        QTRY_COMPARE(f.endpoint.heldCount(), 1);
        // Opting in again without having opted out changes nothing.
        f.collector.setOptIn(true);
        f.endpoint.release(503);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
        QCOMPARE(f.collector.pendingEvents().size(), 20);
    }

    void noEndpointSendsNothing()
    {
        Fixture f;
        f.collector.setApiBase(QString());
        // The first twenty reach the threshold and the last five are left to flushSync, so both
        // ways of emptying the queue meet the missing endpoint.
        f.track(QStringLiteral("e"), 25);
        f.collector.flushSync(1000);
        // Dropped, not kept to grow without end.
        QVERIFY(f.collector.pendingEvents().isEmpty());
        QCOMPARE(f.endpoint.requestCount(), 0);
        // Without an upload no installation id is created or stored.
        QVERIFY(!f.defaults.contains(settings::analyticsInstallId.key()));
    }

    // An empty expectation means that the base is refused. Plain http passes only for loopback
    // hosts, and a trailing slash does not double the one before the path.
    void endpointUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset") << ""
                               << "";
        QTest::newRow("https host") << "https://events.example.org"
                                    << "https://events.example.org/api/analytics/events";
        QTest::newRow("trailing slash") << "https://events.example.org/"
                                        << "https://events.example.org/api/analytics/events";
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080"
                                          << "http://127.0.0.1:8080/api/analytics/events";
        QTest::newRow("http localhost") << "http://localhost:9"
                                        << "http://localhost:9/api/analytics/events";
        QTest::newRow("http loopback v6") << "http://[::1]:9"
                                          << "http://[::1]:9/api/analytics/events";
        QTest::newRow("http elsewhere refused") << "http://events.example.org"
                                                << "";
        QTest::newRow("other scheme refused") << "ftp://events.example.org"
                                              << "";
        QTest::newRow("credentials refused") << "https://user:pw@events.example.org"
                                             << "";
        QTest::newRow("not a URL") << "events"
                                   << "";
    }

    void endpointUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const auto url = AnalyticsCollector::endpointUrl(base);
        // The result is tested before use, as a refused base yields no URL.
        QCOMPARE(url ? url->toString() : QString(), expected);
    }

    void flushSyncWaitsForTheAnswer()
    {
        Fixture f;
        // The delay makes an early return visible: the checks below do not poll, so the answer
        // must already have been handled.
        f.endpoint.setDelayMs(300);
        f.track(QStringLiteral("e"), 3);
        f.collector.flushSync(5000);
        // Returned only after the answer came.
        QCOMPARE(f.collector.uploadsInFlight(), 0);
        QCOMPARE(f.endpoint.requestCount(), 1);
        QVERIFY(f.collector.pendingEvents().isEmpty());
    }

    void flushSyncGivesUpAtItsLimit()
    {
        Fixture f;
        f.endpoint.setHolding(true);
        f.track(QStringLiteral("e"), 3);
        QElapsedTimer timer;
        timer.start();
        f.collector.flushSync(300);
        // The bound is far above the 300 ms limit to allow for slow machines; it only shows that
        // the call does not wait for the held answer.
        QVERIFY(timer.elapsed() < 5000);
        // Giving up ends the waiting, not the upload, which stays open until the answer is
        // released.
        QCOMPARE(f.collector.uploadsInFlight(), 1);
        f.endpoint.release(200);
        QTRY_COMPARE(f.collector.uploadsInFlight(), 0);
    }
};

QTEST_GUILESS_MAIN(AnalyticsCollectorTest)
#include "tst_analytics_collector.moc"

// The Calendly provider against the fake Calendly API: the token check, the
// stored profile, the day's listing and what each kind of bad answer leaves.

#include "calendars/calendly/CalendlyManager.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/SharedClock.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Noon of 15 December 2026, two hours ahead of UTC (the test's TZ).
const QDateTime noon(QDate(2026, 12, 15), QTime(12, 0));

struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { noon };
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    CalendlyManager manager { defaults, clock, keychain };

    explicit Fixture(FakeServices& fakes)
    {
        settings::calendlyBaseUrl.write(defaults, fakes.baseUrl(QStringLiteral("calendly")).toString());
        manager.setTimeoutMs(FakeServices::clientTimeoutMs());
        // A retry after a 429 comes at once; the tests of the wait set it back.
        manager.requests().setRetryWaits(20, 20);
    }
    std::optional<QString> storedToken() const
    {
        const auto it
            = backend->items().find({ QLatin1String(KeychainStore::service), QStringLiteral("calendly_pat") });
        return it == backend->items().end() ? std::nullopt : std::optional<QString>(QString::fromUtf8(*it));
    }
};

bool connectWith(Fixture& f, const QString& token)
{
    f.manager.connectAccount(token);
    return QTest::qWaitFor([&f] { return !f.manager.isVerifying(); }, quorent_test::waitDeadlineMs);
}

// Exactly one answer, never before the call returns.
QList<GoogleCalendarEvent> fetchDay(CalendlyManager& manager, const QDateTime& date)
{
    int answers = 0;
    QList<GoogleCalendarEvent> events;
    manager.fetchEvents(date, [&](QList<GoogleCalendarEvent> list) {
        ++answers;
        events = std::move(list);
    });
    if (answers)
        qFatal("fetchEvents answered before returning");
    if (!QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs))
        qFatal("fetchEvents never answered");
    QTest::qWait(20);
    if (answers != 1)
        qFatal("fetchEvents answered more than once");
    return events;
}

// The query names of every listing request, in the order they were sent:
// the fake keeps that order in its record, which a JSON object would lose.
QList<QStringList> listingQueryNames(FakeServices& fakes)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(
        QUrl(fakes.baseUrl(QStringLiteral("calendly")).toString() + QStringLiteral("/__fake/requests"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QString text = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    QList<QStringList> out;
    static const QRegularExpression record(QStringLiteral("\"path\":\"/scheduled_events\",\"query\":\\{([^}]*)\\}"));
    static const QRegularExpression name(QStringLiteral("\"([a-z_]+)\":\""));
    for (auto m = record.globalMatch(text); m.hasNext();) {
        QStringList names;
        for (auto n = name.globalMatch(m.next().captured(1)); n.hasNext();)
            names << n.next().captured(1);
        out << names;
    }
    return out;
}

QJsonObject meeting(const QString& uri, const QString& name, const QString& start, const QString& end)
{
    return QJsonObject { { "uri", uri }, { "name", name }, { "status", "active" }, { "start_time", start },
        { "end_time", end } };
}
} // namespace

class TestCalendly : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, { "calendly" }); }
    void init() { QVERIFY(m_fakes.reset(QStringLiteral("calendly"))); }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void connectToken_data();
    void connectToken();
    void listingQuery_data();
    void listingQuery();
    void parseEvent_data();
    void parseEvent();
    void anyDay();
    void notConnectedSendsNothing();
    void restoreFromKeyring();
    void misbehaviour_data();
    void misbehaviour();
    void retryAfterWait_data();
    void retryAfterWait();
    void retryDroppedOnDisconnect();
    void lateAnswerAfterDisconnect();
};

void TestCalendly::connectToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QJsonObject>("misbehave");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("error");

    QTest::newRow("blank token sends nothing") << QStringLiteral(" \n\t ") << QJsonObject() << 0 << false << QString();
    QTest::newRow("pasted with a line break is trimmed")
        << QStringLiteral("  calendly-pat\n") << QJsonObject() << 1 << true << QString();
    // The service's "invalid credentials" is not shown.
    QTest::newRow("refused token") << QStringLiteral("wrong") << QJsonObject() << 1 << false
                                   << QStringLiteral("Could not connect to Calendly. Check your token.");
    QTest::newRow("missing scopes") << QStringLiteral("calendly-pat")
                                    << QJsonObject { { "mode", "forbidden" },
                                           { "message", "This token lacks required_scopes: scheduled_events:read" } }
                                    << 1 << false << QStringLiteral("Token is missing required scopes.");
    QTest::newRow("html page") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "html" } } << 1 << false
                               << QStringLiteral("Calendly answered with error 502");
    QTest::newRow("refused without a message")
        << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "empty" }, { "status", 401 } } << 1 << false
        << QStringLiteral("Could not connect to Calendly. Check your token.");
    QTest::newRow("profile without email")
        << QStringLiteral("calendly-pat")
        << QJsonObject { { "mode", "missingFields" }, { "fields", QJsonArray { "email" } } } << 1 << false
        << QStringLiteral("Could not connect to Calendly. Check your token.");
    QTest::newRow("connection cut") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "cut" } } << 1 << false
                                    << QStringLiteral("Calendly");
    QTest::newRow("307 to another host") << QStringLiteral("calendly-pat")
                                         << QJsonObject { { "mode", "redirect" }, { "status", 307 } } << 1 << false
                                         << QStringLiteral("Calendly sent us to another address.");
    QTest::newRow("oversized answer") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "huge" } } << 1
                                      << false << QStringLiteral("Calendly sent an answer too large to read.");
    for (const int status : { 301, 302, 308 })
        QTest::addRow("%d to another host", status)
            << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "redirect" }, { "status", status } } << 1
            << false << QStringLiteral("Calendly sent us to another address.");
    QTest::newRow("endless answer") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "endless" } } << 1
                                    << false << QStringLiteral("Calendly sent an answer too large to read.");
    QTest::newRow("stall after the headers") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "stall" } }
                                             << 1 << false << QStringLiteral("Calendly");
    QTest::newRow("invalid UTF-8") << QStringLiteral("calendly-pat") << QJsonObject { { "mode", "invalidUtf8" } } << 1
                                   << false << QStringLiteral("Calendly");
}

void TestCalendly::connectToken()
{
    QFETCH(QString, token);
    QFETCH(QJsonObject, misbehave);
    QFETCH(int, requests);
    QFETCH(bool, connected);
    QFETCH(QString, error);
    Fixture f(m_fakes);
    if (!misbehave.isEmpty())
        QVERIFY(!m_fakes.misbehave(QStringLiteral("calendly"), misbehave).isEmpty());
    QSignalSpy changed(&f.manager, &CalendlyManager::stateChanged);
    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs(misbehave));

    HostileWatch watch;
    f.manager.connectAccount(token);
    if (requests == 0) {
        QVERIFY(!f.manager.isVerifying());
        QCOMPARE(changed.size(), 0);
    } else {
        QVERIFY(f.manager.isVerifying());
        QVERIFY(QTest::qWaitFor([&f] { return !f.manager.isVerifying(); }, quorent_test::waitDeadlineMs));
    }
    watch.stop();
    QUORENT_VERIFY_HOSTILE_WATCH(watch);
    QVERIFY(QTest::qWaitFor(
        [&] { return m_fakes.requests(QStringLiteral("calendly")).size() >= requests; }, quorent_test::waitDeadlineMs));

    const QJsonArray sent = m_fakes.requests(QStringLiteral("calendly"));
    QCOMPARE(sent.isEmpty() ? 0 : 1, requests);
    if (requests) {
        const QJsonObject first = sent.first().toObject();
        QCOMPARE(first.value("path").toString(), QStringLiteral("/users/me"));
        QCOMPARE(first.value("headers").toObject().value("authorization").toString(),
            QStringLiteral("Bearer ") + token.trimmed());
    }
    QCOMPARE(f.manager.isConnected(), connected);
    if (connected) {
        QCOMPARE(f.storedToken(), std::optional<QString>(token.trimmed()));
        QCOMPARE(f.manager.userName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        QCOMPARE(f.manager.userEmail(), std::optional<QString>(QStringLiteral("ada@example.com")));
        QCOMPARE(f.defaults.string(settings::calendlyUserUri.key()),
            std::optional<QString>(QStringLiteral("https://api.calendly.com/users/AAAA")));
        QVERIFY(!f.manager.verifyError());
        // Connecting fetches today at once.
        QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    } else {
        QVERIFY(!f.storedToken());
        QVERIFY(!f.defaults.contains(settings::calendlyUserUri.key()));
        QVERIFY(!f.defaults.contains(settings::calendlyUserName.key()));
    }
    if (error.isEmpty())
        QVERIFY(!f.manager.verifyError());
    else
        QVERIFY2(f.manager.verifyError() && f.manager.verifyError()->contains(error)
                && !f.manager.verifyError()->contains(QStringLiteral("credentials")),
            qPrintable(f.manager.verifyError().value_or(QStringLiteral("<none>"))));
    // A redirect elsewhere took nothing there.
    QCOMPARE(m_fakes.trapRequests(QStringLiteral("calendly")), QJsonArray());
}

// The listing names the user alone: Calendly refuses "organization" to a
// member without admin rights, and "user" alone lists one's own meetings in
// every organization. The organization stays stored all the same.
void TestCalendly::listingQuery_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("withOrganization");
    QTest::addRow("member of an organization") << "user" << true;
    QTest::addRow("admin of an organization") << "admin" << true;
    QTest::addRow("no organization, an earlier one forgotten") << "user" << false;
}

void TestCalendly::listingQuery()
{
    QFETCH(QString, role);
    QFETCH(bool, withOrganization);
    QVERIFY(m_fakes.setState(QStringLiteral("calendly"), QJsonObject { { "role", role } }, true));
    Fixture f(m_fakes);
    // Left by an earlier account: never sent for this one.
    f.defaults.set(settings::calendlyOrgUri.key(), QStringLiteral("https://api.calendly.com/organizations/OLD"));
    // A user in no organization (the published description always names one).
    if (!withOrganization)
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("calendly"),
                         QJsonObject { { "mode", "missingFields" }, { "path", "/users/me" },
                             { "fields", QJsonArray { "current_organization" } } })
                     .isEmpty());
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));
    QVERIFY(f.manager.isConnected());
    QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    QCOMPARE(f.manager.todaysEvents().first().summary, std::optional<QString>(QStringLiteral("Intro call")));

    const QList<QStringList> sent = listingQueryNames(m_fakes);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), QStringList({ "user", "min_start_time", "max_start_time", "status", "count", "sort" }));
    const QJsonArray requests = m_fakes.requests(QStringLiteral("calendly"));
    const QJsonObject query = requests.last().toObject().value("query").toObject();
    QCOMPARE(query.value("user").toString(), QStringLiteral("https://api.calendly.com/users/AAAA"));
    // Local midnight, two hours ahead of UTC, written in UTC.
    QCOMPARE(query.value("min_start_time").toString(), QStringLiteral("2026-12-14T22:00:00Z"));
    QCOMPARE(query.value("max_start_time").toString(), QStringLiteral("2026-12-15T22:00:00Z"));
    QCOMPARE(query.value("status").toString(), QStringLiteral("active"));
    QCOMPARE(query.value("count").toString(), QStringLiteral("100"));
    QCOMPARE(query.value("sort").toString(), QStringLiteral("start_time:asc"));
    QCOMPARE(requests.last().toObject().value("headers").toObject().value("authorization").toString(),
        QStringLiteral("Bearer calendly-pat"));
    QCOMPARE(settings::calendlyOrgUri.stored(f.defaults),
        withOrganization ? std::optional<QString>(QStringLiteral("https://api.calendly.com/organizations/OOOO"))
                         : std::nullopt);
}

void TestCalendly::parseEvent_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDateTime>("start");

    const QString uri = QStringLiteral("https://api.calendly.com/scheduled_events/EEE1");
    const QString end = QStringLiteral("2026-12-15T14:30:00Z");
    const QDateTime two(QDate(2026, 12, 15), QTime(14, 0), Qt::UTC);
    QTest::newRow("six-digit fraction") << meeting(uri, "Intro", "2026-12-15T14:00:00.000000Z", end)
                                        << QStringLiteral("calendly-EEE1") << two;
    QTest::newRow("no fraction") << meeting(uri, "Intro", "2026-12-15T14:00:00Z", end)
                                 << QStringLiteral("calendly-EEE1") << two;
    QTest::newRow("numeric offset") << meeting(uri, "Intro", "2026-12-15T16:00:00+02:00", end)
                                    << QStringLiteral("calendly-EEE1") << two;
    QTest::newRow("uri ending in a slash uses the last non-empty part")
        << meeting(uri + "/", "Intro", "2026-12-15T14:00:00Z", end) << QStringLiteral("calendly-EEE1") << two;
    QTest::newRow("uri without a slash") << meeting("EEE2", "Intro", "2026-12-15T14:00:00Z", end)
                                         << QStringLiteral("calendly-EEE2") << two;
    QTest::newRow("uri of slashes only is skipped")
        << meeting("///", "Intro", "2026-12-15T14:00:00Z", end) << QString() << QDateTime();
    QTest::newRow("no name is skipped") << QJsonObject { { "uri", uri }, { "start_time", "2026-12-15T14:00:00Z" },
        { "end_time", end } } << QString()
                                        << QDateTime();
    QTest::newRow("time without zone is skipped")
        << meeting(uri, "Intro", "2026-12-15T14:00:00", end) << QString() << QDateTime();
    QTest::newRow("name of the wrong type is skipped") << QJsonObject { { "uri", uri }, { "name", 12345 },
        { "start_time", "2026-12-15T14:00:00Z" }, { "end_time", end } }
                                                       << QString() << QDateTime();
}

void TestCalendly::parseEvent()
{
    QFETCH(QJsonObject, event);
    QFETCH(QString, id);
    QFETCH(QDateTime, start);
    const auto record = CalendlyManager::parseEvent(event);
    QCOMPARE(record.has_value(), !id.isEmpty());
    if (!record)
        return;
    QCOMPARE(record->id, id);
    QCOMPARE(record->start, start);
    QCOMPARE(record->end, QDateTime(QDate(2026, 12, 15), QTime(14, 30), Qt::UTC));
    QCOMPARE(record->calendarId, QStringLiteral("calendly"));
    QCOMPARE(record->calendarName, std::optional<QString>(QStringLiteral("Calendly")));
    QCOMPARE(record->calendarColor, std::optional<QString>(QStringLiteral("#0069FF")));
}

void TestCalendly::anyDay()
{
    Fixture f(m_fakes);
    QJsonArray events { meeting("https://api.calendly.com/scheduled_events/TODAY/", "Today", "2026-12-15T09:00:00Z",
                            "2026-12-15T09:30:00Z"),
        meeting("https://api.calendly.com/scheduled_events/TOMORROW/", "Tomorrow", "2026-12-16T09:00:00.123456Z",
            "2026-12-16T09:30:00Z") };
    QVERIFY(m_fakes.setState(QStringLiteral("calendly"), QJsonObject { { "events", events } }, true));
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));

    const QList<GoogleCalendarEvent> tomorrow = fetchDay(f.manager, QDateTime(QDate(2026, 12, 16), QTime(23, 30)));
    QCOMPARE(tomorrow.size(), 1);
    QCOMPARE(tomorrow.first().id, QStringLiteral("calendly-TOMORROW"));
    QCOMPARE(tomorrow.first().summary, std::optional<QString>(QStringLiteral("Tomorrow")));
    const QList<GoogleCalendarEvent> today = fetchDay(f.manager, QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    QCOMPARE(today.size(), 1);
    QCOMPARE(today.first().id, QStringLiteral("calendly-TODAY"));
    // The one-day fetch leaves today's list to its own refresh.
    QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    QCOMPARE(f.manager.todaysEvents().first().id, QStringLiteral("calendly-TODAY"));
}

void TestCalendly::notConnectedSendsNothing()
{
    Fixture f(m_fakes);
    QVERIFY(fetchDay(f.manager, noon).isEmpty());
    f.manager.fetchTodaysEvents();
    QTest::qWait(50);
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QVERIFY(!f.manager.fetchError());
    QCOMPARE(m_fakes.requests(QStringLiteral("calendly")).size(), 0);
}

void TestCalendly::restoreFromKeyring()
{
    Fixture f(m_fakes);
    f.keychain.saveString(QLatin1String(KeychainStore::service), QStringLiteral("calendly_pat"), "calendly-pat");
    f.defaults.set(settings::calendlyUserUri.key(), QStringLiteral("https://api.calendly.com/users/AAAA"));
    f.defaults.set(settings::calendlyUserName.key(), QStringLiteral("Ada Lovelace"));
    f.defaults.set(settings::calendlyOrgUri.key(), QStringLiteral("https://api.calendly.com/organizations/OOOO"));
    f.manager.restore();
    QVERIFY(f.manager.isConnected());
    QCOMPARE(f.manager.userName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
    QVERIFY(!f.manager.userEmail());
    QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    // A member's stored organization is kept, never sent.
    QCOMPARE(listingQueryNames(m_fakes).value(0).contains("organization"), false);
}

void TestCalendly::misbehaviour_data()
{
    QTest::addColumn<QJsonObject>("how");
    // A part of the message the card shows; empty: no message.
    QTest::addColumn<QString>("message");
    // Today's list afterwards.
    QTest::addColumn<int>("todays");

    const auto mode = [](const char* name) {
        return QJsonObject { { "mode", name }, { "path", "/scheduled_events" } };
    };
    QTest::newRow("html page") << mode("html") << QStringLiteral("answered with error 502") << 1;
    QTest::newRow("empty body") << mode("empty") << QStringLiteral("could not be read") << 1;
    QTest::newRow("wrong types") << mode("wrongTypes") << QStringLiteral("could not be read") << 1;
    QTest::newRow("missing fields") << mode("missingFields") << QStringLiteral("could not be read") << 1;
    QTest::newRow("10,000 items are cut to the page") << mode("bigList") << QString() << 100;
    QJsonObject slow = mode("slow");
    slow.insert("delayMs", 20000);
    QTest::newRow("slow answer") << slow << QStringLiteral("did not answer in time") << 1;
    QTest::newRow("cut connection") << mode("cut") << QStringLiteral("broke off") << 1;
    QTest::newRow("401") << mode("unauthorized") << QStringLiteral("no longer accepts the sign-in") << 1;
    QTest::newRow("403") << mode("forbidden") << QStringLiteral("refused access") << 1;
    QTest::newRow("404") << mode("notFound") << QStringLiteral("could not find") << 1;
    QJsonObject rateLimited = mode("rateLimited");
    // The one retry is refused too.
    rateLimited.insert("times", 2);
    QTest::newRow("429 with Retry-After, twice") << rateLimited << QStringLiteral("Try again in 2 second") << 1;
    QTest::newRow("500") << mode("serverError") << QStringLiteral("answered with error 500") << 1;
    for (const int status : { 301, 302, 307, 308 }) {
        QJsonObject redirect = mode("redirect");
        redirect.insert("status", status);
        QTest::addRow("%d to another host", status) << redirect << QStringLiteral("sent us to another address") << 1;
    }
    QTest::newRow("oversized answer") << mode("huge") << QStringLiteral("too large to read") << 1;
    QTest::newRow("endless answer") << mode("endless") << QStringLiteral("too large to read") << 1;
    QTest::newRow("stall after the headers") << mode("stall") << QStringLiteral("did not answer in time") << 1;
    QTest::newRow("invalid UTF-8") << mode("invalidUtf8") << QStringLiteral("could not be read") << 1;
    QJsonObject noStatusLine = mode("malformed");
    noStatusLine.insert("form", "garbageStatus");
    QTest::newRow("bytes where the status line belongs") << noStatusLine << QStringLiteral("could not be read") << 1;
    QJsonObject badChunk = mode("malformed");
    badChunk.insert("form", "badChunk");
    QTest::newRow("a chunk size that is no number") << badChunk << QStringLiteral("could not be read") << 1;
}

void TestCalendly::misbehaviour()
{
    QFETCH(QJsonObject, how);
    QFETCH(QString, message);
    QFETCH(int, todays);
    Fixture f(m_fakes);
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));
    QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    const QVariantMap storedBefore { { "uri", f.defaults.value(settings::calendlyUserUri.key()) },
        { "name", f.defaults.value(settings::calendlyUserName.key()) } };

    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs(how));
    QVERIFY(!m_fakes.misbehave(QStringLiteral("calendly"), how).isEmpty());
    QSignalSpy changed(&f.manager, &CalendlyManager::stateChanged);
    QSignalSpy listChanged(&f.manager, &CalendarProvider::todaysEventsChanged);
    QElapsedTimer call;
    call.start();
    HostileWatch watch;
    f.manager.fetchTodaysEvents();
    // Nothing waits for the network on the caller's thread.
    QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
    QVERIFY(
        QTest::qWaitFor([&] { return !changed.isEmpty() || !listChanged.isEmpty(); }, quorent_test::waitDeadlineMs));
    watch.stop();
    // Reading 10,000 events is the client's own work; the watch is for what a broken answer costs.
    if (how.value("mode") != QLatin1String("bigList"))
        QUORENT_VERIFY_HOSTILE_WATCH(watch);

    if (message.isEmpty())
        QVERIFY(!f.manager.fetchError());
    else
        QVERIFY2(f.manager.fetchError() && f.manager.fetchError()->contains(message),
            qPrintable(f.manager.fetchError().value_or(QStringLiteral("<none>"))));
    QCOMPARE(f.manager.todaysEvents().size(), todays);
    // The token never went to another host.
    QCOMPARE(m_fakes.trapRequests(QStringLiteral("calendly")), QJsonArray());
    // Nothing stored is lost, and the account stays.
    QVERIFY(f.manager.isConnected());
    QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("calendly-pat")));
    QCOMPARE(f.defaults.value(settings::calendlyUserUri.key()), storedBefore.value("uri"));
    QCOMPARE(f.defaults.value(settings::calendlyUserName.key()), storedBefore.value("name"));

    // The next good answer clears the message.
    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs());
    QVERIFY(m_fakes.reset(QStringLiteral("calendly")));
    f.manager.fetchTodaysEvents();
    QVERIFY(QTest::qWaitFor([&f] { return !f.manager.fetchError() && f.manager.todaysEvents().size() == 1; },
        quorent_test::waitDeadlineMs));
}

void TestCalendly::retryAfterWait_data()
{
    QTest::addColumn<QJsonObject>("how");
    QTest::addColumn<int>("waitMs");
    // What fetchError() says while the request waits.
    QTest::addColumn<QString>("busy");
    // What it says once the retry answered; empty: nothing.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("todays");

    const QJsonObject listing { { "path", "/scheduled_events" } };
    const auto with = &FakeServices::with;
    QTest::newRow("429 with Retry-After 2, then success")
        << with(listing, { { "mode", "rateLimited" } }) << 2000
        << QStringLiteral("Calendly is busy. Trying again in 2 second") << QString() << 1;
    QTest::newRow("503 with Retry-After 3, then success")
        << with(listing, { { "mode", "unavailable" }, { "retryAfter", 3 } }) << 3000
        << QStringLiteral("Calendly is busy. Trying again in 3 second") << QString() << 1;
    QTest::newRow("429 twice: the retry's failure shows")
        << with(listing, { { "mode", "rateLimited" }, { "times", 2 } }) << 2000
        << QStringLiteral("Calendly is busy. Trying again in 2 second")
        << QStringLiteral("Calendly is busy. Try again in 2 second") << 0;
    // A 503 with a wait is told as one, not as a server error.
    QTest::newRow("503 with Retry-After 3 twice")
        << with(listing, { { "mode", "unavailable" }, { "retryAfter", 3 }, { "times", 2 } }) << 3000
        << QStringLiteral("Calendly is busy. Trying again in 3 second")
        << QStringLiteral("Calendly is busy. Try again in 3 second") << 0;
}

void TestCalendly::retryAfterWait()
{
    QFETCH(QJsonObject, how);
    QFETCH(int, waitMs);
    QFETCH(QString, busy);
    QFETCH(QString, message);
    QFETCH(int, todays);
    Fixture f(m_fakes);
    SharedClock shared(f.clock);
    f.manager.requests().setRetryWaits(60000, 5000);
    QVERIFY(!m_fakes.misbehave(QStringLiteral("calendly"), how).isEmpty());
    QSignalSpy finished(&f.manager, &CalendarProvider::todayFetchFinished);
    const auto listings = [this] {
        int count = 0;
        for (const QJsonValue& r : m_fakes.requests(QStringLiteral("calendly")))
            count += r.toObject().value("path").toString() == QLatin1String("/scheduled_events");
        return count;
    };

    // Connecting fetches today at once.
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));
    QTRY_VERIFY2(f.manager.fetchError() && f.manager.fetchError()->startsWith(busy),
        qPrintable(f.manager.fetchError().value_or(QStringLiteral("<none>"))));
    QCOMPARE(listings(), 1);
    QVERIFY(finished.isEmpty());
    // Not sent again before the wait is over.
    f.clock.advance(waitMs - 1);
    QCOMPARE(f.clock.pendingCount(), 1);
    f.clock.advance(1);
    QCOMPARE(f.clock.pendingCount(), 0);

    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(listings(), 2);
    QCOMPARE(f.manager.todaysEvents().size(), todays);
    if (message.isEmpty())
        QVERIFY2(!f.manager.fetchError(), qPrintable(f.manager.fetchError().value_or(QString())));
    else
        QVERIFY2(f.manager.fetchError() && f.manager.fetchError()->startsWith(message),
            qPrintable(f.manager.fetchError().value_or(QStringLiteral("<none>"))));
    QVERIFY(f.manager.isConnected());
}

// A disconnect ends the wait: the old token is not sent again, the notice
// goes, and a day asked for still gets its one (empty) answer.
void TestCalendly::retryDroppedOnDisconnect()
{
    Fixture f(m_fakes);
    SharedClock shared(f.clock);
    f.manager.requests().setRetryWaits(60000, 5000);
    QVERIFY(!m_fakes
                 .misbehave(QStringLiteral("calendly"),
                     QJsonObject { { "mode", "rateLimited" }, { "path", "/scheduled_events" }, { "times", 2 } })
                 .isEmpty());
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));
    int answers = 0;
    QList<GoogleCalendarEvent> day { GoogleCalendarEvent {} };
    f.manager.fetchEvents(noon.addDays(1), [&](QList<GoogleCalendarEvent> events) {
        ++answers;
        day = std::move(events);
    });
    QTRY_COMPARE(f.clock.pendingCount(), 2);
    QVERIFY(f.manager.fetchError() && f.manager.fetchError()->contains("is busy"));
    QSignalSpy errorChanged(&f.manager, &CalendarProvider::fetchErrorChanged);

    f.manager.disconnectAccount();
    QVERIFY(!f.manager.fetchError());
    QCOMPARE(errorChanged.size(), 1);
    QCOMPARE(f.clock.pendingCount(), 0);
    QTRY_COMPARE(answers, 1);
    QVERIFY(day.isEmpty());
    f.clock.advance(60000);
    QCOMPARE(m_fakes.requests(QStringLiteral("calendly")).size(), 3);
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QVERIFY(!f.manager.fetchError());
}

void TestCalendly::lateAnswerAfterDisconnect()
{
    Fixture f(m_fakes);
    QVERIFY(connectWith(f, QStringLiteral("calendly-pat")));
    QVERIFY(QTest::qWaitFor([&f] { return f.manager.todaysEvents().size() == 1; }, quorent_test::waitDeadlineMs));
    QVERIFY(!m_fakes
                 .misbehave(QStringLiteral("calendly"),
                     QJsonObject {
                         { "mode", "slow" }, { "delayMs", 500 }, { "times", 2 }, { "path", "/scheduled_events" } })
                 .isEmpty());
    f.manager.fetchTodaysEvents();
    int answers = 0;
    QList<GoogleCalendarEvent> day { GoogleCalendarEvent {} };
    f.manager.fetchEvents(noon, [&](QList<GoogleCalendarEvent> events) {
        ++answers;
        day = std::move(events);
    });
    QTest::qWait(100);
    f.manager.disconnectAccount();
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QVERIFY(!f.storedToken());
    QVERIFY(!f.defaults.contains(settings::calendlyUserUri.key()));
    QVERIFY(!f.defaults.contains(settings::calendlyUserEmail.key()));
    QVERIFY(!f.defaults.contains(settings::calendlyOrgUri.key()));

    QVERIFY(QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs));
    QTest::qWait(100);
    QCOMPARE(answers, 1);
    QVERIFY(day.isEmpty());
    // The late answer for the old account is dropped.
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QVERIFY(!f.manager.isConnected());
}

QTEST_GUILESS_MAIN(TestCalendly)
#include "tst_calendly.moc"

// The Microsoft 365 provider against the fake identity platform and the fake
// Graph: sign-in, calendars, each day's events, the token refresh and what
// each kind of bad answer leaves.

#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/QueuedKeychainBackend.h"
#include "support/SharedClock.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {
// Noon of 15 December 2026, two hours ahead of UTC (the test's TZ).
const QDateTime noon(QDate(2026, 12, 15), QTime(12, 0));
// The service names are the ones handed to QUORENT_START_FAKES in initTestCase; requests, states
// and misbehaviour are addressed by them.
const QString graph = QStringLiteral("msgraph");
const QString signin = QStringLiteral("microsoft-signin");

// One signed-out provider with settings, clock and keyring of its own, pointed at the fakes. The
// members are built in the order declared and destroyed in reverse, so the manager comes after the
// settings, clock and keychain it is given and goes before them.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // Stands at noon until a test advances it, which makes 15 December "today" for the manager.
    ManualClock clock { noon };
    // With `keyringLater`, a keyring that answers on a later turn, as a real one does.
    QueuedKeychainBackend* queued = nullptr;
    // Points at the backend the keychain owns, so that tests can look into it; it must not be
    // deleted here. It has to stay declared after `queued`, which is assigned while this member is
    // initialised: in the other order the nullptr default would overwrite the assignment.
    MemoryKeychainBackend* backend;
    KeychainStore keychain;
    OutlookOAuthManager manager;

    // One "event/type" entry for each recorded event, in the order they came, for example
    // "integration_connected/outlook".
    QStringList usage;

    // Prepares the manager without any account; link() or a sign-in adds one. With `keyringLater`
    // the queued backend takes the place of the one that answers at once.
    explicit Fixture(FakeServices& fakes, bool keyringLater = false)
        : backend(keyringLater ? (queued = new QueuedKeychainBackend) : new MemoryKeychainBackend)
        , keychain(std::unique_ptr<KeychainBackend>(backend))
        , manager(defaults, clock, keychain)
    {
        manager.setUsageRecorder([this](const QString& event, const QMap<QString, QString>& properties) {
            usage << event + "/" + properties.value("type");
        });
        // Both base addresses lead to the fakes and must be written before the first request is
        // made.
        settings::microsoftGraphBaseUrl.write(defaults, fakes.baseUrl(graph).toString());
        settings::microsoftLoginBaseUrl.write(defaults, fakes.baseUrl(signin).toString());
        settings::microsoftClientId.write(defaults, QStringLiteral("quorent-test-client"));
        manager.setTimeoutMs(FakeServices::clientTimeoutMs());
        // A retry after a 429 comes at once; the tests of the wait set it back.
        manager.requests().setRetryWaits(20, 20);
    }
    // Blocking keyring calls from here on; none may be made with a keyring that answers later.
    void countBlockingCalls()
    {
        // With the plain memory backend there is nothing to count, and the call does nothing.
        if (queued)
            queued->strict = true;
    }
    // Zero with the memory backend whatever happened, so a check of it says something just in the
    // tests with the queued keyring.
    int blockingCalls() const { return queued ? queued->blockingCalls : 0; }
    // Looks into the backend's items directly and not through the KeychainStore under test. An
    // account without an entry gives nullopt.
    std::optional<QString> secret(const QString& account) const
    {
        const auto it = backend->items().find({ QLatin1String(KeychainStore::service), account });
        return it == backend->items().end() ? std::nullopt : std::optional<QString>(QString::fromUtf8(*it));
    }
    // An account signed in earlier, as the keyring and settings keep it.
    void link(const QString& id, const QString& access, const QString& refresh = {})
    {
        // The tokens are saved before restore() is called below, so the account is not restored
        // ahead of its secrets.
        keychain.saveString(QLatin1String(KeychainStore::service), "outlook_access_token_" + id, access);
        if (!refresh.isEmpty())
            keychain.saveString(QLatin1String(KeychainStore::service), "outlook_refresh_token_" + id, refresh);
        // With nothing stored yet the bytes do not parse and array() is empty, so the first link
        // starts a list and later ones append to it.
        QJsonArray list = QJsonDocument::fromJson(defaults.data(OutlookOAuthManager::accountsKey)).array();
        list << QJsonObject { { "id", id }, { "email", id + "@example.com" } };
        defaults.set(OutlookOAuthManager::accountsKey, QJsonDocument(list).toJson());
        // Makes the manager read the extended list; a second link() in the same test adds its
        // account this way.
        manager.restore();
    }
};

// Exactly one answer, never before the call returns.
QList<GoogleCalendarEvent> fetchDay(OutlookOAuthManager& manager, const QDateTime& date)
{
    // The function returns a value, so the QVERIFY macros, which return nothing, cannot be used. A
    // broken promise ends the run with qFatal instead.
    int answers = 0;
    QList<GoogleCalendarEvent> events;
    manager.fetchEvents(date, [&](QList<GoogleCalendarEvent> list) {
        ++answers;
        events = std::move(list);
    });
    // An answer from inside the call would reach a caller that is not ready for it, so even the
    // empty one must come on a later turn.
    if (answers)
        qFatal("fetchEvents answered before returning");
    if (!QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs))
        qFatal("fetchEvents never answered");
    // Gives a second, unwanted answer a moment to show up before the count is checked.
    QTest::qWait(20);
    if (answers != 1)
        qFatal("fetchEvents answered more than once");
    return events;
}

// Picks the requests whose path contains the part, in the order the fake lists them.
// "/calendarView" thus counts both the default view and the view of a single calendar.
QJsonArray requestsTo(FakeServices& fakes, const QString& service, const QString& pathPart)
{
    QJsonArray out;
    for (const QJsonValue& r : fakes.requests(service)) {
        if (r.toObject().value("path").toString().contains(pathPart))
            out << r;
    }
    return out;
}

// One event as the Graph fake serves it, with the four fields the provider selects. Start and end
// share the zone.
QJsonObject graphEvent(const QString& id, const QString& subject, const QString& start, const QString& end,
    const QString& zone = QStringLiteral("UTC"))
{
    return QJsonObject { { "id", id }, { "subject", subject },
        { "start", QJsonObject { { "dateTime", start }, { "timeZone", zone } } },
        { "end", QJsonObject { { "dateTime", end }, { "timeZone", zone } } } };
}

// The browser: one page, its redirect not followed (the consent page
// redirects to the loopback address at once).
QNetworkReply* visit(QNetworkAccessManager& browser, const QUrl& url)
{
    QNetworkRequest request(url);
    // With the redirect followed, the Location header that the sign-in tests read from the reply
    // would be gone.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = browser.get(request);
    // The loopback listener runs in this same thread. Waiting in an event loop lets it accept and
    // answer the browser; a blocking wait would hang both.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The reply goes on a later turn of the event loop, so a caller must read what it needs before
    // it waits again.
    reply->deleteLater();
    return reply;
}

// Waits for an exact number of events. A size of 0 would be met at once by the empty list, so an
// empty answer cannot be awaited with it.
bool waitForRefresh(OutlookOAuthManager& manager, int size)
{
    return QTest::qWaitFor([&] { return manager.todaysEvents().size() == size; }, quorent_test::waitDeadlineMs);
}
} // namespace

// The fakes are started once and set back before every test function and data row, so what one row
// makes them do does not reach the next. A test links an account or signs in through a Fixture,
// arranges the fakes' state or misbehaviour, lets the manager run, and compares both the manager's
// state and the requests the fakes received.
class TestOutlook : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, { "microsoft-signin", "msgraph" }); }
    void init()
    {
        // Drops the state, the misbehaviour and the request list of the run before; the tests
        // count requests from zero.
        QVERIFY(m_fakes.reset(graph));
        QVERIFY(m_fakes.reset(signin));
    }
    // Runs after each row, so a request the fakes object to fails the row that made it, even where
    // its own checks passed.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void parseDateTime_data();
    void parseDateTime();
    void defaultCalendarView();
    void chosenCalendars();
    void anyDayAndNoAccount();
    void calendarListKeepsCache_data();
    void calendarListKeepsCache();
    void retryAfter401_data();
    void retryAfter401();
    void misbehaviour_data();
    void misbehaviour();
    void retryAfterWait_data();
    void retryAfterWait();
    void retryOfAGoneAccountIsDropped();
    void signIn();
    void signInAskedToWait_data();
    void signInAskedToWait();
    void signInWithoutClientId();
    void disconnect();
};

// The rows with a valid time all mean the same instant or one 123 ms later, each written in
// another way. The rest must be skipped rather than guessed at.
void TestOutlook::parseDateTime_data()
{
    QTest::addColumn<QJsonObject>("value");
    // An invalid QDateTime means that the parser should return nothing.
    QTest::addColumn<QDateTime>("expected");

    // A null zone leaves the timeZone member out altogether.
    const auto at = [](const char* text, const char* zone) {
        QJsonObject o { { "dateTime", QString::fromLatin1(text) } };
        if (zone)
            o.insert("timeZone", QString::fromLatin1(zone));
        return o;
    };
    const QDateTime eight(QDate(2026, 12, 15), QTime(8, 0), QTimeZone::utc());
    QTest::newRow("UTC with seven-digit fraction") << at("2026-12-15T08:00:00.0000000", "UTC") << eight;
    // Seven digits are cut to three and not rounded by the rest: .1234567 becomes 123 ms.
    QTest::newRow("fraction kept to the millisecond")
        << at("2026-12-15T08:00:00.1234567", "UTC") << eight.addMSecs(123);
    QTest::newRow("no seconds") << at("2026-12-15T08:00", "UTC") << eight;
    // Berlin is one hour ahead of UTC in December, so 09:00 there is 08:00 UTC.
    QTest::newRow("IANA zone") << at("2026-12-15T09:00:00.0000000", "Europe/Berlin") << eight;
    QTest::newRow("Windows zone") << at("2026-12-15T09:00:00.0000000", "W. Europe Standard Time") << eight;
    // Pacific time is eight hours behind UTC in December, so midnight there is 08:00 UTC.
    QTest::newRow("Windows zone west of UTC") << at("2026-12-15T00:00:00", "Pacific Standard Time") << eight;
    // The offset in the text decides: 10:00 at +02:00 is 08:00 UTC. Applying the named zone
    // instead would give 18:00 UTC.
    QTest::newRow("own offset wins") << at("2026-12-15T10:00:00+02:00", "Pacific Standard Time") << eight;
    QTest::newRow("Z wins") << at("2026-12-15T08:00:00Z", nullptr) << eight;
    // An unknown zone is not taken for UTC, which would show the event at a wrong hour.
    QTest::newRow("unknown zone skips") << at("2026-12-15T08:00:00.0000000", "Mars/Olympus Mons") << QDateTime();
    QTest::newRow("no zone at all skips") << at("2026-12-15T08:00:00.0000000", nullptr) << QDateTime();
    QTest::newRow("not a date skips") << at("tomorrow at eight", "UTC") << QDateTime();
    // The form is right but 30 February does not exist; it must not roll over into March.
    QTest::newRow("no such day skips") << at("2026-02-30T08:00:00", "UTC") << QDateTime();
    QTest::newRow("dateTime of the wrong type skips")
        << QJsonObject { { "dateTime", 12345 }, { "timeZone", "UTC" } } << QDateTime();
}

void TestOutlook::parseDateTime()
{
    QFETCH(QJsonObject, value);
    QFETCH(QDateTime, expected);
    const auto parsed = OutlookOAuthManager::parseDateTime(value);
    // Having a value and being expected valid must agree, which covers the skipped rows. The times
    // are compared just when there is one, since an empty optional must not be dereferenced.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

// With no calendar chosen, one request goes to the account's default view. Its events carry no
// calendar of their own, so they get the id "outlook-default" and neither name nor colour.
void TestOutlook::defaultCalendarView()
{
    Fixture f(m_fakes);
    f.link("u1", "graph-access-token");
    f.manager.refreshTodaysEvents();
    QVERIFY(waitForRefresh(f.manager, 1));

    const GoogleCalendarEvent event = f.manager.todaysEvents().first();
    // The provider's prefix stands before the Graph id "ev1".
    QCOMPARE(event.id, QStringLiteral("outlook-ev1"));
    QCOMPARE(event.summary, std::optional<QString>(QStringLiteral("Stand-up")));
    QCOMPARE(event.start, QDateTime(QDate(2026, 12, 15), QTime(8, 0), QTimeZone::utc()));
    QCOMPARE(event.end, QDateTime(QDate(2026, 12, 15), QTime(8, 15), QTimeZone::utc()));
    QCOMPARE(event.calendarId, QStringLiteral("outlook-default"));
    QVERIFY(!event.calendarName);
    QVERIFY(!event.calendarColor);

    const QJsonArray sent = m_fakes.requests(graph);
    // One request for the whole refresh: the calendar list is not fetched on the way.
    QCOMPARE(sent.size(), 1);
    const QJsonObject request = sent.first().toObject();
    QCOMPARE(request.value("path").toString(), QStringLiteral("/v1.0/me/calendarView"));
    const QJsonObject query = request.value("query").toObject();
    // Local midnight to midnight, two hours ahead of UTC, written in UTC.
    QCOMPARE(query.value("startDateTime").toString(), QStringLiteral("2026-12-14T22:00:00Z"));
    QCOMPARE(query.value("endDateTime").toString(), QStringLiteral("2026-12-15T22:00:00Z"));
    QCOMPARE(query.value("$top").toString(), QStringLiteral("50"));
    QCOMPARE(query.value("$select").toString(), QStringLiteral("id,subject,start,end"));
    // Asks for the times in UTC, whatever zone the mailbox has.
    QCOMPARE(
        request.value("headers").toObject().value("prefer").toString(), QStringLiteral("outlook.timezone=\"UTC\""));
    QVERIFY(!f.manager.fetchError());
}

// Three chosen calendars are asked one by one and their events merged. The rows cover an id that
// needs escaping, an event present in two calendars and a calendar missing from the list.
void TestOutlook::chosenCalendars()
{
    Fixture f(m_fakes);
    // Each of ?, # and / would end or split the path if it went into the address unescaped.
    const QString odd = QStringLiteral("odd?#/id");
    QJsonObject state = m_fakes.state(graph);
    // Keeps the fake's own first calendar, cal1, and adds two. cal3 comes without a colour and is
    // not chosen later.
    state.insert("calendars",
        QJsonArray { state.value("calendars").toArray().first(),
            QJsonObject { { "id", odd }, { "name", "Team" }, { "hexColor", "" }, { "isDefaultCalendar", false } },
            QJsonObject { { "id", "cal3" }, { "name", "Unchosen" } } });
    QJsonObject events = state.value("events").toObject();
    // ev2 starts before the Stand-up, so the merged list must be ordered by time. ev1 appears here
    // as well as in cal1.
    events.insert(odd,
        QJsonArray { graphEvent("ev2", "Review", "2026-12-15T07:00:00.0000000", "2026-12-15T07:30:00.0000000"),
            graphEvent("ev1", "Stand-up", "2026-12-15T08:00:00.0000000", "2026-12-15T08:15:00.0000000") });
    // cal9 has an event but is not in the calendar list, like a calendar chosen once and gone
    // since.
    events.insert("cal9", QJsonArray { graphEvent("ev9", "Elsewhere", "2026-12-15T10:00:00", "2026-12-15T11:00:00") });
    state.insert("events", events);
    QVERIFY(m_fakes.setState(graph, state));
    f.link("u1", "graph-access-token");
    QCOMPARE(f.manager.accounts().size(), 1);

    QList<QList<OutlookCalendar>> lists;
    // Fetched before the events, because the names and colours come from the cached list.
    f.manager.fetchCalendars(f.manager.accounts().first(), [&lists](QList<OutlookCalendar> l) { lists << l; });
    QVERIFY(QTest::qWaitFor([&lists] { return !lists.isEmpty(); }, quorent_test::waitDeadlineMs));
    QCOMPARE(lists.first().size(), 3);
    QCOMPARE(f.manager.cachedCalendars("u1"), lists.first());
    // An empty colour stays an empty string, which is not the same as having no colour.
    QCOMPARE(lists.first().at(1).hexColor, std::optional<QString>(QString()));

    // Chosen: two listed calendars and one the list no longer has.
    f.manager.setSelectedCalendarIDs({ "cal1", odd, "cal9" }, "u1");
    const QList<GoogleCalendarEvent> day = fetchDay(f.manager, noon);
    // Each entry reads id@calendar@name@colour, with "-" for a value that is missing. A trailing
    // "@" with nothing behind it is an empty colour.
    QStringList seen;
    for (const GoogleCalendarEvent& e : day)
        seen << e.id + "@" + e.calendarId + "@" + e.calendarName.value_or("-") + "@" + e.calendarColor.value_or("-");
    // Ordered by start: ev2 at 07:00, the Stand-up at 08:00 once for each of its calendars, ev9 at
    // 10:00. The shared event is not merged, and ev9 shows without name and colour.
    QCOMPARE(seen,
        QStringList({ "outlook-ev2@" + odd + "@Team@", "outlook-ev1@cal1@Calendar@#2d7d9a",
            "outlook-ev1@" + odd + "@Team@", "outlook-ev9@cal9@-@-" }));
    // The odd id went out as one escaped path segment.
    QCOMPARE(requestsTo(m_fakes, graph, "/calendarView").size(), 3);
    QCOMPARE(requestsTo(m_fakes, graph, "/me/calendars/odd%3F%23%2Fid/calendarView").size(), 1);
}

// Without an account the answer is empty and no request leaves. With one, any day can be asked
// for, and that does not disturb today's list.
void TestOutlook::anyDayAndNoAccount()
{
    Fixture f(m_fakes);
    // The empty answer must still come on a later turn; fetchDay ends the run otherwise.
    QVERIFY(fetchDay(f.manager, noon).isEmpty());
    f.manager.refreshTodaysEvents();
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QCOMPARE(m_fakes.requests(graph).size(), 0);

    f.link("u1", "graph-access-token");
    // A minute before midnight still means the whole of 17 December. In UTC, two hours behind,
    // that day runs from 22:00 on the 16th to 22:00 on the 17th.
    QCOMPARE(fetchDay(f.manager, QDateTime(QDate(2026, 12, 17), QTime(23, 59))).size(), 1);
    const QJsonObject query = m_fakes.requests(graph).last().toObject().value("query").toObject();
    QCOMPARE(query.value("startDateTime").toString(), QStringLiteral("2026-12-16T22:00:00Z"));
    QCOMPARE(query.value("endDateTime").toString(), QStringLiteral("2026-12-17T22:00:00Z"));
    // The one-day fetch leaves today's list alone.
    QVERIFY(f.manager.todaysEvents().isEmpty());
}

void TestOutlook::calendarListKeepsCache_data()
{
    QTest::addColumn<QString>("mode");
    for (const char* mode : { "html", "empty", "wrongTypes", "missingFields", "cut", "unauthorized", "forbidden",
             "notFound", "rateLimited", "serverError" })
        QTest::newRow(mode) << QString::fromLatin1(mode);
}

// A failed calendar list answers with an empty list, once, and leaves the cached calendars as they
// were.
void TestOutlook::calendarListKeepsCache()
{
    QFETCH(QString, mode);
    Fixture f(m_fakes);
    f.link("u1", "graph-access-token");
    const QList<OutlookCalendar> before { OutlookCalendar { "old", "Kept", QStringLiteral("#123456"), true } };
    // Put into the cache directly, with an id the fake does not serve, so a list from the fake
    // could not be mistaken for it.
    f.manager.cacheCalendars(before, "u1");
    // A rate limit holds for the one retry too.
    QVERIFY(!m_fakes
                 .misbehave(graph,
                     QJsonObject { { "mode", mode }, { "path", "/v1.0/me/calendars" },
                         { "times", mode == QLatin1String("rateLimited") ? 2 : 1 } })
                 .isEmpty());
    int answers = 0;
    // Starts filled, so that finding it empty later proves that the callback delivered an empty
    // list.
    QList<OutlookCalendar> got { before };
    f.manager.fetchCalendars(f.manager.accounts().first(), [&](QList<OutlookCalendar> list) {
        ++answers;
        got = list;
    });
    QVERIFY(QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs));
    // Leaves time for a second answer, which would raise the count above one.
    QTest::qWait(20);
    QCOMPARE(answers, 1);
    QVERIFY(got.isEmpty());
    QCOMPARE(f.manager.cachedCalendars("u1"), before);
}

void TestOutlook::retryAfter401_data()
{
    QTest::addColumn<QString>("refreshToken");
    // How many calls of the calendar view the fake refuses with 401 before it serves them.
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("graphRequests");
    QTest::addColumn<int>("tokenRequests");
    QTest::addColumn<int>("events");
    // How the token endpoint misbehaves; empty: it does not.
    QTest::addColumn<QJsonObject>("tokenAnswer");
    // Each case also with a keyring that answers on a later turn: the whole
    // chain, refresh included, goes on without waiting for it.
    QTest::addColumn<bool>("keyringLater");

    // Doubles the table: every case runs once with each keyring, told apart by the end of its
    // name.
    for (const bool later : { false, true }) {
        const char* keyring = later ? ", keyring answers later" : "";
        // The first request is refused, one refresh follows, and the second request brings the
        // event: two Graph requests, one token request.
        QTest::addRow("refreshed token is used once%s", keyring)
            << QStringLiteral("rt-1") << 1 << 2 << 1 << 1 << QJsonObject() << later;
        // Five refusals are ready but two are used up: after the one refresh and repeat the
        // provider gives up.
        QTest::addRow("a service that keeps refusing is asked twice only%s", keyring)
            << QStringLiteral("rt-1") << 5 << 2 << 1 << 0 << QJsonObject() << later;
        // With nothing to refresh with, neither a token request nor a second Graph request is
        // made.
        QTest::addRow("no refresh token, no repeat%s", keyring)
            << QString() << 1 << 1 << 0 << 0 << QJsonObject() << later;
        // The test lists rt-1 alone at the token endpoint, so this token is turned down and the
        // events are not asked for again.
        QTest::addRow("refresh token refused%s", keyring)
            << QStringLiteral("rt-unknown") << 1 << 1 << 1 << 0 << QJsonObject() << later;
        // A 307 would repeat the form, refresh token and all, at the other host.
        QTest::addRow("refresh sent to another host%s", keyring)
            << QStringLiteral("rt-1") << 1 << 1 << 1 << 0
            << QJsonObject { { "mode", "redirect" }, { "status", 307 }, { "path", "/common/oauth2/v2.0/token" } }
            << later;
        QTest::addRow("oversized refresh answer%s", keyring)
            << QStringLiteral("rt-1") << 1 << 1 << 1 << 0
            << QJsonObject { { "mode", "huge" }, { "path", "/common/oauth2/v2.0/token" } } << later;
        // The other redirect codes must not be followed either, whether or not they would repeat
        // the form.
        for (const int status : { 301, 302, 308 })
            QTest::addRow("refresh %d to another host%s", status, keyring)
                << QStringLiteral("rt-1") << 1 << 1 << 1 << 0
                << QJsonObject { { "mode", "redirect" }, { "status", status }, { "path", "/common/oauth2/v2.0/token" } }
                << later;
        for (const char* mode : { "endless", "stall", "invalidUtf8" })
            QTest::addRow("refresh answer: %s%s", mode, keyring)
                << QStringLiteral("rt-1") << 1 << 1 << 1 << 0
                << QJsonObject { { "mode", mode }, { "path", "/common/oauth2/v2.0/token" } } << later;
    }
}

// Follows one refused refresh to its end, then compares the number of requests, the form sent to
// the token endpoint, the message and the stored token.
void TestOutlook::retryAfter401()
{
    QFETCH(QString, refreshToken);
    QFETCH(int, refusals);
    QFETCH(int, graphRequests);
    QFETCH(int, tokenRequests);
    QFETCH(int, events);
    QFETCH(QJsonObject, tokenAnswer);
    QFETCH(bool, keyringLater);
    Fixture f(m_fakes, keyringLater);
    QVERIFY(m_fakes.setState(signin, QJsonObject { { "refreshTokens", QJsonArray { "rt-1" } } }, true));
    if (!tokenAnswer.isEmpty())
        QVERIFY(!m_fakes.misbehave(signin, tokenAnswer).isEmpty());
    // Names the sign-in fake as issuer, so that Graph takes the tokens it hands out on a refresh.
    QVERIFY(m_fakes.setState(graph, QJsonObject { { "issuer", m_fakes.baseUrl(signin).toString() } }, true));
    // Must come before countBlockingCalls(), because saving the tokens here is itself a blocking
    // call.
    f.link("u1", "graph-access-token", refreshToken);
    QVERIFY(
        !m_fakes
             .misbehave(graph,
                 QJsonObject { { "mode", "unauthorized" }, { "path", "/v1.0/me/calendarView" }, { "times", refusals } })
             .isEmpty());

    // The time limit depends on how the token endpoint misbehaves.
    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs(tokenAnswer));
    HostileWatch watch;
    f.countBlockingCalls();
    f.manager.refreshTodaysEvents();
    // Ends at the first sign of an outcome, an error or a filled list, so the same wait serves
    // both kinds of row.
    QVERIFY(QTest::qWaitFor(
        [&] { return f.manager.fetchError() || !f.manager.todaysEvents().isEmpty(); }, quorent_test::waitDeadlineMs));
    watch.stop();
    QUORENT_VERIFY_HOSTILE_WATCH(watch);
    // A further request would come now; the counts below would miss it without this pause.
    QTest::qWait(100);
    QCOMPARE(f.manager.todaysEvents().size(), events);
    QCOMPARE(requestsTo(m_fakes, graph, "/calendarView").size(), graphRequests);
    const QJsonArray tokens = requestsTo(m_fakes, signin, "/token");
    QCOMPARE(tokens.size(), tokenRequests);
    // The form is looked at just where one was sent, as first() needs an element.
    if (tokenRequests) {
        const QJsonObject form = tokens.first().toObject().value("body").toObject();
        QCOMPARE(form.value("grant_type").toString(), QStringLiteral("refresh_token"));
        QCOMPARE(form.value("refresh_token").toString(), refreshToken);
        QCOMPARE(form.value("client_id").toString(), QStringLiteral("quorent-test-client"));
        QCOMPARE(form.value("scope").toString(), QStringLiteral("Calendars.Read User.Read offline_access"));
    }
    if (events) {
        QVERIFY(!f.manager.fetchError());
        // The refreshed token has taken the place of the refused one in the keyring.
        QVERIFY(f.secret("outlook_access_token_u1") != std::optional<QString>("graph-access-token"));
    } else {
        QVERIFY(f.manager.fetchError());
        // One message covers each way a refresh can fail: the user has to sign in again.
        QVERIFY2(
            f.manager.fetchError()->contains("no longer accepts the sign-in"), qPrintable(*f.manager.fetchError()));
    }
    QCOMPARE(f.blockingCalls(), 0);
    // Nothing arrived at the other host that the redirect rows point to.
    QCOMPARE(m_fakes.trapRequests(signin), QJsonArray());
}

void TestOutlook::misbehaviour_data()
{
    QTest::addColumn<QJsonObject>("how");
    QTest::addColumn<QString>("message");
    // The size of today's list afterwards. 1 means that the event fetched before the failure is
    // still shown.
    QTest::addColumn<int>("todays");

    const auto mode = [](const char* name) {
        return QJsonObject { { "mode", name }, { "path", "/v1.0/me/calendarView" } };
    };
    QTest::newRow("html page") << mode("html") << QStringLiteral("answered with error 502") << 1;
    QTest::newRow("empty body") << mode("empty") << QStringLiteral("could not be read") << 1;
    QTest::newRow("wrong types") << mode("wrongTypes") << QStringLiteral("could not be read") << 1;
    QTest::newRow("missing fields") << mode("missingFields") << QStringLiteral("could not be read") << 1;
    // The fake ignores the page size and sends 10,000 events; the provider keeps 50, the number it
    // asks for with $top. This row has no message, as it is no failure.
    QTest::newRow("10,000 items are cut to the page") << mode("bigList") << QString() << 50;
    QJsonObject slow = mode("slow");
    // Twenty seconds, so that the client gives up before the answer comes.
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
    // Each code is refused alike and reported as such, not followed to the other address.
    for (const int status : { 301, 302, 307, 308 }) {
        QJsonObject redirect = mode("redirect");
        redirect.insert("status", status);
        QTest::addRow("%d to another host", status) << redirect << QStringLiteral("sent us to another address") << 1;
    }
    QTest::newRow("oversized answer") << mode("huge") << QStringLiteral("too large to read") << 1;
    QTest::newRow("endless answer") << mode("endless") << QStringLiteral("too large to read") << 1;
    QTest::newRow("stall after the headers") << mode("stall") << QStringLiteral("did not answer in time") << 1;
    QTest::newRow("invalid UTF-8") << mode("invalidUtf8") << QStringLiteral("could not be read") << 1;
}

// Starts from a good refresh, lets the next one go wrong, and checks that the message fits, that
// nothing shown or stored is lost, and that a third refresh recovers.
void TestOutlook::misbehaviour()
{
    QFETCH(QJsonObject, how);
    QFETCH(QString, message);
    QFETCH(int, todays);
    Fixture f(m_fakes);
    f.link("u1", "graph-access-token");
    f.manager.refreshTodaysEvents();
    QVERIFY(waitForRefresh(f.manager, 1));
    // Kept as raw bytes, so that even a rewrite of the account list in another form would be
    // noticed.
    const QByteArray accountsBefore = f.defaults.data(OutlookOAuthManager::accountsKey);

    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs(how));
    QVERIFY(!m_fakes.misbehave(graph, how).isEmpty());
    // Both spies are created after the good refresh, whose signals would otherwise end the wait
    // below at once.
    QSignalSpy changed(&f.manager, &OutlookOAuthManager::stateChanged);
    QSignalSpy listChanged(&f.manager, &CalendarProvider::todaysEventsChanged);
    QElapsedTimer call;
    call.start();
    HostileWatch watch;
    f.manager.refreshTodaysEvents();
    // The call must return without waiting for the network; the answer is handled later.
    QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
    // Either signal ends the wait, since a failure and a new list need not announce themselves in
    // the same way.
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
    QCOMPARE(m_fakes.trapRequests(graph), QJsonArray());
    // Nothing stored is lost.
    QCOMPARE(f.manager.accounts().size(), 1);
    QCOMPARE(f.defaults.data(OutlookOAuthManager::accountsKey), accountsBefore);
    QCOMPARE(f.secret("outlook_access_token_u1"), std::optional<QString>("graph-access-token"));

    f.manager.setTimeoutMs(FakeServices::clientTimeoutMs());
    // Ends the misbehaviour. The same manager, not a new one, must then clear its error and show
    // the event again.
    QVERIFY(m_fakes.reset(graph));
    f.manager.refreshTodaysEvents();
    QVERIFY(QTest::qWaitFor([&f] { return !f.manager.fetchError() && f.manager.todaysEvents().size() == 1; },
        quorent_test::waitDeadlineMs));
}

void TestOutlook::retryAfterWait_data()
{
    // Which service asks for the wait: Graph itself or the token endpoint.
    QTest::addColumn<QString>("fake");
    QTest::addColumn<QJsonObject>("how");
    // 401s of the events before the token refresh is asked.
    QTest::addColumn<int>("refusals");
    // How far the clock must advance before the request is sent again.
    QTest::addColumn<int>("waitMs");
    // What fetchError() says while the request waits.
    QTest::addColumn<QString>("busy");
    // What it says once the retry answered; empty: nothing.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("todays");

    const QJsonObject view { { "path", "/v1.0/me/calendarView" } };
    const auto with = &FakeServices::with;
    QTest::newRow("429 with Retry-After 2, then success")
        << graph << with(view, { { "mode", "rateLimited" } }) << 0 << 2000
        << QStringLiteral("Microsoft 365 is busy. Trying again in 2 second") << QString() << 1;
    QTest::newRow("503 with Retry-After 3, then success")
        << graph << with(view, { { "mode", "unavailable" }, { "retryAfter", 3 } }) << 0 << 3000
        << QStringLiteral("Microsoft 365 is busy. Trying again in 3 second") << QString() << 1;
    // A null retryAfter leaves the header out, so the wait is the back-off of 5000 ms that the
    // test sets.
    QTest::newRow("429 without Retry-After waits the back-off")
        << graph << with(view, { { "mode", "rateLimited" }, { "retryAfter", QJsonValue::Null } }) << 0 << 5000
        << QStringLiteral("Microsoft 365 is busy. Trying again in 5 second") << QString() << 1;
    // The wording changes between the two: "Trying again" while the retry is still to come, "Try
    // again" once it has failed and the user has to act.
    QTest::newRow("429 twice: the retry's failure shows")
        << graph << with(view, { { "mode", "rateLimited" }, { "times", 2 } }) << 0 << 2000
        << QStringLiteral("Microsoft 365 is busy. Trying again in 2 second")
        << QStringLiteral("Microsoft 365 is busy. Try again in 2 second") << 0;
    // The one 401 from Graph starts the refresh, and it is the refresh that must wait.
    QTest::newRow("token refresh answered 429, then success")
        << signin << QJsonObject { { "mode", "rateLimited" }, { "path", "/common/oauth2/v2.0/token" } } << 1 << 2000
        << QStringLiteral("Microsoft 365 is busy. Trying again in 2 second") << QString() << 1;
}

// Time moves just by advancing the manual clock, so the test can stand one millisecond before the
// retry and then let it happen.
void TestOutlook::retryAfterWait()
{
    QFETCH(QString, fake);
    QFETCH(QJsonObject, how);
    QFETCH(int, refusals);
    QFETCH(int, waitMs);
    QFETCH(QString, busy);
    QFETCH(QString, message);
    QFETCH(int, todays);
    Fixture f(m_fakes);
    SharedClock shared(f.clock);
    // Replaces the fixture's 20 ms, under which the wait would be cut short, with limits that let
    // the waits in the table stand. The second value is the back-off used without a Retry-After.
    f.manager.requests().setRetryWaits(60000, 5000);
    QVERIFY(m_fakes.setState(signin, QJsonObject { { "refreshTokens", QJsonArray { "rt-1" } } }, true));
    QVERIFY(m_fakes.setState(graph, QJsonObject { { "issuer", m_fakes.baseUrl(signin).toString() } }, true));
    f.link("u1", "graph-access-token", "rt-1");
    if (refusals)
        QVERIFY(!m_fakes
                     .misbehave(graph,
                         QJsonObject {
                             { "mode", "unauthorized" }, { "path", "/v1.0/me/calendarView" }, { "times", refusals } })
                     .isEmpty());
    QVERIFY(!m_fakes.misbehave(fake, how).isEmpty());
    const QString path = how.value("path").toString();
    QSignalSpy finished(&f.manager, &CalendarProvider::todayFetchFinished);

    f.manager.refreshTodaysEvents();
    QTRY_VERIFY2(f.manager.fetchError() && f.manager.fetchError()->startsWith(busy),
        qPrintable(f.manager.fetchError().value_or(QStringLiteral("<none>"))));
    // The first request is out and answered, but the refresh does not count as finished while it
    // waits.
    QCOMPARE(requestsTo(m_fakes, fake, path).size(), 1);
    QVERIFY(finished.isEmpty());
    // Not sent again before the wait is over.
    f.clock.advance(waitMs - 1);
    // One millisecond short of the wait the retry is still pending. For 2000 ms that is at 1999.
    QCOMPARE(f.clock.pendingCount(), 1);
    f.clock.advance(1);
    QCOMPARE(f.clock.pendingCount(), 0);

    QTRY_COMPARE(finished.size(), 1);
    // The first request and one retry, also where the retry was refused again.
    QCOMPARE(requestsTo(m_fakes, fake, path).size(), 2);
    QCOMPARE(f.manager.todaysEvents().size(), todays);
    if (message.isEmpty())
        QVERIFY2(!f.manager.fetchError(), qPrintable(f.manager.fetchError().value_or(QString())));
    else
        QVERIFY2(f.manager.fetchError() && f.manager.fetchError()->startsWith(message),
            qPrintable(f.manager.fetchError().value_or(QStringLiteral("<none>"))));
    // The signal carries the final message, or an empty string after a success, and agrees with
    // fetchError().
    QCOMPARE(finished.first().first().toString(), message.isEmpty() ? QString() : *f.manager.fetchError());
}

// Disconnecting an account ends its wait: nothing more is sent with its
// token, while another account's retry goes on.
void TestOutlook::retryOfAGoneAccountIsDropped()
{
    Fixture f(m_fakes);
    SharedClock shared(f.clock);
    f.manager.requests().setRetryWaits(60000, 5000);
    // Two tokens the fake takes, told apart by what they carry.
    QVERIFY(m_fakes.setState(graph, QJsonObject { { "issuer", m_fakes.baseUrl(signin).toString() } }, true));
    // Shaped like a JSON Web Token: the claims as unpadded base64url between two filler parts. The
    // "who" claim makes the two accounts' tokens differ.
    const auto token = [&](const QString& who) {
        const QJsonObject claims { { "iss", m_fakes.baseUrl(signin).toString() }, { "who", who } };
        return QStringLiteral("t.%1.s").arg(
            QString::fromLatin1(QJsonDocument(claims)
                                    .toJson(QJsonDocument::Compact)
                                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
    };
    f.link("u1", token("u1"));
    f.link("u2", token("u2"));
    // Two refusals, one for each account's first request, so both accounts end up waiting.
    QVERIFY(!m_fakes
                 .misbehave(graph,
                     QJsonObject { { "mode", "rateLimited" }, { "path", "/v1.0/me/calendarView" }, { "times", 2 } })
                 .isEmpty());
    QSignalSpy finished(&f.manager, &CalendarProvider::todayFetchFinished);
    f.manager.refreshTodaysEvents();
    QTRY_COMPARE(f.clock.pendingCount(), 2);
    QVERIFY(f.manager.fetchError() && f.manager.fetchError()->contains("is busy"));

    f.manager.disconnectAccount("u1");
    // One of the two waits is gone at once, before any time has passed.
    QCOMPARE(f.clock.pendingCount(), 1);
    f.clock.advance(2000);
    QTRY_COMPARE(finished.size(), 1);
    const QJsonArray sent = requestsTo(m_fakes, graph, "/calendarView");
    // Two first requests and one retry; a retry for u1 would make it four.
    QCOMPARE(sent.size(), 3);
    // The last request carried u2's token, so the wait that was dropped is the one of the removed
    // account.
    QCOMPARE(sent.last().toObject().value("headers").toObject().value("authorization").toString(),
        QStringLiteral("Bearer ") + token("u2"));
    // The retry has landed: the notice is gone.
    QVERIFY2(!f.manager.fetchError(), qPrintable(f.manager.fetchError().value_or(QString())));
}

// Walks through the whole sign-in with the test playing the browser: consent page, redirect to the
// loopback listener, code exchange, profile, calendar list. A second round with the same account
// must not list it twice.
void TestOutlook::signIn()
{
    Fixture f(m_fakes);
    QVERIFY(m_fakes.setState(graph, QJsonObject { { "issuer", m_fakes.baseUrl(signin).toString() } }, true));
    // Port 0 lets the system choose a free one, so the test does not depend on a fixed port being
    // unused.
    f.manager.setRedirectPort(0);
    QNetworkAccessManager browser;
    QUrl consent;
    const auto follow = [&](const QUrl& url) { return visit(browser, url); };
    // Keeps the address instead of opening it and reports success. It is called within
    // startSignIn(), as the address is checked right after.
    f.manager.setBrowserOpener([&](const QUrl& url) {
        consent = url;
        return true;
    });
    f.manager.startSignIn();
    QVERIFY(f.manager.signInListener() && f.manager.signInListener()->isListening());
    QVERIFY(consent.isValid());
    const QUrlQuery asked(consent);
    QCOMPARE(consent.path(), QStringLiteral("/common/oauth2/v2.0/authorize"));
    QCOMPARE(asked.queryItemValue("client_id"), QStringLiteral("quorent-test-client"));
    // The scopes are separated by spaces, which are encoded in the address and need full decoding
    // to compare.
    QCOMPARE(
        asked.queryItemValue("scope", QUrl::FullyDecoded), QStringLiteral("Calendars.Read User.Read offline_access"));
    // S256 means that the address carries a hash; the verifier behind it is sent with the code
    // exchange, checked further down.
    QCOMPARE(asked.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    QVERIFY(!asked.queryItemValue("state").isEmpty());
    QVERIFY(asked.queryItemValue("redirect_uri").startsWith("http://localhost:"));

    QNetworkReply* authorize = follow(consent);
    // Read before the next visit, whose event loop may delete this reply.
    const QUrl redirect = authorize->header(QNetworkRequest::LocationHeader).toUrl();
    QVERIFY2(redirect.toString().startsWith(asked.queryItemValue("redirect_uri")), qPrintable(redirect.toString()));
    // This visit hands the code to the listener, and the page it gets back must be a success.
    QNetworkReply* landing = follow(redirect);
    QCOMPARE(landing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // An error ends the wait too, so a failed sign-in shows its message instead of running into
    // the deadline.
    QVERIFY(QTest::qWaitFor(
        [&f] { return !f.manager.accounts().isEmpty() || f.manager.signInError(); }, quorent_test::waitDeadlineMs));
    QVERIFY2(!f.manager.signInError(), qPrintable(f.manager.signInError().value_or(QString())));
    QCOMPARE(f.manager.accounts(), QList<OutlookAccount>({ OutlookAccount { "u1", "ada@example.com" } }));
    // The first account signed in becomes the selected one without further action.
    QCOMPARE(f.manager.selectedAccount(), std::optional<OutlookAccount>(OutlookAccount { "u1", "ada@example.com" }));
    QVERIFY(f.secret("outlook_access_token_u1"));
    QVERIFY(f.secret("outlook_refresh_token_u1"));
    // The calendar list is fetched once for the new account.
    QVERIFY(
        QTest::qWaitFor([&f] { return f.manager.cachedCalendars("u1").size() == 1; }, quorent_test::waitDeadlineMs));

    // The code exchange is the first request to the token endpoint. Its redirect address must
    // equal the one in the consent address, port included.
    const QJsonObject exchange = requestsTo(m_fakes, signin, "/token").first().toObject().value("body").toObject();
    QCOMPARE(exchange.value("grant_type").toString(), QStringLiteral("authorization_code"));
    QCOMPARE(exchange.value("redirect_uri").toString(), asked.queryItemValue("redirect_uri"));
    QVERIFY(!exchange.value("code_verifier").toString().isEmpty());

    QCOMPARE(f.usage, QStringList { "integration_connected/outlook" });

    // Signing in again with the same account lists it once.
    f.manager.startSignIn();
    // The opener has replaced `consent` with the second round's address, which has to be used: it
    // belongs to the sign-in now running.
    follow(follow(consent)->header(QNetworkRequest::LocationHeader).toUrl());
    // The account is already listed, so there is no change to wait for; a fixed pause stands in
    // for it.
    QTest::qWait(300);
    QCOMPARE(f.manager.accounts().size(), 1);
    f.manager.stopSignIn();
    QVERIFY(!f.manager.signInListener()->isListening());
}

void TestOutlook::signInAskedToWait_data()
{
    QTest::addColumn<QString>("fake");
    QTest::addColumn<QString>("path");
    // How often the path is asked for in all, the refused request included.
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("signedIn");
    // The code is good for one exchange: it is not sent again.
    QTest::newRow("code exchange 429") << signin << "/common/oauth2/v2.0/token" << 1 << false;
    // The profile read is: the sign-in goes through.
    QTest::newRow("profile 429, then success") << graph << "/v1.0/me" << 2 << true;
}

// The fake refuses the first request to the given path with a 429. Depending on the step, the
// sign-in ends with an error or waits and goes on.
void TestOutlook::signInAskedToWait()
{
    QFETCH(QString, fake);
    QFETCH(QString, path);
    QFETCH(int, sent);
    QFETCH(bool, signedIn);
    Fixture f(m_fakes);
    QVERIFY(m_fakes.setState(graph, QJsonObject { { "issuer", m_fakes.baseUrl(signin).toString() } }, true));
    QVERIFY(!m_fakes.misbehave(fake, QJsonObject { { "mode", "rateLimited" }, { "path", path } }).isEmpty());
    f.manager.setRedirectPort(0);
    QNetworkAccessManager browser;
    QUrl consent;
    f.manager.setBrowserOpener([&](const QUrl& url) {
        consent = url;
        return true;
    });
    f.manager.startSignIn();
    QVERIFY(consent.isValid());
    // Two visits in one: the consent page, then the loopback address it redirects to.
    visit(browser, visit(browser, consent)->header(QNetworkRequest::LocationHeader).toUrl());

    QTRY_VERIFY(!f.manager.accounts().isEmpty() || f.manager.signInError());
    // Exactly one outcome is allowed: an account and no error, or an error and no account.
    QCOMPARE(!f.manager.accounts().isEmpty(), signedIn);
    QCOMPARE(f.manager.signInError().has_value(), !signedIn);
    int count = 0;
    // Compares the whole path, because "/v1.0/me" is also the beginning of the calendar paths,
    // which a finished sign-in asks for.
    for (const QJsonValue& r : m_fakes.requests(fake))
        count += r.toObject().value("path").toString() == path;
    QCOMPARE(count, sent);
    f.manager.stopSignIn();
}

// A client id of blanks counts as none. The sign-in stops with an error before a listener is
// opened or a request is sent.
void TestOutlook::signInWithoutClientId()
{
    Fixture f(m_fakes);
    settings::microsoftClientId.write(f.defaults, QStringLiteral("  "));
    f.manager.startSignIn();
    QVERIFY(f.manager.signInError());
    QVERIFY(!f.manager.signInListener());
    QCOMPARE(m_fakes.requests(signin).size(), 0);
}

// Removes an account while its requests are under way. Its tokens, chosen calendars and cached
// list go with it, the selection moves to the other account, and late answers change nothing.
void TestOutlook::disconnect()
{
    Fixture f(m_fakes);
    f.link("u1", "graph-access-token", "rt-1");
    f.link("u2", "graph-access-token");
    f.manager.setSelectedCalendarIDs({ "cal1" }, "u1");
    f.manager.cacheCalendars({ OutlookCalendar { "cal1", "Calendar", std::nullopt, true } }, "u1");
    // The account linked first is the selected one, so removing it also tests the change of
    // selection.
    QCOMPARE(f.manager.selectedAccount()->id, QStringLiteral("u1"));

    // Half a second of delay keeps the answers out when the account is removed after 100 ms.
    QVERIFY(
        !m_fakes.misbehave(graph, QJsonObject { { "mode", "slow" }, { "delayMs", 500 }, { "times", 5 } }).isEmpty());
    f.manager.refreshTodaysEvents();
    QTest::qWait(100);
    f.manager.disconnectAccount("u1");
    QCOMPARE(f.manager.selectedAccount()->id, QStringLiteral("u2"));
    QCOMPARE(f.manager.accounts().size(), 1);
    QVERIFY(!f.secret("outlook_access_token_u1"));
    QVERIFY(!f.secret("outlook_refresh_token_u1"));
    QVERIFY(f.manager.selectedCalendarIDs("u1").isEmpty());
    QVERIFY(f.manager.cachedCalendars("u1").isEmpty());
    // The stored list lost it too.
    OutlookOAuthManager reloaded(f.defaults, f.clock, f.keychain);
    // A second manager on the same settings and keyring sees what a new start would see.
    reloaded.restore();
    QCOMPARE(reloaded.accounts().size(), 1);

    // The answers asked before the removal are dropped.
    QTest::qWait(900);
    QVERIFY(f.manager.todaysEvents().isEmpty());
    QVERIFY(!f.manager.fetchError());

    f.manager.disconnectAccount("u2");
    // With the last account gone there is nothing left to select.
    QVERIFY(!f.manager.selectedAccount());
    // One entry for each of the two accounts removed; linking them through the fixture recorded no
    // connection.
    QCOMPARE(f.usage, QStringList({ "integration_disconnected/outlook", "integration_disconnected/outlook" }));
}

// Makes a main() with a QCoreApplication and no GUI, whose event loop the network replies and the
// listener need.
QTEST_GUILESS_MAIN(TestOutlook)
#include "tst_outlook.moc"

// The Google Calendar client against the fake Calendar API (contract-checked)
// and the fake sign-in server for token refreshes: the calendar list, the
// events of a day, and what each kind of bad answer leaves behind.

#include "calendars/google/GoogleOAuthManager.h"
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

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Set-up saves and item() both use this one service name, so an item the manager changes is read
// back under the same key it was seeded with.
const QString kService = QString::fromLatin1(KeychainStore::service);
const GoogleAccount kAccount { QStringLiteral("acc"), QStringLiteral("ada@example.com") };
const QString kPrimary = QStringLiteral("primary@example.com");
// An id with characters that must be encoded in the path.
const QString kTeam = QStringLiteral("team#1@group.calendar.google.com");
// The Sunday on which Berlin's clocks go from 02:00 to 03:00.
const QDate kDstDay(2026, 3, 29);

// One manager with its own settings file, clock and keyring. The manager is given references to
// the three and is declared last, so it is destroyed first; a member it uses must stay above it.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // Noon on the spring-forward day, in local time, is what a refresh of today's events takes as
    // now. The expected offsets (+01:00 before the change, +02:00 after) hold only when the
    // process runs in Berlin's time zone.
    ManualClock clock { QDateTime(kDstDay, QTime(12, 0)) };
    // With `keyringLater`, a keyring that answers on a later turn, as a real one does.
    QueuedKeychainBackend* queued = nullptr;
    // Not owned here: keychain takes the same pointer into a unique_ptr, so this is a view for
    // looking inside. It must stay declared after queued, because its initializer in the
    // constructor also assigns queued; the other way round, queued's own nullptr default would run
    // later and wipe that assignment.
    MemoryKeychainBackend* memory;
    KeychainStore keychain;
    std::unique_ptr<GoogleOAuthManager> manager;

    // The order matters: service addresses, client id and secret, tokens and the account are all
    // stored before the manager is built over them. A non-empty refresh token lets a 401 be
    // repaired; without one, a 401 is final.
    Fixture(FakeServices& fakes, const QString& access = QStringLiteral("google-access-token"),
        const QString& refresh = QString(), bool keyringLater = false)
        : memory(keyringLater ? (queued = new QueuedKeychainBackend) : new MemoryKeychainBackend)
        , keychain(std::unique_ptr<KeychainBackend>(memory))
    {
        const QString signin = fakes.baseUrl(QStringLiteral("google-signin")).toString();
        settings::googleOAuthBaseUrl.write(defaults, signin);
        settings::googleCalendarBaseUrl.write(defaults, fakes.baseUrl(QStringLiteral("google-calendar")).toString());
        settings::googleOAuthClientId.write(defaults, QStringLiteral("quorent-test-client"));
        settings::googleOAuthClientSecret.write(defaults, QStringLiteral("quorent-test-secret"));
        keychain.saveString(kService, QStringLiteral("google_access_token_acc"), access);
        // An empty refresh token means that no item is stored at all. item() then gives an empty
        // string for it, which compares equal to the empty column of the test rows.
        if (!refresh.isEmpty())
            keychain.saveString(kService, QStringLiteral("google_refresh_token_acc"), refresh);
        GoogleAccountsManager(defaults).addAccount(kAccount.id, kAccount.email);
        // The address settings above point the manager at the local fakes. Building it before they
        // are written could leave it with other addresses, and adding the account later could
        // leave it without one.
        manager = std::make_unique<GoogleOAuthManager>(defaults, clock, keychain);
        manager->setTransferTimeout(FakeServices::clientTimeoutMs());
        // A retry after a 429 comes at once; the tests of the wait set it back.
        manager->requests().setRetryWaits(20, 20);
        // Turned on only now, because the saves above go straight to the keychain store while
        // setting up. From here on the code under test has to manage with answers that come on a
        // later turn.
        if (queued)
            queued->strict = true;
    }
    QString item(const QString& account) const
    {
        // Looks into the backend's map directly and not through KeychainStore, so a check does not
        // itself count as a keyring call. A removed or never stored item reads as an empty string.
        return QString::fromUtf8(memory->items().value({ kService, account }));
    }
    // Blocking keyring calls since the set-up; none may be made with a keyring that answers later.
    int blockingCalls() const { return queued ? queued->blockingCalls : 0; }
};

// Exactly one answer, never before the call returns.
template <typename T, typename Call> T once(Call call)
{
    // The callback writes into these two locals by reference, so the function may not return while
    // an answer is still due. The failures below use qFatal because QVERIFY leaves with a bare
    // return, which a function returning T cannot do, and because ending the process also ends any
    // pending callback.
    int answers = 0;
    T result;
    call([&](T list) {
        ++answers;
        result = std::move(list);
    });
    // No event loop has run yet, so an answer counted here came from inside the call itself.
    // Callers could then be re-entered before they have finished their own set-up.
    if (answers)
        qFatal("answered before returning");
    if (!QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs))
        qFatal("never answered");
    // Runs the event loop a little longer, so that a second answer queued right behind the first
    // is counted before the check.
    QTest::qWait(20);
    if (answers != 1)
        qFatal("answered more than once");
    return result;
}

QList<GoogleCalendar> fetchList(Fixture& f)
{
    return once<QList<GoogleCalendar>>(
        [&f](GoogleOAuthManager::CalendarsCompletion done) { f.manager->fetchCalendars(kAccount, std::move(done)); });
}

QList<GoogleCalendarEvent> fetchDay(Fixture& f, const QDateTime& date)
{
    return once<QList<GoogleCalendarEvent>>(
        [&f, date](GoogleOAuthManager::Completion done) { f.manager->fetchEvents(date, std::move(done)); });
}

// Matches the method exactly and the path by its beginning. "/calendar/v3/calendars/" therefore
// counts the event requests of every calendar but leaves out the list at
// "/calendar/v3/users/me/calendarList". Paths are compared as the fake recorded them, still
// percent-encoded.
int countRequests(FakeServices& fakes, const QString& service, const QString& method, const QString& prefix)
{
    int n = 0;
    for (const QJsonValue& v : fakes.requests(service)) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("method")).toString() == method
            && r.value(QStringLiteral("path")).toString().startsWith(prefix))
            ++n;
    }
    return n;
}

QJsonObject calendarEntry(const QString& id, const QString& summary, const QString& colour)
{
    return { { "kind", "calendar#calendarListEntry" }, { "id", id }, { "summary", summary },
        { "backgroundColor", colour }, { "accessRole", "owner" } };
}

// The times go in as plain text without a check, so a caller can also build an event whose time
// does not parse. An empty summary leaves the field out altogether, which is the case the client
// has to read as no title, not as an empty one.
QJsonObject timed(const QString& id, const QString& summary, const QString& start, const QString& end)
{
    QJsonObject e { { "kind", "calendar#event" }, { "id", id }, { "status", "confirmed" },
        { "start", QJsonObject { { "dateTime", start } } }, { "end", QJsonObject { { "dateTime", end } } } };
    if (!summary.isEmpty())
        e.insert("summary", summary);
    return e;
}

// The end date is exclusive: an event on 29 March alone has the start 2026-03-29 and the end
// 2026-03-30.
QJsonObject allDay(const QString& id, const QString& summary, const QString& start, const QString& end)
{
    return { { "kind", "calendar#event" }, { "id", id }, { "status", "confirmed" }, { "summary", summary },
        { "start", QJsonObject { { "date", start } } }, { "end", QJsonObject { { "date", end } } } };
}

// Two calendars with events over Berlin's spring-forward day: the three date
// forms, an all-day event, one without a title and two that do not read.
QJsonObject dstState()
{
    // Deliberately not in time order: "late" at 15:00 comes first and "untitled" at 01:00 fourth,
    // so a sorted result is the client's own work. "frac" is in UTC, 08:30Z being 10:30 in Berlin.
    // "badtime" has a space for the T and no offset, and the last item has no id; four of the six
    // remain.
    QJsonArray primary { timed("late", "Review", "2026-03-29T15:00:00+02:00", "2026-03-29T16:00:00+02:00"),
        timed("frac", "Coffee", "2026-03-29T08:30:00.250Z", "2026-03-29T09:00:00Z"),
        allDay("day", "Trip", "2026-03-29", "2026-03-30"),
        timed("untitled", QString(), "2026-03-29T01:00:00+01:00", "2026-03-29T03:30:00+02:00"),
        timed("badtime", "Broken", "2026-03-29 11:00", "2026-03-29T12:00:00+02:00"),
        QJsonObject { { "kind", "calendar#event" }, { "summary", "No id" },
            { "start", QJsonObject { { "dateTime", "2026-03-29T11:00:00+02:00" } } },
            { "end", QJsonObject { { "dateTime", "2026-03-29T12:00:00+02:00" } } } } };
    // The same event id as in the first calendar, at the same time. Both must survive, which works
    // only because the client puts the calendar's id before the event's id.
    QJsonArray team { timed("late", "Review", "2026-03-29T15:00:00+02:00", "2026-03-29T16:00:00+02:00") };
    return { { "calendars",
                 QJsonArray { calendarEntry(kPrimary, "Ada", "#9fc6e7"), calendarEntry(kTeam, "Team", "#42d692") } },
        { "events", QJsonObject { { kPrimary, primary }, { kTeam, team } } } };
}
} // namespace

// All tests share one set of fakes, while each builds its own Fixture. Qt Test runs init() and
// cleanup() around each data row, so state, misbehaviour and recorded requests do not carry over,
// and the request counts can be exact.
class TestGoogleCalendar : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, { "google-signin", "google-calendar" }); }
    void init()
    {
        QVERIFY(m_fakes.reset(QStringLiteral("google-signin")));
        QVERIFY(m_fakes.reset(QStringLiteral("google-calendar")));
        // The client id and secret must equal those the Fixture stores. "known-refresh" is the
        // only refresh token listed, so a row with another one is refused, and a refresh hands out
        // "google-access-token", the same token a Fixture starts with by default.
        QVERIFY(m_fakes.setState(QStringLiteral("google-signin"),
            QJsonObject { { "clientId", "quorent-test-client" }, { "clientSecret", "quorent-test-secret" },
                { "refreshTokens", QJsonArray { "known-refresh" } }, { "accessToken", "google-access-token" } },
            true));
    }
    // Runs after each row, so a request that breaks the service's contract fails the row that sent
    // it, even when the client coped with the answer.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void calendarList_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<int>("unauthorizedTimes");
        QTest::addColumn<bool>("forbidden");
        QTest::addColumn<int>("calendars");
        QTest::addColumn<int>("listRequests");
        QTest::addColumn<int>("tokenRequests");
        QTest::addColumn<QString>("accessAfter");
        // Each case also with a keyring that answers on a later turn: the
        // whole chain, refresh included, goes on without waiting for it.
        QTest::addColumn<bool>("keyringLater");
        // The counts follow the chain. "401, one refresh, 200" is list, token, list: 2 list
        // requests and 1 token request. With two refusals the second list request fails as well
        // and the chain stops there, with no second refresh. Without a refresh token it stops
        // after 1 list request and keeps the expired token.
        for (const bool later : { false, true }) {
            const char* keyring = later ? ", keyring answers later" : "";
            QTest::addRow("200%s", keyring)
                << "google-access-token" << QString() << 0 << false << 1 << 1 << 0 << "google-access-token" << later;
            QTest::addRow("401, one refresh, 200%s", keyring)
                << "expired-token"
                << "known-refresh" << 0 << false << 1 << 2 << 1 << "google-access-token" << later;
            QTest::addRow("401 after the refresh too%s", keyring)
                << "google-access-token"
                << "known-refresh" << 2 << false << 0 << 2 << 1 << "google-access-token" << later;
            QTest::addRow("401 without a refresh token%s", keyring)
                << "expired-token" << QString() << 0 << false << 0 << 1 << 0 << "expired-token" << later;
            // A 403 is not answered with a refresh, although a refresh token is there: 1 list
            // request, 0 token requests, and the access token is gone afterwards.
            QTest::addRow("403 drops the token%s", keyring)
                << "google-access-token"
                << "known-refresh" << 0 << true << 0 << 1 << 0 << QString() << later;
        }
    }
    void calendarList()
    {
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(int, unauthorizedTimes);
        QFETCH(bool, forbidden);
        QFETCH(int, calendars);
        QFETCH(int, listRequests);
        QFETCH(int, tokenRequests);
        QFETCH(QString, accessAfter);
        QFETCH(bool, keyringLater);
        Fixture f(m_fakes, access, refresh, keyringLater);
        // A marker in the cache: a failed fetch must leave exactly this entry, and a successful
        // one must replace it.
        f.manager->cacheCalendars({ GoogleCalendar { QStringLiteral("cached"), {}, {}, {} } }, kAccount.id);
        if (unauthorizedTimes)
            QVERIFY(!m_fakes
                         .misbehave(QStringLiteral("google-calendar"),
                             QJsonObject { { "mode", "unauthorized" }, { "times", unauthorizedTimes } })
                         .isEmpty());
        if (forbidden)
            QVERIFY(!m_fakes.misbehave(QStringLiteral("google-calendar"), QJsonObject { { "mode", "forbidden" } })
                         .isEmpty());
        QSignalSpy reauth(f.manager.get(), &GoogleOAuthManager::needsReauthChanged);

        const QList<GoogleCalendar> list = fetchList(f);

        QCOMPARE(list.size(), calendars);
        QCOMPARE(
            countRequests(m_fakes, QStringLiteral("google-calendar"), "GET", "/calendar/v3/users/me"), listRequests);
        QCOMPARE(countRequests(m_fakes, QStringLiteral("google-signin"), "POST", "/token"), tokenRequests);
        QCOMPARE(f.item(QStringLiteral("google_access_token_acc")), accessAfter);
        // The refresh token stays as it was in each case, also after a 403 has removed the access
        // token.
        QCOMPARE(f.item(QStringLiteral("google_refresh_token_acc")), refresh);
        // Only the 403 asks for a new sign-in. A 401 that could not be repaired gives an error
        // message, but the account still counts as authorized.
        QCOMPARE(f.manager->needsReauth(), forbidden);
        QCOMPARE(f.manager->isAuthorized(), !forbidden);
        QCOMPARE(f.manager->errorMessage().has_value(), calendars == 0);
        const QList<GoogleCalendar> cached = f.manager->cachedCalendars(kAccount.id);
        if (calendars) {
            QCOMPARE(cached, list);
            QCOMPARE(list.at(0).id, kPrimary);
            QCOMPARE(list.at(0).summary, std::optional<QString>(QStringLiteral("Ada")));
            QCOMPARE(list.at(0).primary, std::optional<bool>(true));
        } else {
            QCOMPARE(cached.size(), 1);
            QCOMPARE(cached.at(0).id, QStringLiteral("cached"));
        }
        // Here the first fetch has already dropped the token. The request count of 1 is the one
        // from that first fetch, so the second was answered, with an empty list, without going to
        // the network.
        if (forbidden) {
            // The next fetch sends nothing: there is no token until a new sign-in.
            QCOMPARE(fetchList(f).size(), 0);
            QCOMPARE(countRequests(m_fakes, QStringLiteral("google-calendar"), "GET", "/calendar"), 1);
            QVERIFY(f.manager->needsReauth());
        }
        // Says something only in the rows where the keyring answers later; with the plain memory
        // backend the count is 0 by definition.
        QCOMPARE(f.blockingCalls(), 0);
    }

    // Each bad answer ends with a message and keeps the cached list.
    void calendarListMisbehaviour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("calendars");
        // The redirect's status; 0: the fake's own.
        QTest::addColumn<int>("status");
        for (const char* mode : { "html", "empty", "wrongTypes", "missingFields", "slow", "cut", "notFound",
                 "rateLimited", "serverError", "huge" })
            QTest::newRow(mode) << QString::fromLatin1(mode) << 0 << 0;
        QTest::newRow("bigList") << "bigList" << 10000 << 0;
        // Each redirect status has its own row, since an HTTP client may treat them differently.
        // None of them may be followed, because the request carries the access token.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status) << "redirect" << 0 << status;
        for (const char* mode : { "endless", "stall", "invalidUtf8" })
            QTest::newRow(mode) << QString::fromLatin1(mode) << 0 << 0;
    }
    void calendarListMisbehaviour()
    {
        QFETCH(QString, mode);
        QFETCH(int, calendars);
        QFETCH(int, status);
        Fixture f(m_fakes);
        // Replaces the timeout the Fixture set with one that suits the mode, so that modes in
        // which the fake holds back its answer end by the client giving up.
        f.manager->setTransferTimeout(FakeServices::clientTimeoutMs(QJsonObject { { "mode", mode } }));
        f.manager->cacheCalendars({ GoogleCalendar { QStringLiteral("cached"), {}, {}, {} } }, kAccount.id);
        // A rate limit holds for the one retry too.
        QJsonObject how { { "mode", mode }, { "delayMs", 20000 },
            { "times", mode == QLatin1String("rateLimited") ? 2 : 1 } };
        if (status)
            how.insert("status", status);
        QVERIFY(!m_fakes.misbehave(QStringLiteral("google-calendar"), how).isEmpty());
        QElapsedTimer took;
        took.start();
        HostileWatch watch;
        const QList<GoogleCalendar> list = fetchList(f);
        watch.stop();
        QVERIFY(took.elapsed() < 10000);
        // Reading 10,000 calendars is the client's own work; the watch is for what a broken answer costs.
        if (mode != QLatin1String("bigList"))
            QUORENT_VERIFY_HOSTILE_WATCH(watch);
        if (mode == QLatin1String("endless"))
            QVERIFY2(f.manager->errorMessage().value_or(QString()).contains(QLatin1String("too large to read")),
                qPrintable(f.manager->errorMessage().value_or(QString())));
        QCOMPARE(list.size(), calendars);
        if (calendars) {
            QVERIFY(!f.manager->errorMessage());
            QCOMPARE(f.manager->cachedCalendars(kAccount.id).size(), calendars);
        } else {
            // A failure has to leave three things: a message, a text in it, and the one cached
            // entry from before. An empty list on its own would look the same as an account
            // without calendars.
            QVERIFY(f.manager->errorMessage().has_value());
            QVERIFY(!f.manager->errorMessage()->isEmpty());
            QCOMPARE(f.manager->cachedCalendars(kAccount.id).size(), 1);
        }
        // The fake's rate limit asks for a wait of 2 seconds, and the message has to pass that
        // number on, although the Fixture's retry itself came after 20 ms.
        if (mode == QLatin1String("rateLimited"))
            QVERIFY2(f.manager->errorMessage()->contains(QLatin1Char('2')), qPrintable(*f.manager->errorMessage()));
        if (mode == QLatin1String("redirect"))
            QVERIFY2(f.manager->errorMessage()->contains(QLatin1String("sent us to another address")),
                qPrintable(*f.manager->errorMessage()));
        if (mode == QLatin1String("huge"))
            QVERIFY2(f.manager->errorMessage()->contains(QLatin1String("too large to read")),
                qPrintable(*f.manager->errorMessage()));
        // The token never went to another host.
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("google-calendar")), QJsonArray());
        // None of these answers may cost the sign-in. Only the 403 on the list, tested above,
        // drops the token.
        QVERIFY(f.manager->isAuthorized());
        QCOMPARE(f.item(QStringLiteral("google_access_token_acc")), QStringLiteral("google-access-token"));
    }

    void eventsOverADstDay()
    {
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        // Has to come before the events: it fills the cache of calendars that an events fetch goes
        // through, and from which each event gets its calendar's name and colour.
        QCOMPARE(fetchList(f).size(), 2);

        const QList<GoogleCalendarEvent> events = fetchDay(f, QDateTime(kDstDay, QTime(12, 0)));

        // In Berlin time the expected order is 00:00, 01:00, 10:30, 15:00 and 15:00. The two at
        // 15:00 tie, and the first calendar's goes first.
        QStringList ids;
        for (const GoogleCalendarEvent& e : events)
            ids << e.id;
        // Sorted by start; equal starts keep the calendar order; two items do not read.
        QCOMPARE(ids,
            QStringList({ kPrimary + ":day", kPrimary + ":untitled", kPrimary + ":frac", kPrimary + ":late",
                kTeam + ":late" }));
        const GoogleCalendarEvent day = events.at(0);
        QCOMPARE(day.start, kDstDay.startOfDay());
        QCOMPARE(day.end, kDstDay.addDays(1).startOfDay());
        // Midnight at +01:00 is 23:00Z on the 28th, and the next midnight at +02:00 is 22:00Z on
        // the 29th: 23 hours. An end worked out as start plus 24 hours would be 01:00 on the 30th.
        QCOMPARE(day.start.secsTo(day.end), 23 * 3600);
        QCOMPARE(day.calendarName, std::optional<QString>(QStringLiteral("Ada")));
        QCOMPARE(day.calendarColor, std::optional<QString>(QStringLiteral("#9fc6e7")));
        QCOMPARE(events.at(1).summary, std::nullopt);
        QCOMPARE(events.at(1).start, QDateTime(kDstDay, QTime(1, 0)));
        // 01:00+01:00 to 03:30+02:00 is 00:00Z to 01:30Z, so the event lasts an hour and a half
        // although the wall clock shows two and a half.
        QCOMPARE(events.at(1).end, QDateTime(kDstDay, QTime(3, 30)));
        // 08:30:00.250Z is after the change, so two hours are added, and the quarter second must
        // be kept.
        QCOMPARE(events.at(2).start, QDateTime(kDstDay, QTime(10, 30, 0, 250)));
        QCOMPARE(events.at(4).calendarId, kTeam);
        QCOMPARE(events.at(4).calendarName, std::optional<QString>(QStringLiteral("Team")));

        // The window is the civil day, 23 hours, its offsets sent encoded.
        int asked = 0;
        // Skips the calendar list request and looks at the event requests alone. They are counted
        // so that the checks inside the loop cannot pass by matching nothing: one request for each
        // of the two calendars.
        for (const QJsonValue& v : m_fakes.requests(QStringLiteral("google-calendar"))) {
            const QJsonObject r = v.toObject();
            if (!r.value(QStringLiteral("path")).toString().endsWith(QStringLiteral("/events")))
                continue;
            ++asked;
            const QJsonObject q = r.value(QStringLiteral("query")).toObject();
            // The two ends carry different offsets because each midnight is converted by itself.
            // The plus sign must be percent-encoded on the way, since in a query a bare plus can
            // be read as a space.
            QCOMPARE(q.value(QStringLiteral("timeMin")).toString(), QStringLiteral("2026-03-29T00:00:00+01:00"));
            QCOMPARE(q.value(QStringLiteral("timeMax")).toString(), QStringLiteral("2026-03-30T00:00:00+02:00"));
            QCOMPARE(q.value(QStringLiteral("singleEvents")).toString(), QStringLiteral("true"));
            QCOMPARE(q.value(QStringLiteral("orderBy")).toString(), QStringLiteral("startTime"));
        }
        QCOMPARE(asked, 2);
        // Left bare, the # would begin the URL's fragment and cut the path off after "team". The
        // exact count of 1 shows that the encoded form was sent once and not encoded twice.
        QCOMPARE(countRequests(m_fakes, QStringLiteral("google-calendar"), "GET",
                     QStringLiteral("/calendar/v3/calendars/team%231%40group.calendar.google.com/events")),
            1);
        QVERIFY(!f.manager->errorMessage());
    }

    void aChosenCalendarIsTheOnlyOneAsked()
    {
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        QCOMPARE(fetchList(f).size(), 2);
        f.manager->saveSelectedCalendarIDs({ kTeam }, kAccount.id);
        // 23:00 still belongs to the 29th, and the event at 15:00 is returned although it is over:
        // the time of day given does not narrow the window.
        const QList<GoogleCalendarEvent> events = fetchDay(f, QDateTime(kDstDay, QTime(23, 0)));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).id, kTeam + ":late");
        // Any other day is asked for that day.
        fetchDay(f, QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        // With a single calendar chosen, the December fetch sends a single request, so the last
        // one recorded is that one. In winter Berlin is at +01:00 again.
        const QJsonArray requests = m_fakes.requests(QStringLiteral("google-calendar"));
        const QJsonObject last = requests.last().toObject().value(QStringLiteral("query")).toObject();
        QCOMPARE(last.value(QStringLiteral("timeMin")).toString(), QStringLiteral("2026-12-15T00:00:00+01:00"));
    }

    // What an account's stored choice means after a restart: an earlier
    // build's empty list (stored also when the calendar list could not be
    // had) is no choice, as for a new account; the empty choice stored now
    // is none chosen.
    void storedChoiceAfterARestart_data()
    {
        // What an earlier build stored under the account's key; invalid: nothing.
        QTest::addColumn<QVariant>("earlier");
        // A choice this build stores instead.
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QStringList>("chosen");
        // The calendars whose events show.
        QTest::addColumn<QStringList>("shown");

        // Without a usable stored choice, every calendar is shown; this is the answer that must
        // not be confused with an empty choice, which shows none.
        const QStringList both { kPrimary, kTeam };
        QTest::newRow("nothing stored") << QVariant() << false << QStringList {} << both;
        QTest::newRow("an earlier build's empty list") << QVariant(QVariantList {}) << false << QStringList {} << both;
        QTest::newRow("an earlier build's list of one")
            << QVariant(QVariantList { kTeam }) << false << QStringList {} << QStringList { kTeam };
        // One entry that is not a string makes the whole stored list unusable. Keeping just the
        // readable part would show kTeam alone, a choice nobody made.
        QTest::newRow("an earlier build's list with a number")
            << QVariant(QVariantList { kTeam, 7 }) << false << QStringList {} << both;
        QTest::newRow("none chosen") << QVariant() << true << QStringList {} << QStringList {};
        // The new choice must win over what lies under the earlier key; otherwise kTeam would come
        // back at the next start.
        QTest::newRow("none chosen over an earlier build's list")
            << QVariant(QVariantList { kTeam }) << true << QStringList {} << QStringList {};
        QTest::newRow("one chosen") << QVariant() << true << QStringList { kPrimary } << QStringList { kPrimary };
    }
    void storedChoiceAfterARestart()
    {
        QFETCH(QVariant, earlier);
        QFETCH(bool, choose);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, shown);
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        QCOMPARE(fetchList(f).size(), 2);
        // Written straight into the settings under the earlier key, past the manager, as data
        // already there before the next start. It has to come before the choice below, so that a
        // saved choice meets the older value.
        if (earlier.isValid())
            f.defaults.set(QLatin1String(GoogleOAuthManager::selectedCalendarIDsKeyPrefix) + kAccount.id, earlier);
        if (choose)
            f.manager->saveSelectedCalendarIDs(QSet<QString>(chosen.cbegin(), chosen.cend()), kAccount.id);
        // The manager goes first, so that nothing is written after the flush. The launches below
        // read the file again, so what was not flushed would be lost to them.
        f.manager.reset();
        QVERIFY(f.defaults.flush());

        const QSet<QString> expected(shown.cbegin(), shown.cend());
        // Two launches over the file: what the first reads, it leaves for the next.
        for (int launch = 0; launch < 2; ++launch) {
            Defaults again(f.defaults.filePath());
            f.manager = std::make_unique<GoogleOAuthManager>(again, f.clock, f.keychain);
            f.manager->setTransferTimeout(FakeServices::clientTimeoutMs());
            // Asked before any fetch and without reading the calendar list again. For "nothing
            // stored" both ids can only come from what the earlier run left in the settings.
            QCOMPARE(f.manager->selectedCalendarIDs(), expected);
            QSet<QString> calendars;
            for (const GoogleCalendarEvent& e : fetchDay(f, QDateTime(kDstDay, QTime(12, 0))))
                calendars.insert(e.calendarId);
            QCOMPARE(calendars, expected);
            // The manager refers to the Defaults of this round, which ends with the loop body, so
            // it must be gone before that. The flush then leaves the file as the second launch
            // finds it.
            f.manager.reset();
            QVERIFY(again.flush());
        }
    }

    void eventsRetryOnceAfterARefresh_data()
    {
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<int>("unauthorizedTimes");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("eventRequests");
        // A 401 repeats the whole day, not just the calendar that was refused: 2 requests, a
        // refresh, then 2 more, giving 4 + 1 = 5 events. When the refresh is refused there is no
        // second round, so it stays at 2 requests and no events, not even the other calendar's.
        QTest::newRow("refresh works") << "known-refresh" << 1 << 5 << 4;
        QTest::newRow("refresh refused") << "unknown-refresh" << 1 << 0 << 2;
        // Three refusals are more than the two rounds can use up, so the repeat is refused as
        // well. There is still no third round: the count stays at 4 requests.
        QTest::newRow("401 again after the refresh") << "known-refresh" << 3 << 0 << 4;
    }
    void eventsRetryOnceAfterARefresh()
    {
        QFETCH(QString, refresh);
        QFETCH(int, unauthorizedTimes);
        QFETCH(int, events);
        QFETCH(int, eventRequests);
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes, QStringLiteral("google-access-token"), refresh);
        QCOMPARE(fetchList(f).size(), 2);
        // Only the first calendar is refused (once, or also on the repeat).
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("google-calendar"),
                         QJsonObject { { "mode", "unauthorized" }, { "times", unauthorizedTimes },
                             { "path", QStringLiteral("/calendar/v3/calendars/primary") } })
                     .isEmpty());
        const QList<GoogleCalendarEvent> got = fetchDay(f, QDateTime(kDstDay, QTime(12, 0)));
        // "401 again": the repeat still gets the other calendar's event.
        QCOMPARE(got.size(), unauthorizedTimes == 3 ? 1 : events);
        QCOMPARE(
            countRequests(m_fakes, QStringLiteral("google-calendar"), "GET", "/calendar/v3/calendars/"), eventRequests);
        // One refresh serves the whole fetch, however many calendars it covers.
        QVERIFY(countRequests(m_fakes, QStringLiteral("google-signin"), "POST", "/token") <= 1);
    }

    // An answer's events are told apart by id, and at most a page of them is kept.
    void parsedEventsOncePerIdAndOnePage_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("kept");
        // The page limit is 250 events. Of 600 different ids 250 remain; 1000 items with ids e0 to
        // e299 also end at 250, since repeats neither add to the list nor replace what is kept.
        QTest::newRow("each id twice") << 20 << 10 << 10;
        QTest::newRow("more than a page") << 600 << 600 << 250;
        QTest::newRow("repeats beyond a page") << 1000 << 300 << 250;
    }
    void parsedEventsOncePerIdAndOnePage()
    {
        QFETCH(int, items);
        QFETCH(int, distinct);
        QFETCH(int, kept);
        QJsonArray list;
        for (int i = 0; i < items; ++i)
            list.append(QJsonObject { { "id", QStringLiteral("e%1").arg(i % distinct) }, { "summary", "Standup" },
                { "start", QJsonObject { { "dateTime", "2026-12-16T09:00:00Z" } } },
                { "end", QJsonObject { { "dateTime", "2026-12-16T09:30:00Z" } } } });
        // A plain function over the JSON array, so neither a Fixture nor a fake takes part. All
        // items start at the same time, so e0 stays first, and its id carries the calendar's as
        // "primary:e0".
        const QList<GoogleCalendarEvent> events = GoogleOAuthManager::parseEvents(list, QStringLiteral("primary"), {});
        QCOMPARE(events.size(), kept);
        QSet<QString> ids;
        for (const GoogleCalendarEvent& e : events)
            ids.insert(e.id);
        // Compared with the set's size: were an id in the list twice, the set would be smaller
        // than the list.
        QCOMPARE(ids.size(), kept);
        QCOMPARE(events.first().id, QStringLiteral("primary:e0"));
    }

    // A bad answer from one calendar costs that calendar's events only, and says so.
    void eventsMisbehaviour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("events");
        // The redirect's status; 0: the fake's own.
        QTest::addColumn<int>("status");
        // "forbidden" is among the modes here, unlike in the list test, because a 403 for one
        // calendar's events counts as an ordinary failure. The 1 expected event is the one in the
        // team calendar, which still answers properly.
        for (const char* mode : { "html", "empty", "wrongTypes", "missingFields", "slow", "cut", "forbidden",
                 "notFound", "rateLimited", "serverError", "huge" })
            QTest::newRow(mode) << QString::fromLatin1(mode) << 1 << 0;
        // 10,000 items: one page of them (250) read, and the other calendar's one.
        QTest::newRow("bigList") << "bigList" << 251 << 0;
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status) << "redirect" << 1 << status;
        for (const char* mode : { "endless", "stall", "invalidUtf8" })
            QTest::newRow(mode) << QString::fromLatin1(mode) << 1 << 0;
    }
    void eventsMisbehaviour()
    {
        QFETCH(QString, mode);
        QFETCH(int, events);
        QFETCH(int, status);
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        QCOMPARE(fetchList(f).size(), 2);
        f.manager->setTransferTimeout(FakeServices::clientTimeoutMs(QJsonObject { { "mode", mode } }));
        // A rate limit holds for the one retry too.
        QJsonObject how { { "mode", mode }, { "delayMs", 20000 },
            { "path", QStringLiteral("/calendar/v3/calendars/primary") },
            { "times", mode == QLatin1String("rateLimited") ? 2 : 1 } };
        if (status)
            how.insert("status", status);
        QVERIFY(!m_fakes.misbehave(QStringLiteral("google-calendar"), how).isEmpty());
        QElapsedTimer took;
        took.start();
        HostileWatch watch;
        const QList<GoogleCalendarEvent> got = fetchDay(f, QDateTime(kDstDay, QTime(12, 0)));
        watch.stop();
        QVERIFY(took.elapsed() < 10000);
        if (mode != QLatin1String("bigList"))
            QUORENT_VERIFY_HOSTILE_WATCH(watch);
        if (mode == QLatin1String("bigList")) {
            QCOMPARE(got.size(), events);
            // Cutting a long answer down to a page is not a failure, so no message appears.
            QVERIFY(!f.manager->errorMessage());
        } else {
            QCOMPARE(got.size(), events);
            // Checks which event is left and not only how many, so that it is the healthy
            // calendar's and not something read out of the bad answer.
            QCOMPARE(got.at(0).id, kTeam + ":late");
            QVERIFY(f.manager->errorMessage().has_value());
        }
        // The token never went to another host.
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("google-calendar")), QJsonArray());
        // An events answer never asks for a new sign-in.
        QVERIFY(!f.manager->needsReauth());
        QVERIFY(f.manager->isAuthorized());
    }

    // A request the service asked to wait for is sent once more after the
    // wait; meanwhile the card says so, and the retry's answer decides.
    void retryAfterWait_data()
    {
        // "today": today's events of the cached calendars; "list": the calendar list.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("fake");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("access");
        QTest::addColumn<int>("waitMs");
        // What fetchError() says while the request waits.
        QTest::addColumn<QString>("busy");
        // The card's message once the retry answered; empty: none.
        QTest::addColumn<QString>("message");
        // Events or calendars read.
        QTest::addColumn<int>("results");

        const QString calendar = QStringLiteral("google-calendar");
        const QString events = QStringLiteral("/calendar/v3/calendars/primary");
        // Ends in the middle of the word because it is compared with startsWith, so the rest of
        // the sentence is left open.
        const QString busy2 = QStringLiteral("Google Calendar is busy. Trying again in 2 second");
        QTest::newRow("events 429 with Retry-After 2, then success")
            << "today" << calendar << QJsonObject { { "mode", "rateLimited" }, { "path", events } }
            << "google-access-token" << 2000 << busy2 << QString() << 5;
        QTest::newRow("events 503 with Retry-After 3, then success")
            << "today" << calendar << QJsonObject { { "mode", "unavailable" }, { "retryAfter", 3 }, { "path", events } }
            << "google-access-token" << 3000 << QStringLiteral("Google Calendar is busy. Trying again in 3 second")
            << QString() << 5;
        // The other calendar's event is read.
        QTest::newRow("events 429 twice: the retry's failure shows")
            << "today" << calendar << QJsonObject { { "mode", "rateLimited" }, { "path", events }, { "times", 2 } }
            << "google-access-token" << 2000 << busy2
            << QStringLiteral("Google Calendar is busy. Try again in 2 second") << 1;
        QTest::newRow("calendar list 429, then success")
            << "list" << calendar
            << QJsonObject { { "mode", "rateLimited" }, { "path", "/calendar/v3/users/me/calendarList" } }
            << "google-access-token" << 2000 << busy2 << QString() << 2;
        // Here the token request is the one that waits. The expired token gets a 401, the refresh
        // gets a 429, and after the wait the refresh is sent again and the events follow. The
        // person sees the same sentence as for a busy calendar.
        QTest::newRow("token refresh 429, then success")
            << "today" << QStringLiteral("google-signin")
            << QJsonObject { { "mode", "rateLimited" }, { "path", "/token" } } << "expired-token" << 2000 << busy2
            << QString() << 5;
    }
    void retryAfterWait()
    {
        QFETCH(QString, op);
        QFETCH(QString, fake);
        QFETCH(QJsonObject, how);
        QFETCH(QString, access);
        QFETCH(int, waitMs);
        QFETCH(QString, busy);
        QFETCH(QString, message);
        QFETCH(int, results);
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes, access, QStringLiteral("known-refresh"));
        SharedClock shared(f.clock);
        // Undoes the 20 ms the Fixture set, so that the 2 or 3 seconds the service asks for are
        // really waited out, on the manual clock.
        f.manager->requests().setRetryWaits(60000, 5000);
        // Put into the cache directly instead of fetched, so that no request is sent before the
        // fault is in place. A real fetch would also have used up the expired token of the last
        // row.
        f.manager->cacheCalendars(
            { GoogleCalendar { kPrimary, QStringLiteral("Ada"), {}, {} }, GoogleCalendar { kTeam, {}, {}, {} } },
            kAccount.id);
        QVERIFY(!m_fakes.misbehave(fake, how).isEmpty());
        const QString path = how.value("path").toString();
        // Counts only requests to the path that misbehaves, so the other calendar's requests do
        // not disturb the counts of 1 before the wait and 2 after it.
        const auto sent = [&] { return countRequests(m_fakes, fake, fake == "google-signin" ? "POST" : "GET", path); };
        QSignalSpy finished(f.manager.get(), &CalendarProvider::todayFetchFinished);
        int answers = 0;
        QList<GoogleCalendar> calendars;

        if (op == QLatin1String("list"))
            f.manager->fetchCalendars(kAccount, [&](QList<GoogleCalendar> list) {
                ++answers;
                calendars = std::move(list);
            });
        else
            f.manager->refreshTodaysEvents();
        // The network runs in real time while the wait hangs on the manual clock. Polling covers
        // the first, and the second cannot run out by itself, so the waiting state holds still for
        // the checks below.
        QTRY_VERIFY2(f.manager->fetchError() && f.manager->fetchError()->startsWith(busy),
            qPrintable(f.manager->fetchError().value_or(QStringLiteral("<none>"))));
        QCOMPARE(sent(), 1);
        QVERIFY(finished.isEmpty());
        QCOMPARE(answers, 0);
        // Not sent again before the wait is over.
        f.clock.advance(waitMs - 1);
        QCOMPARE(f.clock.pendingCount(), 1);
        f.clock.advance(1);
        QCOMPARE(f.clock.pendingCount(), 0);

        if (op == QLatin1String("list")) {
            QTRY_COMPARE(answers, 1);
            QCOMPARE(calendars.size(), results);
            QCOMPARE(f.manager->cachedCalendars(kAccount.id).size(), results);
        } else {
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(f.manager->todaysEvents().size(), results);
        }
        // Two in the row with two refusals as well: the retry is not retried.
        QCOMPARE(sent(), 2);
        // While waiting the text says "Trying again in", after the final failure "Try again in",
        // so the prefix tells a retry still to come from one that has failed.
        if (message.isEmpty()) {
            QVERIFY2(!f.manager->fetchError(), qPrintable(f.manager->fetchError().value_or(QString())));
            QVERIFY2(!f.manager->errorMessage(), qPrintable(f.manager->errorMessage().value_or(QString())));
        } else {
            QVERIFY2(f.manager->fetchError() && f.manager->fetchError()->startsWith(message),
                qPrintable(f.manager->fetchError().value_or(QStringLiteral("<none>"))));
        }
        QVERIFY(f.manager->isAuthorized());
    }

    // A today fetch reports its own failure, and a later one that works
    // reports none though the card still shows the old message.
    void todayFetchReportsOnlyItsOwnFailure()
    {
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        QCOMPARE(fetchList(f).size(), 2);
        QSignalSpy finished(f.manager.get(), &CalendarProvider::todayFetchFinished);
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("google-calendar"),
                         QJsonObject {
                             { "mode", "serverError" }, { "path", QStringLiteral("/calendar/v3/calendars/primary") } })
                     .isEmpty());
        f.manager->refreshTodaysEvents();
        QVERIFY(finished.wait(quorent_test::waitDeadlineMs));
        QVERIFY(f.manager->errorMessage().has_value());
        // The signal carries the text of this fetch's failure as its first argument, and after a
        // failure it is the same text the card shows.
        QCOMPARE(finished.last().at(0).toString(), *f.manager->errorMessage());

        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        f.manager->refreshTodaysEvents();
        QVERIFY(finished.wait(quorent_test::waitDeadlineMs));
        // The spy keeps counting over both refreshes, so 2 means exactly one signal for each.
        QCOMPARE(finished.count(), 2);
        QVERIFY(finished.last().at(0).toString().isEmpty());
    }

    void todaysEventsAndLateAnswers()
    {
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        Fixture f(m_fakes);
        QCOMPARE(fetchList(f).size(), 2);
        QSignalSpy published(f.manager.get(), &GoogleOAuthManager::todaysEventsChanged);
        f.manager->refreshTodaysEvents();
        QVERIFY(published.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(f.manager->todaysEvents().size(), 5);

        // An older refresh that answers late does not replace a newer one's list.
        const int before = countRequests(m_fakes, QStringLiteral("google-calendar"), "GET", "/calendar/v3/calendars/");
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("google-calendar"),
                         QJsonObject { { "mode", "slow" }, { "delayMs", 800 }, { "times", 2 } })
                     .isEmpty());
        f.manager->refreshTodaysEvents();
        // Waits until both slow requests of the older refresh have reached the fake. Otherwise the
        // newer refresh could draw one of the two slow answers, and the order in which they arrive
        // would no longer be certain.
        QTRY_COMPARE(
            countRequests(m_fakes, QStringLiteral("google-calendar"), "GET", "/calendar/v3/calendars/"), before + 2);
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"),
            QJsonObject { { "events", QJsonObject { { kPrimary, QJsonArray() }, { kTeam, QJsonArray() } } } }, true));
        f.manager->refreshTodaysEvents();
        QTRY_VERIFY(f.manager->todaysEvents().isEmpty());
        // Longer than the 800 ms delay, so the older answers have come in by now, and the list
        // must still be the newer, empty one.
        QTest::qWait(1200);
        QVERIFY(f.manager->todaysEvents().isEmpty());

        // Disconnected while a fetch is out: its answer is dropped.
        QVERIFY(m_fakes.setState(QStringLiteral("google-calendar"), dstState(), true));
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("google-calendar"),
                         QJsonObject { { "mode", "slow" }, { "delayMs", 300 }, { "times", 2 } })
                     .isEmpty());
        int answers = 0;
        // Starts with one element, so that an empty list at the end proves the callback set it and
        // was not merely left out.
        QList<GoogleCalendarEvent> late { GoogleCalendarEvent() };
        f.manager->fetchEvents(QDateTime(kDstDay, QTime(12, 0)), [&](QList<GoogleCalendarEvent> list) {
            ++answers;
            late = list;
        });
        // The manager's own function for an account, not the one that breaks signal connections.
        // The caller still gets its answer, once and empty, so nobody is left waiting for a fetch
        // that was dropped.
        f.manager->disconnect(kAccount);
        QVERIFY(QTest::qWaitFor([&answers] { return answers > 0; }, quorent_test::waitDeadlineMs));
        QTest::qWait(50);
        QCOMPARE(answers, 1);
        QVERIFY(late.isEmpty());

        // No account: empty at once.
        f.manager->refreshTodaysEvents();
        QVERIFY(f.manager->todaysEvents().isEmpty());
        // once() cannot be used here, since it ends the process when an answer comes before the
        // call returns, which is just what is expected without an account. The sum is 1 only for a
        // single call with an empty list; a second call or one event would make it 2.
        int immediate = 0;
        f.manager->fetchEvents(QDateTime(kDstDay, QTime(12, 0)),
            [&](QList<GoogleCalendarEvent> list) { immediate += 1 + int(list.size()); });
        QCOMPARE(immediate, 1);
    }
};

// Runs under a QCoreApplication: the network answers and the waits need its event loop, but no
// display.
QTEST_GUILESS_MAIN(TestGoogleCalendar)
#include "tst_googlecalendar.moc"

// The Trello client against the fake Trello service (every request and answer
// held to Trello's published description): the key check, how key and token
// travel, boards, cards and the board filter, disconnecting, late answers, and
// how each kind of misbehaving server ends.

#include "integrations/ClientFixture.h"
#include "integrations/trello/TrelloManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// These come from the client's own constants, so the checks that nothing is stored look under the
// very names the client uses. Spelled out by hand, they could drift, and a check for an absent
// item would pass because it looked in the wrong place.
const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kKeyAccount = QString::fromLatin1(keychain_account::trelloApiKey);
const QString kTokenAccount = QString::fromLatin1(keychain_account::trelloToken);
// The pair the fake accepts after a reset. credentialsAreEncoded swaps in other pairs through
// setState().
const QString kGoodKey = QStringLiteral("trello-key");
const QString kGoodToken = QStringLiteral("trello-token");
const QString kSelectionKey = QLatin1String(settings::trelloSelectedBoardsKey);
const QString kTrello = QStringLiteral("trello");

// Text that does not parse yields an empty object or array without any error. In the data tables
// an empty object means "leave the server alone", so a typo in a row's JSON quietly runs that row
// against a well-behaved server.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }
QJsonArray array(const char* json) { return QJsonDocument::fromJson(json).array(); }

// One simulated installation: settings and keyring live in the base, the client in the derived
// part. Members of the derived part are destroyed first, so the client goes before the settings
// and keyring it was built on.
struct Fixture : ClientFixture {
    std::unique_ptr<TrelloManager> trello;

    // The address has to be in the settings before make() builds the client, otherwise the client
    // could start out with a different server.
    explicit Fixture(const QUrl& base)
    {
        settings::trelloBaseUrl.write(defaults, base.toString());
        make();
    }
    // Calling this again acts as a restart: settings and keyring stay, everything the old client
    // held in memory goes. The new client is built before the old one is destroyed, so both exist
    // for a moment. The usage recorder belongs to the client and must be set again each time.
    void make()
    {
        trello = std::make_unique<TrelloManager>(defaults, keychain);
        trello->setUsageRecorder(recorder());
    }
    std::optional<QString> stored(const QString& account) const { return storedSecret(account); }
    QStringList storedSelection() const { return storedTexts(kSelectionKey); }
};

// Runs the event loop in steps of 20 ms until neither a key check nor a card fetch is under way,
// and returns false once the time is up. It waits before the first look, so queued work gets a
// turn. It does not ask about boards, so a test that calls fetchBoards() has to wait for that
// result itself.
bool settle(TrelloManager& trello, int timeoutMs = quorent_test::waitDeadlineMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QTest::qWait(20);
        if (!trello.isVerifying() && !trello.isFetchingCards())
            return true;
    }
    return false;
}

// Connects and then waits for the card list that follows by itself. Being settled is not enough,
// because the key check can be over before any card has arrived, hence the second wait for a
// filled list. The fake must therefore hold at least one card that passes the board filter, or
// this runs into the deadline and returns false.
bool connectAndLoad(Fixture& f, const QString& key = kGoodKey, const QString& token = kGoodToken)
{
    f.trello->verifyAndConnect(key, token);
    if (!settle(*f.trello) || !f.trello->isConnected())
        return false;
    return QTest::qWaitFor(
        [&] { return !f.trello->cards().isEmpty() && !f.trello->isFetchingCards(); }, quorent_test::waitDeadlineMs);
}

// Keeps the order in which the requests were recorded, so callers can compare the sequence as well
// as the set.
QStringList paths(const QJsonArray& requests)
{
    QStringList out;
    for (const QJsonValue& r : requests)
        out << r.toObject().value(QStringLiteral("path")).toString();
    return out;
}

QStringList idsOfCards(const QList<TrelloCard>& cards)
{
    QStringList out;
    for (const TrelloCard& c : cards)
        out << c.id;
    return out;
}

} // namespace

// All tests share one set of fakes, while each test builds its own Fixture. Isolation between
// tests rests on init() and cleanup(), which Qt Test runs around every data row as well as around
// tests without data.
class TestTrelloManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    // Test mode redirects the standard locations away from the user's real files. It is switched
    // on first, before anything can ask for such a location.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "trello" });
    }
    // Clears what the previous row left behind. Tests that compare the full list or number of
    // requests rely on starting from none.
    void init() { QVERIFY(m_fakes.reset(kTrello)); }
    // A test whose own checks pass still fails here if its traffic broke the published
    // description.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // An empty misbehave or me leaves the fake as it is after the reset. An empty error means the
    // row expects a successful connection; otherwise it is the exact message.
    void keyCheck_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QJsonObject>("me");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("error");

        // The number is the HTTP status, or 0 when no complete answer came, as with no server, a
        // timeout or a cut connection.
        const auto status
            = [](int code) { return QStringLiteral("Could not connect to Trello (status %1)").arg(code); };
        // Sent with surrounding white space, this key must be accepted and later be found in the
        // keyring as plain trello-key.
        QTest::newRow("200, key trimmed")
            << QStringLiteral(" trello-key\n") << QJsonObject() << QJsonObject() << false << QString();
        QTest::newRow("401") << QStringLiteral("wrong-key") << QJsonObject() << QJsonObject() << false
                             << QStringLiteral("Invalid API key or token");
        QTest::newRow("403") << kGoodKey << object(R"({"mode": "forbidden"})") << QJsonObject() << false
                             << QStringLiteral("Access denied — check token permissions");
        // The server answers with success but the profile lacks the name to display. That counts
        // as a failed check, and the message then carries status 200.
        QTest::newRow("no fullName") << kGoodKey << QJsonObject() << object(R"({"id": "m1", "username": "ada"})")
                                     << false << status(200);
        QTest::newRow("{} with only the id")
            << kGoodKey << QJsonObject() << object(R"({"id": "m1"})") << false << status(200);
        QTest::newRow("no server") << kGoodKey << QJsonObject() << QJsonObject() << true << status(0);
        // The fake sends its page with status 502. The message gives only that number and nothing
        // of the page's content.
        QTest::newRow("html page") << kGoodKey << object(R"({"mode": "html"})") << QJsonObject() << false
                                   << status(502);
        QTest::newRow("empty body") << kGoodKey << object(R"({"mode": "empty"})") << QJsonObject() << false
                                    << status(200);
        QTest::newRow("wrong types") << kGoodKey << object(R"({"mode": "wrongTypes"})") << QJsonObject() << false
                                     << status(200);
        // The fake holds the answer back for 20 seconds, longer than the transfer timeout the test
        // sets for this row, so the client gives up without a status.
        QTest::newRow("slow answer") << kGoodKey << object(R"({"mode": "slow", "delayMs": 20000})") << QJsonObject()
                                     << false << status(0);
        QTest::newRow("cut connection") << kGoodKey << object(R"({"mode": "cut"})") << QJsonObject() << false
                                        << status(0);
        QTest::newRow("404") << kGoodKey << object(R"({"mode": "notFound"})") << QJsonObject() << false << status(404);
        QTest::newRow("429") << kGoodKey << object(R"({"mode": "rateLimited"})") << QJsonObject() << false
                             << status(429);
        QTest::newRow("500") << kGoodKey << object(R"({"mode": "serverError"})") << QJsonObject() << false
                             << status(500);
    }
    void keyCheck()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, misbehave);
        QFETCH(QJsonObject, me);
        QFETCH(bool, noServer);
        QFETCH(QString, error);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(kTrello, misbehave).isEmpty());
        if (!me.isEmpty())
            QVERIFY(m_fakes.setState(kTrello, QJsonObject { { "me", me } }, true));
        // Port 1 on this machine: nothing listens there.
        Fixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(kTrello));
        // Staged values are what the user has typed but not yet connected with. They are filled in
        // so that the end of the test can tell clearing them after success from keeping them after
        // failure.
        f.trello->setStagedApiKey(key);
        f.trello->setStagedToken(kGoodToken);
        // Must precede verifyAndConnect(), so that the slow row ends by the shortened timeout
        // instead of the normal one.
        f.trello->setTransferTimeout(FakeServices::clientTimeoutMs(misbehave));

        f.trello->verifyAndConnect(key, kGoodToken);
        // No event loop has run since the call, so this proves the flag is raised before
        // verifyAndConnect() returns.
        QVERIFY(f.trello->isVerifying());
        QVERIFY(settle(*f.trello));

        if (error.isEmpty()) {
            QVERIFY(f.trello->isConnected());
            QVERIFY(!f.trello->verifyError());
            QCOMPARE(f.trello->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            QCOMPARE(
                settings::trelloDisplayName.stored(f.defaults), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            // Compared with kGoodKey and not with the key column, which shows that the trimmed
            // form is what gets stored.
            QCOMPARE(f.stored(kKeyAccount), std::optional<QString>(kGoodKey));
            QCOMPARE(f.stored(kTokenAccount), std::optional<QString>(kGoodToken));
            QCOMPARE(f.trello->stagedApiKey(), QString());
            QCOMPARE(f.trello->stagedToken(), QString());
            // Exactly one event, and its only property is the service type: neither the account
            // name nor any part of the credentials goes along.
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second, (QMap<QString, QString> { { "type", "trello" } }));
            // Nothing here asks for cards, so seeing this request proves that connecting starts
            // the load by itself. It comes after the key check, hence the retrying form.
            QTRY_VERIFY(paths(m_fakes.requests(kTrello)).contains(QStringLiteral("/1/members/me/cards")));
            const QJsonObject query
                = m_fakes.requests(kTrello).first().toObject().value(QStringLiteral("query")).toObject();
            QCOMPARE(query.value(QStringLiteral("fields")).toString(), QStringLiteral("fullName,username"));
        } else {
            // A failed check must leave no trace in keyring, settings or usage events, whatever
            // the kind of failure.
            QVERIFY(!f.trello->isConnected());
            QCOMPARE(f.trello->verifyError(), std::optional<QString>(error));
            QVERIFY(!f.stored(kKeyAccount));
            QVERIFY(!f.stored(kTokenAccount));
            QVERIFY(!settings::trelloDisplayName.isSet(f.defaults));
            // The typed key stays, so the user can correct it instead of entering it again.
            QCOMPARE(f.trello->stagedApiKey(), key);
            QVERIFY(f.events.isEmpty());
        }
    }

    // Reserved characters in a key or token reach the service intact and
    // cannot add or split query items.
    void credentialsAreEncoded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("token");

        QTest::newRow("plain") << kGoodKey << kGoodToken;
        // Left unencoded, this key would arrive as "k" followed by a separate item fields=id.
        QTest::newRow("ampersand and equals") << QStringLiteral("k&fields=id") << QStringLiteral("t=1&x");
        // A raw %41 would be decoded to the letter A, and a raw plus sign may be read as a space,
        // so both must be escaped.
        QTest::newRow("percent and plus") << QStringLiteral("k%41+b") << QStringLiteral("t%2");
        // A raw # starts the fragment of a URL, which is never sent, so the rest of the query
        // would be lost.
        QTest::newRow("hash and space inside") << QStringLiteral("k#1 2") << QStringLiteral("t?/");
    }
    void credentialsAreEncoded()
    {
        QFETCH(QString, key);
        QFETCH(QString, token);
        // Only the accepted pair is replaced. The default cards have to remain, since
        // connectAndLoad() waits for a list that is not empty.
        QVERIFY(m_fakes.setState(kTrello, QJsonObject { { "key", key }, { "token", token } }, true));
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f, key, token));
        // Covers the key check, the boards and the cards alike, because each request carries the
        // credentials in its own query.
        for (const QJsonValue& r : m_fakes.requests(kTrello)) {
            const QJsonObject query = r.toObject().value(QStringLiteral("query")).toObject();
            QCOMPARE(query.value(QStringLiteral("key")).toString(), key);
            QCOMPARE(query.value(QStringLiteral("token")).toString(), token);
        }
        // Key and token are escaped, with a space as %20 and not as a plus sign. The last argument
        // is appended as it stands, so its equals sign survives and callers must pass it already
        // encoded.
        QCOMPARE(TrelloManager::encodedQuery(QStringLiteral("a&b"), QStringLiteral("c d"), "fields=name"),
            QByteArray("key=a%26b&token=c%20d&fields=name"));
    }

    void blankKeyOrTokenDoesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("token");
        QTest::newRow("blank key") << QStringLiteral(" \n") << kGoodToken;
        QTest::newRow("blank token") << kGoodKey << QStringLiteral("\t");
    }
    void blankKeyOrTokenDoesNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, token);
        Fixture f(m_fakes.baseUrl(kTrello));
        f.trello->verifyAndConnect(key, token);
        // The refusal is immediate: no check is under way when the call returns. The short wait
        // below gives a request sent by mistake time to reach the fake.
        QVERIFY(!f.trello->isVerifying());
        QTest::qWait(100);
        QVERIFY(m_fakes.requests(kTrello).isEmpty());
    }

    // A keyring that refuses either item: not connected, nothing half stored.
    void refusedKeyringSaveDoesNotConnect()
    {
        Fixture f(m_fakes.baseUrl(kTrello));
        // The key and token themselves are good here, so the only thing that can fail is saving
        // them.
        f.backend->setUnavailable(true);
        f.trello->verifyAndConnect(kGoodKey, kGoodToken);
        QVERIFY(settle(*f.trello));
        // The keyring is made readable again before the checks below. Otherwise an item that had
        // been stored could look absent merely because it could not be read.
        f.backend->setUnavailable(false);
        QVERIFY(!f.trello->isConnected());
        // Only the opening words are compared, so whatever follows them may vary.
        QVERIFY(f.trello->verifyError().value_or(QString()).startsWith(
            QStringLiteral("The key and token could not be saved in the keyring")));
        QVERIFY(!f.stored(kKeyAccount));
        QVERIFY(!f.stored(kTokenAccount));
        QVERIFY(f.events.isEmpty());
    }

    void boardsAndCards_data()
    {
        QTest::addColumn<QJsonArray>("boards");
        QTest::addColumn<QJsonArray>("cards");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("boardNames");
        QTest::addColumn<QStringList>("cardIds");
        QTest::addColumn<QStringList>("cardBoards");

        // Sorting is by character code, so capital "B" comes before "a" and "b". Board C has no
        // name and is left out, which gives B, a, a, b.
        const QJsonArray boards = array(R"([{"id": "A", "name": "b"}, {"id": "B", "name": "B"},
            {"id": "C"}, {"id": "D", "name": "a"}, {"id": "E", "name": "a"}])");
        // Cards c4 and c5 lack idBoard and are dropped. Card c3 names a board Z that is not in the
        // list; it is kept, but without a board name.
        const QJsonArray cards = array(R"([{"id": "c1", "name": "One", "idBoard": "A"},
            {"id": "c2", "name": "Two", "idBoard": "B", "due": null, "desc": ""},
            {"id": "c3", "name": "Three", "idBoard": "Z"}, {"id": "c4", "name": "No board"}, {"id": "c5"}])");
        QTest::newRow("every board") << boards << cards << QStringList() << QStringList { "B", "a", "a", "b" }
                                     << QStringList { "c1", "c2", "c3" } << QStringList { "b", "B", "" };
        // The selection narrows the cards to those on board A, while the list of boards stays
        // complete so that others can still be chosen.
        QTest::newRow("selection {A}") << boards << cards << QStringList { "A" } << QStringList { "B", "a", "a", "b" }
                                       << QStringList { "c1" } << QStringList { "b" };
    }
    void boardsAndCards()
    {
        QFETCH(QJsonArray, boards);
        QFETCH(QJsonArray, cards);
        QFETCH(QStringList, selection);
        QFETCH(QStringList, boardNames);
        QFETCH(QStringList, cardIds);
        QFETCH(QStringList, cardBoards);
        QVERIFY(m_fakes.setState(kTrello, QJsonObject { { "boards", boards }, { "cards", cards } }, true));
        Fixture f(m_fakes.baseUrl(kTrello));
        f.trello->setSelectedBoardIDs(QSet<QString>(selection.begin(), selection.end()));
        QVERIFY(connectAndLoad(f));
        QStringList names;
        QStringList ids;
        for (const TrelloBoard& b : f.trello->boards()) {
            names << b.name;
            ids << b.id;
        }
        QCOMPARE(names, boardNames);
        // Equal names keep the service's order.
        QVERIFY(ids.indexOf(QStringLiteral("D")) < ids.indexOf(QStringLiteral("E")));
        QCOMPARE(idsOfCards(f.trello->cards()), cardIds);
        // A missing board name becomes an empty text here, which is how c3 shows up in the
        // expected column.
        QStringList named;
        for (const TrelloCard& c : f.trello->cards())
            named << c.boardName.value_or(QString());
        QCOMPARE(named, cardBoards);
        // Null and absent fields are told apart from empty ones: "due": null gives no value,
        // "desc": "" gives a present but empty text, and c1, which has no desc at all, gives none.
        // The selection row has no c2 and skips this.
        if (cardIds.contains(QStringLiteral("c2"))) {
            const TrelloCard& two = f.trello->cards().at(cardIds.indexOf(QStringLiteral("c2")));
            QVERIFY(!two.due);
            QCOMPARE(two.desc, std::optional<QString>(QString()));
            QVERIFY(!f.trello->cards().first().desc);
        }
        const QJsonArray requests = m_fakes.requests(kTrello);
        // One request each, in this order. Boards come before cards, so their names are at hand
        // when the cards are put together.
        QCOMPARE(paths(requests), QStringList({ "/1/members/me", "/1/members/me/boards", "/1/members/me/cards" }));
        const QJsonObject cardQuery = requests.last().toObject().value(QStringLiteral("query")).toObject();
        QCOMPARE(cardQuery.value(QStringLiteral("fields")).toString(), QStringLiteral("name,idBoard,due,desc"));
        QCOMPARE(cardQuery.value(QStringLiteral("filter")).toString(), QStringLiteral("open"));
    }

    void misbehavingListAnswers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        // The number of cards expected after the bad answer. The default account has one card, so
        // 1 means that the earlier list was kept.
        QTest::addColumn<int>("cards");

        const QString unreadable = QStringLiteral("Trello sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach Trello. Check the connection and try again.");
        const QString refused
            = QStringLiteral("Trello no longer accepts the key and token. Sign out and connect again.");
        const QString cards = QStringLiteral("/1/members/me/cards");
        const QString boards = QStringLiteral("/1/members/me/boards");
        QTest::newRow("html page") << cards << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not load from Trello (status 502).") << 1;
        QTest::newRow("empty body") << cards << object(R"({"mode": "empty"})") << unreadable << 1;
        QTest::newRow("wrong types") << cards << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("missing fields") << cards << object(R"({"mode": "missingFields"})") << unreadable << 1;
        // A long list is no failure: the message is empty and all 10,000 cards replace the single
        // one.
        QTest::newRow("10,000 items") << cards << object(R"({"mode": "bigList"})") << QString() << 10000;
        QTest::newRow("slow answer") << cards << object(R"({"mode": "slow", "delayMs": 20000})") << unreachable << 1;
        QTest::newRow("cut connection") << cards << object(R"({"mode": "cut"})") << unreachable << 1;
        QTest::newRow("401") << cards << object(R"({"mode": "unauthorized"})") << refused << 1;
        // For lists, 403 is reported just like 401, as a refused sign-in. The key check words the
        // two differently.
        QTest::newRow("403") << cards << object(R"({"mode": "forbidden"})") << refused << 1;
        QTest::newRow("404") << cards << object(R"({"mode": "notFound"})")
                             << QStringLiteral("Could not load from Trello (status 404).") << 1;
        QTest::newRow("429 with Retry-After") << cards << object(R"({"mode": "rateLimited", "retryAfter": 7})")
                                              << QStringLiteral("Trello asks to wait. Try again in 7 second(s).") << 1;
        QTest::newRow("500") << cards << object(R"({"mode": "serverError"})")
                             << QStringLiteral("Could not load from Trello (status 500).") << 1;
        QTest::newRow("boards: wrong types") << boards << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("boards: cut connection") << boards << object(R"({"mode": "cut"})") << unreachable << 1;
    }
    void misbehavingListAnswers()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, cards);
        Fixture f(m_fakes.baseUrl(kTrello));
        // Set before connecting, so it covers the good first load as well as the bad answer.
        f.trello->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        QVERIFY(connectAndLoad(f));
        const QList<TrelloCard> before = f.trello->cards();
        const QList<TrelloBoard> boardsBefore = f.trello->boards();

        // The path confines the fault to one kind of list, so the other keeps working.
        how.insert(QStringLiteral("path"), path);
        QVERIFY(!m_fakes.misbehave(kTrello, how).isEmpty());
        // Times the call itself. Returning before even the shortened timeout shows that it does
        // not wait for the server, which matters most in the slow rows.
        QElapsedTimer call;
        call.start();
        if (path.endsWith(QStringLiteral("boards"))) {
            f.trello->fetchBoards();
            QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
            // settle() does not look at a boards request, so the message has to be awaited here.
            // That works because both boards rows expect a text that is not empty.
            QTRY_COMPARE(f.trello->fetchError().value_or(QString()), message);
        } else {
            f.trello->refreshCards();
            QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
            QVERIFY(f.trello->isFetchingCards());
        }
        QVERIFY(settle(*f.trello));

        QCOMPARE(f.trello->fetchError().value_or(QString()), message);
        QCOMPARE(f.trello->cards().size(), cards);
        // Skipped for the long list, the one row in which the cards are meant to change.
        if (cards == before.size())
            QCOMPARE(f.trello->cards(), before);
        QCOMPARE(f.trello->boards(), boardsBefore);
        // Even a refused sign-in leaves the client connected and the token in the keyring; the
        // message asks the user to sign out.
        QVERIFY(f.trello->isConnected());
        QCOMPARE(f.stored(kTokenAccount), std::optional<QString>(kGoodToken));

        // The fault applied to a single request, so this refresh succeeds. It must clear the
        // message, also one left by a boards request, and bring the original card back, even after
        // the long list.
        f.trello->refreshCards();
        QVERIFY(settle(*f.trello));
        QVERIFY(!f.trello->fetchError());
        QCOMPARE(f.trello->cards(), before);
    }

    // A request to wait is retried once after the wait; the message goes
    // when the retry lands. A refused key shows as refused until a list loads.
    void waitThenRetryClearsTheMessage()
    {
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f));
        const QList<TrelloCard> before = f.trello->cards();
        QVERIFY(!m_fakes
                     .misbehave(
                         kTrello, { { "mode", "rateLimited" }, { "retryAfter", 1 }, { "path", "/1/members/me/cards" } })
                     .isEmpty());
        f.trello->fetchCards();
        QTRY_COMPARE(f.trello->fetchError().value_or(QString()),
            QStringLiteral("Trello asks to wait. Try again in 1 second(s)."));
        // The test makes no further call, so the message can only go because the client's own
        // retry succeeded.
        QTRY_VERIFY(!f.trello->fetchError());
        QCOMPARE(f.trello->cards(), before);
        // Three requests from connecting (profile, boards, cards), one told to wait, and one retry
        // make five. A sixth would mean the client retried more than once.
        QCOMPARE(m_fakes.requests(kTrello).size(), 5);

        QVERIFY(
            !m_fakes.misbehave(kTrello, { { "mode", "unauthorized" }, { "path", "/1/members/me/cards" } }).isEmpty());
        f.trello->fetchCards();
        QTRY_VERIFY(f.trello->isSignInRefused());
        QCOMPARE(f.trello->fetchError().value_or(QString()),
            QStringLiteral("Trello no longer accepts the key and token. Sign out and connect again."));
        // The credentials were not touched in between: one list that loads is enough to lift the
        // refused state.
        f.trello->fetchCards();
        QTRY_VERIFY(!f.trello->isSignInRefused());
        QVERIFY(!f.trello->fetchError());
    }

    void disconnectForgetsTheAccount()
    {
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f));
        // Something has to be selected first, or the empty selection checked below would prove
        // nothing.
        f.trello->setSelectedBoardIDs({ QStringLiteral("b1") });
        f.trello->setStagedToken(QStringLiteral("next"));
        f.trello->disconnect();
        QVERIFY(!f.trello->isConnected());
        QVERIFY(!f.stored(kKeyAccount));
        QVERIFY(!f.stored(kTokenAccount));
        QVERIFY(!settings::trelloDisplayName.isSet(f.defaults));
        // The setting is emptied, not removed: the key is still there and holds an empty list.
        QVERIFY(f.defaults.contains(kSelectionKey));
        QCOMPARE(f.storedSelection(), QStringList());
        QVERIFY(f.trello->boards().isEmpty());
        QVERIFY(f.trello->cards().isEmpty());
        // The staged token belongs to the next connection, not to the account being dropped, so it
        // survives.
        QCOMPARE(f.trello->stagedToken(), QStringLiteral("next"));
        // Counting before the refresh shows that a disconnected client sends nothing; the wait
        // gives a stray request time to arrive.
        const int sent = m_fakes.requests(kTrello).size();
        f.trello->refreshCards();
        QVERIFY(!f.trello->isFetchingCards());
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(kTrello).size(), sent);
    }

    void lateAnswerAfterDisconnectIsDropped()
    {
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f));
        QVERIFY(
            !m_fakes.misbehave(kTrello, object(R"({"mode": "slow", "delayMs": 800, "path": "/1/members/me/cards"})"))
                 .isEmpty());
        f.trello->refreshCards();
        f.trello->disconnect();
        // Disconnecting ends the fetch at once, without waiting for the pending answer.
        QVERIFY(!f.trello->isFetchingCards());
        // The answer is delayed by 800 ms, so after 1500 ms it would have arrived. It must neither
        // bring cards back nor leave an error behind.
        QTest::qWait(1500);
        QVERIFY(f.trello->cards().isEmpty());
        QVERIFY(!f.trello->fetchError());
    }

    void olderAnswerIsDropped()
    {
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f));
        QVERIFY(
            !m_fakes.misbehave(kTrello, object(R"({"mode": "slow", "delayMs": 800, "path": "/1/members/me/cards"})"))
                 .isEmpty());
        // This refresh takes the one slow answer. The second, started while the first is pending,
        // is answered promptly with an empty list.
        f.trello->refreshCards();
        QVERIFY(m_fakes.setState(kTrello, object(R"({"cards": []})"), true));
        f.trello->refreshCards();
        QTRY_VERIFY(f.trello->cards().isEmpty());
        // Waits past the 800 ms delay of the first answer. If answers were applied in order of
        // arrival, the older one would now overwrite the newer list.
        QTest::qWait(1200);
        QVERIFY(f.trello->cards().isEmpty());
        // The dropped answer must not leave the client looking busy.
        QVERIFY(!f.trello->isFetchingCards());
    }

    void storedSelection_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("loaded");
        // An invalid QVariant stands for a setting that is not there at all.
        QTest::newRow("none: an empty array is written") << QVariant() << QStringList();
        QTest::newRow("repeats collapse") << QVariant(QVariantList { "b", "a", "b" }) << QStringList { "a", "b" };
        // One entry that is not text voids the whole list; "a" is not rescued from it.
        QTest::newRow("not texts: none") << QVariant(QVariantList { "a", 3 }) << QStringList();
    }
    void storedSelection()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, loaded);
        Fixture f(m_fakes.baseUrl(kTrello));
        if (stored.isValid())
            f.defaults.set(kSelectionKey, stored);
        else
            f.defaults.remove(kSelectionKey);
        // The Fixture constructor has already built a client, before the setting was put in place.
        // A second one is needed to load the value under test.
        f.make();
        QStringList ids(f.trello->selectedBoardIDs().begin(), f.trello->selectedBoardIDs().end());
        // A QSet has no fixed order, so the IDs are sorted before they are compared.
        ids.sort();
        QCOMPARE(ids, loaded);
        QVERIFY(f.defaults.contains(kSelectionKey));
        // Loading also writes the cleaned form back: b, a, b is stored as a, b, and an unusable
        // list as an empty one.
        QCOMPARE(f.storedSelection(), loaded);
    }

    // After a restart: connected only with both items; cards asked for then
    // carry no board names.
    void restart_data()
    {
        QTest::addColumn<bool>("dropToken");
        QTest::newRow("both items kept") << false;
        QTest::newRow("token gone: not connected") << true;
    }
    void restart()
    {
        QFETCH(bool, dropToken);
        Fixture f(m_fakes.baseUrl(kTrello));
        QVERIFY(connectAndLoad(f));
        // Only the token goes and the key stays, so this shows that half a pair does not count as
        // connected.
        if (dropToken)
            f.keychain.remove(kService, kTokenAccount);
        f.make();
        QCOMPARE(f.trello->isConnected(), !dropToken);
        if (dropToken)
            return;
        // No event loop has run since the restart, so the name must come from the settings and not
        // from a new key check.
        QCOMPARE(f.trello->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        // Boards are not kept across a restart, and refreshCards() does not fetch them. That is
        // why the card below has its idBoard but no board name.
        QVERIFY(f.trello->boards().isEmpty());
        f.trello->refreshCards();
        QVERIFY(settle(*f.trello));
        QCOMPARE(f.trello->cards().size(), 1);
        QCOMPARE(f.trello->cards().first().idBoard, QStringLiteral("b1"));
        QVERIFY(!f.trello->cards().first().boardName);
    }
};

// Runs under QCoreApplication, which gives the network code and the timed waits an event loop
// without needing a display. The generated .moc file is included after it because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTrelloManager)
#include "tst_trellomanager.moc"

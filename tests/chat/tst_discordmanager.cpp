// The Discord client against the fake Discord service (every request and
// answer held to Discord's published description): sign-in, servers and
// channels, a command turned into one linked task, note replies, update posts
// and reactions, and how each kind of misbehaving server ends.

#include "chat/DiscordManager.h"
#include "chat/RequestPacer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/ChatMessages.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/LogCapture.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// These values depend on each other: kMessagesPath contains the id in kChannel, and the commands
// in the tests mention kMe as <@100>. Changing one means changing the strings that repeat it.
const QString kDiscord = QStringLiteral("discord");
const QString kToken = QStringLiteral("discord-user-token");
const QString kChannel = QStringLiteral("300");
const QString kMe = QStringLiteral("100");
const QString kMessagesPath = QStringLiteral("/api/v10/channels/300/messages");

// A message as Discord stores it; `replyTo` makes it a reply.
QJsonObject message(const QString& id, const QString& content, const QString& replyTo = {}, int type = 0)
{
    return discordMessage(id, kChannel, content, replyTo, type);
}

// An undefined type leaves the field out of the object altogether, which is different from sending
// it as null. The server id is fixed at 200, the server under which the tests store their channel
// lists.
QJsonObject channel(const QString& id, const QString& name, const QJsonValue& type)
{
    QJsonObject c { { "id", id }, { "flags", 0 }, { "guild_id", "200" }, { "name", name }, { "position", 0 } };
    if (!type.isUndefined())
        c.insert("type", type);
    return c;
}

// Replaces the whole cursor map with one entry for the watched channel. It only writes to the
// settings, so the tests build a fresh client with make() afterwards to have the cursor read.
void startAt(Defaults& defaults, const QString& cursor)
{
    defaults.set(QString::fromLatin1(DiscordManager::channelCursorsKey), QVariantMap { { kChannel, cursor } });
}

// Members are built in this order and destroyed in reverse. The backend pointer comes before the
// keychain because the keychain's initializer takes ownership of it; the raw pointer is kept so
// that a test can make the keyring fail. The client comes last and so goes before the store,
// settings, clock and keychain it works with.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<DiscordManager> discord;

    explicit Fixture(const QUrl& base)
    {
        // The address has to be in the settings before make() builds a client, so that its
        // requests go to the fake service.
        settings::discordBaseUrl.write(defaults, base.toString());
        store = std::make_unique<TaskManager>(defaults, clock);
        make();
    }
    // A fresh client over the same settings and keyring: what a restart sees.
    void make()
    {
        // The old client is destroyed before the new one is built. Assigning alone would construct
        // the second while the first still lived, with both working over the same settings and
        // keyring.
        discord.reset();
        discord = std::make_unique<DiscordManager>(defaults, *store, keychain);
        discord->setTransferTimeout(15000);
        TaskNeighbours neighbours;
        neighbours.discord = discord.get();
        // The store holds a plain pointer to the client, so it has to be given the new one each
        // time; otherwise it would go on calling the client destroyed above.
        store->setNeighbours(neighbours);
    }
    // Signed in as the fake's user and watching its one channel.
    bool signIn()
    {
        // The blanks and the line break imitate a pasted token. They must be stripped before use,
        // or the fake would not accept the token.
        discord->verify(QStringLiteral("  ") + kToken + QStringLiteral("\n"));
        // Being connected is not enough: a successful sign-in goes on to load the server list.
        // Waiting until nothing is in flight as well keeps those requests out of counts a test
        // takes afterwards.
        if (!QTest::qWaitFor([&] { return discord->isConnected() && !discord->hasRequestsInFlight(); },
                quorent_test::waitDeadlineMs))
            return false;
        discord->setSelectedChannelIDs({ kChannel });
        return true;
    }
    // A client that restarts at `cursor` in the watched channel, signed in
    // and through its first poll.
    bool watchFrom(const QString& cursor)
    {
        // The cursor must be stored before make(), since the new client reads it from there. If
        // the sign-in fails, the poll is skipped and the test stops at its QVERIFY.
        startAt(defaults, cursor);
        make();
        return signIn() && poll();
    }
    // A "slow" misbehaviour answers after 5 s, past the client's shortened wait.
    void outlastSlow(QJsonObject& how)
    {
        if (how.value("mode").toString() != "slow")
            return;
        // Changes the caller's object, so this has to run before that object is handed to
        // misbehave(). The one-second limit set below then ends well before the five-second
        // answer.
        how.insert("delayMs", 5000);
        discord->setTransferTimeout(1000);
    }
    bool poll()
    {
        discord->pollChannels();
        return settle();
    }
    // Waits for requests that have been sent, not for those the pacer holds back. In
    // routeHeadersAreObeyed it returns true while one read is still queued, so tests with a spent
    // limit have to advance the clock and settle again.
    bool settle()
    {
        return QTest::qWaitFor([&] { return !discord->hasRequestsInFlight(); }, quorent_test::waitDeadlineMs);
    }
    // What a restart of the store would read, after the pending save.
    qsizetype storedTaskCount()
    {
        // Moving the manual clock by the save delay lets the pending save happen, and a second
        // store over the same settings then counts what was written. The clock stays moved, so
        // time checks belong before this call.
        clock.advance(TaskManager::saveDelayMs);
        return TaskManager(defaults, clock).tasks().size();
    }
    // Keeps the store's order, which the tests use: first() is expected to be the task of the
    // oldest command.
    QList<Task> linkedTasks() const
    {
        QList<Task> out;
        for (const Task& t : store->tasks())
            if (t.discordMessageID)
                out << t;
        return out;
    }
};

// The fake's messages of the channel, oldest first as it keeps them.
void setMessages(FakeServices& fakes, const QJsonArray& messages)
{
    // Reads the fake's messages first and replaces just this channel's list, so other channels
    // keep theirs. A QVERIFY that fails in this helper marks the test as failed but returns from
    // the helper only.
    QJsonObject state = fakes.state(kDiscord);
    QJsonObject all = state.value("messages").toObject();
    all.insert(kChannel, messages);
    QVERIFY(fakes.setState(kDiscord, { { "messages", all } }, true));
}

// Appends at the end, so the new message should have a greater id than those already there to keep
// the list oldest first.
void addMessage(FakeServices& fakes, const QJsonObject& m)
{
    QJsonArray list = fakes.state(kDiscord).value("messages").toObject().value(kChannel).toArray();
    list.append(m);
    setMessages(fakes, list);
}

// Joins message id and emoji into one string, such as "1001 👍", so a test can compare a whole list
// or look for one entry.
QStringList reactions(FakeServices& fakes)
{
    QStringList out;
    for (const QJsonValue& r : fakes.state(kDiscord).value("reactions").toArray())
        out << r.toObject().value("message").toString() + QLatin1Char(' ') + r.toObject().value("emoji").toString();
    return out;
}

// Messages the client posted.
QList<QJsonObject> posts(FakeServices& fakes)
{
    QList<QJsonObject> out;
    // Commands in the channel come from another author, so filtering by the signed-in user's id
    // leaves what the client sent.
    for (const QJsonValue& m : fakes.state(kDiscord).value("messages").toObject().value(kChannel).toArray())
        if (m.toObject().value("author").toObject().value("id").toString() == kMe)
            out << m.toObject();
    return out;
}

// Counts over the whole record of requests, so most callers take a count first and compare the
// difference. For the messages path it adds up polls and notes reads; readsOf tells them apart by
// their limit.
int requestsTo(FakeServices& fakes, const QString& path)
{
    int n = 0;
    for (const QJsonValue& r : fakes.requests(kDiscord))
        if (r.toObject().value("path").toString() == path && r.toObject().value("method").toString() == "GET")
            ++n;
    return n;
}

// Reads of the channel's messages that ask for `limit` at a time: a poll's
// (pollLimit) or a task's replies (repliesLimit).
int readsOf(FakeServices& fakes, int limit)
{
    int n = 0;
    for (const QJsonValue& r : fakes.requests(kDiscord))
        n += r["path"].toString() == kMessagesPath && r["method"].toString() == QLatin1String("GET")
            && r["query"]["limit"].toString() == QString::number(limit);
    return n;
}

// The stored cursor of the channel, as a restart reads it.
QString storedCursor(const Defaults& defaults)
{
    return defaults.map(QString::fromLatin1(DiscordManager::channelCursorsKey)).value(kChannel).toString();
}

// The fake's and the client's clocks moved on together.
void advance(FakeServices& fakes, ManualClock& clock, qint64 ms)
{
    // The fake's clock goes first. Advancing the client's clock can send requests at once, and the
    // fake must already be at the new time to count them in the right rate-limit window.
    QVERIFY(fakes.setClock(kDiscord, clock.nowMs() + ms));
    clock.advance(ms);
}

// Zero here means that the client held its requests back by itself, not that it was refused and
// then tried again.
int rateLimitedAnswers(FakeServices& fakes)
{
    int n = 0;
    for (const QJsonValue& r : fakes.requests(kDiscord))
        n += r.toObject().value("rateLimited").toBool() ? 1 : 0;
    return n;
}

// Commands from id `first` on; with `chatter`, a plain message after each.
QJsonArray commandMessages(int count, int first, bool chatter)
{
    // Ids run on without gaps. With chatter, 50 commands from 1001 take ids 1001 to 1100, the
    // commands on the odd ones; without it they take 1001 to 1050. Titles count from "Block 0".
    QJsonArray list;
    int id = first;
    for (int i = 0; i < count; ++i) {
        list.append(message(QString::number(id++), QStringLiteral("<@100> add Block %1 for 30m").arg(i)));
        if (chatter)
            list.append(message(QString::number(id++), QStringLiteral("chatter %1").arg(i)));
    }
    return list;
}

// The start time is also used as the creation time, so one argument decides whether the task
// counts as today's or as an old one. The task lasts 1800 seconds, half an hour.
Task linkedTask(const QString& messageID, const QDateTime& start)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Linked ") + messageID;
    task.createdAt = start;
    task.startTime = start;
    task.endTime = start.addSecs(1800);
    task.discordChannel = kChannel;
    task.discordMessageID = messageID;
    return task;
}

} // namespace

// One fake service is started for the whole class and reset before each test row, so rows cannot
// see each other's messages or requests. After each row the fake is asked for violations, so a
// test can fail there even if its own checks passed.
class TestDiscordManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, ({ "discord" })); }
    void init() { QVERIFY(m_fakes.reset(kDiscord)); }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // An id carries the milliseconds since the service's epoch above its lowest 22 bits. One
    // millisecond is therefore 1 << 22 = 4194304, and the last row is (1765000000000 -
    // 1420070400000) * 4194304 = 1446739600998400000.
    void snowflake_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("expected");
        QTest::addRow("the service's epoch") << qint64(1420070400000) << QStringLiteral("0");
        QTest::addRow("one millisecond later") << qint64(1420070400001) << QStringLiteral("4194304");
        QTest::addRow("a present-day moment") << qint64(1765000000000) << QStringLiteral("1446739600998400000");
    }
    void snowflake()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, expected);
        QCOMPARE(DiscordManager::snowflakeFor(ms), expected);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("keyringWorks");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        QTest::addRow("token with spaces and a line break")
            << QStringLiteral(" discord-user-token \n") << true << true << QString();
        QTest::addRow("wrong token") << QStringLiteral("nope") << true << false
                                     << QStringLiteral(
                                            "Invalid token — check that you copied the Authorization header correctly");
        // The token itself is right here, but it cannot be kept. The sign-in must then fail as a
        // whole, or the user would be signed in now and signed out after a restart.
        QTest::addRow("keyring refuses the token")
            << kToken << false << false << QStringLiteral("The token could not be saved in the keyring");
    }
    void signIn()
    {
        QFETCH(QString, token);
        QFETCH(bool, keyringWorks);
        QFETCH(bool, connected);
        QFETCH(QString, error);
        Fixture f(m_fakes.baseUrl(kDiscord));
        // Has to be set before verify(), because saving the token is part of the sign-in.
        f.backend->setUnavailable(!keyringWorks);
        QList<QString> events;
        f.discord->setUsageRecorder([&](const QString& event, const QMap<QString, QString>& p) {
            events << event + QLatin1Char('/') + p.value("type");
        });
        f.discord->verify(token);
        // The verifying state must be set as soon as verify() returns. Otherwise the wait below
        // would end at once and the checks would look at a sign-in that had not begun.
        QVERIFY(f.discord->isVerifying());
        QVERIFY(QTest::qWaitFor([&] { return !f.discord->isVerifying(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(f.discord->isConnected(), connected);
        if (connected) {
            QCOMPARE(f.discord->userID(), std::optional(kMe));
            QCOMPARE(f.discord->userName(), std::optional(QStringLiteral("ada")));
            QCOMPARE(f.defaults.string(QString::fromLatin1(DiscordManager::userIDKey)), std::optional(kMe));
            // The stored token equals the bare one even in the row that passes it with blanks and
            // a line break, so trimming happens before saving.
            QCOMPARE(f.keychain
                         .loadString(QString::fromLatin1(DiscordManager::keychainService),
                             QString::fromLatin1(DiscordManager::tokenKeychainKey))
                         .text(),
                kToken);
            QCOMPARE(events, QList<QString> { QStringLiteral("integration_connected/discord") });
            QVERIFY(f.discord->isPolling());
            QVERIFY(!f.discord->verifyError());
        } else {
            QVERIFY(f.discord->verifyError());
            // Only the beginning is compared, so the message may go on with further detail.
            QVERIFY2(f.discord->verifyError()->startsWith(error), qPrintable(*f.discord->verifyError()));
            QVERIFY(!f.discord->userID());
            QVERIFY(!f.defaults.contains(QString::fromLatin1(DiscordManager::userIDKey)));
            QVERIFY(events.isEmpty());
            QVERIFY(!f.discord->isPolling());
        }
        // A successful sign-in may still have requests running; they are let finish before the
        // fixture is destroyed and the fake is checked.
        QVERIFY(f.settle());
    }

    // A sign-in that meets a misbehaving server says why and stores nothing.
    void signInMisbehaviour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("error");
        // Answers that cannot be used as a user record, and those that come late or break off,
        // share one message. The 403, 429 and 500 rows expect a text of their own, and so do the
        // redirect and the oversized answer.
        QTest::addRow("html page") << "html"
                                   << "Could not reach Discord";
        QTest::addRow("empty body") << "empty"
                                    << "Could not reach Discord";
        QTest::addRow("wrong types") << "wrongTypes"
                                     << "Could not reach Discord";
        QTest::addRow("missing fields") << "missingFields"
                                        << "Could not reach Discord";
        QTest::addRow("slow answer") << "slow"
                                     << "Could not reach Discord";
        QTest::addRow("cut connection") << "cut"
                                        << "Could not reach Discord";
        QTest::addRow("403") << "forbidden"
                             << "Forbidden";
        QTest::addRow("429 with Retry-After") << "rateLimited"
                                              << "You are being rate limited.";
        QTest::addRow("500") << "serverError"
                             << "Internal Server Error";
        QTest::addRow("302 to another host") << "redirect"
                                             << "Discord sent us to another address.";
        QTest::addRow("200 MiB answer") << "huge"
                                        << "Discord sent an answer too large to read.";
    }
    void signInMisbehaviour()
    {
        QFETCH(QString, mode);
        QFETCH(QString, error);
        Fixture f(m_fakes.baseUrl(kDiscord));
        // The path limits the misbehaviour to the request that checks the token, so the rows test
        // the sign-in and not the list requests that follow it.
        QJsonObject how { { "mode", mode }, { "path", "/api/v10/users/@me" } };
        f.outlastSlow(how);
        QVERIFY(!m_fakes.misbehave(kDiscord, how).isEmpty());
        f.discord->verify(kToken);
        QVERIFY(QTest::qWaitFor([&] { return !f.discord->isVerifying(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(f.discord->verifyError().value_or(QString()), error);
        // The trap stands for the other host of the redirect row. An empty list shows that the
        // redirect was not followed, so the token did not travel there.
        QCOMPARE(m_fakes.trapRequests(kDiscord), QJsonArray());
        QVERIFY(!f.discord->isConnected());
        QVERIFY(!f.discord->hasStoredToken());
        QVERIFY(!f.defaults.contains(QString::fromLatin1(DiscordManager::userIDKey)));
        QVERIFY(f.settle());
    }

    // Neither a refused nor an accepted token reaches the log, whatever fails.
    void tokenNeverLogged()
    {
        const QString wrong = QStringLiteral("wrong-secret-7f3a");
        // Starts before the client exists, so lines written during its construction are captured
        // as well.
        LogCapture log;
        Fixture f(m_fakes.baseUrl(kDiscord));
        f.discord->verify(wrong);
        QVERIFY(QTest::qWaitFor([&] { return !f.discord->isVerifying(); }, quorent_test::waitDeadlineMs));
        QVERIFY(f.signIn());
        // Refusing the message poll after a good sign-in makes the client log a failure while it
        // holds the accepted token, the moment when that token could slip into the text.
        QVERIFY(!m_fakes.misbehave(kDiscord, { { "mode", "unauthorized" }, { "path", kMessagesPath } }).isEmpty());
        QVERIFY(f.poll());
        QVERIFY(f.discord->tokenExpired());
        // Shows that the capture works and that the failure was logged. Without it the two checks
        // below would also pass on an empty log.
        QVERIFY(log.contains(QStringLiteral("status 401")));
        QVERIFY(!log.contains(wrong));
        QVERIFY(!log.contains(kToken));
    }

    // Servers and channels in code-point order; text channels only, tagged
    // with the server they came from.
    void serversAndChannels()
    {
        const QJsonObject guild { { "id", "200" }, { "name", "beta" }, { "icon", QJsonValue() },
            { "banner", QJsonValue() }, { "owner", true }, { "permissions", "1" }, { "features", QJsonArray() } };
        // Both copies keep the other fields of the first server and change id and name only. The
        // names differ in case to show the sorting.
        QJsonObject alpha = guild, upper = guild;
        alpha["id"] = "201";
        alpha["name"] = "alpha";
        upper["id"] = "202";
        upper["name"] = "Alpha";
        // Only type 0 is a text channel, so 302 and 303 must disappear. The rest stand out of
        // order, so the expected list cannot come from copying the answer.
        const QJsonArray channels { channel("301", "beta", 0), channel("302", "voice", 2), channel("303", "group", 4),
            channel("304", "alpha", 0), channel("305", "Alpha", 0) };
        QVERIFY(m_fakes.setState(kDiscord,
            { { "guilds", QJsonArray { guild, alpha, upper } }, { "channels", QJsonObject { { "200", channels } } } },
            true));
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.signIn());
        QStringList names;
        for (const DiscordGuild& g : f.discord->availableGuilds())
            names << g.name;
        // In code-point order capital letters come before small ones, so "Alpha" precedes "alpha";
        // a sort that ignored case could not tell the two apart.
        QCOMPARE(names, (QStringList { "Alpha", "alpha", "beta" }));
        // Channels are asked for once a server is chosen, so after signing in alone there are
        // none.
        QVERIFY(f.discord->availableChannels().isEmpty());
        f.discord->setSelectedGuildID(QStringLiteral("200"));
        QVERIFY(f.settle());
        QCOMPARE(
            f.defaults.string(QString::fromLatin1(DiscordManager::selectedGuildKey)), std::optional<QString>("200"));
        QList<DiscordChannel> expected { { "305", "Alpha", "200" }, { "304", "alpha", "200" },
            { "301", "beta", "200" } };
        QCOMPARE(f.discord->availableChannels(), expected);

        // A restart asks for the chosen server's channels again.
        f.make();
        QVERIFY(f.settle());
        QCOMPARE(f.discord->availableChannels(), expected);
        // Channel 300 is not in the server's list here, yet it stays selected: neither choosing a
        // server nor a restart drops selected ids that the list does not contain.
        QCOMPARE(f.discord->selectedChannelIDs(), QSet<QString> { kChannel });

        // Signing out must also clear what is stored, or the next start would bring back the old
        // server, channels and token.
        f.discord->disconnect();
        QVERIFY(!f.discord->isConnected());
        QVERIFY(!f.defaults.contains(QString::fromLatin1(DiscordManager::selectedGuildKey)));
        QVERIFY(f.defaults.array(QString::fromLatin1(DiscordManager::selectedChannelsKey)).isEmpty());
        QVERIFY(!f.discord->hasStoredToken());
    }

    // Every request names the app in the form Discord asks of API clients.
    void requestsUseDiscordsAgentForm()
    {
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.signIn());
        QVERIFY(f.poll());
        const QJsonArray requests = m_fakes.requests(kDiscord);
        // Makes sure there is something to look at, since the loop would pass without a check if
        // no request had been recorded.
        QVERIFY(requests.size() >= 2);
        for (const QJsonValue& r : requests)
            QCOMPARE(r.toObject().value("headers").toObject().value("user-agent").toString(),
                QStringLiteral("DiscordBot (https://quorent.app/, " QUORENT_TEST_VERSION ")"));
    }

    // A mention with a create command becomes exactly one task, linked,
    // saved and confirmed; neither a second poll nor a restart runs it again.
    void commandBecomesOneTask()
    {
        // Only 1001 has both a mention and a command. 1002 has the command without a mention, and
        // 1003 has a mention, in the form with an exclamation mark, without a command.
        setMessages(m_fakes,
            { message("1001", "<@100> add task Write the report"), message("1002", "add task Not for me"),
                message("1003", "<@!100> what a day") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));

        QCOMPARE(f.linkedTasks().size(), 1);
        const Task t = f.linkedTasks().first();
        QCOMPARE(t.title, QStringLiteral("Write the report"));
        QVERIFY(t.discordChannel && t.discordMessageID);
        QCOMPARE(*t.discordChannel, kChannel);
        QCOMPARE(*t.discordMessageID, QStringLiteral("1001"));
        QCOMPARE(t.emoji, QStringLiteral("📋"));
        QVERIFY(!t.slackChannel && !t.slackMessageTS);
        QCOMPARE(t.startTime.value_or(QDateTime()), f.clock.now());
        // The command names no duration, so the task gets 15 minutes. The manual clock has not
        // moved since the poll, which is why exact times can be compared.
        QCOMPARE(t.endTime.value_or(QDateTime()), f.clock.now().addSecs(15 * 60));
        QCOMPARE(reactions(m_fakes), QStringList { QStringLiteral("1001 👍") });
        // The cursor goes past 1003, not just past the last command, so messages that led to
        // nothing are not read again.
        QCOMPARE(storedCursor(f.defaults), QStringLiteral("1003"));
        QCOMPARE(f.storedTaskCount(), 1);

        QVERIFY(f.poll());
        QCOMPARE(f.linkedTasks().size(), 1);

        // The new client has only the stored cursor to tell it what has been handled. Starting
        // from 1003 it finds nothing new, so neither a second task nor a second reaction appears.
        f.make();
        f.discord->setSelectedChannelIDs({ kChannel });
        QVERIFY(f.poll());
        QCOMPARE(f.linkedTasks().size(), 1);
        QCOMPARE(reactions(m_fakes).size(), 1);
    }

    // Discord lists the newest first: commands run oldest first, and the
    // cursor becomes the greatest id, wherever it stands in the answer.
    void newestFirst()
    {
        // The answer lists 999999, 1002, 1001. Taking its last item as the cursor would store
        // 1001, and the next poll would run the other two commands again.
        setMessages(m_fakes,
            { message("1001", "<@100> add task First"), message("1002", "<@100> add task Second"),
                message("999999", "<@100> add task Third") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));
        QStringList titles;
        for (const Task& t : f.linkedTasks())
            titles << t.title;
        QCOMPARE(titles, (QStringList { "First", "Second", "Third" }));
        QCOMPARE(storedCursor(f.defaults), QStringLiteral("999999"));
        QCOMPARE(f.discord->lastPollMessageIDs().value(kChannel), QStringLiteral("999999"));
    }

    // The poll interval: the stored seconds, at least 15; 60 when unset or not a number.
    void pollInterval_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("seconds");
        QTest::addRow("unset") << QVariant() << 60;
        QTest::addRow("30 seconds") << QVariant(qint64(30)) << 30;
        QTest::addRow("5 seconds is raised") << QVariant(qint64(5)) << 15;
        QTest::addRow("text") << QVariant(QStringLiteral("20")) << 60;
    }
    void pollInterval()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, seconds);
        Fixture f(m_fakes.baseUrl(kDiscord));
        // An invalid variant leaves the setting absent, which is the "unset" row.
        if (stored.isValid())
            f.defaults.set(QStringLiteral("discordPollIntervalSeconds"), stored);
        QVERIFY(f.signIn());
        // Starting again replaces the timer and polls at once.
        f.discord->startPolling();
        QVERIFY(f.settle());
        const int atStart = requestsTo(m_fakes, kMessagesPath);
        // Signing in and selecting the channel caused no read of it, so the single read comes from
        // startPolling(). No task is linked here, so notes reads, which use the same path, cannot
        // disturb the counts.
        QCOMPARE(atStart, 1);
        // Stops one millisecond short of the interval, and the next step completes it. For the
        // stored 5 seconds nothing may be sent at 14999 ms, and the second read comes at 15000 ms.
        f.clock.advance(qint64(seconds) * 1000 - 1);
        QVERIFY(f.settle());
        QCOMPARE(requestsTo(m_fakes, kMessagesPath), atStart);
        f.clock.advance(1);
        QVERIFY(f.settle());
        QCOMPARE(requestsTo(m_fakes, kMessagesPath), atStart + 1);
    }

    // A first poll of a channel starts at the present moment, not at the
    // channel's history; so does one whose stored cursor is no message id.
    void firstPollStartsNow_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addRow("no stored cursor") << QVariant();
        QTest::addRow("a cursor that is no id") << QVariant(QStringLiteral("abc"));
        QTest::addRow("an empty cursor") << QVariant(QString());
    }
    void firstPollStartsNow()
    {
        QFETCH(QVariant, stored);
        Fixture f(m_fakes.baseUrl(kDiscord));
        // A variant holding an empty string is still valid, so that row stores an empty cursor
        // while the first row stores none at all.
        if (stored.isValid()) {
            startAt(f.defaults, stored.toString());
            f.make();
        }
        QVERIFY(f.signIn());
        QVERIFY(f.poll());
        const QJsonArray requests = m_fakes.requests(kDiscord);
        QString after;
        for (const QJsonValue& r : requests)
            if (r.toObject().value("path").toString() == kMessagesPath)
                after = r.toObject().value("query").toObject().value("after").toString();
        // The manual clock stands still, so the id made from the current time is the same one the
        // client computed when it polled.
        QCOMPARE(after, DiscordManager::snowflakeFor(f.clock.nowMs()));
        QVERIFY(f.linkedTasks().isEmpty());
    }

    void questionsAreAnswered()
    {
        setMessages(m_fakes, { message("1001", "<@100> current") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        // Written before watchFrom(), which builds a new client, so that client starts with
        // questions enabled.
        f.defaults.set("discordQueryEnabled", true);
        QVERIFY(f.watchFrom("1000"));
        QVERIFY(f.settle());
        // A question must be answered without being taken for a create command.
        QVERIFY(f.linkedTasks().isEmpty());
        const QList<QJsonObject> replies = posts(m_fakes);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().value("message_reference").toObject().value("message_id").toString(), "1001");
        // The wording of the answer is left open; what counts is that there is exactly one and
        // that it replies to the question.
        QVERIFY(!replies.first().value("content").toString().isEmpty());
    }

    // A "note:" reply lands in the task's notes once: not again at the next
    // poll, not twice from two fetches at once, and not again after completion.
    void noteAppliedOnce()
    {
        setMessages(m_fakes, { message("1001", "<@100> add task Review") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));
        QCOMPARE(f.linkedTasks().size(), 1);
        const QUuid id = f.linkedTasks().first().id;
        // Gives the task a first line, so the checks can see that a note is added on a new line
        // and does not replace what was there.
        f.store->updateNotes(id, QStringLiteral("Agenda"));
        // The prefix counts in capitals, in the plural and with a blank before the colon, and the
        // text is trimmed, leaving "call Anna". The next two messages must not count: one has the
        // prefix in the middle, the other replies to a different message.
        addMessage(m_fakes, message("1010", "NOTES :   call Anna  ", "1001"));
        addMessage(m_fakes, message("1011", "my note: not a note", "1001"));
        addMessage(m_fakes, message("1012", "note: for another task", "777"));

        // Two notes polls before any answer: one fetch.
        const int before = requestsTo(m_fakes, kMessagesPath);
        f.discord->pollThreadNotes();
        f.discord->pollThreadNotes();
        QVERIFY(f.settle());
        QCOMPARE(requestsTo(m_fakes, kMessagesPath), before + 1);
        QCOMPARE(f.store->task(id)->notes.value_or(QString()), QStringLiteral("Agenda\ncall Anna"));
        QVERIFY(reactions(m_fakes).contains(QStringLiteral("1010 👍")));
        QVERIFY(reactions(m_fakes).contains(QStringLiteral("1010 📝")));
        // The cursor reaches 1012, the last message read, though only 1010 was a note for this
        // task. Ignored messages are thus not fetched again.
        QCOMPARE(f.discord->threadLastMessageID().value(id), QStringLiteral("1012"));

        f.discord->pollThreadNotes();
        QVERIFY(f.settle());
        QCOMPARE(f.store->task(id)->notes.value_or(QString()), QStringLiteral("Agenda\ncall Anna"));

        // Completing while a fetch runs: its answer keeps its place, and the
        // completed task is not read again.
        addMessage(m_fakes, message("1020", "note: last words", "1001"));
        // The order matters: the fetch is sent before the task is completed, so its answer arrives
        // for a task that is already done. The note must still be added and the cursor still moved
        // to 1020.
        f.discord->pollThreadNotes();
        f.store->completeTask(id);
        QVERIFY(f.settle());
        QCOMPARE(f.store->task(id)->notes.value_or(QString()), QStringLiteral("Agenda\ncall Anna\nlast words"));
        QCOMPARE(f.discord->threadLastMessageID().value(id), QStringLiteral("1020"));
        // Counted after completion, so the poll below shows whether a completed task is still
        // being asked about.
        const int afterCompletion = requestsTo(m_fakes, kMessagesPath);
        f.discord->pollThreadNotes();
        QVERIFY(f.settle());
        QCOMPARE(requestsTo(m_fakes, kMessagesPath), afterCompletion);
        QVERIFY(reactions(m_fakes).contains(QStringLiteral("1001 ✅")));
        QCOMPARE(f.store->task(id)->notes.value_or(QString()), QStringLiteral("Agenda\ncall Anna\nlast words"));
    }

    // The notes poll follows each poll cycle that reached its channels, 2 s later.
    void notesPollFollowsCycle()
    {
        setMessages(m_fakes, { message("1001", "<@100> add task Review") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));
        const QUuid id = f.linkedTasks().value(0).id;
        addMessage(m_fakes, message("1010", "note: bring slides", "1001"));
        // Together with the 100 ms below this makes exactly 2000 ms. At 1900 ms the task must
        // still be without notes, which shows that the read was delayed and not sent with the
        // poll.
        f.clock.advance(1900);
        QVERIFY(f.settle());
        QVERIFY(!f.store->task(id)->notes);
        f.clock.advance(100);
        QVERIFY(f.settle());
        QCOMPARE(f.store->task(id)->notes.value_or(QString()), QStringLiteral("bring slides"));

        // Watching nothing: no fetch and no notes poll.
        f.discord->setMonitorNone(true);
        // Counts requests to any path, so the check below would also notice a notes read.
        const int before = m_fakes.requests(kDiscord).size();
        f.discord->pollChannels();
        f.clock.advance(2000);
        QVERIFY(f.settle());
        QCOMPARE(m_fakes.requests(kDiscord).size(), before);
    }

    // A full day moves the task to the next one, and the requester is told in
    // a reply before the thumbs-up.
    void fullDayMovesTask()
    {
        setMessages(m_fakes, { message("1001", "<@100> add task Review for 30m") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        Task busy;
        busy.id = QUuid::createUuid();
        busy.title = QStringLiteral("Offsite");
        busy.createdAt = f.clock.now();
        // The busy task runs from midnight to midnight, so today has no gap for even half an hour.
        // It must be in the store before the poll, because the command looks for a free slot when
        // it is run.
        busy.startTime = f.clock.now().date().startOfDay();
        busy.endTime = f.clock.now().date().addDays(1).startOfDay();
        f.store->addTask(busy);
        QVERIFY(f.watchFrom("1000"));
        QVERIFY(f.settle());
        const Task t = f.linkedTasks().value(0);
        QCOMPARE(t.startTime.value_or(QDateTime()), f.clock.now().date().addDays(1).startOfDay());
        // This is the index the duration of 30 minutes maps to, not a number of minutes.
        QCOMPARE(t.durationIndex, 1);
        const QList<QJsonObject> replies = posts(m_fakes);
        QCOMPARE(replies.size(), 1);
        // User 101 is the author of the command. The new time is the first moment of the next day,
        // hence 12:00 AM.
        QCOMPARE(replies.first().value("content").toString(),
            QStringLiteral(
                "<@101> no open slot today for **Review** — scheduled for **tomorrow at 12:00 AM** instead 📅"));
        QCOMPARE(replies.first().value("message_reference").toObject().value("message_id").toString(), "1001");
        QCOMPARE(reactions(m_fakes), QStringList { QStringLiteral("1001 👍") });
    }

    // A list request that fails keeps the lists shown and says why.
    void listMisbehaviour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("error");
        QTest::addRow("html page") << "html"
                                   << "status 502";
        QTest::addRow("wrong types") << "wrongTypes"
                                     << "could not be read";
        QTest::addRow("cut connection") << "cut"
                                        << "Could not reach Discord";
        QTest::addRow("401") << "unauthorized"
                             << "did not accept";
        QTest::addRow("429 with Retry-After") << "rateLimited"
                                              << "asks to wait";
    }
    void listMisbehaviour()
    {
        QFETCH(QString, mode);
        QFETCH(QString, error);
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.signIn());
        // The list has to be loaded before the failure is set up; only then does the same check
        // further down show that a failed request leaves it in place.
        QCOMPARE(f.discord->availableGuilds().size(), 1);
        QVERIFY(m_fakes.misbehave(kDiscord, { { "mode", mode }, { "path", "/api/v10/users/@me/guilds" } }).size());
        f.discord->fetchGuilds();
        QVERIFY(f.settle());
        QCOMPARE(f.discord->availableGuilds().size(), 1);
        QVERIFY(f.discord->lastError());
        QVERIFY2(f.discord->lastError()->contains(error), qPrintable(*f.discord->lastError()));
        // Only a refused message poll ends the session.
        QVERIFY(!f.discord->tokenExpired());
        QVERIFY(f.discord->isPolling());
    }

    // A stored reply cursor that is no message id: the replies are read from
    // the task's own message.
    void unusableThreadCursor()
    {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Review");
        t.createdAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        t.discordChannel = kChannel;
        t.discordMessageID = QStringLiteral("1001");
        // The note has a greater id than the task's own message, so reading on from 1001 finds it.
        // The cursor then becomes 1010, which replaces the unusable one.
        setMessages(m_fakes, { message("1001", "<@100> add task Review"), message("1010", "note: x", "1001") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        f.store->addTask(t);
        f.defaults.set(QString::fromLatin1(DiscordManager::threadMapKey),
            QVariantMap { { json::uuidText(t.id), QStringLiteral("not an id") } });
        // The thread map is read by a new client, so the bad entry has to be stored before this
        // call.
        f.make();
        QVERIFY(f.signIn());
        f.discord->pollThreadNotes();
        QVERIFY(f.settle());
        QCOMPARE(f.store->task(t.id)->notes.value_or(QString()), QStringLiteral("x"));
        QCOMPARE(f.discord->threadLastMessageID().value(t.id), QStringLiteral("1010"));
    }

    // A time change posts the change lines as a reply to the command message.
    void updatePost()
    {
        setMessages(m_fakes, { message("1001", "<@100> add task Review") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));
        QCOMPARE(f.linkedTasks().size(), 1);
        const Task t = f.linkedTasks().first();
        // Start and end both move by one hour, so the task's length stays as it was and only its
        // time changes.
        f.store->commitTimeChange(t.id, std::nullopt, t.startTime->addSecs(3600), t.endTime->addSecs(3600));
        QVERIFY(f.settle());
        const QList<QJsonObject> replies = posts(m_fakes);
        QCOMPARE(replies.size(), 1);
        // Only the heading and the first bullet are compared, since the line goes on with the
        // times. The emoji is the one a task made from a command receives.
        QVERIFY2(replies.first().value("content").toString().startsWith(
                     QStringLiteral("✏️ **📋 Review** updated:\n• ")),
            qPrintable(replies.first().value("content").toString()));
        QCOMPARE(replies.first().value("message_reference").toObject().value("message_id").toString(), "1001");
    }

    // Fifty commands between two polls: read page by page after the cursor,
    // each page's tasks saved with the cursor past them.
    void burstIsReadPageByPage()
    {
        setMessages(m_fakes, {});
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        QVERIFY(f.watchFrom("1000"));
        // Counts reads with the poll's limit only, so notes reads that come due while the clock
        // moves do not distort the number of pages.
        const int before = readsOf(m_fakes, DiscordManager::pollLimit);
        setMessages(m_fakes, commandMessages(50, 1001, true));
        QVERIFY(f.poll());
        // Reactions are paced, so they need the clock to move on. The loop stops once all 50 are
        // there and gives up after ten seconds of clock time, leaving the checks below to fail.
        for (int i = 0; i < 10 && reactions(m_fakes).size() < 50; ++i) {
            advance(m_fakes, f.clock, 1000);
            QVERIFY(f.settle());
        }
        QCOMPARE(f.linkedTasks().size(), 50);
        QSet<QString> ids;
        for (const Task& t : f.linkedTasks())
            ids.insert(*t.discordMessageID);
        // A set as large as the task list means that no message made two tasks, even where one
        // page ends and the next begins.
        QCOMPARE(ids.size(), 50);
        QCOMPARE(f.linkedTasks().first().title, QStringLiteral("Block 0"));
        // Past every command; the app's own replies, posted while the pages
        // were read, may have been read with the last one.
        const QString cursor = storedCursor(f.defaults);
        QStringList ownReplies;
        const QJsonObject state = m_fakes.state(kDiscord);
        const QString me = state.value("me").toObject().value("id").toString();
        for (const QJsonValue& m : state.value("messages").toObject().value(kChannel).toArray())
            if (m.toObject().value("author").toObject().value("id").toString() == me)
                ownReplies << m.toObject().value("id").toString();
        QVERIFY2(cursor == QStringLiteral("1100") || ownReplies.contains(cursor), qPrintable(cursor));
        QCOMPARE(f.storedTaskCount(), 50);
        // 100 messages in pages of 20, and the empty page after them (or the
        // app's replies read with it).
        QCOMPARE(readsOf(m_fakes, DiscordManager::pollLimit) - before, 100 / DiscordManager::pollLimit + 1);
        QCOMPARE(reactions(m_fakes).size(), 50);
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);
    }

    // Fifty commands, then their threads read for notes: the notes reads
    // share the channel's read route with the polls and keep within the
    // limit its answers tell, one after the other; none is refused.
    void notesReadsKeepWithinTheRoute()
    {
        setMessages(m_fakes, {});
        // Allows five reads in 5000 ms. The limit has to be in place before the first poll, so
        // that the client learns it from the headers of the answers.
        QVERIFY(
            m_fakes.setState(kDiscord, { { "rateLimits", QJsonObject { { "read", QJsonArray { 5, 5000 } } } } }, true));
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        QVERIFY(f.watchFrom("1000"));
        setMessages(m_fakes, commandMessages(50, 1001, false));
        QVERIFY(f.poll());
        // Two minutes: two polls, each followed by a cycle of notes reads.
        for (int i = 0; i < 240; ++i) {
            // Small steps let reads that are held back go out as their windows open, with their
            // answers handled before the clock moves on. 240 steps of 500 ms make 120 seconds, two
            // polls at the default interval of 60.
            advance(m_fakes, f.clock, 500);
            QVERIFY(f.settle());
        }
        QCOMPARE(f.linkedTasks().size(), 50);
        QCOMPARE(reactions(m_fakes).size(), 50);
        // Two full cycles must have been sent, which shows that the limit delays the notes reads
        // and does not drop them.
        QVERIFY(readsOf(m_fakes, DiscordManager::repliesLimit) >= 2 * DiscordManager::notesPerCycle);
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);
        QVERIFY(!f.discord->lastError());
    }

    // A server list refused with 429 is asked for again once the wait is
    // over, once only; the list then shows and the message goes.
    void serverListWaitsAndGoesAgain()
    {
        const QString path = QStringLiteral("/api/v10/users/@me/guilds");
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        QVERIFY(f.signIn());
        const int before = requestsTo(m_fakes, path);
        // Refuses the first request and also the one that follows the wait, to find out whether
        // the client would go on trying.
        QVERIFY(!m_fakes
                     .misbehave(
                         kDiscord, { { "mode", "rateLimited" }, { "path", path }, { "retryAfter", 2 }, { "times", 2 } })
                     .isEmpty());
        f.discord->fetchGuilds();
        QVERIFY(f.settle());
        // Gives real time for a request sent too early to reach the fake, since the manual clock
        // stands still and would not show it otherwise.
        QTest::qWait(100);
        QCOMPARE(requestsTo(m_fakes, path) - before, 1);
        QVERIFY(f.discord->lastError());
        // One millisecond before the two seconds asked for; the step below completes them. The
        // second request may go out only then.
        advance(m_fakes, f.clock, 1999);
        QTest::qWait(100);
        QCOMPARE(requestsTo(m_fakes, path) - before, 1);
        advance(m_fakes, f.clock, 1);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(m_fakes, path) - before, 2, quorent_test::waitDeadlineMs);
        QVERIFY(f.settle());
        // Refused again: no third try behind the card's back.
        QVERIFY(f.discord->lastError());
        // Longer than the two seconds asked for, so a third try, had one been planned, would go
        // out here.
        advance(m_fakes, f.clock, 5000);
        QTest::qWait(200);
        QCOMPARE(requestsTo(m_fakes, path) - before, 2);

        // One 429 only: the second try brings the list.
        QVERIFY(!m_fakes.misbehave(kDiscord, { { "mode", "rateLimited" }, { "path", path }, { "retryAfter", 2 } })
                     .isEmpty());
        f.discord->fetchGuilds();
        QVERIFY(f.settle());
        QVERIFY(f.discord->lastError());
        advance(m_fakes, f.clock, 2000);
        // Four in all: the two refused above, the third refused just now, and the fourth that
        // brings the list.
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(m_fakes, path) - before, 4, quorent_test::waitDeadlineMs);
        QVERIFY(f.settle());
        QVERIFY2(!f.discord->lastError(), qPrintable(f.discord->lastError().value_or(QString())));
        QCOMPARE(f.discord->availableGuilds().size(), 1);
    }

    // A confirmation refused with 429 goes again once the wait asked for is over.
    void confirmationWaitsAndGoesAgain()
    {
        setMessages(m_fakes, { message("1001", "<@100> add task Review") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        // Only the PUT of the reaction is refused, so the poll that reads the command works as
        // usual. The task must be created even though its confirmation has to wait.
        QVERIFY(!m_fakes
                     .misbehave(kDiscord,
                         { { "mode", "rateLimited" }, { "method", "PUT" },
                             { "path", "/api/v10/channels/300/messages/1001/reactions" }, { "retryAfter", 2 } })
                     .isEmpty());
        QVERIFY(f.watchFrom("1000"));
        QCOMPARE(f.linkedTasks().size(), 1);
        QTest::qWait(100);
        QVERIFY(reactions(m_fakes).isEmpty());
        advance(m_fakes, f.clock, 1999);
        QVERIFY(f.settle());
        QVERIFY(reactions(m_fakes).isEmpty());
        advance(m_fakes, f.clock, 1);
        QVERIFY(f.settle());
        QCOMPARE(reactions(m_fakes), QStringList { QStringLiteral("1001 👍") });
        // A confirmation that went through after its wait leaves no message behind for the user.
        QVERIFY(!f.discord->lastError());
    }

    // A route whose headers say it is spent waits until they say it resets.
    void routeHeadersAreObeyed()
    {
        setMessages(m_fakes, {});
        // Three reads in 5000 ms, fewer than the six this test needs, so the client has to stop in
        // the middle of the pages.
        QVERIFY(
            m_fakes.setState(kDiscord, { { "rateLimits", QJsonObject { { "read", QJsonArray { 3, 5000 } } } } }, true));
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        startAt(f.defaults, "1000");
        f.make();
        QVERIFY(f.signIn());
        // Starts a new window after signing in, so all three reads are free for the poll below.
        advance(m_fakes, f.clock, 5000);
        // A hundred messages: five pages.
        QJsonArray chatter;
        for (int i = 0; i < 100; ++i)
            chatter.append(message(QString::number(1001 + i), QStringLiteral("chatter %1").arg(i)));
        setMessages(m_fakes, chatter);
        const int before = requestsTo(m_fakes, kMessagesPath);
        QVERIFY(f.poll());
        QTest::qWait(200);
        // Three pages of 20 messages take ids 1001 to 1060, which gives the stored cursor below.
        // The fourth read is the one left in the queue.
        QCOMPARE(requestsTo(m_fakes, kMessagesPath) - before, 3);
        QCOMPARE(storedCursor(f.defaults), QStringLiteral("1060"));
        QCOMPARE(f.discord->pacer().queued(QStringLiteral("messages:300")), 1);
        // The new window allows three more reads: the pages ending at 1080 and 1100, and the empty
        // one that shows there is nothing left.
        advance(m_fakes, f.clock, 5000);
        QVERIFY(f.settle());
        QTest::qWait(200);
        // Two more pages and the empty one after them.
        QCOMPARE(requestsTo(m_fakes, kMessagesPath) - before, 6);
        QCOMPARE(storedCursor(f.defaults), QStringLiteral("1100"));
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);
    }

    // 500 watched channels (a server's most): no more than 50 requests a
    // second, and a change of the watched channels drops the queued reads.
    void manyChannelsWithinTheGlobalLimit()
    {
        // The ids run from 3000 to 3499; the last one is selected further down.
        QJsonArray channels;
        for (int i = 0; i < 500; ++i)
            channels.append(channel(QString::number(3000 + i), QStringLiteral("room-%1").arg(i), 0));
        QVERIFY(m_fakes.setState(kDiscord, { { "channels", QJsonObject { { "200", channels } } } }, true));
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        // Stores the token, user and server as an earlier session would have left them. No channel
        // is selected, so the client watches the whole list, which the queue length below
        // confirms.
        f.keychain.saveString(QString::fromLatin1(DiscordManager::keychainService),
            QString::fromLatin1(DiscordManager::tokenKeychainKey), kToken);
        f.defaults.set(QString::fromLatin1(DiscordManager::userIDKey), kMe);
        f.defaults.set(QString::fromLatin1(DiscordManager::selectedGuildKey), QStringLiteral("200"));
        f.make();
        f.discord->restoreSession();
        QTRY_COMPARE(f.discord->availableChannels().size(), 500);
        QVERIFY(f.settle());
        f.discord->pollChannels();
        QVERIFY(f.settle());
        // Counts by the end of the path, because each channel has its own messages path and the
        // helpers above look at channel 300 only.
        const auto reads = [&] {
            int n = 0;
            for (const QJsonValue& r : m_fakes.requests(kDiscord))
                n += r.toObject().value("path").toString().endsWith("/messages") ? 1 : 0;
            return n;
        };
        const int first = reads();
        // The poll must start reading at once but may not send more than 50. Other requests in the
        // same second use up part of that allowance, so the exact number is left open.
        QVERIFY2(first > 0 && first <= 50, qPrintable(QString::number(first)));
        // With at most 50 reads sent, at least 450 of the 500 must be waiting; fewer would mean
        // that channels had been dropped.
        QVERIFY(f.discord->pacer().queuedTotal() >= 500 - 50);
        advance(m_fakes, f.clock, 1000);
        QVERIFY(f.settle());
        QVERIFY2(reads() - first <= 50, qPrintable(QString::number(reads())));
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);

        // Reads for channels no longer watched would use up the allowance for nothing, so they
        // must leave the queue at once. At most the read of channel 3499 may remain.
        f.discord->setSelectedChannelIDs({ QStringLiteral("3499") });
        QVERIFY(f.discord->pacer().queuedTotal() <= 1);
        const int atChange = reads();
        advance(m_fakes, f.clock, 1000);
        QVERIFY(f.settle());
        QVERIFY(reads() - atChange <= 1);
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);
    }

    // 1,000 old open linked tasks are not read for notes; today's take turns,
    // at most notesPerCycle a cycle.
    void notesPollIsBounded()
    {
        setMessages(m_fakes, {});
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(m_fakes.setClock(kDiscord, f.clock.nowMs()));
        QSet<QString> current;
        {
            // The inner scope ends the batch before the client is made again, so the new client
            // meets a store with all 1,030 tasks settled.
            TaskManager::Batch batch(*f.store);
            // The ids show the age: 5000 to 5999 are three days old, and 9000 to 9029 are today's.
            // The check at the end reads the age back from the requests.
            for (int i = 0; i < 1000; ++i)
                f.store->addTask(linkedTask(QString::number(5000 + i), f.clock.now().addDays(-3)));
            for (int i = 0; i < 30; ++i) {
                f.store->addTask(linkedTask(QString::number(9000 + i), f.clock.now()));
                current.insert(QString::number(9000 + i));
            }
        }
        // A known cursor makes the channel's own polls recognisable among the requests below.
        startAt(f.defaults, "1000");
        f.make();
        QVERIFY(f.signIn());
        QVERIFY(f.settle());
        QCOMPARE(f.discord->notesCandidates().size(), 30);
        QSet<QString> read;
        for (int cycle = 1; cycle <= 2; ++cycle) {
            const int before = requestsTo(m_fakes, kMessagesPath);
            f.discord->pollThreadNotes();
            QVERIFY(f.settle());
            // Each cycle must use its full share, and the two together must reach all 30 tasks.
            // The second cycle therefore has to go on where the first stopped instead of starting
            // over.
            QCOMPARE(requestsTo(m_fakes, kMessagesPath) - before, DiscordManager::notesPerCycle);
            advance(m_fakes, f.clock, 1000);
        }
        // A task without a reply cursor is read after its own message id, so the query tells which
        // task was meant. Polls are left out by their cursor 1000, and ids made from the time by
        // their length. An old task read by mistake would add a 5xxx id and fail the comparison.
        for (const QJsonValue& r : m_fakes.requests(kDiscord)) {
            const QString after = r.toObject().value("query").toObject().value("after").toString();
            if (r.toObject().value("path").toString() == kMessagesPath && after != QLatin1String("1000")
                && !after.isEmpty() && after.size() < 6)
                read.insert(after);
        }
        QCOMPARE(read, current);
        QCOMPARE(rateLimitedAnswers(m_fakes), 0);
    }

    // Each misbehaviour of the message poll ends in a published message; the
    // task and the cursor stay, and the next good poll picks the command up.
    void misbehaviour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("error");
        // Tasks after the misbehaving poll; a list beyond the 20 asked for
        // is taken 20 at a time, oldest first.
        QTest::addColumn<int>("tasksAfter");
        QTest::addRow("html page") << "html"
                                   << "status 502" << 1;
        QTest::addRow("empty body") << "empty"
                                    << "could not be read" << 1;
        QTest::addRow("wrong types") << "wrongTypes"
                                     << "could not be read" << 1;
        QTest::addRow("missing fields") << "missingFields"
                                        << "could not be read" << 1;
        // No error is expected here. The first task is there already and 20 of the list's items
        // are taken, which makes 21.
        QTest::addRow("10,000 items") << "bigList" << QString() << 21;
        QTest::addRow("slow answer") << "slow"
                                     << "Could not reach Discord" << 1;
        QTest::addRow("cut connection") << "cut"
                                        << "Could not reach Discord" << 1;
        QTest::addRow("401") << "unauthorized"
                             << "no longer accepts" << 1;
        QTest::addRow("403") << "forbidden"
                             << "refused access" << 1;
        QTest::addRow("404") << "notFound"
                             << "could not find" << 1;
        QTest::addRow("429 with Retry-After") << "rateLimited"
                                              << "asks to wait" << 1;
        QTest::addRow("500") << "serverError"
                             << "status 500" << 1;
        // As a hostile server answers: "redirect N" sends to another host that records what reaches it.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status)
                << QStringLiteral("redirect %1").arg(status) << "Discord sent us to another address." << 1;
        QTest::addRow("200 MiB answer") << "huge"
                                        << "Discord sent an answer too large to read." << 1;
        QTest::addRow("endless answer") << "endless"
                                        << "Discord sent an answer too large to read." << 1;
        QTest::addRow("stall after the headers") << "stall"
                                                 << "Could not reach Discord" << 1;
        QTest::addRow("invalid UTF-8") << "invalidUtf8"
                                       << "could not be read" << 1;
    }
    void misbehaviour()
    {
        QFETCH(QString, mode);
        QFETCH(QString, error);
        QFETCH(int, tasksAfter);
        // "First" is handled by a good poll, so there is a task and a cursor to lose. "Second" is
        // added afterwards and waits behind the bad answer.
        setMessages(m_fakes, { message("1001", "<@100> add task First") });
        Fixture f(m_fakes.baseUrl(kDiscord));
        QVERIFY(f.watchFrom("1000"));
        QCOMPARE(f.linkedTasks().size(), 1);
        addMessage(m_fakes, message("1002", "<@100> add task Second"));

        // The mode column may carry a status after a blank: "redirect 301" gives the mode
        // "redirect" and, below, the status 301.
        QJsonObject how { { "mode", mode.section(u' ', 0, 0) }, { "method", "GET" }, { "path", kMessagesPath } };
        if (mode.startsWith("redirect "))
            how.insert("status", mode.section(u' ', 1).toInt());
        f.outlastSlow(how);
        // A stalled answer sends its headers and then nothing more, so only the client's own time
        // limit ends it; one second keeps the test short.
        if (mode == "stall")
            f.discord->setTransferTimeout(1000);
        QVERIFY(!m_fakes.misbehave(kDiscord, how).isEmpty());
        // Watches the poll alone: it starts after the setup and stops before the checks, whose own
        // work must not be counted.
        HostileWatch watch;
        QVERIFY(f.poll());
        watch.stop();
        // Reading 10,000 real messages is the client's own work on the main
        // thread; the watch is for what a broken answer costs.
        if (mode != "bigList")
            QUORENT_VERIFY_HOSTILE_WATCH(watch);
        // Nothing, the token least of all, reached another host.
        QCOMPARE(m_fakes.trapRequests(kDiscord), QJsonArray());
        QCOMPARE(f.linkedTasks().size(), tasksAfter);
        QCOMPARE(f.linkedTasks().first().title, QStringLiteral("First"));
        if (error.isEmpty()) {
            // The copies exist only in that answer, so their reactions may fail.
            QCOMPARE(storedCursor(f.defaults), QStringLiteral("100200019"));
            return;
        }
        QVERIFY(f.discord->lastError());
        QVERIFY2(f.discord->lastError()->contains(error), qPrintable(*f.discord->lastError()));
        // The cursor must not pass 1002, because that message was not handled. Moving it here
        // would lose the command for good.
        QCOMPARE(storedCursor(f.defaults), QStringLiteral("1001"));
        QCOMPARE(f.storedTaskCount(), 1);
        const bool expired = mode == "unauthorized";
        QCOMPARE(f.discord->tokenExpired(), expired);
        // Polling stops only when the token was refused; after other failures it goes on and can
        // recover by itself. The client still counts as connected in both cases.
        QCOMPARE(f.discord->isPolling(), !expired);
        QVERIFY(f.discord->isConnected());
        // With a refused token there is no next good poll to test, so the row ends here.
        if (expired)
            return;
        if (mode == "rateLimited") {
            // No request until the wait asked for has passed.
            const int sent = requestsTo(m_fakes, kMessagesPath);
            QVERIFY(f.poll());
            QCOMPARE(requestsTo(m_fakes, kMessagesPath), sent);
            f.clock.setNow(f.clock.now().addSecs(2));
        }
        // The misbehaviour was set for one request, so this poll gets a proper answer. It starts
        // from 1001 again, finds the second command, and clears the message of the failure.
        QVERIFY(f.poll());
        QCOMPARE(f.linkedTasks().size(), 2);
        QVERIFY(!f.discord->lastError());
    }
};

// Signals, timers and network requests need an event loop but no window, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestDiscordManager)
#include "tst_discordmanager.moc"

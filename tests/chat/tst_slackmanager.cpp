// The Slack client against the fake Slack Web API: sign-in, a command turned
// into exactly one task (also across a restart), thread notes, posts back,
// and what a misbehaving service leaves behind.

#include "chat/RequestPacer.h"
#include "chat/SlackManager.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/Waits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Also the name the fake service goes by in m_fakes, and the value signIn() expects for "type" in
// the connection event.
const QString slack = QStringLiteral("slack");
// The channel that setMessages() fills and most cursors are keyed by. Tests that select it do so
// to limit a poll to this one channel, so that request counts are exact.
const QString channel = QStringLiteral("C0123ABCD");
// The signed-in user. The command texts spell this ID out again inside "<@...>", so a change here
// has to be made in those strings as well.
const QString me = QStringLiteral("U0123ABCD");
const QString token = QStringLiteral("xoxc-fake-token");
const QString cookie = QStringLiteral("xoxd-fake-cookie");
// The fake's clock: "now" of every test, in Slack's seconds.
constexpr qint64 nowSecs = 1765800100;

// Builds a message timestamp with a fraction of six digits, padded with zeros: tsAt(1765800090)
// gives "1765800090.000100". Cursors and links are compared as text, so the padding matters. A
// different n places a second message within the same second, as commands() does with 200.
QString tsAt(qint64 secs, int n = 100) { return QStringLiteral("%1.%2").arg(secs).arg(n, 6, 10, QLatin1Char('0')); }

// The default sender is not the signed-in user, so a command built here is a request from someone
// else. fullDayMovesTheTaskWithANotice() expects this sender's ID in the notice.
QJsonObject message(const QString& text, const QString& ts, const QString& user = QStringLiteral("U0456EFGH"))
{
    // Only the fields a plain message needs. Anything more, such as a subtype, is merged in by the
    // test, as whichMessagesAreTaken() does.
    return QJsonObject { { QStringLiteral("type"), QStringLiteral("message") }, { QStringLiteral("user"), user },
        { QStringLiteral("text"), text }, { QStringLiteral("ts"), ts } };
}

// A settings file of a newer format: the store keeps changes in memory only.
bool makeUnwritable(const QTemporaryDir& dir)
{
    // The QFile is local, so it is closed and its bytes are on disk by the time the function
    // returns and Defaults opens the same path.
    QFile file(dir.filePath(QStringLiteral("defaults.json")));
    return file.open(QIODevice::WriteOnly)
        && file.write(R"({"format": "quorent-defaults", "version": 99, "values": {}})") > 0;
}

// One app instance per test: settings in a temporary folder, a hand-moved clock, an in-memory
// keyring, the task store and the client. Members are destroyed in reverse order, so the client
// goes before the store, keyring, clock and settings it was built on. Keep that order when adding
// a member.
struct Fixture {
    QTemporaryDir dir;
    // Members are made in this order: the file is in place before the store reads it.
    bool unwritable = false;
    // Not a flag that is read later: its initialiser is there for the side effect. With unwritable
    // false the || stops early and no file is written. The constructor sets unwritable in its
    // initialiser list, which takes the place of the default above, so the right value is there
    // when this line runs.
    bool prepared = !unwritable || makeUnwritable(dir);
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // Stands still until a test advances it. Polls, waits asked for by Slack and delayed saves
    // follow this clock, while answers and request time-outs run in real time. That is why tests
    // both advance the clock and wait with QTRY or settle().
    ManualClock clock { QDateTime::fromSecsSinceEpoch(nowSecs) };
    // A plain pointer kept so that tests can switch the keyring off and look at its items. The
    // unique_ptr handed to keychain on the next line owns the object; never delete it here.
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<SlackManager> manager;

    // The fake's address must be in the settings before restart() builds the first client. With
    // readOnlySettings the write still takes effect for this run, since the store keeps it in
    // memory.
    explicit Fixture(const QUrl& base, bool readOnlySettings = false)
        : unwritable(readOnlySettings)
    {
        settings::slackBaseUrl.write(defaults, base.toString());
        store = std::make_unique<TaskManager>(defaults, clock);
        restart();
    }
    // A new client over the same settings, store and keyring.
    void restart()
    {
        // The old client is destroyed first. With the assignment alone, the new one would be built
        // while the old one was still alive over the same settings and keyring. The time-out below
        // is set on each new client, so a test that wants a shorter one sets it after the last
        // restart.
        manager.reset();
        manager = std::make_unique<SlackManager>(defaults, *store, keychain);
        // The fake's 10,000-message answer takes a while to make and check on a busy machine.
        manager->setRequestTimeout(2 * quorent_test::waitDeadlineMs);
    }
    // Leaves what an earlier sign-in would have left, without asking the fake. The restart at the
    // end gives a client that is built with the session already in place. Tests therefore write
    // settings and cursors first, call this, and only then select channels or call
    // restoreSession().
    void storeSession()
    {
        keychain.saveString(QString::fromLatin1(SlackManager::keychainService),
            QString::fromLatin1(SlackManager::userTokenKeychainKey), token);
        keychain.saveString(QString::fromLatin1(SlackManager::keychainService),
            QString::fromLatin1(SlackManager::userCookieKeychainKey), cookie);
        // The user ID lives in the settings, while the token and the cookie live in the keyring.
        // signIn() checks that a failed sign-in leaves neither kind behind.
        defaults.set(QString::fromLatin1(SlackManager::userIDKey), me);
        restart();
    }
    // Every request sent is answered and its answer handled.
    bool settle() const
    {
        // False when the deadline passes first, so callers wrap it in QVERIFY. Requests that still
        // wait in the pacer's queue do not count as in flight:
        // largeWorkspaceStaysWithinRateLimits() settles with thousands of reads queued.
        return QTest::qWaitFor([&] { return !manager->hasRequestsInFlight(); }, quorent_test::waitDeadlineMs);
    }
    // The tasks that carry a message timestamp, as copies and in the store's order. Tasks a test
    // adds without a link, such as "Busy" or "Kept", are left out, so the size is the number of
    // tasks tied to messages.
    QList<Task> linkedTasks() const
    {
        QList<Task> linked;
        for (const Task& t : store->tasks())
            if (t.slackMessageTS)
                linked << t;
        return linked;
    }
};

// Requests the fake has seen to a path.
int requestCount(FakeServices& fakes, const QString& path)
{
    // Counts requests as the fake has logged them, whatever it answered, a 429 included. A request
    // can be counted here before the client has handled its answer, so tests that look at the
    // client's state next call settle() or wait for that state.
    int n = 0;
    for (const QJsonValue& r : fakes.requests(slack))
        if (r.toObject().value(QStringLiteral("path")).toString() == path)
            ++n;
    return n;
}

// The reactions on all messages together; hasReaction() narrows them to one name and one message.
QJsonArray reactions(FakeServices& fakes) { return fakes.state(slack).value(QStringLiteral("reactions")).toArray(); }

QJsonArray repliesOf(FakeServices& fakes, const QString& ts)
{
    // A thread without replies has no entry, and the missing value turns into an empty array.
    // Tests can so check for "no reply" and wait for the first one in the same way.
    return fakes.state(slack).value(QStringLiteral("replies")).toObject().value(ts).toArray();
}

bool hasReaction(FakeServices& fakes, const QString& name, const QString& ts)
{
    for (const QJsonValue& r : reactions(fakes))
        if (r[QStringLiteral("name")].toString() == name && r[QStringLiteral("timestamp")].toString() == ts)
            return true;
    return false;
}

void setMessages(FakeServices& fakes, const QJsonArray& messages, const QJsonObject& replies = {})
{
    // QVERIFY returns from this helper only. If the fake refuses the state, the test is marked as
    // failed but the caller runs on.
    QVERIFY(fakes.setState(slack,
        QJsonObject { { QStringLiteral("messages"), QJsonObject { { channel, messages } } },
            { QStringLiteral("replies"), replies } },
        true));
}

// `count` commands one second apart from `fromSecs`, each with a plain
// message after it that the client reads past.
QJsonArray commands(int count, qint64 fromSecs)
{
    // commands(3, s) gives six messages: Block 0 to Block 2 at s, s+1 and s+2 with the fraction
    // 000100, each followed in the same second by chatter with 000200. The newest message is thus
    // chatter, and a cursor that has read everything ends in 000200.
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(message(QStringLiteral("<@U0123ABCD> add Block %1 for 30m").arg(i), tsAt(fromSecs + i)));
        list.append(message(QStringLiteral("chatter %1").arg(i), tsAt(fromSecs + i, 200)));
    }
    return list;
}

// The form bodies of the requests the fake has seen to a path.
QList<QJsonObject> requestsTo(FakeServices& fakes, const QString& path)
{
    // In the order of the fake's log, so a test can drop what came before with mid(), or look at
    // the last page with last().
    QList<QJsonObject> out;
    for (const QJsonValue& r : fakes.requests(slack))
        if (r[QStringLiteral("path")].toString() == path)
            out << r[QStringLiteral("body")].toObject();
    return out;
}

int rateLimitedAnswers(FakeServices& fakes)
{
    // Counts the requests the fake refused for going over its rate limits. An answer ordered
    // through misbehave() in the rateLimited mode is not among them:
    // notesPollIsBoundedAndWaitsWhenAsked() orders one and still expects 0 here.
    int n = 0;
    for (const QJsonValue& r : fakes.requests(slack))
        n += r[QStringLiteral("rateLimited")].toBool() ? 1 : 0;
    return n;
}

// This process's resident memory in KiB.
qint64 residentKiB()
{
    // The file exists on Linux; elsewhere the result is 0. It is read in one go because files
    // under /proc report a size of zero, which makes a loop on atEnd() stop before the first line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   51200 kB" loses its six-character label, is trimmed to "51200 kB"
    // and split at the space, which leaves 51200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QJsonArray channelList(int count)
{
    // Joined, unarchived channels with IDs of eight padded digits: number 9999 is "C00009999".
    // largeWorkspaceStaysWithinRateLimits() builds that ID by hand, so both have to keep the same
    // padding.
    QJsonArray channels;
    for (int i = 0; i < count; ++i)
        channels.append(QJsonObject { { QStringLiteral("id"), QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0')) },
            { QStringLiteral("name"), QStringLiteral("team-%1").arg(i) }, { QStringLiteral("is_channel"), true },
            { QStringLiteral("is_member"), true }, { QStringLiteral("is_archived"), false } });
    return channels;
}

// An open task linked to a thread in the channel, on `start`.
Task linkedTask(const QString& ts, const QDateTime& start)
{
    // Half an hour long, and tied to its thread by channel and timestamp together. `start` decides
    // whether the notes poll looks at it: tasks of three days ago are passed over, those of today
    // are read.
    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Linked ") + ts;
    task.createdAt = start;
    task.startTime = start;
    task.endTime = start.addSecs(1800);
    task.slackChannel = channel;
    task.slackMessageTS = ts;
    return task;
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function and each
// row of its data. The functions ending in _data supply those rows. Each test builds its own
// Fixture, so the fake services are the only thing the tests share.
class TestSlackManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signIn_data();
    void signIn();
    void commandBecomesOneTaskOnce();
    void commandSentBetweenPollsIsNotSkipped();
    void whichMessagesAreTaken_data();
    void whichMessagesAreTaken();
    void questionIsAnsweredInTheThread();
    void fullDayMovesTheTaskWithANotice();
    void signOutDropsALateSignIn();
    void noteRepliesAreAppliedOnce();
    void updatePostsAndCompletionReaction();
    void misbehavingService_data();
    void misbehavingService();
    void channelListIsReadAgainAfterTheWait();
    void longWaitIsCapped();
    void burstBetweenPollsIsReadPageByPage();
    void unsavedTaskIsNotConfirmed();
    void commandReadAgainMakesNoSecondTask();
    void largeWorkspaceStaysWithinRateLimits();
    void notesPollIsBoundedAndWaitsWhenAsked();

private:
    FakeServices m_fakes;
};

// The fake is started once for the whole run, since only its state has to be fresh for each test.
void TestSlackManager::initTestCase() { QUORENT_START_FAKES(m_fakes, { "slack" }); }

// Request counts start from zero in each test and each data row because of this. If the reset
// fails, Qt Test skips the test function that would have followed.
void TestSlackManager::init() { QVERIFY(m_fakes.reset(slack)); }

// Runs after a failed test too, so what the fake complains about is reported against the test or
// row that caused it.
void TestSlackManager::cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

void TestSlackManager::signIn_data()
{
    // The columns token and cookie are fetched into local variables of the same names in signIn(),
    // where they hide the constants at the top. In this function the plain names still mean those
    // constants.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("cookie");
    QTest::addColumn<bool>("keyringWorks");
    QTest::addColumn<QString>("error"); // empty: connected
    QTest::addColumn<QJsonObject>("how"); // how the sign-in check is answered; empty: as the service does

    // The spaces and the line break that come with a pasted value must be gone before the check;
    // the fake's own token and cookie have none.
    QTest::newRow("trimmed session") << QStringLiteral("  xoxc-fake-token\n") << QStringLiteral(" xoxd-fake-cookie ")
                                     << true << QString() << QJsonObject();
    QTest::newRow("wrong token: Slack's code")
        << QStringLiteral("xoxc-other") << cookie << true << QStringLiteral("invalid_auth") << QJsonObject();
    // Slack accepts the session here and only the saving fails. This must count as a failed
    // sign-in, since the session would be gone after a restart.
    QTest::newRow("keyring refuses: message, not connected")
        << token << cookie << false << QStringLiteral("The session could not be kept in the keyring") << QJsonObject();
    // Neither the token (in the body) nor the cookie follows a redirect elsewhere.
    for (const int status : { 301, 302, 307, 308 })
        QTest::addRow("%d to another host", status)
            << token << cookie << true << QStringLiteral("Slack sent us to another address.")
            << QJsonObject { { "mode", "redirect" }, { "status", status }, { "path", "/api/auth.test" } };
    QTest::newRow("200 MiB answer") << token << cookie << true
                                    << QStringLiteral("Slack sent an answer too large to read.")
                                    << QJsonObject { { "mode", "huge" }, { "path", "/api/auth.test" } };
}

void TestSlackManager::signIn()
{
    QFETCH(QString, token);
    QFETCH(QString, cookie);
    QFETCH(bool, keyringWorks);
    QFETCH(QString, error);
    QFETCH(QJsonObject, how);

    // No storeSession() here: keyring and settings start without a session, so whatever is found
    // in them at the end was put there by verify().
    Fixture f(m_fakes.baseUrl(slack));
    if (!how.isEmpty())
        QVERIFY(!m_fakes.misbehave(slack, how).isEmpty());
    // Only the row with the refusing keyring switches it off. It happens before verify(), so the
    // session check itself still goes through.
    f.backend->setUnavailable(!keyringWorks);
    QList<QMap<QString, QString>> connections;
    // Other events are ignored. The list then shows that a connection is reported once, with its
    // type as the only property, and not at all when the sign-in fails.
    f.manager->setUsageRecorder([&](const QString& event, const QMap<QString, QString>& properties) {
        if (event == QLatin1String("integration_connected"))
            connections << properties;
    });
    f.manager->setStagedToken(token);
    f.manager->verify(token, cookie);
    // True at once, without the event loop having run: verify() marks itself as busy before any
    // answer can arrive.
    QVERIFY(f.manager->isVerifying());
    QTRY_VERIFY(!f.manager->isVerifying());

    if (error.isEmpty()) {
        QVERIFY(f.manager->isConnected());
        QCOMPARE(f.manager->userID(), std::optional<QString>(me));
        QCOMPARE(f.manager->workspaceName(), std::optional<QString>(QStringLiteral("Ada")));
        // A staged token is kept only until it is used. The test stages the same text it verifies,
        // so an empty value here means success cleared it.
        QVERIFY(f.manager->stagedToken().isEmpty());
        QVERIFY(f.manager->isPolling());
        // The channel list comes with a request of its own after the sign-in, hence the waiting
        // form.
        QTRY_COMPARE(f.manager->availableChannels().size(), 1);
        // Two items, the token and the cookie. The user ID is not among them, as it belongs in the
        // settings.
        QCOMPARE(f.backend->items().size(), 2);
        QCOMPARE(connections, (QList<QMap<QString, QString>> { { { QStringLiteral("type"), slack } } }));
        return;
    }
    // Compares the start only, so a row may leave out how the message goes on.
    QVERIFY2(f.manager->verifyError().startsWith(error), qPrintable(f.manager->verifyError()));
    // The trap is the other host that the redirect rows point to. Statuses 307 and 308 matter
    // most, because they ask the client to repeat the same method and body, and the body holds the
    // token.
    QCOMPARE(m_fakes.trapRequests(slack), QJsonArray());
    QVERIFY(!f.manager->isConnected());
    QVERIFY(connections.isEmpty());
    QVERIFY(!f.manager->userID());
    // Made available again before looking, so that the row with the refusing keyring is checked
    // like the others: no half of a session may stay behind.
    f.backend->setUnavailable(false);
    QVERIFY(f.backend->items().isEmpty());
    QVERIFY(!f.defaults.contains(QString::fromLatin1(SlackManager::userIDKey)));
}

void TestSlackManager::commandBecomesOneTaskOnce()
{
    const QString ts = tsAt(nowSecs - 10);
    // The words "at 2pm for 30m" must end up as start and end time and not in the title, which is
    // checked to be just "Write report".
    setMessages(m_fakes, { message(QStringLiteral("<@U0123ABCD> add task Write report at 2pm for 30m"), ts) });
    Fixture f(m_fakes.baseUrl(slack));
    f.storeSession();
    f.manager->restoreSession();

    QTRY_COMPARE(f.linkedTasks().size(), 1);
    const Task task = f.linkedTasks().first();
    QCOMPARE(task.title, QStringLiteral("Write report"));
    QCOMPARE(task.slackChannel, std::optional<QString>(channel));
    QCOMPARE(task.slackMessageTS, std::optional<QString>(ts));
    QCOMPARE(task.emoji, QStringLiteral("📋"));
    QCOMPARE(task.durationIndex, 1);
    // Two o'clock in local time on the day of the test's clock, built the same way whatever the
    // time zone of the machine.
    const QDateTime requested(f.clock.now().date(), QTime(14, 0));
    QCOMPARE(*task.startTime, requested);
    QCOMPARE(*task.endTime, requested.addSecs(30 * 60));
    // The reaction is a request sent after the task is made, so it can arrive later than the task
    // shows up in the store.
    QTRY_VERIFY(hasReaction(m_fakes, QStringLiteral("thumbsup"), ts));
    QCOMPARE(f.manager->lastPollTimestamps().value(channel), ts);
    QVERIFY(f.manager->lastError().isEmpty());

    // Saved, with the cursor; a new client over the same store does not run it again.
    f.clock.advance(500);
    // The half second moved above lets the delayed save run. The cursor is then read from the
    // settings and not from the client, since the settings are what the next client starts from.
    QVERIFY(!f.store->isSavePending());
    QCOMPARE(f.defaults.map(QString::fromLatin1(SlackManager::channelCursorsKey)).value(channel).toString(), ts);
    f.restart();
    // Taken after the restart and before the new client polls. One more read shows that the new
    // client did ask, so the unchanged numbers of tasks and reactions mean it found nothing new.
    const int before = requestCount(m_fakes, QStringLiteral("/api/conversations.history"));
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), before + 1);
    QTRY_VERIFY(!f.manager->availableChannels().isEmpty());
    QCOMPARE(f.linkedTasks().size(), 1);
    QCOMPARE(reactions(m_fakes).size(), 1);
}

void TestSlackManager::commandSentBetweenPollsIsNotSkipped()
{
    // The channel is empty at the first poll, so there is no message to take a cursor from. If the
    // client started its next read from the time of that next poll, nowSecs + 60, the command sent
    // at nowSecs + 10 would be lost.
    Fixture f(m_fakes.baseUrl(slack));
    f.storeSession();
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), 1);
    QTRY_VERIFY(!f.manager->availableChannels().isEmpty());
    // A poll skips a channel whose read is still under way.
    QTRY_VERIFY(!f.manager->hasRequestsInFlight());

    // Sent ten seconds after the first poll; the next poll is a minute later.
    const QString ts = tsAt(nowSecs + 10);
    setMessages(m_fakes, { message(QStringLiteral("<@U0123ABCD> new task Call supplier"), ts) });
    // The poll is driven by the client's own timer on the test's clock; nothing here calls
    // pollChannels().
    f.clock.advanceSecs(60);
    QTRY_COMPARE(f.linkedTasks().size(), 1);
    QCOMPARE(f.linkedTasks().first().slackMessageTS, std::optional<QString>(ts));
}

void TestSlackManager::whichMessagesAreTaken_data()
{
    // "extra" is merged into the message, so a row can add a field such as a subtype; "tasks" is 0
    // or 1.
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tasks");

    QTest::newRow("mention and command") << QJsonObject() << "<@U0123ABCD> add task Stretch" << 1;
    // The text is the same as in the row above, so the subtype alone makes the difference.
    QTest::newRow("any subtype is skipped")
        << QJsonObject { { QStringLiteral("subtype"), QStringLiteral("bot_message") } }
        << "<@U0123ABCD> add task Stretch" << 0;
    // A mention with a label after a bar is not taken as a mention, though the ID in it is right.
    QTest::newRow("labelled mention only") << QJsonObject() << "<@U0123ABCD|ada> add task Stretch" << 0;
    QTest::newRow("someone else") << QJsonObject() << "<@U0999ZZZZ> add task Stretch" << 0;
    QTest::newRow("question with queries off") << QJsonObject() << "<@U0123ABCD> current" << 0;
    // Characters with a meaning in URLs and markup have to reach the title exactly as typed.
    QTest::newRow("ampersand and plus") << QJsonObject() << "<@U0123ABCD> add task R&D + QA = fun" << 1;
}

void TestSlackManager::whichMessagesAreTaken()
{
    QFETCH(QJsonObject, extra);
    QFETCH(QString, text);
    QFETCH(int, tasks);

    const QString ts = tsAt(nowSecs - 10);
    QJsonObject sent = message(text, ts);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        sent.insert(it.key(), it.value());
    // A later plain message shows the answer was read.
    setMessages(m_fakes, { sent, message(QStringLiteral("later"), tsAt(nowSecs - 5)) });
    Fixture f(m_fakes.baseUrl(slack));
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });
    f.manager->restoreSession();
    // The cursor reaches the later message only when the whole answer has been worked through.
    // Without this wait, the rows that expect 0 tasks would pass simply by looking too early.
    QTRY_COMPARE(f.manager->lastPollTimestamps().value(channel), tsAt(nowSecs - 5));
    QCOMPARE(f.linkedTasks().size(), tasks);
    // Rows that expect a task must begin with exactly this prefix, since the expected title is
    // whatever follows it.
    if (tasks)
        QCOMPARE(f.linkedTasks().first().title, text.mid(QStringLiteral("<@U0123ABCD> add task ").size()));
    // One reaction for each task, none for a message that was passed over. No thread reply is
    // expected in any row, which also covers the question asked while queries are off.
    QTRY_COMPARE(reactions(m_fakes).size(), tasks);
    QVERIFY(repliesOf(m_fakes, ts).isEmpty());
}

void TestSlackManager::questionIsAnsweredInTheThread()
{
    const QString ts = tsAt(nowSecs - 5);
    setMessages(m_fakes, { message(QStringLiteral("<@U0123ABCD> next"), ts) });
    Fixture f(m_fakes.baseUrl(slack));
    // Questions are answered only with this setting on; the row "question with queries off" above
    // checks the other case.
    settings::slackQueryEnabled.write(f.defaults, true);
    f.storeSession();
    f.manager->restoreSession();
    QTRY_COMPARE(repliesOf(m_fakes, ts).size(), 1);
    QCOMPARE(repliesOf(m_fakes, ts).first()[QStringLiteral("text")].toString(),
        QStringLiteral("No upcoming tasks scheduled."));
    // A question must not leave a task behind, although it goes through the same mention and the
    // same poll as a command.
    QVERIFY(f.linkedTasks().isEmpty());
}

void TestSlackManager::fullDayMovesTheTaskWithANotice()
{
    const QString ts = tsAt(nowSecs - 10);
    setMessages(m_fakes, { message(QStringLiteral("<@U0123ABCD> add task Deploy"), ts) });
    Fixture f(m_fakes.baseUrl(slack));
    const QDate today = f.clock.now().toLocalTime().date();
    // Fills today from midnight to midnight, so a command without a time finds no gap. The first
    // free moment is then tomorrow at 00:00, which the notice words as "tomorrow at 12:00 AM".
    Task busy;
    busy.id = QUuid::createUuid();
    busy.title = QStringLiteral("Busy");
    busy.startTime = QDateTime(today, QTime(0, 0));
    busy.endTime = QDateTime(today.addDays(1), QTime(0, 0));
    f.store->addTask(busy);
    f.storeSession();
    f.manager->restoreSession();

    // "Busy" has no message link, so the one linked task is "Deploy".
    QTRY_COMPARE(f.linkedTasks().size(), 1);
    QCOMPARE(*f.linkedTasks().first().startTime, QDateTime(today.addDays(1), QTime(0, 0)));
    QTRY_COMPARE(repliesOf(m_fakes, ts).size(), 1);
    // The whole text is compared: it names the sender of the command, the title and the new time.
    // The thumbs-up is still expected as well, since the task was made, only on another day.
    QCOMPARE(repliesOf(m_fakes, ts).first()[QStringLiteral("text")].toString(),
        QStringLiteral(
            "<@U0456EFGH> no open slot today for *Deploy* — scheduled for *tomorrow at 12:00 AM* instead 📅"));
    QTRY_VERIFY(hasReaction(m_fakes, QStringLiteral("thumbsup"), ts));
}

void TestSlackManager::signOutDropsALateSignIn()
{
    // The answer to the sign-in check is held back for 300 ms, so that disconnect() is sure to run
    // while the check is still out.
    Fixture f(m_fakes.baseUrl(slack));
    QVERIFY(
        !m_fakes
             .misbehave(slack,
                 { { QStringLiteral("mode"), QStringLiteral("slow") },
                     { QStringLiteral("path"), QStringLiteral("/api/auth.test") }, { QStringLiteral("delayMs"), 300 } })
             .isEmpty());
    f.defaults.set(QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, tsAt(nowSecs) } });
    // A stored session gives disconnect() something to delete. Otherwise the empty keyring at the
    // end would say nothing.
    f.storeSession();
    f.manager->setMonitorNone(true);
    f.manager->setSelectedChannelIDs({ channel });
    f.manager->verify(token, cookie);
    f.manager->disconnect();
    QVERIFY(!f.manager->isVerifying());
    // The choice of "none" stays; the rest of the session goes.
    QVERIFY(f.manager->monitorNone());
    // Both checks are needed. A key that is missing reads as an empty list too, so the second line
    // shows that the key was kept with nothing in it, while the cursors' key is removed
    // altogether.
    QCOMPARE(f.defaults.value(QString::fromLatin1(SlackManager::selectedChannelsKey)).toStringList(), QStringList());
    QVERIFY(f.defaults.contains(QString::fromLatin1(SlackManager::selectedChannelsKey)));
    QVERIFY(!f.defaults.contains(QString::fromLatin1(SlackManager::channelCursorsKey)));
    QVERIFY(f.manager->lastPollTimestamps().isEmpty());
    // Real time, twice the fake's delay. The late answer has arrived by then, and a client that
    // still acted on it would have connected and saved the session again.
    QTest::qWait(600);
    QVERIFY(!f.manager->isConnected());
    QVERIFY(!f.manager->userID());
    QVERIFY(f.backend->items().isEmpty());
    QVERIFY(!f.manager->isPolling());
}

void TestSlackManager::noteRepliesAreAppliedOnce()
{
    const QString root = tsAt(nowSecs - 600);
    const QString doneRoot = tsAt(nowSecs - 500);
    // Three replies under the open task. "NOTES :" counts, in any case and with a space before the
    // colon, and its text is trimmed. "my note:" does not, as the word is not at the start. "note:
    // call Anna" is the newest. The completed task has a note too, which must not be fetched.
    setMessages(m_fakes, { message(QStringLiteral("add task Review"), root), message(QStringLiteral("x"), doneRoot) },
        QJsonObject { { root,
                          QJsonArray { message(QStringLiteral("NOTES :   bring slides  "), tsAt(nowSecs - 300)),
                              message(QStringLiteral("my note: not this"), tsAt(nowSecs - 200)),
                              message(QStringLiteral("note: call Anna"), tsAt(nowSecs - 100)) } },
            { doneRoot, QJsonArray { message(QStringLiteral("note: too late"), tsAt(nowSecs - 50)) } } });

    Fixture f(m_fakes.baseUrl(slack));
    settings::slackNotesEnabled.write(f.defaults, true);
    Task open;
    open.id = QUuid::createUuid();
    open.title = QStringLiteral("Review");
    open.notes = QStringLiteral("Agenda");
    open.slackChannel = channel;
    open.slackMessageTS = root;
    // On today: a task the user can still act on.
    open.startTime = f.clock.now();
    open.endTime = f.clock.now().addSecs(1800);
    // A copy of the open task, so it needs its own ID, its own thread and empty notes. Being
    // completed is then what keeps it from being read.
    Task done = open;
    done.id = QUuid::createUuid();
    done.notes.reset();
    done.slackMessageTS = doneRoot;
    done.isCompleted = true;
    f.store->addTask(open);
    f.store->addTask(done);
    f.storeSession();

    // Two polls before the first answer: the second must not fetch again.
    f.manager->pollThreadNotes();
    // Called before the event loop runs, so the first fetch cannot have been answered yet. A
    // second fetch would read the same replies and add the notes twice.
    f.manager->pollThreadNotes();
    QTRY_COMPARE(f.manager->threadLastTS().value(open.id), tsAt(nowSecs - 100));
    // Added below the notes already there, oldest reply first, one line each.
    QCOMPARE(*f.store->task(open.id)->notes, QStringLiteral("Agenda\nbring slides\ncall Anna"));
    // This one number covers two rules: the second poll sent nothing, and the completed task's
    // thread was not read.
    QCOMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.replies")), 1);
    // The newest note gets the memo reaction and the earlier one a thumbs-up. The thumbs-up is
    // checked without waiting, so it has to be there by the time the memo is.
    QTRY_VERIFY(hasReaction(m_fakes, QStringLiteral("memo"), tsAt(nowSecs - 100)));
    QVERIFY(hasReaction(m_fakes, QStringLiteral("thumbsup"), tsAt(nowSecs - 300)));

    // Later polls, and a restart, read nothing twice.
    f.manager->pollThreadNotes();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.replies")), 2);
    f.restart();
    f.manager->pollThreadNotes();
    // The new client must start from the saved thread cursor. From the beginning of the thread it
    // would add both notes a second time.
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.replies")), 3);
    QVERIFY(f.settle());
    QCOMPARE(*f.store->task(open.id)->notes, QStringLiteral("Agenda\nbring slides\ncall Anna"));
    QVERIFY(!f.store->task(done.id)->notes);

    // Completing the task while its fetch is out keeps the cursor the answer brings.
    f.manager->pollThreadNotes();
    // Called straight after the poll with no event loop in between, so the answer always finds a
    // task that is already completed.
    f.store->completeTask(open.id);
    f.manager->markCompleted(open.id);
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.replies")), 4);
    QVERIFY(f.settle());
    QCOMPARE(f.manager->threadLastTS().value(open.id), tsAt(nowSecs - 100));
}

void TestSlackManager::updatePostsAndCompletionReaction()
{
    const QString root = tsAt(nowSecs - 600);
    // There is no mention in this text, so polling the channel makes no task from it. It only
    // gives the thread a root message.
    setMessages(m_fakes, { message(QStringLiteral("add task Review"), root) });
    Fixture f(m_fakes.baseUrl(slack));
    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Review");
    task.emoji = QStringLiteral("📋");
    task.slackChannel = channel;
    task.slackMessageTS = root;
    f.store->addTask(task);
    f.storeSession();
    f.manager->restoreSession();
    // Checked without waiting: a stored session counts as connected at once, and the posts below
    // do not have to wait for the first poll.
    QVERIFY(f.manager->isConnected());

    // Request bodies are form-encoded, where a bare & ends the field and a bare + reads as a
    // space. The text must arrive whole, with one bullet for each change.
    f.manager->postTaskUpdate(task.id, { QStringLiteral("A & B = C+D"), QStringLiteral("*10:00*") });
    QTRY_COMPARE(repliesOf(m_fakes, root).size(), 1);
    QCOMPARE(repliesOf(m_fakes, root).first()[QStringLiteral("text")].toString(),
        QStringLiteral("✏️ *📋 Review* updated:\n• A & B = C+D\n• *10:00*"));

    f.manager->markCompleted(task.id);
    QTRY_VERIFY(hasReaction(m_fakes, QStringLiteral("white_check_mark"), root));
}

void TestSlackManager::misbehavingService_data()
{
    // "mode" is the fake's name for the fault, and the redirect rows add a status after a space,
    // as in "redirect 307"; misbehavingService() takes the two apart. "tasksMade" is what the bad
    // answer itself yields, before the next poll.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("error"); // the start of the published message; empty: none
    QTest::addColumn<bool>("expired");
    QTest::addColumn<int>("tasksMade");

    QTest::newRow("HTML page") << "html"
                               << "Could not load from Slack (status 502)" << false << 0;
    QTest::newRow("empty body") << "empty"
                                << "Slack sent an answer that could not be read" << false << 0;
    QTest::newRow("wrong types") << "wrongTypes"
                                 << "Slack sent an answer that could not be read" << false << 0;
    QTest::newRow("missing fields") << "missingFields"
                                    << "Slack sent an answer that could not be read" << false << 0;
    // The one row that is no failure: the answer is valid, only very long, and the waiting command
    // must still be found in it.
    QTest::newRow("10,000 items") << "bigList" << QString() << false << 1;
    QTest::newRow("slow") << "slow"
                          << "Could not reach Slack" << false << 0;
    QTest::newRow("cut") << "cut"
                         << "Could not reach Slack" << false << 0;
    // Only a 401 ends the session and stops the polling. A 403, in the next row, shows a message
    // but leaves polling on, so the client can recover by itself.
    QTest::newRow("401") << "unauthorized"
                         << "Slack ended the session" << true << 0;
    QTest::newRow("403") << "forbidden"
                         << "Slack no longer accepts the token" << false << 0;
    QTest::newRow("404") << "notFound"
                         << "Could not load from Slack (status 404)" << false << 0;
    // A time of day follows in the real message, so the row holds the fixed part only.
    QTest::newRow("429 Retry-After") << "rateLimited"
                                     << "Slack asks to wait. Trying again at " << false << 0;
    QTest::newRow("500") << "serverError"
                         << "Could not load from Slack (status 500)" << false << 0;
    // As a hostile server answers: "redirect N" sends to another host that records what reaches it.
    for (const int status : { 301, 302, 307, 308 })
        QTest::addRow("%d to another host", status)
            << QStringLiteral("redirect %1").arg(status) << "Slack sent us to another address" << false << 0;
    QTest::newRow("200 MiB answer") << "huge"
                                    << "Slack sent an answer too large to read" << false << 0;
    QTest::newRow("endless answer") << "endless"
                                    << "Slack sent an answer too large to read" << false << 0;
    QTest::newRow("stall after the headers") << "stall"
                                             << "Could not reach Slack" << false << 0;
    QTest::newRow("invalid UTF-8") << "invalidUtf8"
                                   << "Slack sent an answer that could not be read" << false << 0;
}

void TestSlackManager::misbehavingService()
{
    QFETCH(QString, mode);
    QFETCH(QString, error);
    QFETCH(bool, expired);
    QFETCH(int, tasksMade);

    // A task and a cursor from before, and a command waiting.
    const QString oldTs = tsAt(nowSecs - 20, 1);
    const QString ts = tsAt(nowSecs - 10);
    // The newest message, which a 10,000-item answer copies, is no command.
    setMessages(m_fakes,
        { message(QStringLiteral("<@U0123ABCD> add task Write report"), ts),
            message(QStringLiteral("lunch?"), tsAt(nowSecs - 5)) });
    Fixture f(m_fakes.baseUrl(slack));
    Task kept;
    kept.id = QUuid::createUuid();
    kept.title = QStringLiteral("Kept");
    f.store->addTask(kept);
    // Set before storeSession(), whose restart builds the client over it. The cursor lies ten
    // seconds before the command, so the command is still unread.
    f.defaults.set(QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, oldTs } });
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });

    // "redirect 307" becomes the mode "redirect" with status 307; a mode without a space is used
    // whole. Only the history path is affected, so the channel list keeps working and is used for
    // a check further down.
    QJsonObject how { { QStringLiteral("mode"), mode.section(u' ', 0, 0) },
        { QStringLiteral("path"), "/api/conversations.history" } };
    if (mode.startsWith(QLatin1String("redirect ")))
        how.insert(QStringLiteral("status"), mode.section(u' ', 1).toInt());
    // Three times the time-out set below, so the client gives up well before the answer comes.
    if (mode == QLatin1String("slow"))
        how.insert(QStringLiteral("delayMs"), 6000);
    // A cut connection is sometimes only seen when the time-out runs out.
    if (mode == QLatin1String("slow") || mode == QLatin1String("cut") || mode == QLatin1String("stall"))
        f.manager->setRequestTimeout(2000);
    // One faulty answer is ordered, as no "times" is given. The next read is answered normally,
    // which the recovery at the end relies on.
    QVERIFY(!m_fakes.misbehave(slack, how).isEmpty());
    // Started before the request goes out and stopped once the result shows, so that it spans the
    // arrival and the refusal of the answer.
    HostileWatch watch;
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), 1);
    if (error.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(
            f.linkedTasks().size() == tasksMade, qPrintable(f.manager->lastError()), 2 * quorent_test::waitDeadlineMs);
    else
        QTRY_VERIFY2(!f.manager->lastError().isEmpty(),
            qPrintable(QStringLiteral("tasks %1, requests %2")
                           .arg(f.linkedTasks().size())
                           .arg(requestCount(m_fakes, QStringLiteral("/api/conversations.history")))));
    QVERIFY2(f.manager->lastError().startsWith(error), qPrintable(f.manager->lastError()));
    watch.stop();
    // Reading 10,000 real messages is the client's own work on the main
    // thread; the watch is for what a broken answer costs.
    if (mode != QLatin1String("bigList"))
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
    // Neither the token, the cookie nor the request reached another host.
    QCOMPARE(m_fakes.trapRequests(slack), QJsonArray());
    QCOMPARE(f.manager->tokenExpired(), expired);
    QCOMPARE(f.manager->isPolling(), !expired);
    QCOMPARE(f.linkedTasks().size(), tasksMade);
    QVERIFY(f.store->task(kept.id));
    // The cursor must stay where it was after a failed read. If it moved, the waiting command
    // would be behind it and the next poll would never see it.
    if (tasksMade == 0)
        QCOMPARE(f.manager->lastPollTimestamps().value(channel), oldTs);
    QVERIFY(f.manager->isConnected());
    // A channel list that loads afterwards does not hide what the poll met.
    const int lists = requestCount(m_fakes, QStringLiteral("/api/conversations.list"));
    // The list loads without trouble, yet it must not clear a message that belongs to the reading
    // of messages.
    f.manager->fetchChannels();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.list")), lists + 1);
    QVERIFY(f.settle());
    QVERIFY2(f.manager->lastError().startsWith(error), qPrintable(f.manager->lastError()));

    if (expired)
        return;
    // Slack asked to wait: no request before the wait is over.
    const int sent = requestCount(m_fakes, QStringLiteral("/api/conversations.history"));
    // A poll by hand during the wait must send nothing, not even a request that is put off. Three
    // seconds are enough to get past the wait the fake asks for.
    if (mode == QLatin1String("rateLimited")) {
        f.manager->pollChannels();
        QVERIFY(!f.manager->hasRequestsInFlight());
        QCOMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), sent);
        f.clock.advanceSecs(3);
    }
    // The next poll recovers and makes the task once.
    f.manager->pollChannels();
    // Exactly one in each row. After the 10,000-item answer the task exists already, so there this
    // checks that the second poll adds none.
    QTRY_COMPARE(f.linkedTasks().size(), 1);
    QTRY_VERIFY(f.manager->lastError().isEmpty());
}

// A 429 on the channel list: the message shows, the list is read once more
// when the wait is over and the message goes; a second 429 is not chased.
void TestSlackManager::channelListIsReadAgainAfterTheWait()
{
    Fixture f(m_fakes.baseUrl(slack));
    f.storeSession();
    const QString list = QStringLiteral("/api/conversations.list");
    QVERIFY(!m_fakes
                 .misbehave(slack,
                     { { QStringLiteral("mode"), QStringLiteral("rateLimited") }, { QStringLiteral("path"), list } })
                 .isEmpty());
    f.manager->fetchChannels();
    QVERIFY(f.settle());
    QVERIFY2(
        f.manager->lastError().startsWith(QLatin1String("Slack asks to wait")), qPrintable(f.manager->lastError()));
    QCOMPARE(requestCount(m_fakes, list), 1);
    // No call to fetchChannels() this time: the client repeats the read itself when the wait ends.
    f.clock.advanceSecs(3);
    QVERIFY(f.settle());
    QCOMPARE(requestCount(m_fakes, list), 2);
    QVERIFY(f.manager->lastError().isEmpty());
    QVERIFY(!f.manager->availableChannels().isEmpty());

    // Two refusals in a row: one for the read and one for its single repeat. The counts go on from
    // 2 to 3 and 4, and then stay at 4 after another three seconds.
    QVERIFY(!m_fakes
                 .misbehave(slack,
                     { { QStringLiteral("mode"), QStringLiteral("rateLimited") }, { QStringLiteral("path"), list },
                         { QStringLiteral("times"), 2 } })
                 .isEmpty());
    f.manager->fetchChannels();
    QVERIFY(f.settle());
    QCOMPARE(requestCount(m_fakes, list), 3);
    f.clock.advanceSecs(3);
    QVERIFY(f.settle());
    QCOMPARE(requestCount(m_fakes, list), 4);
    f.clock.advanceSecs(3);
    QVERIFY(!f.manager->hasRequestsInFlight());
    QCOMPARE(requestCount(m_fakes, list), 4);
    QVERIFY(f.manager->lastError().startsWith(QLatin1String("Slack asks to wait")));
}

// Slack asks for a wait of eleven days: the reads wait an hour at most, and
// the card says when they go on.
void TestSlackManager::longWaitIsCapped()
{
    const QString history = QStringLiteral("/api/conversations.history");
    setMessages(m_fakes, { message(QStringLiteral("<@U0123ABCD> add task Write report"), tsAt(nowSecs - 10)) });
    Fixture f(m_fakes.baseUrl(slack));
    f.defaults.set(
        QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, tsAt(nowSecs - 20) } });
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });
    // 999,999 seconds are about eleven and a half days, far above the cap of 3,600 seconds.
    QVERIFY(!m_fakes
                 .misbehave(slack,
                     { { QStringLiteral("mode"), QStringLiteral("rateLimited") }, { QStringLiteral("path"), history },
                         { QStringLiteral("retryAfter"), 999999 } })
                 .isEmpty());
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, history), 1);
    QVERIFY(f.settle());
    // The clock has not moved since the refusal, so the expected time is exactly an hour from now.
    // It is formatted with the user's own 12- or 24-hour setting, as the message is.
    const QDateTime resume = f.clock.now().addSecs(3600);
    QCOMPARE(f.manager->lastError(),
        QStringLiteral("Slack asks to wait. Trying again at %1.")
            .arg(formatClockTime(resume, settings::use24HourClock.read(f.defaults))));
    // Polls come and go meanwhile without a read.
    f.clock.advanceSecs(3599);
    QVERIFY(!f.manager->hasRequestsInFlight());
    QCOMPARE(requestCount(m_fakes, history), 1);
    f.clock.advanceSecs(1);
    QVERIFY(f.settle());
    QCOMPARE(requestCount(m_fakes, history), 2);
    QCOMPARE(f.linkedTasks().size(), 1);
    QVERIFY(f.manager->lastError().isEmpty());
}

void TestSlackManager::burstBetweenPollsIsReadPageByPage()
{
    Fixture f(m_fakes.baseUrl(slack));
    // A cursor from before the burst gives each page the same lower bound to check further down.
    f.defaults.set(
        QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, tsAt(nowSecs - 100) } });
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), 1);

    // Fifty commands (a hundred messages) arrive before the next poll.
    setMessages(m_fakes, commands(50, nowSecs + 1));
    f.clock.advanceSecs(60);
    QTRY_COMPARE(f.linkedTasks().size(), 50);
    // Timestamps are unique to each command, so a command made into a task twice would leave fewer
    // than 50 entries here.
    QSet<QString> made;
    for (const Task& task : f.linkedTasks())
        made.insert(*task.slackMessageTS);
    QCOMPARE(made.size(), 50);
    for (int i = 0; i < 50; ++i)
        QVERIFY(made.contains(tsAt(nowSecs + 1 + i)));
    // Made in the order asked for.
    QCOMPARE(f.linkedTasks().first().title, QStringLiteral("Block 0"));
    // Read in pages of the asked size, back to the cursor; then the cursor moved.
    const QList<QJsonObject> reads = requestsTo(m_fakes, QStringLiteral("/api/conversations.history"));
    // One read from the first poll, then the hundred messages in pages of historyLimit. The check
    // expects that limit to divide 100 evenly.
    QCOMPARE(reads.size(), 1 + 100 / SlackManager::historyLimit);
    // Each page asks from the same old cursor. If the cursor moved after the first page, which
    // holds the newest messages, a stop midway would lose the older commands.
    for (const QJsonObject& read : reads.mid(1)) {
        QCOMPARE(read[QStringLiteral("limit")].toString(), QString::number(SlackManager::historyLimit));
        QCOMPARE(read[QStringLiteral("oldest")].toString(), tsAt(nowSecs - 100));
    }
    QVERIFY(reads.last().contains(QStringLiteral("cursor")));
    // The last chatter, in the same second as Block 49: 1 + 49 = 50, with the fraction 000200.
    QCOMPARE(f.manager->lastPollTimestamps().value(channel), tsAt(nowSecs + 50, 200));
    QVERIFY(!f.store->hasUnsavedChanges());
    // Confirmed within the method's limit: as many as it lets at once, the rest a window later.
    const RequestPacer::Limit reacting = f.manager->pacer().limit(QStringLiteral("reactions.add"));
    QVERIFY(f.settle());
    // The rest must wait for the next window, and one more window has to be enough for them. That
    // holds as long as the limit's count is at least 25.
    QCOMPARE(reactions(m_fakes).size(), reacting.count);
    f.clock.advance(reacting.windowMs);
    QVERIFY(f.settle());
    QCOMPARE(reactions(m_fakes).size(), 50);
    QCOMPARE(rateLimitedAnswers(m_fakes), 0);
}

void TestSlackManager::unsavedTaskIsNotConfirmed()
{
    Fixture f(m_fakes.baseUrl(slack), true);
    // Queries are on, so the question below would normally be answered. Otherwise the missing
    // reply at the end would prove nothing.
    settings::slackQueryEnabled.write(f.defaults, true);
    setMessages(m_fakes,
        { message(QStringLiteral("<@U0123ABCD> add Write report for 30m"), tsAt(nowSecs - 10)),
            message(QStringLiteral("<@U0123ABCD> next"), tsAt(nowSecs - 5)) });
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });
    f.manager->restoreSession();
    QTRY_COMPARE(f.linkedTasks().size(), 1);
    // Confirms the setup: the settings really cannot be written, so the task exists in memory
    // only.
    QVERIFY(!f.defaults.flush());
    // Nothing goes out for what a restart would not know.
    QVERIFY(f.settle());
    // A thumbs-up would promise a task that is gone after a restart. The answer to the question is
    // held back in the same way.
    QCOMPARE(reactions(m_fakes).size(), 0);
    QCOMPARE(requestCount(m_fakes, QStringLiteral("/api/chat.postMessage")), 0);
}

void TestSlackManager::commandReadAgainMakesNoSecondTask()
{
    // Commands at nowSecs - 30, - 29 and - 28, all after the cursor set below.
    setMessages(m_fakes, commands(3, nowSecs - 30));
    Fixture f(m_fakes.baseUrl(slack));
    f.defaults.set(
        QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, tsAt(nowSecs - 100) } });
    f.storeSession();
    f.manager->setSelectedChannelIDs({ channel });
    f.manager->restoreSession();
    QTRY_COMPARE(reactions(m_fakes).size(), 3);
    // The answers to the reactions read too: the fake has them before the app does.
    QVERIFY(f.settle());

    // The cursor as a stop before it was written would have left it; the tasks are in.
    f.defaults.set(
        QString::fromLatin1(SlackManager::channelCursorsKey), QVariantMap { { channel, tsAt(nowSecs - 100) } });
    // The new client reads the same three commands again, and only the tasks' own message links
    // can tell it that they are done.
    f.restart();
    f.manager->restoreSession();
    QTRY_COMPARE(requestCount(m_fakes, QStringLiteral("/api/conversations.history")), 2);
    // The last chatter, at nowSecs - 30 + 2 with the fraction 000200. Reaching it means all six
    // messages were read again before the tasks are counted.
    QTRY_COMPARE(f.manager->lastPollTimestamps().value(channel), tsAt(nowSecs - 28, 200));
    QCOMPARE(f.linkedTasks().size(), 3);
    QVERIFY(f.settle());
    // Counts requests and not reactions, so a repeated reaction that the service turns down would
    // show as well.
    QCOMPARE(requestCount(m_fakes, QStringLiteral("/api/reactions.add")), 3);
}

void TestSlackManager::largeWorkspaceStaysWithinRateLimits()
{
    const QString history = QStringLiteral("/api/conversations.history");
    const QString list = QStringLiteral("/api/conversations.list");
    // Every channel watched, first of 10 channels, then of 10,000. Once the
    // list is in, the fake counts each read when it arrives, later than the
    // test's clock says it was sent, as Slack does.
    const auto watchAll = [&](Fixture& f, int channels) {
        // Empties the request log as well, so the counts for 10,000 channels do not include those
        // of the first round.
        QVERIFY(m_fakes.reset(slack));
        QVERIFY(m_fakes.setClock(slack, f.clock.nowMs()));
        QVERIFY(m_fakes.setState(slack,
            { { QStringLiteral("channels"), channelList(channels) }, { QStringLiteral("messages"), QJsonObject() } },
            true));
        f.storeSession();
        // With monitoring off, restoreSession() loads the list without reading any channel. The
        // reads then start together after the fake's clock has been switched over, and all of them
        // are counted the same way.
        f.manager->setMonitorNone(true);
        f.manager->restoreSession();
        QTRY_COMPARE(f.manager->availableChannels().size(), channels);
        QVERIFY(f.settle());
        QVERIFY(m_fakes.setClock(slack, f.clock.nowMs(), true));
        f.manager->setMonitorNone(false);
        f.manager->pollChannels();
        QVERIFY(f.settle());
    };
    // The test's clock a second at a time, each second's requests answered
    // before the next: each arrives up to a second late.
    const auto run = [&](Fixture& f, qint64 secs) {
        for (qint64 s = 0; s < secs; ++s) {
            // The fake is moved ahead first, because advancing the test's clock can send requests
            // at once and those must be stamped with the later time.
            QVERIFY(m_fakes.setClock(slack, f.clock.nowMs() + 1000, true));
            f.clock.advance(1000);
            QVERIFY(f.settle());
        }
    };

    qint64 smallRss = 0;
    {
        // In a block of its own, so the small client and its store are gone before the large one
        // is built and measured.
        Fixture f(m_fakes.baseUrl(slack));
        watchAll(f, 10);
        QCOMPARE(requestCount(m_fakes, history), 10);
        run(f, 60);
        // One more read of each of the ten channels after a minute: with few channels the pacer
        // holds nothing back.
        QCOMPARE(requestCount(m_fakes, history), 20);
        smallRss = residentKiB();
    }

    Fixture f(m_fakes.baseUrl(slack));
    watchAll(f, 10000);
    // The channel list in pages of at most 1000.
    QCOMPARE(requestCount(m_fakes, list), 10000 / SlackManager::channelPageLimit + 1);
    // As many reads as the Tier 3 limit lets with room to spare, and the rest wait their turn.
    const RequestPacer::Limit planned = f.manager->pacer().limit(QStringLiteral("conversations.history"));
    // Requests can be counted up to a second late. A batch sent at second 0 but counted at second
    // 1, and the next sent and counted at second 60, would both fall within one minute. A window
    // longer than a minute and a count below 50 leave room for that.
    QVERIFY(planned.count < 50 && planned.windowMs > 60000);
    QCOMPARE(requestCount(m_fakes, history), planned.count);
    QCOMPARE(f.manager->pacer().queued(QStringLiteral("conversations.history")), 10000 - planned.count);
    // Five minutes: within the limit in every minute as the reads arrive.
    run(f, 300);
    // One batch at the start and one for each full window in 300,000 ms, rounded down. A window of
    // 61,000 ms, for example, gives 4, so five batches in all.
    QCOMPARE(requestCount(m_fakes, history), (1 + 300000 / planned.windowMs) * planned.count);
    QCOMPARE(rateLimitedAnswers(m_fakes), 0);
    // Each channel waits once, however many polls pass.
    QVERIFY(f.manager->pacer().queued(QStringLiteral("conversations.history")) <= 10000);
    const qint64 largeRss = residentKiB();
    // The limit is 50 MiB, written in KiB like the two measurements.
    QVERIFY2(largeRss - smallRss < 50 * 1024,
        qPrintable(QStringLiteral("RSS %1 KiB with 10 channels, %2 KiB with 10,000").arg(smallRss).arg(largeRss)));

    // A Refresh of the channel list is not stuck behind the reads: it is
    // answered with the clock standing still.
    QJsonArray more = channelList(10001);
    QVERIFY(m_fakes.setState(slack, { { QStringLiteral("channels"), more } }, true));
    // The history queue is still full and the clock does not move, so this passes only if the list
    // has a limit of its own. The one extra channel shows that the new list arrived and not the
    // old one.
    f.manager->fetchChannels();
    QTRY_COMPARE(f.manager->availableChannels().size(), 10001);

    // Watching one channel drops the queued reads of the others.
    const QString kept = QStringLiteral("C%1").arg(9999, 8, 10, QLatin1Char('0'));
    // Reads of channels no longer watched must leave the queue. Otherwise the chosen channel would
    // wait behind thousands of answers nobody needs.
    f.manager->setSelectedChannelIDs({ kept });
    QVERIFY(f.manager->pacer().queued(QStringLiteral("conversations.history")) <= 1);
    const int before = requestCount(m_fakes, history);
    // Two minutes make two polls, and with the one read that may have been queued that is three at
    // most.
    run(f, 120);
    // The one queued, then one a poll.
    const QList<QJsonObject> reads = requestsTo(m_fakes, history).mid(before);
    QVERIFY2(reads.size() >= 1 && reads.size() <= 3, qPrintable(QString::number(reads.size())));
    for (const QJsonObject& read : reads)
        QCOMPARE(read[QStringLiteral("channel")].toString(), kept);
    QCOMPARE(rateLimitedAnswers(m_fakes), 0);
}

void TestSlackManager::notesPollIsBoundedAndWaitsWhenAsked()
{
    const QString replies = QStringLiteral("/api/conversations.replies");
    Fixture f(m_fakes.baseUrl(slack));
    QVERIFY(m_fakes.setClock(slack, f.clock.nowMs()));
    settings::slackNotesEnabled.write(f.defaults, true);
    // 1,000 open linked tasks of days ago, and 30 of today.
    QJsonArray threads;
    QSet<QString> current;
    {
        // Groups the 1,030 additions. The extra block ends the batch before the notes are polled.
        TaskManager::Batch batch(*f.store);
        for (int i = 0; i < 1000; ++i) {
            // Five days back and a second apart, so every thread has a timestamp of its own. The
            // tasks start three days ago, which is what rules them out.
            const QString ts = tsAt(nowSecs - 5 * 86400 + i);
            f.store->addTask(linkedTask(ts, f.clock.now().addDays(-3)));
            threads.append(message(QStringLiteral("old %1").arg(i), ts));
        }
        for (int i = 0; i < 30; ++i) {
            const QString ts = tsAt(nowSecs - 3600 + i);
            f.store->addTask(linkedTask(ts, f.clock.now()));
            threads.append(message(QStringLiteral("today %1").arg(i), ts));
            current.insert(ts);
        }
    }
    setMessages(m_fakes, threads);
    f.storeSession();
    // Only today's 30 tasks qualify. Without that rule the thousand old threads would use up the
    // reads of many cycles.
    QCOMPARE(f.manager->notesCandidates().size(), 30);

    const auto nextMinute = [&] {
        // The fake's clock goes first, so requests sent while the test's clock advances are
        // counted in the new minute.
        QVERIFY(m_fakes.setClock(slack, f.clock.nowMs() + 60000));
        f.clock.advanceSecs(60);
    };
    // At most notesPerCycle reads a cycle, only of today's tasks, taking turns.
    QSet<QString> read;
    // Two cycles must reach all 30 threads, so notesPerCycle has to be at least 15. If the second
    // cycle began with the same threads as the first, some of today's would be missing from the
    // set.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        f.manager->pollThreadNotes();
        QVERIFY(f.settle());
        QCOMPARE(requestCount(m_fakes, replies), SlackManager::notesPerCycle * cycle);
        for (const QJsonObject& r : requestsTo(m_fakes, replies))
            read.insert(r[QStringLiteral("ts")].toString());
        // What is left after taking away today's threads would be reads of old ones.
        QVERIFY((read - current).isEmpty());
        nextMinute();
    }
    QCOMPARE(read, current);

    // Slack asks to wait: no thread is read before the wait is over.
    QVERIFY(!m_fakes
                 .misbehave(slack,
                     { { QStringLiteral("mode"), QStringLiteral("rateLimited") }, { QStringLiteral("path"), replies },
                         { QStringLiteral("retryAfter"), 30 } })
                 .isEmpty());
    f.manager->pollThreadNotes();
    QVERIFY(f.settle());
    // All reads of the third cycle are still counted, the refused one among them. The wait holds
    // back what comes after it.
    QCOMPARE(requestCount(m_fakes, replies), SlackManager::notesPerCycle * 3);
    f.manager->pollThreadNotes();
    QVERIFY(!f.manager->hasRequestsInFlight());
    QCOMPARE(requestCount(m_fakes, replies), SlackManager::notesPerCycle * 3);
    QVERIFY(m_fakes.setClock(slack, f.clock.nowMs() + 31000));
    f.clock.advanceSecs(31);
    // Nothing calls pollThreadNotes() here: once the 30 seconds are over, the client goes on by
    // itself.
    QTRY_VERIFY(requestCount(m_fakes, replies) > SlackManager::notesPerCycle * 3);
    QCOMPARE(rateLimitedAnswers(m_fakes), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSlackManager)
#include "tst_slackmanager.moc"

// The answers to chat commands (the thumbs-up on a command, the reply to a
// question) are saved with the commands' tasks, and when the app stops
// before the service has them they go out after the restart: once each,
// whether it stopped before they were sent or after, before their answer
// came. For Slack and Discord, against their fakes.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/ChatMessages.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The fixture's clock and the Slack timestamps are derived from this one second, so message ids,
// cursor and clock stay consistent. The first command, for example, is 1765800100 - 30, giving
// "1765800070.000100".
constexpr qint64 nowSecs = 1765800100;
const QString slackChannel = QStringLiteral("C0123ABCD");
const QString slackMe = QStringLiteral("U0123ABCD");
const QString discordChannel = QStringLiteral("300");
const QString discordMe = QStringLiteral("100");
// Used both as the exact path of a posted message and, with a slash appended, as the path for
// reactions, so it must agree with discordChannel.
const QString discordMessages = QStringLiteral("/api/v10/channels/300/messages");

// Two commands that make tasks and a question, by message id.
QStringList commandIDs(bool slack)
{
    // The order matters: the fixture pairs these ids by index with its message texts, and the
    // question's id is appended last. Slack ids count up in seconds (-30, -20, then -10 for the
    // question) and Discord ids run 1001, 1002, 1003, so both lists ascend from older to newer.
    if (slack)
        return { QStringLiteral("%1.000100").arg(nowSecs - 30), QStringLiteral("%1.000100").arg(nowSecs - 20) };
    return { QStringLiteral("1001"), QStringLiteral("1002") };
}

QString questionID(bool slack)
{
    return slack ? QStringLiteral("%1.000100").arg(nowSecs - 10) : QStringLiteral("1003");
}

// Holds what outlives a restart (settings file, clock, keyring, task store) and the one manager
// that does not. Member order is part of the design: dir must exist before defaults takes its
// path, store needs defaults and clock, and the managers come last so that they are destroyed
// before the objects they were given.
struct Fixture {
    bool isSlack;
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime::fromSecsSinceEpoch(nowSecs) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    TaskManager store { defaults, clock };
    std::unique_ptr<SlackManager> slack;
    std::unique_ptr<DiscordManager> discord;

    // Signed in, watching the fake's channel from before the commands, with
    // questions answered.
    Fixture(bool slackSide, FakeServices& fakes)
        : isSlack(slackSide)
    {
        const QString mention = QStringLiteral("<@%1> ").arg(isSlack ? slackMe : discordMe);
        // Each text opens with a mention of the signed-in user. The first two have the form of
        // create commands and the third is the question "next", in the same order as the ids.
        const QStringList texts { mention + QStringLiteral("add Block A for 30m"),
            mention + QStringLiteral("add Block B for 30m"), mention + QStringLiteral("next") };
        const QStringList ids = commandIDs(isSlack) << questionID(isSlack);
        QJsonArray messages;
        for (int i = 0; i < ids.size(); ++i)
            messages.append(isSlack ? QJsonObject { { "type", "message" }, { "user", "U0456EFGH" },
                                { "text", texts.at(i) }, { "ts", ids.at(i) } }
                                    : discordMessage(ids.at(i), discordChannel, texts.at(i)));
        const QString channel = isSlack ? slackChannel : discordChannel;
        // The fake has to hold the messages before a manager starts, since the first start is what
        // should discover them.
        QVERIFY(fakes.setState(service(), { { "messages", QJsonObject { { channel, messages } } } }, true));
        if (isSlack) {
            settings::slackBaseUrl.write(defaults, fakes.baseUrl(service()).toString());
            settings::slackQueryEnabled.write(defaults, true);
            const QString keys = QString::fromLatin1(SlackManager::keychainService);
            // The session is planted directly in keyring and settings, so restoreSession() finds a
            // signed-in user without a login step.
            keychain.saveString(keys, QString::fromLatin1(SlackManager::userTokenKeychainKey), "xoxc-fake-token");
            keychain.saveString(keys, QString::fromLatin1(SlackManager::userCookieKeychainKey), "xoxd-fake-cookie");
            defaults.set(QString::fromLatin1(SlackManager::userIDKey), slackMe);
            // The cursor lies before the messages: nowSecs - 100 against the oldest at nowSecs -
            // 30. All three therefore count as new on the first start. The Discord branch does the
            // same with 1000 against 1001.
            defaults.set(QString::fromLatin1(SlackManager::channelCursorsKey),
                QVariantMap { { channel, QStringLiteral("%1.000000").arg(nowSecs - 100) } });
        } else {
            settings::discordBaseUrl.write(defaults, fakes.baseUrl(service()).toString());
            settings::discordQueryEnabled.write(defaults, true);
            keychain.saveString(QString::fromLatin1(DiscordManager::keychainService),
                QString::fromLatin1(DiscordManager::tokenKeychainKey), "discord-user-token");
            defaults.set(QString::fromLatin1(DiscordManager::userIDKey), discordMe);
            defaults.set(QString::fromLatin1(DiscordManager::channelCursorsKey), QVariantMap { { channel, "1000" } });
        }
    }
    QString service() const { return isSlack ? QStringLiteral("slack") : QStringLiteral("discord"); }
    // The app starts (again) over the same settings, tasks and keyring.
    void start()
    {
        // The old manager is destroyed before its successor is built, so two managers never work
        // on the same settings and store at once. The store itself is kept, which means tasks made
        // before the restart are still in it afterwards.
        stop();
        if (isSlack) {
            slack = std::make_unique<SlackManager>(defaults, store, keychain);
            // The channel is selected before the session is restored, so the selection is already
            // in place when the manager begins its work.
            slack->setSelectedChannelIDs({ slackChannel });
            slack->restoreSession();
        } else {
            discord = std::make_unique<DiscordManager>(defaults, store, keychain);
            discord->setSelectedChannelIDs({ discordChannel });
            discord->restoreSession();
        }
    }
    // Nothing more goes out or comes in, as when the app is killed.
    void stop()
    {
        // Destroying the manager is the simulated kill. Afterwards client() and busy() have
        // nothing to dereference, so they may be called only between start() and the next stop().
        slack.reset();
        discord.reset();
    }
    // The cast gives both branches of the conditional a common type, as the two managers are
    // unrelated to each other except through this base.
    const ChatThreadClient& client() const { return isSlack ? static_cast<const ChatThreadClient&>(*slack) : *discord; }
    bool busy() const { return isSlack ? slack->hasRequestsInFlight() : discord->hasRequestsInFlight(); }
    // Counts tasks that carry a message id of the service under test. The two commands should give
    // 2, also after a restart; a command handled twice would raise the number.
    int linkedTasks() const
    {
        int n = 0;
        for (const Task& task : store.tasks())
            n += (isSlack ? task.slackMessageTS : task.discordMessageID) ? 1 : 0;
        return n;
    }
};

// Per message, the thumbs-ups the fake holds.
QMap<QString, int> confirmations(FakeServices& fakes, bool slack)
{
    QMap<QString, int> out;
    for (const QJsonValue& r : fakes.state(slack ? "slack" : "discord").value("reactions").toArray()) {
        const QJsonObject o = r.toObject();
        // The services' data differ in shape: Slack names the reaction and refers to a timestamp,
        // while Discord holds the emoji itself and a message id.
        if (slack ? o["name"].toString() == QLatin1String("thumbsup") : o["emoji"].toString() == QStringLiteral("👍"))
            ++out[o[slack ? "timestamp" : "message"].toString()];
    }
    return out;
}

// The app's replies to a message that the fake holds.
int repliesTo(FakeServices& fakes, bool slack, const QString& id)
{
    const QJsonObject state = fakes.state(slack ? "slack" : "discord");
    int n = 0;
    // Slack's replies are kept apart, under the id of the message they answer. Discord's sit in
    // the channel's ordinary message list, so there the reference to the question has to be
    // checked as well as the author.
    if (slack) {
        for (const QJsonValue& m : state["replies"].toObject().value(id).toArray())
            n += m["user"].toString() == slackMe ? 1 : 0;
        return n;
    }
    for (const QJsonValue& m : state["messages"].toObject().value(discordChannel).toArray())
        n += m["author"]["id"].toString() == discordMe && m["message_reference"]["message_id"].toString() == id ? 1 : 0;
    return n;
}

// Requests that add a reaction, and that post a message.
int reactionRequests(FakeServices& fakes, bool slack)
{
    int n = 0;
    // Counts attempts, including those the fake refused or has not answered yet. What actually
    // arrived is read with confirmations().
    for (const QJsonValue& r : fakes.requests(slack ? "slack" : "discord"))
        n += slack ? r["path"].toString() == QLatin1String("/api/reactions.add")
                   : r["method"].toString() == QLatin1String("PUT");
    return n;
}

int postRequests(FakeServices& fakes, bool slack)
{
    int n = 0;
    for (const QJsonValue& r : fakes.requests(slack ? "slack" : "discord"))
        n += slack ? r["path"].toString() == QLatin1String("/api/chat.postMessage")
                   : r["method"].toString() == QLatin1String("POST") && r["path"].toString() == discordMessages;
    return n;
}

} // namespace

// Each row runs the same course: the fake is told to misbehave, the manager reads the commands and
// tries to answer, it is destroyed, and a new one must finish the job over the same settings and
// tasks. The request log shows what was attempted and the fake's state what was delivered, and the
// checks need both.
class TestChatAnswers : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, ({ "slack", "discord" })); }
    void init()
    {
        // The fakes are shared by all rows, so both are emptied before each one; otherwise request
        // counts and messages would carry over.
        QVERIFY(m_fakes.reset(QStringLiteral("slack")));
        QVERIFY(m_fakes.reset(QStringLiteral("discord")));
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void answersGoOutOnceAfterARestart_data()
    {
        QTest::addColumn<bool>("slack");
        // "rateLimited": the service asks to wait, so the answers are still
        // queued when the app stops; "slow": the service takes them but its
        // answer is not in yet.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("postsAfterRestart");
        for (const bool slack : { true, false }) {
            const char* name = slack ? "Slack" : "Discord";
            // The last value is the number of posts expected from the second manager. A refused
            // reply has to be posted again, hence 1. A reply the service already took must be
            // recognised there and not repeated, hence 0.
            QTest::addRow("%s, stopped before they went out", name) << slack << "rateLimited" << 1;
            QTest::addRow("%s, stopped before the service answered", name) << slack << "slow" << 0;
        }
    }
    void answersGoOutOnceAfterARestart()
    {
        QFETCH(bool, slack);
        QFETCH(QString, mode);
        QFETCH(int, postsAfterRestart);
        Fixture f(slack, m_fakes);
        const QString service = f.service();
        const QString question = questionID(slack);
        // Both modes share one object: the wait belongs to "rateLimited" and the delay to "slow".
        // The delay of 5000 ms leaves time to stop the manager while its requests are still open.
        const QJsonObject how { { "mode", mode }, { "retryAfter", 30 }, { "delayMs", 5000 } };
        const QJsonObject reactions = slack ? QJsonObject { { "path", "/api/reactions.add" } }
                                            : QJsonObject { { "method", "PUT" }, { "path", discordMessages + "/" } };
        const QJsonObject posts = slack ? QJsonObject { { "path", "/api/chat.postMessage" } }
                                        : QJsonObject { { "method", "POST" }, { "path", discordMessages } };
        // Two times, because there are two commands to confirm. The single reply gets its own rule
        // below.
        QVERIFY(!m_fakes.misbehave(service, FakeServices::with(how, FakeServices::with(reactions, { { "times", 2 } })))
                     .isEmpty());
        QVERIFY(!m_fakes.misbehave(service, FakeServices::with(how, posts)).isEmpty());

        f.start();
        // Waiting for one request of each kind makes sure that the stop falls after sending has
        // begun, not before the commands were read.
        QTRY_VERIFY(reactionRequests(m_fakes, slack) > 0 && postRequests(m_fakes, slack) > 0);
        QCOMPARE(f.linkedTasks(), 2);
        QVERIFY(!f.client().pendingPosts().isEmpty());
        if (mode == QLatin1String("rateLimited")) {
            // After the refusals no request is open, yet all three answers (two thumbs-ups and one
            // reply) must still be pending and none may have reached the fake.
            QTRY_VERIFY(!f.busy());
            QVERIFY(confirmations(m_fakes, slack).isEmpty());
            QCOMPARE(repliesTo(m_fakes, slack, question), 0);
            QCOMPARE(f.client().pendingPosts().size(), 3);
        } else {
            // The fake already holds the reply although the manager has not heard so. This is the
            // state in which a careless restart would post twice.
            QTRY_COMPARE(repliesTo(m_fakes, slack, question), 1);
        }
        f.stop();

        // Started again, without the misbehaviour: every answer is there once.
        const QJsonObject held = m_fakes.state(service);
        QVERIFY(m_fakes.reset(service));
        QVERIFY(m_fakes.setState(service, held));
        f.start();
        QTRY_VERIFY(f.client().pendingPosts().isEmpty() && !f.busy());
        QMap<QString, int> once;
        for (const QString& id : commandIDs(slack))
            once.insert(id, 1);
        // The map is compared whole, so a missing, doubled or misplaced thumbs-up fails. How many
        // reaction requests that took is left open here.
        QCOMPARE(confirmations(m_fakes, slack), once);
        QCOMPARE(repliesTo(m_fakes, slack, question), 1);
        QCOMPARE(postRequests(m_fakes, slack), postsAfterRestart);
        QCOMPARE(f.linkedTasks(), 2);
        // The key must be gone once the queue is empty, not left behind with an empty list.
        QVERIFY(!f.defaults.contains(
            QString::fromLatin1(slack ? SlackManager::pendingPostsKey : DiscordManager::pendingPostsKey)));

        // Once out, a further restart sends none again.
        const qsizetype requests = m_fakes.requests(service).size();
        const int reactionsSent = reactionRequests(m_fakes, slack);
        f.start();
        // Waits until the new manager has made some request and gone idle. Without the first
        // condition the checks below could pass before it had done anything.
        QTRY_VERIFY(m_fakes.requests(service).size() > requests && !f.busy());
        QCOMPARE(reactionRequests(m_fakes, slack), reactionsSent);
        QCOMPARE(postRequests(m_fakes, slack), postsAfterRestart);
    }
};

QTEST_GUILESS_MAIN(TestChatAnswers)
#include "tst_chatanswers.moc"

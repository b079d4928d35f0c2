// The real app against the fake Slack and Discord, killed (SIGKILL) at several
// moments of its polls while 20 commands wait in a channel, then started
// again: every command ends as exactly one saved task, and no confirmation is
// ever posted for a task that is not saved. Then ten more commands, killed
// between the save of their tasks and the confirmations, once before the
// confirmations went out and once after, before the service answered: after
// the restarts each saved command has exactly one confirmation.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "platform/KeychainStore.h"
#include "support/AppHome.h"
#include "support/ChatMessages.h"
#include "support/FakeServices.h"
#include "support/Processes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

constexpr int commandCount = 20;
constexpr int laterCount = 10;
const QString slackChannel = QStringLiteral("C0123ABCD");
const QString discordChannel = QStringLiteral("300");

QJsonObject typedMap(const QString& key, const QString& value)
{
    return AppHome::typed("map", QJsonObject { { key, AppHome::typed("string", value) } });
}

QJsonObject typedList(const QString& value)
{
    return AppHome::typed("array", QJsonArray { AppHome::typed("string", value) });
}

// The message ids of the linked tasks the app saved, with how often each occurs.
QHash<QString, int> savedCommands(const AppHome& home, const QString& field)
{
    QHash<QString, int> ids;
    const QJsonArray tasks = QJsonDocument::fromJson(home.savedTasks()).array();
    for (const QJsonValue& t : tasks) {
        const QString id = t.toObject().value(field).toString();
        if (!id.isEmpty())
            ++ids[id];
    }
    return ids;
}

} // namespace

class TestChatKill : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QUORENT_KEYRING_SESSION"))
            QSKIP("run through its ctest launcher, which makes a session bus with a keyring");
        QUORENT_START_FAKES(m_fakes, { "slack", "discord" });
    }

    void killedWhilePollingMakesEachTaskOnce_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("Slack") << QStringLiteral("slack");
        QTest::newRow("Discord") << QStringLiteral("discord");
    }

    void killedWhilePollingMakesEachTaskOnce()
    {
        QFETCH(QString, service);
        const bool slack = service == QLatin1String("slack");
        QVERIFY(m_fakes.reset(QStringLiteral("slack")));
        QVERIFY(m_fakes.reset(QStringLiteral("discord")));

        // Twenty commands after the stored cursor (ten more come later), then the app's settings.
        const qint64 nowSecs = QDateTime::currentSecsSinceEpoch();
        QJsonArray commands;
        QSet<QString> commandIds;
        const auto addCommands = [&](int from, int count) {
            for (int i = from; i < from + count; ++i) {
                const QString text
                    = QStringLiteral("<@%1> add Block %2 for 30m").arg(slack ? "U0123ABCD" : "100").arg(i);
                // Discord's ids grow with time: the later commands come after the app's replies.
                const QString id = slack ? QStringLiteral("%1.%2").arg(nowSecs - 60).arg(i + 1, 6, 10, QLatin1Char('0'))
                                         : QString::number(i < commandCount ? 2000 + i : 5000 + i);
                commandIds.insert(id);
                commands.append(slack
                        ? QJsonObject { { "type", "message" }, { "user", "U0456EFGH" }, { "text", text }, { "ts", id } }
                        : discordMessage(id, discordChannel, text));
            }
            const QString channel = slack ? slackChannel : discordChannel;
            return m_fakes.setState(service, { { "messages", QJsonObject { { channel, commands } } } }, true);
        };
        QVERIFY(addCommands(0, commandCount));
        QJsonObject values;
        if (slack) {
            QVERIFY(m_fakes.setState(service, { { "nextTs", double(nowSecs) } }, true));
            values = { { "serviceBaseUrl_slack", AppHome::typed("string", m_fakes.baseUrl(service).toString()) },
                { "slack_user_id", AppHome::typed("string", "U0123ABCD") },
                { "slack_selected_channels", typedList(slackChannel) },
                { "slackChannelCursors", typedMap(slackChannel, QStringLiteral("%1.000000").arg(nowSecs - 120)) },
                { "slackPollIntervalSeconds", AppHome::typed("integer", 15) } };
        } else {
            values = { { "serviceBaseUrl_discord", AppHome::typed("string", m_fakes.baseUrl(service).toString()) },
                { "discord_user_id", AppHome::typed("string", "100") },
                { "discord_selected_guild", AppHome::typed("string", "200") },
                { "discord_selected_channels", typedList(discordChannel) },
                { "discordChannelCursors", typedMap(discordChannel, QStringLiteral("1999")) },
                { "discordPollIntervalSeconds", AppHome::typed("integer", 15) } };
        }
        AppHome home(values);
        QVERIFY(home.isValid());

        // Only this service's session is in the keyring.
        KeychainStore keychain(std::make_unique<SecretServiceKeychainBackend>());
        const QString slackService = QString::fromLatin1(SlackManager::keychainService);
        const QString discordService = QString::fromLatin1(DiscordManager::keychainService);
        keychain.remove(slackService, QString::fromLatin1(SlackManager::userTokenKeychainKey));
        keychain.remove(slackService, QString::fromLatin1(SlackManager::userCookieKeychainKey));
        keychain.remove(discordService, QString::fromLatin1(DiscordManager::tokenKeychainKey));
        if (slack) {
            QVERIFY(keychain
                        .saveString(slackService, QString::fromLatin1(SlackManager::userTokenKeychainKey),
                            QStringLiteral("xoxc-fake-token"))
                        .ok());
            QVERIFY(keychain
                        .saveString(slackService, QString::fromLatin1(SlackManager::userCookieKeychainKey),
                            QStringLiteral("xoxd-fake-cookie"))
                        .ok());
        } else {
            QVERIFY(keychain
                        .saveString(discordService, QString::fromLatin1(DiscordManager::tokenKeychainKey),
                            QStringLiteral("discord-user-token"))
                        .ok());
        }

        const QString readPath
            = slack ? QStringLiteral("/api/conversations.history") : QStringLiteral("/api/v10/channels/300/messages");
        const QString field = slack ? QStringLiteral("slackMessageTS") : QStringLiteral("discordMessageID");
        const auto reads = [&] {
            int n = 0;
            for (const QJsonValue& r : m_fakes.requests(service))
                if (r[QStringLiteral("path")].toString() == readPath
                    && (slack || r[QStringLiteral("method")].toString() == QLatin1String("GET")))
                    ++n;
            return n;
        };
        // The messages the app confirmed.
        const auto confirmed = [&] {
            QStringList ids;
            for (const QJsonValue& r : m_fakes.state(service).value(QStringLiteral("reactions")).toArray()) {
                const QJsonObject o = r.toObject();
                if (slack ? o[QStringLiteral("name")].toString() == QLatin1String("thumbsup")
                          : o[QStringLiteral("emoji")].toString() == QStringLiteral("👍"))
                    ids << o[slack ? QStringLiteral("timestamp") : QStringLiteral("message")].toString();
            }
            return ids;
        };
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const auto start = [&](QProcess& app) {
            app.setProcessEnvironment(env);
            app.setProcessChannelMode(QProcess::MergedChannels);
            app.start(QStringLiteral(QUORENT_BINARY), {});
            return app.waitForStarted(10000);
        };
        // Each saved command once, and each confirmation of a saved one.
        const auto verifySaved = [&](const char* when) {
            const QHash<QString, int> saved = savedCommands(home, field);
            for (const QString& id : confirmed())
                QVERIFY2(
                    saved.contains(id), qPrintable(QStringLiteral("confirmed but not saved: %1 (%2)").arg(id, when)));
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("task made twice from %1").arg(it.key())));
        };

        // Killed at several moments after a read went out: before its answer,
        // while its commands are handled, and after.
        for (const int delayMs : { 0, 5, 15, 30, 60, 120, 250 }) {
            const int before = reads();
            QProcess app;
            QVERIFY2(start(app), qPrintable(app.errorString()));
            QTRY_VERIFY_WITH_TIMEOUT(reads() > before, 30000);
            QTest::qWait(delayMs);
            app.kill();
            QVERIFY(app.waitForFinished(10000));
            verifySaved(qPrintable(QStringLiteral("killed %1 ms after a read").arg(delayMs)));
        }

        // Started again and left to run: every command is one task, confirmed.
        {
            QProcess app;
            QVERIFY2(start(app), qPrintable(app.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(savedCommands(home, field).size(), commandCount, 40000);
            QTRY_COMPARE_WITH_TIMEOUT(confirmed().size(), commandCount, 40000);
            // One more read after that adds nothing.
            const int after = reads();
            QTRY_VERIFY_WITH_TIMEOUT(reads() > after, 40000);
            QTest::qWait(500);
            stopProcess(app, 15000);
            verifySaved("left to run");
            QCOMPARE(savedCommands(home, field).size(), commandCount);
        }

        // Ten more commands, killed between the save of their tasks and their
        // confirmations. First the service asks to wait, so the confirmations
        // are still queued at the kill.
        const QJsonObject reactionPath = slack
            ? QJsonObject { { "path", "/api/reactions.add" } }
            : QJsonObject { { "method", "PUT" }, { "path", "/api/v10/channels/300/messages/" } };
        const auto reactionRequests = [&] {
            int n = 0;
            for (const QJsonValue& r : m_fakes.requests(service))
                n += r["path"].toString().startsWith(reactionPath["path"].toString())
                    && (slack || r["method"].toString() == QLatin1String("PUT"));
            return n;
        };
        // The fake's switches go; what it holds stays.
        const auto calm = [&] {
            const QJsonObject held = m_fakes.state(service);
            return m_fakes.reset(service) && m_fakes.setState(service, held);
        };
        QVERIFY(!m_fakes
                     .misbehave(service,
                         FakeServices::with(
                             reactionPath, { { "mode", "rateLimited" }, { "retryAfter", 600 }, { "times", 1000 } }))
                     .isEmpty());
        QVERIFY(addCommands(commandCount, laterCount));
        {
            const int before = reactionRequests();
            QProcess app;
            QVERIFY2(start(app), qPrintable(app.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(savedCommands(home, field).size(), commandCount + laterCount, 40000);
            QTRY_VERIFY_WITH_TIMEOUT(reactionRequests() > before, 40000);
            app.kill();
            QVERIFY(app.waitForFinished(10000));
            QCOMPARE(confirmed().size(), commandCount);
        }
        // Then the service takes them, but its answer has not come at the kill.
        QVERIFY(calm());
        QVERIFY(
            !m_fakes
                 .misbehave(service,
                     FakeServices::with(reactionPath, { { "mode", "slow" }, { "delayMs", 60000 }, { "times", 1000 } }))
                 .isEmpty());
        {
            QProcess app;
            QVERIFY2(start(app), qPrintable(app.errorString()));
            QTRY_VERIFY_WITH_TIMEOUT(confirmed().size() > commandCount, 40000);
            app.kill();
            QVERIFY(app.waitForFinished(10000));
        }

        // Started again and left to run: each saved command has exactly one
        // confirmation, and none waits any more.
        QVERIFY(calm());
        const QString pendingKey
            = QString::fromLatin1(slack ? SlackManager::pendingPostsKey : DiscordManager::pendingPostsKey);
        QVERIFY(!home.savedSetting(pendingKey).isEmpty());
        {
            QProcess app;
            QVERIFY2(start(app), qPrintable(app.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(confirmed().size(), commandCount + laterCount, 40000);
            QTRY_VERIFY_WITH_TIMEOUT(home.savedSetting(pendingKey).isEmpty(), 40000);
            stopProcess(app, 15000);
        }
        verifySaved("after the restarts");
        const QHash<QString, int> saved = savedCommands(home, field);
        QCOMPARE(QSet<QString>(saved.keyBegin(), saved.keyEnd()), commandIds);
        const QStringList ids = confirmed();
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()), commandIds);
        QCOMPARE(ids.size(), commandIds.size());
        QVERIFY(home.savedSetting(pendingKey).isEmpty());
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

private:
    FakeServices m_fakes;
};

QTEST_GUILESS_MAIN(TestChatKill)
#include "tst_chat_kill.moc"

// The real app against the fake Slack and Discord, killed (SIGKILL) at several
// moments of its polls while 20 commands wait in a channel, then started
// again: every command ends as exactly one saved task, and no confirmation is
// ever posted for a task that is not saved.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "platform/KeychainStore.h"
#include "support/AppHome.h"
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

QJsonObject discordMessage(const QString& id, const QString& content)
{
    const QJsonObject author { { "id", "101" }, { "username", "charles" }, { "avatar", QJsonValue() },
        { "discriminator", "0" }, { "public_flags", 0 }, { "flags", 0 }, { "global_name", "charles" },
        { "primary_guild", QJsonValue() } };
    return { { "type", 0 }, { "content", content }, { "mentions", QJsonArray() }, { "mention_roles", QJsonArray() },
        { "attachments", QJsonArray() }, { "embeds", QJsonArray() },
        { "timestamp", "2026-12-15T09:00:00.000000+00:00" }, { "edited_timestamp", QJsonValue() }, { "flags", 0 },
        { "components", QJsonArray() }, { "id", id }, { "channel_id", discordChannel }, { "author", author },
        { "pinned", false }, { "mention_everyone", false }, { "tts", false } };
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

        // Twenty commands after the stored cursor, then the app's settings.
        const qint64 nowSecs = QDateTime::currentSecsSinceEpoch();
        QJsonArray commands;
        QSet<QString> commandIds;
        for (int i = 0; i < commandCount; ++i) {
            const QString text = QStringLiteral("<@%1> add Block %2 for 30m").arg(slack ? "U0123ABCD" : "100").arg(i);
            const QString id = slack ? QStringLiteral("%1.%2").arg(nowSecs - 60).arg(i + 1, 6, 10, QLatin1Char('0'))
                                     : QString::number(2000 + i);
            commandIds.insert(id);
            commands.append(slack
                    ? QJsonObject { { "type", "message" }, { "user", "U0456EFGH" }, { "text", text }, { "ts", id } }
                    : discordMessage(id, text));
        }
        QJsonObject values;
        if (slack) {
            QVERIFY(m_fakes.setState(service,
                { { "messages", QJsonObject { { slackChannel, commands } } }, { "nextTs", double(nowSecs) } }, true));
            values = { { "serviceBaseUrl_slack", AppHome::typed("string", m_fakes.baseUrl(service).toString()) },
                { "slack_user_id", AppHome::typed("string", "U0123ABCD") },
                { "slack_selected_channels", typedList(slackChannel) },
                { "slackChannelCursors", typedMap(slackChannel, QStringLiteral("%1.000000").arg(nowSecs - 120)) },
                { "slackPollIntervalSeconds", AppHome::typed("integer", 15) } };
        } else {
            QVERIFY(m_fakes.setState(service, { { "messages", QJsonObject { { discordChannel, commands } } } }, true));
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

        // Killed at several moments after a read went out: before its answer,
        // while its commands are handled, and after.
        for (const int delayMs : { 0, 5, 15, 30, 60, 120, 250 }) {
            const int before = reads();
            QProcess app;
            app.setProcessEnvironment(env);
            app.setProcessChannelMode(QProcess::MergedChannels);
            app.start(QStringLiteral(QUORENT_BINARY), {});
            QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
            QTRY_VERIFY_WITH_TIMEOUT(reads() > before, 30000);
            QTest::qWait(delayMs);
            app.kill();
            QVERIFY(app.waitForFinished(10000));
            const QHash<QString, int> saved = savedCommands(home, field);
            for (const QString& id : confirmed())
                QVERIFY2(saved.contains(id),
                    qPrintable(QStringLiteral("confirmed but not saved: %1 (killed %2 ms after a read)")
                                   .arg(id)
                                   .arg(delayMs)));
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("task made twice from %1").arg(it.key())));
        }

        // Started again and left to run: every command is one task.
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(savedCommands(home, field).size(), commandCount, 40000);
        // One more read after that adds nothing.
        const int after = reads();
        QTRY_VERIFY_WITH_TIMEOUT(reads() > after, 40000);
        QTest::qWait(500);
        stopProcess(app, 15000);
        const QHash<QString, int> saved = savedCommands(home, field);
        QCOMPARE(QSet<QString>(saved.keyBegin(), saved.keyEnd()), commandIds);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("task made twice from %1").arg(it.key())));
        for (const QString& id : confirmed())
            QVERIFY(saved.contains(id));
        QVERIFY(confirmed().size() <= commandCount);
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

private:
    FakeServices m_fakes;
};

QTEST_GUILESS_MAIN(TestChatKill)
#include "tst_chat_kill.moc"

// What the Slack and Discord clients post for a linked task, and when they
// stay silent.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <type_traits>

namespace {

// The defaulted equality lets QCOMPARE check whole lists of these, so one comparison covers the
// count, the order and the contents. For a reaction, text holds the reaction's name.
struct Sent {
    QString channel;
    QString text;
    QString ref;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// The client under test, with its outgoing requests captured.
struct Recorder {
    // Fixture owns the client through a pointer to this base, so deleting it needs a virtual
    // destructor to reach the manager part.
    virtual ~Recorder() = default;
    virtual TaskChatPoster& poster() = 0;
    virtual void connectNow() = 0;
    virtual QHash<QUuid, QString> threadMap() const = 0;
    QList<Sent> messages;
    QList<Sent> reactions;
};

// Derives from the real manager, so the decision to post and the wording stay the manager's own.
// The two send functions are replaced by appends to the lists, so each post is recorded at once
// and the tests need no event loop or server.
template <typename Manager> class Capturing : public Manager, public Recorder {
public:
    Capturing(Defaults& defaults, TaskManager& store)
        : Manager(defaults, store)
    {
    }
    TaskChatPoster& poster() override { return *this; }
    // Sets the connected state directly, with no sign-in. Without this call the client stays
    // unconnected, which markCompleted and the "not connected" rows rely on.
    void connectNow() override { Manager::setConnected(true); }
    QHash<QUuid, QString> threadMap() const override
    {
        // The two managers name this accessor differently. The branch not taken is discarded when
        // the template is instantiated, so each manager needs only its own function; a plain if
        // would not compile.
        if constexpr (std::is_same_v<Manager, SlackManager>)
            return Manager::threadLastTS();
        else
            return Manager::threadLastMessageID();
    }

protected:
    void postMessage(const QString& channel, const QString& text, const QString& ref) override
    {
        messages << Sent { channel, text, ref };
    }
    void addReaction(const QString& name, const QString& channel, const QString& ref) override
    {
        // The name comes first in the parameters but second in Sent, where it takes the place of
        // the text.
        reactions << Sent { channel, name, ref };
    }
};

bool isSlack(const QString& service) { return service == QLatin1String("slack"); }

QString mapKey(const QString& service)
{
    return QString::fromLatin1(isSlack(service) ? SlackManager::threadMapKey : DiscordManager::threadMapKey);
}

// Builds a task linked to one service, with the other service's fields left unset. The flags leave
// out half of the link: linked("slack", true, false) has channel C01 but no message timestamp.
Task linked(const QString& service, bool channel = true, bool message = true)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Review");
    t.emoji = QStringLiteral("📋");
    t.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    if (isSlack(service)) {
        if (channel)
            t.slackChannel = QStringLiteral("C01");
        if (message)
            t.slackMessageTS = QStringLiteral("1700000000.000100");
    } else {
        if (channel)
            t.discordChannel = QStringLiteral("D01");
        if (message)
            t.discordMessageID = QStringLiteral("112233");
    }
    return t;
}

// The literals repeat those in linked(), so a change to a channel or message id there has to be
// made here too.
Sent inThread(const QString& service, const QString& text)
{
    return isSlack(service) ? Sent { QStringLiteral("C01"), text, QStringLiteral("1700000000.000100") }
                            : Sent { QStringLiteral("D01"), text, QStringLiteral("112233") };
}

// Member order matters: the client refers to the store and the defaults, and the store to the
// defaults and the clock. Members are destroyed in reverse, so each goes before what it refers to.
class Fixture {
public:
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<Recorder> chat;

    Fixture(const QString& service, const QList<Task>& tasks, const QVariantMap& threadMap = {})
    {
        // The tasks and the thread map are written before the store and the client are built, so
        // both start from stored data as they would after a restart.
        defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(tasks));
        // An empty map leaves the key absent instead of storing an empty value;
        // markCompletedOfUnlinkedTask later checks that the key is still missing.
        if (!threadMap.isEmpty())
            defaults.set(mapKey(service), threadMap);
        store = std::make_unique<TaskManager>(defaults, clock);
        if (isSlack(service))
            chat = std::make_unique<Capturing<SlackManager>>(defaults, *store);
        else
            chat = std::make_unique<Capturing<DiscordManager>>(defaults, *store);
    }
};

// Fills only the service column, so it fits tables that have no other column. The row name carries
// the service, which tells the two runs apart in the output.
void addServiceRows(const char* name)
{
    QTest::addRow("slack: %s", name) << QStringLiteral("slack");
    QTest::addRow("discord: %s", name) << QStringLiteral("discord");
}

} // namespace

class TestChatPosts : public QObject {
    Q_OBJECT
private slots:
    void postTexts_data();
    void postTexts();
    void silentCases_data();
    void silentCases();
    void markCompleted_data();
    void markCompleted();
    void markCompletedOfUnlinkedTask_data();
    void markCompletedOfUnlinkedTask();
    void threadMapSkipsBadEntries_data();
    void threadMapSkipsBadEntries();
};

void TestChatPosts::postTexts_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("emoji");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("notes");

    // Slack marks bold with one asterisk and Discord with two; the rest of the text is the same
    // for both.
    QTest::newRow("slack") << "slack"
                           << "📋"
                           << "✏️ *📋 Review* updated:\n• A\n• B"
                           << "📝 Notes updated for *📋 Review*:\na\nb";
    QTest::newRow("discord") << "discord"
                             << "📋"
                             << "✏️ **📋 Review** updated:\n• A\n• B"
                             << "📝 Notes updated for **📋 Review**:\na\nb";
    // The title is the emoji, a blank and the name. With an empty emoji the blank remains, so
    // "Review" comes out as "* Review*" in Slack.
    QTest::newRow("slack, no emoji keeps its blank") << "slack"
                                                     << ""
                                                     << "✏️ * Review* updated:\n• A\n• B"
                                                     << "📝 Notes updated for * Review*:\na\nb";
    QTest::newRow("discord, no emoji keeps its blank") << "discord"
                                                       << ""
                                                       << "✏️ ** Review** updated:\n• A\n• B"
                                                       << "📝 Notes updated for ** Review**:\na\nb";
}

void TestChatPosts::postTexts()
{
    QFETCH(QString, service);
    QFETCH(QString, emoji);
    QFETCH(QString, update);
    QFETCH(QString, notes);

    Task t = linked(service);
    t.emoji = emoji;
    Fixture f(service, { t });
    f.chat->connectNow();
    f.chat->poster().postTaskUpdate(t.id, { QStringLiteral("A"), QStringLiteral("B") });
    f.chat->poster().postNotesUpdate(t.id, QStringLiteral("a\nb"));
    // The order is part of the check: the update was asked for first, so it must stand first. The
    // reference in each entry shows that both posts went into the task's own thread.
    QCOMPARE(f.chat->messages, (QList<Sent> { inThread(service, update), inThread(service, notes) }));
}

void TestChatPosts::silentCases_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("situation");
    for (const char* situation : { "empty changes", "unknown task", "not connected", "no message link",
             "no channel link", "linked to the other service" }) {
        QTest::addRow("slack: %s", situation) << QStringLiteral("slack") << QString::fromLatin1(situation);
        QTest::addRow("discord: %s", situation) << QStringLiteral("discord") << QString::fromLatin1(situation);
    }
}

// Each situation breaks one condition for posting and leaves the others met, so a post that slips
// through points to the condition that was not checked.
void TestChatPosts::silentCases()
{
    QFETCH(QString, service);
    QFETCH(QString, situation);

    Task t
        = linked(service, situation != QLatin1String("no channel link"), situation != QLatin1String("no message link"));
    // Here the link is complete but belongs to the other service, so the client under test finds
    // neither of its own two fields set.
    if (situation == QLatin1String("linked to the other service"))
        t = linked(isSlack(service) ? QStringLiteral("discord") : QStringLiteral("slack"));
    Fixture f(service, { t });
    if (situation != QLatin1String("not connected"))
        f.chat->connectNow();
    const QUuid id = situation == QLatin1String("unknown task") ? QUuid::createUuid() : t.id;
    // This situation empties both inputs, the list of changes and the notes text, because both
    // post functions are called below.
    const QStringList changes = situation == QLatin1String("empty changes") ? QStringList() : QStringList { "A" };
    const QString notes = situation == QLatin1String("empty changes") ? QString() : QStringLiteral("notes");

    f.chat->poster().postTaskUpdate(id, changes);
    f.chat->poster().postNotesUpdate(id, notes);
    QVERIFY(f.chat->messages.isEmpty());
}

void TestChatPosts::markCompleted_data()
{
    QTest::addColumn<QString>("service");
    addServiceRows("linked task");
}

void TestChatPosts::markCompleted()
{
    QFETCH(QString, service);
    const Task t = linked(service);
    const Task other = linked(service);
    // A stored map with entries for both tasks; keys in upper-case text.
    const QVariantMap stored { { json::uuidText(t.id), QStringLiteral("c1") },
        { json::uuidText(other.id), QStringLiteral("c2") } };
    Fixture f(service, { t, other }, stored);
    // Confirms that both stored entries were loaded. Without this, the later check that the map is
    // unchanged could not tell a kept entry from one never read.
    QCOMPARE(f.chat->threadMap().size(), 2);

    // Not connected: the reaction is still asked for.
    f.chat->poster().markCompleted(t.id);

    const QString reaction = isSlack(service) ? QStringLiteral("white_check_mark") : QStringLiteral("✅");
    // Comparing with a list of one also rules out a second reaction and one on the other task.
    QCOMPARE(f.chat->reactions, QList<Sent> { inThread(service, reaction) });
    QVERIFY(f.chat->messages.isEmpty());
    // The cursor stays, stored too: reopened after a restart, the task's
    // thread is read on from it, not from its first reply again.
    QCOMPARE(f.chat->threadMap(),
        (QHash<QUuid, QString> { { t.id, QStringLiteral("c1") }, { other.id, QStringLiteral("c2") } }));
    QCOMPARE(f.defaults.map(mapKey(service)), stored);
}

void TestChatPosts::markCompletedOfUnlinkedTask_data()
{
    QTest::addColumn<QString>("service");
    addServiceRows("half-linked task");
}

// Covers two ways of having nothing to react to: a task with a channel but no message id, and an
// id the store does not know.
void TestChatPosts::markCompletedOfUnlinkedTask()
{
    QFETCH(QString, service);
    const Task t = linked(service, true, false);
    Fixture f(service, { t });
    // The spy is attached after the fixture has written its own data, so what it counts comes from
    // the two calls below.
    QSignalSpy changed(&f.defaults, &Defaults::changed);
    f.chat->poster().markCompleted(t.id);
    f.chat->poster().markCompleted(QUuid::createUuid());
    QVERIFY(f.chat->reactions.isEmpty());
    QVERIFY(changed.isEmpty());
    QVERIFY(!f.defaults.contains(mapKey(service)));
}

void TestChatPosts::threadMapSkipsBadEntries_data()
{
    QTest::addColumn<QString>("service");
    addServiceRows("mixed map");
}

void TestChatPosts::threadMapSkipsBadEntries()
{
    QFETCH(QString, service);
    const QUuid good = QUuid::createUuid();
    const QUuid numeric = QUuid::createUuid();
    // One usable entry beside two bad ones: a key that is no UUID, and a valid key whose value is
    // a number. The usable key is in lower case, while json::uuidText writes upper case, so either
    // form has to be read.
    const QVariantMap stored { { good.toString(QUuid::WithoutBraces), QStringLiteral("1700000001.1") },
        { QStringLiteral("not-a-uuid"), QStringLiteral("x") }, { json::uuidText(numeric), qint64(5) } };
    Fixture f(service, {}, stored);
    // A bad entry is dropped by itself; it must neither empty the map nor appear in it with a
    // blank cursor.
    QCOMPARE(f.chat->threadMap(), (QHash<QUuid, QString> { { good, QStringLiteral("1700000001.1") } }));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestChatPosts)
#include "tst_chatposts.moc"

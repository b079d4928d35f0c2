// Handing a task to an AI assistant: the prompt and how the answer is read,
// the event stream, the tool search, runs of fake claude and codex tools and
// streamed answers from the fake Anthropic and OpenAI services.

#include "../support/FakeServices.h"
#include "../support/LogCapture.h"
#include "ai/ClaudeDelegateManager.h"
#include "ai/DelegationPrompt.h"
#include "ai/DelegationStream.h"
#include "ai/DelegationTools.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/HeldKeychainBackend.h"
#include "support/HostileWatch.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using Kind = DelegationStatus::Kind;

const QString service = QString::fromLatin1(KeychainStore::service);

// A task store, a keyring in memory and a home folder of its own.
struct Harness {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<MemoryKeychainBackend> ownedBackend = std::make_unique<MemoryKeychainBackend>();
    MemoryKeychainBackend* backend = ownedBackend.get();
    KeychainStore keychain { std::move(ownedBackend) };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<ClaudeDelegateManager> manager;

    Harness()
    {
        QDir().mkpath(home());
        env.insert(QStringLiteral("HOME"), home());
        // No shell to ask unless a test writes one.
        env.insert(QStringLiteral("SHELL"), dir.filePath(QStringLiteral("no-shell")));
        env.remove(QStringLiteral("APP_SANDBOX_CONTAINER_ID"));
        env.remove(QStringLiteral("OPENAI_API_KEY"));
        store = std::make_unique<TaskManager>(defaults, clock);
    }
    ~Harness() { manager.reset(); }

    QString home() const { return dir.filePath(QStringLiteral("home")); }

    ClaudeDelegateManager& start()
    {
        manager = std::make_unique<ClaudeDelegateManager>(defaults, *store, keychain, env);
        // The search publishes after start-up returns.
        QTest::qWait(0);
        return *manager;
    }

    Task addTask(const QString& title = QStringLiteral("Review the parser"))
    {
        Task t;
        t.id = QUuid::createUuid();
        t.title = title;
        t.emoji = QStringLiteral("🧪");
        t.createdAt = clock.now();
        t.delegationLog = QStringLiteral("earlier");
        store->addTask(t);
        return t;
    }

    QString log(const QUuid& id) const
    {
        const Task* t = store->task(id);
        return t && t->delegationLog ? *t->delegationLog : QString();
    }

    bool finished(const QUuid& id) const
    {
        const auto s = manager->status(id);
        return s && !s->isRunning();
    }

    void setKey(const char* account, const QString& key) { keychain.saveString(service, QLatin1String(account), key); }
};

// An executable file with `body` after a bash line that records the
// arguments (NUL-separated), standard input and environment next to it.
QString writeTool(const QString& path, const QString& body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/bash\nprintf '%s\\0' \"$@\" > \"$0.argv\"\ncat > \"$0.stdin\"\nenv > \"$0.env\"\n");
    file.write(body.toUtf8());
    file.write("\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList recordedArgs(const QString& tool)
{
    QStringList args;
    for (const QByteArray& arg : readFile(tool + QStringLiteral(".argv")).split('\0'))
        args << QString::fromUtf8(arg);
    args.removeLast(); // after the last NUL
    return args;
}

const QString promptHead = QStringLiteral(
    "You are delegated to complete the following task from the Quorent time-blocking productivity app.\n"
    "The user has asked you to handle this task autonomously. Use your tools freely.\n\n# Task\n");
const QString promptGoal = QStringLiteral(
    "\n\n# Your Goal\nBased on the task and linked resources above, do the following:\n\n"
    "- If there is a GitHub/GitLab URL: open it, read the diff, and provide a thorough code review\n"
    "  with specific feedback on logic, security, edge cases, and style.\n"
    "- If there is a JIRA issue key: research the problem, write or outline a solution, or draft code.\n"
    "- For any task title describing code work: implement or help with the described change.\n"
    "- For general tasks: make meaningful progress or provide a clear actionable plan.\n\n"
    "When complete, end with a short '## Summary' section covering:\n"
    "1. What was accomplished\n2. Any action items remaining for the user");

} // namespace

class TestDelegation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void prompt_data();
    void prompt();
    void transcriptCut_data();
    void transcriptCut();
    void classify_data();
    void classify();

    void eventStream_data();
    void eventStream();
    void apiErrorMessage_data();
    void apiErrorMessage();

    void searchOrder_data();
    void searchOrder();
    void sessionPathBeforeTheLoginShell_data();
    void sessionPathBeforeTheLoginShell();
    void loginShellTimeout();
    void loginShellCommand_data();
    void loginShellCommand();
    void firstPathLine_data();
    void firstPathLine();
    void toolEnvironment();

    void keys_data();
    void keys();
    void keysAreReadOnFirstUse();
    void refusedKeyIsNotSet();
    void keyringIsNeverWaitedFor();
    void toolPath_data();
    void toolPath();
    void configuredMode_data();
    void configuredMode();
    void cannotStart_data();
    void cannotStart();
    void refusedAddress_data();
    void refusedAddress();
    void statusGuard();
    void sandboxed();

    void cliRun_data();
    void cliRun();
    void cliCancelAndRerun();
    void cliLaunchFailure_data();
    void cliLaunchFailure();

    void stream_data();
    void stream();
    void streamCancel();
};

// --- The prompt and the outcome ---

void TestDelegation::prompt_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("body");

    Task t;
    t.title = QStringLiteral("Ship it");
    t.emoji = QStringLiteral("🚀");
    QTest::newRow("title only") << t << QStringLiteral("Title: 🚀 Ship it");

    Task noEmoji = t;
    noEmoji.emoji.clear();
    QTest::newRow("empty emoji keeps both spaces") << noEmoji << QStringLiteral("Title:  Ship it");

    Task startOnly = t;
    startOnly.startTime = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    QTest::newRow("start without end: no schedule") << startOnly << QStringLiteral("Title: 🚀 Ship it");

    Task scheduled = startOnly;
    scheduled.endTime = QDateTime(QDate(2026, 3, 5), QTime(14, 5));
    QTest::newRow("scheduled") << scheduled
                               << QStringLiteral("Title: 🚀 Ship it\nScheduled: 9:30 AM, Mar 5 2026 \u2013 2:05 PM, "
                                                 "Mar 5 2026");

    Task notes = t;
    notes.notes = QStringLiteral("line one\nline two");
    notes.transcript = QString();
    QTest::newRow("notes kept as they are; empty transcript left out")
        << notes << QStringLiteral("Title: 🚀 Ship it\n\n# Notes\nline one\nline two");

    Task emptyNotes = t;
    emptyNotes.notes = QString();
    emptyNotes.notionPageID = QString();
    emptyNotes.slackChannel = QString();
    QTest::newRow("empty notes left out; empty Notion and Slack kept")
        << emptyNotes << QStringLiteral("Title: 🚀 Ship it\n\n# Notion\nPage ID: \n\n# Slack\nChannel: ");

    Task jira = t;
    jira.jiraIssueKey = QStringLiteral("QR-7");
    jira.codeReviewURL = QStringLiteral("https://acme.atlassian.net/jira/QR-7");
    QTest::newRow("jira link written twice")
        << jira
        << QStringLiteral("Title: 🚀 Ship it\n\n# JIRA Issue\nKey: QR-7\nURL: https://acme.atlassian.net/jira/QR-7"
                          "\n\n# Code Review\nURL: https://acme.atlassian.net/jira/QR-7");

    Task jiraKeyOnly = t;
    jiraKeyOnly.jiraIssueKey = QString();
    jiraKeyOnly.codeReviewURL = QStringLiteral("https://github.com/a/b/pull/1");
    QTest::newRow("empty key counts; github review")
        << jiraKeyOnly
        << QStringLiteral("Title: 🚀 Ship it\n\n# JIRA Issue\nKey: \n\n# GitHub Pull Request\nURL: "
                          "https://github.com/a/b/pull/1");

    Task gitlab = t;
    gitlab.codeReviewURL = QStringLiteral("https://gitlab.com/a/b/-/merge_requests/2");
    QTest::newRow("gitlab review") << gitlab
                                   << QStringLiteral("Title: 🚀 Ship it\n\n# GitLab Merge Request\nURL: "
                                                     "https://gitlab.com/a/b/-/merge_requests/2");

    Task capitals = t;
    capitals.codeReviewURL = QStringLiteral("https://GITHUB.COM/a/b/pull/1");
    QTest::newRow("github in capitals is a plain review")
        << capitals << QStringLiteral("Title: 🚀 Ship it\n\n# Code Review\nURL: https://GITHUB.COM/a/b/pull/1");

    Task others = t;
    others.discordChannel = QStringLiteral("D1");
    others.asanaTaskGID = QStringLiteral("A1");
    others.deadline = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    others.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step"), false, {} } };
    QTest::newRow("other fields stay out") << others << QStringLiteral("Title: 🚀 Ship it");
}

void TestDelegation::prompt()
{
    QFETCH(Task, task);
    QFETCH(QString, body);
    QCOMPARE(delegationprompt::buildPrompt(task), promptHead + body + promptGoal);
}

void TestDelegation::transcriptCut_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("cut");

    QTest::newRow("15000 letters kept whole") << QStringLiteral("a") << 15000 << false;
    QTest::newRow("15001 letters cut") << QStringLiteral("a") << 15001 << true;
    // Each is one character a reader sees, but two or more code units.
    QTest::newRow("15000 accented letters kept whole") << QStringLiteral("e\u0301") << 15000 << false;
    QTest::newRow("15001 accented letters cut") << QStringLiteral("e\u0301") << 15001 << true;
    QTest::newRow("15001 flags cut") << QStringLiteral("🇩🇪") << 15001 << true;
}

void TestDelegation::transcriptCut()
{
    QFETCH(QString, unit);
    QFETCH(int, count);
    QFETCH(bool, cut);
    Task t;
    t.title = QStringLiteral("Call");
    t.transcript = unit.repeated(count);
    const QString expected
        = unit.repeated(cut ? 15000 : count) + (cut ? QStringLiteral("\n\n[...transcript truncated...]") : QString());
    QCOMPARE(delegationprompt::buildPrompt(t),
        promptHead + QStringLiteral("Title:  Call\n\n# Transcript\n") + expected + promptGoal);
}

void TestDelegation::classify_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("needsInput");

    const QStringList& phrases = delegationprompt::needsInputPhrases();
    QCOMPARE(phrases.size(), 14);
    for (const QString& phrase : phrases)
        QTest::addRow("phrase \"%s\"", qPrintable(phrase))
            << QStringLiteral("Well, ") + phrase + QStringLiteral(" x.") << true;
    QTest::newRow("capitals") << QStringLiteral("COULD YOU PLEASE send the logs?") << true;
    QTest::newRow("inside a longer text") << QStringLiteral("Done.\nNext: please provide the key.\n## Summary") << true;
    QTest::newRow("typographic apostrophe") << QStringLiteral("I\u2019m unable to complete this.") << false;
    QTest::newRow("plain answer") << QStringLiteral("Implemented the change.\n## Summary\n1. Done") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDelegation::classify()
{
    QFETCH(QString, output);
    QFETCH(bool, needsInput);
    QCOMPARE(delegationprompt::classifyOutput(output),
        needsInput ? DelegationStatus::needsInput(output) : DelegationStatus::completed(output));
}

// --- The event stream ---

void TestDelegation::eventStream_data()
{
    QTest::addColumn<bool>("anthropic");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("skipped");

    const QByteArray a1 = "event: content_block_delta\ndata: "
                          "{\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"Hel\"}}\n\n";
    const QByteArray a2 = "data: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"lo "
                          "\xe2\x9c\xa6\"}}\n\n";
    QTest::newRow("two events in one chunk")
        << true << QList<QByteArray> { a1 + a2 } << QStringList { QStringLiteral("Hel"), QStringLiteral("lo ✦") } << 0;
    QTest::newRow("event split across chunks") << true << QList<QByteArray> { a1.left(30), a1.mid(30, 40), a1.mid(70) }
                                               << QStringList { QStringLiteral("Hel") } << 0;
    const qsizetype star = a2.indexOf("\xe2");
    QTest::newRow("character split across chunks")
        << true << QList<QByteArray> { a2.left(star + 1), a2.mid(star + 1, 1), a2.mid(star + 2) }
        << QStringList { QStringLiteral("lo ✦") } << 0;
    QTest::newRow("separator split across chunks")
        << true << QList<QByteArray> { a1.chopped(1), "\n" } << QStringList { QStringLiteral("Hel") } << 0;
    QTest::newRow("separator split after a whole event")
        << true << QList<QByteArray> { a1 + a2.chopped(1), "\n" }
        << QStringList { QStringLiteral("Hel"), QStringLiteral("lo ✦") } << 0;
    QTest::newRow("long event in many chunks")
        << true << QList<QByteArray> { a1.left(20), a1.mid(20, 20), a1.mid(40, 20), a1.mid(60, 1), a1.mid(61) + a2 }
        << QStringList { QStringLiteral("Hel"), QStringLiteral("lo ✦") } << 0;
    const QByteArray longData = "data: " + QByteArray(DelegationEventStream::maxEventBytes, 'x');
    QTest::newRow("event past the bound skipped, the next one read")
        << true << QList<QByteArray> { longData.left(600000), longData.mid(600000), "x\n", "\n" + a1 }
        << QStringList { QStringLiteral("Hel") } << 1;
    QTest::newRow("event past the bound in one chunk, its end in the next")
        << true << QList<QByteArray> { a1 + longData + "\n", "\n" + a2 }
        << QStringList { QStringLiteral("Hel"), QStringLiteral("lo ✦") } << 1;
    QTest::newRow("last event without its blank line is lost")
        << true << QList<QByteArray> { a1 + a2.chopped(2) } << QStringList { QStringLiteral("Hel") } << 0;
    QTest::newRow("bad JSON skipped, next line of the event kept")
        << true
        << QList<QByteArray> { "data: {not json\ndata: "
                               "{\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"ok\"}}"
                               "\n\n" }
        << QStringList { QStringLiteral("ok") } << 1;
    QTest::newRow("data without a space, comments, ids ignored")
        << true
        << QList<QByteArray> { ": ping\nid: 4\nretry: 10\ndata:{\"type\":\"content_block_delta\",\"delta\":{\"type\":"
                               "\"text_delta\",\"text\":\"no\"}}\n\n" }
        << QStringList() << 0;
    QTest::newRow("error event and other deltas add nothing")
        << true
        << QList<QByteArray> { "event: error\ndata: {\"type\":\"error\",\"error\":{\"message\":\"overloaded\"}}\n\n"
                               "data: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"input_json_delta\","
                               "\"partial_json\":\"{}\"}}\n\n"
                               "data: {\"type\":\"message_stop\"}\n\n" }
        << QStringList() << 0;

    const QByteArray o1 = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"caf\xc3\xa9\"}}]}\n\n";
    QTest::newRow("openai: text, then [DONE]")
        << false << QList<QByteArray> { o1 + "data: [DONE]\n\n" } << QStringList { QStringLiteral("café") } << 0;
    QTest::newRow("openai: character split across chunks")
        << false << QList<QByteArray> { o1.left(o1.indexOf("\xc3") + 1), o1.mid(o1.indexOf("\xc3") + 1) }
        << QStringList { QStringLiteral("café") } << 0;
    QTest::newRow("openai: null content, no content, no choices")
        << false
        << QList<QByteArray> { "data: {\"choices\":[{\"delta\":{\"content\":null}}]}\n\n"
                               "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n\n"
                               "data: {\"choices\":[]}\n\n" }
        << QStringList() << 0;
    QTest::newRow("openai: empty text handed over")
        << false
        << QList<QByteArray> { "data: {\"choices\":[{\"delta\":{\"content\":"
                               "\"\"}}]}\n\n" }
        << QStringList { QString() } << 0;
    QTest::newRow("a plain JSON document is no stream")
        << false << QList<QByteArray> { "{\"choices\":[{\"message\":{\"content\":\"hi\"}}]}" } << QStringList() << 0;
}

void TestDelegation::eventStream()
{
    QFETCH(bool, anthropic);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, texts);
    QFETCH(int, skipped);
    DelegationEventStream stream(anthropic ? StreamVendor::anthropic : StreamVendor::openai);
    QStringList got;
    for (const QByteArray& chunk : chunks)
        got += stream.feed(chunk);
    QCOMPARE(got, texts);
    QCOMPARE(stream.skippedLines(), skipped);
}

void TestDelegation::apiErrorMessage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("found");

    QTest::newRow("error message") << QByteArray(R"({"type":"error","error":{"type":"x","message":"Bad key"}})")
                                   << QStringLiteral("Bad key") << true;
    QTest::newRow("message not a string") << QByteArray(R"({"error":{"message":5}})") << QString() << false;
    QTest::newRow("error is text") << QByteArray(R"({"error":"nope"})") << QString() << false;
    QTest::newRow("html page") << QByteArray("<html><body>502</body></html>") << QString() << false;
    QTest::newRow("empty") << QByteArray() << QString() << false;
}

void TestDelegation::apiErrorMessage()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, found);
    const auto got = delegationstream::apiErrorMessage(body);
    QCOMPARE(got.has_value(), found);
    if (found)
        QCOMPARE(*got, message);
}

// --- Finding the tools ---

void TestDelegation::searchOrder_data()
{
    QTest::addColumn<QStringList>("files"); // executables under HOME
    QTest::addColumn<QStringList>("plainFiles"); // without execute permission
    QTest::addColumn<QString>("stored"); // claudeCLIPath, under HOME
    QTest::addColumn<QString>("shellSays"); // what the login shell prints
    QTest::addColumn<QString>("expected"); // under HOME; "/…" as is; empty: none

    QTest::newRow("stored path first") << QStringList { "tools/claude", ".local/bin/claude" } << QStringList()
                                       << "tools/claude" << QString() << "tools/claude";
    QTest::newRow("stored path not executable: the locations")
        << QStringList { ".local/bin/claude" } << QStringList { "tools/claude" } << "tools/claude" << QString()
        << ".local/bin/claude";
    QTest::newRow(".local before .npm-global") << QStringList { ".npm-global/bin/claude", ".local/bin/claude" }
                                               << QStringList() << QString() << QString() << ".local/bin/claude";
    QTest::newRow("nvm: 20.11.1 over 18.19.0")
        << QStringList { ".nvm/versions/node/18.19.0/bin/claude", ".nvm/versions/node/20.11.1/bin/claude" }
        << QStringList() << QString() << QString() << ".nvm/versions/node/20.11.1/bin/claude";
    QTest::newRow("nvm: text order puts 9.0.0 over 20.11.1")
        << QStringList { ".nvm/versions/node/9.0.0/bin/claude", ".nvm/versions/node/20.11.1/bin/claude" }
        << QStringList() << QString() << QString() << ".nvm/versions/node/9.0.0/bin/claude";
    QTest::newRow("login shell: greeting, then the path")
        << QStringList() << QStringList() << QString() << "Welcome back!\nclaude: aliased\n\t/opt/tools/claude  \n"
        << "/opt/tools/claude";
    QTest::newRow("login shell without a path") << QStringList() << QStringList() << QString() << "claude not found\n"
                                                << QString();
}

void TestDelegation::searchOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, plainFiles);
    QFETCH(QString, stored);
    QFETCH(QString, shellSays);
    QFETCH(QString, expected);
    if (QFileInfo::exists(QStringLiteral("/usr/local/bin/claude"))
        || QFileInfo::exists(QStringLiteral("/home/linuxbrew/.linuxbrew/bin/claude"))
        || QFileInfo::exists(QStringLiteral("/usr/bin/claude")) || QFileInfo::exists(QStringLiteral("/bin/claude")))
        QSKIP("a claude tool is installed on this machine, ahead of the home folder");

    Harness h;
    h.env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    // Only claude is left for the shell to find.
    writeTool(QDir(h.home()).filePath(QStringLiteral(".local/bin/codex")), QStringLiteral("exit 0"));
    for (const QString& f : files)
        writeTool(QDir(h.home()).filePath(f), QStringLiteral("exit 0"));
    for (const QString& f : plainFiles) {
        writeTool(QDir(h.home()).filePath(f), QStringLiteral("exit 0"));
        QFile::setPermissions(QDir(h.home()).filePath(f), QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!stored.isEmpty())
        settings::claudeCLIPath.write(h.defaults, QDir(h.home()).filePath(stored));
    // The shell reads its input, as a profile might: it must get end of file.
    const QString shell = writeTool(
        h.dir.filePath(QStringLiteral("bin/bash")), QStringLiteral("printf '%s' \"$QUORENT_TEST_SHELL_SAYS\""));
    h.env.insert(QStringLiteral("SHELL"), shell);
    h.env.insert(QStringLiteral("QUORENT_TEST_SHELL_SAYS"), shellSays);

    ClaudeDelegateManager& m = h.start();
    const QString want = expected.isEmpty() ? QString()
        : expected.startsWith(u'/')         ? expected
                                            : QDir(h.home()).filePath(expected);
    if (files.isEmpty() && stored.isEmpty()) {
        // Asked the shell, with its profile, and no terminal input.
        QTRY_VERIFY(QFileInfo::exists(shell + QStringLiteral(".env")));
        QCOMPARE(recordedArgs(shell),
            (QStringList { QStringLiteral("-l"), QStringLiteral("-c"),
                delegationtools::loginShellCommand(shell, QStringLiteral("claude")) }));
    }
    QTRY_COMPARE(m.cliPath().value_or(QString()), want);
    if (!stored.isEmpty())
        QCOMPARE(settings::claudeCLIPath.read(h.defaults), QDir(h.home()).filePath(stored));
}

void TestDelegation::sessionPathBeforeTheLoginShell_data()
{
    QTest::addColumn<QStringList>("path"); // PATH folders, under the test folder unless absolute
    QTest::addColumn<QStringList>("tools"); // executables, under the test folder
    QTest::addColumn<QStringList>("plainTools"); // without execute permission
    QTest::addColumn<QString>("expected"); // under the test folder; "/…" as is

    QTest::newRow("on the session PATH only")
        << QStringList { "a", "b", "/usr/bin" } << QStringList { "b/claude" } << QStringList() << "b/claude";
    QTest::newRow("the first folder wins")
        << QStringList { "a", "b" } << QStringList { "a/claude", "b/claude" } << QStringList() << "a/claude";
    QTest::newRow("a file that cannot run is passed over")
        << QStringList { "a", "b" } << QStringList { "b/claude" } << QStringList { "a/claude" } << "b/claude";
    QTest::newRow("not on PATH: the login shell answers")
        << QStringList { "a", "/usr/bin" } << QStringList { "elsewhere/claude" } << QStringList()
        << "/opt/tools/claude";
}

void TestDelegation::sessionPathBeforeTheLoginShell()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, tools);
    QFETCH(QStringList, plainTools);
    QFETCH(QString, expected);
    for (const char* folder : { "/usr/local/bin", "/home/linuxbrew/.linuxbrew/bin", "/usr/bin" })
        if (QFileInfo::exists(QLatin1String(folder) + QStringLiteral("/claude")))
            QSKIP("a claude tool is installed on this machine");

    Harness h;
    QStringList folders;
    for (const QString& folder : path)
        folders << (folder.startsWith(u'/') ? folder : h.dir.filePath(folder));
    h.env.insert(QStringLiteral("PATH"), folders.join(u':'));
    for (const QString& t : tools)
        writeTool(h.dir.filePath(t), QStringLiteral("exit 0"));
    for (const QString& t : plainTools) {
        writeTool(h.dir.filePath(t), QStringLiteral("exit 0"));
        QFile::setPermissions(h.dir.filePath(t), QFile::ReadOwner | QFile::WriteOwner);
    }
    // The login shell resets PATH, as Debian's profile does, and names another place.
    h.env.insert(QStringLiteral("SHELL"),
        writeTool(h.dir.filePath(QStringLiteral("shell/bash")), QStringLiteral("echo /opt/tools/claude")));

    ClaudeDelegateManager& m = h.start();
    const QString want = expected.startsWith(u'/') ? expected : h.dir.filePath(expected);
    QTRY_COMPARE_WITH_TIMEOUT(m.cliPath().value_or(QString()), want, 5000);
}

void TestDelegation::loginShellTimeout()
{
    Harness h;
    writeTool(QDir(h.home()).filePath(QStringLiteral(".local/bin/codex")), QStringLiteral("exit 0"));
    // A profile that never finishes.
    h.env.insert(QStringLiteral("SHELL"),
        writeTool(h.dir.filePath(QStringLiteral("bin/bash")), QStringLiteral("sleep 30; echo /opt/claude")));
    ClaudeDelegateManager& m = h.start();
    LogCapture log;
    m.setLoginShellTimeoutMs(300);
    m.redetectClaudeCLI();
    QTRY_VERIFY(log.lines().filter(QStringLiteral("did not say where claude is within 300 ms")).size() == 1);
    QCOMPARE(m.cliPath(), std::nullopt);
}

void TestDelegation::loginShellCommand_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<bool>("zsh");
    QTest::newRow("zsh") << QStringLiteral("/bin/zsh") << true;
    QTest::newRow("bash") << QStringLiteral("/usr/bin/bash") << false;
    QTest::newRow("sh") << QStringLiteral("/bin/sh") << false;
    QTest::newRow("fish") << QStringLiteral("/usr/bin/fish") << false;
    QTest::newRow("zsh in its name only") << QStringLiteral("/opt/myzsh") << false;
}

void TestDelegation::loginShellCommand()
{
    QFETCH(QString, shell);
    QFETCH(bool, zsh);
    const QString profile = zsh ? QStringLiteral("source ~/.zprofile 2>/dev/null; source ~/.zshrc 2>/dev/null")
                                : QStringLiteral("source ~/.bash_profile 2>/dev/null; source ~/.bashrc 2>/dev/null; "
                                                 "source ~/.profile 2>/dev/null");
    QCOMPARE(delegationtools::loginShellCommand(shell, QStringLiteral("codex")),
        profile + QStringLiteral("; which codex 2>/dev/null"));
    QProcessEnvironment noShell;
    QCOMPARE(delegationtools::shell(noShell), QStringLiteral("/bin/bash"));
}

void TestDelegation::firstPathLine_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("path");
    QTest::newRow("path only") << QStringLiteral("/usr/bin/claude\n") << QStringLiteral("/usr/bin/claude");
    QTest::newRow("greeting first") << QStringLiteral("Hello\n  /a/claude\t\n/b/claude") << QStringLiteral("/a/claude");
    QTest::newRow("no path") << QStringLiteral("claude: not found\n\n") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestDelegation::firstPathLine()
{
    QFETCH(QString, output);
    QFETCH(QString, path);
    QCOMPARE(delegationtools::firstPathLine(output).value_or(QString()), path);
}

void TestDelegation::toolEnvironment()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QStringLiteral("/home/u"));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/custom"));
    env.insert(QStringLiteral("OPENAI_API_KEY"), QStringLiteral("old"));
    const QProcessEnvironment out
        = delegationtools::processEnvironment(env, { { QStringLiteral("OPENAI_API_KEY"), QStringLiteral("new") } });
    QCOMPARE(out.value(QStringLiteral("PATH")),
        QStringLiteral("/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:/home/u/.local/bin:/home/u/.npm-global/bin:"
                       "/custom"));
    QCOMPARE(out.value(QStringLiteral("OPENAI_API_KEY")), QStringLiteral("new"));
    env.remove(QStringLiteral("PATH"));
    QVERIFY(delegationtools::processEnvironment(env)
                .value(QStringLiteral("PATH"))
                .endsWith(QStringLiteral("/.npm-global/bin:/usr/bin:/bin:/usr/sbin:/sbin")));
}

// --- The manager ---

void TestDelegation::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // empty: no item
    QTest::newRow("key with spaces stored trimmed") << QStringLiteral("  sk-1 \n") << QStringLiteral("sk-1");
    QTest::newRow("two spaces delete the key") << QStringLiteral("  ") << QString();
    QTest::newRow("empty deletes the key") << QString() << QString();
}

void TestDelegation::keys()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    Harness h;
    h.setKey(ClaudeDelegateManager::anthropicAccount, QStringLiteral("sk-old"));
    h.setKey(ClaudeDelegateManager::openaiAccount, QStringLiteral("sk-old"));
    ClaudeDelegateManager& m = h.start();
    QVERIFY(m.apiKeySet() && m.openaiKeySet());
    m.setAnthropicKey(key);
    m.setOpenAIKey(key);
    for (const char* account : { ClaudeDelegateManager::anthropicAccount, ClaudeDelegateManager::openaiAccount }) {
        const KeychainResult r = h.keychain.loadString(service, QLatin1String(account));
        QCOMPARE(r.ok() ? r.text() : QString(), stored);
        QCOMPARE(r.notFound(), stored.isEmpty());
    }
    QCOMPARE(m.apiKeySet(), !stored.isEmpty());
    QCOMPARE(m.openaiKeySet(), !stored.isEmpty());
}

// Most runs never delegate: making the manager (as every task row does)
// asks the keyring nothing, so a desktop without one logs nothing.
void TestDelegation::keysAreReadOnFirstUse()
{
    Harness h;
    h.setKey(ClaudeDelegateManager::anthropicAccount, QStringLiteral("sk-old"));
    h.backend->setUnavailable(true);
    LogCapture log;
    ClaudeDelegateManager& m = h.start();
    QVERIFY2(log.linesStartingWith(QStringLiteral("[KeychainStore]")).isEmpty(), qPrintable(log.lines().join(u'\n')));
    h.backend->setUnavailable(false);
    QVERIFY(m.apiKeySet());
    QVERIFY(m.isClaudeAvailable());
    QVERIFY(!m.openaiKeySet());
}

// A keyring that takes its time: flags, stores and runs go on without
// waiting for it, and act on its answers when they come.
void TestDelegation::keyringIsNeverWaitedFor()
{
    Harness h;
    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& held = *owned;
    KeychainStore keychain(std::move(owned));
    ClaudeDelegateManager m(h.defaults, *h.store, keychain, h.env);
    QSignalSpy changed(&m, &ClaudeDelegateManager::availabilityChanged);

    QVERIFY(!m.apiKeySet());
    QVERIFY(!m.apiKeySet()); // asked once
    QCOMPARE(held.held.size(), 1);
    QCOMPARE(held.answer(KeychainResult::success("sk-ant-1")), QStringLiteral("read anthropic_api_key"));
    QVERIFY(m.apiKeySet());
    QCOMPARE(changed.count(), 1);

    // A store overtakes a read still under way.
    QVERIFY(!m.openaiKeySet());
    m.setOpenAIKey(QStringLiteral("sk-new"));
    QCOMPARE(held.held.size(), 2);
    held.answer(KeychainResult::missing()); // the read, now stale
    QCOMPARE(changed.count(), 1);
    QCOMPARE(held.answer(KeychainResult::success()), QStringLiteral("write openai_api_key"));
    QVERIFY(m.openaiKeySet());
    QCOMPARE(held.written, QByteArray("sk-new"));

    // A run waits for its key without blocking; a cancel before the answer
    // leaves nothing to start.
    const Task task = h.addTask();
    m.run(task, DelegationMode::api);
    QVERIFY(m.status(task.id)->isRunning());
    QCOMPARE(held.held.size(), 1);
    m.cancel(task.id);
    held.answer(KeychainResult::success("sk-ant-1"));
    QCOMPARE(m.status(task.id), std::nullopt);
    // And a key the keyring does not have fails the run when it says so.
    m.run(task, DelegationMode::api);
    QCOMPARE(held.held.size(), 1);
    held.answer(KeychainResult::missing());
    QCOMPARE(m.status(task.id)->kind, Kind::failed);
    QCOMPARE(
        m.status(task.id)->text, QStringLiteral("No Anthropic API key set. Go to Settings → Claude Code to add it."));
    QCOMPARE(held.blockingCalls, 0);
}

// A key the keyring refuses to keep is not there to use.
void TestDelegation::refusedKeyIsNotSet()
{
    Harness h;
    ClaudeDelegateManager& m = h.start();
    QVERIFY(!m.openaiKeySet());
    h.backend->setUnavailable(true);
    QSignalSpy changed(&m, &ClaudeDelegateManager::availabilityChanged);
    m.setOpenAIKey(QStringLiteral("sk-new"));
    QVERIFY(!m.openaiKeySet());
    QCOMPARE(changed.count(), 0);
    h.backend->setUnavailable(false);
    m.setOpenAIKey(QStringLiteral("sk-new"));
    QVERIFY(m.openaiKeySet());
    QCOMPARE(changed.count(), 1);
}

void TestDelegation::toolPath_data()
{
    QTest::addColumn<QString>("given"); // under the temporary folder
    QTest::addColumn<bool>("taken");
    QTest::newRow("a folder") << QStringLiteral("bin") << false;
    QTest::newRow("not executable") << QStringLiteral("bin/plain") << false;
    QTest::newRow("missing") << QStringLiteral("bin/none") << false;
    QTest::newRow("executable") << QStringLiteral("bin/tool") << true;
}

void TestDelegation::toolPath()
{
    QFETCH(QString, given);
    QFETCH(bool, taken);
    Harness h;
    const QString tool = writeTool(h.dir.filePath(QStringLiteral("bin/tool")), QStringLiteral("exit 0"));
    writeTool(h.dir.filePath(QStringLiteral("bin/plain")), QStringLiteral("exit 0"));
    QFile::setPermissions(h.dir.filePath(QStringLiteral("bin/plain")), QFile::ReadOwner);
    settings::codexCLIPath.write(h.defaults, QStringLiteral("/earlier/codex"));
    settings::claudeCLIPath.write(h.defaults, QStringLiteral("/earlier/claude"));
    ClaudeDelegateManager& m = h.start();
    const QString path = h.dir.filePath(given);
    m.setClaudeCLIPath(QStringLiteral("  ") + path + QStringLiteral("\n"));
    m.setCodexPath(path);
    QCOMPARE(m.cliPath().value_or(QString()), taken ? path : QString());
    QCOMPARE(m.codexPath().value_or(QString()), taken ? path : QString());
    QCOMPARE(settings::claudeCLIPath.read(h.defaults), taken ? path : QStringLiteral("/earlier/claude"));
    QCOMPARE(settings::codexCLIPath.read(h.defaults), taken ? path : QStringLiteral("/earlier/codex"));
    // A search still under way does not undo the choice.
    QTest::qWait(50);
    QCOMPARE(m.cliPath().value_or(QString()), taken ? path : QString());
    Q_UNUSED(tool);
}

void TestDelegation::configuredMode_data()
{
    QTest::addColumn<QString>("stored"); // "-": unset
    QTest::addColumn<bool>("sandboxed");
    QTest::addColumn<DelegationMode>("mode");
    QTest::newRow("codex") << QStringLiteral("codex") << false << DelegationMode::codexCLI;
    QTest::newRow("openai in the sandbox") << QStringLiteral("openai") << true << DelegationMode::openaiAPI;
    QTest::newRow("capitalised is unknown") << QStringLiteral("Codex") << false << DelegationMode::cli;
    QTest::newRow("unknown in the sandbox") << QStringLiteral("Codex") << true << DelegationMode::api;
    QTest::newRow("unset") << QStringLiteral("-") << false << DelegationMode::cli;
    QTest::newRow("mode's own name is not its value") << QStringLiteral("codexCLI") << false << DelegationMode::cli;
}

void TestDelegation::configuredMode()
{
    QFETCH(QString, stored);
    QFETCH(bool, sandboxed);
    QFETCH(DelegationMode, mode);
    Harness h;
    if (stored != QLatin1String("-"))
        settings::claudeDelegationMode.write(h.defaults, stored);
    if (sandboxed)
        h.env.insert(QStringLiteral("APP_SANDBOX_CONTAINER_ID"), QString());
    QCOMPARE(h.start().configuredMode(), mode);
}

void TestDelegation::cannotStart_data()
{
    QTest::addColumn<DelegationMode>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("claude without a tool")
        << DelegationMode::cli
        << QStringLiteral("Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.");
    QTest::newRow("anthropic without a key")
        << DelegationMode::api << QStringLiteral("No Anthropic API key set. Go to Settings → Claude Code to add it.");
    QTest::newRow("codex without a tool")
        << DelegationMode::codexCLI
        << QStringLiteral("Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.");
    QTest::newRow("openai without a key")
        << DelegationMode::openaiAPI << QStringLiteral("No OpenAI API key set. Go to Settings → ChatGPT to add it.");
}

void TestDelegation::cannotStart()
{
    QFETCH(DelegationMode, mode);
    QFETCH(QString, message);
    Harness h;
    h.setKey(ClaudeDelegateManager::anthropicAccount, QStringLiteral("   ")); // blank counts as none
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    m.run(task, mode);
    QCOMPARE(m.status(task.id), DelegationStatus::failed(message));
    QCOMPARE(m.usedMode(task.id), mode);
    QCOMPARE(m.liveOutput(task.id), std::nullopt);
    QCOMPARE(h.log(task.id), QStringLiteral("earlier"));
}

void TestDelegation::refusedAddress_data()
{
    QTest::addColumn<bool>("anthropic");
    QTest::addColumn<QString>("address");
    QTest::newRow("anthropic over plain http to another machine") << true << QStringLiteral("http://api.example.com");
    QTest::newRow("openai with a password in it") << false << QStringLiteral("https://me:secret@api.example.com");
}

void TestDelegation::refusedAddress()
{
    QFETCH(bool, anthropic);
    QFETCH(QString, address);
    Harness h;
    (anthropic ? settings::anthropicBaseUrl : settings::openaiBaseUrl).write(h.defaults, address);
    h.setKey(anthropic ? ClaudeDelegateManager::anthropicAccount : ClaudeDelegateManager::openaiAccount,
        QStringLiteral("sk-1"));
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    m.run(task, anthropic ? DelegationMode::api : DelegationMode::openaiAPI);
    // Refused before anything is sent, the key included.
    QCOMPARE(m.status(task.id),
        DelegationStatus::failed(QStringLiteral("The %1 address in the settings is not usable.")
                                     .arg(anthropic ? QStringLiteral("Anthropic") : QStringLiteral("OpenAI"))));
}

void TestDelegation::statusGuard()
{
    Harness h;
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    QCOMPARE(m.liveOutput(task.id), std::nullopt);
    m.cancel(task.id); // never ran: nothing happens
    QVERIFY(m.statuses().isEmpty());

    m.delegateToOpenAI(task); // no codex, no key: the API, which fails
    QCOMPARE(m.usedMode(task.id), DelegationMode::openaiAPI);
    QCOMPARE(m.status(task.id)->kind, Kind::failed);
    // A finished task is not delegated again until it is dismissed.
    m.delegateToClaude(task);
    QCOMPARE(m.usedMode(task.id), DelegationMode::openaiAPI);
    m.cancel(task.id);
    QCOMPARE(m.status(task.id), std::nullopt);
    QCOMPARE(m.usedMode(task.id), std::nullopt);
    m.delegateToClaude(task);
    QCOMPARE(m.usedMode(task.id), DelegationMode::api);
}

void TestDelegation::sandboxed()
{
    Harness h;
    const QString tool
        = writeTool(QDir(h.home()).filePath(QStringLiteral(".local/bin/claude")), QStringLiteral("exit 0"));
    h.env.insert(QStringLiteral("APP_SANDBOX_CONTAINER_ID"), QStringLiteral("x"));
    ClaudeDelegateManager& m = h.start();
    QTest::qWait(50);
    QCOMPARE(m.cliPath(), std::nullopt); // no search
    QVERIFY(!m.isClaudeAvailable());
    m.setClaudeCLIPath(tool);
    QVERIFY(!m.isClaudeAvailable()); // a path does not count in the sandbox
    const Task task = h.addTask();
    m.delegateToClaude(task);
    QCOMPARE(m.usedMode(task.id), DelegationMode::api);
    m.cancel(task.id);
    m.run(task, DelegationMode::cli);
    QCOMPARE(m.status(task.id)->text,
        QStringLiteral("Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode."));
    m.setAnthropicKey(QStringLiteral("sk"));
    QVERIFY(m.isClaudeAvailable());
}

// --- Command-line runs ---

void TestDelegation::cliRun_data()
{
    QTest::addColumn<bool>("codex");
    QTest::addColumn<QString>("script");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("log");

    // The star (e2 9c a6) and the é (c3 a9) are each cut across two writes.
    const QString split = QStringLiteral(
        "printf '\\n Plan \\xe2\\x9c'; sleep 0.3; printf '\\xa6 ready, caf\\xc3'; sleep 0.3; printf '\\xa9\\n\\n'");
    QTest::newRow("claude: answer in pieces")
        << false << split << Kind::completed << QStringLiteral("Plan ✦ ready, café")
        << QStringLiteral("Plan ✦ ready, café");
    QTest::newRow("codex: answer in pieces") << true << split << Kind::completed << QStringLiteral("Plan ✦ ready, café")
                                             << QStringLiteral("Plan ✦ ready, café");
    QTest::newRow("claude: asks for input")
        << false << QStringLiteral("echo 'Could you please share the repository?'") << Kind::needsInput
        << QStringLiteral("Could you please share the repository?")
        << QStringLiteral("Could you please share the repository?");
    QTest::newRow("claude: exit 1 after an answer")
        << false << QStringLiteral("echo 'Half done'; exit 1") << Kind::completed << QStringLiteral("Half done")
        << QStringLiteral("Half done");
    QTest::newRow("claude: fails with its error output")
        << false << QStringLiteral("echo '  token expired ' >&2; exit 2") << Kind::failed
        << QStringLiteral("token expired") << QStringLiteral("earlier");
    QTest::newRow("claude: exit code") << false << QStringLiteral("exit 3") << Kind::failed
                                       << QStringLiteral("Claude exited with code 3.") << QStringLiteral("earlier");
    QTest::newRow("codex: exit code") << true << QStringLiteral("exit 2") << Kind::failed
                                      << QStringLiteral("Codex exited with code 2.") << QStringLiteral("earlier");
    QTest::newRow("claude: nothing said")
        << false << QStringLiteral("printf '\\n  \\n'") << Kind::completed << QString() << QStringLiteral("earlier");
}

void TestDelegation::cliRun()
{
    QFETCH(bool, codex);
    QFETCH(QString, script);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, log);

    Harness h;
    const QString tool
        = writeTool(h.dir.filePath(codex ? QStringLiteral("tools/codex") : QStringLiteral("tools/claude")), script);
    (codex ? settings::codexCLIPath : settings::claudeCLIPath).write(h.defaults, tool);
    h.setKey(ClaudeDelegateManager::openaiAccount, QStringLiteral("sk-openai-test"));
    ClaudeDelegateManager& m = h.start();
    QTRY_COMPARE((codex ? m.codexPath() : m.cliPath()).value_or(QString()), tool);

    Task task = h.addTask();
    task.notes = QStringLiteral("ünïcode notes\nline two");
    QStringList seen;
    connect(&m, &ClaudeDelegateManager::statusChanged, this, [&](const QUuid& id) {
        if (const auto live = m.liveOutput(id))
            seen << *live;
    });
    codex ? m.delegateToOpenAI(task) : m.delegateToClaude(task);
    QCOMPARE(m.usedMode(task.id), codex ? DelegationMode::codexCLI : DelegationMode::cli);
    QCOMPARE(m.status(task.id), DelegationStatus::running());
    QTRY_VERIFY(h.finished(task.id));

    QCOMPARE(m.status(task.id)->kind, kind);
    QCOMPARE(m.status(task.id)->text, text);
    QCOMPARE(h.log(task.id), log);
    QCOMPARE(m.liveOutput(task.id), std::nullopt);
    for (const QString& live : std::as_const(seen))
        QVERIFY2(!live.contains(QChar::ReplacementCharacter), qPrintable(live));

    const QString prompt = delegationprompt::buildPrompt(task);
    const QStringList args = recordedArgs(tool);
    if (codex) {
        QCOMPARE(args,
            (QStringList {
                QStringLiteral("--approval-mode"), QStringLiteral("full-auto"), QStringLiteral("-q"), prompt }));
        QCOMPARE(readFile(tool + QStringLiteral(".stdin")), QByteArray());
    } else {
        QCOMPARE(args,
            (QStringList { QStringLiteral("--print"), QStringLiteral("--output-format"), QStringLiteral("text") }));
        QCOMPARE(QString::fromUtf8(readFile(tool + QStringLiteral(".stdin"))), prompt);
    }
    const QList<QByteArray> env = readFile(tool + QStringLiteral(".env")).split('\n');
    QCOMPARE(env.contains("OPENAI_API_KEY=sk-openai-test"), codex);
    QVERIFY(env.contains("HOME=" + h.home().toUtf8()));
    QVERIFY(std::any_of(env.cbegin(), env.cend(), [&](const QByteArray& line) {
        return line.startsWith("PATH=/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:" + h.home().toUtf8());
    }));
}

void TestDelegation::cliCancelAndRerun()
{
    Harness h;
    // The first run waits; the next answers at once.
    const QString tool = writeTool(h.dir.filePath(QStringLiteral("tools/claude")),
        QStringLiteral("if [ -e \"$0.first\" ]; then echo second; exit 0; fi\ntouch \"$0.first\"\necho first\n"
                       "exec sleep 20"));
    settings::claudeCLIPath.write(h.defaults, tool);
    ClaudeDelegateManager& m = h.start();
    QTRY_VERIFY(m.cliPath());
    const Task task = h.addTask();
    m.delegateToClaude(task);
    QTRY_COMPARE(m.liveOutput(task.id).value_or(QString()), QStringLiteral("first\n"));
    m.cancel(task.id);
    QCOMPARE(m.status(task.id), std::nullopt);
    m.run(task, DelegationMode::cli);
    QTRY_VERIFY(h.finished(task.id));
    QCOMPARE(m.status(task.id), DelegationStatus::completed(QStringLiteral("second")));
    QCOMPARE(h.log(task.id), QStringLiteral("second"));

    // A cancelled run leaves nothing behind, whatever it still says.
    m.cancel(task.id);
    QFile::remove(tool + QStringLiteral(".first"));
    m.delegateToClaude(task);
    QTRY_COMPARE(m.liveOutput(task.id).value_or(QString()), QStringLiteral("first\n"));
    m.cancel(task.id);
    QTest::qWait(200);
    QCOMPARE(m.status(task.id), std::nullopt);
    QCOMPARE(h.log(task.id), QStringLiteral("second"));
}

void TestDelegation::cliLaunchFailure_data()
{
    QTest::addColumn<bool>("removeExecBit");
    QTest::addColumn<bool>("pathKept");
    QTest::newRow("no longer executable: path forgotten") << true << false;
    // The file is there and executable, but its interpreter is not.
    QTest::newRow("still executable: path kept") << false << true;
}

void TestDelegation::cliLaunchFailure()
{
    QFETCH(bool, removeExecBit);
    QFETCH(bool, pathKept);
    Harness h;
    const QString tool = h.dir.filePath(QStringLiteral("tools/claude"));
    QDir().mkpath(QFileInfo(tool).path());
    {
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(removeExecBit ? "#!/bin/sh\necho hi\n" : "#!/nonexistent/interpreter\necho hi\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    settings::claudeCLIPath.write(h.defaults, tool);
    ClaudeDelegateManager& m = h.start();
    QTRY_VERIFY(m.cliPath());
    if (removeExecBit)
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner);
    const Task task = h.addTask();
    m.delegateToClaude(task);
    QTRY_VERIFY(h.finished(task.id));
    QCOMPARE(m.status(task.id)->kind, Kind::failed);
    QVERIFY2(m.status(task.id)->text.startsWith(QStringLiteral("Could not launch Claude: ")),
        qPrintable(m.status(task.id)->text));
    QCOMPARE(m.cliPath().has_value(), pathKept);
    QCOMPARE(h.log(task.id), QStringLiteral("earlier"));
}

// --- Streamed answers from the fake services ---

void TestDelegation::stream_data()
{
    QTest::addColumn<QString>("vendor"); // the fake's name
    QTest::addColumn<QJsonObject>("state"); // merged into the fake's state
    QTest::addColumn<QJsonObject>("misbehave");
    QTest::addColumn<bool>("rightKey");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text"); // "*": any message
    QTest::addColumn<QString>("log");

    for (const QString& vendor : { QStringLiteral("anthropic"), QStringLiteral("openai") }) {
        const QString name
            = vendor == QLatin1String("anthropic") ? QStringLiteral("Anthropic") : QStringLiteral("OpenAI");
        const auto row = [&](const char* what) { return &QTest::addRow("%s: %s", qPrintable(vendor), what); };
        const QString answer = QStringLiteral("Plan ✦✦✦✦✦✦ ready — café\n## Summary\n1. Done, tested and merged");
        // Writes of 7 bytes cut events and lines apart, and at least one of the
        // six 3-byte stars that share the first 16-character event.
        *row("answer in pieces") << vendor
                                 << QJsonObject { { "reply", QStringLiteral("\n ") + answer + QStringLiteral("\n\n") },
                                        { "pieceBytes", 7 }, { "chunkSize", 16 } }
                                 << QJsonObject() << true << Kind::completed << answer << answer;
        *row("asks for input") << vendor << QJsonObject { { "reply", "I need more information about the API." } }
                               << QJsonObject() << true << Kind::needsInput
                               << QStringLiteral("I need more information about the API.")
                               << QStringLiteral("I need more information about the API.");
        *row("only blank text") << vendor << QJsonObject { { "reply", " \n\n  " } } << QJsonObject() << true
                                << Kind::failed
                                << QStringLiteral("Empty response from %1. Check your API key.").arg(name)
                                << QStringLiteral("earlier");
        // OpenAI's description lists only the streamed answer, so its refusal is armed below instead.
        if (vendor == QLatin1String("anthropic"))
            *row("wrong key, refusal with a message")
                << vendor << QJsonObject() << QJsonObject() << false << Kind::failed
                << QStringLiteral("Invalid Anthropic API key — check Settings → Claude Code. (invalid x-api-key)")
                << QStringLiteral("earlier");
        // Each key is entered on its own card.
        const QString keyCard
            = vendor == QLatin1String("openai") ? QStringLiteral("ChatGPT") : QStringLiteral("Claude Code");
        *row("401 without a body") << vendor << QJsonObject() << QJsonObject { { "mode", "empty" }, { "status", 401 } }
                                   << true << Kind::failed
                                   << QStringLiteral("Invalid %1 API key — check Settings → %2.").arg(name, keyCard)
                                   << QStringLiteral("earlier");
        *row("401 with a message")
            << vendor << QJsonObject() << QJsonObject { { "mode", "unauthorized" }, { "message", "Key revoked" } }
            << true << Kind::failed
            << QStringLiteral("Invalid %1 API key — check Settings → %2. (Key revoked)").arg(name, keyCard)
            << QStringLiteral("earlier");
        *row("403") << vendor << QJsonObject() << QJsonObject { { "mode", "forbidden" } } << true << Kind::failed
                    << QStringLiteral("Forbidden") << QStringLiteral("earlier");
        *row("404") << vendor << QJsonObject() << QJsonObject { { "mode", "notFound" } } << true << Kind::failed
                    << QStringLiteral("Not Found") << QStringLiteral("earlier");
        *row("429 with Retry-After and a message")
            << vendor << QJsonObject() << QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 3 } } << true
            << Kind::failed << QStringLiteral("Too Many Requests") << QStringLiteral("earlier");
        *row("429 without a body") << vendor << QJsonObject() << QJsonObject { { "mode", "empty" }, { "status", 429 } }
                                   << true << Kind::failed << QStringLiteral("Rate limited — try again shortly.")
                                   << QStringLiteral("earlier");
        *row("500 with a message") << vendor << QJsonObject() << QJsonObject { { "mode", "serverError" } } << true
                                   << Kind::failed << QStringLiteral("Internal Server Error")
                                   << QStringLiteral("earlier");
        *row("500 without a body") << vendor << QJsonObject() << QJsonObject { { "mode", "empty" }, { "status", 500 } }
                                   << true << Kind::failed << QStringLiteral("%1 API error (HTTP 500).").arg(name)
                                   << QStringLiteral("earlier");
        *row("HTML page") << vendor << QJsonObject() << QJsonObject { { "mode", "html" } } << true << Kind::failed
                          << QStringLiteral("%1 API error (HTTP 502).").arg(name) << QStringLiteral("earlier");
        *row("empty 200") << vendor << QJsonObject() << QJsonObject { { "mode", "empty" } } << true << Kind::failed
                          << QStringLiteral("Empty response from %1. Check your API key.").arg(name)
                          << QStringLiteral("earlier");
        *row("wrong types") << vendor << QJsonObject() << QJsonObject { { "mode", "wrongTypes" } } << true
                            << Kind::failed << QStringLiteral("Empty response from %1. Check your API key.").arg(name)
                            << QStringLiteral("earlier");
        *row("missing fields") << vendor << QJsonObject() << QJsonObject { { "mode", "missingFields" } } << true
                               << Kind::failed
                               << QStringLiteral("Empty response from %1. Check your API key.").arg(name)
                               << QStringLiteral("earlier");
        *row("cut connection after some text") << vendor << QJsonObject() << QJsonObject { { "mode", "cut" } } << true
                                               << Kind::failed << QStringLiteral("*") << QStringLiteral("earlier");
        *row("slow answer") << vendor << QJsonObject() << QJsonObject { { "mode", "slow" }, { "delayMs", 4000 } }
                            << true << Kind::failed << QStringLiteral("%1 sent nothing for 1 second.").arg(name)
                            << QStringLiteral("earlier");
        // As a hostile server answers; the redirect goes to another host that records what reaches it.
        for (const int status : { 301, 302, 307, 308 })
            *row(qPrintable(QStringLiteral("%1 to another host").arg(status)))
                << vendor << QJsonObject() << QJsonObject { { "mode", "redirect" }, { "status", status } } << true
                << Kind::failed << QStringLiteral("%1 sent us to another address.").arg(name)
                << QStringLiteral("earlier");
        *row("200 MiB answer") << vendor << QJsonObject() << QJsonObject { { "mode", "huge" } } << true << Kind::failed
                               << QStringLiteral("%1 sent an answer too large to read.").arg(name)
                               << QStringLiteral("earlier");
        *row("endless answer") << vendor << QJsonObject() << QJsonObject { { "mode", "endless" } } << true
                               << Kind::failed << QStringLiteral("%1 sent an answer too large to read.").arg(name)
                               << QStringLiteral("earlier");
        *row("stall after the headers") << vendor << QJsonObject() << QJsonObject { { "mode", "stall" } } << true
                                        << Kind::failed << QStringLiteral("%1 sent nothing for 1 second.").arg(name)
                                        << QStringLiteral("earlier");
        *row("invalid UTF-8") << vendor << QJsonObject() << QJsonObject { { "mode", "invalidUtf8" } } << true
                              << Kind::failed << QStringLiteral("Empty response from %1. Check your API key.").arg(name)
                              << QStringLiteral("earlier");
    }
}

void TestDelegation::stream()
{
    QFETCH(QString, vendor);
    QFETCH(QJsonObject, state);
    QFETCH(QJsonObject, misbehave);
    QFETCH(bool, rightKey);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, log);

    static FakeServices fakes;
    if (fakes.started().isEmpty())
        QUORENT_START_FAKES(fakes, { QStringLiteral("anthropic"), QStringLiteral("openai") });
    QVERIFY(fakes.reset(QStringLiteral("anthropic")));
    QVERIFY(fakes.reset(QStringLiteral("openai")));
    if (!state.isEmpty())
        QVERIFY(fakes.setState(vendor, state, true));
    if (!misbehave.isEmpty())
        QVERIFY(!fakes.misbehave(vendor, misbehave).isEmpty());

    const bool anthropic = vendor == QLatin1String("anthropic");
    Harness h;
    (anthropic ? settings::anthropicBaseUrl : settings::openaiBaseUrl)
        .write(h.defaults, fakes.baseUrl(vendor).toString());
    const QString key = !rightKey ? QStringLiteral("sk-wrong")
        : anthropic               ? QStringLiteral("sk-ant-fake")
                                  : QStringLiteral("sk-fake-openai");
    h.setKey(anthropic ? ClaudeDelegateManager::anthropicAccount : ClaudeDelegateManager::openaiAccount, key);
    ClaudeDelegateManager& m = h.start();
    // Short only where the wait itself is under test: the fake's first answer may take a while.
    const QString mode = misbehave.value(QLatin1String("mode")).toString();
    const bool slow = mode == QLatin1String("slow") || mode == QLatin1String("stall");
    m.setStreamIdleTimeoutMs(slow ? 1000 : 30000);
    const Task task = h.addTask();
    QStringList seen;
    connect(&m, &ClaudeDelegateManager::statusChanged, this, [&](const QUuid& id) {
        if (const auto live = m.liveOutput(id))
            seen << *live;
    });
    LogCapture captured;
    HostileWatch watch;
    m.run(task, anthropic ? DelegationMode::api : DelegationMode::openaiAPI);
    QTRY_VERIFY(h.finished(task.id));
    watch.stop();
    QUORENT_VERIFY_HOSTILE_WATCH(watch);
    // Neither the key nor the prompt reached another host.
    QCOMPARE(fakes.trapRequests(vendor), QJsonArray());
    // Neither the key, the prompt nor the answer reaches the log.
    const QString logText = captured.lines().join(u'\n');
    QVERIFY2(!logText.contains(key) && !logText.contains(task.title) && !logText.contains(QStringLiteral("Plan ✦")),
        qPrintable(logText));

    const DelegationStatus status = *m.status(task.id);
    QVERIFY2(status.kind == kind, qPrintable(status.text));
    if (text == QLatin1String("*"))
        QVERIFY(!status.text.isEmpty() && !status.text.startsWith(QStringLiteral("Empty response")));
    else if (text.endsWith(QLatin1String(" second.")))
        // The count goes through the plural forms.
        QCOMPARE(status.text,
            ClaudeDelegateManager::tr("%1 sent nothing for %n second(s).", nullptr, 1).arg(text.section(u' ', 0, 0)));
    else
        QCOMPARE(status.text, text);
    QCOMPARE(h.log(task.id), log);
    QCOMPARE(m.liveOutput(task.id), std::nullopt);
    for (const QString& live : std::as_const(seen))
        QVERIFY2(!live.contains(QChar::ReplacementCharacter), qPrintable(live));
    if (state.contains(QLatin1String("pieceBytes")))
        QVERIFY2(seen.size() > 3, "the answer came in one piece"); // the live output grew as it arrived

    // The one request as sent; the fake held it, and its answer, to the description.
    const QJsonArray requests = fakes.requests(vendor);
    QCOMPARE(requests.size(), 1);
    const QJsonObject request = requests.first().toObject();
    const QJsonObject headers = request.value(QLatin1String("headers")).toObject();
    const QJsonObject body = request.value(QLatin1String("body")).toObject();
    QCOMPARE(request.value(QLatin1String("path")).toString(),
        anthropic ? QStringLiteral("/v1/messages") : QStringLiteral("/v1/chat/completions"));
    if (anthropic)
        QCOMPARE(headers.value(QLatin1String("x-api-key")).toString(), key);
    else
        QCOMPARE(headers.value(QLatin1String("authorization")).toString(), QStringLiteral("Bearer ") + key);
    QCOMPARE(body.value(QLatin1String("model")).toString(),
        anthropic ? QStringLiteral("claude-opus-4-6") : QStringLiteral("gpt-6-luna"));
    // gpt-6-luna reasons: its cap leaves room for that (tst_delegation_answers).
    QCOMPARE(body.value(anthropic ? QLatin1String("max_tokens") : QLatin1String("max_completion_tokens")).toInt(),
        anthropic ? 8096 : 33096);
    QCOMPARE(body.value(QLatin1String("stream")), QJsonValue(true));
    QCOMPARE(body.keys().size(), 4);
    const QJsonArray messages = body.value(QLatin1String("messages")).toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first()[QLatin1String("role")].toString(), QStringLiteral("user"));
    QCOMPARE(messages.first()[QLatin1String("content")].toString(), delegationprompt::buildPrompt(task));
    QUORENT_VERIFY_NO_VIOLATIONS(fakes);

    // A wait asked for is the user's to retry (a stream is not sent twice by
    // itself): run again, the answer comes and the failure goes.
    if (mode == QLatin1String("rateLimited")) {
        m.run(task, anthropic ? DelegationMode::api : DelegationMode::openaiAPI);
        QTRY_VERIFY(h.finished(task.id));
        QVERIFY2(m.status(task.id)->kind == Kind::completed, qPrintable(m.status(task.id)->text));
        QCOMPARE(fakes.requests(vendor).size(), 2);
    }
}

void TestDelegation::streamCancel()
{
    FakeServices fakes;
    QUORENT_START_FAKES(fakes, { QStringLiteral("anthropic") });
    // A long answer in small pieces: cancelled half-way.
    QVERIFY(fakes.setState(QStringLiteral("anthropic"),
        QJsonObject { { "reply", QStringLiteral("word ").repeated(200) }, { "pieceBytes", 40 }, { "chunkSize", 5 } },
        true));
    Harness h;
    settings::anthropicBaseUrl.write(h.defaults, fakes.baseUrl(QStringLiteral("anthropic")).toString());
    h.setKey(ClaudeDelegateManager::anthropicAccount, QStringLiteral("sk-ant-fake"));
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    m.delegateToClaude(task);
    QCOMPARE(m.usedMode(task.id), DelegationMode::api);
    QTRY_VERIFY(!m.liveOutput(task.id).value_or(QString()).isEmpty());
    m.cancel(task.id);
    QCOMPARE(m.status(task.id), std::nullopt);
    QSignalSpy changes(&m, &ClaudeDelegateManager::statusChanged);
    QTest::qWait(300);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(m.status(task.id), std::nullopt);
    QCOMPARE(h.log(task.id), QStringLiteral("earlier"));
    QUORENT_VERIFY_NO_VIOLATIONS(fakes);
}

QTEST_MAIN(TestDelegation)
#include "tst_delegation.moc"

// The AI views: the delegate popover's faces driven by fake claude tools,
// the row's status icon, and the AI Delegation, AI Connectors and ChatGPT
// cards over an in-memory keyring and a real local server asked by curl.

#include "../../localapi/LocalApiClient.h"
#include "ai/ClaudeDelegateManager.h"
#include "ai/views/AICards.h"
#include "ai/views/AIViewParts.h"
#include "ai/views/DelegatePopover.h"
#include "localapi/MCPConnectorManager.h"
#include "localapi/QuorentLocalServer.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Catalogue.h"
#include "support/DrawnText.h"
#include "support/FreePort.h"
#include "support/HeldKeychainBackend.h"
#include "support/Waits.h"
#include "ui/CardGroup.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

using Face = ClaudeDelegatePopover::Face;
using Kind = DelegationStatus::Kind;

const QString service = QString::fromLatin1(KeychainStore::service);

QString writeTool(const QString& path, const QString& body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/bash\ncat > /dev/null\n");
    file.write(body.toUtf8());
    file.write("\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool toolMissing(const QString& tool)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return false;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        qFatal("%s is needed by the local API switch test", qPrintable(tool));
    return true;
}

// A task store, an in-memory keyring, a home folder and a manager over them.
struct Harness {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    KeychainStore keychain;
    QProcessEnvironment env;
    std::unique_ptr<ClaudeDelegateManager> manager;

    explicit Harness(std::unique_ptr<KeychainBackend> backend = std::make_unique<MemoryKeychainBackend>())
        : keychain(std::move(backend))
    {
        QDir().mkpath(home());
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("SHELL"), dir.filePath(QStringLiteral("no-shell")));
        store = std::make_unique<TaskManager>(defaults, clock);
    }
    ~Harness() { manager.reset(); }
    QString home() const { return dir.filePath(QStringLiteral("home")); }

    // `claudeScript` becomes the claude tool when given.
    ClaudeDelegateManager& start(const QString& claudeScript = QString())
    {
        if (!claudeScript.isNull())
            settings::claudeCLIPath.write(
                defaults, writeTool(dir.filePath(QStringLiteral("tools/claude")), claudeScript));
        manager = std::make_unique<ClaudeDelegateManager>(defaults, *store, keychain, env);
        if (!claudeScript.isNull())
            (void)QTest::qWaitFor([this] { return manager->cliPath().has_value(); }, quorent_test::waitDeadlineMs);
        return *manager;
    }

    Task addTask()
    {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Review the parser");
        t.createdAt = clock.now();
        store->addTask(t);
        return t;
    }
};

template <typename T = QAbstractButton> T* child(QWidget* in, const QString& name)
{
    T* found = nullptr;
    for (T* w : in->findChildren<T*>(name))
        if (!w->isHidden() || !found)
            found = w;
    return found;
}

void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Every text shown, plain labels only, joined by " | ".
QString shownText(QWidget* in)
{
    flush();
    QStringList texts;
    for (QLabel* l : in->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisibleTo(in))
            texts << l->text();
    for (QTextEdit* t : in->findChildren<QTextEdit*>())
        if (t->isReadOnly() && t->isVisibleTo(in))
            texts << t->toPlainText();
    for (QPlainTextEdit* t : in->findChildren<QPlainTextEdit*>())
        if (t->isVisibleTo(in))
            texts << t->toPlainText();
    return texts.join(QStringLiteral(" | "));
}

void save(QWidget* w, const QString& name)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    flush();
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(w->grab().save(QStringLiteral("artifacts/") + name));
}

} // namespace

class TestAIViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void popoverFaces_data();
    void popoverFaces();
    void popoverCancelClosesAndClears();
    void popoverCopyDismissAndRerun();
    void popoverAppendsLiveOutput();
    void providerChoice_data();
    void providerChoice();
    void contextRows_data();
    void contextRows();
    void statusIcon_data();
    void statusIcon();
    void statusIconFollowsARerun();

    void parsePort_data();
    void parsePort();
    void portField_data();
    void portField();
    void localApiSwitch();
    void connectorsCardWaitsForTheKeyring();
    void keySectionWaitsForTheKeyring_data();
    void keySectionWaitsForTheKeyring();
    void connectorRows();
    void pastedKeys_data();
    void pastedKeys();
    void keyStatusWithTheTool_data();
    void keyStatusWithTheTool();
    void delegationCardShapes_data();
    void delegationCardShapes();
    void sandboxHidesToolSections();
    void redetectShowsNoPathUntilFound();
    void connectorsCardFitsTheSettingsPanel_data();
    void connectorsCardFitsTheSettingsPanel();
    void statusTextsTakeTheirRoom_data();
    void statusTextsTakeTheirRoom();
};

void TestAIViews::popoverFaces_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Face>("face");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");

    QTest::newRow("finished") << QStringLiteral("printf 'Done: parser fixed.'") << Face::finished
                              << QStringLiteral("Claude Finished") << QStringLiteral("Done: parser fixed.");
    QTest::newRow("needs input") << QStringLiteral("printf 'Please provide the log file.'") << Face::needsInput
                                 << QStringLiteral("Needs Your Attention")
                                 << QStringLiteral("Claude completed what it could but flagged some items");
    QTest::newRow("failed") << QStringLiteral("echo 'no credit left' >&2; exit 3") << Face::failed
                            << QStringLiteral("Could Not Start") << QStringLiteral("no credit left");
}

void TestAIViews::popoverFaces()
{
    QFETCH(QString, script);
    QFETCH(Face, face);
    QFETCH(QString, title);
    QFETCH(QString, shown);

    Harness h;
    ClaudeDelegateManager& m = h.start(script);
    const Task task = h.addTask();
    bool closed = false;
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [&] { closed = true; });
    QCOMPARE(popover.face(), Face::delegate);
    child(&popover, QStringLiteral("DelegateButton"))->click();
    QTRY_COMPARE(popover.face(), face);
    QCOMPARE(child<QLabel>(&popover, QStringLiteral("DelegateTitle"))->text(), title);
    QVERIFY2(shownText(&popover).contains(shown), qPrintable(shownText(&popover)));
    QVERIFY(!closed);
    QCOMPARE(popover.width(), 416);
    save(&popover,
        QStringLiteral("delegate-popover-%1.png")
            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
}

void TestAIViews::popoverCancelClosesAndClears()
{
    Harness h;
    // Says something, then waits to be stopped.
    ClaudeDelegateManager& m = h.start(QStringLiteral("printf 'Reading the diff'; sleep 30"));
    const Task task = h.addTask();
    bool closed = false;
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [&] { closed = true; });
    child(&popover, QStringLiteral("DelegateButton"))->click();
    QCOMPARE(popover.face(), Face::working);
    QCOMPARE(child<QLabel>(&popover, QStringLiteral("DelegateTitle"))->text(), QStringLiteral("Claude is working…"));
    QVERIFY(shownText(&popover).contains(QStringLiteral("Analyzing task context and executing…")));
    // The first chunk replaces the waiting line.
    QTRY_COMPARE(child<QPlainTextEdit>(&popover, QStringLiteral("DelegateOutput"))
            ? child<QPlainTextEdit>(&popover, QStringLiteral("DelegateOutput"))->toPlainText()
            : QString(),
        QStringLiteral("Reading the diff"));
    QVERIFY(!shownText(&popover).contains(QStringLiteral("Analyzing")));
    save(&popover, QStringLiteral("delegate-popover-working.png"));

    child(&popover, QStringLiteral("DelegateCancel"))->click();
    QVERIFY(closed);
    QCOMPARE(m.status(task.id), std::nullopt);
    QCOMPARE(m.usedMode(task.id), std::nullopt);
    QCOMPARE(popover.face(), Face::delegate);
}

void TestAIViews::popoverAppendsLiveOutput()
{
    Harness h;
    ClaudeDelegateManager& m = h.start(QStringLiteral("sleep 30"));
    const Task task = h.addTask();
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [] {});
    popover.show();
    child(&popover, QStringLiteral("DelegateButton"))->click();
    QCOMPARE(popover.face(), Face::working);

    m.appendOutput(QStringLiteral("first "), task.id);
    auto* box = child<QPlainTextEdit>(&popover, QStringLiteral("DelegateOutput"));
    QVERIFY(box);
    const int smallHeight = box->height();
    QString expected = QStringLiteral("first ");
    // Pieces split inside a line and across lines land in order, in one box.
    for (int i = 0; i < 60; ++i) {
        const QString piece = QStringLiteral("part %1\nnext ").arg(i);
        m.appendOutput(piece, task.id);
        expected += piece;
    }
    // Pieces that come close together are added together, a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(box->toPlainText(), expected, 5000);
    QCOMPARE(child<QPlainTextEdit>(&popover, QStringLiteral("DelegateOutput")), box);
    QVERIFY2(box->height() > smallHeight, qPrintable(QString::number(box->height())));
    QCOMPARE(box->height(), 200);
    // The reader's place stays: new output does not scroll the box.
    flush();
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    box->verticalScrollBar()->setValue(5);
    m.appendOutput(QStringLiteral("more\n"), task.id);
    QTRY_VERIFY_WITH_TIMEOUT(box->toPlainText().endsWith(QLatin1String("more\n")), 5000);
    QCOMPARE(box->verticalScrollBar()->value(), 5);
    QVERIFY(box->verticalScrollBar()->maximum() > 5);
    m.cancel(task.id);
}

void TestAIViews::popoverCopyDismissAndRerun()
{
    Harness h;
    const QString answer = QStringLiteral("Line one\nLine two ") + QString(5000, u'x');
    QFile file(h.dir.filePath(QStringLiteral("answer.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(answer.toUtf8());
    file.close();
    ClaudeDelegateManager& m = h.start(QStringLiteral("cat '%1'").arg(file.fileName()));
    const Task task = h.addTask();
    int closed = 0;
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [&] { ++closed; });
    child(&popover, QStringLiteral("DelegateButton"))->click();
    QTRY_COMPARE(popover.face(), Face::finished);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    child(&popover, QStringLiteral("DelegateCopy"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), answer);
    QCOMPARE(closed, 0);

    // Re-run keeps the mode and the popover open.
    child(&popover, QStringLiteral("DelegateRerun"))->click();
    QCOMPARE(popover.face(), Face::working);
    QCOMPARE(m.usedMode(task.id), DelegationMode::cli);
    QTRY_COMPARE(popover.face(), Face::finished);
    QCOMPARE(closed, 0);
    // The earlier face's buttons are gone, not left under the new ones.
    QCOMPARE(popover.findChildren<QAbstractButton*>(QStringLiteral("DelegateRerun")).size(), 1);
    QCOMPARE(popover.findChildren<QAbstractButton*>(QStringLiteral("DelegateDismiss")).size(), 1);

    child(&popover, QStringLiteral("DelegateDismiss"))->click();
    QCOMPARE(closed, 1);
    QCOMPARE(m.status(task.id), std::nullopt);
    QCOMPARE(m.usedMode(task.id), std::nullopt);
    // The stored log stays.
    QCOMPARE(h.store->task(task.id)->delegationLog.value_or(QString()), answer);
}

void TestAIViews::providerChoice_data()
{
    QTest::addColumn<bool>("claude");
    QTest::addColumn<bool>("openai");
    QTest::addColumn<QString>("stored"); // null: unset
    QTest::addColumn<bool>("choice");
    QTest::addColumn<QString>("button");

    QTest::newRow("both, unset") << true << true << QString() << true << QStringLiteral("Delegate to Claude");
    QTest::newRow("both, chatgpt") << true << true << QStringLiteral("chatgpt") << true
                                   << QStringLiteral("Delegate to ChatGPT");
    QTest::newRow("both, capital ChatGPT means Claude")
        << true << true << QStringLiteral("ChatGPT") << true << QStringLiteral("Delegate to Claude");
    QTest::newRow("only ChatGPT") << false << true << QStringLiteral("claude") << false
                                  << QStringLiteral("Delegate to ChatGPT");
    QTest::newRow("only Claude") << true << false << QStringLiteral("chatgpt") << false
                                 << QStringLiteral("Delegate to Claude");
    QTest::newRow("neither") << false << false << QStringLiteral("chatgpt") << false
                             << QStringLiteral("Delegate to Claude");
}

void TestAIViews::providerChoice()
{
    QFETCH(bool, claude);
    QFETCH(bool, openai);
    QFETCH(QString, stored);
    QFETCH(bool, choice);
    QFETCH(QString, button);

    Harness h;
    if (claude)
        h.keychain.saveString(service, QLatin1String(ClaudeDelegateManager::anthropicAccount), QStringLiteral("k"));
    if (openai)
        h.keychain.saveString(service, QLatin1String(ClaudeDelegateManager::openaiAccount), QStringLiteral("k"));
    if (!stored.isNull())
        settings::preferredDelegationProvider.write(h.defaults, stored);
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [] {});
    if (QTest::currentDataTag() == QByteArrayLiteral("both, unset"))
        save(&popover, QStringLiteral("delegate-popover-delegate.png"));
    QCOMPARE(popover.showsProviderChoice(), choice);
    QCOMPARE(child(&popover, QStringLiteral("DelegateOption_chatgpt")) != nullptr, choice);
    auto* delegate = child<FaceButton>(&popover, QStringLiteral("DelegateButton"));
    QCOMPARE(delegate->face().text, button);
    const bool chatGPT = button.endsWith(QLatin1String("ChatGPT"));
    QCOMPARE(delegate->face().fill, chatGPT ? aiviews::chatGPTGreen() : AppTheme::system().accent);

    if (choice) {
        // A choice is the shared setting at once.
        child(&popover, QStringLiteral("DelegateOption_chatgpt"))->click();
        QCOMPARE(settings::preferredDelegationProvider.read(h.defaults), QStringLiteral("chatgpt"));
        QCOMPARE(child<FaceButton>(&popover, QStringLiteral("DelegateButton"))->face().text,
            QStringLiteral("Delegate to ChatGPT"));
    }
    if (!claude && !openai) {
        child(&popover, QStringLiteral("DelegateButton"))->click();
        QTRY_COMPARE(popover.face(), Face::failed);
        QVERIFY(!child<QLabel>(&popover, QStringLiteral("DelegateError"))->text().isEmpty());
    }
}

void TestAIViews::contextRows_data()
{
    QTest::addColumn<QString>("notes"); // null: none
    QTest::addColumn<QString>("jira");
    QTest::addColumn<QString>("review");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("title only") << QString() << QString() << QString() << QStringList { "Review the parser" };
    QTest::newRow("empty notes, empty Jira key")
        << QStringLiteral("") << QStringLiteral("") << QString() << QStringList { "Review the parser", "" };
    QTest::newRow("github and gitlab") << QStringLiteral("n") << QStringLiteral("QR-7")
                                       << QStringLiteral("https://github.com/x/gitlab/pull/1")
                                       << QStringList { "Review the parser", "Notes attached", "QR-7", "GitHub PR" };
    QTest::newRow("gitlab") << QString() << QString() << QStringLiteral("https://gitlab.example/mr/2")
                            << QStringList { "Review the parser", "GitLab MR" };
    QTest::newRow("GitHub in capitals") << QString() << QString() << QStringLiteral("https://GitHub.com/x/pull/3")
                                        << QStringList { "Review the parser", "Code Review" };
}

void TestAIViews::contextRows()
{
    QFETCH(QString, notes);
    QFETCH(QString, jira);
    QFETCH(QString, review);
    QFETCH(QStringList, rows);

    Harness h;
    ClaudeDelegateManager& m = h.start();
    Task task = h.addTask();
    if (!notes.isNull())
        task.notes = notes;
    if (!jira.isNull())
        task.jiraIssueKey = jira;
    if (!review.isNull())
        task.codeReviewURL = review;
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [] {});
    QStringList shown;
    for (auto* row : popover.findChildren<ClampedTextLabel*>(QStringLiteral("DelegateContextRow")))
        shown << row->text();
    QCOMPARE(shown, rows);
}

void TestAIViews::statusIcon_data()
{
    QTest::addColumn<std::optional<DelegationStatus>>("status");
    QTest::addColumn<QColor>("icon");
    QTest::addColumn<QColor>("dot");
    QTest::addColumn<bool>("pulsing");

    const AppTheme theme = AppTheme::system();
    QTest::newRow("never delegated") << std::optional<DelegationStatus>()
                                     << systemcolor::withOpacity(theme.secondary, 0.5) << QColor() << false;
    QTest::newRow("running") << std::optional(DelegationStatus::running()) << theme.accent << QColor() << true;
    QTest::newRow("completed") << std::optional(DelegationStatus::completed(QStringLiteral("x"))) << theme.accent
                               << systemcolor::green() << false;
    QTest::newRow("needs input") << std::optional(DelegationStatus::needsInput(QStringLiteral("x")))
                                 << systemcolor::orange() << systemcolor::orange() << false;
    QTest::newRow("failed") << std::optional(DelegationStatus::failed(QStringLiteral("x"))) << systemcolor::red()
                            << systemcolor::red() << false;
}

void TestAIViews::statusIcon()
{
    QFETCH(std::optional<DelegationStatus>, status);
    QFETCH(QColor, icon);
    QFETCH(QColor, dot);
    QFETCH(bool, pulsing);

    ClaudeDelegateButtonIcon view(status, AppTheme::system());
    QCOMPARE(view.iconColor(), icon);
    QCOMPARE(view.dotColor(), dot);
    QCOMPARE(view.isPulsing(), pulsing);
    // Leaving the run puts the symbol back at its size at once.
    view.setStatus(DelegationStatus::completed(QStringLiteral("done")));
    QVERIFY(!view.isPulsing());
    QCOMPARE(view.scale(), 1.0);
}

void TestAIViews::statusIconFollowsARerun()
{
    Harness h;
    ClaudeDelegateManager& m = h.start(QStringLiteral("printf 'ok'"));
    const Task task = h.addTask();
    ClaudeDelegateButtonIcon icon(task.id, AppTheme::system(), m);
    QVERIFY(!icon.dotColor().isValid());
    m.delegateToClaude(task);
    QVERIFY(icon.isPulsing());
    QTRY_COMPARE(icon.dotColor(), systemcolor::green());
    QVERIFY(!icon.isPulsing());
    // Completed to running again: the dot goes, the pulse starts.
    m.cancel(task.id);
    m.run(task, DelegationMode::cli);
    QVERIFY(!icon.dotColor().isValid());
    QVERIFY(icon.isPulsing());
    m.cancel(task.id);
    QVERIFY(!icon.isPulsing());
    QCOMPARE(icon.iconColor(), systemcolor::withOpacity(AppTheme::system().secondary, 0.5));
}

void TestAIViews::parsePort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // 0: refused

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("above the range") << "65536" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("letters after digits") << "80a" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("spaces") << " 80" << 0;
    QTest::newRow("past 64 bits") << "99999999999999999999" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("top") << "65535" << 65535;
    QTest::newRow("plus sign") << "+8080" << 8080;
}

void TestAIViews::parsePort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(int(aiviews::parsePort(text).value_or(0)), port);
}

namespace {

// A connectors card over its own server, connector manager and tracker.
struct CardHarness : Harness {
    std::unique_ptr<QuorentLocalServer> server;
    std::unique_ptr<MCPConnectorManager> connectors;
    QStringList events;

    explicit CardHarness(std::unique_ptr<KeychainBackend> backend = std::make_unique<MemoryKeychainBackend>())
        : Harness(std::move(backend))
    {
        makeServer();
        MCPConnectorManager::Environment e;
        e.homeFolder = home();
        e.scriptPath = dir.filePath(QStringLiteral("home/.local/share/Quorent/quorent-mcp.js"));
        e.installScript = [](QString*) { return true; };
        e.systemToolFolders = {};
        connectors = std::make_unique<MCPConnectorManager>(e);
    }
    ~CardHarness() { server.reset(); }

    // The server reads its port from the settings when it is made.
    void makeServer()
    {
        server = std::make_unique<QuorentLocalServer>(
            defaults, *store, keychain, clock, dir.filePath(QStringLiteral("home/.local/share/Quorent")), home());
    }

    // `scriptPath` as the app gives it; null for the default.
    std::unique_ptr<ClaudeCodeCardView> card(const QString& scriptPath = QString())
    {
        ClaudeCodeCardView::Dependencies d;
        d.defaults = &defaults;
        d.manager = manager.get();
        d.keychain = &keychain;
        d.server = server.get();
        d.connectors = connectors.get();
        d.scriptPath = scriptPath.isNull() ? connectors->environment().scriptPath : scriptPath;
        d.track = [this](const QString& event, const QMap<QString, QString>& p) {
            events << event + u':' + p.value(QStringLiteral("type"));
        };
        return std::make_unique<ClaudeCodeCardView>(AICardContext { AppTheme::system(), { 500, 625 }, {} }, d);
    }
    // The card that holds the vendor's key section: ChatGPT's or Claude Code's.
    std::unique_ptr<QWidget> keyCard(bool openai)
    {
        if (openai)
            return std::make_unique<ChatGPTCardView>(
                AICardContext { AppTheme::system(), { 500, 625 }, {} }, *manager, keychain);
        return card();
    }
};

} // namespace

void TestAIViews::portField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("0") << "0" << false;
    QTest::newRow("65536") << "65536" << false;
    QTest::newRow("-5") << "-5" << false;
    QTest::newRow("80a") << "80a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("65535") << "65535" << true;
    QTest::newRow("the current port") << "current" << false;
}

void TestAIViews::portField()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    CardHarness h;
    h.start();
    const quint16 port = freePort();
    settings::mcpServerPort.write(h.defaults, port);
    settings::claudeCodeEnabled.write(h.defaults, true);
    h.makeServer();
    auto card = h.card();
    auto* field = child<QLineEdit>(card.get(), QStringLiteral("LocalApiPortField"));
    QVERIFY(field);
    // Filled from the setting, not only the placeholder.
    QCOMPARE(field->text(), QString::number(port));
    QVERIFY(!child<QLabel>(card.get(), QStringLiteral("LocalApiPortHint"))->isVisibleTo(card.get()));

    h.server->start();
    QVERIFY(h.server->isRunning());
    int restarts = 0;
    connect(h.server.get(), &QuorentLocalServer::stateChanged, this, [&](bool running) { restarts += running; });
    if (typed == QLatin1String("current"))
        typed = QString::number(port);
    field->selectAll();
    QTest::keyClicks(field, typed);
    if (typed.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("LocalApiPortHint"))->isVisibleTo(card.get()),
        typed != QString::number(port));
    QTest::keyClick(field, Qt::Key_Return);
    flush();

    const qint64 expected = accepted ? typed.toLongLong() : port;
    QCOMPARE(settings::mcpServerPort.read(h.defaults), expected);
    QCOMPARE(restarts, accepted ? 1 : 0);
    QCOMPARE(h.server->port(), quint16(expected));
    field = child<QLineEdit>(card.get(), QStringLiteral("LocalApiPortField"));
    QCOMPARE(field->text(), accepted || typed == QString::number(port) ? typed : QString::number(port));
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("LocalApiStatus"))->text(),
        QStringLiteral("Local API on port %1").arg(expected));
    h.server->stop();
}

void TestAIViews::connectorsCardWaitsForTheKeyring()
{
    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& backend = *owned;
    CardHarness h(std::move(owned));
    h.start();
    const quint16 port = freePort();
    settings::mcpServerPort.write(h.defaults, port);
    h.makeServer();
    auto card = h.card();
    QSignalSpy availability(h.manager.get(), &ClaudeDelegateManager::availabilityChanged);
    child(card.get(), QStringLiteral("LocalApiSwitch"))->click();
    flush();
    QVERIFY(h.server->isWaitingForKeyring());
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("LocalApiStatus"))->text(),
        QStringLiteral("Waiting for the keyring to hand over the API token…"));
    QCOMPARE(backend.blockingCalls, 0);

    // The keyring answers: the key the card asked about, then the token.
    while (!backend.held.isEmpty()) {
        const auto& next = backend.held.first().first;
        backend.answer(next.endsWith(QLatin1String("anthropic_api_key")) ? KeychainResult::success("sk-ant-held")
                : next.startsWith(QLatin1String("read"))                 ? KeychainResult::missing()
                                                                         : KeychainResult::success());
    }
    QVERIFY(h.server->isRunning());
    QVERIFY(h.manager->apiKeySet());
    QVERIFY(availability.count() >= 1);
    flush();
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("LocalApiStatus"))->text(),
        QStringLiteral("Local API on port %1").arg(port));
    QCOMPARE(backend.blockingCalls, 0);
    h.server->stop();
}

void TestAIViews::keySectionWaitsForTheKeyring_data()
{
    QTest::addColumn<bool>("openai");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("language");
    QTest::newRow("Anthropic, key stored") << false << true << "en";
    QTest::newRow("Anthropic, no key") << false << false << "en";
    QTest::newRow("OpenAI, key stored") << true << true << "en";
    QTest::newRow("OpenAI, no key") << true << false << "en";
    QTest::newRow("OpenAI, key stored, German") << true << true << "de";
    QTest::newRow("Anthropic, key stored, Japanese") << false << true << "ja";
}

// Until the keyring says whether a key is stored, the key section waits: no
// "required" and no guide to paste one, as if none were there; the answer,
// either way, ends the waiting.
void TestAIViews::keySectionWaitsForTheKeyring()
{
    QFETCH(bool, openai);
    QFETCH(bool, found);
    QFETCH(QString, language);
    const Catalogue catalogue(language);
    QVERIFY(catalogue.loaded);
    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& backend = *owned;
    CardHarness h(std::move(owned));
    h.start();
    std::unique_ptr<QWidget> card = h.keyCard(openai);
    flush();
    const QString account
        = QLatin1String(openai ? ClaudeDelegateManager::openaiAccount : ClaudeDelegateManager::anthropicAccount);
    QVERIFY(openai ? h.manager->openaiKeyAwaitingKeyring() : h.manager->apiKeyAwaitingKeyring());
    QVERIFY(child<QWidget>(card.get(), QStringLiteral("KeyringWaitingLine")));
    QVERIFY(!child(card.get(), QStringLiteral("APIKeyPaste")));
    QVERIFY(!child<QLabel>(card.get(), QStringLiteral("APIKeyStatus")));
    QCOMPARE(backend.blockingCalls, 0);
    const QString picture
        = QStringLiteral("%1-key-keyring-wait-%2").arg(openai ? "chatgpt" : "ai-connectors", language);
    save(card.get(), picture + QStringLiteral(".png"));

    // Only the key's read is answered; anything else the card asked stays held.
    for (qsizetype i = 0; i < backend.held.size(); ++i)
        if (backend.held.at(i).first == QStringLiteral("read ") + account) {
            backend.held.move(i, 0);
            backend.answer(found ? KeychainResult::success("sk-held-key") : KeychainResult::missing());
            break;
        }
    QVERIFY(!(openai ? h.manager->openaiKeyAwaitingKeyring() : h.manager->apiKeyAwaitingKeyring()));
    flush();
    QVERIFY(!child<QWidget>(card.get(), QStringLiteral("KeyringWaitingLine")));
    const QString provider = openai ? QStringLiteral("OpenAI") : QStringLiteral("Anthropic");
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("APIKeyStatus"))->text(),
        (found ? APIKeySection::tr("%1 API key set") : APIKeySection::tr("%1 API key required")).arg(provider));
    QCOMPARE(bool(child(card.get(), QStringLiteral("APIKeyPaste"))), !found);
    QCOMPARE(backend.blockingCalls, 0);
    save(card.get(), picture + QStringLiteral("-answered.png"));
}

void TestAIViews::localApiSwitch()
{
    if (toolMissing(QStringLiteral("curl")))
        QSKIP("curl is not installed");
    CardHarness h;
    h.start();
    const quint16 port = freePort();
    settings::mcpServerPort.write(h.defaults, port);
    h.makeServer();
    auto card = h.card();
    // Off: only the tool, the key and the switch.
    QVERIFY(!child<QLineEdit>(card.get(), QStringLiteral("LocalApiPortField")));
    QCOMPARE(curlApi(port, "GET", QStringLiteral("/tasks"), {}, "Bearer none").status, 0);

    child(card.get(), QStringLiteral("LocalApiSwitch"))->click();
    QVERIFY(settings::claudeCodeEnabled.read(h.defaults));
    const QByteArray bearer = "Bearer " + h.server->token().toUtf8();
    QCOMPARE(curlApi(port, "GET", QStringLiteral("/tasks"), {}, bearer).status, 200);
    QCOMPARE(h.events, QStringList { "integration_connected:claude_code" });
    flush();
    QVERIFY(child<QLineEdit>(card.get(), QStringLiteral("LocalApiPortField")));
    QVERIFY(shownText(card.get()).contains(QStringLiteral("node ") + h.connectors->environment().scriptPath));
    save(card.get(), QStringLiteral("ai-connectors-on.png"));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    child(card.get(), QStringLiteral("SetupCommandCopy"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("node ") + h.connectors->environment().scriptPath);
    QVERIFY(card->copiedCommand());

    child(card.get(), QStringLiteral("LocalApiSwitch"))->click();
    QCOMPARE(curlApi(port, "GET", QStringLiteral("/tasks"), {}, bearer).status, 0);
    QCOMPARE(h.events, (QStringList { "integration_connected:claude_code", "integration_disconnected:claude_code" }));
    flush();
    QVERIFY(!child<QLineEdit>(card.get(), QStringLiteral("LocalApiPortField")));
    save(card.get(), QStringLiteral("ai-connectors-off.png"));
}

void TestAIViews::connectorRows()
{
    CardHarness h;
    h.start();
    QDir().mkpath(h.home() + QStringLiteral("/.config/Claude"));
    settings::claudeCodeEnabled.write(h.defaults, true);
    settings::mcpServerPort.write(h.defaults, freePort());
    auto card = h.card();
    QStringList names;
    for (QWidget* row : card->findChildren<ConnectorRow*>())
        names << row->findChild<QLabel*>(QStringLiteral("ConnectorName"))->text();
    QStringList expected;
    for (MCPClient c : MCPConnectorManager::allClients())
        expected << MCPConnectorManager::displayName(c);
    QCOMPARE(names, expected);

    // Not installed: no button, "Not installed".
    QWidget* cursor = child<QWidget>(card.get(), QStringLiteral("ConnectorRow_cursor"));
    QVERIFY(!cursor->findChild<QAbstractButton*>(QStringLiteral("ConnectorButton")));
    QCOMPARE(cursor->findChild<QLabel*>(QStringLiteral("ConnectorSubtitle"))->text(), QStringLiteral("Not installed"));

    QWidget* desktop = child<QWidget>(
        card.get(), QStringLiteral("ConnectorRow_") + MCPConnectorManager::rawValue(MCPClient::claudeDesktop));
    auto* connectButton = desktop->findChild<FaceButton*>(QStringLiteral("ConnectorButton"));
    QCOMPARE(connectButton->face().text, QStringLiteral("Connect"));
    const auto button = [&] {
        return child<QWidget>(
            card.get(), QStringLiteral("ConnectorRow_") + MCPConnectorManager::rawValue(MCPClient::claudeDesktop))
            ->findChild<FaceButton*>(QStringLiteral("ConnectorButton"));
    };
    // The file is edited on a worker: meanwhile the row says so and takes no press.
    connectButton->click();
    QVERIFY(h.connectors->isBusy(MCPClient::claudeDesktop));
    QCOMPARE(button()->face().text, QStringLiteral("Connecting…"));
    QVERIFY(!button()->isEnabled());
    QTRY_VERIFY(!h.connectors->isBusy(MCPClient::claudeDesktop));
    flush();
    QCOMPARE(h.connectors->status(MCPClient::claudeDesktop).kind, MCPConnectorStatus::Kind::connected);
    QCOMPARE(button()->face().text, QStringLiteral("Disconnect"));
    QVERIFY(button()->isEnabled());

    button()->click();
    QCOMPARE(button()->face().text, QStringLiteral("Disconnecting…"));
    QTRY_VERIFY(!h.connectors->isBusy(MCPClient::claudeDesktop));
    flush();
    QCOMPARE(h.connectors->status(MCPClient::claudeDesktop).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(button()->face().text, QStringLiteral("Connect"));
}

void TestAIViews::pastedKeys_data()
{
    QTest::addColumn<bool>("openai");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("stored"); // null: nothing stored

    QTest::newRow("Anthropic, spaces and a line break")
        << false << QStringLiteral("  sk-ant-abc123\n") << QStringLiteral("sk-ant-abc123");
    QTest::newRow("OpenAI, tab and CRLF") << true << QStringLiteral("\tsk-proj-9\r\n") << QStringLiteral("sk-proj-9");
    QTest::newRow("OpenAI, another prefix still taken") << true << QStringLiteral("key-1") << QStringLiteral("key-1");
    QTest::newRow("only white space") << true << QStringLiteral(" \n\t ") << QString();
    QTest::newRow("empty clipboard") << false << QString() << QString();
}

void TestAIViews::pastedKeys()
{
    QFETCH(bool, openai);
    QFETCH(QString, clipboard);
    QFETCH(QString, stored);

    CardHarness h;
    h.start();
    std::unique_ptr<QWidget> card = h.keyCard(openai);
    const QLatin1String account(
        openai ? ClaudeDelegateManager::openaiAccount : ClaudeDelegateManager::anthropicAccount);
    QGuiApplication::clipboard()->setText(clipboard);
    child(card.get(), QStringLiteral("APIKeyPaste"))->click();
    flush();
    const KeychainResult read = h.keychain.loadString(service, account);
    QCOMPARE(read.text(), stored);
    if (stored.isNull()) {
        QVERIFY(child(card.get(), QStringLiteral("APIKeyPaste")));
        return;
    }
    // Shown masked: the prefix and 21 bullets, never the key.
    const QString mask = child<QLabel>(card.get(), QStringLiteral("APIKeyMask"))->text();
    QCOMPARE(mask, (openai ? QStringLiteral("sk-") : QStringLiteral("sk-ant-")) + QString(21, QChar(0x2022)));
    QVERIFY(!shownText(card.get()).contains(stored));
    save(card.get(), openai ? QStringLiteral("chatgpt-key-set.png") : QStringLiteral("ai-connectors-key-set.png"));

    // Replace clears exactly as Clear does.
    child(card.get(), QStringLiteral("APIKeyReplace"))->click();
    flush();
    QVERIFY(h.keychain.loadString(service, account).text().isNull());
    QCOMPARE(openai ? h.manager->openaiKeySet() : h.manager->apiKeySet(), false);
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("APIKeyStatus"))->text(),
        (openai ? QStringLiteral("OpenAI") : QStringLiteral("Anthropic")) + QStringLiteral(" API key required"));
}

void TestAIViews::keyStatusWithTheTool_data()
{
    QTest::addColumn<bool>("openai");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<QString>("status");

    QTest::newRow("Anthropic, claude found")
        << false << true << "No Anthropic API key — not needed while the command-line tool is found";
    QTest::newRow("Anthropic, no tool") << false << false << "Anthropic API key required";
    QTest::newRow("OpenAI, codex found") << true << true
                                         << "No OpenAI API key — not needed while the command-line tool is found";
    QTest::newRow("OpenAI, no tool") << true << false << "OpenAI API key required";
}

void TestAIViews::keyStatusWithTheTool()
{
    QFETCH(bool, openai);
    QFETCH(bool, tool);
    QFETCH(QString, status);

    CardHarness h;
    if (tool)
        (openai ? settings::codexCLIPath : settings::claudeCLIPath)
            .write(h.defaults,
                writeTool(h.dir.filePath(openai ? QStringLiteral("tools/codex") : QStringLiteral("tools/claude")),
                    QStringLiteral("exit 0")));
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT((openai ? h.manager->codexPath() : h.manager->cliPath()).has_value(), tool, 5000);
    std::unique_ptr<QWidget> card = h.keyCard(openai);
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("APIKeyStatus"))->text(), status);
}

void TestAIViews::delegationCardShapes_data()
{
    QTest::addColumn<bool>("claude");
    QTest::addColumn<bool>("openai");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("provider"); // choice, the single row's text, or none
    QTest::addColumn<QString>("picture");

    QTest::newRow("both") << true << true << false << QStringLiteral("choice")
                          << QStringLiteral("ai-delegation-both.png");
    QTest::newRow("only Claude") << true << false << false << QStringLiteral("Using Claude")
                                 << QStringLiteral("ai-delegation-claude.png");
    QTest::newRow("only ChatGPT") << false << true << false << QStringLiteral("Using ChatGPT")
                                  << QStringLiteral("ai-delegation-chatgpt.png");
    QTest::newRow("neither") << false << false << true << QString() << QStringLiteral("ai-delegation-none.png");
}

void TestAIViews::delegationCardShapes()
{
    QFETCH(bool, claude);
    QFETCH(bool, openai);
    QFETCH(bool, hint);
    QFETCH(QString, provider);
    QFETCH(QString, picture);

    Harness h;
    if (claude)
        h.keychain.saveString(service, QLatin1String(ClaudeDelegateManager::anthropicAccount), QStringLiteral("k"));
    if (openai)
        h.keychain.saveString(service, QLatin1String(ClaudeDelegateManager::openaiAccount), QStringLiteral("k"));
    // Switched on earlier: a disabled switch still shows it on.
    settings::claudeDelegationEnabled.write(h.defaults, true);
    settings::preferredDelegationProvider.write(h.defaults, QStringLiteral("ChatGPT"));
    ClaudeDelegateManager& m = h.start();
    bool showing = true;
    AIDelegationCardView card(
        AICardContext { AppTheme::system(), { 500, 625 }, [&](bool on) { showing = on; } }, h.defaults, m);
    auto* toggle = child<ToggleSwitch>(&card, QStringLiteral("AIDelegationSwitch"));
    QVERIFY(toggle->isChecked());
    QCOMPARE(toggle->isEnabled(), !hint);
    QCOMPARE(child<QLabel>(&card, QStringLiteral("AIDelegationSetupHint")) != nullptr, hint);
    QCOMPARE(child<QWidget>(&card, QStringLiteral("AIDelegationProviderChoice")) != nullptr,
        provider == QLatin1String("choice"));
    auto* single = child<QLabel>(&card, QStringLiteral("AIDelegationSingleProvider"));
    QCOMPARE(single ? single->text() : QString(), provider == QLatin1String("choice") ? QString() : provider);
    if (provider == QLatin1String("choice")) {
        // "ChatGPT" in capitals selects neither; a click stores lower case.
        QVERIFY(!child(&card, QStringLiteral("AIDelegationOption_claude"))->isChecked());
        QVERIFY(!child(&card, QStringLiteral("AIDelegationOption_chatgpt"))->isChecked());
        child(&card, QStringLiteral("AIDelegationOption_chatgpt"))->click();
        QCOMPARE(settings::preferredDelegationProvider.read(h.defaults), QStringLiteral("chatgpt"));
        flush();
        QVERIFY(child(&card, QStringLiteral("AIDelegationOption_chatgpt"))->isChecked());
    } else {
        // A single provider never rewrites the stored choice.
        QCOMPARE(settings::preferredDelegationProvider.read(h.defaults), QStringLiteral("ChatGPT"));
    }
    save(&card, picture);
    if (!claude && !openai) {
        // A key stored while the card is shown changes its shape at once.
        m.setOpenAIKey(QStringLiteral("sk-new"));
        flush();
        QVERIFY(child<ToggleSwitch>(&card, QStringLiteral("AIDelegationSwitch"))->isEnabled());
        QCOMPARE(child<QLabel>(&card, QStringLiteral("AIDelegationSingleProvider"))->text(),
            QStringLiteral("Using ChatGPT"));
    }
    QVERIFY(settings::claudeDelegationEnabled.read(h.defaults));
    // Both header buttons only close the card.
    auto* header = card.findChild<CardHeader*>();
    header->backButton()->click();
    QVERIFY(!showing);
    showing = true;
    header->closeButton()->click();
    QVERIFY(!showing);
    QVERIFY(settings::claudeDelegationEnabled.read(h.defaults));
}

void TestAIViews::sandboxHidesToolSections()
{
    CardHarness h;
    h.env.insert(QStringLiteral("APP_SANDBOX_CONTAINER_ID"), QString());
    h.start();
    auto connectorsCard = h.card();
    QVERIFY(!child<QWidget>(connectorsCard.get(), QStringLiteral("CLIConfigSection")));
    QVERIFY(child<QWidget>(connectorsCard.get(), QStringLiteral("APIKeySection")));
    ChatGPTCardView chatGPT(AICardContext { AppTheme::system(), { 500, 625 }, {} }, *h.manager, h.keychain);
    QVERIFY(!child<QWidget>(&chatGPT, QStringLiteral("CLIConfigSection")));
    QVERIFY(child<QLabel>(&chatGPT, QStringLiteral("ChatGPTNote")));

    CardHarness open;
    open.start();
    ChatGPTCardView unsandboxed(AICardContext { AppTheme::system(), { 500, 625 }, {} }, *open.manager, open.keychain);
    auto* section = child<QWidget>(&unsandboxed, QStringLiteral("CLIConfigSection"));
    QVERIFY(section);
    QCOMPARE(child<QLabel>(section, QStringLiteral("CLIStatus"))->text(), QStringLiteral("Codex not found"));
    QCOMPARE(child<QLineEdit>(section, QStringLiteral("CLIPathField"))->placeholderText(),
        QStringLiteral("e.g. /usr/local/bin/codex"));
    // A typed path that names a tool is taken; Return and Apply both apply it.
    const QString tool = writeTool(open.dir.filePath(QStringLiteral("tools/codex")), QStringLiteral("exit 0"));
    auto* field = child<QLineEdit>(section, QStringLiteral("CLIPathField"));
    QTest::keyClicks(field, tool);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(open.manager->codexPath().value_or(QString()), tool);
    flush();
    QCOMPARE(child<QLabel>(&unsandboxed, QStringLiteral("CLIStatus"))->text(), QStringLiteral("Codex found"));
    save(&unsandboxed, QStringLiteral("chatgpt-card.png"));
}

void TestAIViews::redetectShowsNoPathUntilFound()
{
    CardHarness h;
    const QString tool = writeTool(h.home() + QStringLiteral("/.local/bin/claude"), QStringLiteral("exit 0"));
    h.start();
    QTRY_COMPARE(h.manager->cliPath().value_or(QString()), tool);
    auto card = h.card();
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("CLIStatus"))->text(), QStringLiteral("Claude Code found"));
    child(card.get(), QStringLiteral("CLIRedetect"))->click();
    flush();
    QCOMPARE(child<QLabel>(card.get(), QStringLiteral("CLIStatus"))->text(), QStringLiteral("Claude Code not found"));
    QVERIFY(child<QLineEdit>(card.get(), QStringLiteral("CLIPathField")));
    QTRY_COMPARE(child<QLabel>(card.get(), QStringLiteral("CLIStatus"))->text(), QStringLiteral("Claude Code found"));
    QCOMPARE(child<ClampedTextLabel>(card.get(), QStringLiteral("CLIPath"))->text(), tool);
}

void TestAIViews::statusTextsTakeTheirRoom_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "de", "zh_Hans", "ja" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The three cards as the settings panel shows them, in languages with long
// words and with wide characters: a status text ("OpenAI API key required",
// "Local API on port …") wraps only when its row has no room left for it.
void TestAIViews::statusTextsTakeTheirRoom()
{
    QFETCH(QString, language);
    const Catalogue catalogue(language);
    QVERIFY2(catalogue.loaded, qPrintable(language));
    CardHarness h;
    h.start();
    settings::mcpServerPort.write(h.defaults, freePort());
    settings::claudeCodeEnabled.write(h.defaults, true);
    h.makeServer();
    const AICardContext context { AppTheme::system(), { 500, 625 }, {} };
    std::unique_ptr<QWidget> cards[] = { h.card(), std::make_unique<ChatGPTCardView>(context, *h.manager, h.keychain),
        std::make_unique<AIDelegationCardView>(context, h.defaults, *h.manager) };
    const QString names[] = { QStringLiteral("connectors"), QStringLiteral("chatgpt"), QStringLiteral("delegation") };
    QStringList problems;
    for (int i = 0; i < 3; ++i) {
        QWidget panel;
        panel.setFixedSize(460, 625);
        cards[i]->setParent(&panel);
        cards[i]->setGeometry(-20, 0, 500, 625); // where the settings panel puts a card
        save(&panel, QStringLiteral("ai-%1-%2.png").arg(names[i], language));
        for (const QString& problem : wrapsWithRoomToSpare(cards[i].get()))
            problems << names[i] + QStringLiteral(": ") + problem;
        // The ChatGPT note's bold part is drawn bold, not as markup.
        for (QLabel* label : cards[i]->findChildren<QLabel*>())
            for (const DrawnTextEngine::Item& item : drawnTexts(label))
                if (item.text.contains(QLatin1String("<b>")))
                    problems << names[i] + QStringLiteral(": markup drawn: ") + item.text;
        cards[i]->setParent(nullptr);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAIViews)
void TestAIViews::connectorsCardFitsTheSettingsPanel_data()
{
    QTest::addColumn<bool>("localApi");
    QTest::addColumn<QString>("scriptPath"); // null: the harness's own
    QTest::addColumn<int>("height");

    QTest::newRow("local API off") << false << QString() << 625;
    QTest::newRow("local API on") << true << QString() << 625;
    QTest::newRow("a long home folder")
        << true << QStringLiteral("/home/%1/.local/share/Quorent/quorent-mcp.js").arg(QString(48, u'a')) << 625;
    // A docked drawer on a 1280 x 800 screen is 440 high.
    QTest::newRow("a short drawer") << true << QString() << 440;
}

// The settings panel is 460 wide and shows the middle of its 500-wide cards:
// nothing of the card is cut at either side, and the set-up command wraps
// within the card, whole and as it is copied. In a shorter panel the card
// is as short, and its content scrolls to the end.
void TestAIViews::connectorsCardFitsTheSettingsPanel()
{
    QFETCH(bool, localApi);
    QFETCH(QString, scriptPath);
    QFETCH(int, height);

    CardHarness h;
    h.start();
    settings::mcpServerPort.write(h.defaults, freePort());
    settings::claudeCodeEnabled.write(h.defaults, localApi);
    QWidget panel;
    panel.setFixedSize(460, height);
    auto card = h.card(scriptPath);
    card->setParent(&panel);
    card->setGeometry(-20, 0, 500, height); // where the settings panel puts a card
    save(&panel,
        QStringLiteral("ai-connectors-in-panel-%1.png")
            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));

    auto* frame = card->findChild<AICardFrame*>();
    QVERIFY(frame);
    QStringList outside;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // Content may run below the shown part (it scrolls), never beside it.
        const QRect shown(w->mapTo(&panel, QPoint(0, 0)), w->size());
        if (shown.left() < 0 || shown.right() >= panel.width())
            outside << QStringLiteral("%1 \"%2\" spans x %3 to %4")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(shown.left())
                           .arg(shown.right());
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));

    auto* command = child<QTextEdit>(card.get(), QStringLiteral("SetupCommand"));
    QCOMPARE(command != nullptr, localApi);
    if (!command)
        return;
    const QString expected
        = QStringLiteral("node ") + (scriptPath.isNull() ? h.connectors->environment().scriptPath : scriptPath);
    QCOMPARE(command->toPlainText(), expected);
    QCOMPARE(card->setupCommand(), expected);
    QVERIFY(command->height() >= command->heightForWidth(command->width()));
    QCOMPARE(frame->height(), height);
    auto* scroll = frame->findChild<QScrollArea*>();
    QVERIFY(scroll);
    flush();
    // The box around it: for a text field the scroll area would bring only its cursor into view.
    scroll->ensureWidgetVisible(command->parentWidget(), 0, 0);
    flush();
    QCOMPARE(command->visibleRegion().boundingRect(), command->rect());
}

#include "tst_aiviews.moc"

// The AI settings cards as the settings panel shows them: inside the panel
// in every language, at the margins of the other cards; the OpenAI model the
// delegation uses, shown and changed on the ChatGPT card, and what the
// delegate popover says of a refused model and of an answer cut at the cap,
// against the fake OpenAI service. Pictures in <build>/tests/ai/views/artifacts.

#include "../../support/FakeServices.h"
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
#include "support/Waits.h"
#include "ui/Popover.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

namespace {

const QString service = QString::fromLatin1(KeychainStore::service);
// The settings panel is 460 wide and shows its 500-wide cards 20 to the left.
constexpr int panelWidth = 460;
constexpr int cardOffset = -20;
// The other cards' boxes: 34 from either side of the card, their content 16 inside.
constexpr int boxLeft = 34;
constexpr int boxPadding = 16;

QString writeTool(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/bash\nexit 0\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A keyring in memory, a task store, a local server and connector manager,
// and a delegation manager over them; which providers are set up is the test's.
struct Harness {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    QProcessEnvironment env;
    std::unique_ptr<ClaudeDelegateManager> manager;
    std::unique_ptr<QuorentLocalServer> server;
    std::unique_ptr<MCPConnectorManager> connectors;

    Harness()
    {
        QDir().mkpath(home());
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("no-tools")));
        env.insert(QStringLiteral("SHELL"), dir.filePath(QStringLiteral("no-shell")));
        store = std::make_unique<TaskManager>(defaults, clock);
    }
    ~Harness()
    {
        manager.reset();
        server.reset();
    }
    QString home() const { return dir.filePath(QStringLiteral("home")); }

    void setKey(const char* account) { keychain.saveString(service, QLatin1String(account), QStringLiteral("sk-k")); }

    ClaudeDelegateManager& start(bool codex = false)
    {
        if (codex)
            settings::codexCLIPath.write(defaults, writeTool(dir.filePath(QStringLiteral("tools/codex"))));
        manager = std::make_unique<ClaudeDelegateManager>(defaults, *store, keychain, env);
        if (codex)
            (void)QTest::qWaitFor([this] { return manager->codexPath().has_value(); }, quorent_test::waitDeadlineMs);
        // Keys are read on first use: ask, and let the keyring answer.
        manager->apiKeySet();
        manager->openaiKeySet();
        QCoreApplication::processEvents();
        return *manager;
    }

    std::unique_ptr<QWidget> card(const QString& which)
    {
        const AICardContext context { AppTheme::named(QStringLiteral("Light")), { 500, 625 }, {} };
        if (which == QLatin1String("delegation"))
            return std::make_unique<AIDelegationCardView>(context, defaults, *manager);
        if (which == QLatin1String("chatgpt"))
            return std::make_unique<ChatGPTCardView>(context, *manager, keychain);
        settings::mcpServerPort.write(defaults, freePort());
        settings::claudeCodeEnabled.write(defaults, true);
        server = std::make_unique<QuorentLocalServer>(
            defaults, *store, keychain, clock, dir.filePath(QStringLiteral("home/.local/share/Quorent")), home());
        MCPConnectorManager::Environment e;
        e.homeFolder = home();
        e.scriptPath = dir.filePath(QStringLiteral("home/.local/share/Quorent/quorent-mcp.js"));
        e.installScript = [](QString*) { return true; };
        connectors = std::make_unique<MCPConnectorManager>(e);
        ClaudeCodeCardView::Dependencies d;
        d.defaults = &defaults;
        d.manager = manager.get();
        d.keychain = &keychain;
        d.server = server.get();
        d.connectors = connectors.get();
        d.scriptPath = e.scriptPath;
        return std::make_unique<ClaudeCodeCardView>(context, d);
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

void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

template <typename T = QWidget> T* child(QWidget* in, const QString& name)
{
    for (T* w : in->findChildren<T*>(name))
        if (w->isVisibleTo(in))
            return w;
    return nullptr;
}

void save(QWidget* w, const QString& name)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    flush();
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(w->grab().save(QStringLiteral("artifacts/") + name));
}

// The card in a panel as the settings panel shows it; the card is the caller's.
struct Panel {
    QWidget window;
    QWidget* card;
    explicit Panel(QWidget* shown)
        : card(shown)
    {
        window.setFixedSize(panelWidth, 625);
        card->setParent(&window);
        card->setGeometry(cardOffset, 0, 500, 625);
    }
    ~Panel() { card->setParent(nullptr); }
};

// The widgets that draw something of their own: visible, without visible children.
QList<QWidget*> leaves(QWidget* root)
{
    QList<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        bool parent = false;
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            parent = parent || c->isVisibleTo(root);
        if (!parent)
            found << w;
    }
    return found;
}

QString describe(QWidget* w, int left, int right)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text().left(30);
    return QStringLiteral("%1 \"%2\" %3 at %4..%5")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(left)
        .arg(right);
}

FakeServices& fakes()
{
    static FakeServices started;
    return started;
}

} // namespace

class TestAICards : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void cardsFitThePanel_data();
    void cardsFitThePanel();
    void cardsKeepTheMarginsOfTheOtherCards_data();
    void cardsKeepTheMarginsOfTheOtherCards();
    void modelIsShownAndChanged();
    void chatGPTNotePointsAtTheChoice();
    void refusedModelIsChangedAndRetried();
    void cutAnswerIsTold_data();
    void cutAnswerIsTold();
};

void TestAICards::cardsFitThePanel_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("providers"); // claude, openai, both, none
    for (const char* language : { "en", "de", "fr", "es", "it", "pt_BR", "nl", "ja", "ko", "zh_Hans" }) {
        for (const char* providers : { "openai", "claude", "both", "none" })
            QTest::addRow("%s: delegation, %s", language, providers) << language << "delegation" << providers;
        QTest::addRow("%s: chatgpt, no key", language) << language << "chatgpt"
                                                       << "none";
        QTest::addRow("%s: chatgpt, key set", language) << language << "chatgpt"
                                                        << "openai";
        QTest::addRow("%s: connectors", language) << language << "connectors"
                                                  << "none";
    }
}

// Every AI card in every language stays within the panel: a text wraps,
// nothing is cut or pushed past an edge.
void TestAICards::cardsFitThePanel()
{
    QFETCH(QString, language);
    QFETCH(QString, card);
    QFETCH(QString, providers);
    const Catalogue catalogue(language);
    QVERIFY2(catalogue.loaded, qPrintable(language));
    Harness h;
    if (providers == QLatin1String("claude") || providers == QLatin1String("both"))
        h.setKey(ClaudeDelegateManager::anthropicAccount);
    if (providers == QLatin1String("openai") || providers == QLatin1String("both"))
        h.setKey(ClaudeDelegateManager::openaiAccount);
    settings::claudeDelegationEnabled.write(h.defaults, true);
    h.start();
    std::unique_ptr<QWidget> shown = h.card(card);
    Panel panel(shown.get());
    panel.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    flush();
    if (language == QLatin1String("en") || language == QLatin1String("de") || language == QLatin1String("ja"))
        save(&panel.window, QStringLiteral("ai-%1-%2-%3.png").arg(card, providers, language));

    QStringList problems;
    for (QWidget* w : leaves(&panel.window)) {
        const QRect placed(w->mapTo(&panel.window, QPoint(0, 0)), w->size());
        if (placed.left() < 0 || placed.right() >= panelWidth)
            problems << QStringLiteral("past the edge: ") + describe(w, placed.left(), placed.right());
    }
    problems << cutTexts(&panel.window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAICards::cardsKeepTheMarginsOfTheOtherCards_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("providers");
    for (const char* language : { "en", "de", "ja" }) {
        QTest::addRow("%s: delegation, both", language) << language << "delegation"
                                                        << "both";
        QTest::addRow("%s: delegation, ChatGPT only", language) << language << "delegation"
                                                                << "openai";
        QTest::addRow("%s: chatgpt, no key", language) << language << "chatgpt"
                                                       << "none";
        QTest::addRow("%s: chatgpt, key set", language) << language << "chatgpt"
                                                        << "openai";
        QTest::addRow("%s: connectors", language) << language << "connectors"
                                                  << "none";
    }
}

// Like the integration cards and Hidden Items: every section in a box 34
// from the card's sides, and everything in a box, texts as well as dots,
// dividers and fields, 16 inside it.
void TestAICards::cardsKeepTheMarginsOfTheOtherCards()
{
    QFETCH(QString, language);
    QFETCH(QString, card);
    QFETCH(QString, providers);
    const Catalogue catalogue(language);
    QVERIFY2(catalogue.loaded, qPrintable(language));
    Harness h;
    if (providers == QLatin1String("both"))
        h.setKey(ClaudeDelegateManager::anthropicAccount);
    if (providers != QLatin1String("none"))
        h.setKey(ClaudeDelegateManager::openaiAccount);
    h.start();
    std::unique_ptr<QWidget> shown = h.card(card);
    shown->resize(500, 625);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    flush();
    auto* scroll = shown->findChild<QScrollArea*>();
    QVERIFY(scroll && scroll->widget());
    QWidget* content = scroll->widget();
    const int cardWidth = shown->width();

    QStringList problems;
    const QList<QWidget*> sections = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int boxes = 0;
    for (QWidget* section : sections) {
        if (!section->isVisibleTo(content))
            continue;
        ++boxes;
        const QRect box(section->mapTo(shown.get(), QPoint(0, 0)), section->size());
        if (box.left() != boxLeft || box.right() != cardWidth - boxLeft - 1)
            problems << QStringLiteral("section ") + describe(section, box.left(), box.right());
        int innerLeft = cardWidth;
        for (QWidget* w : leaves(section)) {
            const QRect placed(w->mapTo(shown.get(), QPoint(0, 0)), w->size());
            innerLeft = std::min(innerLeft, placed.left());
            if (placed.left() < boxLeft + boxPadding || placed.right() > cardWidth - boxLeft - boxPadding - 1)
                problems << QStringLiteral("in a section: ") + describe(w, placed.left(), placed.right());
        }
        if (innerLeft != boxLeft + boxPadding)
            problems << QStringLiteral("%1 \"%2\": content starts at %3")
                            .arg(QString::fromLatin1(section->metaObject()->className()), section->objectName())
                            .arg(innerLeft);
    }
    QVERIFY(boxes >= 2);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The ChatGPT card shows the model the delegation uses and changes it; the
// AI Delegation card names that model, or Codex when Codex runs the tasks.
void TestAICards::modelIsShownAndChanged()
{
    Harness h;
    h.setKey(ClaudeDelegateManager::anthropicAccount);
    h.setKey(ClaudeDelegateManager::openaiAccount);
    ClaudeDelegateManager& m = h.start();
    std::unique_ptr<QWidget> chatGPT = h.card(QStringLiteral("chatgpt"));
    std::unique_ptr<QWidget> delegation = h.card(QStringLiteral("delegation"));
    const auto chatGPTOption = [&] {
        flush();
        QStringList texts;
        if (auto* option = child(delegation.get(), QStringLiteral("AIDelegationOption_chatgpt")))
            for (QLabel* label : option->findChildren<QLabel*>())
                texts << label->text();
        return texts.join(u'|');
    };
    auto* field = child<QLineEdit>(chatGPT.get(), QStringLiteral("OpenAIModelField"));
    QVERIFY(field);
    // Nothing stored: the field is empty and shows the default the delegation uses.
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->placeholderText(), settings::openaiModel.defaultValue());
    QVERIFY2(chatGPTOption().contains(QStringLiteral("gpt-6-luna")), qPrintable(chatGPTOption()));
    QVERIFY(!chatGPTOption().contains(QStringLiteral("GPT-4o")));

    QTest::keyClicks(field, QStringLiteral(" gpt-5.6-terra "));
    QCOMPARE(settings::openaiModel.stored(h.defaults), QStringLiteral("gpt-5.6-terra"));
    QVERIFY2(chatGPTOption().contains(QStringLiteral("gpt-5.6-terra")), qPrintable(chatGPTOption()));
    // The card is rebuilt when the manager changes; the field keeps what was typed.
    emit m.availabilityChanged();
    flush();
    field = child<QLineEdit>(chatGPT.get(), QStringLiteral("OpenAIModelField"));
    QCOMPARE(field->text().trimmed(), QStringLiteral("gpt-5.6-terra"));

    // Emptied: the default again, and nothing stored.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!settings::openaiModel.isSet(h.defaults));
    QVERIFY2(chatGPTOption().contains(QStringLiteral("gpt-6-luna")), qPrintable(chatGPTOption()));

    // With the codex tool found, tasks go to Codex, whose model is its own.
    Harness withCodex;
    withCodex.setKey(ClaudeDelegateManager::anthropicAccount);
    withCodex.start(true);
    std::unique_ptr<QWidget> card = withCodex.card(QStringLiteral("delegation"));
    QStringList texts;
    for (QLabel* label : child(card.get(), QStringLiteral("AIDelegationOption_chatgpt"))->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.join(u'|').contains(QStringLiteral("Codex")), qPrintable(texts.join(u'|')));
    QVERIFY(!texts.join(u'|').contains(QStringLiteral("gpt-6-luna")));
}

// The ChatGPT card's note sends the user to the AI Delegation card, where the
// provider is chosen, not to a choice of delegation mode no card offers.
void TestAICards::chatGPTNotePointsAtTheChoice()
{
    Harness h;
    h.start();
    std::unique_ptr<QWidget> chatGPT = h.card(QStringLiteral("chatgpt"));
    auto* note = child<QLabel>(chatGPT.get(), QStringLiteral("ChatGPTNote"));
    QVERIFY(note);
    QTextDocument shown;
    shown.setHtml(note->text());
    const QString text = shown.toPlainText();
    QVERIFY2(text.contains(AIDelegationCardView::tr("AI Delegation")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Claude Code")) && !text.contains(QStringLiteral("mode")), qPrintable(text));
}

// "The model … does not exist or you do not have access to it": the popover
// names the model and where to change it; changed there, Retry asks for it.
void TestAICards::refusedModelIsChangedAndRetried()
{
    if (fakes().started().isEmpty())
        QUORENT_START_FAKES(fakes(), { QStringLiteral("openai") });
    QVERIFY(fakes().reset(QStringLiteral("openai")));
    QVERIFY(fakes().setState(QStringLiteral("openai"),
        QJsonObject { { "unavailableModels", QJsonArray { QStringLiteral("gpt-6-luna") } } }, true));
    Harness h;
    settings::openaiBaseUrl.write(h.defaults, fakes().baseUrl(QStringLiteral("openai")).toString());
    h.keychain.saveString(
        service, QLatin1String(ClaudeDelegateManager::openaiAccount), QStringLiteral("sk-fake-openai"));
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    // Opened from a task row's button, as the drawer opens it.
    QWidget row;
    row.resize(300, 40);
    auto* anchor = new QWidget(&row);
    anchor->setGeometry(260, 8, 24, 24);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto* frame = new Popover(anchor, AppTheme::system());
    auto* shown = new ClaudeDelegatePopover(task, AppTheme::system(), m, h.defaults, [] {});
    ClaudeDelegatePopover& popover = *shown;
    frame->setContent(shown);
    frame->open();
    QVERIFY(popover.usesChatGPT());
    child<QAbstractButton>(&popover, QStringLiteral("DelegateButton"))->click();
    QTRY_COMPARE(popover.face(), ClaudeDelegatePopover::Face::failed);
    flush();
    const QString error = child<QLabel>(&popover, QStringLiteral("DelegateError"))->text();
    QVERIFY2(error.contains(QStringLiteral("“gpt-6-luna”")) && error.contains(QStringLiteral("Settings → ChatGPT")),
        qPrintable(error));
    // The message is read whole: the popover grew to its lines.
    QVERIFY2(cutTexts(frame).isEmpty(), qPrintable(cutTexts(frame).join(u'\n')));
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(frame->grab().save(QStringLiteral("artifacts/delegate-popover-refused-model.png")));

    std::unique_ptr<QWidget> chatGPT = h.card(QStringLiteral("chatgpt"));
    QTest::keyClicks(
        child<QLineEdit>(chatGPT.get(), QStringLiteral("OpenAIModelField")), QStringLiteral("gpt-5.6-terra"));
    child<QAbstractButton>(&popover, QStringLiteral("DelegateRerun"))->click();
    QTRY_COMPARE(popover.face(), ClaudeDelegatePopover::Face::finished);
    frame->dismiss();
    const QJsonArray requests = fakes().requests(QStringLiteral("openai"));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1)[QLatin1String("body")][QLatin1String("model")].toString(), QStringLiteral("gpt-5.6-terra"));
    QUORENT_VERIFY_NO_VIOLATIONS(fakes());
}

void TestAICards::cutAnswerIsTold_data()
{
    QTest::addColumn<QString>("finishReason");
    QTest::addColumn<bool>("told");
    QTest::newRow("cut at the cap") << "length" << true;
    QTest::newRow("whole") << "stop" << false;
}

// An answer the token cap cut short says so under the answer.
void TestAICards::cutAnswerIsTold()
{
    QFETCH(QString, finishReason);
    QFETCH(bool, told);
    if (fakes().started().isEmpty())
        QUORENT_START_FAKES(fakes(), { QStringLiteral("openai") });
    QVERIFY(fakes().reset(QStringLiteral("openai")));
    QVERIFY(fakes().setState(QStringLiteral("openai"),
        QJsonObject { { "reply", "## Plan\n1. Read the parser\n2. Write the" }, { "finishReason", finishReason } },
        true));
    Harness h;
    settings::openaiBaseUrl.write(h.defaults, fakes().baseUrl(QStringLiteral("openai")).toString());
    h.keychain.saveString(
        service, QLatin1String(ClaudeDelegateManager::openaiAccount), QStringLiteral("sk-fake-openai"));
    ClaudeDelegateManager& m = h.start();
    const Task task = h.addTask();
    ClaudeDelegatePopover popover(task, AppTheme::system(), m, h.defaults, [] {});
    child<QAbstractButton>(&popover, QStringLiteral("DelegateButton"))->click();
    QTRY_COMPARE(popover.face(), ClaudeDelegatePopover::Face::finished);
    flush();
    auto* note = child<QLabel>(&popover, QStringLiteral("DelegateCutNote"));
    QCOMPARE(note != nullptr, told);
    if (told) {
        QVERIFY2(note->text().contains(QStringLiteral("ChatGPT")), qPrintable(note->text()));
        save(&popover, QStringLiteral("delegate-popover-cut.png"));
    }
    QUORENT_VERIFY_NO_VIOLATIONS(fakes());
}

QTEST_MAIN(TestAICards)
#include "tst_aicards.moc"

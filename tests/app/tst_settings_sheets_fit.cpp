// Every sheet of the settings panel in every language, at the panel's
// width: as a new user opens it, and signed in to every service with each
// one unreachable (its failure lines and "Request failed" badges shown),
// the delegation card also with an OpenAI key alone.
// Nothing is wider than the panel, no text is cut or runs past its widget,
// no wrapping label is lower than its lines. Pictures go to
// <build>/tests/app/artifacts/fit-<language>-sheet-<state>-<card>.png.

#include "FitChecks.h"
#include "QuietOffscreen.h"
#include "SettingsCardStores.h"
#include "ai/ClaudeDelegateManager.h"
#include "ai/views/AICards.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarSyncView.h"
#include "calendars/views/HiddenItemsCardView.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "chat/views/DiscordCardView.h"
#include "chat/views/SlackCardView.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
#include "integrations/views/AsanaCardView.h"
#include "integrations/views/CodeReviewCardView.h"
#include "integrations/views/JiraCardView.h"
#include "integrations/views/NotionCardView.h"
#include "integrations/views/TodoistCardView.h"
#include "integrations/views/TrelloCardView.h"
#include "localapi/MCPConnectorManager.h"
#include "localapi/QuorentLocalServer.h"
#include "platform/KeychainStore.h"
#include "platform/LoginItem.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/IntegrationsCardView.h"
#include "settings/SettingsAutostartCard.h"
#include "settings/SettingsButtonHintsCard.h"
#include "settings/SettingsClockCard.h"
#include "settings/SettingsNotificationsCard.h"
#include "settings/SettingsShortcutsCard.h"
#include "settings/SettingsStorageCard.h"
#include "settings/SettingsUpdatesCard.h"
#include "settings/SyncStatusCard.h"
#include "support/Catalogue.h"
#include "support/FreePort.h"
#include "updates/UpdateChecker.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace fitchecks;

namespace {

// Every service signed in, each at an address where nothing answers, and
// the stores, clients and servers the sheets show.
struct Sheets {
    // Declared first, so it is built before and destroyed after the members below, which hold
    // references to its defaults, clock and tasks.
    SettingsCardStores s;
    QTemporaryDir home;
    // Secrets are kept in memory, so the test neither reads nor changes the keyring of the machine
    // it runs on. It stands above the clients because they are built with a reference to it.
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    // The stores and clients are held by pointer because they can be made only in the
    // constructor's body, after the addresses and secrets they start from are written.
    std::unique_ptr<HiddenEventsStore> hidden;
    std::unique_ptr<AsanaManager> asana;
    std::unique_ptr<JiraManager> jira;
    std::unique_ptr<TodoistManager> todoist;
    std::unique_ptr<TrelloManager> trello;
    std::unique_ptr<GitHubManager> github;
    std::unique_ptr<GitLabManager> gitlab;
    std::unique_ptr<NotionCalendarManager> notion;
    std::unique_ptr<SlackManager> slack;
    std::unique_ptr<DiscordManager> discord;
    std::unique_ptr<ClaudeDelegateManager> delegates;
    // Signed in to OpenAI alone: the delegation card offers Claude once added.
    KeychainStore openaiKeychain { std::make_unique<MemoryKeychainBackend>() };
    // Built like `delegates` but on `openaiKeychain`, so the two differ only in the keys they
    // find. It serves the extra delegation sheet that everySheetFitsThePanel() adds.
    std::unique_ptr<ClaudeDelegateManager> openaiOnly;
    std::unique_ptr<QuorentLocalServer> server;
    std::unique_ptr<MCPConnectorManager> connectors;
    std::unique_ptr<GoogleOAuthManager> google;
    std::unique_ptr<OutlookOAuthManager> outlook;
    std::unique_ptr<CalendlyManager> calendly;
    std::unique_ptr<AppleCalendarManager> calendar;
    std::unique_ptr<RemindersManager> reminders;
    std::unique_ptr<UpdateChecker> updates;
    // The card makers stored here capture `this`, so a Sheets object has to stay at one address
    // while they are in use. As the last member it is destroyed before the clients its makers
    // point at.
    SettingsCardRegistry registry;

    // The order matters: addresses first, then secrets and account details, then the clients that
    // are built on them, then the restored sessions, and last the card makers. A client made
    // earlier could start from a real address or without its key.
    explicit Sheets(bool signedIn)
    {
        // Nothing listens there: every request fails at once.
        const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(freePort());
        // Goes through the catalogue's list of addresses instead of naming the services, so a new
        // service is covered once its setting is in that list.
        for (const Setting<QString>* base : settings::serviceBaseUrls)
            base->write(s.defaults, nowhere);
        // Without sign-in the keychains stay empty and these settings unwritten, which gives the
        // sheets as a new user sees them.
        if (signedIn) {
            const QString service = QString::fromLatin1(KeychainStore::service);
            for (const char* account :
                { keychain_account::asanaPat, keychain_account::jiraApiToken, keychain_account::githubPat,
                    keychain_account::gitlabPat, keychain_account::todoistApiToken, keychain_account::trelloApiKey,
                    keychain_account::trelloToken, keychain_account::notionToken, keychain_account::slackUserToken,
                    keychain_account::slackUserCookie, keychain_account::discordUserToken,
                    keychain_account::anthropicApiKey, keychain_account::openaiApiKey, keychain_account::calendlyPat })
                keychain.saveString(service, QString::fromLatin1(account), QStringLiteral("ntn_stored-secret"));
            // The only secret in this second keychain. An Anthropic key here would make the extra
            // delegation sheet the same as the ordinary one.
            openaiKeychain.saveString(
                service, QString::fromLatin1(keychain_account::openaiApiKey), QStringLiteral("sk-stored-secret"));
            // Some services need more than a secret to count as set up: Jira a domain and an
            // email, Notion a database, Calendly its user.
            settings::jiraDomain.write(s.defaults, QStringLiteral("example.atlassian.net"));
            settings::jiraEmail.write(s.defaults, QStringLiteral("ada.lovelace@example.com"));
            settings::notionDatabaseID.write(s.defaults, QStringLiteral("0123456789abcdef0123456789abcdef"));
            // This address is stored whole, not put together from the base address, so it has to
            // point at the dead port itself.
            settings::calendlyUserUri.write(s.defaults, nowhere + QStringLiteral("/users/A"));
            settings::calendlyUserEmail.write(s.defaults, QStringLiteral("ada.lovelace@example.com"));
        }
        hidden = std::make_unique<HiddenEventsStore>(s.defaults);
        asana = std::make_unique<AsanaManager>(s.defaults, keychain, s.clock);
        jira = std::make_unique<JiraManager>(s.defaults, keychain);
        todoist = std::make_unique<TodoistManager>(s.defaults, keychain);
        trello = std::make_unique<TrelloManager>(s.defaults, keychain);
        github = std::make_unique<GitHubManager>(s.defaults, keychain);
        gitlab = std::make_unique<GitLabManager>(s.defaults, keychain);
        notion = std::make_unique<NotionCalendarManager>(s.defaults, s.tasks, keychain, s.clock);
        slack = std::make_unique<SlackManager>(s.defaults, s.tasks, keychain);
        discord = std::make_unique<DiscordManager>(s.defaults, s.tasks, keychain);
        // An empty process environment keeps variables set on the machine, such as keys of its
        // user, from changing what the card shows.
        delegates = std::make_unique<ClaudeDelegateManager>(s.defaults, s.tasks, keychain, QProcessEnvironment());
        openaiOnly
            = std::make_unique<ClaudeDelegateManager>(s.defaults, s.tasks, openaiKeychain, QProcessEnvironment());
        // Both folders lie in the temporary directory, so the server's files stay away from the
        // user's own and go when `home` is destroyed.
        server = std::make_unique<QuorentLocalServer>(s.defaults, s.tasks, keychain, s.clock,
            home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("home")));
        MCPConnectorManager::Environment e;
        e.homeFolder = home.filePath(QStringLiteral("home"));
        // Lies in the same `data` folder that the server was given above; the two paths have to be
        // changed together.
        e.scriptPath = home.filePath(QStringLiteral("data/quorent-mcp.js"));
        // Reports success without writing anything, so the connectors can be shown with no script
        // on disk.
        e.installScript = [](QString*) { return true; };
        // With no system folders to search, the sheet does not depend on which tools the machine
        // has installed.
        e.systemToolFolders = {};
        connectors = std::make_unique<MCPConnectorManager>(e);
        google = std::make_unique<GoogleOAuthManager>(s.defaults, s.clock, keychain);
        outlook = std::make_unique<OutlookOAuthManager>(s.defaults, s.clock, keychain);
        calendly = std::make_unique<CalendlyManager>(s.defaults, s.clock, keychain);
        calendar = std::make_unique<AppleCalendarManager>(s.defaults, s.clock);
        reminders = std::make_unique<RemindersManager>(s.defaults, s.clock, s.tasks);
        updates = std::make_unique<UpdateChecker>(s.defaults, s.clock);
        // Comes after all clients are built, since these calls use the stored secrets and the dead
        // addresses. What they start may still be running when the constructor returns, which is
        // why the test waits for settled() before it measures.
        if (signedIn) {
            notion->refreshIfConfigured();
            calendly->restore();
            slack->restoreSession();
            discord->restoreSession();
        }
        install();
    }

    // Ends the server before any member is destroyed. Left to the reverse order of declaration, it
    // would go only after the connectors, the calendar clients and the registry, which are
    // declared below it.
    ~Sheets() { server.reset(); }

    // Each card as the app makes it, over this fixture's clients.
    void install()
    {
        // setCard() stores a maker; the widget is built when the test calls make(). A maker takes
        // theme and size from the context it is given then and everything else from this fixture,
        // so one Sheets can build a card again and again.
        registry.setCard(SettingsCard::appearance, [this](const SettingsCardContext& c) -> QWidget* {
            AppearanceCardView::Dependencies d { &s.defaults, &s.colors, &s.languages };
            // Set by hand, so the sheet is the same whether or not the platform running the test
            // could show glass.
            d.glassAvailable = true;
            return new AppearanceCardView(c, d);
        });
        registry.setCard(SettingsCard::autostart, [this](const SettingsCardContext& c) -> QWidget* {
            // The login item is given the temporary folder, so a switch on this card cannot change
            // what starts with the user's session. The program path is only a name to work with;
            // no such file is made here.
            return new AutostartCardView(c, LoginItem(home.path(), QStringLiteral("/opt/Quorent/quorent")));
        });
        registry.setCard(SettingsCard::buttonHints,
            [](const SettingsCardContext& c) -> QWidget* { return new ButtonHintsCardView(c); });
        registry.setCard(SettingsCard::storage, [this](const SettingsCardContext& c) -> QWidget* {
            StorageCardView::Dependencies d;
            d.taskManager = &s.tasks;
            // Made anew with each storage card and handed to it, so the two always share one
            // theme.
            d.syncStatusCard = new SyncStatusCard(s.engine, s.peers, s.defaults, s.clock, c.theme);
            // The action does nothing: the sheet is measured, and nothing should be sent from it.
            d.resyncAllToCloud = [] {};
            return new StorageCardView(c, d);
        });
        registry.setCard(SettingsCard::calendarSync, [this](const SettingsCardContext& c) -> QWidget* {
            // Five providers share this one sheet, so all their rows are measured together, in the
            // signed-in state as well as the new one.
            CalendarSyncView::Dependencies d;
            d.google = google.get();
            d.calendar = calendar.get();
            d.reminders = reminders.get();
            d.outlook = outlook.get();
            d.calendly = calendly.get();
            d.defaults = &s.defaults;
            d.theme = c.theme;
            return new CalendarSyncView(d);
        });
        registry.setCard(SettingsCard::clockSettings,
            [](const SettingsCardContext& c) -> QWidget* { return new ClockSettingsCardView(c); });
        registry.setCard(SettingsCard::codeReview, [this](const SettingsCardContext& c) -> QWidget* {
            CodeReviewCardView::Dependencies d;
            // Fills the part common to the integration cards; each maker then adds its own client,
            // here two of them because GitHub and GitLab share a sheet.
            service(d, c);
            d.github = github.get();
            d.gitlab = gitlab.get();
            return new CodeReviewCardView(d);
        });
        registry.setCard(SettingsCard::jira, [this](const SettingsCardContext& c) -> QWidget* {
            JiraCardView::Dependencies d;
            service(d, c);
            d.jira = jira.get();
            return new JiraCardView(d);
        });
        registry.setCard(SettingsCard::asana, [this](const SettingsCardContext& c) -> QWidget* {
            AsanaCardView::Dependencies d;
            service(d, c);
            d.asana = asana.get();
            return new AsanaCardView(d);
        });
        registry.setCard(SettingsCard::trello, [this](const SettingsCardContext& c) -> QWidget* {
            TrelloCardView::Dependencies d;
            service(d, c);
            d.trello = trello.get();
            return new TrelloCardView(d);
        });
        registry.setCard(SettingsCard::todoist, [this](const SettingsCardContext& c) -> QWidget* {
            TodoistCardView::Dependencies d;
            service(d, c);
            d.todoist = todoist.get();
            return new TodoistCardView(d);
        });
        registry.setCard(SettingsCard::slack,
            [this](const SettingsCardContext& c) -> QWidget* { return new SlackCardView(*slack, chat(c)); });
        registry.setCard(SettingsCard::discord,
            [this](const SettingsCardContext& c) -> QWidget* { return new DiscordCardView(*discord, chat(c)); });
        registry.setCard(SettingsCard::notion, [this](const SettingsCardContext& c) -> QWidget* {
            NotionCardView::Dependencies d;
            d.notion = notion.get();
            d.theme = c.theme;
            d.size = c.size;
            // An empty opener, so nothing on this sheet can start a browser during the test.
            d.openUrl = [](const QUrl&) {};
            return new NotionCardView(d);
        });
        registry.setCard(SettingsCard::aiDelegation, [this](const SettingsCardContext& c) -> QWidget* {
            // Uses the manager that finds both keys when signed in. The sheet with the OpenAI key
            // alone is no card of the registry; the test builds it itself from `openaiOnly`.
            return new AIDelegationCardView(ai(c), s.defaults, *delegates);
        });
        registry.setCard(SettingsCard::claudeCode, [this](const SettingsCardContext& c) -> QWidget* {
            ClaudeCodeCardView::Dependencies d;
            d.defaults = &s.defaults;
            d.manager = delegates.get();
            d.keychain = &keychain;
            d.server = server.get();
            d.connectors = connectors.get();
            // Read back from the connectors instead of being written out again, so the card and
            // the connectors name the same script.
            d.scriptPath = connectors->environment().scriptPath;
            return new ClaudeCodeCardView(ai(c), d);
        });
        registry.setCard(SettingsCard::chatGPT, [this](const SettingsCardContext& c) -> QWidget* {
            return new ChatGPTCardView(ai(c), *delegates, keychain);
        });
        registry.setCard(SettingsCard::hiddenItems, [this](const SettingsCardContext& c) -> QWidget* {
            return new HiddenItemsCardView({}, c.size.width(), c.size.height(), c.theme, *hidden);
        });
        registry.setCard(SettingsCard::shortcuts,
            [this](const SettingsCardContext& c) -> QWidget* { return new ShortcutsCardView(c, s.hotKeys); });
        registry.setCard(SettingsCard::integrations, [this](const SettingsCardContext& c) -> QWidget* {
            // Asks the registry when the card wants to know, not now, so cards registered after
            // this one, such as notifications and updates, are found as well.
            return new IntegrationsCardView(c, [this](SettingsCard card) { return registry.hasCard(card); });
        });
        registry.setCard(SettingsCard::notifications,
            [](const SettingsCardContext& c) -> QWidget* { return new NotificationsCardView(c); });
        registry.setCard(SettingsCard::updates,
            [this](const SettingsCardContext& c) -> QWidget* { return makeUpdatesCard(c, *updates); });
    }

    // Takes the base type by reference, so one helper serves the dependencies of each integration
    // card and leaves the fields of the derived type to the caller. It stores pointers to the
    // fixture's tasks and clock, so a card must not outlive the fixture.
    void service(IntegrationCardView::Dependencies& d, const SettingsCardContext& c)
    {
        d.taskManager = &s.tasks;
        d.clock = &s.clock;
        d.theme = c.theme;
        d.size = c.size;
    }
    // Sets only what these two cards need to be drawn; the other fields of the context keep their
    // defaults.
    ChatCardView::Context chat(const SettingsCardContext& c)
    {
        ChatCardView::Context context;
        context.defaults = &s.defaults;
        context.theme = c.theme;
        context.size = c.size;
        return context;
    }
    // Static because it uses nothing of the fixture: the test calls it as Sheets::ai() to build
    // the extra delegation card. The third field is left empty.
    static AICardContext ai(const SettingsCardContext& c) { return { c.theme, c.size, {} }; }

    // The signed-in services have all said why they failed, and none is
    // still asking: what a sheet shows no longer changes.
    bool settled() const
    {
        // The keyring is asked about as well as the requests, because a client still waiting for
        // its key has not started asking. Looking at requests alone could give true before the
        // first one is sent.
        const bool keyring = !asana->isAwaitingKeyring() && !jira->isAwaitingKeyring() && !todoist->isAwaitingKeyring()
            && !trello->isAwaitingKeyring() && !github->isAwaitingKeyring() && !gitlab->isAwaitingKeyring()
            && !notion->isAwaitingKeyring() && !slack->isAwaitingKeyring() && !discord->isAwaitingKeyring()
            && !delegates->apiKeyAwaitingKeyring() && !delegates->openaiKeyAwaitingKeyring()
            && !openaiOnly->apiKeyAwaitingKeyring() && !openaiOnly->openaiKeyAwaitingKeyring();
        // Notion has four flags because its card shows several steps, each with a request of its
        // own; one of them can end while another is still running.
        const bool asking = asana->isFetchingTasks() || jira->isFetchingIssues() || todoist->isFetchingTasks()
            || trello->isFetchingCards() || github->isFetching() || gitlab->isFetching()
            || notion->isFetchingDatabases() || notion->isFetchingProperties() || notion->isFetchingPages()
            || notion->isVerifying();
        // True as soon as both parts are quiet. It says nothing of success: in the signed-in state
        // the requests have ended in failure, which is what the sheets should show.
        return keyring && !asking;
    }
};

// What of a sheet in `root` is wider than the panel or lower than its lines.
QStringList sheetProblems(QWidget* root)
{
    // Three checks, one list: content wider than its widget, content past the edge, wrapped labels
    // lower than their lines. An empty list means that none of them found anything. The texts do
    // not name the sheet, so the caller puts its name in front.
    QStringList problems = widerThanItsRoom(root);
    problems += pastTheEdge(root);
    problems += wrappedLabelsTooLow(root);
    return problems;
}

} // namespace

// Two tests that belong together: the first shows that the checks find faults built in on purpose,
// the second uses the checks on the real sheets. If the first fails, a pass of the second proves
// little.
class SettingsSheetsFitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a data table, so every
    // language starts from the same platform setup.
    void init() { quietOffscreenPlatform(); }

    void theChecksSeeAWideRowAndALowLabel()
    {
        // Narrow on purpose: at 200 pixels the long status line below cannot fit on one line.
        Host host(QSize(200, 120), AppTheme::named(QStringLiteral("Light")));
        auto* view = new QWidget;
        auto* column = new QVBoxLayout(view);
        auto* row = new QHBoxLayout;
        // A label without word wrap asks for the width of its whole text, so the row comes out
        // wider than the view that holds it.
        auto* wide = new QLabel(QStringLiteral("A status line that keeps to one line"));
        row->addWidget(wide);
        column->addLayout(row);
        // Wraps at its 120 px, but the layout asks its height for the row's width.
        auto* low = new QLabel(QStringLiteral("Hover over an item and click Hide to remove it from the list."));
        low->setWordWrap(true);
        low->setFixedWidth(120);
        column->addWidget(low, 0, Qt::AlignHCenter);
        // Takes up the spare height. Without it the layout could give that height to the label
        // above, which might then be high enough for its lines and leave nothing to find.
        column->addStretch(1);
        QStringList problems;
        host.show(view, QStringLiteral("check-self-test"), problems);
        // Run on the whole window, as sheetProblems() is for the real sheets. What host.show() put
        // in `problems` is not looked at here; only these two checks are under test.
        const QStringList wider = widerThanItsRoom(&host.window);
        QVERIFY2(!wider.isEmpty(), "a row wider than its widget is not seen");
        const QStringList lowLabels = wrappedLabelsTooLow(&host.window);
        // Exactly one: the status line does not wrap, so this check must pass over it. The text
        // compared next makes sure the label found is the low one.
        QCOMPARE(lowLabels.size(), 1);
        QVERIFY2(lowLabels.first().contains(QStringLiteral("Hover over")), qPrintable(lowLabels.first()));
    }

    void everySheetFitsThePanel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("signedIn");
        // Ten languages in two states give twenty rows, with tags such as "de new" and "de
        // failing". A language added here needs its compiled catalogue, or its rows fail at the
        // first check.
        for (const char* language : { "en", "de", "fr", "es", "it", "pt_BR", "nl", "ja", "ko", "zh_Hans" }) {
            QTest::addRow("%s new", language) << QString::fromLatin1(language) << false;
            QTest::addRow("%s failing", language) << QString::fromLatin1(language) << true;
        }
    }

    // Each card the panel can show, at the panel's size: content no wider
    // than the panel, every text whole.
    void everySheetFitsThePanel()
    {
        QFETCH(QString, language);
        QFETCH(bool, signedIn);
        // Has to be loaded before the fixture and the cards are made, since texts are fetched in
        // the language in force when a widget is built. It stays in scope to the end of the row.
        const Catalogue catalogue(language);
        // Without this check a missing catalogue would leave the source texts in place, and the
        // row would pass without having measured its language.
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        Sheets sheets(signedIn);
        QStringList problems;
        // Holds names and makers, not widgets, so one sheet at a time is built, measured and
        // dropped. The makers capture `sheets` and `theme` by reference, and both outlive this
        // list.
        QList<std::pair<QString, std::function<QWidget*()>>> shown;
        for (SettingsCard card : settingscards::order()) {
            // A card in the panel's order that install() does not register fails the row here, by
            // name, instead of being passed over in silence.
            QVERIFY2(sheets.registry.hasCard(card), qPrintable(settingscards::viewName(card)));
            shown.append({ settingscards::viewName(card),
                [&sheets, card, &theme] { return sheets.registry.make(sheets.s.context(card, theme)); } });
        }
        // Only in the signed-in state: otherwise `openaiKeychain` is empty and this sheet would be
        // the new user's delegation card once more.
        if (signedIn)
            shown.append({ QStringLiteral("AIDelegationCardView-openai-only"), [&sheets, &theme]() -> QWidget* {
                              return new AIDelegationCardView(
                                  Sheets::ai(sheets.s.context(SettingsCard::aiDelegation, theme)), sheets.s.defaults,
                                  *sheets.openaiOnly);
                          } });
        for (const auto& [name, make] : shown) {
            // A fresh host for each sheet, at the size the panel gives a card, so nothing left by
            // one sheet can change the measurements of the next.
            Host host(SettingsView::cardSize, theme);
            auto* sheet = make();
            const QString shot = QStringLiteral("%1-sheet-%2-%3")
                                     .arg(language, signedIn ? QStringLiteral("failing") : QStringLiteral("new"), name);
            // The sheet is put in its window before the wait, so that it is already open when the
            // failures arrive and has to make room for them as it would for a user.
            QVERIFY(host.place(sheet));
            // Runs the event loop until the clients are quiet, for at most 20 seconds. The macro
            // leaves the function when the time runs out, so a sheet that is still changing is not
            // measured.
            QTRY_VERIFY_WITH_TIMEOUT(sheets.settled(), 20000);
            // Widgets dropped with deleteLater() stay in the tree until this event is delivered,
            // and would be measured along with the rows that replaced them. It comes before the
            // layout requests because removing a widget can ask for a new layout.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Adds its own findings to the list under the picture's name; the loop below adds
            // those of sheetProblems() with the same name in front.
            host.check(shot, problems);
            for (const QString& problem : sheetProblems(&host.window))
                problems << shot + QStringLiteral(": ") + problem;
            // The whole card, scrolled or not, in one picture.
            if (auto* scroll = sheet->findChild<QScrollArea*>(); scroll && scroll->widget())
                pictures::save(scroll->widget()->grab(), artifactDir() + QStringLiteral("/fit-%1-whole.png").arg(shot));
        }
        // The console script of the chat cards' sign-in shows on two lines at
        // most, by design: a click copies it whole.
        problems.removeIf(
            [](const QString& problem) { return problem.contains(QLatin1String("\"ChatCopyableCommandText\" cut")); });
        // More than one check can report the same thing in the same words. Only equal texts are
        // merged, so findings that name different sheets stay apart.
        problems.removeDuplicates();
        // Compared once, after all the sheets, so a single run lists everything that does not fit
        // in this language and state instead of stopping at the first sheet.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// Gives the program a QApplication, which the widgets need. The moc include after it is required
// because the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(SettingsSheetsFitTest)
#include "tst_settings_sheets_fit.moc"

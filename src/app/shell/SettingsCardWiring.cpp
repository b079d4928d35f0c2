#include "app/shell/SettingsCardWiring.h"

#include "ai/ClaudeDelegateManager.h"
#include "ai/views/AICards.h"
#include "analytics/AnalyticsCollector.h"
#include "app/shell/CalendarAccessWiring.h"
#include "app/window/DrawerWindow.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/HiddenItemsCardView.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "chat/views/DiscordCardView.h"
#include "chat/views/SlackCardView.h"
#include "hotkeys/HotKeyManager.h"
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
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/IntegrationsCardView.h"
#include "settings/SettingsAutostartCard.h"
#include "settings/SettingsButtonHintsCard.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsClockCard.h"
#include "settings/SettingsNotificationsCard.h"
#include "settings/SettingsShortcutsCard.h"
#include "settings/SettingsStorageCard.h"
#include "settings/SettingsUpdatesCard.h"
#include "settings/SettingsView.h"
#include "settings/SyncSettingsDialog.h"
#include "settings/SyncStatusCard.h"
#include "settings/WebDavServerForm.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/SyncFolderSetting.h"
#include "updates/UpdateChecker.h"

#include <QCoreApplication>
#include <QDesktopServices>

void installSettingsCardViews(SettingsCardRegistry& registry)
{
    registry.setCard(SettingsCard::appearance,
        [](const SettingsCardContext& context) { return makeAppearanceCard(context, DrawerWindow::glassPossible()); });
    registry.setCard(SettingsCard::updates,
        [](const SettingsCardContext& context) { return makeUpdatesCard(context, UpdateChecker::shared()); });
    registry.setCard(SettingsCard::storage, [](const SettingsCardContext& context) {
        auto* sync = new SyncStatusCard(context.theme);
        sync->setSyncSettingsOpener([sync] { openSyncSettings(sync, Defaults::standard(), KeychainStore::shared()); });
        StorageCardView::Dependencies d;
        d.taskManager = &TaskManager::shared();
        d.syncStatusCard = sync;
        d.resyncAllToCloud = [] { CloudSyncBridge::shared().resyncAllToCloud(); };
        return new StorageCardView(context, d);
    });
    registry.setCard(SettingsCard::autostart, &makeAutostartCard);
    registry.setCard(SettingsCard::clockSettings,
        [](const SettingsCardContext& context) { return new ClockSettingsCardView(context); });
    registry.setCard(SettingsCard::notifications,
        [](const SettingsCardContext& context) { return new NotificationsCardView(context); });
    registry.setCard(
        SettingsCard::buttonHints, [](const SettingsCardContext& context) { return new ButtonHintsCardView(context); });
    registry.setCard(SettingsCard::shortcuts,
        [](const SettingsCardContext& context) { return new ShortcutsCardView(context, HotKeyManager::shared()); });
    registry.setCard(SettingsCard::hiddenItems, [](const SettingsCardContext& context) -> QWidget* {
        return new HiddenItemsCardView([context](bool on) { context.setShowing(on); }, context.size.width(),
            context.size.height(), context.theme, HiddenEventsStore::shared());
    });
    registry.setCard(SettingsCard::calendarSync, [](const SettingsCardContext& context) {
        return makeCalendarSyncPage(context.theme, context.defaults, [context] { context.setShowing(false); });
    });
    registry.setCard(SettingsCard::jira, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        JiraManager::shared().setUsageRecorder(track);
        JiraCardView::Dependencies d;
        d.jira = &JiraManager::shared();
        d.taskManager = &TaskManager::shared();
        d.clock = &Clock::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new JiraCardView(d);
    });
    registry.setCard(SettingsCard::asana, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        AsanaManager::shared().setUsageRecorder(track);
        AsanaCardView::Dependencies d;
        d.asana = &AsanaManager::shared();
        d.taskManager = &TaskManager::shared();
        d.clock = &Clock::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new AsanaCardView(d);
    });
    registry.setCard(SettingsCard::todoist, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        TodoistManager::shared().setUsageRecorder(track);
        TodoistCardView::Dependencies d;
        d.todoist = &TodoistManager::shared();
        d.taskManager = &TaskManager::shared();
        d.clock = &Clock::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new TodoistCardView(d);
    });
    registry.setCard(SettingsCard::trello, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        TrelloManager::shared().setUsageRecorder(track);
        TrelloCardView::Dependencies d;
        d.trello = &TrelloManager::shared();
        d.taskManager = &TaskManager::shared();
        d.clock = &Clock::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new TrelloCardView(d);
    });
    registry.setCard(SettingsCard::notion, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        NotionCalendarManager::shared().setUsageRecorder(track);
        NotionCardView::Dependencies d;
        d.notion = &NotionCalendarManager::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new NotionCardView(d);
    });
    registry.setCard(SettingsCard::codeReview, [](const SettingsCardContext& context) {
        const auto track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        GitHubManager::shared().setUsageRecorder(track);
        GitLabManager::shared().setUsageRecorder(track);
        CodeReviewCardView::Dependencies d;
        d.github = &GitHubManager::shared();
        d.gitlab = &GitLabManager::shared();
        d.taskManager = &TaskManager::shared();
        d.clock = &Clock::shared();
        d.theme = context.theme;
        d.size = context.size;
        d.setShowing = [context](bool on) { context.setShowing(on); };
        d.recordUsage = track;
        return new CodeReviewCardView(d);
    });
    const auto chatContext = [](const SettingsCardContext& context) {
        ChatCardView::Context c;
        c.defaults = context.defaults;
        c.theme = context.theme;
        c.size = context.size;
        c.setShowing = [context](bool on) { context.setShowing(on); };
        c.recordUsage = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        return c;
    };
    registry.setCard(SettingsCard::slack, [chatContext](const SettingsCardContext& context) {
        return new SlackCardView(SlackManager::shared(), chatContext(context));
    });
    registry.setCard(SettingsCard::discord, [chatContext](const SettingsCardContext& context) {
        return new DiscordCardView(DiscordManager::shared(), chatContext(context));
    });
    const auto aiContext = [](const SettingsCardContext& context) {
        return AICardContext { context.theme, context.size, [context](bool on) { context.setShowing(on); } };
    };
    registry.setCard(SettingsCard::aiDelegation, [aiContext](const SettingsCardContext& context) {
        return new AIDelegationCardView(aiContext(context), *context.defaults, ClaudeDelegateManager::shared());
    });
    registry.setCard(SettingsCard::claudeCode, [aiContext](const SettingsCardContext& context) {
        ClaudeCodeCardView::Dependencies d;
        d.defaults = context.defaults;
        d.manager = &ClaudeDelegateManager::shared();
        d.keychain = &KeychainStore::shared();
        d.server = &QuorentLocalServer::shared();
        d.connectors = &MCPConnectorManager::shared();
        d.scriptPath = QuorentLocalServer::mcpBundlePath();
        d.track = [](const QString& event, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(event, properties);
        };
        return new ClaudeCodeCardView(aiContext(context), d);
    });
    registry.setCard(SettingsCard::chatGPT, [aiContext](const SettingsCardContext& context) {
        return new ChatGPTCardView(aiContext(context), ClaudeDelegateManager::shared(), KeychainStore::shared());
    });
    // Lists only the integrations whose cards are set up above.
    registry.setCard(SettingsCard::integrations, [&registry](const SettingsCardContext& context) {
        return new IntegrationsCardView(context, [&registry](SettingsCard card) { return registry.hasCard(card); });
    });
}

SyncSettingsDialog* openSyncSettings(QWidget* over, Defaults& defaults, KeychainStore& keychain)
{
    auto* dialog = new SyncSettingsDialog(defaults, AppTheme::current(), over ? over->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new WebDavServerForm(defaults, keychain);
    dialog->setServerForm(form);
    dialog->setSource(settings::syncBackend.read(defaults) == QLatin1String("webdav")
            ? SyncSettingsDialog::Source::server
            : SyncSettingsDialog::Source::folder);
    QObject::connect(dialog, &SyncSettingsDialog::sourceChosen, dialog, [&defaults](SyncSettingsDialog::Source source) {
        settings::syncBackend.write(defaults,
            source == SyncSettingsDialog::Source::server ? QStringLiteral("webdav") : QStringLiteral("folder"));
    });
    // The password lives in the keyring, which tells nobody of a change: the
    // running backend reads it again here. The launch made it under the engine.
    QObject::connect(form, &WebDavServerForm::credentialsSaved, dialog, [] {
        if (auto* setting = CloudSyncEngine::shared().findChild<SyncFolderSetting*>())
            setting->reload();
    });
    dialog->open();
    return dialog;
}

QWidget* makeSettingsPanel(const ShellContext& context, const PanelActions& actions)
{
    static const bool installed = [] {
        installSettingsCardViews(SettingsCardRegistry::shared());
        return true;
    }();
    Q_UNUSED(installed);

    SettingsView::Dependencies d;
    d.defaults = context.defaults;
    d.theme = context.theme;
    d.hiddenStore = &HiddenEventsStore::shared();
    d.services.recordUsage = context.recordUsage;
    d.services.isOptedIn = [] { return AnalyticsCollector::shared().isEnabled(); };
    d.services.setOptIn = [](bool on) { AnalyticsCollector::shared().setOptIn(on); };
    d.services.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The delegate's termination sequence follows the quit.
    d.services.quit = [] { QCoreApplication::quit(); };
    return new SettingsView(d, actions.close, actions.openCalendarSync);
}

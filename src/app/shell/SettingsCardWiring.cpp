#include "app/shell/SettingsCardWiring.h"

#include "analytics/AnalyticsCollector.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsUpdatesCard.h"
#include "settings/SettingsView.h"
#include "updates/UpdateChecker.h"

#include <QCoreApplication>
#include <QDesktopServices>

void installSettingsCardViews(SettingsCardRegistry& registry)
{
    registry.setCard(SettingsCard::appearance, &makeAppearanceCard);
    registry.setCard(SettingsCard::updates,
        [](const SettingsCardContext& context) { return makeUpdatesCard(context, UpdateChecker::shared()); });
    // The storage card's sync status goes in the placeholder's body once it exists.
    registry.setCard(
        SettingsCard::storage, [](const SettingsCardContext& context) { return makeSettingsPlaceholderCard(context); });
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

/*
 * Ties each card to its stored flag and its view name in one table, which the lookups here all
 * read. A row's position does two jobs: it is the index by which a card finds its row, and it is
 * the card's rank when several flags are on.
 */
#include "settings/panel/SettingsCard.h"

#include "platform/SettingsCatalog.h"

namespace settingscards {

namespace {

    struct Entry {
        SettingsCard card;
        // Points at the setting itself rather than holding a value, so each read sees what is
        // stored at that moment.
        const Setting<bool>* flag;
        const char* viewName;
    };

    // Rows must stand in the order of the enumeration, without gaps. A row out of place would give
    // its card another card's flag and name.
    const QList<Entry>& entries()
    {
        static const QList<Entry> list {
            { SettingsCard::appearance, &settings::showAppearanceCard, "AppearanceCardView" },
            { SettingsCard::autostart, &settings::showAutostartCard, "AutostartCardView" },
            { SettingsCard::buttonHints, &settings::showButtonHintsCard, "ButtonHintsCardView" },
            { SettingsCard::storage, &settings::showStorageCard, "StorageCardView" },
            { SettingsCard::calendarSync, &settings::showCalendarSyncCard, "CalendarSyncView" },
            { SettingsCard::clockSettings, &settings::showClockSettingsCard, "ClockSettingsCardView" },
            { SettingsCard::codeReview, &settings::showCodeReviewCard, "CodeReviewCardView" },
            { SettingsCard::jira, &settings::showJiraCard, "JiraCardView" },
            { SettingsCard::asana, &settings::showAsanaCard, "AsanaCardView" },
            { SettingsCard::trello, &settings::showTrelloCard, "TrelloCardView" },
            { SettingsCard::todoist, &settings::showTodoistCard, "TodoistCardView" },
            { SettingsCard::slack, &settings::showSlackCard, "SlackCardView" },
            { SettingsCard::discord, &settings::showDiscordCard, "DiscordCardView" },
            { SettingsCard::notion, &settings::showNotionCard, "NotionCardView" },
            { SettingsCard::aiDelegation, &settings::showAIDelegationCard, "AIDelegationCardView" },
            { SettingsCard::claudeCode, &settings::showClaudeCodeCard, "ClaudeCodeCardView" },
            { SettingsCard::chatGPT, &settings::showChatGPTCard, "ChatGPTCardView" },
            { SettingsCard::hiddenItems, &settings::showHiddenItemsCard, "HiddenItemsCardView" },
            { SettingsCard::shortcuts, &settings::showShortcutsCard, "ShortcutsCardView" },
            { SettingsCard::integrations, &settings::showIntegrationsCard, "IntegrationsCardView" },
            { SettingsCard::notifications, &settings::showNotificationsCard, "NotificationsCardView" },
            { SettingsCard::updates, &settings::showUpdatesCard, "UpdatesCardView" },
        };
        return list;
    }

    const Entry& entry(SettingsCard card)
    {
        // The enumeration lists the cards in the panel's order.
        return entries().at(int(card));
    }

} // namespace

const QList<SettingsCard>& order()
{
    // Built from the table on first use, so this order cannot drift from the one shownCard()
    // tests.
    static const QList<SettingsCard> cards = [] {
        QList<SettingsCard> list;
        for (const Entry& e : entries())
            list.append(e.card);
        return list;
    }();
    return cards;
}

const Setting<bool>& flag(SettingsCard card) { return *entry(card).flag; }

QString viewName(SettingsCard card) { return QString::fromLatin1(entry(card).viewName); }

std::optional<SettingsCard> shownCard(const Defaults& defaults)
{
    // The first flag that is on wins. With jira (row 7) and integrations (row 19) both on, jira is
    // returned; once jira's flag goes off, the same scan returns integrations.
    for (const Entry& e : entries()) {
        if (e.flag->read(defaults))
            return e.card;
    }
    return std::nullopt;
}

} // namespace settingscards

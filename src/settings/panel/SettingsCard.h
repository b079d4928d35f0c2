#pragma once

#include <QList>
#include <QString>
#include <optional>

class Defaults;
template <typename T> class Setting;

// The cards the settings panel can show in place of its list, in the order
// the panel tests their flags: the first card whose flag is on is shown.
// The cards an overview opens come before the overview, so closing one of
// them shows the overview again.
enum class SettingsCard {
    appearance,
    autostart,
    buttonHints,
    storage,
    calendarSync,
    clockSettings,
    codeReview,
    jira,
    asana,
    trello,
    todoist,
    slack,
    discord,
    notion,
    aiDelegation,
    claudeCode,
    chatGPT,
    hiddenItems,
    shortcuts,
    integrations,
    notifications,
    // The update checker's card comes last: nothing else opens from it.
    updates,
};

namespace settingscards {

// Every card, in the panel's order.
const QList<SettingsCard>& order();
// The stored flag that shows the card.
const Setting<bool>& flag(SettingsCard card);
// The card's view name, for object names and logs ("AppearanceCardView").
QString viewName(SettingsCard card);
// The card the stored flags select; nothing selects the list.
std::optional<SettingsCard> shownCard(const Defaults& defaults);

} // namespace settingscards

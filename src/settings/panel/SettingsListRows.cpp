/*
 * Holds the fixed rows of the settings list and carries out what a click on the list does. A click
 * goes to the panel model or to the opt-in callback first and to the usage recorder second; either
 * callback may be left empty.
 */
#include "settings/panel/SettingsListRows.h"

#include "settings/panel/SettingsPanelModel.h"

namespace settingslist {

// This order is for display only and need not follow the enumeration. Cards such as jira or slack
// have no row here.
const QList<QList<SettingsListRow>>& groups()
{
    static const QList<QList<SettingsListRow>> list {
        {
            { SettingsCard::clockSettings, QStringLiteral("clock"), QStringLiteral("clock") },
            { SettingsCard::notifications, QStringLiteral("bell"), QStringLiteral("notifications") },
            { SettingsCard::shortcuts, QStringLiteral("keyboard"), QStringLiteral("shortcuts") },
            { SettingsCard::autostart, QStringLiteral("infinity"), QStringLiteral("autostart") },
        },
        {
            { SettingsCard::appearance, QStringLiteral("paintpalette"), QStringLiteral("appearance") },
        },
        {
            { SettingsCard::storage, QStringLiteral("icloud"), QStringLiteral("storage") },
            { SettingsCard::hiddenItems, QStringLiteral("eye.slash"), QString() },
            { SettingsCard::buttonHints, QStringLiteral("lightbulb"), QStringLiteral("button_hints") },
        },
        {
            { SettingsCard::aiDelegation, QStringLiteral("sparkles"), QStringLiteral("ai_delegation") },
            { SettingsCard::claudeCode, QStringLiteral("terminal"), QStringLiteral("claude_code") },
            { SettingsCard::chatGPT, QStringLiteral("bubble.left.and.text.bubble.right"), QStringLiteral("chatgpt") },
        },
        {
            { SettingsCard::integrations, QStringLiteral("square.grid.2x2"), QStringLiteral("integrations") },
            { SettingsCard::updates, QStringLiteral("arrow.down.circle"), QStringLiteral("updates") },
        },
    };
    return list;
}

void open(SettingsPanelModel& panel, const SettingsListRow& row, const UsageRecorder& recordUsage)
{
    panel.setShowing(row.card, true);
    // Calling an empty std::function throws, hence the test. The hiddenItems row has an empty
    // section, so its card opens without an event.
    if (!row.section.isEmpty() && recordUsage)
        recordUsage(QStringLiteral("settings_opened"), { { QStringLiteral("section"), row.section } });
}

void changeOptIn(bool on, const std::function<void(bool)>& setOptIn, const UsageRecorder& recordUsage)
{
    if (setOptIn)
        setOptIn(on);
    // Only opting in is recorded; switching off stores the choice and sends nothing.
    if (on && recordUsage)
        recordUsage(QStringLiteral("analytics_opted_in"), {});
}

// The path is appended as it stands, so it must begin with a slash or it would run into the host
// name.
QUrl helpPage(const QString& path) { return QUrl(QStringLiteral("https://quorent.app") + path); }

} // namespace settingslist

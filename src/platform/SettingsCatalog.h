#pragma once

#include "platform/Setting.h"

#include <cmath>

// Every setting of the app, each declared once: key (as stored on disk),
// type, default and bounds. Stored collections, cloud key-value names and
// hot-key bindings are data, not settings: their stores own their keys.
namespace settings {

// Surrounding spaces are dropped, and blank text counts as unset.
inline QString trimmedOrUnset(QString value, const QString& fallback)
{
    value = value.trimmed();
    return value.isEmpty() ? fallback : value;
}

// --- Sync and the day ---

// Cloud sync is on unless the setting holds the bool false.
inline const Setting<bool> icloudEnabled { "icloudEnabled", true, { .reading = SettingReading::strict } };
// The folder the user's machines share for cloud sync (an absolute path);
// unset or blank: none, and cloud sync has no account.
inline const Setting<QString> syncFolderPath { "syncFolderPath", QString(), { .adjust = trimmedOrUnset } };
// What carries cloud sync: "folder" (the folder above) or "webdav" (the
// server below). Unset or another value: the folder when one is set.
inline const Setting<QString> syncBackend { "syncBackend", QString(), { .adjust = trimmedOrUnset } };
// The WebDAV collection the user's data lives under (https; plain http only
// to this machine), e.g. a Nextcloud ".../remote.php/dav/files/<user>/Quorent/".
// The app password is in the keyring, never here.
inline const Setting<QString> webDavServerUrl { "webDavServerUrl", QString(), { .adjust = trimmedOrUnset } };
inline const Setting<QString> webDavUserName { "webDavUserName", QString(), { .adjust = trimmedOrUnset } };
// Fast sync nudges between machines on the local network; off unless the
// setting holds the bool true.
inline const Setting<bool> localNetworkSyncEnabled { "localNetworkSyncEnabled", false,
    { .reading = SettingReading::strict } };
// A folder that instances on one machine share to find each other, in place
// of mDNS (which skips loopback); unset or blank: mDNS.
inline const Setting<QString> localPeerDiscoveryFolder { "localPeerDiscoveryFolder", QString(),
    { .adjust = trimmedOrUnset } };
// The local calendar folder: one sub-folder of .ics files per calendar (the
// vdir layout vdirsyncer, khal and todoman keep). Unset or blank: the
// "calendars" folder in the user's data folder.
inline const Setting<QString> localCalendarFolder { "localCalendarFolder", QString(), { .adjust = trimmedOrUnset } };
// The user's one-time consent to read the events, and the to-dos, of that folder.
inline const Setting<bool> localCalendarEventsAccess { "localCalendarEventsAccess", false,
    { .reading = SettingReading::strict } };
inline const Setting<bool> localCalendarRemindersAccess { "localCalendarRemindersAccess", false,
    { .reading = SettingReading::strict } };
// An .ics file of the local calendar folder larger than this is not read
// (and that is said): it bounds what one file holds in memory. Whole
// calendars exported as one file stay far below it; a read's cost is
// bounded by its own clock, whatever the files' sizes.
inline const Setting<qint64> localCalendarMaxFileBytes { "localCalendarMaxFileBytes", 64 * 1024 * 1024,
    { .minimum = 64 * 1024, .maximum = 64 * 1024 * 1024 } };
// The logical day starts this many minutes after midnight.
inline const Setting<qint64> dayStartMinutes { "dayStartMinutes", 0, { .minimum = 0, .maximum = 1439 } };

// The schedule drawer's display mode: "day", "list", "week" or "month";
// any other text reads as day.
inline const Setting<QString> scheduleViewMode { "scheduleViewMode", QStringLiteral("day") };

// --- Clock and focus hours ---

// Set at first launch from the locale's time format.
inline const Setting<bool> use24HourClock { "use24HourClock", false };
inline const Setting<bool> focusHoursEnabled { "focusHoursEnabled", false };
// Minutes after midnight of the calendar day.
inline const Setting<qint64> focusHoursStart { "focusHoursStart", 540 };
inline const Setting<qint64> focusHoursEnd { "focusHoursEnd", 1080 };

// --- The hour grid ---

// The first hour the grids show and the hour they end at (0...24). A pair that
// is not in order is read as 6 to 23 by the grids (gridsettings).
inline const Setting<qint64> timelineStartHour { "timelineStartHour", 6, { .minimum = 0, .maximum = 24 } };
inline const Setting<qint64> timelineEndHour { "timelineEndHour", 23, { .minimum = 0, .maximum = 24 } };
// Points per hour; a value that is no number reads as the default.
inline const Setting<double> timelineHourHeight { "timelineHourHeight", 64.0,
    { .minimum = 16.0, .maximum = 400.0, .adjust = [](double value, const double& fallback) {
         return std::isfinite(value) ? value : fallback;
     } } };

// --- Appearance ---

inline const Setting<QString> selectedTheme { "selectedTheme", QStringLiteral("System") };
// A stored 0 counts as unset: fully opaque.
inline const Setting<double> appOpacity { "appOpacity", 1.0,
    { .adjust = [](double value, const double& fallback) { return value == 0 ? fallback : value; } } };
inline const Setting<bool> showButtonHints { "showButtonHints", true };
// Stored beside the button hints; nothing reads it yet.
inline const Setting<bool> showCalendarEventHints { "showCalendarEventHints", true };
// Frosted glass behind the docked drawer where a compositor blends windows.
inline const Setting<bool> liquidGlassEnabled { "liquidGlassEnabled", true };
// The Custom theme's colours as "#RRGGBB"; mirrored to the cloud key-value
// store under the same keys.
inline const Setting<QString> customThemeBackground { "customTheme_background", QStringLiteral("#212124") };
inline const Setting<QString> customThemeCard { "customTheme_card", QStringLiteral("#323235") };
inline const Setting<QString> customThemeAccent { "customTheme_accent", QStringLiteral("#ED7525") };
inline const Setting<QString> customThemeForeground { "customTheme_foreground", QStringLiteral("#FFFFFF") };
inline const Setting<QString> customThemeSecondary { "customTheme_secondary", QStringLiteral("#8E8E93") };
// Raised at every change of a custom colour, so observers re-apply the theme.
inline const Setting<qint64> customThemeVersion { "customTheme_version", 0 };

// --- Status item ---

// "iconAndTimer", "timerOnly" or "iconBadge".
inline const Setting<QString> menuBarStyle { "menuBarStyle", QStringLiteral("iconAndTimer") };
// "countdown" or "stopwatch"; the status item and the task rows.
inline const Setting<QString> timerDisplayMode { "timerDisplayMode", QStringLiteral("countdown") };
// "taskColor", "timeBased" or "white".
inline const Setting<QString> menuBarFillColor { "menuBarFillColor", QStringLiteral("taskColor") };

// --- Block-end alerts and the floating timer ---

// The full-screen alert wins over the popup.
inline const Setting<bool> fullscreenAlertsEnabled { "fullscreenAlertsEnabled", false };
inline const Setting<bool> popupWindowEnabled { "popupWindowEnabled", false };
// Stored and mirrored; the app posts nothing to the desktop's notifications.
inline const Setting<bool> notificationsCenterEnabled { "notificationsCenterEnabled", true };
// On only when it holds the bool true.
inline const Setting<bool> floatingTimerEnabled { "floatingTimerEnabled", false,
    { .reading = SettingReading::strict } };

// --- The drawer ---

// "panel" (docked at the screen edge) or "window" (detached).
inline const Setting<QString> drawerPresentation { "drawerPresentation", QStringLiteral("panel") };
inline const Setting<bool> disableAutoClose { "disableAutoClose", false };
// How long a peek shows the drawer; 0 or less counts as unset.
inline const Setting<qint64> peekDurationSeconds { "peekDurationSeconds", 5,
    { .adjust = [](qint64 value, const qint64& fallback) { return value > 0 ? value : fallback; } } };
// Where the docked drawer was left; the origin counts only once saved.
inline const Setting<bool> drawerHasSavedOrigin { "drawerHasSavedOrigin2", false };
inline const Setting<double> drawerRightEdgeX { "drawerRightEdgeX", 0.0 };
inline const Setting<double> drawerOriginY { "drawerOriginY", 0.0 };
// Window frames as "x y width height"; empty until a window was placed.
inline const Setting<QString> detachedWindowFrame { "QuorentDetachedWindow", QString() };
inline const Setting<QString> floatingTimerFrame { "windowFrame QuorentFloatingTimer", QString() };

// --- Settings panel cards: which card the panel shows ---

inline const Setting<bool> showAppearanceCard { "settings_showAppearanceCard", false };
inline const Setting<bool> showAutostartCard { "showAutostartCard", false };
inline const Setting<bool> showButtonHintsCard { "showButtonHintsCard", false };
inline const Setting<bool> showStorageCard { "showStorageCard", false };
inline const Setting<bool> showCalendarSyncCard { "showCalendarSyncCard", false };
inline const Setting<bool> showNotificationsCard { "showNotificationsCard", false };
inline const Setting<bool> showClockSettingsCard { "showClockSettingsCard", false };
inline const Setting<bool> showIntegrationsCard { "showIntegrationsCard", false };
inline const Setting<bool> showShortcutsCard { "showShortcutsCard", false };
inline const Setting<bool> showNotionCard { "showNotionCard", false };
inline const Setting<bool> showHiddenItemsCard { "showHiddenItemsCard", false };
inline const Setting<bool> showSlackCard { "showSlackCard", false };
inline const Setting<bool> showJiraCard { "showJiraCard", false };
inline const Setting<bool> showAsanaCard { "showAsanaCard", false };
inline const Setting<bool> showTrelloCard { "showTrelloCard", false };
inline const Setting<bool> showTodoistCard { "showTodoistCard", false };
inline const Setting<bool> showCodeReviewCard { "showCodeReviewCard", false };
inline const Setting<bool> showDiscordCard { "showDiscordCard", false };
inline const Setting<bool> showClaudeCodeCard { "showClaudeCodeCard", false };
inline const Setting<bool> showChatGPTCard { "showChatGPTCard", false };
inline const Setting<bool> showAIDelegationCard { "showAIDelegationCard", false };
// The updates section's card.
inline const Setting<bool> showUpdatesCard { "showUpdatesCard", false };

// --- Start at login ---

// What the start-at-login switch last set; the autostart entry itself is
// the truth, and the card shows that.
inline const Setting<bool> autostartEnabled { "autostartEnabled", false };

// --- Language ---

// The raw value of the chosen language; "system" follows the desktop.
inline const Setting<QString> appLanguageChoice { "appLanguageChoice", QStringLiteral("system") };

// --- Integrations ---

// The local task API for coding agents.
inline const Setting<bool> claudeCodeEnabled { "claudeCodeEnabled", false };
// The local task API's port; a stored value outside 1 to 65535 gives the default.
inline qint64 portOrDefault(qint64 value, const qint64& fallback)
{
    return value >= 1 && value <= 65535 ? value : fallback;
}
inline const Setting<qint64> mcpServerPort { "mcpServerPort", 47821, { .adjust = portOrDefault } };
inline const Setting<bool> claudeDelegationEnabled { "claudeDelegationEnabled", false };
// The assistant a task is handed to when both can be reached: "chatgpt" means
// ChatGPT, any other text Claude.
inline const Setting<QString> preferredDelegationProvider { "preferredDelegationProvider", QStringLiteral("claude") };
// Tool paths the user chose for the claude and codex command-line agents;
// unset: searched for.
inline const Setting<QString> claudeCLIPath { "claudeCLIPath", QString(), { .adjust = trimmedOrUnset } };
inline const Setting<QString> codexCLIPath { "codexCLIPath", QString(), { .adjust = trimmedOrUnset } };
// The default delegation route: "cli", "api", "codex" or "openai"; any other
// text counts as unset.
inline const Setting<QString> claudeDelegationMode { "claudeDelegationMode", QString() };
// The model each streamed delegation asks for; blank gives the default. OpenAI's
// is the replacement its deprecations page names for gpt-4o, which it shuts
// down on 14 January 2027.
inline const Setting<QString> anthropicModel { "anthropicModel", QStringLiteral("claude-opus-4-6"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> openaiModel { "openaiModel", QStringLiteral("gpt-6-luna"), { .adjust = trimmedOrUnset } };
// The Calendly account of the last accepted token: its user and organization
// resources, name and address; unset when none.
inline const Setting<QString> calendlyUserUri { "calendly_user_uri", QString() };
inline const Setting<QString> calendlyUserName { "calendly_user_name", QString() };
inline const Setting<QString> calendlyUserEmail { "calendly_user_email", QString() };
inline const Setting<QString> calendlyOrgUri { "calendly_org_uri", QString() };
// The Asana user's name from the last accepted token, and the workspace whose
// tasks the Asana card lists; unset when none.
inline const Setting<QString> asanaDisplayName { "asana_display_name", QString() };
inline const Setting<QString> asanaSelectedWorkspace { "asana_selected_workspace", QString() };
// The Todoist and Trello users' names from the last accepted credentials;
// unset when none.
inline const Setting<QString> todoistDisplayName { "todoist_display_name", QString() };
inline const Setting<QString> trelloDisplayName { "trello_display_name", QString() };
// The Todoist projects and Trello boards whose items the cards list, arrays of
// ids (empty means all of them).
inline constexpr auto todoistSelectedProjectsKey = "todoist_selected_projects";
inline constexpr auto trelloSelectedBoardsKey = "trello_selected_boards";
// The GitHub and GitLab accounts of the last accepted tokens; unset when none.
// The GitLab domain is the site's host as the user typed it, without "https://".
inline const Setting<QString> githubLogin { "github_login", QString() };
inline const Setting<QString> githubName { "github_name", QString() };
inline const Setting<QString> gitlabDomain { "gitlab_domain", QString() };
inline const Setting<QString> gitlabUsername { "gitlab_username", QString() };
inline const Setting<QString> gitlabDisplayName { "gitlab_display_name", QString() };
// The Jira account of the last accepted token: the site's name as typed
// (without ".atlassian.net"), the e-mail address and the account's name; unset
// when none.
inline const Setting<QString> jiraDomain { "jira_domain", QString() };
inline const Setting<QString> jiraEmail { "jira_email", QString() };
inline const Setting<QString> jiraDisplayName { "jira_display_name", QString() };
// The Jira project keys the issue search is limited to, an array of texts
// (empty means every project).
inline constexpr auto jiraSelectedProjectsKey = "jira_selected_projects";
// The chat integrations (Slack, Discord): the length of a task made from a
// command that names none (at least 1 minute), how often the chosen channels
// are polled (at least 15 seconds), whether a made task gets a thumbs-up, and
// whether questions are answered and "note:" replies taken into task notes.
// Values of another type read as the default, except the query and Slack
// notes switches, which take any value the settings API reads as a bool.
inline const Setting<qint64> slackDefaultDurationMinutes { "slackDefaultDurationMinutes", 15,
    { .reading = SettingReading::strict, .minimum = 1 } };
inline const Setting<bool> slackSendConfirmation { "slackSendConfirmation", true,
    { .reading = SettingReading::strict } };
inline const Setting<qint64> slackPollIntervalSeconds { "slackPollIntervalSeconds", 60,
    { .reading = SettingReading::strict, .minimum = 15 } };
inline const Setting<bool> slackQueryEnabled { "slackQueryEnabled", false, { .unreadable = false } };
inline const Setting<bool> slackNotesEnabled { "slackNotesEnabled", false, { .unreadable = false } };
inline const Setting<qint64> discordDefaultDurationMinutes { "discordDefaultDurationMinutes", 15,
    { .reading = SettingReading::strict, .minimum = 1 } };
inline const Setting<bool> discordSendConfirmation { "discordSendConfirmation", true,
    { .reading = SettingReading::strict } };
inline const Setting<qint64> discordPollIntervalSeconds { "discordPollIntervalSeconds", 60,
    { .reading = SettingReading::strict, .minimum = 15 } };
inline const Setting<bool> discordQueryEnabled { "discordQueryEnabled", false, { .unreadable = false } };
// On unless the setting holds the bool false.
inline const Setting<bool> discordNotesEnabled { "discordNotesEnabled", true, { .reading = SettingReading::strict } };
// The user chose to watch no channel (rather than every one).
inline const Setting<bool> slackMonitorNone { "slack_monitor_none", false };
inline const Setting<bool> discordMonitorNone { "discord_monitor_none", false };
// Column names of the Notion database; empty when not mapped.
inline const Setting<QString> notionDateProperty { "notionDateProperty", QString() };
inline const Setting<QString> notionDoneProperty { "notionDoneProperty", QString() };
// Where older versions kept the Notion token; read only to move it into the
// keyring, then removed.
inline const Setting<QString> notionLegacyToken { "notionToken", QString() };
// The chosen Notion database; empty when none.
inline const Setting<QString> notionDatabaseID { "notionDatabaseID", QString() };
// The Notion title column; "Name" while never stored. A stored empty text
// asks for the database's own title column to be chosen.
inline const Setting<QString> notionTitleProperty { "notionTitleProperty", QStringLiteral("Name") };

// --- Outside services' addresses ---

// Where each outside service is reached: scheme, host and an optional path
// prefix the client's paths go under. The defaults are the services' own
// hosts; tests point them at fakes on this machine. Only https is taken, and
// plain http only to this machine (serviceurl::checked refuses the rest).
inline const Setting<QString> googleAccountsBaseUrl { "serviceBaseUrl_googleAccounts",
    QStringLiteral("https://accounts.google.com"), { .adjust = trimmedOrUnset } };
inline const Setting<QString> googleOAuthBaseUrl { "serviceBaseUrl_googleOAuth",
    QStringLiteral("https://oauth2.googleapis.com"), { .adjust = trimmedOrUnset } };
inline const Setting<QString> googleUserInfoBaseUrl { "serviceBaseUrl_googleUserInfo",
    QStringLiteral("https://openidconnect.googleapis.com"), { .adjust = trimmedOrUnset } };
inline const Setting<QString> googleCalendarBaseUrl { "serviceBaseUrl_googleCalendar",
    QStringLiteral("https://www.googleapis.com"), { .adjust = trimmedOrUnset } };
// The Google OAuth client of the sign-in (a desktop client that accepts
// loopback redirects). An installed app cannot keep its client secret
// secret, so both are ordinary settings; unset: sign-in says it is not set up.
inline const Setting<QString> googleOAuthClientId { "googleOAuthClientId", QString(), { .adjust = trimmedOrUnset } };
inline const Setting<QString> googleOAuthClientSecret { "googleOAuthClientSecret", QString(),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> microsoftLoginBaseUrl { "serviceBaseUrl_microsoftLogin",
    QStringLiteral("https://login.microsoftonline.com"), { .adjust = trimmedOrUnset } };
inline const Setting<QString> microsoftGraphBaseUrl { "serviceBaseUrl_microsoftGraph",
    QStringLiteral("https://graph.microsoft.com"), { .adjust = trimmedOrUnset } };
// The application (client) id registered with the Microsoft identity
// platform for the "common" tenant; the sign-in is refused while unset.
inline const Setting<QString> microsoftClientId { "microsoftClientId", QString(), { .adjust = trimmedOrUnset } };
inline const Setting<QString> calendlyBaseUrl { "serviceBaseUrl_calendly", QStringLiteral("https://api.calendly.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> asanaBaseUrl { "serviceBaseUrl_asana", QStringLiteral("https://app.asana.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> githubBaseUrl { "serviceBaseUrl_github", QStringLiteral("https://api.github.com"),
    { .adjust = trimmedOrUnset } };
// The public GitLab site, used when the user names no site of their own.
inline const Setting<QString> gitlabPublicBaseUrl { "serviceBaseUrl_gitlabPublic", QStringLiteral("https://gitlab.com"),
    { .adjust = trimmedOrUnset } };
// Jira is the user's own site; when this is set it stands in for that site.
inline const Setting<QString> jiraSiteBaseUrl { "serviceBaseUrl_jiraSite", QString(), { .adjust = trimmedOrUnset } };
inline const Setting<QString> notionBaseUrl { "serviceBaseUrl_notion", QStringLiteral("https://api.notion.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> todoistBaseUrl { "serviceBaseUrl_todoist", QStringLiteral("https://api.todoist.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> trelloBaseUrl { "serviceBaseUrl_trello", QStringLiteral("https://api.trello.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> slackBaseUrl { "serviceBaseUrl_slack", QStringLiteral("https://slack.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> discordBaseUrl { "serviceBaseUrl_discord", QStringLiteral("https://discord.com"),
    { .adjust = trimmedOrUnset } };
inline const Setting<QString> anthropicBaseUrl { "serviceBaseUrl_anthropic",
    QStringLiteral("https://api.anthropic.com"), { .adjust = trimmedOrUnset } };
inline const Setting<QString> openaiBaseUrl { "serviceBaseUrl_openai", QStringLiteral("https://api.openai.com"),
    { .adjust = trimmedOrUnset } };

// --- Updates ---

// The release service's origin.
inline const Setting<QString> updateCheckerApiBase { "updateChecker_apiBase",
    QStringLiteral("https://updates.quorent.app"), { .adjust = trimmedOrUnset } };
// Standard base64 of the 32-byte Ed25519 key that signs release records.
inline const Setting<QString> updateCheckerPublicKey { "updateChecker_publicKey",
    QStringLiteral("AM0vAoC5JgBKjljityNBSHmi32u7ApL36BgJVRnpvjE="), { .adjust = trimmedOrUnset } };
// The release the user answered "Later" to; unset until then.
inline const Setting<QString> updateCheckerDismissedVersion { "updateChecker_dismissedVersion", QString() };

// --- Usage data ---

// Collection is on while unset; a stored value is read as a bool, and one
// that has no bool reading counts as off.
inline const Setting<bool> analyticsOptIn { "analyticsOptIn", true, { .unreadable = false } };
inline const Setting<bool> analyticsConsentShown { "analyticsConsentShown", false };
// Lower-case UUID text, written once.
inline const Setting<QString> analyticsInstallId { "analyticsInstallId", QString() };
// Where events go (nothing is sent while empty) and the token sent with them.
inline const Setting<QString> analyticsApiBase { "analyticsApiBase", QString() };
inline const Setting<QString> analyticsAppToken { "analyticsAppToken", QString() };
// Hours a day the analytics count as meeting the goal (the goal row keeps it
// within 0.5...16; a stored 0 or less means no goal).
inline const Setting<double> dailyHourGoal { "dailyHourGoal", 4.0 };
// The analytics window in days: 7, 30 or 90 (any other value counts as 7).
inline const Setting<qint64> analyticsRangeDays { "analyticsRangeDays", 7 };

// --- Groups ---

// Every outside service's address setting.
inline const QList<const Setting<QString>*> serviceBaseUrls { &googleAccountsBaseUrl, &googleOAuthBaseUrl,
    &googleUserInfoBaseUrl, &googleCalendarBaseUrl, &microsoftLoginBaseUrl, &microsoftGraphBaseUrl, &calendlyBaseUrl,
    &asanaBaseUrl, &githubBaseUrl, &gitlabPublicBaseUrl, &jiraSiteBaseUrl, &notionBaseUrl, &todoistBaseUrl,
    &trelloBaseUrl, &slackBaseUrl, &discordBaseUrl, &anthropicBaseUrl, &openaiBaseUrl };

// The five custom colours in their fixed order.
inline const QList<const Setting<QString>*> customThemeColours { &customThemeBackground, &customThemeCard,
    &customThemeAccent, &customThemeForeground, &customThemeSecondary };
// The flags the settings panel shows its cards by; all closed when it opens.
inline const QList<const Setting<bool>*> settingsCards { &showAppearanceCard, &showAutostartCard, &showButtonHintsCard,
    &showStorageCard, &showCalendarSyncCard, &showNotificationsCard, &showClockSettingsCard, &showIntegrationsCard,
    &showShortcutsCard, &showNotionCard, &showHiddenItemsCard, &showSlackCard, &showJiraCard, &showAsanaCard,
    &showTrelloCard, &showTodoistCard, &showCodeReviewCard, &showDiscordCard, &showClaudeCodeCard, &showChatGPTCard,
    &showAIDelegationCard, &showUpdatesCard };

} // namespace settings

#pragma once

#include "app/shell/ShellViews.h"

class QWidget;
class SettingsCardRegistry;

// Plugs every settings card this build has into `registry`, one line each;
// cards not listed show a placeholder.
void installSettingsCardViews(SettingsCardRegistry& registry);

class Defaults;
class KeychainStore;
class SyncSettingsDialog;

// The sync settings (folder or WebDAV server) in a dialog over `over`;
// picking a section chooses the backend. Opened (not modal), deleted on close.
SyncSettingsDialog* openSyncSettings(QWidget* over, Defaults& defaults, KeychainStore& keychain);

// The drawer's settings panel over the app's shared stores.
QWidget* makeSettingsPanel(const ShellContext& context, const PanelActions& actions);

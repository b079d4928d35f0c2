#pragma once

#include "settings/SettingsCardHost.h"

class UpdateChecker;

// The updates section as a card of the settings panel.
QWidget* makeUpdatesCard(const SettingsCardContext& context, UpdateChecker& checker);

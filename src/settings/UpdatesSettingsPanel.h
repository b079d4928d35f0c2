#pragma once

#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class UpdateChecker;
class UpdatesSection;

// The settings panel of this build: its close control, the updates
// section and the sync status card. The full settings with their cards
// take its place later.
class UpdatesSettingsPanel : public QWidget {
    Q_OBJECT
public:
    UpdatesSettingsPanel(
        UpdateChecker& checker, const AppTheme& theme, std::function<void()> onClose, QWidget* parent = nullptr);

    UpdatesSection* updatesSection() const { return m_section; }

private:
    UpdatesSection* m_section = nullptr;
};

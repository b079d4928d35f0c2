#pragma once

#include "app/shell/ShellViews.h"

#include <QWidget>

// Stand-ins for views whose subsystems are not part of this build yet: the
// panel's symbol and the controls that leave it, so the shell stays usable.
QWidget* makePlaceholderPanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions);
QWidget* makePlaceholderDayView(const ShellContext& context);
QWidget* makePlaceholderFooterBar(const ShellContext& context, const FooterBarActions& actions);

#pragma once

#include "panes/templates/TemplateDrawerView.h"

class ShellViews;
struct ShellContext;

// The main drawer's day view and the bottom bar.
void installDrawerShellViews(ShellViews& views);

// The template drawer over the shared template store, for the shell's panel
// and the day view's Templates segment, each with its own close and apply.
TemplateDrawerView* makeTemplateDrawer(const ShellContext& context, TaskManager& tasks, std::function<void()> onClose,
    TemplateDrawerModel::ApplyHandler onApply);

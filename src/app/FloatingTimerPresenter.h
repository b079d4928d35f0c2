#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <functional>
#include <optional>

// The floating always-on-top timer of the running block, as the delegate
// drives it: every tick hands it the running block and whether the drawer
// is shown; it asks the delegate to open the drawer through a callback.
class FloatingTimerPresenter {
public:
    virtual ~FloatingTimerPresenter() = default;
    virtual void setOnOpenRequested(std::function<void()> onOpenRequested) = 0;
    virtual void update(const std::optional<Task>& runningTask, bool drawerVisible, const AppTheme& theme,
        std::optional<ColorScheme> colorScheme)
        = 0;
};

/*
 * Adapts the floating timer controller to the presenter interface, so a caller that knows only the
 * interface can drive it.
 */
#pragma once

#include "alerts/FloatingTimerController.h"
#include "app/FloatingTimerPresenter.h"

// The floating timer as the delegate drives it.
class FloatingTimerBridge : public FloatingTimerPresenter {
public:
    explicit FloatingTimerBridge(TaskManager& store, FloatingTimerController::Recorder recorder = {});

    void setOnOpenRequested(std::function<void()> onOpenRequested) override;
    void update(const std::optional<Task>& runningTask, bool drawerVisible, const AppTheme& theme,
        std::optional<ColorScheme> colorScheme) override;

    // Refers to a member, so the reference is valid only while this bridge lives.
    FloatingTimerController& controller() { return m_controller; }

private:
    FloatingTimerController m_controller;
};

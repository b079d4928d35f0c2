/*
 * Forwards each presenter call unchanged to the controller held by value, so the open callback and
 * the running block's updates reach the same object.
 */
#include "app/FloatingTimerBridge.h"

FloatingTimerBridge::FloatingTimerBridge(TaskManager& store, FloatingTimerController::Recorder recorder)
    : m_controller(store, std::move(recorder))
{
}

void FloatingTimerBridge::setOnOpenRequested(std::function<void()> onOpenRequested)
{
    m_controller.onOpenRequested = std::move(onOpenRequested);
}

void FloatingTimerBridge::update(const std::optional<Task>& runningTask, bool drawerVisible, const AppTheme& theme,
    std::optional<ColorScheme> colorScheme)
{
    m_controller.update(runningTask, drawerVisible, theme, colorScheme);
}

#pragma once

#include "alerts/AlertRescheduleOption.h"
#include "alerts/AlertWindowSupport.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

class BlockEndNotificationView;
class TaskManager;

// The popup block-end alert: a small frameless card in the middle of the
// primary screen, above other windows, that never takes the keyboard focus.
// 460 × 340, or 460 × 400 for a timer block; 440 high while the slot picker
// is open, always about its current centre. Dismissal hides it; its creator
// keeps or drops it.
class BlockEndNotificationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int baseWidth = 460;
    static constexpr int plainHeight = 340;
    static constexpr int timerHeight = 400;
    static constexpr int pickerHeight = 440;
    static constexpr auto windowRoleName = "quorent-block-end-popup";

    BlockEndNotificationWindow(TaskManager& store, const Task& task, const std::optional<Task>& nextTask,
        const AppTheme& appTheme, std::function<void(int)> onSnooze, std::function<void()> onComplete,
        std::function<void(const AlertRescheduleOption&)> onReschedule, QWidget* parent = nullptr);
    ~BlockEndNotificationWindow() override;

    QSize baseSize() const { return m_baseSize; }
    BlockEndNotificationView* view() const { return m_view; }

    // Shows the window above others without activating the app.
    void orderFront();
    // Hides the window (it is kept, not closed) and stops its countdown.
    void orderOut();
    // Grows for the picker or returns to the base size, about the current centre.
    void pickerVisibilityChanged(bool visible);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize m_baseSize;
    BlockEndNotificationView* m_view = nullptr;
    alertwindow::Drag m_drag;
};

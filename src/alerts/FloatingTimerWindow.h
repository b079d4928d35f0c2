#pragma once

#include "alerts/AlertWindowSupport.h"
#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>
#include <optional>

class FloatingTimerView;
class TaskManager;

// The floating timer's panel: a 286 × 58 frameless card above other windows
// and on every desktop that never takes the focus. It can be dragged by its
// background and remembers where it was put; the first time it sits 24
// points in from the top right corner of the primary screen's usable area.
class FloatingTimerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr auto windowRoleName = "quorent-floating-timer";

    FloatingTimerWindow(TaskManager& store, const AppTheme& theme, std::optional<ColorScheme> colorScheme,
        std::function<void()> onOpen, std::function<void()> onDismiss, QWidget* parent = nullptr);

    FloatingTimerView* view() const { return m_view; }
    void orderFront();
    void orderOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void placeInitially();
    void saveFrame();

    TaskManager& m_store;
    FloatingTimerView* m_view = nullptr;
    alertwindow::Drag m_drag;
};

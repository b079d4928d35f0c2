#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class MoveToSlotPicker;
class TaskManager;

// The dimmed layer over an alert that holds the "Move to" picker. A click on
// the dimmed area closes the picker only.
class AlertSlotPickerOverlay : public QWidget {
    Q_OBJECT
public:
    AlertSlotPickerOverlay(TaskManager& store, const Task& task, const AppTheme& appTheme,
        std::function<void(const QDateTime&)> onMove, std::function<void()> onDismiss, QWidget* parent = nullptr);

    MoveToSlotPicker* picker() const { return m_picker; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onDismiss;
    MoveToSlotPicker* m_picker = nullptr;
    bool m_pressed = false;
};

#pragma once

#include "alerts/BlockEndAlertContent.h"

// The popup alert's content: the card across the window's full width, centred
// vertically, with a ten-second dismiss countdown. It tells its window when
// the slot picker opens or closes, so the window can grow to hold it.
class BlockEndNotificationView : public BlockEndAlertContent {
    Q_OBJECT
public:
    static constexpr int countdownSeconds = 10;

    BlockEndNotificationView(TaskManager& store, const Task& task, const std::optional<Task>& nextTask,
        const AppTheme& appTheme, BlockEndAlertCallbacks callbacks,
        std::function<void(bool)> onPickerVisibilityChanged = {}, QWidget* parent = nullptr);

    // Without a compositor the window cannot be see-through: the whole
    // window is then the card, drawn without rounded corners or a shadow.
    void setOpaqueSurface(bool opaque);

protected:
    void pickerVisibilityChanged(bool visible) override;
    QRect cardGeometry() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(bool)> m_onPickerVisibilityChanged;
    bool m_opaque = false;
};

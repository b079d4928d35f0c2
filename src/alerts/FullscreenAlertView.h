#pragma once

#include "alerts/BlockEndAlertContent.h"

#include <QPixmap>

class QVariantAnimation;

// The full-screen alert's content: a dark backdrop over the whole screen and
// a 520-wide card in its middle that springs in; a thirty-second dismiss
// countdown; a click on the backdrop or Escape dismisses.
class FullscreenAlertView : public BlockEndAlertContent {
    Q_OBJECT
public:
    static constexpr int countdownSeconds = 30;
    static constexpr int cardWidth = 520;

    FullscreenAlertView(TaskManager& store, const Task& task, const std::optional<Task>& nextTask,
        const AppTheme& appTheme, BlockEndAlertCallbacks callbacks, QWidget* parent = nullptr);

    bool appeared() const { return m_appeared; }
    // What lies under the window, for a screen without a compositor: the
    // backdrop then darkens this picture instead of the live screen.
    void setBackdropPicture(const QPixmap& picture);

protected:
    void firstShown() override;
    QRect cardGeometry() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_appeared = false;
    bool m_backdropPressed = false;
    QPixmap m_backdropPicture;
    QVariantAnimation* m_entrance = nullptr;
};

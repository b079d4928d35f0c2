#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class FaceButton;
class ClockTimer;
class TaskManager;

// The floating timer's card: the running block's remaining time, its colour,
// title and time range, and a thin progress bar. It keeps its own one-second
// clock and redraws when the task list changes; hovering shows the open and
// hide buttons, and a double click opens the app.
class FloatingTimerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 286;
    static constexpr int cardHeight = 58;

    FloatingTimerView(TaskManager& store, const AppTheme& appTheme, std::function<void()> onOpen,
        std::function<void()> onDismiss, QWidget* parent = nullptr);

    // Values drawn now, from the card's own clock and the store.
    std::optional<Task> runningTask() const;
    qint64 remainingSeconds() const;
    double progress() const;
    QColor taskColor() const;
    QString remainingText() const;
    QString timeRangeText() const;

    QDateTime now() const { return m_now; }
    bool isHovering() const { return m_hovering; }
    FaceButton* openButton() const { return m_openButton; }
    FaceButton* hideButton() const { return m_hideButton; }

    // The card's own clock runs only while the card is up.
    void setClockRunning(bool running);
    bool isClockRunning() const;

    // "00:42:10": hours are not wrapped into days.
    static QString formatRemaining(qint64 seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setHovering(bool hovering);
    void clockTick();

    TaskManager& m_store;
    AppTheme m_theme;
    std::function<void()> m_onOpen;
    std::function<void()> m_onDismiss;
    QDateTime m_now;
    bool m_hovering = false;
    ClockTimer* m_clock = nullptr;
    FaceButton* m_openButton = nullptr;
    FaceButton* m_hideButton = nullptr;
};

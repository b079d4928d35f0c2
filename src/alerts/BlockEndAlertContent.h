#pragma once

#include "alerts/AlertRescheduleOption.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AlertEmojiBadge;
class FaceButton;
class AlertRescheduleChips;
class AlertSlotPickerOverlay;
class ClampedTextLabel;
class ClockTimer;
class QVBoxLayout;
class TaskManager;

// What an alert hands back to its creator. A missing callback removes its
// section; `onDismiss` always closes the alert.
struct BlockEndAlertCallbacks {
    std::function<void()> onDismiss;
    std::function<void(int)> onSnooze;
    std::function<void()> onComplete;
    std::function<void(const AlertRescheduleOption&)> onReschedule;
};

// The content both block-end alerts share: a card naming the ended block
// (with a timer block's summary), snooze chips, the next block, reschedule
// chips with the slot picker, "Complete", and "Dismiss" with its countdown.
// The content never changes a task: every choice goes to a callback, followed
// by the alert's dismissal. It only reads the store to see whether the task
// still exists.
class BlockEndAlertContent : public QWidget {
    Q_OBJECT
public:
    enum class Style { popup, fullscreen };

    int secondsRemaining() const { return m_secondsRemaining; }
    bool taskAvailable() const { return m_taskAvailable; }
    bool showSlotPicker() const { return m_showSlotPicker; }
    bool isCountingDown() const;

    const Task& task() const { return m_task; }
    const std::optional<Task>& nextTask() const { return m_nextTask; }
    const AppTheme& appTheme() const { return m_theme; }

    // Whether a task with the alert task's id is still stored; closes an open
    // picker when it is not.
    void refreshTaskAvailability();
    // Once a second: paused while the picker is open; at zero it dismisses.
    void countdownTick();
    void setSlotPickerVisible(bool visible);
    // Stops the countdown for good (the alert was replaced or closed).
    void stopCountdown();

    // The parts, for the window that hosts the content and for tests.
    QWidget* card() const { return m_card; }
    AlertSlotPickerOverlay* slotPickerOverlay() const { return m_overlay; }
    ClampedTextLabel* headerLabel() const { return m_headerLabel; }
    ClampedTextLabel* titleLabel() const { return m_titleLabel; }
    ClampedTextLabel* summaryLabel() const { return m_summaryLabel; }
    QList<FaceButton*> snoozeChips() const { return m_snoozeChips; }
    QWidget* upNextSection() const { return m_upNext; }
    AlertRescheduleChips* rescheduleChips() const { return m_rescheduleChips; }
    FaceButton* completeButton() const { return m_completeButton; }
    FaceButton* dismissButton() const { return m_dismissButton; }
    FaceButton* startNextButton() const { return m_startNextButton; }
    AlertEmojiBadge* taskBadge() const { return m_taskBadge; }

protected:
    BlockEndAlertContent(Style style, TaskManager& store, const Task& task, const std::optional<Task>& nextTask,
        const AppTheme& appTheme, BlockEndAlertCallbacks callbacks, int countdownSeconds, QWidget* parent);

    // Told when the picker opens or closes.
    virtual void pickerVisibilityChanged(bool visible) { Q_UNUSED(visible); }
    virtual void firstShown() { }
    // Where the card goes inside the content.
    virtual QRect cardGeometry() const = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void dismiss();
    Style style() const { return m_style; }
    int cardHeightFor(int width) const;

private:
    void buildCard();
    void addHeader(QVBoxLayout* column);
    void addSnoozeRow(QVBoxLayout* column);
    void addUpNext(QVBoxLayout* column);
    void addRescheduleRow(QVBoxLayout* column);
    void addButtons(QVBoxLayout* column);
    void refresh();

    Style m_style;
    TaskManager& m_store;
    Task m_task;
    std::optional<Task> m_nextTask;
    AppTheme m_theme;
    BlockEndAlertCallbacks m_callbacks;

    int m_secondsRemaining;
    bool m_taskAvailable = true;
    bool m_showSlotPicker = false;
    bool m_shownOnce = false;
    ClockTimer* m_countdown = nullptr;

    QWidget* m_card = nullptr;
    AlertSlotPickerOverlay* m_overlay = nullptr;
    AlertEmojiBadge* m_taskBadge = nullptr;
    ClampedTextLabel* m_headerLabel = nullptr;
    ClampedTextLabel* m_titleLabel = nullptr;
    ClampedTextLabel* m_summaryLabel = nullptr;
    QList<FaceButton*> m_snoozeChips;
    QWidget* m_upNext = nullptr;
    AlertRescheduleChips* m_rescheduleChips = nullptr;
    FaceButton* m_completeButton = nullptr;
    FaceButton* m_dismissButton = nullptr;
    FaceButton* m_startNextButton = nullptr;
};

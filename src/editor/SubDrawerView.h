#pragma once

#include "editor/SubDrawerModel.h"
#include "model/Task.h"
#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class FaceButton;
class ClampedTextLabel;
class DaySlotPicker;
class EmojiColorSelector;
class MoveToSlotPicker;
class QLabel;
class QLineEdit;
class QScrollArea;
class TaskManager;

// The task editor panel: the drawer panel that creates a task ("New
// Task") or edits one ("Edit Task"). Mode, title, emoji and colour,
// duration, then either the timer card or the day and slot picker, the
// details column, and the row with delete, move to and the main button.
// Every edit stays in the panel's model until a save, delete or move;
// closing the panel drops it.
class SubDrawerView : public QWidget {
    Q_OBJECT
public:
    // Builds the scrolling details column (notes, due date, repeat rule,
    // checklist, attachments) over the editor's model. Without one the
    // column stays empty.
    using DetailsAreaFactory = std::function<QWidget*(SubDrawerModel& model, const AppTheme& theme)>;

    struct Dependencies {
        TaskManager* store = nullptr;
        AppTheme theme;
        // The task being edited, as it was when the panel opened; none for a new task.
        std::optional<Task> task;
        // Closes the panel; called on the next turn of the event loop, so the
        // panel is never taken down inside one of its own handlers.
        std::function<void()> onClose;
        SubDrawerModel::UsageRecorder recordUsage;
        DetailsAreaFactory detailsArea;
    };

    explicit SubDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~SubDrawerView() override;

    SubDrawerModel& model() const { return *m_model; }
    const AppTheme& theme() const { return m_theme; }

    // The parts, for the shell and for tests.
    QLabel* headerTitle() const { return m_headerTitle; }
    FaceButton* closeButton() const { return m_closeButton; }
    FaceButton* scheduleSegment() const { return m_scheduleSegment; }
    FaceButton* timerSegment() const { return m_timerSegment; }
    QLineEdit* titleField() const { return m_titleField; }
    QWidget* lastTimeTookRow() const { return m_lastTimeRow; }
    QString lastTimeTookText() const;
    EmojiColorSelector* emojiColorSelector() const { return m_selector; }
    QList<FaceButton*> durationChips() const { return m_chips; }
    QWidget* timerCard() const { return m_timerCard; }
    QString timerCardText() const;
    DaySlotPicker* slotPicker() const { return m_slotPicker; }
    QScrollArea* detailsScrollArea() const { return m_detailsArea; }
    // The fields between the header and the action row; they scroll when
    // the drawer is too short for them.
    QScrollArea* formScrollArea() const { return m_formArea; }
    QWidget* detailsArea() const { return m_details; }
    // The trash button; null for a new task.
    FaceButton* deleteButton() const { return m_deleteButton; }
    // Null unless the edited task has a start time.
    FaceButton* moveToButton() const { return m_moveToButton; }
    FaceButton* mainButton() const { return m_mainButton; }
    // The open move-to card, else null.
    MoveToSlotPicker* moveToPicker() const;
    // What the move-to button does.
    void openMoveTo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // Draws the duration chips for the chosen one, in the largest face that
    // lets the whole row fit the panel (long languages give up padding, then size).
    void refreshDurationChips();
    QWidget* buildHeader();
    QWidget* buildModeSwitch();
    QWidget* buildTitleRow();
    QWidget* buildLastTimeRow();
    QWidget* buildDurationRow();
    QWidget* buildTimerCard();
    QWidget* buildActionRow();
    // The details' least height: none while the fields fit, a usable one
    // once the fields scroll anyway.
    void fitDetailsToForm();

    AppTheme m_theme;
    SubDrawerModel* m_model = nullptr;

    QLabel* m_headerTitle = nullptr;
    FaceButton* m_closeButton = nullptr;
    FaceButton* m_scheduleSegment = nullptr;
    FaceButton* m_timerSegment = nullptr;
    QLineEdit* m_titleField = nullptr;
    QWidget* m_lastTimeRow = nullptr;
    ClampedTextLabel* m_lastTimeLabel = nullptr;
    EmojiColorSelector* m_selector = nullptr;
    QList<FaceButton*> m_chips;
    QWidget* m_chipRow = nullptr;
    FaceButton* m_chipPlus = nullptr;
    QWidget* m_timerCard = nullptr;
    ClampedTextLabel* m_timerText = nullptr;
    DaySlotPicker* m_slotPicker = nullptr;
    QScrollArea* m_detailsArea = nullptr;
    QWidget* m_form = nullptr;
    QScrollArea* m_formArea = nullptr;
    QWidget* m_details = nullptr;
    FaceButton* m_deleteButton = nullptr;
    FaceButton* m_moveToButton = nullptr;
    FaceButton* m_mainButton = nullptr;
    QPointer<Popover> m_moveToPopover;
};

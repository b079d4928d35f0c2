#pragma once

#include "drawer/TaskRowButtons.h"
#include "drawer/TaskRowLogic.h"
#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class EmojiDisc;
class Pill;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class RunningTimerStrip;
class SelectionIndicator;
template <typename T> class Setting;

// The task row: the card of one task on the day timeline. Emoji on its
// colour, title, length, start and end chips, state (done, timer block,
// running, past), its list, and the four icon buttons (notes, transcript,
// AI delegation, more options; see TaskRowButtons). A click opens the task,
// or selects it in edit mode; in edit mode it is dragged onto another row
// to swap their times. The row changes nothing itself: it calls its
// callbacks and opens popovers whose content belongs to the menu or to
// other features. It reads the time from the environment's clock, which it
// needs.
class TaskRow : public QWidget {
    Q_OBJECT
public:
    using Callbacks = TaskRowCallbacks;
    using Button = TaskRowButtons::Button;
    using PopoverKind = TaskRowButtons::PopoverKind;

    // What the timeline does with a task dragged over this row in edit mode.
    struct DropHandlers {
        std::function<void()> entered;
        std::function<void()> left;
        // Whether the drop was taken.
        std::function<bool(const Task& dropped)> dropped;
    };

    TaskRow(const Task& task, const AppTheme& theme, bool isEditMode, bool isSelected, Callbacks callbacks,
        const TimelineEnvironment& env, QWidget* parent = nullptr);
    ~TaskRow() override;

    // A fresh copy of the task; hover, popovers and the clock stay.
    void setTask(const Task& task);
    const Task& task() const { return m_task; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isEditMode() const { return m_editMode; }

    // Against the clock, now.
    taskrow::DisplayState displayState() const;
    // The time of the last tick (or of the row's making).
    QDateTime now() const { return m_now; }

    // The icon buttons, their hints and the popover they open.
    TaskRowButtons* buttons() const { return m_buttons; }

    taskrow::TimeTexts shownTimeTexts() const;
    QString shownLengthText() const;
    bool showsDoneBadge() const;
    bool showsTimerBadge() const;
    // The list chip's name, empty when no chip shows.
    QString shownListName() const;
    // Null when no strip shows.
    RunningTimerStrip* timerStrip() const;
    qreal rowOpacity() const;
    QColor discColor() const;

    void setDropHandlers(DropHandlers handlers);
    void setDropHighlighted(bool highlighted);
    bool isDropHighlighted() const { return m_dropHighlighted; }

    // At least as tall as the wrapped title needs at the row's width, so a
    // host that ignores height-for-width still shows every line.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void refreshContent();
    void refreshTime();
    void refreshListChip();
    void settingChanged(const QString& key);
    // The setting, or its default for a row built without a settings store.
    bool setting(const Setting<bool>& flag) const;
    QString timerDisplayMode() const;
    void startDrag();

    Task m_task;
    AppTheme m_theme;
    bool m_editMode;
    bool m_selected;
    Callbacks m_callbacks;
    TimelineEnvironment m_env;
    QDateTime m_now;
    std::optional<taskrow::DisplayState> m_shownState;

    TaskRowButtons* m_buttons = nullptr;

    SelectionIndicator* m_indicator = nullptr;
    EmojiDisc* m_disc = nullptr;
    QLabel* m_title = nullptr;
    Pill* m_timerBadge = nullptr;
    QLabel* m_length = nullptr;
    Pill* m_doneBadge = nullptr;
    Pill* m_listChip = nullptr;
    Pill* m_startChip = nullptr;
    Pill* m_endChip = nullptr;
    RunningTimerStrip* m_strip = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;

    qreal m_selection = 0;
    QVariantAnimation* m_selectionAnimation = nullptr;

    DropHandlers m_drop;
    bool m_dropHighlighted = false;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
    // The width the row was last given; 0 before its first layout.
    int m_laidOutWidth = 0;
};

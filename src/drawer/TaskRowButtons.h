#pragma once

#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class IconButton;
class QBoxLayout;
class SmartTooltipWrapper;

// What a task row's controls ask for; the row changes nothing itself.
struct TaskRowCallbacks {
    std::function<void()> onTap;
    std::function<void()> onSelect;
    std::function<void()> onComplete;
    std::function<void()> onDelete;
    std::function<void(int minutes)> onSnooze;
    std::function<void()> onNotes;
    std::function<void()> onMoveToTomorrow;
    std::function<void(int minutes)> onAddTime;
    std::function<void()> onFinishEarly;
    std::function<void(const std::optional<QUuid>& listID)> onAssignList;
};

// The four icon buttons at the end of a task row (notes, transcript, AI
// delegation, more options), their hint bubbles and the popover one of them
// opens: the row's actions menu or another feature's panel. The faces follow
// the task (notes and transcript light up when present) and the settings.
class TaskRowButtons : public QObject {
    Q_OBJECT
public:
    enum class Button { notes, transcript, claude, ellipsis };
    enum class PopoverKind { none, actions, transcript, claude };

    // The buttons go into `layout`, children of `row`; `callbacks` must
    // outlive this object (the row owns both).
    TaskRowButtons(const Task& task, const AppTheme& theme, const TimelineEnvironment& env,
        const TaskRowCallbacks& callbacks, QWidget* row, QBoxLayout* layout);
    ~TaskRowButtons() override;

    void setTask(const Task& task);

    IconButton* button(Button which) const;
    SmartTooltipWrapper* hint(Button which) const;
    bool isHovering(Button which) const { return m_hovering[size_t(which)]; }
    // What a click on the button does: opens its popover, or closes it when open.
    void togglePopover(PopoverKind kind);
    PopoverKind openPopoverKind() const { return m_popover ? m_popoverKind : PopoverKind::none; }
    Popover* popover() const { return m_popover; }

private:
    void refresh();
    void refreshHint(Button which);
    void settingChanged(const QString& key);
    bool showsHints() const;
    bool delegationEnabled() const;
    void closePopover();
    QWidget* popoverContent(PopoverKind kind);
    void rebuildOpenMenu();
    std::function<void()> closingFirst(std::function<void()> callback);

    Task m_task;
    AppTheme m_theme;
    TimelineEnvironment m_env;
    const TaskRowCallbacks& m_callbacks;
    std::array<bool, 4> m_hovering {};
    std::array<IconButton*, 4> m_buttons {};
    std::array<SmartTooltipWrapper*, 4> m_hints {};
    QPointer<Popover> m_popover;
    PopoverKind m_popoverKind = PopoverKind::none;
};

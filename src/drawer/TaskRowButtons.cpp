#include "drawer/TaskRowButtons.h"

#include "drawer/RowPanels.h"
#include "drawer/RowParts.h"
#include "drawer/TaskActionsMenu.h"
#include "drawer/TaskRowLogic.h"
#include "model/TaskListManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/Popover.h"
#include "ui/SmartTooltipWrapper.h"

#include <QBoxLayout>

namespace {

constexpr std::array<TaskRowButtons::Button, 4> allButtons { TaskRowButtons::Button::notes,
    TaskRowButtons::Button::transcript, TaskRowButtons::Button::claude, TaskRowButtons::Button::ellipsis };

size_t indexOf(TaskRowButtons::Button b) { return size_t(b); }

TaskRowButtons::Button buttonFor(TaskRowButtons::PopoverKind kind)
{
    switch (kind) {
    case TaskRowButtons::PopoverKind::transcript:
        return TaskRowButtons::Button::transcript;
    case TaskRowButtons::PopoverKind::claude:
        return TaskRowButtons::Button::claude;
    default:
        return TaskRowButtons::Button::ellipsis;
    }
}

} // namespace

TaskRowButtons::TaskRowButtons(const Task& task, const AppTheme& theme, const TimelineEnvironment& env,
    const TaskRowCallbacks& callbacks, QWidget* row, QBoxLayout* layout)
    : QObject(row)
    , m_task(task)
    , m_theme(theme)
    , m_env(env)
    , m_callbacks(callbacks)
{
    for (Button b : allButtons) {
        auto* button = new IconButton(row);
        m_buttons[indexOf(b)] = button;
        m_hints[indexOf(b)]
            = m_env.defaults ? new SmartTooltipWrapper(button, QString(), HintEdge::top, *m_env.defaults) : nullptr;
        connect(button, &IconButton::hoverChanged, this, [this, b](bool hovered) {
            m_hovering[indexOf(b)] = hovered;
            refreshHint(b);
        });
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    connect(button(Button::notes), &QAbstractButton::clicked, this, [this] {
        const auto callback = m_callbacks.onNotes;
        if (callback)
            callback();
    });
    connect(button(Button::transcript), &QAbstractButton::clicked, this,
        [this] { togglePopover(PopoverKind::transcript); });
    connect(button(Button::claude), &QAbstractButton::clicked, this, [this] { togglePopover(PopoverKind::claude); });
    connect(button(Button::ellipsis), &QAbstractButton::clicked, this, [this] { togglePopover(PopoverKind::actions); });
    if (m_env.panels && m_env.panels->delegateFace)
        button(Button::claude)->setFace(m_env.panels->delegateFace(m_task.id, m_theme));

    if (m_env.defaults)
        connect(m_env.defaults, &Defaults::changed, this, &TaskRowButtons::settingChanged);
    if (m_env.lists)
        connect(m_env.lists, &TaskListManager::listsChanged, this, &TaskRowButtons::rebuildOpenMenu);
    refresh();
}

TaskRowButtons::~TaskRowButtons()
{
    if (m_popover)
        m_popover->dismiss();
}

void TaskRowButtons::setTask(const Task& task)
{
    m_task = task;
    refresh();
}

bool TaskRowButtons::showsHints() const
{
    return m_env.defaults ? settings::showButtonHints.read(*m_env.defaults) : settings::showButtonHints.defaultValue();
}

bool TaskRowButtons::delegationEnabled() const
{
    return m_env.defaults ? settings::claudeDelegationEnabled.read(*m_env.defaults)
                          : settings::claudeDelegationEnabled.defaultValue();
}

void TaskRowButtons::refresh()
{
    const bool hasNotes = m_task.notes && !m_task.notes->isEmpty();
    IconButton* notes = button(Button::notes);
    notes->setSymbol(hasNotes ? QStringLiteral("note.text") : QStringLiteral("note.text.badge.plus"),
        hasNotes ? m_theme.accent : withAlpha(m_theme.secondary, 0.6), 16);
    //: Tooltip of a task row's notes button
    notes->setToolTip(hasNotes ? tr("Edit notes") : tr("Add notes"));
    if (auto* h = hint(Button::notes))
        //: Hint bubble over a task row's notes button
        h->setText(hasNotes ? tr("Edit Notes") : tr("Add Notes"));

    // An empty transcript still counts as one.
    const bool hasTranscript = m_task.transcript.has_value();
    IconButton* transcript = button(Button::transcript);
    transcript->setSymbol(hasTranscript ? QStringLiteral("waveform.badge.mic") : QStringLiteral("waveform"),
        hasTranscript ? m_theme.accent : m_theme.secondary, 16);
    //: Tooltip of a task row's transcript button
    transcript->setToolTip(hasTranscript ? tr("Edit transcript") : tr("Add transcript"));
    if (auto* h = hint(Button::transcript))
        //: Hint bubble over a task row's transcript button
        h->setText(hasTranscript ? tr("Edit Transcript") : tr("Add Transcript"));

    IconButton* claude = button(Button::claude);
    claude->setSymbol(QStringLiteral("sparkles"), withAlpha(m_theme.secondary, 0.5), 15);
    //: Tooltip and hint of a task row's button that hands the task to an AI agent
    claude->setToolTip(tr("AI Delegate"));
    if (auto* h = hint(Button::claude))
        h->setText(tr("AI Delegate"));
    const bool delegation = delegationEnabled();
    claude->setVisible(delegation);
    if (!delegation) {
        m_hovering[indexOf(Button::claude)] = false;
        refreshHint(Button::claude);
    }

    IconButton* more = button(Button::ellipsis);
    more->setSymbol(QStringLiteral("ellipsis"), m_theme.secondary, 20);
    //: Tooltip and hint of a task row's button that opens its actions menu
    more->setToolTip(tr("More Options"));
    if (auto* h = hint(Button::ellipsis))
        h->setText(tr("More Options"));
}

void TaskRowButtons::refreshHint(Button which)
{
    if (auto* h = hint(which))
        h->setShow(m_hovering[indexOf(which)] && showsHints());
}

void TaskRowButtons::settingChanged(const QString& key)
{
    if (key == settings::claudeDelegationEnabled.key())
        refresh();
    else if (key == settings::showButtonHints.key())
        for (Button b : allButtons)
            refreshHint(b);
}

IconButton* TaskRowButtons::button(Button which) const { return m_buttons[indexOf(which)]; }

SmartTooltipWrapper* TaskRowButtons::hint(Button which) const { return m_hints[indexOf(which)]; }

std::function<void()> TaskRowButtons::closingFirst(std::function<void()> callback)
{
    // The popover is gone before the callback changes anything.
    return [this, callback = std::move(callback)] {
        closePopover();
        if (callback)
            callback();
    };
}

QWidget* TaskRowButtons::popoverContent(PopoverKind kind)
{
    if (kind == PopoverKind::actions) {
        TaskActionsMenu::Handlers h;
        h.edit = closingFirst(m_callbacks.onTap);
        h.complete = closingFirst(m_callbacks.onComplete);
        h.moveToTomorrow = closingFirst(m_callbacks.onMoveToTomorrow);
        h.remove = closingFirst(m_callbacks.onDelete);
        h.snooze = [this, cb = m_callbacks.onSnooze](int minutes) {
            closePopover();
            if (cb)
                cb(minutes);
        };
        h.assignList = [this, cb = m_callbacks.onAssignList](const std::optional<QUuid>& listID) {
            closePopover();
            if (cb)
                cb(listID);
        };
        const QList<TaskList> lists = m_env.lists ? m_env.lists->lists() : QList<TaskList> {};
        return new TaskActionsMenu(m_task, taskrow::menuPlan(m_task, m_env.clock->now(), lists), m_theme, h);
    }
    const RowPanelContext context { m_task, m_theme, [this] { closePopover(); } };
    if (kind == PopoverKind::transcript) {
        if (m_env.panels && m_env.panels->transcript)
            return m_env.panels->transcript(context);
        //: Heading of the transcript popover of a task.
        return makePlaceholderPanel(tr("Transcript"), context);
    }
    if (m_env.panels && m_env.panels->delegate)
        return m_env.panels->delegate(context);
    return makePlaceholderPanel(tr("AI Delegate"), context);
}

void TaskRowButtons::togglePopover(PopoverKind kind)
{
    if (kind == PopoverKind::none)
        return;
    if (m_popover) {
        const bool same = m_popoverKind == kind;
        closePopover();
        if (same)
            return;
    }
    auto* popover = new Popover(button(buttonFor(kind)), m_theme);
    popover->setContent(popoverContent(kind));
    m_popover = popover;
    m_popoverKind = kind;
    connect(popover, &Popover::closed, this, [this, popover] {
        if (m_popover == popover) {
            m_popover = nullptr;
            m_popoverKind = PopoverKind::none;
        }
    });
    popover->open();
}

void TaskRowButtons::closePopover()
{
    if (m_popover)
        m_popover->dismiss();
}

void TaskRowButtons::rebuildOpenMenu()
{
    if (m_popover && m_popoverKind == PopoverKind::actions)
        m_popover->setContent(popoverContent(PopoverKind::actions));
}

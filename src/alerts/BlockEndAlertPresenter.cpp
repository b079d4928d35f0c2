/*
 * Turns a finished block into an alert window and carries the user's answer back to the task
 * store. The watcher's signal reaches present, which picks a style from the settings; the matching
 * show method builds the window with its callbacks, hands it to its owning pointer and raises it.
 * The answer arrives later through those callbacks: a snooze goes straight to the store, while
 * completing and rescheduling come back through this object, which looks the task up again by id
 * before acting.
 */
#include "alerts/BlockEndAlertPresenter.h"

#include "alerts/AlertWindowSupport.h"
#include "alerts/BlockEndNotificationWindow.h"
#include "alerts/FullscreenAlertView.h"
#include "alerts/FullscreenAlertWindow.h"
#include "model/BlockEndWatcher.h"
#include "model/DayIndex.h"
#include "model/RescheduleRule.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppTheme.h"

#include <QPointer>

namespace {

// Returns a copy, so the alert does not depend on how long the index's pointer stays valid; empty
// when no task follows.
std::optional<Task> nextAfterNow(TaskManager& tasks)
{
    if (const Task* next = DayIndex::of(tasks).nextTask(tasks.clock().now()))
        return *next;
    return std::nullopt;
}

} // namespace

// Deletion waits for the event loop, so a window can be replaced while one of its own handlers is
// still on the stack. It is hidden first, or it would stay on screen until then.
void BlockEndAlertPresenter::Release::operator()(BlockEndNotificationWindow* window) const
{
    if (!window)
        return;
    window->orderOut();
    window->deleteLater();
}

void BlockEndAlertPresenter::Release::operator()(FullscreenAlertWindow* window) const
{
    if (!window)
        return;
    window->orderOut();
    window->deleteLater();
}

BlockEndAlertPresenter::BlockEndAlertPresenter(BlockEndWatcher& watcher, TaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_watcher(watcher)
    , m_tasks(tasks)
{
    connect(&m_watcher, &BlockEndWatcher::blockEnded, this, &BlockEndAlertPresenter::present);
}

// The owning pointers run Release here, so an alert still held is hidden and queued for deletion.
BlockEndAlertPresenter::~BlockEndAlertPresenter() = default;

void BlockEndAlertPresenter::present(const Task& task)
{
    // Both settings are read at each block end, so a change applies from the next alert on.
    if (settings::fullscreenAlertsEnabled.read(m_tasks.defaults()))
        showFullscreen(task);
    else if (settings::popupWindowEnabled.read(m_tasks.defaults()))
        showPopup(task);
}

void BlockEndAlertPresenter::showPopup(const Task& task)
{
    // The window is deleted late, so its callbacks can outlive this object or the store. The
    // guarded pointers make a late click do nothing.
    QPointer<BlockEndAlertPresenter> self(this);
    QPointer<TaskManager> store(&m_tasks);
    // The callbacks outlive the task reference, so they capture the id or a whole copy.
    const QUuid id = task.id;
    auto* window = new BlockEndNotificationWindow(
        m_tasks, task, nextAfterNow(m_tasks), AppTheme::current(m_tasks.defaults()),
        [store, id](int minutes) {
            if (store)
                store->extendTask(id, minutes);
        },
        [self, id] {
            if (self)
                self->completeFromAlert(id);
        },
        [self, task](const AlertRescheduleOption& option) {
            if (self)
                self->applyReschedule(option, task);
        });
    // The earlier popup goes, with its countdown; so does a full-screen
    // overlay still up, which would cover the new popup.
    m_popup.reset(window);
    m_fullscreen.reset();
    qCInfo(lcAlerts).noquote() << QStringLiteral("[Alerts] block-end popup for %1").arg(id.toString());
    window->orderFront();
}

void BlockEndAlertPresenter::showFullscreen(const Task& task)
{
    auto* window = new FullscreenAlertWindow(alertwindow::primaryScreenFrame());
    // The window is made before its content so that the dismiss callback can refer to it.
    // Dismissal only hides it; m_fullscreen keeps it until it is reset or this object goes.
    QPointer<FullscreenAlertWindow> weakWindow(window);
    QPointer<BlockEndAlertPresenter> self(this);
    QPointer<TaskManager> store(&m_tasks);
    const QUuid id = task.id;
    BlockEndAlertCallbacks callbacks;
    callbacks.onDismiss = [weakWindow] {
        if (weakWindow)
            weakWindow->orderOut();
    };
    callbacks.onSnooze = [store, id](int minutes) {
        if (store)
            store->extendTask(id, minutes);
    };
    callbacks.onComplete = [self, id] {
        if (self)
            self->completeFromAlert(id);
    };
    callbacks.onReschedule = [self, task](const AlertRescheduleOption& option) {
        if (self)
            self->applyReschedule(option, task);
    };
    window->setContentView(new FullscreenAlertView(
        m_tasks, task, nextAfterNow(m_tasks), AppTheme::current(m_tasks.defaults()), std::move(callbacks)));
    // Only one overlay at a time: the earlier one is hidden and its countdown stopped.
    m_fullscreen.reset(window);
    qCInfo(lcAlerts).noquote() << QStringLiteral("[Alerts] block-end full-screen alert for %1").arg(id.toString());
    window->orderFront();
}

void BlockEndAlertPresenter::completeFromAlert(const QUuid& taskID)
{
    // The task may have been removed while the alert was up; an unknown id is ignored.
    if (m_tasks.task(taskID))
        m_tasks.completeTask(taskID);
}

void BlockEndAlertPresenter::applyReschedule(const AlertRescheduleOption& option, const Task& task)
{
    if (!m_tasks.task(task.id))
        return;
    switch (option.kind) {
    case AlertRescheduleOption::Kind::minutesFromNow:
        // Counted from the moment of the answer, not from the block's end: a 15-minute choice made
        // ten minutes late still passes the current time and 15.
        m_tasks.moveTask(task.id, rescheduledStart(m_tasks.clock().now(), option.minutes));
        break;
    case AlertRescheduleOption::Kind::explicitDate:
        m_tasks.moveTask(task.id, option.date);
        break;
    case AlertRescheduleOption::Kind::tomorrow:
        m_tasks.moveToTomorrow(task.id);
        break;
    }
    // The moved block is announced again when its new end passes.
    m_watcher.rearm(task.id);
}

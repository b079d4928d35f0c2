// The delegate's block-end alerts: detection on the tick, the two alert
// windows, and the choices they hand back, applied through the task store.
#include "app/AppDelegate.h"

#include "alerts/AlertWindowSupport.h"
#include "alerts/BlockEndNotificationView.h"
#include "alerts/BlockEndNotificationWindow.h"
#include "alerts/FullscreenAlertView.h"
#include "alerts/FullscreenAlertWindow.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

void AppDelegate::AlertWindowRelease::operator()(BlockEndNotificationWindow* window) const
{
    if (!window)
        return;
    window->orderOut();
    window->deleteLater();
}

void AppDelegate::AlertWindowRelease::operator()(FullscreenAlertWindow* window) const
{
    if (!window)
        return;
    window->orderOut();
    window->deleteLater();
}

void AppDelegate::checkBlockEnd()
{
    const bool popupEnabled = settings::popupWindowEnabled.read(m_defaults);
    const bool fullscreenEnabled = settings::fullscreenAlertsEnabled.read(m_defaults);
    const QDateTime now = m_clock.now();
    // A copy: showing an alert must not see the list change under it.
    const QList<Task> tasks = m_tasks.tasks();
    for (const Task& task : tasks) {
        if (!task.endTime)
            continue;
        const qint64 sinceEnd = task.endTime->msecsTo(now);
        if (sinceEnd < 0 || sinceEnd >= blockEndWindowMs)
            continue;
        if (m_notifiedTaskIDs.contains(task.id))
            continue;
        // Recorded whatever is shown, so turning an alert on later does not announce it.
        m_notifiedTaskIDs.insert(task.id);
        // A block the user already completed needs no telling.
        if (task.isCompleted)
            continue;
        if (fullscreenEnabled)
            showFullscreenAlert(task);
        else if (popupEnabled)
            showBlockEndPopup(task);
    }
}

void AppDelegate::showBlockEndPopup(const Task& task)
{
    const std::optional<Task> next = nextTask(m_clock.now());
    const AppTheme theme = AppTheme::named(selectedThemeRaw(), m_defaults);
    QPointer<AppDelegate> self(this);
    QPointer<TaskManager> store(&m_tasks);
    const QUuid id = task.id;
    auto* window = new BlockEndNotificationWindow(
        m_tasks, task, next, theme,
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
    m_blockNotificationWindow.reset(window);
    m_fullscreenAlertWindow.reset();
    qCInfo(lcQuorent).noquote() << QStringLiteral("[AppDelegate] block-end popup for %1").arg(id.toString());
    window->orderFront();
}

void AppDelegate::showFullscreenAlert(const Task& task)
{
    const std::optional<Task> next = nextTask(m_clock.now());
    const AppTheme theme = AppTheme::named(selectedThemeRaw(), m_defaults);
    auto* window = new FullscreenAlertWindow(alertwindow::primaryScreenFrame());
    QPointer<FullscreenAlertWindow> weakWindow(window);
    QPointer<AppDelegate> self(this);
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
    window->setContentView(new FullscreenAlertView(m_tasks, task, next, theme, std::move(callbacks)));
    // Only one overlay at a time: the earlier one is hidden and its countdown stopped.
    m_fullscreenAlertWindow.reset(window);
    qCInfo(lcQuorent).noquote() << QStringLiteral("[AppDelegate] block-end full-screen alert for %1").arg(id.toString());
    window->orderFront();
}

void AppDelegate::completeFromAlert(const QUuid& taskID)
{
    if (m_tasks.task(taskID))
        m_tasks.completeTask(taskID);
}

void AppDelegate::applyReschedule(const AlertRescheduleOption& option, const Task& task)
{
    if (!m_tasks.task(task.id))
        return;
    switch (option.kind) {
    case AlertRescheduleOption::Kind::minutesFromNow: {
        const QDateTime start = m_clock.now().addSecs(qint64(option.minutes) * 60);
        // Seconds dropped by subtraction, which stays right in a repeated DST hour.
        const QTime time = start.toLocalTime().time();
        const QDateTime whole = start.addMSecs(-(qint64(time.second()) * 1000 + time.msec()));
        m_tasks.moveTask(task.id, whole.isValid() ? whole : start);
        break;
    }
    case AlertRescheduleOption::Kind::explicitDate:
        m_tasks.moveTask(task.id, option.date);
        break;
    case AlertRescheduleOption::Kind::tomorrow:
        m_tasks.moveToTomorrow(task.id);
        break;
    }
    // The moved block is announced again when its new end passes.
    m_notifiedTaskIDs.remove(task.id);
}

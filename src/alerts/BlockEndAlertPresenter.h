#pragma once

#include "alerts/AlertRescheduleOption.h"
#include "model/Task.h"

#include <QObject>
#include <QUuid>
#include <memory>

class BlockEndNotificationWindow;
class BlockEndWatcher;
class FullscreenAlertWindow;
class TaskManager;

// Shows the block-end alerts the watcher raises: the full-screen alert when
// "fullscreenAlertsEnabled" is on, else the popup when "popupWindowEnabled"
// is, else nothing. One alert at a time: a new one replaces the one up. The
// alerts' choices go through the store; a block moved from its alert is
// announced again at its new end.
class BlockEndAlertPresenter : public QObject {
    Q_OBJECT
public:
    BlockEndAlertPresenter(BlockEndWatcher& watcher, TaskManager& tasks, QObject* parent = nullptr);
    ~BlockEndAlertPresenter() override;

    void present(const Task& task);
    void showPopup(const Task& task);
    void showFullscreen(const Task& task);
    void applyReschedule(const AlertRescheduleOption& option, const Task& task);
    void completeFromAlert(const QUuid& taskID);

    BlockEndNotificationWindow* popup() const { return m_popup.get(); }
    FullscreenAlertWindow* fullscreen() const { return m_fullscreen.get(); }

private:
    // A replaced alert window is hidden, its countdown stopped, and deleted later.
    struct Release {
        void operator()(BlockEndNotificationWindow* window) const;
        void operator()(FullscreenAlertWindow* window) const;
    };

    BlockEndWatcher& m_watcher;
    TaskManager& m_tasks;
    std::unique_ptr<BlockEndNotificationWindow, Release> m_popup;
    std::unique_ptr<FullscreenAlertWindow, Release> m_fullscreen;
};

#pragma once

#include "settings/SettingsCardHost.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class TaskManager;
class TaskSyncStore;
class ToggleSwitch;

// Whether the tasks are mirrored to the user's sync storage, with the sync
// status card above and, while on, how many task records there are and
// about how much room they take.
class StorageCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TaskManager* taskManager = nullptr;
        // The sync status card, placed right under the header; none in tests
        // that do not need it.
        QWidget* syncStatusCard = nullptr;
        // Applies the sync setting again; called once per change of the switch.
        std::function<void()> resyncAllToCloud;
    };

    StorageCardView(const SettingsCardContext& context, const Dependencies& dependencies, QWidget* parent = nullptr);
    ~StorageCardView() override;

    ToggleSwitch* icloudSwitch() const { return m_switch; }
    // Shown only while sync is on.
    QWidget* dataSection() const { return m_data; }
    QLabel* recordCountLabel() const { return m_count; }
    QLabel* storageEstimateLabel() const { return m_estimate; }

private:
    void refresh();

    Defaults* m_defaults;
    Dependencies m_deps;
    QPointer<TaskManager> m_tasks;
    std::unique_ptr<TaskSyncStore> m_estimator;
    ToggleSwitch* m_switch = nullptr;
    QWidget* m_data = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_estimate = nullptr;
};

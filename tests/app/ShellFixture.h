#pragma once

// A shell's surroundings: its own settings, clock, task and template stores,
// window mode and drawer state, and launch services that log what the
// shell asks of them.

#include "app/LaunchServices.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "model/TemplateManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"
#include "sync/CloudSyncEngine.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

Q_DECLARE_METATYPE(ActivePanel)

// Monday 2 March 2026, 9:00 local time.
inline const QDateTime kShellNow(QDate(2026, 3, 2), QTime(9, 0));

class LoggingServices : public LaunchServices {
public:
    QStringList log;
    void syncCloudNow() override { log << QStringLiteral("syncCloudNow"); }
    void applyUpcomingRoutines() override { log << QStringLiteral("applyUpcomingRoutines"); }
    void materializeRecurrences(int days) override { log << QStringLiteral("materializeRecurrences %1").arg(days); }
    void applyScheduledRoutines(const QDateTime&) override { log << QStringLiteral("applyScheduledRoutines"); }
    void refreshCalendarsNow() override { log << QStringLiteral("refreshCalendarsNow"); }
    // Runs where the delegate saves the tasks at termination.
    std::function<void()> onSaveTasksNow;
    void saveTasksNow() override
    {
        if (onSaveTasksNow)
            onSaveTasksNow();
    }
};

struct ShellStores {
    QTemporaryDir dir;
    ManualClock clock { kShellNow };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudKeyValueStore kv { dir.filePath(QStringLiteral("cloud-kv.json")), clock };
    CloudSyncEngine cloud { defaults };
    TaskManager tasks { defaults, clock };
    AppWindowMode windowMode { defaults };
    DrawerState state;
    LoggingServices services;

    ShellStores()
    {
        defaults.set(settings::icloudEnabled.key(), false);
        // Made with sync off: its gate is open at once.
        TaskRecurrence::of(tasks).setKeyValueStore(&kv);
    }
};

/*
 * Wires the four stores to the bridge and one engine signal to the recurrence gate. The overload
 * without parameters only supplies the shared instances to the one that does the work.
 */
#include "app/CloudSyncWiring.h"

#include "model/AttachmentManager.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "model/TemplateManager.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"

void installCloudSync(CloudSyncBridge& bridge, CloudSyncEngine& cloud, TaskManager& tasks, TemplateManager& templates,
    AttachmentManager& attachments, TaskListManager& lists)
{
    bridge.connectStore(tasks);
    bridge.connectStore(templates);
    bridge.connectStore(attachments);
    bridge.connectStore(lists);
    // No usable account, a failed account check, or a finished fetch opens the gate early.
    TaskRecurrence& recurrence = TaskRecurrence::of(tasks);
    // Connected before the engine starts, since Qt doesn't replay a signal to a connection made
    // after it was emitted.
    QObject::connect(
        &cloud, &CloudSyncEngine::materializeGateOpened, &recurrence, &TaskRecurrence::openMaterializeGate);
}

void installCloudSync()
{
    installCloudSync(CloudSyncBridge::shared(), CloudSyncEngine::shared(), TaskManager::shared(),
        TemplateManager::shared(), AttachmentManager::shared(), TaskListManager::shared());
}

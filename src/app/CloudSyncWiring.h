#pragma once

class AttachmentManager;
class CloudSyncBridge;
class CloudSyncEngine;
class TaskListManager;
class TaskManager;
class TemplateManager;

// Connects the synced stores to the cloud bridge in the order the sync
// engine is given them (tasks, templates, attachments, task lists), and lets
// the end of the engine's first start open the task store's recurrence gate.
void installCloudSync(CloudSyncBridge& bridge, CloudSyncEngine& cloud, TaskManager& tasks, TemplateManager& templates,
    AttachmentManager& attachments, TaskListManager& lists);
// The same over the shared ones.
void installCloudSync();

#include "chat/SlackManager.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
SlackManager* g_sharedSlackManager = nullptr;
}

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : ChatThreadClient(Service { threadMapKey, "*", completionReaction, &Task::slackChannel, &Task::slackMessageTS },
        defaults, store, parent)
{
}

SlackManager::~SlackManager()
{
    if (g_sharedSlackManager == this)
        g_sharedSlackManager = nullptr;
}

SlackManager& SlackManager::shared()
{
    if (!g_sharedSlackManager)
        g_sharedSlackManager
            = new SlackManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedSlackManager;
}

#include "chat/SlackManager.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
SlackManager* g_shared = nullptr;
}

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : ChatThreadClient(Service { threadMapKey, "*", completionReaction, &Task::slackChannel, &Task::slackMessageTS },
        defaults, store, parent)
{
}

SlackManager::~SlackManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

SlackManager& SlackManager::shared()
{
    if (!g_shared)
        g_shared = new SlackManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_shared;
}

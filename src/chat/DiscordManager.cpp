#include "chat/DiscordManager.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
DiscordManager* g_sharedDiscordManager = nullptr;
}

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : ChatThreadClient(
        Service { threadMapKey, "**", completionReaction, &Task::discordChannel, &Task::discordMessageID }, defaults,
        store, parent)
{
}

DiscordManager::~DiscordManager()
{
    if (g_sharedDiscordManager == this)
        g_sharedDiscordManager = nullptr;
}

DiscordManager& DiscordManager::shared()
{
    if (!g_sharedDiscordManager)
        g_sharedDiscordManager
            = new DiscordManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedDiscordManager;
}

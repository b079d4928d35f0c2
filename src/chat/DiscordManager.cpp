#include "chat/DiscordManager.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
DiscordManager* g_shared = nullptr;
}

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : ChatThreadClient(
        Service { threadMapKey, "**", completionReaction, &Task::discordChannel, &Task::discordMessageID }, defaults,
        store, parent)
{
}

DiscordManager::~DiscordManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

DiscordManager& DiscordManager::shared()
{
    if (!g_shared)
        g_shared = new DiscordManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_shared;
}

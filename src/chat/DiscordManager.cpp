#include "chat/DiscordManager.h"

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"

#include <QCoreApplication>

namespace {
DiscordManager* g_sharedDiscordManager = nullptr;
}

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : DiscordManager(defaults, store, KeychainStore::shared(), parent)
{
}

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent)
    : ChatThreadClient(
        Service { threadMapKey, "**", completionReaction, &Task::discordChannel, &Task::discordMessageID }, defaults,
        store, parent)
    , m_keychain(keychain)
    , m_tasks(store)
    , m_settings(defaults)
    , m_network(nullptr)
    , m_pollTimer(new ClockTimer(store.clock(), this))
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

bool DiscordManager::isPolling() const { return false; }

void DiscordManager::markCompleted(const QUuid& taskID) { ChatThreadClient::markCompleted(taskID); }

void DiscordManager::postMessage(const QString&, const QString&, const QString&) { }

void DiscordManager::addReaction(const QString&, const QString&, const QString&) { }

#include "chat/DiscordManager.h"

#include "chat/ChatThreadMap.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
DiscordManager* g_shared = nullptr;

QString bulletLines(const QStringList& changes)
{
    QStringList lines;
    lines.reserve(changes.size());
    for (const QString& change : changes)
        lines << QStringLiteral("• ") + change;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
    , m_threadLastMessageID(chatthreadmap::load(defaults, QString::fromLatin1(threadMapKey)))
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

void DiscordManager::setConnected(bool connected)
{
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit connectedChanged(connected);
}

const Task* DiscordManager::linkedTask(const QUuid& taskID) const
{
    const Task* task = m_store.task(taskID);
    if (!task || !task->discordChannel || !task->discordMessageID)
        return nullptr;
    return task;
}

QString DiscordManager::updateText(const Task& task, const QStringList& changes)
{
    return QStringLiteral("✏️ **") + task.emoji + QLatin1Char(' ') + task.title + QStringLiteral("** updated:\n")
        + bulletLines(changes);
}

QString DiscordManager::notesText(const Task& task, const QString& notes)
{
    return QStringLiteral("📝 Notes updated for **") + task.emoji + QLatin1Char(' ') + task.title
        + QStringLiteral("**:\n") + notes;
}

void DiscordManager::postTaskUpdate(const QUuid& taskID, const QStringList& changes)
{
    if (changes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*task->discordChannel, updateText(*task, changes), *task->discordMessageID);
}

void DiscordManager::postNotesUpdate(const QUuid& taskID, const QString& notes)
{
    if (notes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*task->discordChannel, notesText(*task, notes), *task->discordMessageID);
}

void DiscordManager::markCompleted(const QUuid& taskID)
{
    const Task* task = linkedTask(taskID);
    if (!task)
        return;
    const QString channel = *task->discordChannel;
    const QString message = *task->discordMessageID;
    // A finished task's replies are no longer read for notes.
    m_threadLastMessageID.remove(taskID);
    saveThreadMap();
    addReaction(QString::fromUtf8(completionReaction), channel, message);
}

void DiscordManager::saveThreadMap()
{
    chatthreadmap::save(m_defaults, QString::fromLatin1(threadMapKey), m_threadLastMessageID);
}

void DiscordManager::postMessage(const QString&, const QString&, const QString&)
{
}

void DiscordManager::addReaction(const QString&, const QString&, const QString&)
{
}

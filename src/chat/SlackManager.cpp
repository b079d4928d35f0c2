#include "chat/SlackManager.h"

#include "chat/ChatThreadMap.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace {
SlackManager* g_shared = nullptr;

QString bulletLines(const QStringList& changes)
{
    QStringList lines;
    lines.reserve(changes.size());
    for (const QString& change : changes)
        lines << QStringLiteral("• ") + change;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
    , m_threadLastTS(chatthreadmap::load(defaults, QString::fromLatin1(threadMapKey)))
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

void SlackManager::setConnected(bool connected)
{
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit connectedChanged(connected);
}

const Task* SlackManager::linkedTask(const QUuid& taskID) const
{
    const Task* task = m_store.task(taskID);
    if (!task || !task->slackChannel || !task->slackMessageTS)
        return nullptr;
    return task;
}

QString SlackManager::updateText(const Task& task, const QStringList& changes)
{
    return QStringLiteral("✏️ *") + task.emoji + QLatin1Char(' ') + task.title + QStringLiteral("* updated:\n")
        + bulletLines(changes);
}

QString SlackManager::notesText(const Task& task, const QString& notes)
{
    return QStringLiteral("📝 Notes updated for *") + task.emoji + QLatin1Char(' ') + task.title
        + QStringLiteral("*:\n") + notes;
}

void SlackManager::postTaskUpdate(const QUuid& taskID, const QStringList& changes)
{
    if (changes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*task->slackChannel, updateText(*task, changes), *task->slackMessageTS);
}

void SlackManager::postNotesUpdate(const QUuid& taskID, const QString& notes)
{
    if (notes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*task->slackChannel, notesText(*task, notes), *task->slackMessageTS);
}

void SlackManager::markCompleted(const QUuid& taskID)
{
    const Task* task = linkedTask(taskID);
    if (!task)
        return;
    const QString channel = *task->slackChannel;
    const QString ts = *task->slackMessageTS;
    // A finished task's thread is no longer read for notes.
    m_threadLastTS.remove(taskID);
    saveThreadMap();
    addReaction(QString::fromLatin1(completionReaction), channel, ts);
}

void SlackManager::saveThreadMap()
{
    chatthreadmap::save(m_defaults, QString::fromLatin1(threadMapKey), m_threadLastTS);
}

void SlackManager::postMessage(const QString&, const QString&, const QString&)
{
}

void SlackManager::addReaction(const QString&, const QString&, const QString&)
{
}

/*
 * Turns chat commands into stored tasks, reports changes to those tasks back to the message they
 * came from, and chooses whose reply threads are read for notes. Requests leave through
 * postMessage, addReaction and sendPendingPost, which a service's subclass supplies, while the
 * Service table says which task fields, markers and settings keys apply. An answer made under
 * holdPosts passes from the held list to the saved pending list in saveAndReleasePosts, is sent,
 * and leaves the pending list once pendingPostAnswered reports it settled. Thread cursors and
 * pending answers outlive a restart through Defaults; the held and underway lists and the change
 * times live in memory alone.
 */
#include "chat/ChatThreadClient.h"

#include "chat/ChatThreadMap.h"
#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <utility>

namespace {
// Gives "• a\n• b" for the changes a and b, with no line break at the end, so a caller can append
// the result directly to a heading.
QString bulletLines(const QStringList& changes)
{
    QStringList lines;
    lines.reserve(changes.size());
    for (const QString& change : changes)
        lines << QStringLiteral("• ") + change;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

ChatThreadClient::ChatThreadClient(const Service& service, Defaults& defaults, TaskManager& store, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_defaults(defaults)
    , m_store(store)
    , m_threadMap(chatthreadmap::load(defaults, QString::fromLatin1(service.threadMapKey)))
    , m_pendingPosts(chatthreadmap::loadPendingPosts(defaults, QString::fromLatin1(service.pendingPostsKey)))
{
    // Additions and updates stamp the same map, so a task on a past day still enters
    // notesCandidates for a day after it is touched. A later change overwrites the earlier time.
    const auto noteChange = [this](const QList<QUuid>& ids) {
        const qint64 now = m_store.clock().nowMs();
        for (const QUuid& id : ids)
            m_changedAt.insert(id, now);
    };
    connect(&store, &TaskManager::tasksAdded, this, noteChange);
    connect(&store, &TaskManager::tasksUpdated, this, noteChange);
}

void ChatThreadClient::setConnected(bool connected)
{
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit connectedChanged(connected);
}

quint64 ChatThreadClient::beginKeyringRead()
{
    ++m_keyringReads;
    return m_keyringEpoch;
}

bool ChatThreadClient::endKeyringRead(quint64 ticket)
{
    // The ticket is the epoch in which the read began. With two reads out, a sign-out moves the
    // epoch from 0 to 1 and the count to 0; a late answer with ticket 0 must return here, or the
    // count would drop to -1.
    if (ticket != m_keyringEpoch)
        return false;
    --m_keyringReads;
    m_keyringAnswered = true;
    return true;
}

void ChatThreadClient::forgetKeyringReads()
{
    ++m_keyringEpoch;
    m_keyringReads = 0;
}

void ChatThreadClient::recordConnected(const QString& type) const
{
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("integration_connected"), { { QStringLiteral("type"), type } });
}

bool ChatThreadClient::addCommandTask(const ChatCommandParser& parser, const ChatCommandParser::ParsedCommand& command,
    const QString& channelID, const QString& messageID, const std::optional<QString>& requesterID)
{
    const qint64 minutes = command.durationMinutes;
    qint64 seconds = 0;
    // Runs before anything is placed or posted, so a refused length leaves no trace. The
    // multiplication is checked because a huge minute count would overflow qint64; the cap of ten
    // 366-day years is 316,224,000 seconds, or 5,270,400 minutes.
    if (minutes < 1 || __builtin_mul_overflow(minutes, qint64(60), &seconds) || seconds > qint64(10) * 366 * 24 * 3600)
        return false;
    const QDateTime now = m_store.clock().now();
    const ChatCommandParser::Placement placement = ChatCommandParser::placeTask(
        m_store.tasks(), freeslots::visibleEvents(m_store.neighbours()), minutes, command.startTime);
    if (placement.movedDay && requesterID)
        postMessage(channelID, parser.noSlotReplyText(command.title, placement.start, *requesterID, now), messageID);

    Task task;
    task.id = QUuid::createUuid();
    task.title = command.title;
    task.emoji = QStringLiteral("📋");
    task.colorIndex = 0;
    // The index is the nearest preset, while endTime below keeps the exact length asked for.
    task.durationIndex = nearestDurationBucket(minutes);
    task.timeIndex = 0;
    task.createdAt = now;
    task.startTime = placement.start;
    task.endTime = placement.start.addSecs(seconds);
    // The member pointers choose the fields of the service in use. Both must be set, since
    // linkedTask treats a task lacking either one as not linked.
    task.*m_service.channel = channelID;
    task.*m_service.message = messageID;
    m_store.addTask(task);
    return true;
}

const Task* ChatThreadClient::linkedTask(const QUuid& taskID) const
{
    // Callers dereference both fields without checking them again, so this test has to cover the
    // two together.
    const Task* task = m_store.task(taskID);
    if (!task || !(task->*m_service.channel) || !(task->*m_service.message))
        return nullptr;
    return task;
}

QString ChatThreadClient::updateText(const Task& task, const QStringList& changes) const
{
    const QString bold = QString::fromLatin1(m_service.bold);
    // The bold markers enclose the emoji and the title: with "*" as the marker, the first line
    // reads "✏️ *📋 Standup* updated:".
    return QStringLiteral("✏️ ") + bold + task.emoji + QLatin1Char(' ') + task.title + bold
        + QStringLiteral(" updated:\n") + bulletLines(changes);
}

QString ChatThreadClient::notesText(const Task& task, const QString& notes) const
{
    const QString bold = QString::fromLatin1(m_service.bold);
    return QStringLiteral("📝 Notes updated for ") + bold + task.emoji + QLatin1Char(' ') + task.title + bold
        + QStringLiteral(":\n") + notes;
}

void ChatThreadClient::postTaskUpdate(const QUuid& taskID, const QStringList& changes)
{
    if (changes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*(task->*m_service.channel), updateText(*task, changes), *(task->*m_service.message));
}

void ChatThreadClient::postNotesUpdate(const QUuid& taskID, const QString& notes)
{
    if (notes.isEmpty())
        return;
    const Task* task = linkedTask(taskID);
    if (!task || !m_isConnected)
        return;
    postMessage(*(task->*m_service.channel), notesText(*task, notes), *(task->*m_service.message));
}

void ChatThreadClient::markCompleted(const QUuid& taskID)
{
    const Task* task = linkedTask(taskID);
    if (!task)
        return;
    const QString channel = *(task->*m_service.channel);
    const QString message = *(task->*m_service.message);
    // A finished task's thread is no longer read for notes, but its cursor
    // stays: reopened, even after a restart, it resumes where it was and no
    // note is applied twice.
    addReaction(QString::fromUtf8(m_service.completionReaction), channel, message);
}

void ChatThreadClient::saveThreadMap()
{
    chatthreadmap::save(m_defaults, QString::fromLatin1(m_service.threadMapKey), m_threadMap);
}

void ChatThreadClient::setThreadEntry(const QUuid& taskID, const QString& cursor)
{
    if (cursor.isEmpty())
        m_threadMap.remove(taskID);
    else
        m_threadMap.insert(taskID, cursor);
    saveThreadMap();
}

void ChatThreadClient::clearThreadMap()
{
    m_threadMap.clear();
    m_defaults.remove(QString::fromLatin1(m_service.threadMapKey));
}

bool ChatThreadClient::keepWhileHeld(const PendingPost& post)
{
    if (m_holdDepth == 0)
        return false;
    // A duplicate is kept once but still answers true, because the caller must not send it
    // directly either.
    if (!m_heldPosts.contains(post))
        m_heldPosts.append(post);
    return true;
}

void ChatThreadClient::pendingPostAnswered(const PendingPost& post, bool settled)
{
    // Cleared whatever the outcome, so that an unsettled post can be picked up by a later
    // resendPendingPosts. After a sign-out has emptied the lists, a late answer finds nothing to
    // remove and writes nothing.
    m_postsUnderway.removeOne(post);
    if (!settled || !m_pendingPosts.removeOne(post))
        return;
    // Written with the next write: a stop before it sends the post once
    // more, which the service then has already.
    chatthreadmap::savePendingPosts(m_defaults, QString::fromLatin1(m_service.pendingPostsKey), m_pendingPosts);
}

void ChatThreadClient::resendPendingPosts()
{
    // Walks a copy, since an answer arriving during sendPendingPost removes the post from
    // m_pendingPosts.
    for (const PendingPost& post : QList<PendingPost>(m_pendingPosts)) {
        if (m_postsUnderway.contains(post))
            continue;
        // Marked before sending: if the answer came within the call, marking afterwards would
        // leave the post underway for good and block later resends.
        m_postsUnderway.append(post);
        sendPendingPost(post, true);
    }
}

void ChatThreadClient::clearPendingPosts()
{
    m_heldPosts.clear();
    m_pendingPosts.clear();
    m_postsUnderway.clear();
    m_defaults.remove(QString::fromLatin1(m_service.pendingPostsKey));
}

bool ChatThreadClient::hasTaskFrom(const QString& channelID, const QString& messageID) const
{
    return std::any_of(m_store.tasks().cbegin(), m_store.tasks().cend(),
        [&](const Task& task) { return task.*m_service.message == messageID && task.*m_service.channel == channelID; });
}

void ChatThreadClient::postMessage(const QString&, const QString&, const QString&) { }

void ChatThreadClient::addReaction(const QString&, const QString&, const QString&) { }

void ChatThreadClient::saveAndReleasePosts()
{
    // Holds nest, and the outermost release does the work: from depth 2 the first call returns,
    // the second goes on. A call with no hold open also goes on to save.
    if (m_holdDepth > 0 && --m_holdDepth > 0)
        return;
    const QList<PendingPost> held = std::exchange(m_heldPosts, {});
    if (!m_store.hasUnsavedChanges() && held.isEmpty())
        return;
    const QString key = QString::fromLatin1(m_service.pendingPostsKey);
    // The merge happens in a copy; m_pendingPosts takes it over only after the write has
    // succeeded.
    QList<PendingPost> pending = m_pendingPosts;
    for (const PendingPost& post : held)
        if (!pending.contains(post))
            pending << post;
    // The answers are put into the settings and the tasks saved before the single flush below, so
    // nothing is sent until both are known to be stored.
    chatthreadmap::savePendingPosts(m_defaults, key, pending);
    m_store.saveNow();
    if (!m_defaults.flush() || m_store.hasUnsavedChanges()) {
        qCWarning(m_service.log) << "The tasks of chat commands could not be saved; their answers are not sent";
        // Puts the former list back, so a later settings write does not store answers to commands
        // whose tasks were not saved.
        chatthreadmap::savePendingPosts(m_defaults, key, m_pendingPosts);
        return;
    }
    m_pendingPosts = pending;
    for (const PendingPost& post : held) {
        if (m_postsUnderway.contains(post))
            continue;
        m_postsUnderway.append(post);
        sendPendingPost(post, false);
    }
}

// --- Thread notes ----------------------------------------------------------------------

QList<QUuid> ChatThreadClient::notesCandidates() const
{
    const qint64 now = m_store.clock().nowMs();
    const QDateTime today = QDateTime(m_store.clock().now().toLocalTime().date(), QTime(0, 0));
    QList<QUuid> ids;
    for (const Task& task : m_store.tasks()) {
        // A completed task is no longer read: its replies were taken up to its
        // completion, and reading them again would add them twice.
        if (task.isCompleted || !(task.*m_service.channel) || !(task.*m_service.message))
            continue;
        // Without an end the start counts, and without either the creation time. A task ending at
        // 00:00 today is still current; one that ended at 23:59 yesterday needs a recent change.
        const QDateTime& end = task.endTime ? *task.endTime : task.startTime ? *task.startTime : task.createdAt;
        const bool current = end.isValid() && end >= today;
        // A task with no recorded change gets the lowest possible time, which fails the
        // comparison. Subtracting that value from now instead would overflow.
        const bool recent = (task.createdAt.isValid() && task.createdAt.toMSecsSinceEpoch() > now - recentChangeMs)
            || m_changedAt.value(task.id, std::numeric_limits<qint64>::min()) > now - recentChangeMs;
        if (current || recent)
            ids << task.id;
    }
    return ids;
}

QList<QUuid> ChatThreadClient::nextNotesTurn(const QSet<QUuid>& busy)
{
    const qint64 now = m_store.clock().nowMs();
    // Uses the same boundary as notesCandidates, so the entries dropped are ones that no longer
    // count as recent there.
    m_changedAt.removeIf([&](const auto& entry) { return entry.value() <= now - recentChangeMs; });
    // Old open tasks are not read: their threads are done with.
    const QList<QUuid> candidates = notesCandidates();
    // indexOf gives -1 when the last task read is no longer a candidate, so the turn starts again
    // at 0. With 50 candidates and the last one at index 44, it takes 45 to 49, then 0 to 14, if
    // none is busy.
    const qsizetype resume = candidates.indexOf(m_notesResumeAfter) + 1;
    QList<QUuid> turn;
    for (qsizetype i = 0; i < candidates.size() && turn.size() < notesPerCycle; ++i) {
        const QUuid id = candidates.at((resume + i) % candidates.size());
        // A task whose last read is still out waits for it: it could add a note twice.
        if (!m_store.task(id) || busy.contains(id))
            continue;
        // Moves on only for a task actually taken; busy ones use up no place in the turn.
        m_notesResumeAfter = id;
        turn << id;
    }
    return turn;
}

std::optional<QString> ChatThreadClient::noteFromReply(const QString& text)
{
    // The colon is required and the match is tied to the very start of the text: "Notes : buy
    // milk" gives "buy milk", while "note that" or a leading space gives nothing.
    static const QRegularExpression prefix(
        QStringLiteral("^notes?\\s*:\\s*"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = prefix.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString note = text.mid(match.capturedEnd()).trimmed();
    if (note.isEmpty())
        return std::nullopt;
    return note;
}

void ChatThreadClient::applyThreadNote(
    const QUuid& taskID, const QString& note, const QString& channelID, const QString& replyID)
{
    if (const Task* task = m_store.task(taskID)) {
        // Earlier notes are kept and the new one goes on its own line; empty notes gain no leading
        // line break.
        const QString notes = task->notes && !task->notes->isEmpty() ? *task->notes + QLatin1Char('\n') + note : note;
        m_store.updateNotes(taskID, notes);
    }
    // Both reactions are added even when the task no longer exists.
    addReaction(QString::fromUtf8(m_service.confirmationReaction), channelID, replyID);
    addReaction(QString::fromUtf8(m_service.noteReaction), channelID, replyID);
}

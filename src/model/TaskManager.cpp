#include "model/TaskManager.h"

#include "model/SyncOutbox.h"
#include "model/TaskSalvage.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
TaskManager* g_sharedTaskManager = nullptr;
QString key(const char* k) { return QString::fromLatin1(k); }
QString recordType() { return QString::fromLatin1(Task::cloudRecordType); }

// For the log.
QString fileProblemText(TaskManager::LoadDamage::File problem)
{
    switch (problem) {
    case TaskManager::LoadDamage::File::damaged:
        break;
    case TaskManager::LoadDamage::File::cutShort:
        return QStringLiteral("is cut short");
    case TaskManager::LoadDamage::File::empty:
        return QStringLiteral("is empty");
    case TaskManager::LoadDamage::File::missing:
        return QStringLiteral("is missing");
    case TaskManager::LoadDamage::File::folder:
        return QStringLiteral("is a folder");
    case TaskManager::LoadDamage::File::unopenable:
        return QStringLiteral("could not be opened");
    }
    return QStringLiteral("is damaged");
}
} // namespace

TaskManager::TaskManager(Defaults& defaults, Clock& clock, QObject* parent, Loading loading)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_outbox(&SyncOutbox::none())
{
    if (loading == Loading::inBackground) {
        startBackgroundLoad();
    } else if (loading == Loading::onRelease) {
        m_loaded = false;
        m_handOverHeld = true;
    } else {
        loadTasks();
    }
    observeLifecycle();
}

TaskManager::~TaskManager()
{
    if (m_loader.joinable())
        m_loader.join();
    // A build under way posts to this store: it ends first.
    if (m_saver)
        m_saver->waitForDone();
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
    if (g_sharedTaskManager == this)
        g_sharedTaskManager = nullptr;
}

TaskManager& TaskManager::shared() { return createShared(Loading::now); }

TaskManager& TaskManager::createShared(Loading loading)
{
    if (!g_sharedTaskManager)
        g_sharedTaskManager
            = new TaskManager(Defaults::standard(), Clock::shared(), QCoreApplication::instance(), loading);
    return *g_sharedTaskManager;
}

void TaskManager::setOutbox(SyncOutbox* outbox) { m_outbox = outbox ? outbox : &SyncOutbox::none(); }

const Task* TaskManager::task(const QUuid& id) const
{
    const qsizetype i = indexOf(id);
    return i < 0 ? nullptr : &m_tasks.at(i);
}

qsizetype TaskManager::indexOf(const QUuid& id) const { return m_index.value(id, -1); }

// --- The list and its publication --------------------------------------------

void TaskManager::append(Task task)
{
    const QUuid id = task.id;
    countPageLink(task, 1);
    m_tasks.append(std::move(task));
    // A second task of an id (only ever from damaged data) is not the one found.
    if (!m_index.contains(id))
        m_index.insert(id, m_tasks.size() - 1);
    note(id, Noted::added);
}

void TaskManager::replaceAt(qsizetype i, Task task)
{
    const QUuid oldID = m_tasks.at(i).id;
    countPageLink(m_tasks.at(i), -1);
    countPageLink(task, 1);
    m_tasks[i] = std::move(task);
    if (m_tasks.at(i).id != oldID) {
        rebuildIndex();
        note(oldID, Noted::removed);
        note(m_tasks.at(i).id, Noted::added);
        return;
    }
    note(oldID, Noted::updated);
}

qsizetype TaskManager::removeAll(const QSet<QUuid>& ids)
{
    QList<QUuid> gone;
    for (const Task& t : std::as_const(m_tasks))
        if (ids.contains(t.id)) {
            gone.append(t.id);
            countPageLink(t, -1);
        }
    if (gone.isEmpty())
        return 0;
    m_tasks.removeIf([&](const Task& t) { return ids.contains(t.id); });
    rebuildIndex();
    for (const QUuid& id : std::as_const(gone))
        note(id, Noted::removed);
    return gone.size();
}

void TaskManager::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_tasks.size());
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        if (!m_index.contains(m_tasks.at(i).id))
            m_index.insert(m_tasks.at(i).id, i);
}

void TaskManager::countPageLink(const Task& task, qsizetype by)
{
    if (!task.notionPageID)
        return;
    const auto it = m_notionPageLinks.find(*task.notionPageID);
    if (it == m_notionPageLinks.end()) {
        if (by > 0)
            m_notionPageLinks.insert(*task.notionPageID, by);
        return;
    }
    *it += by;
    if (*it <= 0)
        m_notionPageLinks.erase(it);
}

void TaskManager::note(const QUuid& id, Noted what)
{
    const auto it = m_noted.find(id);
    if (it == m_noted.end()) {
        m_noted.insert(id, what);
        m_notedOrder.append(id);
        return;
    }
    switch (what) {
    case Noted::added:
        // Removed and back within one batch: it changed.
        *it = Noted::updated;
        break;
    case Noted::updated:
        break;
    case Noted::removed:
        // Added and gone again within one batch: nothing to tell.
        if (*it == Noted::added)
            m_noted.erase(it);
        else
            *it = Noted::removed;
        break;
    }
}

void TaskManager::publish()
{
    if (m_batchDepth > 0 || m_notedOrder.isEmpty())
        return;
    const QHash<QUuid, Noted> noted = std::exchange(m_noted, {});
    const QList<QUuid> order = std::exchange(m_notedOrder, {});
    QList<QUuid> added;
    QList<QUuid> updated;
    QList<QUuid> removed;
    QSet<QUuid> seen;
    for (const QUuid& id : order) {
        const auto it = noted.constFind(id);
        if (it == noted.cend() || seen.contains(id))
            continue;
        seen.insert(id);
        (*it == Noted::added ? added : *it == Noted::updated ? updated : removed).append(id);
    }
    if (added.isEmpty() && updated.isEmpty() && removed.isEmpty())
        return;
    if (!added.isEmpty())
        emit tasksAdded(added);
    if (!updated.isEmpty())
        emit tasksUpdated(updated);
    if (!removed.isEmpty())
        emit tasksRemoved(removed);
    emit tasksChanged(m_tasks);
}

// --- Cloud reports -------------------------------------------------------------

void TaskManager::report(const QUuid& id, bool deletion)
{
    if (m_batchDepth == 0) {
        if (deletion)
            m_outbox->recordDeleted(recordType(), id);
        else
            m_outbox->recordChanged(recordType(), id);
        return;
    }
    m_heldLatest.insert(id, m_heldReports.size());
    m_heldReports.append({ id, deletion });
}

void TaskManager::flushReports()
{
    const QList<std::pair<QUuid, bool>> held = std::exchange(m_heldReports, {});
    const QHash<QUuid, qsizetype> latest = std::exchange(m_heldLatest, {});
    for (qsizetype i = 0; i < held.size(); ++i)
        if (latest.value(held[i].first) == i)
            report(held[i].first, held[i].second);
    m_outbox->flush(recordType());
}

// --- Loading and saving ----------------------------------------------------

TaskManager::Stored TaskManager::parseStored() const
{
    const QString k = key(localTasksKey);
    const QVariant stored = m_defaults.value(k);
    Stored out;
    out.present = stored.isValid() || m_defaults.isUnreadable(k);
    out.ok = false;
    if (!out.present)
        return out;
    const auto take = [&out](tasksalvage::Result salvaged) {
        out.tasks = std::move(salvaged.tasks);
        out.unreadable = std::move(salvaged.kept);
        out.lost = salvaged.lost;
        if (salvaged.unfinished)
            out.count = LoadDamage::Count::atLeast;
        out.ok = out.salvaged = true;
    };
    switch (stored.metaType().id()) {
    case QMetaType::QByteArray:
        if (const auto substitute = m_defaults.substitutedFile(k))
            out.substitute = FileSubstitute { substitute->missing, substitute->used, substitute->modified };
        out.ok = Task::readList(stored.toByteArray(), out.tasks, out.unreadable);
        if (!out.ok) {
            take(tasksalvage::fromDamagedJson(stored.toByteArray()));
            out.file = m_defaults.valueFile(k);
        } else
            // Read whole: the settings store need not hold the list's bytes too.
            m_defaults.release(k);
        return out;
    case QMetaType::QString:
        // The list's Base64 text stored as a string.
        take(tasksalvage::fromBase64Text(stored.toString().toLatin1()));
        break;
    default: {
        if (stored.isValid())
            return out;
        if (const auto damaged = m_defaults.damagedFile(k)) {
            // The list's own file cut short (a full disk, a crash): every
            // whole task before the cut and after any damage still counts.
            out.file = damaged->path;
            const qint64 missingBytes = damaged->expectedSize - qint64(damaged->bytes.size());
            using File = LoadDamage::File;
            out.fileProblem = damaged->folder ? File::folder
                : damaged->missing            ? File::missing
                : damaged->unopenable         ? File::unopenable
                : damaged->bytes.isEmpty()    ? File::empty
                : missingBytes > 0            ? File::cutShort
                                              : File::damaged;
            tasksalvage::Result salvaged = tasksalvage::fromDamagedJson(damaged->bytes);
            const bool estimate = missingBytes > 0 && !salvaged.tasks.isEmpty() && salvaged.readEnd > 0;
            if (estimate) {
                // What was cut off is gone; its tasks are reckoned from the
                // size the settings file expects, at the size of those read.
                const double perTask = double(salvaged.readEnd) / double(salvaged.tasks.size());
                const qint64 unread = damaged->expectedSize - salvaged.readEnd;
                salvaged.lost = std::max(salvaged.lost, int(std::lround(double(unread) / perTask)));
            }
            take(std::move(salvaged));
            if (estimate)
                out.count = LoadDamage::Count::estimated;
            break;
        }
        // Bytes whose Base64 does not decode as it is: one stray or changed
        // character must not cost the whole list.
        const QJsonDocument raw = QJsonDocument::fromJson("[" + m_defaults.undecodedText(k) + "]");
        const QJsonObject typed = raw.array().first().toObject();
        if (typed.value(QLatin1String("type")).toString() == QLatin1String("data")
            && typed.value(QLatin1String("value")).isString())
            take(tasksalvage::fromBase64Text(typed.value(QLatin1String("value")).toString().toLatin1()));
        break;
    }
    }
    // Nothing in it looked like a list: as unreadable as before.
    if (out.tasks.isEmpty() && out.lost == 0)
        out.ok = out.salvaged = false;
    return out;
}

void TaskManager::loadTasks() { adoptStored(parseStored()); }

void TaskManager::adoptStored(Stored stored)
{
    m_loadDamage.reset();
    m_listFileSubstitute = stored.substitute;
    if (stored.present && (!stored.ok || stored.salvaged)) {
        // The next save replaces the stored value: keep it as it was first,
        // and read what could be read from it (or start empty).
        LoadDamage damage;
        damage.copyKey = m_defaults.setAside(key(localTasksKey), QStringLiteral("TaskManager"));
        damage.unreadableTasks = stored.lost;
        damage.listUnreadable = !stored.ok;
        damage.count = stored.count;
        damage.file = stored.file;
        damage.fileProblem = stored.fileProblem;
        if (!stored.ok) {
            stored.tasks.clear();
            stored.unreadable.clear();
        }
        const QString where = stored.file.isEmpty()
            ? QString()
            : QStringLiteral(" (its file %1 %2)").arg(stored.file, fileProblemText(stored.fileProblem));
        if (stored.ok)
            qCWarning(lcStore).noquote() << QStringLiteral(
                "[TaskManager] stored task list damaged%1: %2 task(s) read, %3 could not be read; the stored value is "
                "kept under \"%4\"")
                                                .arg(where)
                                                .arg(stored.tasks.size())
                                                .arg(stored.lost)
                                                .arg(damage.copyKey);
        else
            qCWarning(lcStore).noquote() << QStringLiteral(
                "[TaskManager] stored task list could not be read%1; the stored value is kept under \"%2\"")
                                                .arg(where, damage.copyKey);
        if (damage.unreadableTasks > 0 || damage.listUnreadable)
            m_loadDamage = damage;
    } else if (!stored.unreadable.isEmpty()) {
        qCWarning(lcStore).noquote() << QStringLiteral(
            "[TaskManager] %1 stored task(s) could not be read; they are kept as stored")
                                            .arg(stored.unreadable.size());
        LoadDamage damage;
        damage.unreadableTasks = int(stored.unreadable.size());
        m_loadDamage = damage;
    }
    m_unreadable = std::move(stored.unreadable);
    // Changes made before the list came in stay, after it.
    QList<Task> early = std::exchange(m_tasks, std::move(stored.tasks));
    rebuildIndex();
    for (Task& task : early) {
        const qsizetype i = indexOf(task.id);
        if (i >= 0) {
            m_tasks[i] = std::move(task);
            continue;
        }
        m_index.insert(task.id, m_tasks.size());
        m_tasks.append(std::move(task));
    }
    m_notionPageLinks.clear();
    for (const Task& task : std::as_const(m_tasks))
        countPageLink(task, 1);
#ifdef __GLIBC__
    // Parsing leaves freed pages behind in the allocator; give them back.
    malloc_trim(0);
#endif
}

void TaskManager::startBackgroundLoad()
{
    m_loaded = false;
    m_backgroundLoadDone = false;
    // Read on the worker too: the settings store decodes the list on its
    // first read, and is safe to read from any thread.
    m_loader = std::thread([this] {
        m_parsed = parseStored();
        QMetaObject::invokeMethod(this, &TaskManager::backgroundLoadDone, Qt::QueuedConnection);
    });
}

void TaskManager::backgroundLoadDone()
{
    m_backgroundLoadDone = true;
    if (!m_handOverHeld)
        finishBackgroundLoad();
}

void TaskManager::releaseHandOver()
{
    m_handOverHeld = false;
    if (m_loaded)
        return;
    if (m_backgroundLoadDone)
        finishBackgroundLoad();
    else if (!m_loader.joinable())
        startBackgroundLoad();
}

void TaskManager::finishBackgroundLoad()
{
    if (m_loaded)
        return;
    if (m_loader.joinable())
        m_loader.join();
    else
        // Asked for before the worker was started: read here and now.
        m_parsed = parseStored();
    QSet<QUuid> early;
    for (const Task& task : std::as_const(m_tasks))
        early.insert(task.id);
    adoptStored(std::exchange(m_parsed, {}));
    m_loaded = true;
    qCInfo(lcStore).noquote()
        << QStringLiteral("[TaskManager] %1 stored tasks loaded").arg(m_tasks.size() - early.size());
    // The tasks added meanwhile were announced when they came.
    for (const Task& task : std::as_const(m_tasks))
        if (!early.contains(task.id))
            note(task.id, Noted::added);
    publish();
    // What changed meanwhile is written with the stored list.
    if (m_hasUnsavedChanges)
        scheduleSave();
    emit loaded();
}

void TaskManager::waitUntilLoaded() { finishBackgroundLoad(); }

void TaskManager::whenLoaded(QObject* context, std::function<void()> fn)
{
    if (m_loaded) {
        fn();
        return;
    }
    connect(this, &TaskManager::loaded, context, std::move(fn), Qt::SingleShotConnection);
}

void TaskManager::scheduleSave()
{
    m_hasUnsavedChanges = true;
    if (m_batchDepth != 0)
        return;
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
    m_pendingSave = m_clock.callAfter(saveDelayMs, this, [this] {
        m_pendingSave = 0;
        saveTasks();
    });
}

void TaskManager::saveTasks(bool here)
{
    // Before the stored list is in, a write would replace it with the few tasks added meanwhile.
    if (!m_hasUnsavedChanges || !m_loaded)
        return;
    m_hasUnsavedChanges = false;
    if (here || m_tasks.size() < backgroundSaveFrom) {
        m_build.reset();
        writeSaved(Task::listToJson(m_tasks, m_unreadable));
        return;
    }
    // The records are plain values in shared containers: the copies cost
    // nothing now, and the main thread's later changes detach from them.
    auto build = std::make_shared<SaveBuild>();
    m_build = build;
    if (!m_saver) {
        m_saver = new QThreadPool(this);
        m_saver->setMaxThreadCount(1);
    }
    m_saver->start([this, build, tasks = m_tasks, unreadable = m_unreadable] {
        build->bytes = Task::listToJson(tasks, unreadable);
        // The settings store compares a new value with the one it holds: the
        // list it let go of after the load is read back here, not on the
        // main thread at the hand-over (reads are safe on any thread).
        m_defaults.data(key(localTasksKey));
        QMetaObject::invokeMethod(
            this, [this, build] { applyBuild(build); }, Qt::QueuedConnection);
    });
}

void TaskManager::applyBuild(std::shared_ptr<SaveBuild> build)
{
    // A later save, or the one at quit, took its place.
    if (!build || build != m_build)
        return;
    m_build.reset();
    writeSaved(build->bytes);
}

void TaskManager::writeSaved(const QByteArray& bytes)
{
    m_defaults.set(key(localTasksKey), bytes);
    emit saved();
}

void TaskManager::saveNow()
{
    if (m_hasUnsavedChanges)
        waitUntilLoaded();
    if (m_pendingSave) {
        m_clock.cancel(m_pendingSave);
        m_pendingSave = 0;
    }
    if (m_build && !m_hasUnsavedChanges) {
        // Nothing changed since its snapshot: its bytes are the latest.
        m_saver->waitForDone();
        applyBuild(m_build);
    }
    // Changes since, or none under way: made here, now.
    saveTasks(true);
    m_defaults.flush();
    m_outbox->flush(recordType());
}

void TaskManager::beginBatch() { ++m_batchDepth; }

void TaskManager::endBatch()
{
    if (m_batchDepth == 0)
        return;
    --m_batchDepth;
    if (m_batchDepth != 0)
        return;
    publish();
    if (m_hasUnsavedChanges)
        scheduleSave();
    flushReports();
}

void TaskManager::observeLifecycle()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    connect(app, &QCoreApplication::aboutToQuit, this, &TaskManager::saveNow);
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                saveNow();
        });
        // Session logout: the session manager may kill us right after this.
        connect(
            gui, &QGuiApplication::commitDataRequest, this, [this] { saveNow(); }, Qt::DirectConnection);
    }
}

// --- Adding, replacing and removing ------------------------------------------------

void TaskManager::addTask(const Task& task)
{
    append(task);
    publish();
    scheduleSave();
    report(task.id, false);
    if (task.recurrence)
        emit recurringTaskAdded(task.id);
}

bool TaskManager::updateTask(const Task& task)
{
    return editTask(task.id, [&task](Task& stored) { stored = task; });
}

bool TaskManager::editTask(const QUuid& id, const std::function<void(Task&)>& edit, bool upload)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return false;
    Task changed = m_tasks.at(i);
    edit(changed);
    if (changed == m_tasks.at(i))
        return false;
    replaceAt(i, std::move(changed));
    publish();
    scheduleSave();
    if (upload)
        report(id, false);
    return true;
}

void TaskManager::removeTasks(const QList<QUuid>& ids)
{
    if (ids.isEmpty())
        return;
    beginBatch();
    // The files go first, while the tasks that name them still exist; also
    // for ids no task carries.
    if (m_neighbours.attachments)
        for (const QUuid& id : ids)
            m_neighbours.attachments->removeAll(id);
    if (removeAll(QSet<QUuid>(ids.cbegin(), ids.cend())) > 0)
        scheduleSave();
    for (const QUuid& id : ids)
        report(id, true);
    endBatch();
}

void TaskManager::applyFetched(const Task& task)
{
    const qsizetype i = indexOf(task.id);
    if (i < 0) {
        append(task);
    } else {
        if (m_tasks.at(i) == task)
            return;
        replaceAt(i, task);
    }
    publish();
    scheduleSave();
}

void TaskManager::removeFetched(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    // The files go first, while the task that names them still exists.
    if (m_neighbours.attachments)
        m_neighbours.attachments->removeAll(id);
    if (removeAll({ id }) == 0)
        return;
    publish();
    scheduleSave();
}

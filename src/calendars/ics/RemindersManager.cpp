#include "calendars/ics/RemindersManager.h"

#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {
RemindersManager* g_sharedRemindersManager = nullptr;
}

RemindersManager::RemindersManager(Defaults& defaults, Clock& clock, TaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_tasks(tasks)
{
    m_isAuthorized = settings::localCalendarRemindersAccess.read(m_defaults);
}

RemindersManager::~RemindersManager()
{
    if (g_sharedRemindersManager == this)
        g_sharedRemindersManager = nullptr;
}

RemindersManager& RemindersManager::shared()
{
    if (!g_sharedRemindersManager)
        g_sharedRemindersManager = new RemindersManager(
            Defaults::standard(), Clock::shared(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedRemindersManager;
}

void RemindersManager::setAuthorized(bool authorized)
{
    if (authorized == m_isAuthorized)
        return;
    m_isAuthorized = authorized;
    emit authorizationChanged(authorized);
}

void RemindersManager::setFetchError(const std::optional<QString>& error)
{
    if (error == m_fetchError)
        return;
    m_fetchError = error;
    emit fetchErrorChanged(m_fetchError);
}

void RemindersManager::requestAccess(std::function<void(bool)> completion)
{
    if (m_isAuthorized) {
        fetchReminders();
        if (completion)
            completion(true);
        return;
    }
    if (!m_prompt) {
        if (completion)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [completion] { completion(false); }, Qt::QueuedConnection);
        return;
    }
    QPointer<RemindersManager> self(this);
    m_prompt([self, completion](bool granted) {
        if (self) {
            settings::localCalendarRemindersAccess.write(self->m_defaults, granted);
            self->setAuthorized(granted);
            if (granted)
                self->fetchReminders();
        }
        if (completion)
            completion(granted);
    });
}

void RemindersManager::fetchReminders()
{
    if (!m_isAuthorized) {
        qCDebug(lcCalendars) << "[RemindersManager] Not authorized — skipping fetch.";
        return;
    }
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    QPointer<RemindersManager> self(this);
    const quint64 generation = ++m_generation;
    const QString root = AppleCalendarManager::rootFolder(m_defaults);
    const calendarfolder::Limits limits
        = calendarfolder::Limits::forApp(settings::localCalendarMaxFileBytes.read(m_defaults));
    calendarfolder::readerThread().start([self, generation, root, limits] {
        QList<calendarfolder::FolderProblem> unreadable;
        QList<calendarfolder::LeftOut> leftOut;
        QList<LocalReminder> reminders = calendarfolder::incompleteReminders(root, limits, &unreadable, &leftOut);
        const std::optional<calendarfolder::FolderProblem> problem = calendarfolder::folderItself(unreadable);
        // The calendars' titles, for what was left out.
        const QList<LocalCalendar> calendars
            = leftOut.isEmpty() ? QList<LocalCalendar>() : calendarfolder::calendars(root);
        if (calendarfolder::readsCancelled())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, root, problem, unreadable, leftOut, calendars, maxFileBytes = limits.maxFileBytes,
                reminders = std::move(reminders)]() mutable {
                qCDebug(lcCalendars) << "[RemindersManager] Fetched" << reminders.size() << "incomplete reminder(s).";
                if (!self)
                    return;
                self->m_reading = false;
                if (generation == self->m_generation) {
                    if (problem) {
                        // The last to-dos stay.
                        self->setFetchError(AppleCalendarManager::problemText(*problem, root));
                    } else {
                        // A calendar that cannot be read keeps its last to-dos.
                        QStringList unreadableIds;
                        for (const calendarfolder::FolderProblem& p : std::as_const(unreadable))
                            unreadableIds << QFileInfo(p.calendarFolder).fileName();
                        for (const LocalReminder& kept : std::as_const(self->m_reminders))
                            if (unreadableIds.contains(kept.calendarId))
                                reminders << kept;
                        std::stable_sort(reminders.begin(), reminders.end(), calendarfolder::byDueDate);
                        if (reminders != self->m_reminders) {
                            self->m_reminders = reminders;
                            emit self->remindersChanged(self->m_reminders);
                        }
                        const QString error
                            = AppleCalendarManager::readText(unreadable, leftOut, calendars, root, maxFileBytes, true);
                        self->setFetchError(error.isEmpty() ? std::nullopt : std::optional(error));
                    }
                }
                if (std::exchange(self->m_readAgain, false))
                    self->fetchReminders();
            },
            Qt::QueuedConnection);
    });
}

Task RemindersManager::scheduleAsTask(const LocalReminder& reminder)
{
    const QDateTime now = m_clock.now();
    Task task;
    task.id = QUuid::createUuid();
    task.title = reminder.title.value_or(QStringLiteral("Reminder"));
    task.emoji = QStringLiteral("📝");
    task.colorIndex = 1;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = now;
    task.startTime = reminder.due.value_or(now);
    task.endTime = task.startTime->addSecs(3600);
    task.isTimerTask = false;
    task.isCompleted = false;
    m_tasks.addTask(task);
    qCDebug(lcCalendars) << "[RemindersManager] Scheduled reminder" << reminder.id << "as a Quorent Task.";
    return task;
}

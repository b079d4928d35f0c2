#pragma once

#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/CalendarFolder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Clock;
class Defaults;
class TaskManager;
struct Task;

// The open to-dos of the local calendar folder, sorted by due date, and
// turning one into a one-hour task. Reads only; a to-do is never changed.
class RemindersManager : public QObject {
    Q_OBJECT
public:
    RemindersManager(Defaults& defaults, Clock& clock, TaskManager& tasks, QObject* parent = nullptr);
    ~RemindersManager() override;

    static RemindersManager& shared();

    bool isAuthorized() const { return m_isAuthorized; }
    const QList<LocalReminder>& reminders() const { return m_reminders; }
    // Why the newest fetch could not read the folder or some of its
    // calendars, naming them (the to-dos last read from them stay
    // meanwhile), and what it left out of the others, a line a calendar.
    const std::optional<QString>& fetchError() const { return m_fetchError; }

    void setConsentPrompt(CalendarConsentPrompt prompt) { m_prompt = std::move(prompt); }
    // With consent held: fetches. Otherwise asks once and keeps the answer.
    void requestAccess(std::function<void(bool)> completion = {});
    // Re-reads the to-dos on the folder's reader thread; returns at once.
    // Without consent nothing changes. A folder that cannot be read is a
    // failure (fetchError), the last to-dos kept; a calendar's folder that
    // cannot be read fails only itself, keeping its last to-dos.
    void fetchReminders();
    // Adds the one-hour task the reminder stands for (at its due time, or now).
    Task scheduleAsTask(const LocalReminder& reminder);

signals:
    void authorizationChanged(bool authorized);
    void remindersChanged(const QList<LocalReminder>& reminders);
    void fetchErrorChanged(const std::optional<QString>& error);

private:
    void setAuthorized(bool authorized);
    void setFetchError(const std::optional<QString>& error);

    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    CalendarConsentPrompt m_prompt;
    bool m_isAuthorized = false;
    QList<LocalReminder> m_reminders;
    std::optional<QString> m_fetchError;
    quint64 m_generation = 0;
    // One read at a time: a fetch asked for meanwhile reads once after it.
    bool m_reading = false;
    bool m_readAgain = false;
};

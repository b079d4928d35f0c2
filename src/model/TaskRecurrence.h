#pragma once

#include "model/Task.h"
#include "platform/Clock.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class CloudKeyValueStore;
class DateFormat;
class Defaults;
class TaskManager;

// Recurring tasks beside the task store: a seed is stored once and its
// occurrences are added as ordinary tasks for the coming days. Every handled
// pair of seed and day is remembered in the schedule map, so a deleted
// occurrence never comes back and a day handled on another machine is
// skipped. With cloud sync on, nothing is made until the start gate opens
// (8 s after start, or when the sync engine's first start ends, which the
// app wires up), so the other machines' occurrences can arrive first.
//
// Each task store has one, made on first use as the store's child, so
// whoever holds a store reaches its series.
class TaskRecurrence : public QObject {
    Q_OBJECT
public:
    static constexpr auto recurrenceScheduledKey = "quorent_recurrence_scheduled_v1";
    static constexpr int materializeDayCount = 42;
    static constexpr qint64 materializeGateDelayMs = 8000;

    // The store's recurrence service. Made on first use: its gate starts
    // then, and from then on every seed added with addTask() gets its occurrences.
    static TaskRecurrence& of(TaskManager& tasks);
    // The shared task store's.
    static TaskRecurrence& shared();
    ~TaskRecurrence() override;
    // "yyyy-MM-dd" in en_US_POSIX and the system time zone: the day part of schedule keys.
    static const DateFormat& dayKeyFormatter();

    // The mirrored key-value store that shares the schedule map with the
    // user's other machines; the shared one unless a test sets its own.
    void setKeyValueStore(CloudKeyValueStore* store) { m_keyValueStore = store; }
    CloudKeyValueStore& keyValueStore() const;

    // Adds the occurrences of every seed for the current logical day and the
    // following ones, in one batch of the store; held back while the gate is closed.
    void materializeRecurrences(int days = materializeDayCount);
    // Sets or clears a task's rule and rebuilds its upcoming occurrences.
    void setRecurrence(const QUuid& id, const std::optional<RecurrenceRule>& rule);
    // Deletes the seed's open occurrences from today on and forgets its schedule keys;
    // completed ones stay, and their days stay scheduled.
    void rebuildSeries(const QUuid& seedID);
    void clearScheduled(const QUuid& seedID);
    QHash<QString, QString> loadRecurrenceScheduled() const;
    void saveRecurrenceScheduled(const QHash<QString, QString>& scheduled);

    // Closed while cloud sync is on, open at once otherwise.
    void startMaterializeGate();
    void openMaterializeGate();
    bool readyToMaterialize() const { return m_readyToMaterialize; }
    bool materializeDeferred() const { return m_materializeDeferred; }

private:
    explicit TaskRecurrence(TaskManager& tasks);

    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    bool m_readyToMaterialize = false;
    bool m_materializeDeferred = false;
    Clock::Token m_gateToken = 0;
    CloudKeyValueStore* m_keyValueStore = nullptr;
};

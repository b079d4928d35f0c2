#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class ClockTimer;
class TaskManager;

// The task editor's choice of time: timer mode or a scheduled block, its
// length, and for a scheduled block the day and the start among the offered
// slots, whose clock refreshes every minute. A stored task opens on the day
// and slot of its stored times, whatever moved it last; the editor's save
// reads the result.
class TimeChoice : public QObject {
    Q_OBJECT
public:
    // One offered block of the slot list.
    struct TimeSlot {
        QString label;
        QDateTime start;
        QDateTime end;
        friend bool operator==(const TimeSlot&, const TimeSlot&) = default;
    };
    struct DayOption {
        QString label;
        int offset = 0;
    };

    static constexpr qint64 slotRefreshIntervalMs = 60 * 1000;
    static constexpr qint64 slotStepSecs = 900;

    // The store's clock and settings are the editor's.
    TimeChoice(TaskManager& store, const std::optional<Task>& existingTask, QObject* parent = nullptr);

    qint64 selectedDuration() const { return m_selectedDuration; }
    qint64 selectedTimeIndex() const { return m_selectedTimeIndex; }
    bool isTimerMode() const { return m_isTimerMode; }
    // Days after today's logical day; a stored task on another day than
    // today or tomorrow opens on its own.
    int selectedDayOffset() const { return m_selectedDayOffset; }
    // The clock of the slot list: the opening moment, then each refresh.
    const QDateTime& now() const { return m_now; }
    // Whether the user used the day, slot, duration or mode controls. Until
    // then an update keeps the task's stored times.
    bool timingTouched() const { return m_timingTouched; }

    // --- What the controls do ---
    void selectMode(bool timer);
    void selectDuration(qint64 index);
    // A day pill, or "Schedule for tomorrow →" with offset 1.
    void selectDay(int offset);
    void selectSlot(qint64 index);

    // --- Derived values ---
    // The bucket's minutes; 30 outside the five buckets.
    static qint64 minutesForBucket(qint64 index);
    qint64 selectedMinutes() const { return minutesForBucket(m_selectedDuration); }
    QString selectedDurationText() const;
    static QList<DayOption> dayOptions();
    // Every quarter-hour start of the chosen logical day at which a block of
    // `minutes` fits; today's start from `now` rounded up to the quarter
    // hour. Other tasks and events are not consulted.
    static QList<TimeSlot> availableSlots(
        const QDateTime& now, int dayOffset, int dayStartMinutes, qint64 minutes, bool use24Hour);
    // The slots of the chosen day and length. While they are the day and
    // length a stored task opened with, its own times are among them, in
    // their place, even when they are no quarter-hour start or have passed.
    QList<TimeSlot> availableSlots() const;
    static QDateTime roundUpToQuarterHour(const QDateTime& date);
    bool use24HourClock() const;
    int dayStartMinutes() const;

    // The one-minute refresh of the slot list's clock. The selection stays
    // on the slot with the same start while it is offered; otherwise an
    // index past the end falls back to the last slot.
    void refreshSlots();

signals:
    // Any choice or derived value may have changed.
    void changed();
    // The day or the duration changed while the slot list was shown: the
    // selection went back to the first slot and the list to its top.
    void slotListReset();

private:
    // The stored times of the edited task: its slot on its own day, offered
    // while that day and the length it opened with are chosen.
    struct HeldSlot {
        QDateTime start;
        QDateTime end;
        int dayOffset = 0;
        qint64 duration = 0;
    };
    // The day, length and slot of the task's stored start and end.
    void holdStoredTimes(const QDateTime& start, const QDateTime& end, qint64 storedDuration);
    // A stored task moved elsewhere while the editor is open and untouched.
    void followStore();

    TaskManager& m_store;
    std::optional<QUuid> m_taskID;
    std::optional<HeldSlot> m_held;
    qint64 m_selectedDuration = 0;
    qint64 m_selectedTimeIndex = 0;
    bool m_isTimerMode = false;
    int m_selectedDayOffset = 0;
    QDateTime m_now;
    bool m_timingTouched = false;
    ClockTimer* m_refreshTimer = nullptr;
};

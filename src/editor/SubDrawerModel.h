#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class ClockTimer;
class TaskManager;

// The state of one opening of the task editor and everything it does: the
// fields it starts from, the offered time slots with their one-minute
// refresh, the "Last time took" hint, and the save, delete and move that
// hand the result to the task store. The panel widget only draws this state
// and forwards the user's taps. Nothing is stored before a save, delete or
// move goes through.
class SubDrawerModel : public QObject {
    Q_OBJECT
public:
    // Records one usage event with text properties.
    using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;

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
    // "☕️": the emoji of a new task.
    static QString defaultEmoji();

    // The store's clock and settings are the editor's. `onClose` closes the
    // panel; the editor calls it after every save, delete or move that went
    // through, and from the header's close button.
    SubDrawerModel(TaskManager& store, const std::optional<Task>& existingTask, UsageRecorder record,
                   std::function<void()> onClose, QObject* parent = nullptr);
    ~SubDrawerModel() override;

    TaskManager& store() const { return m_store; }
    const std::optional<Task>& existingTask() const { return m_existingTask; }
    bool isEditing() const { return m_existingTask.has_value(); }

    // --- Fields, as the panel shows them ---
    const QString& inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    const QString& emoji() const { return m_emoji; }
    void setEmoji(const QString& emoji);
    qint64 selectedColor() const { return m_selectedColor; }
    void setSelectedColor(qint64 index);
    qint64 selectedDuration() const { return m_selectedDuration; }
    qint64 selectedTimeIndex() const { return m_selectedTimeIndex; }
    bool isTimerMode() const { return m_isTimerMode; }
    int selectedDayOffset() const { return m_selectedDayOffset; }
    const std::optional<RecurrenceRule>& recurrence() const { return m_recurrence; }
    void setRecurrence(const std::optional<RecurrenceRule>& rule);
    const std::optional<QDateTime>& deadline() const { return m_deadline; }
    void setDeadline(const std::optional<QDateTime>& deadline);
    // The notes an existing task opened with, and as typed since; the
    // details area stores them itself.
    const QString& notesText() const { return m_notesText; }
    void setNotesText(const QString& text);
    const QString& notesAtOpen() const { return m_notesAtOpen; }
    bool showMoveTo() const { return m_showMoveTo; }
    void setShowMoveTo(bool show);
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
    static QList<TimeSlot> availableSlots(const QDateTime& now, int dayOffset, int dayStartMinutes, qint64 minutes,
                                          bool use24Hour);
    QList<TimeSlot> availableSlots() const;
    static QDateTime roundUpToQuarterHour(const QDateTime& date);
    bool use24HourClock() const;
    int dayStartMinutes() const;

    // The latest completed timer task whose title and the typed one contain
    // each other, once at least three characters are typed.
    static std::optional<Task> lastMatchingTask(const QList<Task>& tasks, const QString& inputText);
    std::optional<Task> lastMatchingTask() const;
    static bool titleMatches(const Task& task, const QString& query);
    // "1h 30m": the task's length, at least a minute; empty without both ends.
    static QString tookText(const Task& task);
    // The line under the title, or empty when nothing matches.
    QString lastTimeTookLine() const;

    // The one-minute refresh of the slot list's clock. The selection stays
    // on the slot with the same start while it is offered; otherwise an
    // index past the end falls back to the last slot.
    void refreshSlots();

    // --- Operations; each that goes through ends by closing the panel ---
    void saveTask();
    void applyDeadline(const QUuid& taskID, const std::optional<QDateTime>& previous);
    void deleteTask();
    // The move-to picker's choice for the edited task.
    void commitMove(const QDateTime& to);
    // Asks to close the panel, once; after that the editor does nothing more.
    void close();
    bool isClosed() const { return m_closed; }

    // Whether a title has more than horizontal white space.
    static bool hasTitle(const QString& text);

    // Records a usage event of one of the editor's sections.
    void recordUsage(const QString& name, const QMap<QString, QString>& properties) const { record(name, properties); }

signals:
    // Any field or derived value may have changed.
    void changed();
    // The day or the duration changed while the slot list was shown: the
    // selection went back to the first slot and the list to its top.
    void slotListReset();

private:
    void setTimeIndex(qint64 index);
    void record(const QString& name, const QMap<QString, QString>& properties) const;
    QMap<QString, QString> modeProperties() const;

    TaskManager& m_store;
    std::optional<Task> m_existingTask;
    UsageRecorder m_record;
    std::function<void()> m_onClose;

    QString m_inputText;
    qint64 m_selectedColor = 0;
    qint64 m_selectedDuration = 0;
    qint64 m_selectedTimeIndex = 0;
    QString m_emoji;
    bool m_isTimerMode = false;
    std::optional<RecurrenceRule> m_recurrence;
    std::optional<QDateTime> m_deadline;
    QDateTime m_now;
    bool m_showMoveTo = false;
    QString m_notesText;
    QString m_notesAtOpen;
    int m_selectedDayOffset = 0;
    bool m_timingTouched = false;
    bool m_closed = false;
    ClockTimer* m_refreshTimer = nullptr;
};

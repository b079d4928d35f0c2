#pragma once

#include "model/Task.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

class TaskManager;

// What the quick-edit popover of a grid block does to its task, apart from
// drawing it: the edited title, colour and notes, and the operations of its
// controls, each through the task store's own operations (the commit
// sequence posts change lines to a linked chat thread, replaces the task,
// writes a new time back to a linked page, saves and queues the upload).
//
// The session captures the task as it was when the popover opened; what
// the popover shows besides the three edited values comes from the store
// (liveTask()), so it follows changes made while it is open.
class QuickEditSession {
    Q_DECLARE_TR_FUNCTIONS(QuickEditSession)
public:
    QuickEditSession(TaskManager& store, const Task& task);

    const Task& task() const { return m_task; }
    // The stored task, or the captured one when the store no longer holds it.
    const Task& liveTask() const;
    bool taskStillExists() const;

    const QString& title() const { return m_title; }
    qint64 colorIndex() const { return m_colorIndex; }
    const QString& notes() const { return m_notes; }
    void setTitle(const QString& title) { m_title = title; }
    void setNotes(const QString& notes) { m_notes = notes; }

    // Writes the edited title (unless it is blank) and colour with the given
    // times, or the stored ones where none is given.
    void commitEdits(
        const std::optional<QDateTime>& start = std::nullopt, const std::optional<QDateTime>& end = std::nullopt);
    // The reschedule chips: both times moved, the length kept, not snapped;
    // nothing for a task without a start or an end.
    void shift(qint64 minutes);
    void moveToTomorrow();
    // Completes an open task (true: the popover closes) or reopens a
    // completed one with its other fields as stored (false: it stays open).
    bool toggleCompleted();
    // The edited notes, announced to no linked service.
    void saveNotes();
    void selectColor(qint64 index);
    void clearRepeat();
    // Every `frequency`: interval 1, no weekdays, no end.
    void setRepeat(RecurrenceRule::Frequency frequency);
    // Removes the task with its attachments; the popover then closes.
    void deleteTask();

    // The popover closed: writes only what the user changed and left
    // unsaved (the title, the colour, notes that differ from those it opened
    // with); closing without an edit writes nothing.
    void close();

    // "9:00 AM – 10:30 AM", "09:00 – 10:30", the start alone without an end,
    // "Unscheduled" without a start.
    QString timeRangeText(bool use24Hour) const;

private:
    TaskManager& m_store;
    Task m_task;
    QString m_title;
    qint64 m_colorIndex;
    QString m_notes;
    // What the store was last given by this popover, so close() writes only
    // what is still unsaved.
    QString m_savedTitle;
    qint64 m_savedColorIndex;
    QString m_savedNotes;
};

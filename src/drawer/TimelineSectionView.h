#pragma once

#include "drawer/TaskRow.h"
#include "drawer/TimelineEnvironment.h"
#include "model/TimelineItem.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class TaskSelection;

// The day timeline: one row per entry, in the order given, with a small gap
// between rows of the same kind (tasks; events and to-dos) and a larger one
// where the kind changes. Rows are kept by entry id, so hover, popovers and
// running clocks survive a refresh. Every row control ends in one timeline
// action. In edit mode task rows select instead of opening, and a task
// dragged onto another exchanges the two tasks' times. New rows past the
// first screenful are made once the list is shown, a few at a time, so a
// long day opens as fast as a short one; asking for a row makes the rest at
// once. Hosted in another view, the list makes a row only when that view
// asks for it and keeps no layout of its own.
class TimelineSectionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int sameKindGap = 4;
    static constexpr int kindChangeGap = 12;
    // New rows made at once (more than a drawer's height), then per later step.
    static constexpr qsizetype firstRows = 20;
    static constexpr qsizetype rowsPerTurn = 20;
    static constexpr int restPauseMs = 16;

    TimelineSectionView(const TimelineEnvironment& env, const AppTheme& theme, QWidget* parent = nullptr);
    ~TimelineSectionView() override;

    void setEntries(const QList<TimelineItem>& entries);
    const QList<TimelineItem>& entries() const { return m_entries; }
    // Rows of the other shape are made anew, as the shape's view state goes with it.
    void setEditMode(bool editMode);
    bool isEditMode() const { return m_editMode; }
    // The drawer's selection; not owned.
    void setSelection(TaskSelection* selection);
    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);
    // Absent: the rows' notes buttons do nothing.
    void setOnNotes(std::function<void(const Task&)> onNotes);

    // The task row a dragged task is over, in edit mode.
    std::optional<QUuid> hoveredTaskID() const { return m_hoveredTaskID; }
    TaskRow* taskRow(const QUuid& id) const;
    QWidget* row(const QString& entryID) const;
    // The space above each row, top to bottom (0 for the first).
    QList<int> gaps() const;

    // --- Hosted: the rows live in `host`, which shows them as they come into
    // view; this widget stays hidden and keeps the rows by entry.
    void setRowHost(QWidget* host);
    // The row of entry `index`: the kept one brought up to date, or a new one.
    QWidget* hostedRow(qsizetype index);
    // The host let the row go: kept for the next refresh or retired. False
    // when the row is not this list's.
    bool releaseHostedRow(QWidget* widget, bool keep);
    // Retires the rows no entry claimed since the last refresh.
    void retireUnclaimed();
    // Which entry a row stands for, unique in the list.
    QString rowKey(qsizetype index) const { return m_keys.value(index); }

signals:
    // Hosted: the rows were let go (new entries or shape); the host asks again.
    void hostedRowsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Kept {
        QPointer<QWidget> widget;
        // The shape and payload the row was made for.
        bool editShape = false;
        std::optional<GoogleCalendarEvent> event;
        std::optional<NotionTodo> todo;
    };
    void rebuild();
    void rebuildHosted();
    // Whether `entry` can show `item` now; when it can, it is brought up to date.
    bool reuse(const Kept& entry, const TimelineItem& item) const;
    Kept makeEntry(const TimelineItem& item);
    QWidget* rowParent() { return m_host ? m_host.data() : this; }
    // Places the entries from m_next on, making new rows only before `until`.
    void placeRows(qsizetype until);
    void placeRowsHeld(qsizetype until);
    void placeMoreRows();
    void scheduleMoreRows();
    void placeAllRows() const;
    bool use24HourClock() const;
    QWidget* makeRow(const TimelineItem& item);
    TaskRow* makeTaskRow(const Task& task);
    TaskRow::Callbacks callbacksFor(const Task& task);
    void setHovered(const std::optional<QUuid>& id);
    void retire(QWidget* widget);

    TimelineEnvironment m_env;
    AppTheme m_theme;
    QVBoxLayout* m_layout;
    QList<TimelineItem> m_entries;
    QHash<QString, Kept> m_rows;
    QList<int> m_gaps;
    // A pass in progress: the next entry, the rows not yet claimed by an
    // entry, the copies of each id so far and the kind of the last row.
    qsizetype m_next = 0;
    QHash<QString, Kept> m_unclaimed;
    QHash<QString, int> m_seen;
    std::optional<bool> m_previousIsTask;
    bool m_restScheduled = false;
    bool m_editMode = false;
    QPointer<TaskSelection> m_selection;
    std::function<void(const Task&)> m_onTaskTap;
    std::function<void(const Task&)> m_onNotes;
    std::optional<QUuid> m_hoveredTaskID;
    QPointer<QWidget> m_host;
    // Hosted: each entry's row key.
    QStringList m_keys;
};

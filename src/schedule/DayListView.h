#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>

class Clock;
class ClockTimer;
class QLabel;
class QVBoxLayout;
class TaskManager;
class FaceButton;

// One task of the day list: its times, colour bar, emoji, title, a "NOW"
// mark while it runs, its checklist and due-date badges, its length, a
// notes button (shown on hover or when it has notes) and a done toggle.
// A click opens the task; a drag carries it (the task content type).
class DayListRow : public QWidget {
    Q_OBJECT
public:
    DayListRow(const Task& task, const AppTheme& theme, bool use24Hour, bool isCurrent, const QDateTime& now,
        QWidget* parent = nullptr);

    const Task& task() const { return m_task; }
    bool isCurrent() const { return m_isCurrent; }
    bool isHovering() const { return m_hovering; }
    FaceButton* notesButton() const { return m_notes; }
    FaceButton* doneToggle() const { return m_done; }

    std::function<void(const Task&)> onTaskTap;
    std::function<void(const Task&)> onNotes;
    std::function<void()> onToggleComplete;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHovering(bool hovering);

    Task m_task;
    AppTheme m_theme;
    bool m_isCurrent;
    bool m_hovering = false;
    QWidget* m_content = nullptr;
    FaceButton* m_notes = nullptr;
    FaceButton* m_done = nullptr;
    std::optional<QPoint> m_pressAt;
};

// The list mode of the schedule: a summary line, the day's timed blocks by
// start, then "Unscheduled" tasks by creation; "Nothing scheduled" when the
// day is empty. The current block is marked; the clock ticks every minute.
// The done toggle goes through the task store.
class DayListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int clockIntervalMs = 60 * 1000;

    DayListView(TaskManager& store, Clock& clock, const QDateTime& date, const AppTheme& theme, bool use24Hour,
        QWidget* parent = nullptr);

    void setTasks(const QList<Task>& tasks);
    void setUse24Hour(bool use24Hour);

    std::function<void(const Task&)> onTaskTap;
    std::function<void(const Task&)> onNotes;

    const QDateTime& now() const { return m_now; }
    QString summaryText() const;
    QList<DayListRow*> rows() const;

private:
    void rebuild();

    TaskManager& m_store;
    Clock& m_clock;
    QDateTime m_date;
    AppTheme m_theme;
    bool m_use24Hour;
    QDateTime m_now;
    QList<Task> m_tasks;
    QList<DayListRow*> m_rows;
    QLabel* m_summary = nullptr;
    QWidget* m_entries = nullptr;
    QVBoxLayout* m_entriesLayout = nullptr;
    ClockTimer* m_clockTimer = nullptr;
};

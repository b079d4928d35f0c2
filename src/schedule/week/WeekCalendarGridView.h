#pragma once

#include "grid/geometry/WeekGridGeometry.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CalendarDayColumn;
class Clock;
class Defaults;
class QAbstractButton;
class QTimer;
class TaskManager;
class WeekGridContent;
class WeekGridHeader;

// The schedule's week mode: Monday to Sunday of the selected day's week side
// by side as an hour grid, under a header of day names with buttons that
// step a week back or forward, with hour labels, the current time as a red
// line and pill, and a ghost of a block being dragged from one day to
// another. Blocks drawn in a column become tasks; a block dropped on another
// day and time is moved there through the store's commit sequence.
//
// The week shown is always the selected day's, so the drawer's header, this
// grid and an export name the same week; the week buttons ask the drawer to
// move the selected day (selectedDayChanged) and follow it.
class WeekCalendarGridView : public QWidget {
    Q_OBJECT
public:
    WeekCalendarGridView(TaskManager& store, Defaults& defaults, Clock& clock, QWidget* parent = nullptr);
    ~WeekCalendarGridView() override;

    void setTheme(const AppTheme& theme);
    // The logical day start; read from the settings, and kept in step with them.
    void setDayStartMinutes(int minutes);
    void setSelectedDay(const QDateTime& day);
    // The week's first day, as the schedule's header counts weeks.
    void setFirstWeekday(Qt::DayOfWeek day);
    const QDateTime& selectedDay() const { return m_selectedDay; }
    void setOnTaskTap(std::function<void(const Task&)> fn);

    QList<QDateTime> weekDays() const { return m_days; }
    const weekgrid::WeekGridGeometry& geometry() const { return m_geometry; }
    bool use24HourClock() const { return m_use24; }
    const QDateTime& now() const { return m_now; }
    double columnWidth() const;
    const std::optional<weekgrid::CrossDayDrag>& crossDrag() const { return m_crossDrag; }
    const QList<CalendarDayColumn*>& columns() const { return m_columns; }
    // The scrolled content: hour labels, the seven columns, the marks.
    QWidget* content() const;
    // The content as it shows, without the draft editors, in content coordinates.
    void paintWeek(QPainter& painter) const;
    QAbstractButton* previousWeekButton() const;
    QAbstractButton* nextWeekButton() const;

    // The columns' drag callbacks; locations in content coordinates.
    void beginCrossDayDrag(const Task& task, double baseY, double blockH, QPointF location, int dayIndex);
    void updateCrossDayDrag(QPointF location, double columnWidth);
    void commitCrossDayDrop(QPointF location, const QDateTime& sourceDay);
    // A drag that ended without a release: nothing is written.
    void cancelCrossDayDrag();

signals:
    // A week button moved the selected day by seven days.
    void selectedDayChanged(const QDateTime& day);

protected:
    bool event(QEvent* event) override;

private:
    friend class WeekGridContent;
    friend class WeekGridHeader;
    friend class WeekGridMarks;

    void readSettings();
    void rebuildColumns();
    void refreshTasks();
    void refreshDragLooks();
    void stepWeek(int weeks);
    void tick();

    TaskManager& m_store;
    Defaults& m_defaults;
    Clock& m_clock;
    AppTheme m_theme;
    int m_dayStartMinutes = 0;
    Qt::DayOfWeek m_firstWeekday = Qt::Monday;
    QDateTime m_selectedDay;
    QList<QDateTime> m_days;
    weekgrid::WeekGridGeometry m_geometry;
    bool m_use24 = false;
    QDateTime m_now;
    std::optional<weekgrid::CrossDayDrag> m_crossDrag;
    std::function<void(const Task&)> m_onTaskTap;

    WeekGridHeader* m_header = nullptr;
    WeekGridContent* m_content = nullptr;
    QList<CalendarDayColumn*> m_columns;
    QTimer* m_clockTimer = nullptr;
};

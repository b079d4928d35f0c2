#pragma once

#include "grid/TimelineExpandCap.h"
#include "grid/geometry/GridSettings.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;
class Defaults;
class QScrollArea;
class TaskManager;
class TimeGridStack;

// The hour grid of one chosen date, for the schedule drawer's day mode (and
// any other view that shows a single day as hours). It looks and behaves
// like the drawer's day grid (TimeGridView): hour rows, the focus band, the
// now line, events and task blocks, moving a block, drawing a new one with
// the inline editor, the quick-edit popover and the two caps, which write
// the same settings so both grids always show the same hours.
//
// Where it differs:
// - it draws exactly the tasks and events it is given (the owner picks the
//   day's; a task of another day is drawn at its clock time); a created or
//   moved task shows once the owner passes the store's new list in;
// - drawn blocks land on the calendar day of `date`, whatever its time;
// - the now line shows only while `date` is today;
// - it first scrolls a little above the current time on today, else a
//   little above the focus hours (GridGeometry::initialScrollAnchor);
// - the hour labels follow the 24-hour clock setting; the focus band lies
//   over the hour lines, without its markers, and there is no day-start
//   marker; it takes no dropped to-do items.
//
// Owners give it a fresh instance for another date, so a half-drawn block,
// an open editor or popover goes with the old one.
class WeekDayTimeGrid : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        // Where created, moved and edited tasks go.
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        // Without one, the store's.
        Clock* clock = nullptr;
        AppTheme theme;
        bool animate = true;
    };

    static constexpr int clockIntervalMs = 30 * 1000;
    static constexpr int capInset = 3;

    WeekDayTimeGrid(const Dependencies& dependencies, const QDateTime& date, QWidget* parent = nullptr);
    ~WeekDayTimeGrid() override;

    void setTasks(const QList<Task>& tasks);
    void setCalendarEvents(const QList<GoogleCalendarEvent>& events);
    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);

    const QDateTime& date() const { return m_date; }
    const GridSettings& settings() const { return m_settings; }
    const QDateTime& now() const { return m_now; }
    // Whether `date` lies in the current calendar day.
    bool showsToday() const;
    // The fraction of the grid's height put at the same fraction of the
    // visible area when the grid comes on screen.
    double initialScrollAnchor() const;
    void scrollToInitialPosition();

    TimeGridStack* stack() const { return m_stack; }
    QScrollArea* scrollArea() const { return m_scroll; }
    TimelineExpandCap* topCap() const { return m_caps->top(); }
    TimelineExpandCap* bottomCap() const { return m_caps->bottom(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readSettings(bool animated);
    void applyOptions();
    void tick();
    void placeCaps();

    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    AppTheme m_theme;
    bool m_animate;
    QDateTime m_date;
    std::function<void(const Task&)> m_onTaskTap;

    GridSettings m_settings;
    QDateTime m_now;

    ClockTimer* m_clockTimer = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimeGridStack* m_stack = nullptr;
    std::unique_ptr<ExpandCapPair> m_caps;
};

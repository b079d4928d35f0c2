#pragma once

#include "grid/HourGridFrame.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>

// The hour grid of one chosen date: the schedule drawer's day mode (and any
// other view that shows a single day as hours). It looks and behaves like
// the drawer's day grid (TimeGridView): hour rows, the focus band, the now
// line, events and task blocks, moving a block, drawing a new one with the
// inline editor, the quick-edit popover and the two caps, which write the
// same settings so both grids always show the same hours.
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
class WeekDayTimeGrid : public HourGridFrame {
    Q_OBJECT
public:
    using Dependencies = HourGridFrame::Dependencies;

    WeekDayTimeGrid(const Dependencies& dependencies, const QDateTime& date, QWidget* parent = nullptr);
    ~WeekDayTimeGrid() override;

    void setTasks(const QList<Task>& tasks);
    void setCalendarEvents(const QList<GoogleCalendarEvent>& events);

    const QDateTime& date() const { return m_date; }
    // Whether `date` lies in the current calendar day.
    bool showsToday() const;
    // The fraction of the grid's height put at the same fraction of the
    // visible area when the grid comes on screen.
    double initialScrollAnchor() const;
    void scrollToInitialPosition();

protected:
    void tick() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyOptions();

    QDateTime m_date;
};

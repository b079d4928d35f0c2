/*
 * Turns a drag on empty grid space into a stored task. Drawing keeps the raw pointer values while
 * the drag runs and snaps them only when outline() or dragEnded() asks, both through
 * snappedRange(), so the draft covers what the outline showed for the same values. The draft then
 * takes title and colour edits until confirm() passes it to the store or cancel() drops it.
 */
#include "grid/geometry/GridDraw.h"

#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"

#include <algorithm>

namespace griddraw {

namespace {

    // The time `minutes` after the grid's first hour on the calendar day of
    // `day`; the end of the day's last hour (24:00) is the next midnight.
    QDateTime timeOnDay(const GridGeometry& geometry, qint64 minutes, const QDateTime& day)
    {
        // With a first hour of 6, 1080 minutes give 360 + 1080 = 1440, which is 24:00. QTime
        // cannot hold that, hence the next day's midnight.
        const qint64 total = geometry.settings().startHour * 60 + minutes;
        const QDate date = day.toLocalTime().date();
        const QDateTime result = total >= 24 * 60 ? wallTime(date.addDays(1), QTime(0, 0))
                                                  : wallTime(date, QTime(int(total / 60), int(total % 60)));
        return result.isValid() ? result : day;
    }

} // namespace

Range snappedRange(const GridGeometry& geometry, double y0, double y1)
{
    Range r;
    r.top = geometry.snappedY(y1 < y0 ? y1 : y0);
    r.bottom = geometry.snappedY(y0 <= y1 ? y1 : y0);
    // A press and release in one quarter gives equal ends, so the bottom is pushed down. At 60
    // points per hour, 20 to 20 becomes 15 to 30, while 50 to 20 becomes 15 to 45.
    const double quarter = geometry.hourHeight() * 0.25;
    if (r.bottom <= r.top + quarter)
        r.bottom = r.top + quarter;
    return r;
}

NewTaskDraft draftFrom(const GridGeometry& geometry, double y0, double y1, const QDateTime& day)
{
    const Range r = snappedRange(geometry, y0, y1);
    NewTaskDraft d;
    d.startY = r.top;
    d.endY = r.bottom;
    d.startDate = geometry.dateFrom(r.top, day);
    d.endDate = drawnEnd(geometry, r.bottom, d.startDate, day);
    return d;
}

QDateTime drawnEnd(const GridGeometry& geometry, double bottomY, const QDateTime& start, const QDateTime& day)
{
    // Integer division floors to the quarter: 100 / 15 * 15 = 90.
    const qint64 bottomMinutes = geometry.minuteOffset(bottomY) / GridGeometry::quarterHour * GridGeometry::quarterHour;
    const QDateTime end = timeOnDay(geometry, std::min<qint64>(bottomMinutes, geometry.hourCount() * 60), day);
    // Both ends can fall on the same instant when the clock jumps forward over the drawn time, so
    // the length is checked on the finished dates, not on the y values.
    if (start.secsTo(end) < GridGeometry::quarterHour * 60)
        return start.addSecs(GridGeometry::quarterHour * 60);
    return end;
}

QString taskTitle(const QString& typed)
{
    qsizetype first = 0;
    qsizetype last = typed.size();
    // Only these two count as blank; QString::trimmed() would strip line breaks as well.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(typed.at(first)))
        ++first;
    while (last > first && blank(typed.at(last - 1)))
        --last;
    if (first == last)
        //: Title of a block drawn on the time grid and confirmed without a name
        return QCoreApplication::translate("GridDraw", "New task");
    return typed.mid(first, last - first);
}

Task taskFromDraft(const NewTaskDraft& draft, const QDateTime& now)
{
    Task t;
    // Each call makes a fresh id, so converting one draft twice gives two different tasks.
    t.id = QUuid::createUuid();
    t.title = taskTitle(draft.title);
    t.emoji = QStringLiteral("\u2726");
    t.colorIndex = draft.colorIndex;
    // The hour bucket, whatever the drawn length.
    t.durationIndex = 2;
    t.timeIndex = 0;
    t.createdAt = now;
    t.startTime = draft.startDate;
    t.endTime = draft.endDate;
    t.isTimerTask = false;
    t.isCompleted = false;
    return t;
}

QUuid createTask(TaskManager& store, const NewTaskDraft& draft)
{
    const Task t = taskFromDraft(draft, store.clock().now());
    store.addTask(t);
    return t.id;
}

QString rangeText(const NewTaskDraft& draft, bool use24Hour)
{
    // Whole minutes, with leftover seconds dropped. The three texts go into one arg() call, so a
    // percent sign in one is not taken for a placeholder.
    const qint64 minutes = draft.startDate.secsTo(draft.endDate) / 60;
    //: Time range with its length, on a block being dragged out on the grid. 1: start time, 2: end time, 3: the length
    return QCoreApplication::translate("GridDraw", "%1 \u2013 %2 (%3)")
        .arg(formatClockTime(draft.startDate, use24Hour), formatClockTime(draft.endDate, use24Hour),
            formatDurationShort(minutes));
}

// --- Drawing ------------------------------------------------------------------------

void Drawing::dragChanged(double startY, double currentY)
{
    if (m_draft)
        return;
    // The first report fixes the start; later startY values are ignored until the drag ends or is
    // dropped.
    if (!m_startY)
        m_startY = startY;
    m_currentY = currentY;
}

void Drawing::dragEnded(double endY, const GridGeometry& geometry, const QDateTime& day)
{
    // A release with no earlier dragChanged() leaves no draft, and an open draft is never
    // replaced.
    if (!m_draft && m_startY)
        m_draft = draftFrom(geometry, *m_startY, endY, day);
    m_startY.reset();
    m_currentY.reset();
}

void Drawing::abandonDrag()
{
    m_startY.reset();
    m_currentY.reset();
}

std::optional<Range> Drawing::outline(const GridGeometry& geometry) const
{
    if (!m_startY || !m_currentY)
        return std::nullopt;
    return snappedRange(geometry, *m_startY, *m_currentY);
}

void Drawing::setTitle(const QString& title)
{
    if (m_draft)
        m_draft->title = title;
}

void Drawing::setColorIndex(qint64 colorIndex)
{
    if (m_draft)
        m_draft->colorIndex = colorIndex;
}

void Drawing::cancel() { m_draft.reset(); }

std::optional<QUuid> Drawing::confirm(TaskManager& store)
{
    if (!m_draft)
        return std::nullopt;
    // Copied and closed before the store is called, so a second confirm() finds no draft and adds
    // no second task.
    const NewTaskDraft draft = *m_draft;
    m_draft.reset();
    return createTask(store, draft);
}

void Drawing::reset()
{
    m_startY.reset();
    m_currentY.reset();
    m_draft.reset();
}

} // namespace griddraw

#pragma once

#include "grid/geometry/GridGeometry.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "model/TimelineItem.h"

#include <QList>
#include <QRectF>
#include <optional>

class DayIndex;

// Where the blocks of an hour grid go. Pure functions of the geometry, the
// grid's width and the records, shared by every hour grid.
namespace gridlayout {

// Stacking order of the grid's layers: a higher one is drawn above a lower
// one, equal ones in the order they are given.
enum Z : int {
    zFocusBand = -1,
    zBackdrop = 0, // drawing surface, hour rows, half-hour lines, event blocks
    zTaskBlock = 1,
    zMarkers = 3, // focus and day-start markers
    zNowLine = 5,
    zDraggedTaskBlock = 10,
    zDrawnOutline = 20,
    zInlineEditor = 30,
};

// The calendar day that holds `moment`: from its midnight to the next one
// (23 or 25 hours on a daylight-saving day).
struct Day {
    QDateTime start;
    QDateTime end;
    static Day of(const QDateTime& moment);
    bool contains(const QDateTime& moment) const;
};

// The tasks whose start lies in `day`, in their order.
QList<Task> tasksOfDay(const QList<Task>& tasks, const Day& day);
// The same over the index's store, read from its UTC instants: no stored
// task's local time is worked out again.
QList<Task> tasksOfDay(const DayIndex& index, const Day& day);
// The events of a merged day timeline, in its order.
QList<GoogleCalendarEvent> eventsOf(const QList<TimelineItem>& timeline);

// A task's slot: the block column at the y of its start (plus the offset of
// a move under way), as tall as GridGeometry::taskSlotHeight. Nothing for a
// task without a start or an end, or one that ends before the first hour
// shown; one that starts before it is cut at the top.
std::optional<QRectF> taskSlot(
    const GridGeometry& geometry, const Task& task, double gridWidth, double dragOffsetY = 0);
// An event's frame in the block column; nothing when it starts below the grid.
std::optional<QRectF> eventFrame(const GridGeometry& geometry, const GoogleCalendarEvent& event, double gridWidth);

// How far down from its top a block lies open to the eye: to the top of
// the first of `above` (blocks drawn over it) that overlaps it lower down;
// its whole height when none does, and 0 when one covers its top. A block's
// texts stay within that part, so none runs under or over another block.
double openHeight(const QRectF& block, const QList<QRectF>& above);

// How far down from its top the texts of `blocks[i]` may run, past its own
// shape where nothing lies below it: to the top of the nearest block that
// begins below its top, or to `gridBottom`. Blocks are in the order drawn,
// each over those before it: texts never run over a block drawn before
// (beneath) nor under one drawn after; 0 when one drawn after covers its top.
double textRoom(const QList<QRectF>& blocks, qsizetype i, double gridBottom);

} // namespace gridlayout

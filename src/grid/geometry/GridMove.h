#pragma once

#include <QDateTime>
#include <QUuid>

class TaskManager;

// Moving a task block on an hour grid: the block follows the pointer in
// whole quarter hours, and the release writes the shifted times through the
// task store's commit sequence.
namespace gridmove {

// A press on a block becomes a move after this many points.
inline constexpr double minimumDistance = 6;

// Whole quarter hours in a vertical translation: the minutes cut toward
// zero, then the quarter hours cut toward zero (negative is up). A
// translation that is no number, or an hour height of 0 or less, gives 0.
qint64 quarterSteps(double translationY, double hourHeight);
// The block's offset while moved: its steps in points.
double dragOffset(double translationY, double hourHeight);

// Shifts the stored task `steps` quarter hours from the times its block was
// drawn with, keeping its length and every other field of the stored
// record, except that it stops being a timer task. The store posts the change lines, replaces the task, writes the
// time back to a linked page, saves and queues the upload, in that order.
// Nothing for 0 steps, for times the shift cannot form, or for a task the
// store no longer holds. True when the store changed.
bool commitMove(
    TaskManager& store, const QUuid& taskID, const QDateTime& drawnStart, const QDateTime& drawnEnd, qint64 steps);

} // namespace gridmove

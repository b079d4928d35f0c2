#include "grid/geometry/GridMove.h"

#include "model/TaskManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any drag, yet safe to convert and to turn into seconds.
constexpr double maxMinutes = 1.0e9;

} // namespace

namespace gridmove {

qint64 quarterSteps(double translationY, double hourHeight)
{
    if (!std::isfinite(translationY) || !(hourHeight > 0))
        return 0;
    const double minutes = std::clamp(std::trunc(translationY / hourHeight * 60.0), -maxMinutes, maxMinutes);
    return qint64(minutes) / 15;
}

double dragOffset(double translationY, double hourHeight)
{
    return double(quarterSteps(translationY, hourHeight)) * 15.0 / 60.0 * hourHeight;
}

bool commitMove(
    TaskManager& store, const QUuid& taskID, const QDateTime& drawnStart, const QDateTime& drawnEnd, qint64 steps)
{
    if (steps == 0 || !drawnStart.isValid() || !drawnEnd.isValid())
        return false;
    const qint64 shift = steps * 15 * 60;
    const QDateTime newStart = drawnStart.addSecs(shift);
    const QDateTime newEnd = drawnEnd.addSecs(shift);
    if (!newStart.isValid() || !newEnd.isValid())
        return false;
    return store.commitEdit(taskID, [&](Task& task) {
        task.startTime = newStart;
        task.endTime = newEnd;
        // A block put at another time by hand is scheduled, not timed.
        task.isTimerTask = false;
    });
}

} // namespace gridmove

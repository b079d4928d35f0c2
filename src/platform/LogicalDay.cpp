#include "platform/LogicalDay.h"

#include "platform/Defaults.h"

#include <algorithm>

namespace logicalday {

int clampMinutes(qint64 minutes)
{
    return int(std::clamp<qint64>(minutes, 0, 1439));
}

int dayStartMinutes(const Defaults& defaults)
{
    return clampMinutes(defaults.integer(QString::fromLatin1(kDayStartMinutesKey), 0));
}

QDateTime boundaryOf(QDate date, int minutes)
{
    return date.startOfDay().addSecs(qint64(clampMinutes(minutes)) * 60);
}

QDate dateOf(const QDateTime& moment, int minutes)
{
    const QDate date = moment.toLocalTime().date();
    return moment >= boundaryOf(date, minutes) ? date : date.addDays(-1);
}

QDateTime start(const QDateTime& moment, int minutes)
{
    return boundaryOf(dateOf(moment, minutes), minutes);
}

QDateTime end(const QDateTime& moment, int minutes)
{
    return boundaryOf(dateOf(moment, minutes).addDays(1), minutes);
}

} // namespace logicalday

#include "platform/LogicalDay.h"

#include "platform/SettingsCatalog.h"

namespace logicalday {

int clampMinutes(qint64 minutes) { return int(settings::dayStartMinutes.clamped(minutes)); }

int dayStartMinutes(const Defaults& defaults) { return int(settings::dayStartMinutes.read(defaults)); }

QDateTime boundaryOf(QDate date, int minutes) { return date.startOfDay().addSecs(qint64(clampMinutes(minutes)) * 60); }

QDate dateOf(const QDateTime& moment, int minutes)
{
    const QDate date = moment.toLocalTime().date();
    return moment >= boundaryOf(date, minutes) ? date : date.addDays(-1);
}

QDateTime start(const QDateTime& moment, int minutes) { return boundaryOf(dateOf(moment, minutes), minutes); }

QDateTime end(const QDateTime& moment, int minutes) { return boundaryOf(dateOf(moment, minutes).addDays(1), minutes); }

} // namespace logicalday

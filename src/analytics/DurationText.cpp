#include "analytics/DurationText.h"

#include <QCoreApplication>

QString formatDurationShort(qint64 minutes)
{
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    if (minutes < 60)
        //: Abbreviated duration, minutes only.
        return QCoreApplication::translate("Duration", "%1m").arg(rest);
    if (rest == 0)
        //: Abbreviated duration, whole hours only.
        return QCoreApplication::translate("Duration", "%1h").arg(hours);
    //: Abbreviated duration, hours and minutes. 1: hours, 2: minutes.
    return QCoreApplication::translate("Duration", "%1h %2m").arg(hours).arg(rest);
}

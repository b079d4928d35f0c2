#include "model/RescheduleRule.h"

#include <QTime>

QDateTime rescheduledStart(const QDateTime& now, int minutes)
{
    const QDateTime start = now.addSecs(qint64(minutes) * 60);
    // Seconds dropped by subtraction, which stays right in a repeated DST hour
    // (setting the local time would pick the first of the two).
    const QTime time = start.toLocalTime().time();
    const QDateTime whole = start.addMSecs(-(qint64(time.second()) * 1000 + time.msec()));
    return whole.isValid() ? whole : start;
}

#pragma once

#include <QDateTime>
#include <QString>

// "Mon, Mar 3": the abbreviated weekday, month and day in the order of the
// current locale, as the due-date line shows a deadline.
QString dueWeekdayText(const QDateTime& date);

#include "editor/DueWeekdayText.h"

#include "platform/DateFormat.h"

QString dueWeekdayText(const QDateTime& date)
{
    // Made once, with the locale current at first use, like the other shared formatters.
    static const DateFormat formatter =
        DateFormat::withSkeleton(QStringLiteral("EEEMMMd"), QStringLiteral("EEE MMM d"), QLocale());
    return formatter.format(date);
}

#include "model/Formatters.h"
#include "model/Task.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

QString RecurrenceRule::displayName(Frequency frequency)
{
    switch (frequency) {
    case Frequency::daily:
        //: Recurrence frequency
        return QCoreApplication::translate("RecurrenceRule", "Daily");
    case Frequency::weekly:
        //: Recurrence frequency
        return QCoreApplication::translate("RecurrenceRule", "Weekly");
    case Frequency::monthly:
        //: Recurrence frequency
        return QCoreApplication::translate("RecurrenceRule", "Monthly");
    case Frequency::yearly:
        //: Recurrence frequency
        return QCoreApplication::translate("RecurrenceRule", "Yearly");
    }
    return {};
}

QString RecurrenceRule::intervalPhrase(qint64 count, Frequency frequency)
{
    const int n = int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    switch (frequency) {
    case Frequency::daily:
        //: Recurrence interval, e.g. "Every 2 days". Placeholder is the interval count.
        return QCoreApplication::translate("RecurrenceRule", "%n days", nullptr, n);
    case Frequency::weekly:
        //: Recurrence interval, e.g. "Every 2 weeks". Placeholder is the interval count.
        return QCoreApplication::translate("RecurrenceRule", "%n weeks", nullptr, n);
    case Frequency::monthly:
        //: Recurrence interval, e.g. "Every 2 months". Placeholder is the interval count.
        return QCoreApplication::translate("RecurrenceRule", "%n months", nullptr, n);
    case Frequency::yearly:
        //: Recurrence interval, e.g. "Every 2 years". Placeholder is the interval count.
        return QCoreApplication::translate("RecurrenceRule", "%n years", nullptr, n);
    }
    return {};
}

QString RecurrenceRule::summary() const
{
    QString phrase;
    if (interval < 2) {
        phrase = displayName(frequency);
    } else {
        //: Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as "2
        //: weeks".
        phrase = QCoreApplication::translate("RecurrenceRule", "Every %1").arg(intervalPhrase(interval, frequency));
    }
    if (frequency != Frequency::weekly || weekdays.isEmpty())
        return phrase;

    QList<qint64> days(weekdays.cbegin(), weekdays.cend());
    std::sort(days.begin(), days.end());
    const QStringList symbols = shortWeekdaySymbols();
    QStringList names;
    for (qint64 day : days)
        if (day >= 0 && day < symbols.size())
            names.append(symbols.at(day));
    //: Recurrence summary with specific weekdays. 1: the frequency phrase ("Every 2 weeks"), 2: a comma-separated
    //: weekday list.
    return QCoreApplication::translate("RecurrenceRule", "%1 on %2").arg(phrase, names.join(QStringLiteral(", ")));
}

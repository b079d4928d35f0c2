#include "grid/geometry/ExpandCap.h"

#include <algorithm>

namespace expandcap {

int shownHour(Edge edge, Hours hours) { return edge == Edge::top ? hours.startHour : hours.endHour; }

bool canExpand(Edge edge, Hours hours) { return edge == Edge::top ? hours.startHour > 0 : hours.endHour < 24; }

bool canShrink(Hours hours) { return hours.endHour - hours.startHour >= minimumHours + 1; }

Hours expanded(Edge edge, Hours hours)
{
    if (edge == Edge::top)
        hours.startHour = std::max(hours.startHour - 1, 0);
    else
        hours.endHour = std::min(hours.endHour + 1, 24);
    return hours;
}

Hours shrunk(Edge edge, Hours hours)
{
    // A narrower range than four hours (from the settings file) is left as
    // it is: the clamp below would otherwise widen it.
    if (!canShrink(hours))
        return hours;
    if (edge == Edge::top)
        hours.startHour = std::min(hours.startHour + 1, hours.endHour - minimumHours);
    else
        hours.endHour = std::max(hours.endHour - 1, hours.startHour + minimumHours);
    return hours;
}

QString hourText(int hour, bool use24Hour)
{
    const int h = ((hour % 24) + 24) % 24;
    if (use24Hour)
        return QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
    if (h == 0)
        return QStringLiteral("12 AM");
    if (h == 12)
        return QStringLiteral("12 PM");
    if (h > 12)
        return QString::number(h - 12) + QStringLiteral(" PM");
    return QString::number(h) + QStringLiteral(" AM");
}

} // namespace expandcap

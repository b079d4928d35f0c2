/*
 * Turns a deadline, a completion flag and a present moment into the look and tooltip of a due
 * badge. One overdue test feeds the tint, capsule and symbol helpers, so the three change
 * together. The static lookFor and toolTipFor work from their arguments, which lets a view that
 * paints its own badges match the widget. An instance keeps those arguments in fields and runs
 * them through refresh when they change.
 */
#include "editor/details/DueDateBadge.h"

#include "editor/details/DetailsSymbols.h"
#include "model/Formatters.h"
#include "platform/Clock.h"
#include "ui/Fonts.h"

namespace {

bool overdue(const QDateTime& deadline, bool isCompleted, const QDateTime& now)
{
    // Strict: a 09:00 deadline is not overdue at exactly 09:00 and becomes so a millisecond later.
    return !isCompleted && deadline < now;
}

QColor tintOf(bool overdue, const AppTheme& theme, DueDateBadge::Surface surface)
{
    // On a block both states stay white and differ only in alpha, 1.0 against 0.85; the red goes
    // into the capsule instead.
    if (surface == DueDateBadge::Surface::block)
        return overdue ? QColor(Qt::white) : details::faded(Qt::white, 0.85);
    return overdue ? details::faded(systemcolor::red(), 0.85) : theme.secondary;
}

QColor capsuleOf(bool overdue, DueDateBadge::Surface surface)
{
    // A default QColor is invalid, which the look takes as no capsule.
    if (!overdue)
        return {};
    return details::faded(systemcolor::red(), surface == DueDateBadge::Surface::block ? 0.9 : 0.13);
}

QString symbolOf(bool overdue)
{
    return overdue ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("calendar");
}

} // namespace

DueDateBadge::DueDateBadge(const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now,
    Surface surface, QWidget* parent)
    : SymbolBadge(parent)
{
    registerDetailsSymbols();
    set(deadline, isCompleted, appTheme, now, surface);
}

void DueDateBadge::set(
    const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now, Surface surface)
{
    // Every field is stored before the one refresh, so no look is built from a mix of old and new
    // values.
    m_deadline = deadline;
    m_isCompleted = isCompleted;
    m_theme = appTheme;
    m_now = now;
    m_surface = surface;
    refresh();
}

void DueDateBadge::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    refresh();
}

bool DueDateBadge::isOverdue() const { return overdue(m_deadline, m_isCompleted, m_now); }

QString DueDateBadge::symbolName() const { return symbolOf(isOverdue()); }

QColor DueDateBadge::tint() const { return tintOf(isOverdue(), m_theme, m_surface); }

QColor DueDateBadge::capsuleFill() const { return capsuleOf(isOverdue(), m_surface); }

QString DueDateBadge::dayText() const { return dayLabel(m_deadline, m_now); }

QString DueDateBadge::toolTipText() const { return toolTipFor(m_deadline, m_isCompleted, m_now); }

QString DueDateBadge::toolTipFor(const QDateTime& deadline, bool isCompleted, const QDateTime& now)
{
    const QString date = weekdayFormatter().format(deadline);
    if (overdue(deadline, isCompleted, now))
        //: Tooltip of an overdue due-date badge; %1 is the due date, such as "Mon, Mar 3"
        return tr("Overdue — was due %1").arg(date);
    //: Tooltip of a due-date badge; %1 is the due date, such as "Mon, Mar 3"
    return tr("Due %1").arg(date);
}

SymbolBadgeLook DueDateBadge::lookFor(
    const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now, Surface surface)
{
    const bool late = overdue(deadline, isCompleted, now);
    SymbolBadgeLook look;
    look.symbol = symbolOf(late);
    look.symbolSize = 10;
    look.text = dayLabel(deadline, now);
    look.font = fonts::rounded(10, QFont::DemiBold);
    look.tint = tintOf(late, appTheme, surface);
    look.capsule = capsuleOf(late, surface);
    // Padding goes with the capsule, keeping the content off its edge; without one the badge adds
    // no margin.
    look.padding = late ? QMargins(5, 2, 5, 2) : QMargins();
    look.spacing = 3;
    return look;
}

QString DueDateBadge::dayLabel(const QDateTime& deadline, const QDateTime& now)
{
    const QDate today = Clock::shared().now().date();
    const QDate day = deadline.date();
    // Compares dates, not elapsed time: at 23:50 a deadline at 00:10 reads "Tomorrow", though it
    // is 20 minutes away.
    if (day == today)
        //: Due-date badge: the block is due today
        return tr("Today");
    if (day == today.addDays(1))
        //: Due-date badge: the block is due tomorrow
        return tr("Tomorrow");
    if (day == today.addDays(-1))
        //: Due-date badge: the block was due yesterday
        return tr("Yesterday");
    // The words above win first, so on December 31 a deadline on January 1 reads "Tomorrow", while
    // one on January 5 shows its year.
    if (day.year() != now.date().year())
        return dayMonthYearFormatter().format(deadline);
    return dayMonthFormatter().format(deadline);
}

DateFormat DueDateBadge::makeDateFormatter(const QString& dateTemplate, const QLocale& locale)
{
    return localeDateFormatter(dateTemplate, locale);
}

// The leading :: picks the free function; without it the name would find this member and recurse
// without end.
const DateFormat& DueDateBadge::dayMonthFormatter() { return ::dayMonthFormatter(); }

const DateFormat& DueDateBadge::dayMonthYearFormatter() { return ::dayMonthYearFormatter(); }

const DateFormat& DueDateBadge::weekdayFormatter() { return ::weekdayFormatter(); }

void DueDateBadge::refresh()
{
    setLook(lookFor(m_deadline, m_isCompleted, m_theme, m_now, m_surface));
    setToolTip(toolTipText());
}

#include "editor/details/DueDateBadge.h"

#include "editor/details/DetailsSymbols.h"
#include "platform/Clock.h"
#include "ui/Fonts.h"

#include <QRegularExpression>

DueDateBadge::DueDateBadge(const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme,
                           const QDateTime& now, Surface surface, QWidget* parent)
    : SymbolBadge(parent)
{
    registerDetailsSymbols();
    set(deadline, isCompleted, appTheme, now, surface);
}

void DueDateBadge::set(const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now,
                       Surface surface)
{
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

bool DueDateBadge::isOverdue() const
{
    return !m_isCompleted && m_deadline < m_now;
}

QString DueDateBadge::symbolName() const
{
    return isOverdue() ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("calendar");
}

QColor DueDateBadge::tint() const
{
    const bool overdue = isOverdue();
    if (m_surface == Surface::block)
        return overdue ? QColor(Qt::white) : details::faded(Qt::white, 0.85);
    return overdue ? details::faded(systemcolor::red(), 0.85) : m_theme.secondary;
}

QColor DueDateBadge::capsuleFill() const
{
    if (!isOverdue())
        return {};
    return details::faded(systemcolor::red(), m_surface == Surface::block ? 0.9 : 0.13);
}

QString DueDateBadge::dayText() const
{
    return dayLabel(m_deadline, m_now);
}

QString DueDateBadge::toolTipText() const
{
    const QString date = weekdayFormatter().format(m_deadline);
    if (isOverdue())
        //: Tooltip of an overdue due-date badge; %1 is the due date, such as "Mon, Mar 3"
        return tr("Overdue — was due %1").arg(date);
    //: Tooltip of a due-date badge; %1 is the due date, such as "Mon, Mar 3"
    return tr("Due %1").arg(date);
}

QString DueDateBadge::dayLabel(const QDateTime& deadline, const QDateTime& now)
{
    const QDate today = Clock::shared().now().date();
    const QDate day = deadline.date();
    if (day == today)
        //: Due-date badge: the block is due today
        return tr("Today");
    if (day == today.addDays(1))
        //: Due-date badge: the block is due tomorrow
        return tr("Tomorrow");
    if (day == today.addDays(-1))
        //: Due-date badge: the block was due yesterday
        return tr("Yesterday");
    if (day.year() != now.date().year())
        return dayMonthYearFormatter().format(deadline);
    return dayMonthFormatter().format(deadline);
}

DateFormat DueDateBadge::makeDateFormatter(const QString& dateTemplate, const QLocale& locale)
{
    // A template lists fields only; the locale supplies order and separators.
    QString skeleton = dateTemplate;
    skeleton.remove(QRegularExpression(QStringLiteral("\\s")));
    return DateFormat::withSkeleton(skeleton, dateTemplate, locale);
}

const DateFormat& DueDateBadge::dayMonthFormatter()
{
    static const DateFormat f = makeDateFormatter(QStringLiteral("MMM d"));
    return f;
}

const DateFormat& DueDateBadge::dayMonthYearFormatter()
{
    static const DateFormat f = makeDateFormatter(QStringLiteral("MMM d yyyy"));
    return f;
}

const DateFormat& DueDateBadge::weekdayFormatter()
{
    static const DateFormat f = makeDateFormatter(QStringLiteral("EEE MMM d"));
    return f;
}

void DueDateBadge::refresh()
{
    const bool overdue = isOverdue();
    SymbolBadgeLook look;
    look.symbol = symbolName();
    look.symbolSize = 10;
    look.text = dayText();
    look.font = fonts::rounded(10, QFont::DemiBold);
    look.tint = tint();
    look.capsule = capsuleFill();
    look.padding = overdue ? QMargins(5, 2, 5, 2) : QMargins();
    look.spacing = 3;
    setLook(look);
    setToolTip(toolTipText());
}

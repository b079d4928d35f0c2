#include "schedule/WeekDayPill.h"

#include "platform/DateFormat.h"
#include "ui/Fonts.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const DateFormat& weekdayFormat()
{
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("EEE"));
    return f;
}

const DateFormat& dayFormat()
{
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("d"));
    return f;
}

bool offersTask(const QMimeData* mime) { return mime && mime->hasFormat(QString::fromLatin1(Task::mimeType)); }

} // namespace

WeekDayPill::WeekDayPill(const QDateTime& day, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_day(day)
    , m_theme(theme)
{
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(weekdayFormat().format(day) + u' ' + dayFormat().format(day));
}

void WeekDayPill::setSelected(bool selected)
{
    if (m_isSelected == selected)
        return;
    m_isSelected = selected;
    update();
}

void WeekDayPill::setHasTasks(bool hasTasks)
{
    if (m_hasTasks == hasTasks)
        return;
    m_hasTasks = hasTasks;
    update();
}

void WeekDayPill::setDropTarget(bool target)
{
    if (m_isDropTarget == target)
        return;
    m_isDropTarget = target;
    update();
}

QSize WeekDayPill::sizeHint() const
{
    const QFontMetrics weekday(fonts::rounded(11, QFont::DemiBold));
    const QFontMetrics number(fonts::rounded(16, QFont::Bold));
    const int width = qMax(
        weekday.horizontalAdvance(weekdayFormat().format(m_day)), number.horizontalAdvance(QStringLiteral("28")));
    return { width + 28, weekday.height() + number.height() + 5 + 8 + 20 };
}

void WeekDayPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    p.fillPath(shape, m_isSelected ? m_theme.accent : m_theme.card);
    // A selected pill shows no drop ring.
    if (m_isDropTarget && !m_isSelected) {
        p.setPen(QPen(m_theme.accent, 2));
        p.drawPath(shape);
    }

    const QFont weekdayFont = fonts::rounded(11, QFont::DemiBold);
    const QFont numberFont = fonts::rounded(16, QFont::Bold);
    const int weekdayHeight = QFontMetrics(weekdayFont).height();
    const int numberHeight = QFontMetrics(numberFont).height();
    int y = 10;
    p.setFont(weekdayFont);
    p.setPen(m_isSelected ? QColor(Qt::white) : m_theme.secondary);
    p.drawText(QRect(0, y, width(), weekdayHeight), Qt::AlignCenter, weekdayFormat().format(m_day));
    y += weekdayHeight + 4;
    p.setFont(numberFont);
    p.setPen(m_isSelected ? QColor(Qt::white) : m_theme.foreground);
    p.drawText(QRect(0, y, width(), numberHeight), Qt::AlignCenter, dayFormat().format(m_day));
    y += numberHeight + 4;
    if (m_hasTasks) {
        QColor dot = m_isSelected ? QColor(255, 255, 255, 204) : m_theme.accent;
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QRectF(width() / 2.0 - 2.5, y, 5, 5));
    }
}

void WeekDayPill::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        onTap(m_day);
}

void WeekDayPill::dragEnterEvent(QDragEnterEvent* event)
{
    if (!offersTask(event->mimeData()))
        return;
    event->acceptProposedAction();
    setDropTarget(true);
}

void WeekDayPill::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(false); }

void WeekDayPill::dropEvent(QDropEvent* event)
{
    setDropTarget(false);
    const std::optional<Task> task = Task::fromMimeData(event->mimeData());
    if (!task) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop)
        onDrop(*task, m_day);
}

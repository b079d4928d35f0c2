/*
 * Paints a day chip whose look follows two animated numbers, one for selection and one for the
 * drop ring. Setters change the logical state at once and start an animation; its ticks store the
 * current value and repaint, and paintEvent blends colours from it. Clicks and drops leave through
 * onTap and onDrop with the pill's day, and the pill does not select itself or change the task.
 */
#include "schedule/WeekDayPill.h"

#include "platform/DateFormat.h"
#include "ui/Fonts.h"

#include <QDragEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

const DateFormat& weekdayFormat()
{
    // Built on first use and then kept, since the format is needed on each paint.
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("EEE"));
    return f;
}

const DateFormat& dayFormat()
{
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("d"));
    return f;
}

// Checks only that the format is on offer; whether the data can be read is found out in dropEvent.
bool offersTask(const QMimeData* mime) { return mime && mime->hasFormat(QString::fromLatin1(Task::mimeType)); }

// Blends each channel in a straight line, alpha included: halfway between alpha 1.0 and 0.8 is
// 0.9. Both colours are first converted to RGB so that their channels can be compared.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QVariantAnimation* easeInOut(const QString& name, int ms, QObject* parent)
{
    auto* a = new QVariantAnimation(parent);
    a->setObjectName(name);
    a->setDuration(ms);
    a->setEasingCurve(QEasingCurve::InOutQuad);
    return a;
}

} // namespace

WeekDayPill::WeekDayPill(const QDateTime& day, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_day(day)
    , m_theme(theme)
{
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(weekdayFormat().format(day) + u' ' + dayFormat().format(day));

    // The selected pill casts an accent shadow, 6 pt soft and 2 pt down.
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setBlurRadius(12);
    m_shadow->setOffset(0, 2);
    // Stays off until applySelection gets a value above 0, so an unselected pill is drawn without
    // the effect.
    m_shadow->setEnabled(false);
    // The widget takes ownership of the effect.
    setGraphicsEffect(m_shadow);

    m_selectionAnimation = easeInOut(QStringLiteral("pillSelection"), 150, this);
    connect(m_selectionAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { applySelection(v.toReal()); });
    m_ringAnimation = easeInOut(QStringLiteral("pillDropRing"), 120, this);
    connect(m_ringAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_ring = v.toReal();
        update();
    });
}

// Both the animation and the immediate path in setSelected end here, so fill, text and shadow stay
// in step. The shadow's alpha scales with the value: 0.5 gives 0.175.
void WeekDayPill::applySelection(qreal selection)
{
    m_selection = selection;
    QColor shadow = m_theme.accent;
    shadow.setAlphaF(float(0.35 * selection));
    m_shadow->setColor(shadow);
    m_shadow->setEnabled(selection > 0);
    update();
}

void WeekDayPill::setSelected(bool selected)
{
    if (m_isSelected == selected)
        return;
    m_isSelected = selected;
    // Stopped before either path, or a running animation would go on overwriting the value set
    // below.
    m_selectionAnimation->stop();
    if (!isVisible()) {
        applySelection(selected ? 1.0 : 0.0);
        return;
    }
    // Starts from the value now painted, so a reversal halfway does not jump: a pill deselected at
    // 0.4 fades from 0.4 to 0.
    m_selectionAnimation->setStartValue(m_selection);
    m_selectionAnimation->setEndValue(selected ? 1.0 : 0.0);
    m_selectionAnimation->start();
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
    // A repeated call must not restart the running ring animation.
    if (m_isDropTarget == target)
        return;
    m_isDropTarget = target;
    m_ringAnimation->stop();
    m_ringAnimation->setStartValue(m_ring);
    m_ringAnimation->setEndValue(target ? 1.0 : 0.0);
    m_ringAnimation->start();
}

QSize WeekDayPill::sizeHint() const
{
    const QFontMetrics weekday(fonts::rounded(11, QFont::DemiBold));
    const QFontMetrics number(fonts::rounded(16, QFont::Bold));
    // Measuring a fixed two-digit number gives the 3rd and the 28th the same number width. The 28
    // added below is 14 of padding on each side.
    const int width = qMax(
        weekday.horizontalAdvance(weekdayFormat().format(m_day)), number.horizontalAdvance(QStringLiteral("28")));
    // The 5 is the dot, the 8 its two gaps of 4 and the 20 the padding above and below, matching
    // the steps in paintEvent. The dot's room is kept even without tasks, so the height does not
    // change with them.
    return { width + 28, weekday.height() + number.height() + 5 + 8 + 20 };
}

void WeekDayPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-wide ring is centred on this outline, so the 1-pixel inset keeps its outer half inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    const qreal s = m_selection;
    p.fillPath(shape, mix(m_theme.card, m_theme.accent, s));
    // A selected pill shows no drop ring.
    const qreal ring = m_isSelected ? 0.0 : m_ring;
    if (ring > 0) {
        QColor colour = m_theme.accent;
        colour.setAlphaF(float(colour.alphaF() * ring));
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(shape);
    }

    const QColor white(Qt::white);
    const QFont weekdayFont = fonts::rounded(11, QFont::DemiBold);
    const QFont numberFont = fonts::rounded(16, QFont::Bold);
    const int weekdayHeight = QFontMetrics(weekdayFont).height();
    const int numberHeight = QFontMetrics(numberFont).height();
    // With text heights of 13 and 19, the weekday starts at 10, the number at 27 and the dot at
    // 50; the dot ends at 55, leaving 10 of the 65 from sizeHint.
    int y = 10;
    p.setFont(weekdayFont);
    p.setPen(mix(m_theme.secondary, white, s));
    p.drawText(QRect(0, y, width(), weekdayHeight), Qt::AlignCenter, weekdayFormat().format(m_day));
    y += weekdayHeight + 4;
    p.setFont(numberFont);
    p.setPen(mix(m_theme.foreground, white, s));
    p.drawText(QRect(0, y, width(), numberHeight), Qt::AlignCenter, dayFormat().format(m_day));
    y += numberHeight + 4;
    if (m_hasTasks) {
        p.setPen(Qt::NoPen);
        p.setBrush(mix(m_theme.accent, QColor(255, 255, 255, 204), s));
        p.drawEllipse(QRectF(width() / 2.0 - 2.5, y, 5, 5));
    }
}

void WeekDayPill::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that got the press also gets the release, even outside its bounds, so the rect
    // test lets a user cancel by moving off the pill.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        onTap(m_day);
}

void WeekDayPill::dragEnterEvent(QDragEnterEvent* event)
{
    if (!offersTask(event->mimeData()))
        return;
    // Qt delivers the later drop only if the drag is accepted here.
    event->acceptProposedAction();
    setDropTarget(true);
}

void WeekDayPill::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(false); }

void WeekDayPill::dropEvent(QDropEvent* event)
{
    // No leave event follows a drop, so the ring is cleared here, before the data is read, and
    // goes away even if reading fails.
    setDropTarget(false);
    const std::optional<Task> task = Task::fromMimeData(event->mimeData());
    if (!task) {
        // Tells the drag source that nothing was taken.
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop)
        onDrop(*task, m_day);
}

/*
 * Draws the timeline's time-of-day markers: a pill with an icon and a label, centred on a
 * horizontal line. The two subclasses only compose a text and a Look; the base class measures and
 * paints from these. Size hint and painting both go through pillSize(), which keeps the reserved
 * space and the drawn pill in step.
 */
#include "drawer/TimelineMarkers.h"

#include "drawer/RowParts.h"
#include "drawer/TimelineSymbols.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr qreal iconSize = 9;
constexpr qreal iconGap = 4;
constexpr qreal pillPadX = 8;
constexpr qreal pillPadY = 4;
constexpr qreal partGap = 8;
} // namespace

TimelineMarker::TimelineMarker(const QString& text, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_look(look)
{
    // Runs for each marker built, so the registration has to tolerate repeated calls.
    registerTimelineSymbols();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The width stretches with the timeline while the height stays at what sizeHint() asks for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSizeF TimelineMarker::pillSize() const
{
    // Measured with the font that paintEvent() draws with. A label 60 wide and 14 high gives a
    // pill of 16 + 9 + 4 + 60 = 89 by 8 + 14 = 22.
    const QFontMetricsF fm(m_look.font);
    return { pillPadX * 2 + iconSize + iconGap + fm.horizontalAdvance(m_text),
        pillPadY * 2 + qMax(iconSize, fm.height()) };
}

QSize TimelineMarker::sizeHint() const
{
    const QSizeF pill = pillSize();
    // Besides the pill and padding, the width holds a gap on either side and 2 more pixels, so
    // about one pixel of line stays visible at each end of the narrowest marker.
    return { int(std::ceil(pill.width())) + m_look.padding.left() + m_look.padding.right() + 2 * int(partGap) + 2,
        int(std::ceil(pill.height())) + m_look.padding.top() + m_look.padding.bottom() };
}

void TimelineMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(m_look.padding));
    const QSizeF pill = pillSize();
    const QRectF pillRect(
        area.center().x() - pill.width() / 2, area.center().y() - pill.height() / 2, pill.width(), pill.height());
    const qreal lineY = area.center().y() - m_look.lineHeight / 2;
    // In an area 300 wide, a pill of 100 spans 100 to 200, and the lines run from 0 to 92 and from
    // 208 to 300. The clamp to 0 keeps a narrow widget from producing a negative width.
    p.fillRect(QRectF(area.left(), lineY, qMax<qreal>(0, pillRect.left() - partGap - area.left()), m_look.lineHeight),
        m_look.line);
    p.fillRect(QRectF(pillRect.right() + partGap, lineY, qMax<qreal>(0, area.right() - pillRect.right() - partGap),
                   m_look.lineHeight),
        m_look.line);

    const qreal r = pillRect.height() / 2;
    p.setPen(QPen(m_look.pillOutline, 1));
    p.setBrush(m_look.pillFill);
    // A pen one pixel wide straddles its path, so the half-pixel inset keeps the outline inside
    // the pill. The radius of half the height makes the ends round.
    p.drawRoundedRect(pillRect.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    const QRectF icon(pillRect.left() + pillPadX, pillRect.center().y() - iconSize / 2, iconSize, iconSize);
    p.drawPixmap(icon, Symbols::pixmap(m_look.symbol, m_look.iconColor, int(iconSize)), QRectF());
    p.setFont(m_look.font);
    p.setPen(m_look.textColor);
    p.drawText(
        QRectF(icon.right() + iconGap, pillRect.top(), pillRect.right() - icon.right() - iconGap, pillRect.height()),
        Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

// Look is filled by position and several neighbouring members are colours, so reordering its
// fields could swap colours here without a compile error.
FocusBoundaryBar::FocusBoundaryBar(const QString& timeLabel, bool isStart, const AppTheme& theme, QWidget* parent)
    : TimelineMarker(textFor(timeLabel, isStart),
        Look { withAlpha(theme.accent, 0.35), 1.5, QStringLiteral("bolt.fill"), theme.accent,
            fonts::rounded(11, QFont::DemiBold), theme.accent, withAlpha(theme.accent, 0.12),
            withAlpha(theme.accent, 0.3), QMargins(16, 8, 16, 8) },
        parent)
{
}

QString FocusBoundaryBar::textFor(const QString& timeLabel, bool isStart)
{
    //: Marker where the focus hours begin; the placeholder is a time of day.
    return isStart ? tr("Focus · %1").arg(timeLabel)
                   //: Marker where the focus hours end; the placeholder is a time of day.
                   : tr("Focus ends · %1").arg(timeLabel);
}

// Empty margins let this line run the full width of the widget, unlike the inset focus bar.
DayResetMarker::DayResetMarker(const QString& timeLabel, const AppTheme& theme, QWidget* parent)
    : TimelineMarker(textFor(timeLabel),
        Look { withAlpha(theme.secondary, 0.2), 1, QStringLiteral("arrow.clockwise"), withAlpha(theme.secondary, 0.55),
            fonts::rounded(11, QFont::Medium), withAlpha(theme.secondary, 0.55), withAlpha(theme.secondary, 0.08),
            withAlpha(theme.secondary, 0.15), QMargins() },
        parent)
{
}

// Static, because the constructor needs the text before its base class exists.
QString DayResetMarker::textFor(const QString& timeLabel)
{
    //: Marker where the logical day starts; the placeholder is a time of day.
    return tr("Day resets · %1").arg(timeLabel);
}

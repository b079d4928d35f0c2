/*
 * Paints a faint rounded track, lays one coloured bar per block over it and writes the first start
 * and last end beneath. Painter and labels both take their span from previewSpan(), so bars and
 * times agree. The setters store the new value and ask for a repaint; no geometry is cached, so it
 * is worked out again on each paint.
 */
#include "panes/templates/TemplateTimelinePreview.h"

#include "model/Formatters.h"
#include "panes/templates/logic/TemplateRules.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

using systemcolor::withOpacity;

namespace {

constexpr qreal kRowHeight = 26;
QFont labelFont() { return fonts::rounded(9, QFont::Medium); }

} // namespace

TemplateTimelinePreview::TemplateTimelinePreview(
    const QList<TemplateBlock>& blocks, const AppTheme& theme, bool use24Hour, QWidget* parent)
    : QWidget(parent)
    , m_blocks(blocks)
    , m_theme(theme)
    , m_use24Hour(use24Hour)
{
    setObjectName(QStringLiteral("TemplateTimelinePreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TemplateTimelinePreview::setBlocks(const QList<TemplateBlock>& blocks)
{
    m_blocks = blocks;
    update();
}

void TemplateTimelinePreview::setUse24Hour(bool use24Hour)
{
    m_use24Hour = use24Hour;
    update();
}

QString TemplateTimelinePreview::startLabel() const
{
    return formatTimeOfDay(templaterules::previewSpan(m_blocks).earliestStart, m_use24Hour);
}

QString TemplateTimelinePreview::endLabel() const
{
    return formatTimeOfDay(templaterules::previewSpan(m_blocks).latestEnd, m_use24Hour);
}

// Insets of 14 on both sides leave width − 28: a widget 240 wide gets a row 212 wide, from x 14 to
// x 226.
QRectF TemplateTimelinePreview::barRow() const { return { 14, 8, qreal(width()) - 28, kRowHeight }; }

QSize TemplateTimelinePreview::sizeHint() const
{
    // Mirrors the painted layout from top to bottom: 8 above the row, 26 for the row, a gap of 4,
    // the label line and 8 below. An offset changed in barRow() or paintEvent() has to be changed
    // here too.
    return { 240, int(std::ceil(8 + kRowHeight + 4 + QFontMetricsF(labelFont()).height() + 8)) };
}

void TemplateTimelinePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = barRow();
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(m_theme.foreground, 0.06));
    p.drawRoundedRect(row, 5, 5);

    const templaterules::PreviewSpan span = templaterules::previewSpan(m_blocks);
    for (const TemplateBlock& block : m_blocks) {
        const templaterules::BarGeometry bar = templaterules::barGeometry(block, span, row.width());
        // An index without a palette colour falls back to the accent.
        const QColor color = paletteColor(block.colorIndex).value_or(m_theme.accent);
        p.setBrush(withOpacity(color, 0.65));
        p.drawRoundedRect(QRectF(row.left() + bar.x, row.top() + 3, bar.width, row.height() - 6), 4, 4);
    }

    p.setFont(labelFont());
    p.setPen(m_theme.secondary);
    const QRectF labels(row.left(), row.bottom() + 4, row.width(), QFontMetricsF(labelFont()).height());
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, startLabel());
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, endLabel());
}

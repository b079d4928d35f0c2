/*
 * Paints the two hand-drawn widgets of the analytics drawer, a bar chart and a thin layered share
 * bar, and turns colour roles into colours for the chart. The chart copies its data and theme when
 * built and works everything out again on each paint: the largest value gives the axis marks, the
 * last mark sets the scale, and text sizes fix the plot area before anything is drawn. The share
 * bar keeps layers and a marker set from outside, and each setter asks for a repaint.
 */
#include "analytics/drawer/AnalyticsCharts.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using analyticsboard::Tint;
using systemcolor::withOpacity;

QColor tintColor(Tint tint, const AppTheme& theme)
{
    switch (tint) {
    case Tint::foreground:
        return theme.foreground;
    case Tint::secondary:
        return theme.secondary;
    case Tint::green:
        return systemcolor::green();
    case Tint::orange:
        return systemcolor::orange();
    // Accent leaves the switch for the final return, which also covers a value without a case.
    case Tint::accent:
        break;
    }
    return theme.accent;
}

BarChartView::BarChartView(const analyticsboard::BarChart& chart, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
    , m_theme(theme)
{
    setFixedHeight(chart.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BarChartView::sizeHint() const { return { 300, m_chart.height }; }

// The smallest step of 1, 2, 5 or 10 times the power of ten that is at least a quarter of the
// maximum. For 7 the quarter is 1.75, the step 2 and the marks 0, 2, 4, 6, 8.
QList<double> BarChartView::axisValues(double maximum)
{
    // The negated test also catches NaN, so the logarithm below gets a positive number; an empty
    // chart is marked 0, 0.5, 1.
    if (!(maximum > 0))
        maximum = 1;
    // A step of 1, 2 or 5 times a power of ten, giving at most five marks.
    const double raw = maximum / 4;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double factor : { 1.0, 2.0, 5.0, 10.0 }) {
        step = factor * power;
        if (step >= raw)
            break;
    }
    QList<double> values;
    // Stopping just short of a full extra step rounds the axis up to the next mark, yet adds none
    // when the maximum already lies on one: 8 with step 2 ends at 8, not 10.
    for (double v = 0; v < maximum + step * 0.999; v += step)
        values.append(v);
    return values;
}

void BarChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double maximum = 0;
    for (const auto& bar : m_chart.bars)
        maximum = std::max(maximum, bar.value);
    // The rule counts towards the scale, so a goal above all the bars still falls inside the plot.
    if (m_chart.rule)
        maximum = std::max(maximum, m_chart.rule->value);
    const QList<double> marks = axisValues(maximum);
    // The marks start at 0 and go on to a positive value, so the list is not empty and the
    // division by top is defined.
    const double top = marks.last();

    const QFont valueFont = fonts::system(11);
    const QFont labelFont = fonts::system(m_chart.labelSize);
    const QFontMetricsF valueMetrics(valueFont);
    const QFontMetricsF labelMetrics(labelFont);
    qreal axisWidth = 0;
    QStringList markTexts;
    for (double v : marks) {
        // Four significant digits hide the rounding error of repeated adding, so a sum such as
        // 0.30000000000000004 reads 0.3.
        markTexts << QString::number(v, 'g', 4);
        axisWidth = std::max(axisWidth, valueMetrics.horizontalAdvance(markTexts.last()));
    }
    // Half a text height stays free at the top because the highest mark's label is centred on its
    // line.
    const QRectF plot(axisWidth + 6, valueMetrics.height() / 2, width() - axisWidth - 6,
        height() - labelMetrics.height() - 6 - valueMetrics.height() / 2);
    const auto yOf = [&](double v) { return plot.bottom() - plot.height() * (v / top); };

    // Value axis: grid lines and labels at the leading edge.
    p.setFont(valueFont);
    for (int i = 0; i < marks.size(); ++i) {
        const qreal y = yOf(marks.at(i));
        p.setPen(QPen(withOpacity(m_theme.secondary, 0.2), 0.5));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(m_theme.secondary);
        p.drawText(QRectF(0, y - valueMetrics.height() / 2, axisWidth, valueMetrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, markTexts.at(i));
    }

    // Bars in equal slots.
    const qsizetype count = m_chart.bars.size();
    if (count > 0) {
        const qreal slot = plot.width() / count;
        const qreal barWidth = std::max<qreal>(1, slot * 0.6);
        p.setFont(labelFont);
        for (qsizetype i = 0; i < count; ++i) {
            const auto& bar = m_chart.bars.at(i);
            const qreal cx = plot.left() + slot * (i + 0.5);
            const qreal y = yOf(bar.value);
            const QRectF rect(cx - barWidth / 2, y, barWidth, plot.bottom() - y);
            if (rect.height() > 0) {
                // Limited to half of each side, so a bar 4 high gets a radius of at most 2.
                const qreal radius = std::min({ m_chart.cornerRadius, rect.width() / 2, rect.height() / 2 });
                // The pen still holds the previous label's colour here and would outline the bar.
                p.setPen(Qt::NoPen);
                p.setBrush(withOpacity(tintColor(bar.tint, m_theme), bar.opacity));
                p.drawRoundedRect(rect, radius, radius);
            }
            if (m_chart.axisLabels.isEmpty() || m_chart.axisLabels.contains(bar.label)) {
                p.setPen(m_theme.secondary);
                // A label wider than its slot gets a wider box, centred on the bar, and may reach
                // into the neighbouring slots.
                const qreal w = std::max(slot, labelMetrics.horizontalAdvance(bar.label) + 2);
                p.drawText(QRectF(cx - w / 2, plot.bottom() + 4, w, labelMetrics.height()), Qt::AlignCenter, bar.label);
            }
        }
    }

    // The rule: 1.5 wide, 5 drawn and 4 left out, butt caps.
    if (m_chart.rule) {
        QPen pen(withOpacity(tintColor(m_chart.rule->tint, m_theme), m_chart.rule->opacity), 1.5);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // Qt counts dashes in pen widths, hence the division by 1.5.
        pen.setDashPattern({ 5 / 1.5, 4 / 1.5 });
        p.setPen(pen);
        const qreal y = yOf(m_chart.rule->value);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

ShareBar::ShareBar(int height, qreal radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBar::setLayers(const QList<Layer>& layers)
{
    m_layers = layers;
    update();
}

void ShareBar::setMarker(double ratio, const QColor& color)
{
    m_marker = ratio;
    m_markerColor = color;
    update();
}

void ShareBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal w = width();
    const qreal h = height();
    // The marker stands 4 above the bar and ends level with its bottom; the
    // bar is drawn in its lower part so the marker fits.
    const qreal barTop = m_marker ? 4 : 0;
    // The marker's 4 come out of the fixed height: a widget 12 high draws a bar of 8.
    const qreal barHeight = h - barTop;
    const auto drawLayer = [&](const Layer& layer) {
        const qreal length = w * layer.ratio;
        if (length <= 0)
            return;
        p.setBrush(layer.color);
        const qreal radius = std::min({ m_radius, length / 2, barHeight / 2 });
        p.drawRoundedRect(QRectF(0, barTop, length, barHeight), radius, radius);
    };
    if (!m_layers.isEmpty())
        drawLayer(m_layers.first());
    if (m_marker) {
        p.setBrush(m_markerColor);
        p.drawRect(QRectF(w * *m_marker - 0.75, 0, 1.5, h));
    }
    // Later layers go over the marker, so where they reach it only the part above the bar stays
    // visible.
    for (qsizetype i = 1; i < m_layers.size(); ++i)
        drawLayer(m_layers.at(i));
}

#pragma once

#include "analytics/board/AnalyticsBoard.h"
#include "ui/AppTheme.h"

#include <QWidget>

// The colour of a role in the theme (green and orange are the system's).
QColor tintColor(analyticsboard::Tint tint, const AppTheme& theme);

// A bar chart with rounded bars, an optional dashed rule across the plot, a
// value axis with light grid lines at round values on the leading edge and
// category labels under the bars.
class BarChartView : public QWidget {
    Q_OBJECT
public:
    BarChartView(const analyticsboard::BarChart& chart, const AppTheme& theme, QWidget* parent = nullptr);
    const analyticsboard::BarChart& chart() const { return m_chart; }
    // The round values the value axis marks, from 0 up past the largest value.
    static QList<double> axisValues(double maximum);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    analyticsboard::BarChart m_chart;
    AppTheme m_theme;
};

// One horizontal bar with a track, drawn at a share of the width; layers
// back to front.
class ShareBar : public QWidget {
    Q_OBJECT
public:
    struct Layer {
        double ratio = 0;
        QColor color;
    };
    ShareBar(int height, qreal radius, QWidget* parent = nullptr);
    void setLayers(const QList<Layer>& layers);
    // The goal marker: a thin upright line centred on the share.
    void setMarker(double ratio, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    QList<Layer> m_layers;
    std::optional<double> m_marker;
    QColor m_markerColor;
};

#pragma once

#include "ui/AppTheme.h"

#include <QWidget>

// A thin full-width line with a pill in its middle, marking a time of day
// on the timeline. Passive: it shows a label and takes no input.
class TimelineMarker : public QWidget {
    Q_OBJECT
public:
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    struct Look {
        QColor line;
        qreal lineHeight = 1;
        QString symbol;
        QColor iconColor;
        QFont font;
        QColor textColor;
        QColor pillFill;
        QColor pillOutline;
        QMargins padding;
    };
    TimelineMarker(const QString& text, const Look& look, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF pillSize() const;

    QString m_text;
    Look m_look;
};

// Where the user's focus hours begin ("Focus · 9:00 AM") or end.
class FocusBoundaryBar : public TimelineMarker {
    Q_OBJECT
public:
    FocusBoundaryBar(const QString& timeLabel, bool isStart, const AppTheme& theme, QWidget* parent = nullptr);
    static QString textFor(const QString& timeLabel, bool isStart);
};

// Where the logical day starts ("Day resets · 4:00 AM").
class DayResetMarker : public TimelineMarker {
    Q_OBJECT
public:
    DayResetMarker(const QString& timeLabel, const AppTheme& theme, QWidget* parent = nullptr);
    static QString textFor(const QString& timeLabel);
};

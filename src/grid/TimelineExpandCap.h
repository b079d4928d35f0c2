#pragma once

#include "grid/geometry/ExpandCap.h"
#include "grid/geometry/GridSettings.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QWidget>

class Defaults;
class QLabel;

// A chevron button of a cap: the whole 20 × 18 box takes clicks; dimmed
// while disabled.
class CapChevronButton : public QAbstractButton {
    Q_OBJECT
public:
    CapChevronButton(const QString& symbol, const AppTheme& theme, QWidget* parent = nullptr);
    QString symbol() const { return m_symbol; }
    // The symbol's colour now: the accent, or the dimmed secondary.
    QColor symbolColor() const;
    QSize sizeHint() const override { return { 20, 18 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_symbol;
    AppTheme m_theme;
};

// The small capsule floating over the top or bottom edge of an hour grid:
// the first (or end) hour between a plus chevron pointing outwards, which
// shows one more hour on that side, and a minus chevron pointing inwards,
// which shows one less. It holds no hours of its own: it shows what it is
// given and asks its owner to store new hours, so every grid that reads the
// same settings follows.
class TimelineExpandCap : public QWidget {
    Q_OBJECT
public:
    using Edge = expandcap::Edge;
    using Hours = expandcap::Hours;

    // Room around the capsule for its shadow: the capsule lies this far
    // inside the widget.
    static constexpr int shadowRoom = 2;

    TimelineExpandCap(Edge edge, const AppTheme& appTheme, QWidget* parent = nullptr);

    Edge edge() const { return m_edge; }
    void setHours(const Hours& hours);
    void setUse24Hour(bool use24Hour);
    const Hours& hours() const { return m_hours; }

    bool canExpand() const;
    // One more hour on the cap's side; one hour less.
    void expand();
    void shrink();
    // The caption of an hour: "06:00" or "6 AM".
    static QString hourText(int hour, bool use24Hour);
    QString caption() const;

    CapChevronButton* plusButton() const { return m_plus; }
    CapChevronButton* minusButton() const { return m_minus; }

signals:
    // New hours for the owner to store.
    void hoursRequested(const expandcap::Hours& hours);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Edge m_edge;
    AppTheme m_theme;
    Hours m_hours;
    bool m_use24Hour = false;
    CapChevronButton* m_plus = nullptr;
    CapChevronButton* m_minus = nullptr;
    QLabel* m_caption = nullptr;
};

// A grid's two caps over its top and bottom edges: they show the stored
// hours, and store the hours one asks for (so every grid reading the same
// settings follows).
class ExpandCapPair {
public:
    ExpandCapPair(const AppTheme& theme, Defaults& defaults, const GridSettings& settings, QWidget* parent);

    TimelineExpandCap* top() const { return m_top; }
    TimelineExpandCap* bottom() const { return m_bottom; }
    // While the hours a cap asked for are being stored: the grid animates
    // the change that comes back.
    bool isStoring() const { return m_storing; }
    void show(const GridSettings& settings);
    // Centred on the edges of an area of `size`, `inset` in from them.
    void place(const QSize& size, int inset);

private:
    void store(int startHour, int endHour);

    Defaults& m_defaults;
    TimelineExpandCap* m_top;
    TimelineExpandCap* m_bottom;
    bool m_storing = false;
};

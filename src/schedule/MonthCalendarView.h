#pragma once

#include "schedule/model/MonthGrid.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

// The six weeks of a month, painted as day cells: the day number (today on
// an accent disc), chips for the first three tasks of the day and "+N" for
// the rest. Days of the neighbouring months are faint. A click anywhere in
// a cell hands on that cell's day (its date at the day start).
class MonthDayCells : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 4;
    static constexpr int minimumCellHeight = 62;

    explicit MonthDayCells(const AppTheme& theme, QWidget* parent = nullptr);

    void setContent(const MonthGrid& grid, bool use24Hour);
    const MonthGrid& grid() const { return m_grid; }
    QRect cellRect(int index) const;
    // -1 outside every cell.
    int cellAt(const QPoint& point) const;

    std::function<void(const QDateTime&)> onSelectDay;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int cellHeight() const;

    AppTheme m_theme;
    MonthGrid m_grid;
    bool m_use24Hour = false;
};

// The month mode of the schedule: the weekday initials above the scrolling
// day cells.
class MonthCalendarView : public QWidget {
    Q_OBJECT
public:
    MonthCalendarView(const AppTheme& theme, Qt::DayOfWeek firstWeekday, QWidget* parent = nullptr);

    void setContent(const MonthGrid& grid, bool use24Hour);
    MonthDayCells* cells() const { return m_cells; }
    void setOnSelectDay(std::function<void(const QDateTime&)> onSelectDay);

private:
    MonthDayCells* m_cells = nullptr;
};

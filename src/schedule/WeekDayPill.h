#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

// One day chip of the pill row: weekday, day of the month and a dot when a
// task starts that day. A click selects the day; a task dragged onto it
// (the task content type) rings it and, dropped, moves there.
class WeekDayPill : public QWidget {
    Q_OBJECT
public:
    WeekDayPill(const QDateTime& day, const AppTheme& theme, QWidget* parent = nullptr);

    const QDateTime& day() const { return m_day; }
    bool isSelected() const { return m_isSelected; }
    bool hasTasks() const { return m_hasTasks; }
    bool isDropTarget() const { return m_isDropTarget; }
    void setSelected(bool selected);
    void setHasTasks(bool hasTasks);

    // The first dropped task, with the pill's day.
    std::function<void(const Task&, const QDateTime&)> onDrop;
    std::function<void(const QDateTime&)> onTap;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTarget(bool target);

    QDateTime m_day;
    AppTheme m_theme;
    bool m_isSelected = false;
    bool m_hasTasks = false;
    bool m_isDropTarget = false;
};

#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

// One day chip of the pill row: weekday, day of the month and a dot when a
// task starts that day. A click selects the day; a task dragged onto it
// (the task content type) rings it and, dropped, moves there.
class QGraphicsDropShadowEffect;
class QVariantAnimation;

class WeekDayPill : public QWidget {
    Q_OBJECT
public:
    WeekDayPill(const QDateTime& day, const AppTheme& theme, QWidget* parent = nullptr);

    const QDateTime& day() const { return m_day; }
    bool isSelected() const { return m_isSelected; }
    bool hasTasks() const { return m_hasTasks; }
    bool isDropTarget() const { return m_isDropTarget; }
    // Animated while the pill is on screen; a new pill takes its state at once.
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
    void applySelection(qreal selection);

    QDateTime m_day;
    AppTheme m_theme;
    bool m_isSelected = false;
    bool m_hasTasks = false;
    bool m_isDropTarget = false;
    // 0 unselected … 1 selected, and the drop ring's opacity, as painted now.
    qreal m_selection = 0;
    qreal m_ring = 0;
    QVariantAnimation* m_selectionAnimation = nullptr;
    QVariantAnimation* m_ringAnimation = nullptr;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
};

/*
 * Declares the widgets the analytics drawer is put together from: two pickers, a goal stepper, a
 * stat card and factories for list rows. Each picker wraps a SegmentBar and speaks to its owner in
 * its own enum, through selection() and selectionChanged, rather than in segment indexes.
 */
#pragma once

#include "analytics/board/AnalyticsBoard.h"
#include "ui/AppTheme.h"

#include <QWidget>

class FaceButton;
class QLabel;
namespace analyticsui {
class SegmentBar;
}

// The tab switch: Trends, Month, Year.
class AnalyticsTabPicker : public QWidget {
    Q_OBJECT
public:
    AnalyticsTabPicker(analyticsboard::AnalyticsTab selection, const AppTheme& theme, QWidget* parent = nullptr);
    analyticsboard::AnalyticsTab selection() const;
    void setSelection(analyticsboard::AnalyticsTab tab);
    analyticsui::SegmentBar* segments() const { return m_bar; }

signals:
    void selectionChanged(analyticsboard::AnalyticsTab tab);

private:
    // The class declares no field for the tab itself; the bar is its only state.
    analyticsui::SegmentBar* m_bar;
};

// "Range" and the 7 / 30 / 90 days switch.
class AnalyticsRangePicker : public QWidget {
    Q_OBJECT
public:
    AnalyticsRangePicker(AnalyticsRange selection, const AppTheme& theme, QWidget* parent = nullptr);
    AnalyticsRange selection() const;
    analyticsui::SegmentBar* segments() const { return m_bar; }

signals:
    void selectionChanged(AnalyticsRange range);

private:
    analyticsui::SegmentBar* m_bar;
};

// The daily goal with its minus and plus steppers.
class GoalSettingRow : public QWidget {
    Q_OBJECT
public:
    GoalSettingRow(double goal, const AppTheme& theme, QWidget* parent = nullptr);
    double goal() const { return m_goal; }
    void setGoal(double goal);
    // The button stays a child of the row's own making; callers get a plain pointer and must not
    // delete it.
    FaceButton* minusButton() const { return m_minus; }
    FaceButton* plusButton() const { return m_plus; }
    QString goalText() const;

signals:
    // A stepper changed the goal.
    void goalChanged(double goal);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    // A copy, so the theme passed to the constructor need not outlive the row.
    AppTheme m_theme;
    double m_goal;
    FaceButton* m_minus;
    FaceButton* m_plus;
    QLabel* m_text;
};

// A number with its unit and, when given, its change against the period before.
class ComparisonStatCard : public QWidget {
    Q_OBJECT
public:
    ComparisonStatCard(const analyticsboard::StatCard& card, const AppTheme& theme, QWidget* parent = nullptr);
    const analyticsboard::StatCard& card() const { return m_card; }
    QColor valueColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Also a copy; the reference card() hands out is valid only as long as this widget lives.
    analyticsboard::StatCard m_card;
    AppTheme m_theme;
};

// The rows of the analytics lists.
QWidget* makeDailyBreakdownRow(const AnalyticsDayStat& stat, double maxHours, double goal, const AppTheme& theme);
// None of these factories takes a parent, so the caller must place the returned widget in a layout
// or under a parent for it to be deleted.
QWidget* makeBucketRow(const AnalyticsBucket& bucket, double maxHours, const AppTheme& theme);
QWidget* makeTopTaskRow(const AnalyticsTopTask& task, double maxHours, const AppTheme& theme);
QWidget* makeTimerInsightRow(const AnalyticsTimerInsight& insight, const AppTheme& theme);

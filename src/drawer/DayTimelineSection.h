#pragma once

#include "drawer/DayTimeline.h"
#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "ui/AppTheme.h"
#include "ui/LazyRowList.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class DayResetMarker;
class FocusBoundaryBar;
class QLabel;
class TaskSelection;
class TimelineSectionView;

// The day list of the drawer: the merged timeline as one list or, with
// focus hours on, cut into the part before, during and after them with a
// marker at each end of the focus block; framed by two day-start markers
// when the day does not start at midnight. It scrolls, and only the rows in
// or near view exist, so a long day opens as fast as a short one. Rows are
// kept across updates while in view, so they keep their state; only a change
// of shape builds the markers anew.
class DayTimelineSection : public LazyRowList {
    Q_OBJECT
public:
    struct Shape {
        // 0 shows no day-start markers.
        int dayStartMinutes = 0;
        bool use24HourClock = false;
        bool focusHoursEnabled = false;
        qint64 focusHoursStart = 540;
        qint64 focusHoursEnd = 1080;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    DayTimelineSection(
        const TimelineEnvironment& env, const AppTheme& theme, TaskSelection* selection, QWidget* parent = nullptr);
    ~DayTimelineSection() override;

    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);
    void setOnNotes(std::function<void(const Task&)> onNotes);
    void setEditMode(bool editMode);
    void set(const QList<TimelineItem>& timeline, const daytimeline::FocusWindow& window, const Shape& shape);

    // The parts of the day, top to bottom; their rows exist while in or near view.
    QList<TimelineSectionView*> lists() const { return m_lists; }
    DayResetMarker* topMarker() const { return m_topMarker; }
    DayResetMarker* bottomMarker() const { return m_bottomMarker; }
    FocusBoundaryBar* focusStartBar() const { return m_focusStart; }
    FocusBoundaryBar* focusEndBar() const { return m_focusEnd; }
    // "No tasks during focus hours", listed while the focus slice is empty.
    QLabel* emptyFocusLabel() const { return m_emptyFocus; }

protected:
    int gapAbove(int row) const override;
    bool setsEstimate(int row) const override;
    void releaseRow(QWidget* widget) override;
    void paintBehindRows(QPainter& painter) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Rows;
    // One line of the list: a marker, the empty focus note or an entry of a part.
    struct Line {
        QWidget* fixed = nullptr;
        int list = -1;
        qsizetype entry = -1;
        bool inFocus = false;
        QString key;
    };

    void build(const Shape& shape);
    TimelineSectionView* makeList();
    // Lists the lines anew and lets the rows follow.
    void refreshLines();
    QWidget* lineWidget(int row);

    TimelineEnvironment m_env;
    AppTheme m_theme;
    QPointer<TaskSelection> m_selection;
    std::function<void(const Task&)> m_onTaskTap;
    std::function<void(const Task&)> m_onNotes;
    bool m_editMode = false;
    std::optional<Shape> m_shape;
    Rows* m_model;
    QList<Line> m_lines;
    // While a refresh runs, rows let go are kept for the entries that stay.
    bool m_refreshing = false;
    bool m_setting = false;

    QList<TimelineSectionView*> m_lists;
    // The marker rows of the shape; kept while it lasts.
    QList<QWidget*> m_fixed;
    DayResetMarker* m_topMarker = nullptr;
    DayResetMarker* m_bottomMarker = nullptr;
    FocusBoundaryBar* m_focusStart = nullptr;
    FocusBoundaryBar* m_focusEnd = nullptr;
    QLabel* m_emptyFocus = nullptr;
};

#pragma once

#include "drawer/DayTimeline.h"
#include "drawer/TimelineEnvironment.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class DayResetMarker;
class FocusBoundaryBar;
class QLabel;
class QVBoxLayout;
class TaskSelection;
class TimelineSectionView;

// The day list of the drawer: the merged timeline as one list or, with
// focus hours on, cut into the part before, during and after them with a
// marker at each end of the focus block; framed by two day-start markers
// when the day does not start at midnight. Lists are kept across updates,
// so rows keep their state; only a change of shape builds them anew.
class DayTimelineSection : public QWidget {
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

    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);
    void setOnNotes(std::function<void(const Task&)> onNotes);
    void setEditMode(bool editMode);
    void set(const QList<TimelineItem>& timeline, const daytimeline::FocusWindow& window, const Shape& shape);

    // What is shown, top to bottom.
    QList<TimelineSectionView*> lists() const { return m_lists; }
    DayResetMarker* topMarker() const { return m_topMarker; }
    DayResetMarker* bottomMarker() const { return m_bottomMarker; }
    FocusBoundaryBar* focusStartBar() const { return m_focusStart; }
    FocusBoundaryBar* focusEndBar() const { return m_focusEnd; }
    QWidget* focusBlock() const { return m_focusBlock; }
    // "No tasks during focus hours", shown while the focus slice is empty.
    QLabel* emptyFocusLabel() const { return m_emptyFocus; }

private:
    void build(const Shape& shape);
    TimelineSectionView* makeList(QWidget* parent);

    TimelineEnvironment m_env;
    AppTheme m_theme;
    QPointer<TaskSelection> m_selection;
    std::function<void(const Task&)> m_onTaskTap;
    std::function<void(const Task&)> m_onNotes;
    bool m_editMode = false;
    std::optional<Shape> m_shape;

    QVBoxLayout* m_layout;
    QList<TimelineSectionView*> m_lists;
    DayResetMarker* m_topMarker = nullptr;
    DayResetMarker* m_bottomMarker = nullptr;
    FocusBoundaryBar* m_focusStart = nullptr;
    FocusBoundaryBar* m_focusEnd = nullptr;
    QWidget* m_focusBlock = nullptr;
    QLabel* m_emptyFocus = nullptr;
};

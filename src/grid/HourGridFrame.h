#pragma once

#include "grid/TimelineExpandCap.h"
#include "grid/geometry/GridSettings.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;
class Defaults;
class QScrollArea;
class TaskManager;
class TimeGridStack;

// What both hour-grid views are made of: the painted grid stack in a clear
// scroll area (inside the contents margins), the two expand caps floating
// over its edges, the grid settings read through the registry and followed
// on every change (also one made with the other grid's caps or on another
// machine), the 30-second clock while shown, and the popover's full-editor
// action handed to the owner. TimeGridView and WeekDayTimeGrid add where
// their content and drawing day come from.
class HourGridFrame : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        // Where created, moved and edited tasks go.
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        // Without one, the store's.
        Clock* clock = nullptr;
        AppTheme theme;
        // Off in tests: a new first hour shows at once.
        bool animate = true;
    };

    static constexpr int clockIntervalMs = 30 * 1000;
    // The caps float this far inside the top and bottom edge.
    static constexpr int capInset = 3;

    ~HourGridFrame() override;

    // Opens a task in the full editor; the popover's open-full action.
    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);

    const GridSettings& settings() const { return m_settings; }
    const QDateTime& now() const { return m_now; }

    TimeGridStack* stack() const { return m_stack; }
    QScrollArea* scrollArea() const { return m_scroll; }
    TimelineExpandCap* topCap() const { return m_caps->top(); }
    TimelineExpandCap* bottomCap() const { return m_caps->bottom(); }

protected:
    HourGridFrame(const Dependencies& dependencies, const QString& name, const QString& scrollName, QWidget* parent);

    // Each clock tick, and when shown: takes the clock's time.
    virtual void tick();
    void startClock();
    void taskTapped(const Task& task);

    TaskManager& taskStore() const { return m_tasks; }
    Clock& clock() const { return m_clock; }

    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readSettings(bool animated);
    void placeCaps();

    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    AppTheme m_theme;
    bool m_animate;
    std::function<void(const Task&)> m_onTaskTap;

    GridSettings m_settings;
    QDateTime m_now;

    ClockTimer* m_clockTimer = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimeGridStack* m_stack = nullptr;
    // The caps' own change slides the rows to their new places.
    std::unique_ptr<ExpandCapPair> m_caps;
};

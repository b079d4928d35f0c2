#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>

class Clock;
class ClockTimer;
class Defaults;
class QScrollArea;
class TaskManager;
class TimeGridStack;

// The day mode's hour grid: the selected day's tasks and visible events on
// the shared grid stack, which moves a dragged block through the store. The
// now line shows only on today; the clock ticks every 30 seconds.
class ScheduleDayGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int clockIntervalMs = 30 * 1000;

    ScheduleDayGrid(TaskManager& store, Defaults& defaults, Clock& clock, const AppTheme& theme, const QDateTime& date,
        QWidget* parent = nullptr);

    void setTasks(const QList<Task>& tasks);
    void setEvents(const QList<GoogleCalendarEvent>& events);
    void setOnTaskTap(std::function<void(const Task&)> onTaskTap) { m_onTaskTap = std::move(onTaskTap); }

    TimeGridStack* stack() const { return m_stack; }
    const QDateTime& date() const { return m_date; }

private:
    void readSettings();
    void tick();

    Defaults& m_defaults;
    Clock& m_clock;
    QDateTime m_date;
    std::function<void(const Task&)> m_onTaskTap;
    TimeGridStack* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    ClockTimer* m_clockTimer = nullptr;
};

#pragma once

class Clock;
class Defaults;
class SecondTicker;
class TaskListManager;
class TimelineActions;
struct RowPanels;

// The shared objects the timeline views read and call. The app uses
// `standard()`; tests hand in their own settings, clock, ticker, list store,
// recording actions and panel makers.
struct TimelineEnvironment {
    // Settings the rows read (clock format, timer mode, hints, AI button).
    Defaults* defaults = nullptr;
    // The time that decides a row's state and the menu's offers; required.
    Clock* clock = nullptr;
    // The one-second tick of running timers.
    SecondTicker* ticker = nullptr;
    // The task lists; none when null.
    TaskListManager* lists = nullptr;
    // What the controls do; they do nothing when null.
    TimelineActions* actions = nullptr;
    // Makers of other features' panels and rows; stand-ins when null.
    const RowPanels* panels = nullptr;

    // The app's shared stores, settings, clock and panel makers.
    static TimelineEnvironment standard();
};

/*
 * Gathers the app's shared objects into one environment of plain pointers. The actions object is a
 * function static, built on the first call and reused afterwards, so copies of the environment can
 * keep pointing to it.
 */
#include "drawer/TimelineEnvironment.h"

#include "drawer/RowPanels.h"
#include "drawer/TimelineActions.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "ui/SecondTicker.h"

TimelineEnvironment TimelineEnvironment::standard()
{
    static StoreTimelineActions actions(TaskManager::shared(), StoreTimelineActions::collectorTracker());
    TimelineEnvironment env;
    env.defaults = &Defaults::standard();
    env.clock = &Clock::shared();
    env.ticker = &SecondTicker::shared();
    env.lists = &TaskListManager::shared();
    env.actions = &actions;
    env.panels = &RowPanels::shared();
    return env;
}

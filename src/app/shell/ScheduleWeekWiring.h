#pragma once

#include "schedule/WeekDrawerView.h"

// The schedule drawer with the week grid in its week-mode seam and the
// export menu in its header. The grid always shows the week of the drawer's
// selected day: the drawer's stepping moves the grid, and the grid's week
// buttons move the drawer, so the header, the grid and an export name the
// same week.
WeekDrawerView* makeScheduleDrawerWithWeek(WeekDrawerView::Dependencies dependencies);

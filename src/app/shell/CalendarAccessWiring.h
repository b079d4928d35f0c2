#pragma once

#include "ui/AppTheme.h"

class QWidget;

// What the calendar sync card offers until its own page is built: access to
// the local calendar folder (the user's one-time consent) for events and for
// to-dos, and the open to-dos with "Schedule as Task".
QWidget* makeCalendarAccessBody(const AppTheme& theme);

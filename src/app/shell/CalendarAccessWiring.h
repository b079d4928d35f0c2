#pragma once

#include "ui/AppTheme.h"

#include <functional>

class Defaults;
class QWidget;

// The calendar sync page over the program's calendar providers, with the
// local calendar's consent dialogs and the Google usage events wired.
// `onBack` runs from the page's Back and close buttons.
QWidget* makeCalendarSyncPage(const AppTheme& theme, Defaults* defaults, std::function<void()> onBack);

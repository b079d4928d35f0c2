#pragma once

#include "calendars/ics/AppleCalendarManager.h"

#include <QString>
#include <functional>

class QWidget;

// The app's one-time question before it reads the local calendar folder.
enum class CalendarConsentKind { events, reminders };

// A prompt for the providers: a window-modal question naming the folder, a
// dialog of `parent()`'s window while that is shown (of the active window
// otherwise); Allow grants, anything else refuses.
CalendarConsentPrompt makeCalendarConsentPrompt(
    CalendarConsentKind kind, std::function<QString()> folder, std::function<QWidget*()> parent);

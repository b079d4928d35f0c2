#pragma once

#include "calendars/CalendarProvider.h"

// The local calendar store provider (a vdir of .ics files): the chosen calendars.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class AppleCalendarManager : public CalendarProvider {
    Q_OBJECT
public:
    explicit AppleCalendarManager(QObject* parent = nullptr);
    ~AppleCalendarManager() override;

    static AppleCalendarManager& shared();
};

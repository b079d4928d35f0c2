#pragma once

#include "calendars/CalendarProvider.h"

// The Calendly provider: the user's scheduled events.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class CalendlyManager : public CalendarProvider {
    Q_OBJECT
public:
    explicit CalendlyManager(QObject* parent = nullptr);
    ~CalendlyManager() override;

    static CalendlyManager& shared();
};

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

    // Whether the calendars may be read; never until the store is connected.
    bool isAuthorized() const { return m_isAuthorized; }
    // Reads the current day's events of the chosen calendars into todaysEvents.
    virtual void fetchTodaysEvents();

signals:
    void authorizationChanged(bool authorized);

protected:
    void setAuthorized(bool authorized);

private:
    bool m_isAuthorized = false;
};

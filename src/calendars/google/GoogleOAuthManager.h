#pragma once

#include "calendars/CalendarProvider.h"

// The Google Calendar provider: the signed-in Google accounts' chosen calendars.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class GoogleOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    explicit GoogleOAuthManager(QObject* parent = nullptr);
    ~GoogleOAuthManager() override;

    static GoogleOAuthManager& shared();
};

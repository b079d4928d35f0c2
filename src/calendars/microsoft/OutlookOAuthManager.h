#pragma once

#include "calendars/CalendarProvider.h"

// The Microsoft 365 provider: the signed-in accounts' calendars through Microsoft Graph.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class OutlookOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    explicit OutlookOAuthManager(QObject* parent = nullptr);
    ~OutlookOAuthManager() override;

    static OutlookOAuthManager& shared();
};

#pragma once

#include "calendars/views/CalendarAccountSheet.h"

#include <QWidget>
#include <functional>

class OutlookOAuthManager;
class QVBoxLayout;

// The Microsoft accounts sheet of the calendar sync page: the linked
// accounts, each removed with one click, and the browser sign-in that adds
// another. Leaving the sheet, by its buttons or otherwise, stops a sign-in
// still waiting for the browser.
class OutlookAuthCard : public CalendarAccountSheet {
    Q_OBJECT
public:
    OutlookAuthCard(
        OutlookOAuthManager& manager, const AppTheme& theme, std::function<void()> onBack, QWidget* parent = nullptr);
    ~OutlookAuthCard() override;

protected:
    void hideEvent(QHideEvent* event) override;
    void stopSignIn() override;

private:
    void rebuild();

    OutlookOAuthManager& m_manager;
};

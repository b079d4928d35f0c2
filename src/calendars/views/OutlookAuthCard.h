#pragma once

#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class OutlookOAuthManager;
class QVBoxLayout;

// The Microsoft accounts sheet of the calendar sync page: the linked
// accounts, each removed with one click, and the browser sign-in that adds
// another. Leaving the sheet, by its buttons or otherwise, stops a sign-in
// still waiting for the browser.
class OutlookAuthCard : public QWidget {
    Q_OBJECT
public:
    OutlookAuthCard(
        OutlookOAuthManager& manager, const AppTheme& theme, std::function<void()> onBack, QWidget* parent = nullptr);
    ~OutlookAuthCard() override;

    void back();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();

    OutlookOAuthManager& m_manager;
    AppTheme m_theme;
    std::function<void()> m_onBack;
    QVBoxLayout* m_outer;
    QWidget* m_content = nullptr;
};

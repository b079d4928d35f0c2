#pragma once

#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/views/CalendarAccountSheet.h"
#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QVBoxLayout;

// The Google accounts sheet of the calendar sync page: adds accounts through
// the browser sign-in, picks one, chooses which of its calendars feed the
// timeline (each toggle saves the choice and fetches today's events again)
// and disconnects an account after a confirmation.
class GoogleAuthCard : public CalendarAccountSheet {
    Q_OBJECT
public:
    // Asks whether to disconnect; true to go ahead.
    using Confirm = std::function<bool(QWidget* over)>;

    GoogleAuthCard(
        GoogleOAuthManager& manager, const AppTheme& theme, std::function<void()> onBack, QWidget* parent = nullptr);
    // Leaving the sheet stops a sign-in still waiting for the browser.
    ~GoogleAuthCard() override;

    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    // What the sheet does when it comes on screen: with accounts and none
    // selected, selects the first (which fetches its calendars); a selected
    // account without calendars yet has them fetched.
    void appear();

    // The sheet's actions, as its buttons run them (and back()).
    void addAccount();
    void chooseAccount(int index);
    void setCalendarChosen(const QString& calendarID, bool on);
    void disconnectSelected();

    std::optional<QString> keychainError() const { return m_keychainError; }
    QComboBox* picker() const { return m_picker; }
    QAbstractButton* addButton() const { return m_add; }
    QAbstractButton* disconnectButton() const { return m_disconnect; }
    QList<QCheckBox*> calendarToggles() const;

protected:
    void stopSignIn() override;

private:
    void selectionChanged(const std::optional<GoogleAccount>& account);
    void fetchCalendars(const GoogleAccount& account);
    void rebuild();

    GoogleOAuthManager& m_manager;
    Confirm m_confirm;
    std::optional<QString> m_keychainError;
    QComboBox* m_picker = nullptr;
    QAbstractButton* m_add = nullptr;
    QAbstractButton* m_disconnect = nullptr;
};

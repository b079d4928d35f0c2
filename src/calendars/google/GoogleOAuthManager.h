#pragma once

#include "calendars/CalendarProvider.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class Defaults;

// A signed-in Google account; `id` is the account's OpenID subject.
struct GoogleAccount {
    QString id;
    QString email;

    friend bool operator==(const GoogleAccount&, const GoogleAccount&) = default;
};

// One calendar of a Google account.
struct GoogleCalendar {
    QString id;
    std::optional<QString> summary;
    std::optional<bool> primary;
    std::optional<QString> backgroundColor;

    friend bool operator==(const GoogleCalendar&, const GoogleCalendar&) = default;
};

// The Google Calendar provider: the signed-in Google accounts' chosen calendars.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class GoogleOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    static constexpr auto selectedCalendarIDsKeyPrefix = "selected_google_calendar_ids_";

    explicit GoogleOAuthManager(QObject* parent = nullptr);
    // Keeps the per-account calendar choice in `defaults` instead of the app's settings.
    explicit GoogleOAuthManager(Defaults& defaults, QObject* parent = nullptr);
    ~GoogleOAuthManager() override;

    static GoogleOAuthManager& shared();

    // ====================================================================
    // Accounts and calendar choice, as the drawer and its header use them.
    std::optional<GoogleAccount> selectedAccount() const { return m_selectedAccount; }
    const QList<GoogleCalendar>& calendars() const { return m_calendars; }
    void setCalendars(const QList<GoogleCalendar>& calendars);
    const QSet<QString>& selectedCalendarIDs() const { return m_selectedCalendarIDs; }
    // Announces only a real change.
    void setSelectedCalendarIDs(const QSet<QString>& ids);
    // The choice stored for an account; empty when nothing is stored.
    QSet<QString> selectedCalendarIDs(const QString& accountID) const;
    void saveSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID);

    // Asks for the account's calendar list and calls `completion` once with
    // it, or with an empty list when it cannot be had; the completion may
    // run on another thread. Without sign-in there is no token: empty.
    virtual void fetchCalendars(const GoogleAccount& account, std::function<void(QList<GoogleCalendar>)> completion);
    // Fetches today's events of the chosen calendars of every account and
    // publishes them; with no account signed in there is nothing to fetch.
    virtual void refreshTodaysEvents();
    // --- end of accounts and calendar choice ---

signals:
    void selectedAccountChanged(const std::optional<GoogleAccount>& account);
    void calendarsChanged(const QList<GoogleCalendar>& calendars);
    void selectedCalendarIDsChanged(const QSet<QString>& ids);

protected:
    void setSelectedAccount(const std::optional<GoogleAccount>& account);

private:
    Defaults& defaults() const;

    Defaults* m_defaults = nullptr;
    std::optional<GoogleAccount> m_selectedAccount;
    QList<GoogleCalendar> m_calendars;
    QSet<QString> m_selectedCalendarIDs;
};

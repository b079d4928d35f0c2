#pragma once

#include "calendars/CalendarProvider.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class Clock;
class Defaults;
class KeychainStore;
class LoopbackSignIn;
class QNetworkRequest;
struct ServiceAnswer;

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

    QJsonObject toJson() const;
    // Needs a text "id"; optional fields of the wrong type read as absent.
    static std::optional<GoogleCalendar> fromJson(const QJsonValue& value);

    friend bool operator==(const GoogleCalendar&, const GoogleCalendar&) = default;
};

// The linked Google accounts, in the order they were added, kept in the
// settings file under "google_accounts".
class GoogleAccountsManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto userDefaultsKey = "google_accounts";

    explicit GoogleAccountsManager(Defaults& defaults, QObject* parent = nullptr);

    const QList<GoogleAccount>& accounts() const { return m_accounts; }
    // A stored list that does not read leaves the list as it is.
    void load();
    void save();
    // Appends the account unless an equal one (same id and e-mail) is listed.
    void addAccount(const QString& id, const QString& email);
    // Removes the first equal account; false when there is none.
    bool removeAccount(const GoogleAccount& account);

signals:
    void accountsChanged(const QList<GoogleAccount>& accounts);

private:
    Defaults& m_defaults;
    QList<GoogleAccount> m_accounts;
};

// The Google Calendar provider: the linked accounts (browser sign-in with a
// loopback redirect), their tokens in the keyring, each account's calendar
// list and choice, today's events and any day's events.
//
// Everything runs on the main thread; requests never block it. A failure is
// published as errorMessage() for the account card; fetches then deliver an
// empty list and keep what is stored. Answers for an account that has been
// disconnected since the request went out are dropped.
class GoogleOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    using Completion = std::function<void(QList<GoogleCalendarEvent>)>;
    using CalendarsCompletion = std::function<void(QList<GoogleCalendar>)>;
    using TokenCompletion = std::function<void(std::optional<QString>)>;
    using UsageRecorder = std::function<void(const QString& event, const QVariantMap& properties)>;

    // Holds a map whose member calendarChoiceIDsKey lists the chosen ids;
    // earlier builds stored the bare list.
    static constexpr auto selectedCalendarIDsKeyPrefix = "selected_google_calendar_ids_";
    static constexpr auto calendarChoiceIDsKey = "ids";
    static constexpr auto calendarListKeyPrefix = "google_calendar_list_";
    static constexpr quint16 defaultListeningPort = 48888;

    explicit GoogleOAuthManager(QObject* parent = nullptr);
    // Keeps the accounts and calendar choices in `defaults` instead of the app's settings.
    explicit GoogleOAuthManager(Defaults& defaults, QObject* parent = nullptr);
    GoogleOAuthManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent = nullptr);
    ~GoogleOAuthManager() override;

    // The app's provider, its stored tokens being read (restoreTokens()).
    static GoogleOAuthManager& shared();
    // Reads each linked account's stored access token without waiting for
    // the keyring, so the card tells a keyring that has not answered, or
    // could not be read, from accounts that are signed in.
    void restoreTokens();

    QString providerName() const override { return QStringLiteral("Google Calendar"); }
    // The account whose calendar list holds the event's calendar; the chosen
    // (else the first) account for one of today's events it does not place.
    std::optional<QString> accountOf(const GoogleCalendarEvent& event) const override;

    // ====================================================================
    // Accounts and calendar choice, as the drawer and its header use them.
    GoogleAccountsManager& accountsManager() const { return *m_accounts; }
    QList<GoogleAccount> accounts() const { return m_accounts->accounts(); }
    std::optional<GoogleAccount> selectedAccount() const { return m_selectedAccount; }
    // The account sheet's picker; announces only a real change.
    void selectAccount(const std::optional<GoogleAccount>& account) { setSelectedAccount(account); }
    // Hands the account's stored access token (none when the keyring holds
    // none or failed) to `use`, without waiting for the keyring; nothing
    // once `context` is gone.
    void withAccessToken(const GoogleAccount& account, QObject* context, TokenCompletion use) const;
    const QList<GoogleCalendar>& calendars() const { return m_calendars; }
    void setCalendars(const QList<GoogleCalendar>& calendars);
    const QSet<QString>& selectedCalendarIDs() const { return m_selectedCalendarIDs; }
    // Announces only a real change.
    void setSelectedCalendarIDs(const QSet<QString>& ids);
    // The choice stored for an account, an empty one included; nothing when
    // none is stored, when what is stored is not a list of texts, or when it
    // is an earlier build's empty list (stored also when the calendar list
    // could not be had, so no choice).
    std::optional<QSet<QString>> storedCalendarChoice(const QString& accountID) const;
    // The same, empty when none is stored.
    QSet<QString> selectedCalendarIDs(const QString& accountID) const;
    // The choice to show among the account's `calendars`: the stored one
    // (none chosen when the user unticked them all), or every one of them
    // while none is stored (no choice made: the events of all are fetched).
    QSet<QString> chosenCalendarIDs(const QString& accountID, const QList<GoogleCalendar>& calendars) const;
    void saveSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID);
    void cacheCalendars(const QList<GoogleCalendar>& calendars, const QString& accountID);
    // The last list fetched for the account; empty when none reads back.
    QList<GoogleCalendar> cachedCalendars(const QString& accountID) const;

    // Asks for the account's calendar list and calls `completion` once, on a
    // later turn of the main thread, with it or with an empty list when it
    // cannot be had. A 401 refreshes the token and asks once more; a 403
    // drops the access token and marks the account for a new sign-in.
    virtual void fetchCalendars(const GoogleAccount& account, CalendarsCompletion completion);
    // Fetches today's events of the chosen calendars of every account and
    // publishes them; with no account signed in the list empties at once.
    virtual void refreshTodaysEvents();
    // A today fetch still out neither publishes nor reports when it answers.
    void dropTodayFetches() { ++m_todayGeneration; }
    // The account's last calendar list could not be had (none loaded since).
    bool listFailed(const QString& accountID) const { return m_listFailures.contains(accountID); }
    // --- end of accounts and calendar choice ---

    // The events of the calendar day holding `date` (local midnight to
    // midnight) of every account, sorted by start. `completion` runs exactly
    // once: at once with an empty list when no account is linked, else on the
    // main thread when every account has answered.
    virtual void fetchEvents(const QDateTime& date, Completion completion);
    // One account's events of that day; `isRetry` after a token refresh.
    void fetchEvents(const GoogleAccount& account, const QDateTime& date, bool isRetry, Completion completion);
    // The "items" of one calendar's events answer, in order, each id once and
    // at most one page (250) of them; an item without an id, a start or an
    // end is skipped and counted in `skipped`.
    static QList<GoogleCalendarEvent> parseEvents(const QJsonArray& items, const QString& calendarId,
        const std::optional<GoogleCalendar>& calendar, int* skipped = nullptr);

    // Sign-in: listens on the loopback port and opens the consent page.
    // False (with errorMessage() set) when it cannot start.
    bool startAuthorization();
    // Stops listening for the redirect; a sign-in still waiting ends.
    void stopAuthorization();
    bool isSigningIn() const { return m_signingIn; }
    LoopbackSignIn& loopback() const { return *m_signIn; }
    void setListeningPort(quint16 port) { m_listeningPort = port; }

    // Asks Google for a new access token with the stored refresh token.
    // `completion` runs exactly once, with the new (stored) token or none.
    void refreshAccessToken(const GoogleAccount& account, TokenCompletion completion);
    // Forgets the account and deletes its two keyring items (this app's only).
    void disconnect(const GoogleAccount& account);

    bool isAuthorized() const { return m_isAuthorized; }
    bool needsReauth() const { return m_needsReauth; }
    // The last failure, in a sentence for the card; cleared by a success.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

signals:
    void selectedAccountChanged(const std::optional<GoogleAccount>& account);
    void calendarsChanged(const QList<GoogleCalendar>& calendars);
    void selectedCalendarIDsChanged(const QSet<QString>& ids);
    void authorizedChanged(bool authorized);
    void needsReauthChanged(bool needsReauth);
    void errorMessageChanged(const std::optional<QString>& message);
    void signingInChanged(bool signingIn);
    // A sign-in finished with the account linked and its tokens stored.
    void signedIn(const GoogleAccount& account);

protected:
    void setSelectedAccount(const std::optional<GoogleAccount>& account);

private:
    struct EventFetch;
    // Events, and the calendars (by id) whose events could not be read.
    using DayCompletion = std::function<void(QList<GoogleCalendarEvent>, QSet<QString>)>;

    void init();
    Defaults& defaults() const;
    KeychainStore& keychain() const;
    using Read = std::function<void(const ServiceAnswer&)>;
    // Whether a request the service asked to wait for is sent once more.
    enum class Retry { once, never };
    // Through the provider's send() with the manager's timeout; a form is
    // POSTed. `account` as there (empty for a sign-in step).
    void ask(const QNetworkRequest& request, const QByteArray& form, const QString& account, Retry retry, Read done);
    void ask(const QNetworkRequest& request, const QString& account, Read done)
    {
        ask(request, QByteArray(), account, Retry::once, std::move(done));
    }
    void setAuthorized(bool authorized);
    void setNeedsReauth(bool needsReauth);
    void setErrorMessage(const std::optional<QString>& message);
    void setSigningIn(bool signingIn);
    void fail(const QString& message);
    // The account's calendar list could not be had: fail(), and the drawer
    // and the refresh learn it as today's fetch failure until a list loads.
    void failList(const GoogleAccount& account, const QString& message);
    void listLoaded(const QString& accountID);
    quint64 generationOf(const QString& accountID) const { return m_generations.value(accountID); }

    void exchangeCode(const QString& code);
    void fetchUserInfo(
        const QString& accessToken, std::function<void(std::optional<QString>, std::optional<QString>)> done);
    void completeSignIn(const QString& email, const QString& sub, const QString& accessToken,
        const std::optional<QString>& refreshToken);
    void fetchCalendarsOnce(const GoogleAccount& account, bool isRetry, CalendarsCompletion completion);
    void fetchCalendarsWith(const GoogleAccount& account, const std::optional<QString>& token, bool isRetry,
        CalendarsCompletion completion);
    // The refresh once the keyring has handed over the refresh token.
    void sendRefresh(const GoogleAccount& account, const QString& refreshToken, TokenCompletion completion);
    void finishEventFetch(const std::shared_ptr<EventFetch>& fetch);
    void fetchAccountDay(const GoogleAccount& account, const QDateTime& date, bool isRetry, DayCompletion completion);
    void fetchAccountDayWith(const GoogleAccount& account, const std::optional<QString>& token, const QDateTime& date,
        bool isRetry, DayCompletion completion);
    void fetchDay(const QDateTime& date, DayCompletion completion);

    Defaults* m_defaults = nullptr;
    Clock* m_clock = nullptr;
    KeychainStore* m_keychain = nullptr;
    GoogleAccountsManager* m_accounts = nullptr;
    LoopbackSignIn* m_signIn = nullptr;
    quint16 m_listeningPort = defaultListeningPort;
    int m_timeoutMs = 60000;
    UsageRecorder m_recordUsage;

    std::optional<GoogleAccount> m_selectedAccount;
    QList<GoogleCalendar> m_calendars;
    QSet<QString> m_selectedCalendarIDs;
    bool m_isAuthorized = false;
    bool m_needsReauth = false;
    bool m_signingIn = false;
    std::optional<QString> m_errorMessage;
    // Counts failures, so a today fetch tells its own from one left by an
    // earlier sign-in or fetch.
    quint64 m_failures = 0;
    // Why each account's last calendar list failed; gone once one loads.
    QHash<QString, QString> m_listFailures;
    // The today failure shown is a calendar list's, not the events' own.
    bool m_fetchErrorFromList = false;
    // Bumped when an account is disconnected, so its late answers are dropped.
    QHash<QString, quint64> m_generations;
    quint64 m_todayGeneration = 0;
};

#pragma once

#include "calendars/CalendarProvider.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class Defaults;
class KeychainStore;
class LoopbackSignIn;
// A signed-in Microsoft 365 account.
struct OutlookAccount {
    // The Graph user id.
    QString id;
    // "mail", else the principal name, else the id.
    QString email;

    friend bool operator==(const OutlookAccount&, const OutlookAccount&) = default;
};

// One calendar of an account, as Graph lists it.
struct OutlookCalendar {
    QString id;
    QString name;
    // Graph's text, passed on unchanged (it may be empty).
    std::optional<QString> hexColor;
    std::optional<bool> isDefaultCalendar;

    QJsonObject toJson() const;
    // Needs "id" and "name" as text; nothing otherwise.
    static std::optional<OutlookCalendar> fromJson(const QJsonValue& value);

    friend bool operator==(const OutlookCalendar&, const OutlookCalendar&) = default;
};

// The Microsoft 365 provider: any number of accounts signed in through the
// browser, their calendars and each day's events through Microsoft Graph.
// Tokens live in the keyring only; the account list, each account's cached
// calendar list and calendar choice in the settings file.
class OutlookOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    using Completion = std::function<void(QList<GoogleCalendarEvent>)>;
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    static constexpr auto accountsKey = "outlook_accounts";
    static constexpr auto calendarListPrefix = "outlook_calendar_list_";
    static constexpr auto selectedCalendarsPrefix = "outlook_selected_cals_";
    static constexpr quint16 redirectPort = 48889;
    static constexpr auto scopes = "Calendars.Read User.Read offline_access";
    // Events asked for per calendar and day; a longer answer is cut to this.
    static constexpr int pageSize = 50;

    // Touches neither the keyring nor the network until restore() or a call.
    explicit OutlookOAuthManager(QObject* parent = nullptr);
    OutlookOAuthManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent = nullptr);
    ~OutlookOAuthManager() override;

    // The app's provider, with its accounts loaded, on first use.
    static OutlookOAuthManager& shared();

    QString providerName() const override { return QStringLiteral("Microsoft 365"); }
    // The account whose calendar list holds the event's calendar, else the
    // only account; none for another provider's event.
    std::optional<QString> accountOf(const GoogleCalendarEvent& event) const override;

    // Loads the stored account list (the first account is selected) and
    // reads each one's access token without waiting for the keyring.
    void restore();

    const QList<OutlookAccount>& accounts() const { return m_accounts; }
    const std::optional<OutlookAccount>& selectedAccount() const { return m_selectedAccount; }
    // Why the last sign-in failed; cleared when one starts.
    const std::optional<QString>& signInError() const { return m_signInError; }

    // Listens for the browser's redirect on the loopback interface and opens
    // the consent page. The outcome shows in accounts() or signInError().
    void startSignIn();
    // Stops listening for the redirect (the account sheet closed).
    void stopSignIn();
    // The loopback listener of the running sign-in, for tests; null when none.
    LoopbackSignIn* signInListener() const { return m_signIn; }
    // Forgets the account: its tokens, cached calendar list and choice.
    void disconnectAccount(const QString& accountID);

    // The account's calendar list from Graph, cached on success. `completion`
    // runs exactly once, on a later turn of the main thread; an empty list on
    // failure (the cache then stays).
    void fetchCalendars(const OutlookAccount& account, std::function<void(QList<OutlookCalendar>)> completion);
    QList<OutlookCalendar> cachedCalendars(const QString& accountID) const;
    void cacheCalendars(const QList<OutlookCalendar>& calendars, const QString& accountID);
    QSet<QString> selectedCalendarIDs(const QString& accountID) const;
    void setSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID);

    // Fetches today's events of every account and publishes them.
    virtual void refreshTodaysEvents();
    // The events of the calendar day of `date` (local midnight to midnight)
    // of every account, sorted by start. `completion` runs exactly once, on a
    // later turn of the main thread, with an empty list when no account is
    // linked.
    virtual void fetchEvents(const QDateTime& date, Completion completion);

    // Graph's "value" array of events, in order; a bad event is skipped.
    // `skipped` (when given) counts those.
    static QList<GoogleCalendarEvent> parseEvents(const QJsonArray& events, const std::optional<QString>& calendarID,
        const std::optional<QString>& calendarName, const std::optional<QString>& calendarColor,
        int* skipped = nullptr);
    // A Graph start or end object: "dateTime" in the zone its "timeZone"
    // names (UTC, an IANA or a Windows name), unless the text carries its
    // own offset. Nothing for an unknown zone or text that does not parse.
    static std::optional<QDateTime> parseDateTime(const QJsonValue& value);

    // The transfer timeout of every request; tests shorten it.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Where "integration_connected" and "integration_disconnected" go;
    // nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // The redirect's port; tests take any free one (0).
    void setRedirectPort(quint16 port) { m_redirectPort = port; }
    // Opens the consent page; the desktop's browser unless set (tests follow
    // the redirect themselves).
    void setBrowserOpener(std::function<bool(const QUrl&)> opener) { m_opener = std::move(opener); }

signals:
    void accountsChanged(const QList<OutlookAccount>& accounts);
    void stateChanged();

protected:
    void setAccounts(const QList<OutlookAccount>& accounts);

private:
    struct DayResult {
        QList<GoogleCalendarEvent> events;
        // Calendar ids whose events could not be read, and why.
        QSet<QString> failedCalendars;
        std::optional<QString> error;
    };
    using DayDone = std::function<void(DayResult)>;

    // The account's access token as last read or received; none until
    // whenAccessTokenKnown() has read it from the keyring.
    std::optional<QString> accessToken(const QString& accountID);
    // Runs `then` once the account's stored access token is known: at once
    // when it is, else after the keyring answered, without waiting for it.
    void whenAccessTokenKnown(const QString& accountID, std::function<void()> then);
    void exchangeCode(const QString& code);
    void fetchProfile(const QString& accessToken, std::optional<QString> refreshToken);
    void completeSignIn(
        const OutlookAccount& account, const QString& accessToken, const std::optional<QString>& refreshToken);
    void failSignIn(const QString& message);
    // One refresh per account at a time; callers that ask meanwhile share it.
    void refreshAccessToken(const OutlookAccount& account, std::function<void(std::optional<QString>)> completion);
    // The refresh once the keyring has handed over the refresh token.
    void sendRefresh(const QString& accountID, const QString& refreshToken,
        const std::function<void(std::optional<QString>)>& finish);
    void fetchAllAccounts(const QDateTime& date, DayDone done);
    void fetchAccount(const OutlookAccount& account, const QDateTime& date, DayDone done);
    void fetchCalendarView(const OutlookAccount& account, const std::optional<OutlookCalendar>& calendar,
        const QString& askedID, const QString& startText, const QString& endText, bool retried, DayDone done);
    void fetchCalendarsOnce(
        const OutlookAccount& account, bool retried, std::function<void(QList<OutlookCalendar>)> completion);
    // The account's calendar list could not be had: today's fetch failure
    // says so, until a list loads (the events cannot be known without it).
    void listFailed(const QString& accountID, const QString& message);
    void listLoaded(const QString& accountID);
    // Today's events of every account, published unless a newer fetch of
    // today (`generation`) began meanwhile.
    void fetchToday(quint64 generation);
    QUrl graphUrl(const QString& path) const;
    void saveAccounts();

    Defaults& m_defaults;
    Clock& m_clock;
    KeychainStore& m_keychain;
    // A child of the manager, made by the first sign-in.
    LoopbackSignIn* m_signIn = nullptr;
    int m_timeoutMs = 60000;
    quint16 m_redirectPort = redirectPort;
    std::function<bool(const QUrl&)> m_opener;
    UsageRecorder m_recordUsage;
    QList<OutlookAccount> m_accounts;
    std::optional<OutlookAccount> m_selectedAccount;
    std::optional<QString> m_signInError;
    // Access tokens as last read from or written to the keyring.
    QHash<QString, QString> m_accessTokens;
    QHash<QString, QList<std::function<void(std::optional<QString>)>>> m_pendingRefreshes;
    // Bumped by every disconnect: answers for a request sent before it are
    // dropped (an empty list, no message).
    quint64 m_accountsEpoch = 0;
    quint64 m_todayGeneration = 0;
    // Why each account's last calendar list failed; gone once one loads.
    QHash<QString, QString> m_listFailures;
    // The today failure shown is a calendar list's, not the events' own.
    bool m_fetchErrorFromList = false;
    quint64 m_signInGeneration = 0;
};

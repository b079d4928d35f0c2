#pragma once

#include "calendars/CalendarProvider.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class Clock;
class Defaults;
class KeychainStore;
struct ServiceAnswer;

// The Calendly provider: the scheduled meetings of the account whose personal
// access token the user pasted. The token lives in the keyring only; the
// account's name, address and resource URIs are kept in the settings file so
// the card shows them at once.
class CalendlyManager : public CalendarProvider {
    Q_OBJECT
public:
    using Completion = std::function<void(QList<GoogleCalendarEvent>)>;

    // Meetings asked for per day; a longer answer is cut to this.
    static constexpr int pageSize = 100;

    // Touches neither the keyring nor the network until restore() or a call.
    explicit CalendlyManager(QObject* parent = nullptr);
    CalendlyManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent = nullptr);
    ~CalendlyManager() override;

    // The app's provider, restored from the keyring on first use.
    static CalendlyManager& shared();

    QString providerName() const override { return QStringLiteral("Calendly"); }
    // The connected account's e-mail (else its name) for a Calendly meeting.
    std::optional<QString> accountOf(const GoogleCalendarEvent& event) const override
    {
        if (!event.id.startsWith(QLatin1String("calendly-")) || !m_isConnected)
            return std::nullopt;
        return m_userEmail ? m_userEmail : m_userName;
    }

    // Reads the stored token and profile; when a token is found, fetches
    // today. The keyring is asked without waiting for it.
    void restore();

    // Not while restore() waits for the keyring (isAwaitingKeyring()).
    bool isConnected() const { return m_isConnected; }
    // The profile of the account connected last is stored (it goes with the
    // token): known before the keyring answers.
    bool hasStoredAccount() const;
    bool isVerifying() const { return m_isVerifying; }
    // The message of the last failed token check; kept until the next check.
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    const std::optional<QString>& userName() const { return m_userName; }
    const std::optional<QString>& userEmail() const { return m_userEmail; }

    // Checks a pasted token against the account; a good one is stored with
    // the profile. Blank text does nothing. The outcome shows in the state.
    void connectAccount(const QString& token);
    // Forgets the token and profile and empties today's list. A check or a
    // fetch still out is dropped when it answers.
    void disconnectAccount();

    // The meetings of the calendar day of `date` (local midnight to
    // midnight). `completion` runs exactly once, on a later turn of the main
    // thread, with an empty list when not connected or on any failure.
    virtual void fetchEvents(const QDateTime& date, Completion completion);
    // Replaces today's list with a fresh fetch; a failure keeps the old list
    // and sets fetchError.
    virtual void fetchTodaysEvents();

    // One meeting of the "collection" array; nothing when a field is missing.
    static std::optional<GoogleCalendarEvent> parseEvent(const QJsonObject& event);
    // The transfer timeout of every request; tests shorten it.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

signals:
    void stateChanged();

private:
    struct Result {
        QList<GoogleCalendarEvent> events;
        std::optional<QString> error;
    };
    void fetchDay(const QDateTime& date, std::function<void(Result)> done);
    // `answer` is null when nothing could be sent.
    void finishCheck(quint64 generation, const QString& token, const ServiceAnswer* answer);
    void setVerifying(bool verifying);

    Defaults& m_defaults;
    Clock& m_clock;
    KeychainStore& m_keychain;
    int m_timeoutMs = 60000;
    std::optional<QString> m_token;
    bool m_isConnected = false;
    bool m_isVerifying = false;
    std::optional<QString> m_verifyError;
    std::optional<QString> m_userName;
    std::optional<QString> m_userEmail;
    // Bumped by every check and by disconnect: only the newest check counts.
    quint64 m_checkGeneration = 0;
    // Bumped by every today fetch and by disconnect and connect.
    quint64 m_todayGeneration = 0;
    // Bumped by disconnect and connect: a fetch started before answers empty.
    quint64 m_accountGeneration = 0;
};

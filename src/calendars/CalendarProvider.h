#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/TaskNeighbours.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class KeychainStore;
struct KeychainResult;

namespace net {
class Client;
struct Request;
struct Result;
} // namespace net

// What every calendar provider publishes: today's events of its connected
// accounts and chosen calendars, as last fetched, replaced as a whole on the
// main thread. Empty while nothing is connected.
class CalendarProvider : public QObject, public CalendarEventSource {
    Q_OBJECT
public:
    QList<GoogleCalendarEvent> todaysEvents() const override { return m_todaysEvents; }
    // Why the newest fetch of today failed, in a sentence naming the service;
    // cleared by one that works and by disconnecting. The events last seen
    // stay meanwhile. While a request waits for its retry after the service
    // asked to wait, it says so instead, until the retry's answer lands.
    const std::optional<QString>& fetchError() const { return m_busy ? m_busy : m_fetchError; }
    // The service's name as the user knows it ("Microsoft 365").
    virtual QString providerName() const { return QString(); }
    // The request core this provider's requests go through; made on first use.
    net::Client& requests();
    // While the launch read of the stored sign-in waits for the keyring: the
    // card says so and shows no account as connected.
    bool isAwaitingKeyring() const { return m_keyringReads > 0; }
    // Why that read failed, in the keyring's words; none when it worked, and
    // after a sign-in or once no account is left.
    const std::optional<QString>& keyringError() const { return m_keyringError; }
    // The account (its e-mail) one of this provider's events came from; none
    // for another provider's event or when no account is known. A provider
    // without accounts (the local calendar folder) names the calendar one of
    // today's events came from instead.
    virtual std::optional<QString> accountOf(const GoogleCalendarEvent& event) const;

signals:
    void todaysEventsChanged(const QList<GoogleCalendarEvent>& events);
    // The newest fetch of today ended; `error` is empty when it worked.
    void todayFetchFinished(const QString& error);
    void fetchErrorChanged(const std::optional<QString>& error);
    // An account was linked and its calendars are known: time to ask every
    // provider again.
    void accountConnected();
    // isAwaitingKeyring() or keyringError() changed.
    void keyringStateChanged();

protected:
    using Answered = std::function<void(const net::Result&)>;
    using StoredSecret = std::function<void(const QString& keyringAccount, const KeychainResult& result)>;

    explicit CalendarProvider(QObject* parent = nullptr);
    ~CalendarProvider() override;
    void setTodaysEvents(QList<GoogleCalendarEvent> events);
    // Announces only a real change. Without `failed` the text only tells what
    // a fetch that worked left out.
    void setFetchError(const std::optional<QString>& error, bool failed = true);
    // The failure of the newest today fetch, without the busy notice.
    const std::optional<QString>& lastFetchError() const { return m_fetchError; }

    // Sends through requests(). A 429 (or a 503 with Retry-After) is sent
    // once more after the wait asked, unless the request turns `retry` off;
    // meanwhile fetchError() says so. `done` runs once, later, with the last
    // answer. `account` names whose request it is, for dropRetries().
    void send(net::Request request, const QString& account, Answered done);
    // The account is gone: its requests waiting for or on their retry end
    // unsent, and each `done` gets the first answer on a later turn (its
    // caller, seeing the account gone, drops it).
    void dropRetries(const QString& account);

    // Reads the stored secrets of `keyringAccounts` (this app's keyring
    // items) without waiting for the keyring: meanwhile isAwaitingKeyring()
    // holds, a read that fails leaves its reason as keyringError(), and
    // `each` gets every answer on a later turn (or at once from a keyring
    // that answers at once), unless forgetKeyringRead() came first.
    void readStoredSignIn(KeychainStore& keychain, const QStringList& keyringAccounts, StoredSecret each);
    // A sign-in or a disconnect took over: reads still out are dropped, and
    // their failure is no longer shown.
    void forgetKeyringRead();

private:
    struct Retrying;
    void showWaiting();

    QList<GoogleCalendarEvent> m_todaysEvents;
    // A failure, or what a fetch that worked left out.
    bool showsFailure() const { return m_busy || (m_fetchError && !m_onlyLeftOut); }

    std::optional<QString> m_fetchError;
    bool m_onlyLeftOut = false;
    std::optional<QString> m_busy;
    net::Client* m_requests = nullptr;
    // Requests whose retry is pending, by the core's id.
    QHash<quint64, Retrying> m_retrying;
    quint64 m_retries = 0;
    int m_keyringReads = 0;
    quint64 m_keyringGeneration = 0;
    std::optional<QString> m_keyringError;
};

#pragma once

#include "integrations/common/ServiceAnswer.h"
#include "net/Client.h"
#include "platform/Setting.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <optional>

class Defaults;
class KeychainStore;

namespace integrations {

// The one shared object of a manager type, made by `make` on first use; a
// test makes fresh ones. Forgotten when it is deleted.
template <typename T, typename Make> T& sharedInstance(Make&& make)
{
    static QPointer<T> instance;
    if (!instance)
        instance = make();
    return *instance;
}

// What every integration client shares: its connection state as the card
// shows it, the token being typed, the usage recorder, and one request path
// (net::Client) with the failure of a list turned into the card's message.
// Answers to a request made before a disconnect, or overtaken by a newer
// request of the same kind, are dropped. A client keeps only its own paths,
// fields, mapping and texts.
class ServiceManager : public QObject {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    // Where "integration_connected" goes; nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

    bool isConnected() const { return m_isConnected; }
    // While the stored sign-in is still being read from the keyring (at
    // launch): neither connected nor signed out yet, and the card says so.
    bool isAwaitingKeyring() const { return m_awaitingKeyring; }
    bool isVerifying() const { return m_isVerifying; }
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    // Why the last list could not be loaded; none after a list that loaded.
    const std::optional<QString>& fetchError() const { return m_fetchError; }
    // The service refused the stored sign-in on a list request (401/403):
    // the card says so rather than "Connected". Cleared by a list that loads.
    bool isSignInRefused() const { return m_signInRefused; }
    const std::optional<QString>& displayName() const { return m_displayName; }
    const QString& stagedToken() const { return m_stagedToken; }
    void setStagedToken(const QString& token);

    net::Client& requests() { return m_net; }

signals:
    // After any published value changed.
    void stateChanged();

protected:
    // The request kind of the sign-in check: the user asks again, it is not
    // retried behind the card.
    static constexpr int checkSlot = 1;

    ServiceManager(Defaults& defaults, KeychainStore& keychain, const QString& product, QObject* parent);

    // A text typed into the connect box: kept in `field`; emits when it changed.
    void setStagedText(QString& field, const QString& text);
    // The card's filter: `ids` replace `selection` and are stored under `key`
    // at once, also when unchanged; emits when it changed.
    void chooseSelection(QSet<QString>& selection, const QSet<QString>& ids, const char* key);

    // The service's address for `path` under the base-URL setting; empty when
    // the setting holds an address that is refused (nothing is then sent).
    QUrl serviceUrl(const Setting<QString>& base, const QString& path) const;
    // A GET of `path` (with `query`) under the base-URL setting that sends
    // "Authorization: Bearer <token>" and asks for JSON, parsed off the main thread.
    net::Request bearerRequest(
        const Setting<QString>& base, const QString& path, const QString& token, const QUrlQuery& query = {}) const;
    // Sends through the request core with this manager's stall time; `slot`
    // (a kind of request, from 1) makes a newer send of the same kind drop
    // the older answer, and disconnect() drops them all. Only the sign-in
    // check (checkSlot) is sent without a retry.
    void send(int slot, net::Request request, std::function<void(const Answer&)> handle);
    // The secret the keyring holds for `account`, if any; none without
    // asking while the launch read awaits the keyring.
    std::optional<QString> storedSecret(const char* account) const;
    // Reads the secrets of `accounts` from the keyring without waiting for
    // it: meanwhile isAwaitingKeyring() holds. Then `restored(found)` runs,
    // found when every one is stored; a keyring that failed leaves its
    // reason as verifyError(). Emits stateChanged() after the answer, unless
    // a disconnect came first.
    void restoreSecrets(const QStringList& accounts, std::function<void(bool found)> restored);
    // The same at launch, for a manager whose stored secrets are its
    // connection: connected when every one is stored, named by `displayName`
    // (a catalog setting, kept by reference); then `restored` reads what else
    // the manager keeps.
    void restoreConnection(
        const QStringList& accounts, const Setting<QString>& displayName, std::function<void()> restored = {});

    // A list request failed: the lists stay, the card says why (`refused` in
    // place of the shared text for a 401/403, when given), and a refused
    // sign-in is marked. Emits stateChanged().
    void setFetchFailure(const Answer& answer, const QString& refused = {});
    // The same for the list m_isFetchingList stands for: its fetch ends too.
    void failFetch(const Answer& answer, const QString& refused = {});
    // The list m_isFetchingList stands for is asked for: the card shows it. Emits.
    // A list asked for in steps (the projects, then the tasks) begins with the first.
    void beginFetch();
    // That fetch ends without a list (a step could not be sent, or brought
    // nothing to go on with). Emits when it was running.
    void endFetch();
    // A list was read: `items` replace `shown` and the failure goes, unless
    // not one item was readable (`unreadable` > 0): then the list shown stays
    // rather than vanish and the card says so (`unreadableText`, or the shared
    // text). Emits; true when the list was taken.
    template <typename T>
    bool showList(QList<T>& shown, QList<T> items, int unreadable, const QString& unreadableText = {})
    {
        const bool taken = !items.isEmpty() || unreadable == 0;
        if (taken) {
            shown = std::move(items);
            clearFetchFailure();
        } else {
            m_fetchError
                = unreadableText.isEmpty() ? listFailureMessage(unreadableAnswer(), m_product) : unreadableText;
        }
        emit stateChanged();
        return taken;
    }
    // A list loaded: no message, the sign-in works. Does not emit.
    void clearFetchFailure();
    // A sign-in check starts: the card shows it, the last failure goes. Emits.
    void beginVerify();
    // The same for a check of `secret`: it comes back trimmed; a blank one
    // starts nothing and none comes back.
    std::optional<QString> beginCheck(const QString& secret);
    // Keeps the checked `secret` in the keyring under `account`. When the
    // keyring refuses, the check fails with `failure` (its %1 the keyring's
    // words) and false comes back: connected without a stored secret would
    // lose the account at the next launch and send nothing.
    bool storeSecret(const QString& account, const QString& secret, const QString& failure);
    // The sign-in check failed: the card shows `message`. Emits.
    void failVerify(const QString& message);
    // The sign-in check brought no account: `check` ("[TodoistManager] token
    // check") is logged with the status and the check fails with `message`
    // (or verifyFailureText()'s). Emits.
    void failCheck(const Answer& answer, const char* check, const QString& message);
    // The same with the message `byStatus` holds for the answer's status, else `otherwise`.
    void failCheck(
        const Answer& answer, const char* check, const QMap<int, QString>& byStatus, const QString& otherwise);
    // `message`, unless the sign-in answer was refused unread (sent to
    // another address, too large): then the text that says so.
    QString verifyFailureText(const Answer& answer, const QString& message) const;
    // The check passed and the secret is stored: connected as `name`, kept
    // under `displayName`, the typed secret forgotten, "integration_connected"
    // recorded with `type`. Emits.
    void completeConnection(const Setting<QString>& displayName, const QString& name, const QString& type);
    // Forgets the state every client shares and drops every request.
    void resetConnection();
    // A sign-out: the keyring forgets `accounts`, the settings `forgotten`
    // are reset, then resetConnection(). Does not emit.
    void signOut(std::initializer_list<const char*> accounts, std::initializer_list<const SettingBase*> forgotten);
    void recordConnected(const QString& type);

    Defaults& m_defaults;
    KeychainStore& m_keychain;
    const QString m_product;
    UsageRecorder m_recordUsage;
    int m_timeoutMs = 60000;

    // Bumped by every disconnect; a delayed step of an older connection checks it.
    quint64 m_connection = 0;
    bool m_isConnected = false;
    bool m_awaitingKeyring = false;
    bool m_isVerifying = false;
    // The one list whose fetch the card shows (tasks, cards, issues, pull
    // requests); a disconnect ends it.
    bool m_isFetchingList = false;
    std::optional<QString> m_verifyError;
    std::optional<QString> m_fetchError;
    bool m_signInRefused = false;
    std::optional<QString> m_displayName;
    QString m_stagedToken;

private:
    void readSecrets(QStringList accounts, quint64 connection, std::function<void(bool found)> restored);

    net::Client m_net;
};

} // namespace integrations

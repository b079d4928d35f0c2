#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QObject;

// What became of one keyring operation. A missing item is an ordinary
// outcome, told apart from a keyring that could not be reached or refused.
struct KeychainResult {
    enum class Status { ok, notFound, failed };

    Status status = Status::failed;
    // The stored bytes of a successful read.
    QByteArray data;
    // For a failure: the backend's error code and message, for the log and
    // for a caller that shows it. Never holds the secret.
    int code = 0;
    QString error;

    bool ok() const { return status == Status::ok; }
    bool notFound() const { return status == Status::notFound; }
    bool failed() const { return status == Status::failed; }
    // The stored bytes as UTF-8 text.
    QString text() const { return QString::fromUtf8(data); }

    static KeychainResult success(QByteArray data = {}) { return { Status::ok, std::move(data), 0, {} }; }
    static KeychainResult missing() { return { Status::notFound, {}, 0, {} }; }
    static KeychainResult failure(int code, QString error) { return { Status::failed, {}, code, std::move(error) }; }
};

// Where secrets are kept: generic-password items keyed by service and account.
class KeychainBackend {
public:
    using Done = std::function<void(const KeychainResult&)>;

    virtual ~KeychainBackend() = default;
    // The same operations without waiting: `done` gets the result on the
    // main thread unless `context` is gone by then (from the Secret Service
    // on a later turn of the event loop, so `done` may ask the keyring
    // again). The default runs the blocking form and calls `done` before it
    // returns.
    virtual void readAsync(const QString& service, const QString& account, QObject* context, Done done);
    virtual void writeAsync(
        const QString& service, const QString& account, const QByteArray& data, QObject* context, Done done);
    virtual void removeAsync(const QString& service, const QString& account, QObject* context, Done done);
    virtual KeychainResult read(const QString& service, const QString& account) = 0;
    // Replaces the item's value in place; on failure the old value stays.
    virtual KeychainResult write(const QString& service, const QString& account, const QByteArray& data) = 0;
    // notFound when there was no such item.
    virtual KeychainResult remove(const QString& service, const QString& account) = 0;
};

// The desktop's Secret Service (GNOME Keyring, KeePassXC, …) or KWallet,
// through QtKeychain. Never falls back to storing a secret in a file: with no
// keyring reachable every operation fails. Use on the main thread: the calls
// wait for the keyring in a local event loop.
//
// A keyring that holds the Secret Service's name and does not reply would
// hold a blocking call for the whole `timeoutMs`. So a blocking call that has
// no answer yet asks the service a plain question beside it; when that too
// has no reply within `silenceMs`, the keyring counts as silent: the call
// fails, and later blocking calls fail at once, until the keyring answers
// anything again (each such call asks it again, without waiting). A keyring
// that answers but takes its time (an unlock prompt) is waited for as before.
class SecretServiceKeychainBackend : public KeychainBackend {
public:
    explicit SecretServiceKeychainBackend(int timeoutMs = 120000, int silenceMs = 2500);
    ~SecretServiceKeychainBackend() override;

    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;
    void readAsync(const QString& service, const QString& account, QObject* context, Done done) override;
    void writeAsync(
        const QString& service, const QString& account, const QByteArray& data, QObject* context, Done done) override;
    void removeAsync(const QString& service, const QString& account, QObject* context, Done done) override;

    // Whether the keyring last counted as silent.
    bool isSilent() const;

    struct Liveness;

private:
    int m_timeoutMs;
    int m_silenceMs;
    std::shared_ptr<Liveness> m_liveness;
};

// Items held in memory, for tests. `setUnavailable` makes every call fail as
// a missing keyring would.
class MemoryKeychainBackend : public KeychainBackend {
public:
    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;

    void setUnavailable(bool unavailable) { m_unavailable = unavailable; }
    const QHash<QPair<QString, QString>, QByteArray>& items() const { return m_items; }

private:
    QHash<QPair<QString, QString>, QByteArray> m_items;
    bool m_unavailable = false;
};

// Every secret of the app: tokens, API keys, the local API's bearer token.
// Each operation is one synchronous call; a failure is returned to the caller
// to show and logged (never with the secret): as a warning the first time, and
// the same failure again only at debug level, so a desktop without a keyring
// is told once, not for every service that looks for its token.
class KeychainStore {
public:
    // The service every caller passes.
    static constexpr auto service = "com.movrallc.quorent";

    explicit KeychainStore(std::unique_ptr<KeychainBackend> backend);
    ~KeychainStore();

    // The app's store over the Secret Service. Tests may install their own.
    static KeychainStore& shared();
    static void setShared(KeychainStore* store);

    KeychainBackend& backend() const { return *m_backend; }

    KeychainResult readData(const QString& service, const QString& account) const;
    // The stored value as text; bytes that are not UTF-8 fail the read.
    KeychainResult loadString(const QString& service, const QString& account) const;
    // Replaces the item's value with `data`, or with the UTF-8 bytes of `text`.
    // A failed save leaves the value that was stored before.
    KeychainResult save(const QString& service, const QString& account, const QByteArray& data) const;
    KeychainResult saveString(const QString& service, const QString& account, const QString& text) const;
    // The same without waiting in a nested event loop (see KeychainBackend).
    void loadStringAsync(
        const QString& service, const QString& account, QObject* context, KeychainBackend::Done done) const;
    void saveStringAsync(const QString& service, const QString& account, const QString& text, QObject* context,
        KeychainBackend::Done done) const;
    void removeAsync(
        const QString& service, const QString& account, QObject* context, KeychainBackend::Done done) const;
    // Removes our item of that account; items of other services stay. A
    // missing item gives notFound and no log line.
    KeychainResult remove(const QString& service, const QString& account) const;

    // What a card says while a client's read of its stored sign-in waits for
    // the keyring, and when that read failed: one text for every client.
    static QString waitingText();
    static QString readFailureText(const KeychainResult& result);

private:
    void logFailure(
        const char* operation, const QString& service, const QString& account, const KeychainResult& result) const;

    std::unique_ptr<KeychainBackend> m_backend;
    mutable QMutex m_loggedMutex;
    mutable QSet<QString> m_logged;
};

// Account names, one per secret.
namespace keychain_account {
inline constexpr auto googleAccessTokenPrefix = "google_access_token_";
inline constexpr auto googleRefreshTokenPrefix = "google_refresh_token_";
inline constexpr auto outlookAccessTokenPrefix = "outlook_access_token_";
inline constexpr auto outlookRefreshTokenPrefix = "outlook_refresh_token_";
inline constexpr auto calendlyPat = "calendly_pat";
inline constexpr auto asanaPat = "asana_pat";
inline constexpr auto jiraApiToken = "jira_api_token";
inline constexpr auto githubPat = "github_pat";
inline constexpr auto gitlabPat = "gitlab_pat";
inline constexpr auto todoistApiToken = "todoist_api_token";
inline constexpr auto trelloApiKey = "trello_api_key";
inline constexpr auto trelloToken = "trello_token";
inline constexpr auto slackUserToken = "slack_user_token";
inline constexpr auto slackUserCookie = "slack_user_cookie";
inline constexpr auto discordUserToken = "discord_user_token";
inline constexpr auto anthropicApiKey = "anthropic_api_key";
inline constexpr auto openaiApiKey = "openai_api_key";
inline constexpr auto mcpServerToken = "mcp_server_token";
// The Notion integration token is a secret like the others, so it lives here
// rather than in the settings file.
inline constexpr auto notionToken = "notion_token";
// The app password of the WebDAV server that carries cloud sync.
inline constexpr auto webDavPassword = "webdav_app_password";
} // namespace keychain_account

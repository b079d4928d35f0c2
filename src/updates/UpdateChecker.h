#pragma once

#include "net/Client.h"
#include "updates/UpdatePresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVersionNumber>
#include <memory>
#include <optional>

class ClockTimer;
class Clock;
class Defaults;
class QThread;

// Asks the update service whether a newer release exists, at start and every
// twelve hours. A release is offered only when its record carries a valid
// Ed25519 signature under the configured public key over every field the app
// shows or acts on, its version is greater than the running one, and this
// system meets its minimum version. A record that fails a check is refused
// with one log line and changes no offer. Downloads are checked against the
// signed SHA-256 digest before they appear in the Downloads folder.
//
// Published state changes on the main thread; every change emits its own
// signal and then `stateChanged()`.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 checkIntervalMs = 43'200'000;

    UpdateChecker(Defaults& defaults, Clock& clock, QObject* parent = nullptr);
    ~UpdateChecker() override;

    static UpdateChecker& shared();

    // --- Published state ---
    bool updateAvailable() const { return m_updateAvailable; }
    const std::optional<UpdateInfo>& latestUpdate() const { return m_latestUpdate; }
    const std::optional<QString>& lastCheckedVersion() const { return m_lastCheckedVersion; }
    bool isChecking() const { return m_isChecking; }
    // Empty while there is no error.
    QString checkError() const { return m_checkError; }
    bool isDownloading() const { return m_isDownloading; }
    double downloadProgress() const { return m_downloadProgress; }
    QString downloadError() const { return m_downloadError; }
    // The installer in the Downloads folder; empty while there is none.
    QUrl downloadedFileURL() const { return m_downloadedFileURL; }

    // --- Operations ---
    // Checks now, then every twelve hours on the clock; nothing while not set up.
    void startPeriodicChecks();
    void checkForUpdates();
    void downloadUpdate(const UpdateInfo& info);

    // The service origin, from the settings (or the built-in one).
    QString apiBase() const;
    // False while the service address is unset or still the built-in
    // placeholder: then no check goes out, at start or later.
    bool isSetUp() const;
    QString publicKey() const;

    // --- Set by the app (and by tests) ---
    // Without a presenter offers are published but no alert is shown.
    void setPresenter(std::unique_ptr<UpdatePresenter> presenter);
    UpdatePresenter* presenter() const { return m_presenter.get(); }
    // Sent as "currentVersion"; the application's version by default.
    void setApplicationVersion(const QString& version) { m_appVersion = version; }
    // The version "minimumOSVersion" is compared with; the C library's by default.
    void setSystemVersion(const QVersionNumber& version) { m_systemVersion = version; }
    // What "Quit" after a download does; quits the application by default.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // How long a check may go without a byte (60 s).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

    // On Linux the release's minimum system is the GNU C library version a
    // build needs: it decides whether a binary runs, across distributions.
    static QVersionNumber runningSystemVersion();
    static bool meetsMinimumVersion(const QString& minimumOSVersion, const QVersionNumber& system);
    // "Quorent-<version>.<extension of the URL, or dmg>", reduced to one safe
    // file-name component.
    static QString installerFileName(const UpdateInfo& info);
    // True only when both are dot-separated decimal numbers ("1.4.2") and
    // `candidate` is the greater; anything else cannot be offered.
    static bool isNewerVersion(const QString& candidate, const QString& running);

    // A release record's fields exactly as the service sent them.
    struct ReleaseRecord {
        QString version;
        QString minimumOSVersion;
        QString downloadUrl;
        QString sha256Checksum;
        QString releaseNotes;
        bool critical = false;
        QString publishedAt;
    };
    // The bytes the record's "signature" is made over. A first line names the
    // format, then one line per field, in this order, each written as
    //     <key>:<length of the value in UTF-8 bytes, decimal>:<value>\n
    // with the value exactly as sent ("true" or "false" for "critical"):
    //     quorent-release-record-2\n
    //     version:5:1.4.2\n
    //     minimumOSVersion:4:2.31\n
    //     downloadUrl:…\n  sha256Checksum:…\n  releaseNotes:…\n
    //     critical:5:false\n
    //     publishedAt:20:2026-02-20T10:30:00Z\n
    // The lengths keep fields apart whatever they hold (notes span lines); the
    // first line keeps a signature made for any other text from passing.
    static QByteArray signedText(const ReleaseRecord& record);

signals:
    void updateAvailableChanged(bool updateAvailable);
    void latestUpdateChanged(const std::optional<UpdateInfo>& latestUpdate);
    void lastCheckedVersionChanged(const std::optional<QString>& version);
    void isCheckingChanged(bool isChecking);
    void checkErrorChanged(const QString& error);
    void isDownloadingChanged(bool isDownloading);
    void downloadProgressChanged(double progress);
    void downloadErrorChanged(const QString& error);
    void downloadedFileURLChanged(const QUrl& file);
    // After any of the above.
    void stateChanged();

private:
    void handleReply(const net::Result& reply, const QUrl& url);
    void finishCheck();
    void publishNoOffer(const QString& version);
    void offer(const UpdateInfo& info);
    void handleDownloadFinished(const UpdateInfo& info, const QString& error, const QString& path);

    void setUpdateAvailable(bool value);
    void setLatestUpdate(const std::optional<UpdateInfo>& value);
    void setLastCheckedVersion(const std::optional<QString>& value);
    void setIsChecking(bool value);
    void setCheckError(const QString& value);
    void setIsDownloading(bool value);
    void setDownloadProgress(double value);
    void setDownloadError(const QString& value);
    void setDownloadedFileURL(const QUrl& value);

    Defaults& m_defaults;
    Clock& m_clock;
    // Made at the first check.
    net::Client* m_net = nullptr;
    ClockTimer* m_timer = nullptr;
    std::unique_ptr<UpdatePresenter> m_presenter;
    QString m_appVersion;
    QVersionNumber m_systemVersion;
    std::function<void()> m_quit;
    QList<QPointer<QThread>> m_downloads;
    int m_transferTimeoutMs = 60'000;

    bool m_updateAvailable = false;
    std::optional<UpdateInfo> m_latestUpdate;
    std::optional<QString> m_lastCheckedVersion;
    bool m_isChecking = false;
    QString m_checkError;
    bool m_isDownloading = false;
    double m_downloadProgress = 0.0;
    QString m_downloadError;
    QUrl m_downloadedFileURL;
};

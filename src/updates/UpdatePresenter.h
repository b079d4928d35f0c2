#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

// A release on offer, as the signed release record describes it.
struct UpdateInfo {
    QString version;
    QString minimumOSVersion;
    QUrl downloadUrl;
    QString sha256Checksum;
    QString releaseNotes;
    bool critical = false;
    QDateTime publishedAt;

    bool operator==(const UpdateInfo&) const = default;
};

// The texts of one of the update checker's alerts, already translated.
struct UpdateAlert {
    enum class Style { informational, critical };

    QString title;
    // Release notes come from the update service: show them as plain text.
    QString body;
    QString confirmButton;
    QString dismissButton;
    Style style = Style::informational;
};

// How an alert ended: the user pressed its confirm button, or dismissed it
// (its dismiss button, Escape, the window's close button), or nobody answered
// because the application quit while it was open.
enum class UpdateAlertAnswer { confirmed, dismissed, unanswered };

// Where the update checker shows its alerts and opens the installer. The app
// installs one that shows modal message boxes; tests answer for the user.
class UpdatePresenter {
public:
    virtual ~UpdatePresenter() = default;
    // Shows the alert modally and reports how it ended. Called on the main thread.
    virtual void showAlert(const UpdateAlert& alert, std::function<void(UpdateAlertAnswer answer)> answered) = 0;
    // Opens a downloaded installer with the desktop's default handler.
    virtual void openFile(const QUrl& file) = 0;
};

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

// Where the update checker shows its alerts and opens the installer. The app
// installs one that shows modal message boxes; tests answer for the user.
class UpdatePresenter {
public:
    virtual ~UpdatePresenter() = default;
    // Shows the alert modally; `answered(true)` for the confirm button, false
    // for any other way of closing it. Called on the main thread.
    virtual void showAlert(const UpdateAlert& alert, std::function<void(bool confirmed)> answered) = 0;
    // Opens a downloaded installer with the desktop's default handler.
    virtual void openFile(const QUrl& file) = 0;
};

#pragma once

#include "ui/AppTheme.h"
#include "updates/UpdatePresenter.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class UpdateChecker;
class UpdatesCapsuleButton;
class UpdatesIconBadge;
class UpdatesSpinner;

// The update checker's published state, as the updates section draws it.
struct UpdateStatus {
    // False while no update service is set up: nothing is ever checked.
    bool isSetUp = true;
    bool updateAvailable = false;
    std::optional<UpdateInfo> latestUpdate;
    bool isChecking = false;
    // Empty while there is no error.
    QString checkError;
    bool isDownloading = false;
    double downloadProgress = 0.0;
    QString downloadError;
    // Empty while no installer has been downloaded.
    QUrl downloadedFileURL;

    static UpdateStatus of(const UpdateChecker& checker);
    bool operator==(const UpdateStatus&) const = default;
};

// The header row's values. Each one follows its own first-match rule over
// the state, so they are not simply one status mapped to a look.
struct UpdatesHeaderLook {
    enum class Tint { accent, green, orange, secondary };
    enum class Action { open, download, check };

    QString statusText;
    Tint statusTint = Tint::secondary;
    QString iconSymbol;
    // Also the fill of the action button.
    Tint iconTint = Tint::accent;
    QString buttonText;
    Action action = Action::check;
    // A spinner stands in for the button while a check or download runs.
    bool busy = false;

    static UpdatesHeaderLook of(const UpdateStatus& status);
};

// Shows the update checker's state in the settings and lets the user check
// for a release, download an offered one and open a downloaded installer.
// It keeps no state of its own: everything is drawn from `UpdateStatus`.
class UpdatesSection : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> check;
        std::function<void(const UpdateInfo&)> download;
        // Opens the installer with the desktop's default handler.
        std::function<void(const QUrl&)> open;
    };

    // Draws the checker's state as it changes; the buttons start its check
    // and download.
    UpdatesSection(UpdateChecker& checker, const AppTheme& theme, QWidget* parent = nullptr);
    // Draws `status` alone; the buttons call `actions`.
    UpdatesSection(const UpdateStatus& status, Actions actions, const AppTheme& theme, QWidget* parent = nullptr);

    // Replaces how an installer is opened (the desktop's default handler).
    void setOpener(std::function<void(const QUrl&)> opener);
    void setStatus(const UpdateStatus& status);
    const UpdateStatus& status() const { return m_status; }
    UpdatesHeaderLook headerLook() const { return UpdatesHeaderLook::of(m_status); }

    // "Downloading… 42%": the whole percent, rounded down.
    static int progressPercent(double progress);

private:
    UpdatesSection(const AppTheme& theme, QWidget* parent);
    void build();
    void refresh();
    void runHeaderAction();
    void openInstaller();
    QColor color(UpdatesHeaderLook::Tint tint) const;

    AppTheme m_theme;
    UpdateStatus m_status;
    Actions m_actions;
    QPointer<UpdateChecker> m_checker;

    UpdatesIconBadge* m_icon = nullptr;
    QLabel* m_statusLine = nullptr;
    UpdatesSpinner* m_spinner = nullptr;
    UpdatesCapsuleButton* m_actionButton = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_progressText = nullptr;
    QWidget* m_checkErrorRow = nullptr;
    QLabel* m_checkErrorText = nullptr;
    QWidget* m_downloadErrorRow = nullptr;
    QLabel* m_downloadErrorText = nullptr;
    QWidget* m_installerRow = nullptr;
    QWidget* m_notesRow = nullptr;
    QLabel* m_notesTitle = nullptr;
    QLabel* m_notesText = nullptr;
};

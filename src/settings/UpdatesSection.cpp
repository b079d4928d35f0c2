/*
 * Shows the app's update state in the settings and passes clicks on to whatever checks, downloads
 * or opens the update. State flows one way: the checker is read into an UpdateStatus, setStatus()
 * stores it in m_status, and refresh() redraws the widgets from it, with UpdatesHeaderLook::of()
 * holding the rules for the header's words, colours and action. Clicks leave through the callbacks
 * in m_actions, and their results come back as a new status. The widgets are created once by
 * build(), which has to run before the first refresh(), since that uses the pointers build() fills
 * in.
 */
#include "settings/UpdatesSection.h"

#include "settings/SettingsSymbols.h"
#include "settings/UpdatesSectionParts.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "updates/UpdateChecker.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The bar moves in tenths of a percent, finer than the whole percent in the text below it: a
// progress of 0.4256 puts the bar at 426 while the text says 42%.
constexpr int kProgressSteps = 1000;

QLabel* symbolLabel(const QString& symbol, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(symbol, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// A row with side and top padding around its content.
QWidget* paddedRow(QWidget* content, int sides, int top, QWidget* parent)
{
    // Adding the content to the layout moves it under this row, whatever its parent was before.
    // The padding belongs to the row too, so hiding the row also takes away the gap above it.
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(sides, top, sides, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    return row;
}

void openWithDesktop(const QUrl& file) { QDesktopServices::openUrl(file); }

} // namespace

// --- The state and the header's values ---

UpdateStatus UpdateStatus::of(const UpdateChecker& checker)
{
    // The section draws from this value and not from the checker, which lets setStatus() compare
    // the new state with the one already drawn.
    UpdateStatus s;
    s.isSetUp = checker.isSetUp();
    s.updateAvailable = checker.updateAvailable();
    s.latestUpdate = checker.latestUpdate();
    s.isChecking = checker.isChecking();
    s.checkError = checker.checkError();
    s.isDownloading = checker.isDownloading();
    s.downloadProgress = checker.downloadProgress();
    s.downloadError = checker.downloadError();
    s.downloadedFileURL = checker.downloadedFileURL();
    return s;
}

// Text, colour, icon, button and action are each picked by their own chain, so they can follow
// different facts. With a check running while version 1.4.2 is on offer, the status reads
// "Checking…" but keeps the green of the known offer.
UpdatesHeaderLook UpdatesHeaderLook::of(const UpdateStatus& s)
{
    using Tint = UpdatesHeaderLook::Tint;
    // A file URL is the only sign of a finished download, so an empty URL means there is nothing
    // to open.
    const bool downloaded = !s.downloadedFileURL.isEmpty();
    UpdatesHeaderLook look;

    // The first match wins, so the order matters. Running work comes first, then a finished
    // download, which hides the offer it came from. An offer also outranks a failed check: if
    // 1.4.2 is known and a later check fails, the line still names 1.4.2 and the reason appears
    // only in the error row.
    if (s.isChecking) {
        //: Update row status while contacting the update server
        look.statusText = UpdatesSection::tr("Checking…");
    } else if (s.isDownloading) {
        //: Update row status while the new build is downloading
        look.statusText = UpdatesSection::tr("Downloading…");
    } else if (downloaded) {
        //: Update row status once the new build has finished downloading
        look.statusText = UpdatesSection::tr("Ready to install");
    } else if (s.latestUpdate) {
        //: Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.
        look.statusText = UpdatesSection::tr("Version %1 available").arg(s.latestUpdate->version);
    } else if (!s.isSetUp) {
        //: Update row status when no update service is configured, so nothing is ever checked
        look.statusText = UpdatesSection::tr("Not set up");
    } else if (!s.checkError.isEmpty()) {
        // A check that failed found nothing out: it must not read as up to date.
        //: Update row status when the last check for a newer build failed; the reason is shown below it
        look.statusText = UpdatesSection::tr("Check failed");
    } else {
        //: Update row status when this is the newest build
        look.statusText = UpdatesSection::tr("Up to date");
    }

    // A running check leaves the colour of what is known.
    if (s.isDownloading)
        look.statusTint = Tint::accent;
    else if (downloaded || s.latestUpdate)
        look.statusTint = Tint::green;
    else if (!s.checkError.isEmpty())
        look.statusTint = Tint::orange;
    else
        look.statusTint = Tint::secondary;

    look.iconSymbol = downloaded ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.down.circle.fill");
    // refresh() uses this tint for the icon and for the button's fill, so both change colour
    // together.
    look.iconTint = s.updateAvailable || downloaded ? Tint::green : Tint::accent;

    if (downloaded) {
        //: Update button: reveal the downloaded installer
        look.buttonText = UpdatesSection::tr("Open");
    } else if (s.updateAvailable) {
        //: Update button: download and install the newer build
        look.buttonText = UpdatesSection::tr("Install Now");
    } else {
        //: Update button: look for a newer build
        look.buttonText = UpdatesSection::tr("Check");
    }
    // Decided apart from the text: an offer is what a download needs.
    if (downloaded)
        look.action = Action::open;
    else if (s.latestUpdate)
        look.action = Action::download;
    else
        look.action = Action::check;

    // While this is set, refresh() shows the spinner in place of the button, so the header can't
    // start a second check or download during the first.
    look.busy = s.isDownloading || s.isChecking;
    return look;
}

// Rounds down, so 0.999 shows 99 and 100 isn't reached early. For 0.29 the product is just under
// 29; the added 1e-9 lifts it over, and the result is 29.
int UpdatesSection::progressPercent(double progress)
{
    // The small allowance keeps 0.29 from reading as 28.999… and showing 28.
    const double percent = std::floor(progress * 100.0 + 1e-9);
    // Clamped while still a double, because converting a value too large for an int is undefined.
    // A progress of 1.5 gives 100 and -0.2 gives 0.
    return int(std::clamp(percent, 0.0, 100.0));
}

// --- The section ---

UpdatesSection::UpdatesSection(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    // The shared part of the other two constructors. It leaves the widgets undrawn: build() hides
    // none of the rows, so each caller has to set m_status and then call refresh().
    setObjectName(QStringLiteral("UpdatesSection"));
    // Comes before build(), which already draws symbols into its labels.
    registerSettingsSymbols();
    m_actions.open = &openWithDesktop;
    build();
}

UpdatesSection::UpdatesSection(UpdateChecker& checker, const AppTheme& theme, QWidget* parent)
    : UpdatesSection(theme, parent)
{
    m_checker = &checker;
    // The callbacks hold a guarded pointer that turns null when the checker is destroyed, so a
    // click after that does nothing.
    const QPointer<UpdateChecker> target = &checker;
    m_actions.check = [target] {
        if (target)
            target->checkForUpdates();
    };
    m_actions.download = [target](const UpdateInfo& info) {
        if (target)
            target->downloadUpdate(info);
    };
    // Any change makes the section read the whole state again. With this section as the context
    // object, the connection ends when the section is destroyed.
    connect(&checker, &UpdateChecker::stateChanged, this, [this] {
        if (m_checker)
            setStatus(UpdateStatus::of(*m_checker));
    });
    // Stored directly and not through setStatus(), which returns early when the status equals the
    // current one. A checker with nothing to report could match the initial m_status, and the new
    // widgets would then stay undrawn.
    m_status = UpdateStatus::of(checker);
    refresh();
}

UpdatesSection::UpdatesSection(const UpdateStatus& status, Actions actions, const AppTheme& theme, QWidget* parent)
    : UpdatesSection(theme, parent)
{
    // Without an opener of its own, the caller gets the desktop one set by the delegated
    // constructor. It has to be fetched here, before m_actions is replaced below.
    if (!actions.open)
        actions.open = m_actions.open;
    m_actions = std::move(actions);
    m_status = status;
    refresh();
}

void UpdatesSection::setOpener(std::function<void(const QUrl&)> opener)
{
    // An empty function brings back the desktop opener, so m_actions.open stays callable.
    m_actions.open = opener ? std::move(opener) : &openWithDesktop;
}

void UpdatesSection::setStatus(const UpdateStatus& status)
{
    // Skips the redraw when nothing changed. This relies on the comparison covering each field
    // that refresh() draws: one left out could change without the widgets following.
    if (status == m_status)
        return;
    m_status = status;
    refresh();
}

QColor UpdatesSection::color(UpdatesHeaderLook::Tint tint) const
{
    switch (tint) {
    case UpdatesHeaderLook::Tint::accent:
        return m_theme.accent;
    case UpdatesHeaderLook::Tint::green:
        return systemcolor::green();
    case UpdatesHeaderLook::Tint::orange:
        return systemcolor::orange();
    case UpdatesHeaderLook::Tint::secondary:
        // Falls to the return below the switch, which also gives a value outside the enum a
        // colour. There is no default case, so a compiler that checks switches can point out a
        // tint added without a colour.
        break;
    }
    return m_theme.secondary;
}

void UpdatesSection::build()
{
    // Rows are stacked in the order they are added here. Their visibility and changing texts are
    // left to refresh(); only fixed labels are filled in now.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: status icon, title and status line, and the action.
    auto* header = new UpdatesCard(m_theme.card, 18, this);
    header->setObjectName(QStringLiteral("UpdatesHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 16, 16, 16);
    headerLayout->setSpacing(12);
    m_icon = new UpdatesIconBadge(header);
    m_icon->setObjectName(QStringLiteral("UpdatesIcon"));
    headerLayout->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = plainwidgets::textLabel(QString(), fonts::rounded(16, QFont::Bold), m_theme.foreground, header);
    title->setObjectName(QStringLiteral("UpdatesTitle"));
    //: Title of the updates section in the settings
    title->setText(tr("Updates"));
    titles->addWidget(title);
    m_statusLine = plainwidgets::textLabel(QString(), fonts::system(12), m_theme.secondary, header);
    m_statusLine->setObjectName(QStringLiteral("UpdatesStatus"));
    titles->addWidget(m_statusLine);
    headerLayout->addLayout(titles);
    headerLayout->addStretch();
    // Scaled to 0.7 of a regular 20-pixel indicator, in a 60-wide frame.
    m_spinner = new UpdatesSpinner(m_theme.secondary, 14, header);
    m_spinner->setObjectName(QStringLiteral("UpdatesSpinner"));
    m_spinner->setFixedSize(60, 20);
    headerLayout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_actionButton = new UpdatesCapsuleButton(fonts::rounded(13, QFont::DemiBold), QMargins(14, 6, 14, 6), header);
    m_actionButton->setObjectName(QStringLiteral("UpdatesActionButton"));
    connect(m_actionButton, &QAbstractButton::clicked, this, &UpdatesSection::runHeaderAction);
    headerLayout->addWidget(m_actionButton, 0, Qt::AlignVCenter);
    column->addWidget(paddedRow(header, 16, 0, this));

    // Download progress.
    auto* progressCard = new UpdatesCard(m_theme.card, 14, this);
    auto* progressLayout = new QVBoxLayout(progressCard);
    progressLayout->setContentsMargins(14, 14, 14, 14);
    progressLayout->setSpacing(8);
    m_progressBar = new QProgressBar(progressCard);
    m_progressBar->setObjectName(QStringLiteral("UpdatesProgressBar"));
    // refresh() multiplies the progress by the same constant, so range and value have to keep
    // sharing it.
    m_progressBar->setRange(0, kProgressSteps);
    m_progressBar->setTextVisible(false);
    // The 2px radius in the style below is half this height, which makes the ends fully round.
    // Change the two together.
    m_progressBar->setFixedHeight(4);
    QColor track = m_theme.secondary;
    track.setAlphaF(0.2f);
    // The colours are written with their alpha first, as #AARRGGBB. The plain form would drop it
    // and paint the track solid; at 0.2 the alpha is 51, written 33.
    m_progressBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 2px; background: %1; }"
                                                "QProgressBar::chunk { border-radius: 2px; background: %2; }")
                                     .arg(track.name(QColor::HexArgb), m_theme.accent.name(QColor::HexArgb)));
    progressLayout->addWidget(m_progressBar);
    m_progressText = plainwidgets::textLabel(QString(), fonts::system(11), m_theme.secondary, progressCard);
    m_progressText->setObjectName(QStringLiteral("UpdatesProgressText"));
    progressLayout->addWidget(m_progressText);
    m_progressRow = paddedRow(progressCard, 16, 8, this);
    m_progressRow->setObjectName(QStringLiteral("UpdatesProgressRow"));
    column->addWidget(m_progressRow);

    // The two error rows: a failed check in orange above a failed download in red.
    const auto errorRow = [this](const QString& name, const QColor& tint, QLabel*& text) {
        // Returns the row to show or hide and hands its label back through the reference, so
        // refresh() can reach both. The label's object name is the row's plus "Text", as in
        // UpdatesCheckErrorText.
        auto* content = new QWidget(this);
        auto* layout = new QHBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(
            symbolLabel(QStringLiteral("exclamationmark.circle.fill"), tint, 14, content), 0, Qt::AlignVCenter);
        text = plainwidgets::textLabel(QString(), fonts::system(12), tint, content);
        text->setObjectName(name + QStringLiteral("Text"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The stretch gives the text all the width beside the icon, and word wrap lets a long
        // error run over several lines.
        layout->addWidget(text, 1, Qt::AlignVCenter);
        QWidget* row = paddedRow(content, 32, 8, this);
        row->setObjectName(name);
        return row;
    };
    m_checkErrorRow = errorRow(QStringLiteral("UpdatesCheckError"), systemcolor::orange(), m_checkErrorText);
    column->addWidget(m_checkErrorRow);
    m_downloadErrorRow = errorRow(QStringLiteral("UpdatesDownloadError"), systemcolor::red(), m_downloadErrorText);
    column->addWidget(m_downloadErrorRow);

    // The downloaded installer.
    auto* installer = new QWidget(this);
    auto* installerLayout = new QHBoxLayout(installer);
    installerLayout->setContentsMargins(0, 0, 0, 0);
    installerLayout->setSpacing(8);
    installerLayout->addWidget(
        symbolLabel(QStringLiteral("checkmark.circle.fill"), systemcolor::green(), 14, installer), 0, Qt::AlignVCenter);
    auto* saved = plainwidgets::textLabel(QString(), fonts::system(12), m_theme.secondary, installer);
    saved->setObjectName(QStringLiteral("UpdatesInstallerText"));
    //: Settings row shown once the new build has been downloaded
    saved->setText(tr("Installer saved to Downloads"));
    installerLayout->addWidget(saved, 0, Qt::AlignVCenter);
    installerLayout->addStretch();
    auto* openInstaller
        = new UpdatesCapsuleButton(fonts::rounded(12, QFont::DemiBold), QMargins(12, 5, 12, 5), installer);
    openInstaller->setObjectName(QStringLiteral("UpdatesOpenInstallerButton"));
    //: Button that opens the downloaded installer
    openInstaller->setText(tr("Open Installer"));
    openInstaller->setFill(systemcolor::green());
    // The header's button ends in the same openInstaller() once a file is downloaded, so both open
    // it by one path.
    connect(openInstaller, &QAbstractButton::clicked, this, &UpdatesSection::openInstaller);
    installerLayout->addWidget(openInstaller, 0, Qt::AlignVCenter);
    m_installerRow = paddedRow(installer, 32, 8, this);
    m_installerRow->setObjectName(QStringLiteral("UpdatesInstallerRow"));
    column->addWidget(m_installerRow);

    // Release notes.
    auto* notesCard = new UpdatesCard(m_theme.card, 14, this);
    auto* notesLayout = new QVBoxLayout(notesCard);
    notesLayout->setContentsMargins(14, 14, 14, 14);
    notesLayout->setSpacing(6);
    m_notesTitle
        = plainwidgets::textLabel(QString(), fonts::rounded(13, QFont::DemiBold), m_theme.foreground, notesCard);
    m_notesTitle->setObjectName(QStringLiteral("UpdatesNotesTitle"));
    notesLayout->addWidget(m_notesTitle);
    m_notesText = plainwidgets::textLabel(QString(), fonts::system(12), m_theme.secondary, notesCard);
    m_notesText->setObjectName(QStringLiteral("UpdatesNotesText"));
    m_notesText->setWordWrap(true);
    m_notesText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesLayout->addWidget(m_notesText);
    m_notesRow = paddedRow(notesCard, 16, 8, this);
    m_notesRow->setObjectName(QStringLiteral("UpdatesNotesRow"));
    column->addWidget(m_notesRow);
}

void UpdatesSection::refresh()
{
    // Sets every changing widget from m_status without relying on what was shown before, so it can
    // be called at any time after build().
    const UpdatesHeaderLook look = headerLook();
    const QColor iconColor = color(look.iconTint);
    m_icon->set(look.iconSymbol, iconColor);
    m_statusLine->setText(look.statusText);
    // Only the text colour of the label's own palette is replaced; its other colours stay.
    QPalette palette = m_statusLine->palette();
    palette.setColor(QPalette::WindowText, color(look.statusTint));
    m_statusLine->setPalette(palette);
    m_spinner->setVisible(look.busy);
    m_actionButton->setVisible(!look.busy);
    m_actionButton->setText(look.buttonText);
    m_actionButton->setFill(iconColor);
    // The width depends on the text, so the layout is told to measure again when, say, "Check"
    // becomes "Install Now".
    m_actionButton->updateGeometry();

    m_progressRow->setVisible(m_status.isDownloading);
    // Clamped first, then rounded to the nearest step, whereas the text rounds down: at 0.9996 the
    // bar is full while the text says 99%.
    m_progressBar->setValue(int(std::lround(std::clamp(m_status.downloadProgress, 0.0, 1.0) * kProgressSteps)));
    //: Download progress in the settings. Placeholder is the whole percent, e.g. 42.
    m_progressText->setText(tr("Downloading… %1%").arg(progressPercent(m_status.downloadProgress)));

    //: Below the updates row when no update service is configured
    const QString checkNote
        = m_status.isSetUp ? m_status.checkError : tr("Updates are not set up: no update service is configured.");
    // One row serves two cases. With no service configured the fixed note replaces any check
    // error; otherwise the error is shown, and an empty one hides the row.
    m_checkErrorRow->setVisible(!checkNote.isEmpty());
    m_checkErrorText->setText(checkNote);
    m_downloadErrorRow->setVisible(!m_status.downloadError.isEmpty());
    m_downloadErrorText->setText(m_status.downloadError);

    // A file from an earlier download can still be known while a new one runs; the row stays
    // hidden until that ends.
    m_installerRow->setVisible(!m_status.downloadedFileURL.isEmpty() && !m_status.isDownloading);
    // An empty URL gives an empty path, and so no tooltip.
    m_installerRow->setToolTip(m_status.downloadedFileURL.toLocalFile());

    // The offer is tested before its notes are read, as there may be none. Without notes the old
    // texts stay in the hidden row and are replaced before it shows again.
    const bool notes = m_status.latestUpdate && !m_status.latestUpdate->releaseNotes.isEmpty();
    m_notesRow->setVisible(notes);
    if (notes) {
        //: Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.
        m_notesTitle->setText(tr("What's new in %1").arg(m_status.latestUpdate->version));
        m_notesText->setText(m_status.latestUpdate->releaseNotes);
    }
}

void UpdatesSection::runHeaderAction()
{
    // The action is worked out at the click and not stored with the button, so it has no second
    // copy to keep in step.
    switch (headerLook().action) {
    case UpdatesHeaderLook::Action::open:
        openInstaller();
        return;
    case UpdatesHeaderLook::Action::download:
        // The release on offer when the section was drawn.
        if (m_actions.download && m_status.latestUpdate)
            m_actions.download(*m_status.latestUpdate);
        return;
    case UpdatesHeaderLook::Action::check:
        // A section built from given actions may lack this one; the click then does nothing.
        if (m_actions.check)
            m_actions.check();
        return;
    }
}

void UpdatesSection::openInstaller()
{
    // With no downloaded file there is nothing to hand over, so the call ends quietly.
    if (m_actions.open && !m_status.downloadedFileURL.isEmpty())
        m_actions.open(m_status.downloadedFileURL);
}

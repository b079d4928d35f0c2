#include "settings/SyncSettingsDialog.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "sync/SyncFolderSetting.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString chooseWithFileDialog(QWidget* parent, const QString& current)
{
    //: Title of the file dialog that picks the sync folder
    return QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("SyncSettingsDialog", "Choose the Sync Folder"), current);
}

} // namespace

SyncSettingsDialog::SyncSettingsDialog(
    Defaults& defaults, const AppTheme& theme, QWidget* parent, QString dataDirectory, QString cacheDirectory)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_theme(theme)
    , m_dataDirectory(dataDirectory.isEmpty() ? SyncFolderSetting::standardDataDirectory() : std::move(dataDirectory))
    , m_cacheDirectory(
          cacheDirectory.isEmpty() ? SyncFolderSetting::standardAppCacheDirectory() : std::move(cacheDirectory))
    , m_chooser(&chooseWithFileDialog)
{
    setObjectName(QStringLiteral("SyncSettingsDialog"));
    //: Title of the dialog where the sync folder or server is chosen
    setWindowTitle(tr("Sync Settings"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);

    m_sources = new QButtonGroup(this);
    //: Choice in the sync settings: sync through a folder the computers share
    m_folderChoice = new QRadioButton(tr("Shared folder"), this);
    m_folderChoice->setObjectName(QStringLiteral("SyncFolderChoice"));
    m_sources->addButton(m_folderChoice, int(Source::folder));
    column->addWidget(m_folderChoice);

    m_folderBody = new QWidget(this);
    auto* folderLayout = new QVBoxLayout(m_folderBody);
    folderLayout->setContentsMargins(24, 0, 0, 0);
    auto* pathRow = new QHBoxLayout;
    m_folderPath = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, m_folderBody);
    m_folderPath->setObjectName(QStringLiteral("SyncFolderPath"));
    pathRow->addWidget(m_folderPath, 1);
    //: Button in the sync settings that opens a file dialog to pick the sync folder
    m_chooseFolder = new QPushButton(tr("Choose Folder…"), m_folderBody);
    m_chooseFolder->setObjectName(QStringLiteral("SyncChooseFolderButton"));
    connect(m_chooseFolder, &QPushButton::clicked, this, &SyncSettingsDialog::chooseFolder);
    pathRow->addWidget(m_chooseFolder);
    folderLayout->addLayout(pathRow);
    m_folderProblem = plainwidgets::wrappedLabel(QString(), fonts::system(12), systemcolor::red(), m_folderBody);
    m_folderProblem->setObjectName(QStringLiteral("SyncFolderProblem"));
    m_folderProblem->hide();
    folderLayout->addWidget(m_folderProblem);
    column->addWidget(m_folderBody);

    //: Choice in the sync settings: sync through a WebDAV server
    m_serverChoice = new QRadioButton(tr("Server (WebDAV)"), this);
    m_serverChoice->setObjectName(QStringLiteral("SyncServerChoice"));
    m_serverChoice->setEnabled(false);
    m_sources->addButton(m_serverChoice, int(Source::server));
    column->addWidget(m_serverChoice);
    // The server form goes here (setServerForm).
    auto* serverBody = new QWidget(this);
    serverBody->setObjectName(QStringLiteral("SyncServerBody"));
    m_serverLayout = new QVBoxLayout(serverBody);
    m_serverLayout->setContentsMargins(24, 0, 0, 0);
    m_serverForm = new QWidget(serverBody);
    m_serverForm->setObjectName(QStringLiteral("SyncServerFormPlaceholder"));
    m_serverLayout->addWidget(m_serverForm);
    column->addWidget(serverBody);
    column->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    m_folderChoice->setChecked(true);
    connect(m_sources, &QButtonGroup::idClicked, this, [this](int id) {
        refresh();
        emit sourceChosen(Source(id));
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::syncFolderPath.key())
            refresh();
    });
    refresh();
}

void SyncSettingsDialog::setFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

void SyncSettingsDialog::setServerForm(QWidget* form)
{
    if (!form)
        return;
    delete m_serverForm;
    m_serverForm = form;
    m_serverLayout->addWidget(form);
    m_serverChoice->setEnabled(true);
    refresh();
}

SyncSettingsDialog::Source SyncSettingsDialog::source() const
{
    return m_serverChoice->isChecked() ? Source::server : Source::folder;
}

void SyncSettingsDialog::setSource(Source source)
{
    (source == Source::server && m_serverChoice->isEnabled() ? m_serverChoice : m_folderChoice)->setChecked(true);
    refresh();
}

void SyncSettingsDialog::chooseFolder()
{
    const QString chosen = m_chooser ? m_chooser(this, settings::syncFolderPath.read(m_defaults)) : QString();
    if (chosen.isEmpty())
        return;
    if (!showProblem(chosen))
        settings::syncFolderPath.write(m_defaults, chosen);
}

bool SyncSettingsDialog::showProblem(const QString& folder)
{
    switch (SyncFolderSetting::check(folder, m_dataDirectory, m_cacheDirectory)) {
    case SyncFolderSetting::FolderProblem::none:
        m_folderProblem->hide();
        return false;
    case SyncFolderSetting::FolderProblem::notAbsolute:
    case SyncFolderSetting::FolderProblem::insideDataDirectory:
        //: Shown in the sync settings when the chosen folder is Quorent's own data folder (or not a full path)
        m_folderProblem->setText(tr("This folder can't be the sync folder: Quorent keeps its own data there. "
                                    "Choose another folder."));
        break;
    case SyncFolderSetting::FolderProblem::insideCacheDirectory:
        //: Shown in the sync settings when the chosen folder is inside Quorent's cache folder
        m_folderProblem->setText(tr("This folder can't be the sync folder: it is inside Quorent's cache folder, "
                                    "which may be emptied at any time. Choose another folder."));
        break;
    }
    m_folderProblem->show();
    // A reason of more lines than the window has room for: the window grows to show it whole.
    if (QLayout* column = layout(); column && column->hasHeightForWidth()) {
        const int needed = column->totalHeightForWidth(width());
        if (needed > height())
            resize(width(), needed);
    }
    return true;
}

void SyncSettingsDialog::refresh()
{
    const QString folder = settings::syncFolderPath.read(m_defaults);
    //: In the sync settings when no sync folder is chosen yet
    m_folderPath->setText(folder.isEmpty() ? tr("No folder chosen") : folder);
    // A folder set before it was refused (or in the settings file by hand) is not used: said why.
    if (!folder.isEmpty())
        showProblem(folder);
    const bool folderChosen = source() == Source::folder;
    m_folderBody->setEnabled(folderChosen);
    if (m_serverForm)
        m_serverForm->setEnabled(!folderChosen);
}

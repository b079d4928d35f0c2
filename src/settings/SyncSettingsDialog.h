#pragma once

#include "ui/AppTheme.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class Defaults;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Where this computer syncs through: a folder the user's computers share,
// or a server. Choosing a folder writes `syncFolderPath`, which replaces the
// sync account at once. The server section's body is set from outside
// (`setServerForm`); until then that choice is offered but disabled.
class SyncSettingsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Source { folder, server };
    // Asks for a folder, starting at `current`; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& current)>;

    // `dataDirectory` and `cacheDirectory`: the app's own data and cache
    // folders, which are refused; the standard ones when empty.
    SyncSettingsDialog(Defaults& defaults, const AppTheme& theme, QWidget* parent = nullptr,
        QString dataDirectory = QString(), QString cacheDirectory = QString());

    // Replaces the folder chooser (a file dialog).
    void setFolderChooser(FolderChooser chooser);
    // The server section's body, in place of the empty stand-in; enables
    // the server choice. The dialog takes it over.
    void setServerForm(QWidget* form);
    QWidget* serverForm() const { return m_serverForm; }

    Source source() const;
    void setSource(Source source);

    // Asks for a folder and takes it when it may be the sync folder.
    void chooseFolder();

signals:
    // The user picked the folder or the server section.
    void sourceChosen(SyncSettingsDialog::Source source);

private:
    void refresh();
    // Says why `folder` cannot be the sync folder; false, saying nothing, when it can.
    bool showProblem(const QString& folder);

    Defaults& m_defaults;
    AppTheme m_theme;
    QString m_dataDirectory;
    QString m_cacheDirectory;
    FolderChooser m_chooser;
    QButtonGroup* m_sources = nullptr;
    QRadioButton* m_folderChoice = nullptr;
    QRadioButton* m_serverChoice = nullptr;
    QWidget* m_folderBody = nullptr;
    QLabel* m_folderPath = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QLabel* m_folderProblem = nullptr;
    QVBoxLayout* m_serverLayout = nullptr;
    QPointer<QWidget> m_serverForm;
};

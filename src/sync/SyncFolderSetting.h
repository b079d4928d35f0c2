#pragma once

#include <QObject>
#include <QString>

class CkContainer;
class Defaults;

// Gives the container the backend the settings choose: the shared folder at
// `syncFolderPath`, or none (no account) while no folder is set. The app's
// own data folder, or a folder inside it, is never taken as a sync folder.
// A change of the setting replaces the backend, which the container tells
// as an account change.
class SyncFolderSetting : public QObject {
    Q_OBJECT
public:
    // `cacheDirectory`: this machine's folder for what the backend keeps of
    // its fetches; `dataDirectory`: the app's own data folder.
    SyncFolderSetting(Defaults& defaults, CkContainer& container, QString cacheDirectory, QString dataDirectory,
        QObject* parent = nullptr);

    enum class FolderProblem { none, notAbsolute, insideDataDirectory };
    // Whether `path` may be the sync folder, given the app's data folder.
    static FolderProblem check(const QString& path, const QString& dataDirectory);

    static QString standardCacheDirectory();
    static QString standardDataDirectory();

    // The folder in use; empty: none.
    const QString& folder() const { return m_folder; }

private:
    void apply();
    QString chosenFolder() const;

    Defaults& m_defaults;
    CkContainer& m_container;
    QString m_cacheDirectory;
    QString m_dataDirectory;
    QString m_folder;
    bool m_applied = false;
};

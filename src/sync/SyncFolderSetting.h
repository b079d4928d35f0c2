#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class CkContainer;
class Defaults;
class KeychainStore;

// Gives the container the backend the settings choose (`syncBackend`): the
// shared folder at `syncFolderPath`, a WebDAV server at `webDavServerUrl`
// with `webDavUserName` and the app password from the keyring, or none (no
// account) while nothing usable is set. Unset, the folder is used when one
// is set. The app's own data or cache folder, or a folder inside them, is
// never taken as a sync folder (the app's files there are not the user's to
// share, and a cache may be emptied at any time); a server address must use https, plain http only to this
// machine. A change of the settings replaces the backend, which the
// container tells as an account change.
class SyncFolderSetting : public QObject {
    Q_OBJECT
public:
    enum class Kind { none, folder, webDav };

    // `cacheDirectory`: this machine's folder for what the backend keeps of
    // its fetches; `dataDirectory`: the app's own data folder.
    SyncFolderSetting(Defaults& defaults, CkContainer& container, QString cacheDirectory, QString dataDirectory,
        QObject* parent = nullptr);

    enum class FolderProblem { none, notAbsolute, insideDataDirectory, insideCacheDirectory };
    // Whether `path` may be the sync folder, given the app's data folder and
    // its cache folder: neither, nor a folder inside them, by the path as
    // given or as it really is (through links).
    static FolderProblem check(const QString& path, const QString& dataDirectory, const QString& appCacheDirectory);

    // What the backend keeps of its fetches, inside the app's cache folder.
    static QString standardCacheDirectory();
    static QString standardDataDirectory();
    static QString standardAppCacheDirectory();

    // Where the WebDAV password is read; null: the shared keyring.
    void setKeychain(KeychainStore* keychain) { m_keychain = keychain; }

    Kind kind() const { return m_choice.kind; }
    // The folder in use; empty: none.
    const QString& folder() const { return m_choice.folder; }
    // The server in use; empty: none.
    const QUrl& serverUrl() const { return m_choice.url; }

    // Reads the settings and the password again, e.g. after a new password
    // was saved, and replaces the backend when something changed.
    void reload();

private:
    struct Choice {
        Kind kind = Kind::none;
        QString folder;
        QUrl url;
        QString userName;
        QString password;
        bool operator==(const Choice&) const = default;
    };

    void apply();
    void use(const Choice& choice);
    Choice chosen() const;
    QString chosenFolder() const;

    Defaults& m_defaults;
    CkContainer& m_container;
    KeychainStore* m_keychain = nullptr;
    QString m_cacheDirectory;
    QString m_dataDirectory;
    QString m_appCacheDirectory = standardAppCacheDirectory();
    Choice m_choice;
    bool m_applied = false;
    quint64 m_passwordReads = 0;
};

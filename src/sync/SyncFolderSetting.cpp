/*
 * Works out from the settings which sync backend the container gets and installs it. The
 * constructor, a change of one of four settings and reload() all lead to apply(), which asks
 * chosen() for the wanted backend. A folder or no backend goes straight on to use(); a WebDAV
 * choice gets there only after the keyring has answered. use() compares the result with the choice
 * in force and calls the container only when they differ, so repeated triggers cost no backend
 * change.
 */
#include "sync/SyncFolderSetting.h"

#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/LinkChain.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "sync/CkWebDavBackend.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

SyncFolderSetting::SyncFolderSetting(
    Defaults& defaults, CkContainer& container, QString cacheDirectory, QString dataDirectory, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_container(container)
    , m_cacheDirectory(std::move(cacheDirectory))
    , m_dataDirectory(std::move(dataDirectory))
{
    // The password lives in the keyring, not in these settings, so a new one raises no change
    // here; reload() is the way to take it up.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::syncFolderPath.key() || key == settings::syncBackend.key()
            || key == settings::webDavServerUrl.key() || key == settings::webDavUserName.key())
            apply();
    });
    // Runs before setKeychain() can be called, so a WebDAV choice found at construction reads its
    // password from the shared keyring.
    apply();
}

QString SyncFolderSetting::standardCacheDirectory() { return standardAppCacheDirectory() + QStringLiteral("/sync"); }

QString SyncFolderSetting::standardDataDirectory()
{
    // The generic location leaves out Qt's organization and application names, so the path does
    // not depend on how the application object is set up.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorent");
}

QString SyncFolderSetting::standardAppCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quorent");
}

namespace {

// `path` with its links followed, as far as it is there; empty when the way is broken.
QString realPath(const QString& path)
{
    // A folder that does not exist yet ends in ENOENT without a broken link and still counts, with
    // the links before it followed. A dangling link or another error gives an empty result.
    const linkchain::Followed followed = linkchain::follow(path);
    if (followed.error != 0 && !(followed.error == ENOENT && followed.brokenLink.isEmpty()))
        return {};
    return QFile::decodeName(followed.path);
}

// Whether `folder` is `root` or inside it, by their paths as given or as they really are.
bool isWithin(const QString& folder, const QString& root)
{
    if (root.isEmpty())
        return false;
    // The added slash keeps siblings apart: with root "/data/app", "/data/app/x" is within and
    // "/data/app2" is not.
    const auto within = [](const QString& f, const QString& r) { return f == r || f.startsWith(r + u'/'); };
    if (within(QDir::cleanPath(folder), QDir::cleanPath(root)))
        return true;
    // The text may differ while a link leads into the root. If either path cannot be followed, the
    // comparison of the cleaned texts above decides alone.
    const QString realFolder = realPath(folder);
    const QString realRoot = realPath(root);
    return !realFolder.isEmpty() && !realRoot.isEmpty() && within(realFolder, realRoot);
}

} // namespace

SyncFolderSetting::FolderProblem SyncFolderSetting::check(
    const QString& path, const QString& dataDirectory, const QString& appCacheDirectory)
{
    // Tested first, because a relative path would mean another folder whenever the working
    // directory changes.
    if (!QDir::isAbsolutePath(path))
        return FolderProblem::notAbsolute;
    if (isWithin(path, dataDirectory))
        return FolderProblem::insideDataDirectory;
    if (isWithin(path, appCacheDirectory))
        return FolderProblem::insideCacheDirectory;
    return FolderProblem::none;
}

QString SyncFolderSetting::chosenFolder() const
{
    const QString path = settings::syncFolderPath.read(m_defaults);
    if (path.isEmpty())
        return {};
    // Each refusal is logged and returned as an empty path, which chosen() turns into no backend.
    switch (check(path, m_dataDirectory, m_appCacheDirectory)) {
    case FolderProblem::notAbsolute:
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the sync folder must be an absolute path";
        return {};
    case FolderProblem::insideDataDirectory:
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the app's own data folder is not a sync folder:"
                                        << QDir::cleanPath(path);
        return {};
    case FolderProblem::insideCacheDirectory:
        qCWarning(lcSyncArea).noquote()
            << "[SyncFolderSetting] the app's cache folder, which may be emptied at any time, is not a sync folder:"
            << QDir::cleanPath(path);
        return {};
    case FolderProblem::none:
        break;
    }
    return QDir::cleanPath(path);
}

SyncFolderSetting::Choice SyncFolderSetting::chosen() const
{
    Choice choice;
    // Every value other than "webdav" means the folder, an unset one included.
    if (settings::syncBackend.read(m_defaults) != QLatin1String("webdav")) {
        choice.folder = chosenFolder();
        choice.kind = choice.folder.isEmpty() ? Kind::none : Kind::folder;
        return choice;
    }
    const QString text = settings::webDavServerUrl.read(m_defaults);
    if (text.isEmpty())
        return choice;
    const QUrl url(text);
    // A refused address leaves the choice at its default, so no backend is used; it does not fall
    // back to the folder.
    if (!CkWebDavBackend::isAllowedUrl(url)) {
        qCWarning(lcSyncArea).noquote()
            << "[SyncFolderSetting] the WebDAV server address must be https (plain http only to this machine)";
        return choice;
    }
    choice.kind = Kind::webDav;
    choice.url = url;
    choice.userName = settings::webDavUserName.read(m_defaults);
    return choice;
}

void SyncFolderSetting::reload() { apply(); }

void SyncFolderSetting::apply()
{
    // An answer for an older choice is dropped.
    const quint64 read = ++m_passwordReads;
    Choice choice = chosen();
    // The read count has gone up for this choice too, so a password still on its way for an
    // earlier server cannot replace the folder.
    if (choice.kind != Kind::webDav)
        return use(choice);
    // The password is read without waiting for the keyring; the server is
    // used once it answered.
    KeychainStore& keychain = m_keychain ? *m_keychain : KeychainStore::shared();
    // The callback holds its own copy of the choice, so the password joins the settings it was
    // read for. Until the answer comes the former backend stays in place.
    keychain.loadStringAsync(QString::fromLatin1(KeychainStore::service),
        QString::fromLatin1(keychain_account::webDavPassword), this,
        [this, read, choice](const KeychainResult& password) mutable {
            if (read != m_passwordReads)
                return;
            // Without one the server refuses us, which shows as not signed in.
            if (password.ok())
                choice.password = password.text();
            use(choice);
        });
}

void SyncFolderSetting::use(const Choice& choice)
{
    // A fresh m_choice already equals "none"; without m_applied the first such choice would never
    // reach the container. The password is part of the comparison, so a new one alone replaces the
    // backend.
    if (m_applied && choice == m_choice)
        return;
    m_applied = true;
    // Stored before the container is told, so code that asks kind() or folder() during the switch
    // gets the new choice.
    m_choice = choice;
    switch (choice.kind) {
    case Kind::none:
        m_container.setBackend(nullptr);
        return;
    case Kind::folder: {
        CkFolderBackend::Options options;
        options.rootPath = choice.folder;
        options.containerIdentifier = m_container.containerIdentifier();
        options.cacheDirectory = m_cacheDirectory;
        m_container.setBackend(std::make_unique<CkFolderBackend>(options));
        return;
    }
    case Kind::webDav: {
        CkWebDavBackend::Options options;
        options.baseUrl = choice.url;
        options.userName = choice.userName;
        options.password = choice.password;
        options.containerIdentifier = m_container.containerIdentifier();
        options.cacheDirectory = m_cacheDirectory;
        m_container.setBackend(std::make_unique<CkWebDavBackend>(options));
        return;
    }
    }
}

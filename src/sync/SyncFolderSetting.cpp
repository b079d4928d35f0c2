#include "sync/SyncFolderSetting.h"

#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "sync/CkWebDavBackend.h"

#include <QDir>
#include <QStandardPaths>

SyncFolderSetting::SyncFolderSetting(
    Defaults& defaults, CkContainer& container, QString cacheDirectory, QString dataDirectory, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_container(container)
    , m_cacheDirectory(std::move(cacheDirectory))
    , m_dataDirectory(std::move(dataDirectory))
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::syncFolderPath.key() || key == settings::syncBackend.key()
            || key == settings::webDavServerUrl.key() || key == settings::webDavUserName.key())
            apply();
    });
    apply();
}

QString SyncFolderSetting::standardCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quorent/sync");
}

QString SyncFolderSetting::standardDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorent");
}

QString SyncFolderSetting::chosenFolder() const
{
    const QString path = settings::syncFolderPath.read(m_defaults);
    if (path.isEmpty())
        return {};
    if (!QDir::isAbsolutePath(path)) {
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the sync folder must be an absolute path";
        return {};
    }
    const QString folder = QDir::cleanPath(path);
    const QString data = QDir::cleanPath(m_dataDirectory);
    if (!data.isEmpty() && (folder == data || folder.startsWith(data + u'/'))) {
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the app's own data folder is not a sync folder:"
                                        << folder;
        return {};
    }
    return folder;
}

SyncFolderSetting::Choice SyncFolderSetting::chosen() const
{
    Choice choice;
    if (settings::syncBackend.read(m_defaults) != QLatin1String("webdav")) {
        choice.folder = chosenFolder();
        choice.kind = choice.folder.isEmpty() ? Kind::none : Kind::folder;
        return choice;
    }
    const QString text = settings::webDavServerUrl.read(m_defaults);
    if (text.isEmpty())
        return choice;
    const QUrl url(text);
    if (!CkWebDavBackend::isAllowedUrl(url)) {
        qCWarning(lcSyncArea).noquote()
            << "[SyncFolderSetting] the WebDAV server address must be https (plain http only to this machine)";
        return choice;
    }
    choice.kind = Kind::webDav;
    choice.url = url;
    choice.userName = settings::webDavUserName.read(m_defaults);
    KeychainStore& keychain = m_keychain ? *m_keychain : KeychainStore::shared();
    const KeychainResult password = keychain.loadString(
        QString::fromLatin1(KeychainStore::service), QString::fromLatin1(keychain_account::webDavPassword));
    // Without one the server refuses us, which shows as not signed in.
    if (password.ok())
        choice.password = password.text();
    return choice;
}

void SyncFolderSetting::reload() { apply(); }

void SyncFolderSetting::apply()
{
    Choice choice = chosen();
    if (m_applied && choice == m_choice)
        return;
    m_applied = true;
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

#include "sync/SyncFolderSetting.h"

#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "sync/CloudSyncEngine.h"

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
        if (key == settings::syncFolderPath.key())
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

SyncFolderSetting::FolderProblem SyncFolderSetting::check(const QString& path, const QString& dataDirectory)
{
    if (!QDir::isAbsolutePath(path))
        return FolderProblem::notAbsolute;
    const QString folder = QDir::cleanPath(path);
    const QString data = QDir::cleanPath(dataDirectory);
    if (!data.isEmpty() && (folder == data || folder.startsWith(data + u'/')))
        return FolderProblem::insideDataDirectory;
    return FolderProblem::none;
}

QString SyncFolderSetting::chosenFolder() const
{
    const QString path = settings::syncFolderPath.read(m_defaults);
    if (path.isEmpty())
        return {};
    switch (check(path, m_dataDirectory)) {
    case FolderProblem::notAbsolute:
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the sync folder must be an absolute path";
        return {};
    case FolderProblem::insideDataDirectory:
        qCWarning(lcSyncArea).noquote() << "[SyncFolderSetting] the app's own data folder is not a sync folder:"
                                        << QDir::cleanPath(path);
        return {};
    case FolderProblem::none:
        break;
    }
    return QDir::cleanPath(path);
}

void SyncFolderSetting::apply()
{
    const QString folder = chosenFolder();
    if (m_applied && folder == m_folder)
        return;
    m_applied = true;
    m_folder = folder;
    if (folder.isEmpty()) {
        m_container.setBackend(nullptr);
        return;
    }
    CkFolderBackend::Options options;
    options.rootPath = folder;
    options.containerIdentifier = m_container.containerIdentifier();
    options.cacheDirectory = m_cacheDirectory;
    m_container.setBackend(std::make_unique<CkFolderBackend>(options));
}

/*
 * Checks a link's scheme and validity before handing it to the desktop, and logs a warning
 * whenever it returns false.
 */
#include "model/Workspace.h"

#include "platform/Log.h"

#include <QDesktopServices>

bool openInWorkspace(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const bool allowed = url.isLocalFile() || scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!allowed || !url.isValid()) {
        // Logs the scheme alone, keeping the rest of the link out of the log.
        qCWarning(lcStore).noquote() << QStringLiteral("[Workspace] refused to open a \"%1\" link").arg(scheme);
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        qCWarning(lcStore) << "[Workspace] no application could open the link";
        return false;
    }
    return true;
}

#include "platform/ServiceUrl.h"

#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCoreApplication>

namespace serviceurl {
namespace {

    bool isLoopbackHost(const QString& host)
    {
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
            return true;
        // Any address of 127.0.0.0/8, written as four decimal parts.
        const QStringList parts = host.split(u'.');
        if (parts.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const int value = parts[i].toInt(&ok);
            if (!ok || value < 0 || value > 255 || parts[i].isEmpty() || parts[i].size() > 3)
                return false;
            if (i == 0 && value != 127)
                return false;
        }
        return true;
    }

} // namespace

QString problem(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("serviceurl", "No address given.");
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QCoreApplication::translate("serviceurl", "Not a web address.");
    if (!url.userInfo().isEmpty())
        return QCoreApplication::translate("serviceurl", "The address must not carry a user name or password.");
    if (url.hasQuery() || url.hasFragment())
        return QCoreApplication::translate("serviceurl", "The address must not carry a query or fragment.");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http"))
        return isLoopbackHost(url.host())
            ? QString()
            : QCoreApplication::translate("serviceurl", "Plain http is allowed only to this computer; use https.");
    return QCoreApplication::translate("serviceurl", "The address must start with https://.");
}

QUrl checked(const QString& text)
{
    if (!problem(text).isEmpty())
        return {};
    QUrl url(text.trimmed(), QUrl::StrictMode);
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path);
    return url;
}

QUrl read(const Setting<QString>& setting, const Defaults& defaults)
{
    const QString value = setting.read(defaults);
    if (value.isEmpty())
        return {};
    const QUrl url = checked(value);
    if (url.isEmpty())
        qCWarning(lcSettings) << "refused the address in" << setting.key() << ":" << problem(value);
    return url;
}

QUrl join(const QUrl& base, const QString& path)
{
    QUrl url = base;
    url.setPath(base.path(QUrl::FullyEncoded) + path, QUrl::TolerantMode);
    return url;
}

} // namespace serviceurl

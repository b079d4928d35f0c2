#include "sync/CkWebDavParts.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace ckwebdav {

CkError notSignedIn(const QString& serverSays)
{
    //: A sync error: the WebDAV server refused the user name or the app password.
    const QString text
        = QCoreApplication::translate("CkWebDavBackend", "The server refused the user name or password.");
    if (serverSays.isEmpty())
        return CkError(CkErrorCode::notAuthenticated, text);
    //: After "The server refused the user name or password.": %1 is the server's own reason.
    return CkError(CkErrorCode::notAuthenticated,
        text + u' ' + QCoreApplication::translate("CkWebDavBackend", "The server said: “%1”").arg(serverSays));
}

QString refusalReason(const QByteArray& body, const QByteArray& contentType)
{
    constexpr int kLongest = 200;
    QString reason;
    const QByteArray type = contentType.toLower();
    if (type.contains("xml")) {
        // Nextcloud and ownCloud: <s:exception>…</s:exception><s:message>…</s:message>
        QXmlStreamReader xml(body);
        while (!xml.atEnd() && reason.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("message"))
                reason = xml.readElementText(QXmlStreamReader::SkipChildElements);
        }
    } else if (type.startsWith("text/plain")) {
        reason = QString::fromUtf8(body);
    }
    reason = reason.simplified();
    return reason.size() > kLongest ? QString() : reason;
}

CkError notWebDav()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the server answered with something else than WebDAV (a web page, nothing at all).
        QCoreApplication::translate("CkWebDavBackend", "The server's answer is not WebDAV. Check the server address."));
}

CkError noETags()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.
        QCoreApplication::translate("CkWebDavBackend", "The server gives no ETags, which sync needs."));
}

CkError serverFull()
{
    return CkError(CkErrorCode::quotaExceeded,
        //: A sync error: the WebDAV server has no room left for the user's data.
        QCoreApplication::translate("CkWebDavBackend", "The server's storage is full."));
}

CkError unavailable()
{
    return CkError(CkErrorCode::serviceUnavailable,
        //: A sync error: the WebDAV server answered with an error of its own (it is tried again later).
        QCoreApplication::translate("CkWebDavBackend", "The server is unavailable."));
}

CkError rateLimited()
{
    return CkError(CkErrorCode::requestRateLimited,
        //: A sync error: the WebDAV server asked to slow down (it is tried again later).
        QCoreApplication::translate("CkWebDavBackend", "The server is busy."));
}

CkError unreachable()
{
    return CkError(CkErrorCode::networkUnavailable,
        //: A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).
        QCoreApplication::translate("CkWebDavBackend", "The server cannot be reached."));
}

CkError connectionLost()
{
    return CkError(CkErrorCode::networkFailure,
        //: A sync error: the connection to the WebDAV server broke off or timed out.
        QCoreApplication::translate("CkWebDavBackend", "The connection to the server was lost."));
}

CkError untrusted()
{
    return CkError(CkErrorCode::permissionFailure,
        //: A sync error: the WebDAV server's TLS certificate is not trusted.
        QCoreApplication::translate("CkWebDavBackend", "The server's certificate is not trusted."));
}

CkError forbidden()
{
    return CkError(CkErrorCode::permissionFailure,
        //: A sync error: the WebDAV server does not let this account read or write the chosen folder.
        QCoreApplication::translate("CkWebDavBackend", "The server does not let this account use that folder."));
}

CkError redirected()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server sent the request to another address.
        QCoreApplication::translate(
            "CkWebDavBackend", "The server sent the request elsewhere. Check the server address."));
}

CkError refused(int status)
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server refused a request. %1 is the HTTP status number.
        QCoreApplication::translate("CkWebDavBackend", "The server refused the request (HTTP %1).").arg(status));
}

CkError zoneMissing()
{
    return CkError(CkErrorCode::zoneNotFound,
        //: A sync error: the app's folder on the WebDAV server was removed (it is made again).
        QCoreApplication::translate("CkWebDavBackend", "The app's data on the server was removed."));
}

CkError folderMissing()
{
    return CkError(CkErrorCode::badContainer,
        //: A sync error: the folder in the WebDAV server address does not exist and cannot be made.
        QCoreApplication::translate("CkWebDavBackend", "The folder of the server address does not exist."));
}

CkError changedElsewhere(std::optional<CkRecord> current)
{
    return CkError(CkErrorCode::serverRecordChanged,
        //: A sync error: the item was changed on another computer first.
        QCoreApplication::translate("CkWebDavBackend", "The item was changed on another computer."),
        std::move(current));
}

CkError deletedElsewhere()
{
    return CkError(CkErrorCode::unknownItem,
        //: A sync error: the item was deleted on the server by another computer.
        QCoreApplication::translate("CkWebDavBackend", "The item was deleted on another computer."));
}

CkError badAccountFile()
{
    return CkError(CkErrorCode::badContainer,
        //: A sync error: the account file on the WebDAV server is damaged or of an unknown kind.
        QCoreApplication::translate("CkWebDavBackend", "The server's account file cannot be read."));
}

CkError assetUnreadable()
{
    return CkError(CkErrorCode::assetFileNotFound,
        //: A sync error: a file attached to a task cannot be read for upload.
        QCoreApplication::translate("CkWebDavBackend", "An attached file cannot be read."));
}

CkError badName()
{
    return CkError(CkErrorCode::invalidArguments,
        //: A sync error: an item's name cannot be used as a file name on the server.
        QCoreApplication::translate("CkWebDavBackend", "An item's name cannot be used on the server."));
}

// An error answer of the server, by its status.
CkError statusError(int status)
{
    if (status == 401)
        return notSignedIn();
    if (status == 403)
        return forbidden();
    if (status == 507)
        return serverFull();
    if (status == 429)
        return rateLimited();
    if (status == 423 || status == 408 || status >= 500)
        return unavailable();
    if (status >= 300 && status < 400)
        return redirected();
    return refused(status);
}

// A failure that concerns the whole call, not the one record.
bool concernsEverything(const CkError& error)
{
    switch (error.code()) {
    case CkErrorCode::notAuthenticated:
    case CkErrorCode::networkUnavailable:
    case CkErrorCode::networkFailure:
    case CkErrorCode::serviceUnavailable:
    case CkErrorCode::requestRateLimited:
    case CkErrorCode::permissionFailure:
    case CkErrorCode::quotaExceeded:
        return true;
    default:
        return false;
    }
}

} // namespace ckwebdav

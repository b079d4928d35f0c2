#include "updates/NetworkErrorText.h"

#include <QCoreApplication>

QString networkErrorText(QNetworkReply::NetworkError error, const QUrl& url)
{
    const QString host = url.host().isEmpty() ? url.toDisplayString() : url.host();
    switch (error) {
    case QNetworkReply::NoError:
        return {};
    case QNetworkReply::HostNotFoundError:
        //: Network error shown to the user. Placeholder is a server's name, e.g. updates.example.com.
        return QCoreApplication::translate("NetworkError", "The server %1 could not be found.").arg(host);
    case QNetworkReply::ConnectionRefusedError:
        //: Network error shown to the user. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 refused the connection.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        //: Network error shown to the user. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 closed the connection.").arg(host);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // what the transfer timeout ends a request with
        //: Network error shown to the user. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 did not answer in time.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        //: Network error shown to the user: the TLS connection failed (for example an untrusted certificate).
        //: Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "No secure connection to %1 could be made.").arg(host);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        //: Network error shown to the user when the computer is offline.
        return QCoreApplication::translate("NetworkError", "The network is not available.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        //: Network error shown to the user when the configured proxy server fails.
        return QCoreApplication::translate("NetworkError", "The proxy server did not pass the request on.");
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
        //: Network error shown to the user. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 refused access.").arg(host);
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        //: Network error shown to the user: the file or page asked for does not exist. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 does not have what was asked for.").arg(host);
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        //: Network error shown to the user. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 has a problem. Try again later.").arg(host);
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        //: Network error shown to the user: the server's answer made no sense. Placeholder is a server's name.
        return QCoreApplication::translate("NetworkError", "The server %1 gave an answer that could not be used.")
            .arg(host);
    case QNetworkReply::UnknownNetworkError:
        break;
    }
    //: Network error shown to the user when nothing more precise is known.
    return QCoreApplication::translate("NetworkError", "A network error occurred.");
}

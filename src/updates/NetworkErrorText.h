#pragma once

#include <QNetworkReply>
#include <QString>
#include <QUrl>

// What a failed request tells the user, in the user's language: one text per
// kind of failure, naming the server where that helps. Qt's own error
// strings are English only and speak of its internals, so they go to the
// log, never on screen.
QString networkErrorText(QNetworkReply::NetworkError error, const QUrl& url);

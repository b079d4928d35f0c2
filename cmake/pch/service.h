// The model's set plus the network headers of the services.
#include "gui.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

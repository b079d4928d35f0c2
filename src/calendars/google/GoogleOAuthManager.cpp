#include "calendars/google/GoogleOAuthManager.h"

#include <QCoreApplication>

namespace {
GoogleOAuthManager* g_shared = nullptr;
}

GoogleOAuthManager::GoogleOAuthManager(QObject* parent)
    : CalendarProvider(parent)
{
}

GoogleOAuthManager::~GoogleOAuthManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

GoogleOAuthManager& GoogleOAuthManager::shared()
{
    if (!g_shared)
        g_shared = new GoogleOAuthManager(QCoreApplication::instance());
    return *g_shared;
}

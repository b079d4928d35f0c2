#include "calendars/microsoft/OutlookOAuthManager.h"

#include <QCoreApplication>

namespace {
OutlookOAuthManager* g_sharedOutlookOAuthManager = nullptr;
}

OutlookOAuthManager::OutlookOAuthManager(QObject* parent)
    : CalendarProvider(parent)
{
}

OutlookOAuthManager::~OutlookOAuthManager()
{
    if (g_sharedOutlookOAuthManager == this)
        g_sharedOutlookOAuthManager = nullptr;
}

OutlookOAuthManager& OutlookOAuthManager::shared()
{
    if (!g_sharedOutlookOAuthManager)
        g_sharedOutlookOAuthManager = new OutlookOAuthManager(QCoreApplication::instance());
    return *g_sharedOutlookOAuthManager;
}

void OutlookOAuthManager::refreshTodaysEvents() { }

void OutlookOAuthManager::setAccounts(const QList<OutlookAccount>& accounts)
{
    if (accounts == m_accounts)
        return;
    m_accounts = accounts;
    emit accountsChanged(m_accounts);
}

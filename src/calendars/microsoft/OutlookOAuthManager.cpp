#include "calendars/microsoft/OutlookOAuthManager.h"

#include <QCoreApplication>

namespace {
OutlookOAuthManager* g_shared = nullptr;
}

OutlookOAuthManager::OutlookOAuthManager(QObject* parent)
    : CalendarProvider(parent)
{
}

OutlookOAuthManager::~OutlookOAuthManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

OutlookOAuthManager& OutlookOAuthManager::shared()
{
    if (!g_shared)
        g_shared = new OutlookOAuthManager(QCoreApplication::instance());
    return *g_shared;
}

void OutlookOAuthManager::refreshTodaysEvents() { }

void OutlookOAuthManager::setAccounts(const QList<OutlookAccount>& accounts)
{
    if (accounts == m_accounts)
        return;
    m_accounts = accounts;
    emit accountsChanged(m_accounts);
}

#include "calendars/google/GoogleOAuthManager.h"

#include "platform/Defaults.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
GoogleOAuthManager* g_sharedGoogleOAuthManager = nullptr;
}

GoogleOAuthManager::GoogleOAuthManager(QObject* parent)
    : CalendarProvider(parent)
{
}

GoogleOAuthManager::GoogleOAuthManager(Defaults& defaults, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(&defaults)
{
}

GoogleOAuthManager::~GoogleOAuthManager()
{
    if (g_sharedGoogleOAuthManager == this)
        g_sharedGoogleOAuthManager = nullptr;
}

GoogleOAuthManager& GoogleOAuthManager::shared()
{
    if (!g_sharedGoogleOAuthManager)
        g_sharedGoogleOAuthManager = new GoogleOAuthManager(QCoreApplication::instance());
    return *g_sharedGoogleOAuthManager;
}

Defaults& GoogleOAuthManager::defaults() const { return m_defaults ? *m_defaults : Defaults::standard(); }

void GoogleOAuthManager::setSelectedAccount(const std::optional<GoogleAccount>& account)
{
    if (account == m_selectedAccount)
        return;
    m_selectedAccount = account;
    emit selectedAccountChanged(m_selectedAccount);
}

void GoogleOAuthManager::setCalendars(const QList<GoogleCalendar>& calendars)
{
    if (calendars == m_calendars)
        return;
    m_calendars = calendars;
    emit calendarsChanged(m_calendars);
}

void GoogleOAuthManager::setSelectedCalendarIDs(const QSet<QString>& ids)
{
    if (ids == m_selectedCalendarIDs)
        return;
    m_selectedCalendarIDs = ids;
    emit selectedCalendarIDsChanged(m_selectedCalendarIDs);
}

QSet<QString> GoogleOAuthManager::selectedCalendarIDs(const QString& accountID) const
{
    QSet<QString> ids;
    for (const QVariant& v : defaults().array(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID))
        if (v.typeId() == QMetaType::QString)
            ids.insert(v.toString());
    return ids;
}

void GoogleOAuthManager::saveSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    QVariantList stored;
    for (const QString& id : std::as_const(sorted))
        stored << id;
    defaults().set(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID, stored);
}

void GoogleOAuthManager::fetchCalendars(const GoogleAccount&, std::function<void(QList<GoogleCalendar>)> completion)
{
    if (completion)
        completion({});
}

void GoogleOAuthManager::refreshTodaysEvents() { }

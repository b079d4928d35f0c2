#include "calendars/apple/AppleCalendarManager.h"

#include <QCoreApplication>

namespace {
AppleCalendarManager* g_shared = nullptr;
}

AppleCalendarManager::AppleCalendarManager(QObject* parent)
    : CalendarProvider(parent)
{
}

AppleCalendarManager::~AppleCalendarManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

AppleCalendarManager& AppleCalendarManager::shared()
{
    if (!g_shared)
        g_shared = new AppleCalendarManager(QCoreApplication::instance());
    return *g_shared;
}

void AppleCalendarManager::fetchTodaysEvents() { }

void AppleCalendarManager::setAuthorized(bool authorized)
{
    if (authorized == m_isAuthorized)
        return;
    m_isAuthorized = authorized;
    emit authorizationChanged(authorized);
}

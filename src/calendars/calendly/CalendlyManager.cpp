#include "calendars/calendly/CalendlyManager.h"

#include <QCoreApplication>

namespace {
CalendlyManager* g_sharedCalendlyManager = nullptr;
}

CalendlyManager::CalendlyManager(QObject* parent)
    : CalendarProvider(parent)
{
}

CalendlyManager::~CalendlyManager()
{
    if (g_sharedCalendlyManager == this)
        g_sharedCalendlyManager = nullptr;
}

CalendlyManager& CalendlyManager::shared()
{
    if (!g_sharedCalendlyManager)
        g_sharedCalendlyManager = new CalendlyManager(QCoreApplication::instance());
    return *g_sharedCalendlyManager;
}

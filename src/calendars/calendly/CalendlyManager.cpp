#include "calendars/calendly/CalendlyManager.h"

#include <QCoreApplication>

namespace {
CalendlyManager* g_shared = nullptr;
}

CalendlyManager::CalendlyManager(QObject* parent)
    : CalendarProvider(parent)
{
}

CalendlyManager::~CalendlyManager()
{
    if (g_shared == this)
        g_shared = nullptr;
}

CalendlyManager& CalendlyManager::shared()
{
    if (!g_shared)
        g_shared = new CalendlyManager(QCoreApplication::instance());
    return *g_shared;
}

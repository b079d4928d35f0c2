/*
 * Defines the shared destructor and keeps the reason an unavailable monitor reports.
 */
#include "platform/GlobalClickMonitor.h"

GlobalClickMonitor::~GlobalClickMonitor() = default;

UnavailableClickMonitor::UnavailableClickMonitor(QString reason, QObject* parent)
    : GlobalClickMonitor(parent)
    , m_reason(std::move(reason))
{
}

/*
 * Supplies the backend that refuses each registration and hands back, as the error, the reason
 * given at construction.
 */
#include "platform/GlobalHotKeys.h"

GlobalHotKeyBackend::~GlobalHotKeyBackend() = default;

UnavailableHotKeyBackend::UnavailableHotKeyBackend(QString reason, QObject* parent)
    : GlobalHotKeyBackend(parent)
    , m_reason(std::move(reason))
{
}

GlobalHotKeyBackend::Result UnavailableHotKeyBackend::registerHotKey(int, quint32, Qt::KeyboardModifiers)
{
    return { false, m_reason };
}

#include "sync/LocalPeerSync.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>

namespace {
LocalPeerSync* g_shared = nullptr;
}

QString LocalPeerSync::State::statusText() const
{
    switch (m_kind) {
    case Kind::off:
        //: Status of the local network sync: switched off
        return QCoreApplication::translate("LocalPeerSync", "Local network sync off");
    case Kind::starting:
        //: Status of the local network sync: starting up
        return QCoreApplication::translate("LocalPeerSync", "Starting…");
    case Kind::listening:
        //: Status of the local network sync: running, but no other computer of the user answered
        return QCoreApplication::translate("LocalPeerSync", "No other Macs found");
    case Kind::connected:
        //: Status of the local network sync: the number of the user's other computers connected
        return QCoreApplication::translate("LocalPeerSync", "%n Macs nearby", nullptr, m_count);
    case Kind::unavailable:
        return m_message;
    }
    return {};
}

LocalPeerSync::LocalPeerSync(QObject* parent)
    : QObject(parent)
{
}

LocalPeerSync::LocalPeerSync(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(&defaults)
{
}

LocalPeerSync::~LocalPeerSync()
{
    if (g_shared == this)
        g_shared = nullptr;
}

LocalPeerSync& LocalPeerSync::shared()
{
    if (!g_shared)
        g_shared = new LocalPeerSync(QCoreApplication::instance());
    return *g_shared;
}

bool LocalPeerSync::isEnabled() const
{
    return settings::localNetworkSyncEnabled.read(m_defaults ? *m_defaults : Defaults::standard());
}

void LocalPeerSync::setState(const State& state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(m_state);
}

void LocalPeerSync::start()
{
    stop();
    setState(isEnabled() ? State::unavailable(QStringLiteral("Local network sync unavailable")) : State::off());
}

void LocalPeerSync::stop() { }

void LocalPeerSync::turnOff()
{
    stop();
    setState(State::off());
}

void LocalPeerSync::broadcastNudge() { emit nudgeRequested(); }

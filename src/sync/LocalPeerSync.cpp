#include "sync/LocalPeerSync.h"

#include <QCoreApplication>

namespace {
LocalPeerSync* g_shared = nullptr;
}

LocalPeerSync::LocalPeerSync(QObject* parent)
    : QObject(parent)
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

void LocalPeerSync::broadcastNudge() { emit nudgeRequested(); }

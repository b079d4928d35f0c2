#include "sync/peer/PeerDiscovery.h"

PeerDiscovery::~PeerDiscovery() = default;

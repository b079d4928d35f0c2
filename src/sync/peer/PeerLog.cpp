#include "sync/peer/PeerLog.h"

Q_LOGGING_CATEGORY(lcPeerSync, "quorent.sync.peer", QtWarningMsg)

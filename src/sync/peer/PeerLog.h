#pragma once

#include <QLoggingCategory>

// Local peer sync. Only warnings show unless QT_LOGGING_RULES turns on
// "quorent.sync.peer.info" or ".debug". Keys, fingerprints and record names
// are never logged.
Q_DECLARE_LOGGING_CATEGORY(lcPeerSync)

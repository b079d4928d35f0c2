/*
 * Defines the sync log category, which passes warnings and worse by default.
 */
#include "sync/SyncLog.h"

Q_LOGGING_CATEGORY(lcSync, "quorent.sync", QtWarningMsg)

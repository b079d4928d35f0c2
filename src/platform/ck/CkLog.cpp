/*
 * Defines the cloud layer's logging category; messages below warning level stay off by default.
 */
#include "platform/ck/CkLog.h"

Q_LOGGING_CATEGORY(lcCloudKit, "quorent.ck", QtWarningMsg)

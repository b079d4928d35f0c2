#pragma once

#include <QLoggingCategory>

// The cloud layer's log lines: the sync backends and the sync engine.
Q_DECLARE_LOGGING_CATEGORY(lcCloudKit)

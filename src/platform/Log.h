#pragma once

#include <QLoggingCategory>

// One category for the app's own lines; each line starts with its component
// tag, e.g. "[TaskManager] ...".
Q_DECLARE_LOGGING_CATEGORY(lcQuorent)

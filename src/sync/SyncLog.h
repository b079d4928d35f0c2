#pragma once

#include <QLoggingCategory>

// The cloud sync engine and the stores' side of sync.
Q_DECLARE_LOGGING_CATEGORY(lcSync)

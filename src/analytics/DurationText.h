#pragma once

#include <QString>

// The short duration text used across the app: "45m" under an hour, "2h"
// for whole hours, otherwise "1h 30m". Callers pass zero or more minutes.
QString formatDurationShort(qint64 minutes);

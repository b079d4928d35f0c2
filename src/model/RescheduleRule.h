#pragma once

#include <QDateTime>

// Where "in N minutes" puts a block: N minutes from now, on the whole minute
// before that (seconds dropped).
QDateTime rescheduledStart(const QDateTime& now, int minutes);

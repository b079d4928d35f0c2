#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QString>

// The block an item from an outside service becomes: a new id, `title` and
// `emoji`, the first colour, an hour from `start` (the one-hour length chosen).
Task makeHourBlock(const QString& title, const QString& emoji, const QDateTime& start, const QDateTime& createdAt);

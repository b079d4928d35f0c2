#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

class Defaults;

// The per-task thread cursors of a chat service, stored as a dictionary from
// the task id's upper-case text to the cursor text.
namespace chatthreadmap {
// Entries whose key is not a UUID or whose value is not text are skipped.
QHash<QUuid, QString> load(const Defaults& defaults, const QString& key);
void save(Defaults& defaults, const QString& key, const QHash<QUuid, QString>& map);
} // namespace chatthreadmap

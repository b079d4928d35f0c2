#pragma once

#include <QHash>
#include <QString>
#include <QUuid>
#include <optional>

class Defaults;

// The per-task thread cursors of a chat service, stored as a dictionary from
// the task id's upper-case text to the cursor text.
namespace chatthreadmap {
// Entries whose key is not a UUID or whose value is not text are skipped.
QHash<QUuid, QString> load(const Defaults& defaults, const QString& key);
void save(Defaults& defaults, const QString& key, const QHash<QUuid, QString>& map);

// The per-channel read cursors, stored as a dictionary from the channel id
// to the cursor text; none when any stored value is not text.
std::optional<QHash<QString, QString>> loadChannelCursors(const Defaults& defaults, const QString& key);
void saveChannelCursors(Defaults& defaults, const QString& key, const QHash<QString, QString>& cursors);
} // namespace chatthreadmap

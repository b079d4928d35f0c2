#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class Defaults;

// An answer to a chat command: a reaction on its message or a reply in its
// thread.
struct ChatPendingPost {
    enum class Kind { reaction, reply };
    Kind kind = Kind::reaction;
    QString channel;
    // The command's message.
    QString message;
    // The reaction's name, or the reply's text.
    QString text;

    friend bool operator==(const ChatPendingPost&, const ChatPendingPost&) = default;
};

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

// The answers not yet taken by the service, stored as a list of dictionaries
// ("kind": "reaction" or "reply", "channel", "message", "text"); entries
// that do not read so are skipped. An empty list removes the key.
QList<ChatPendingPost> loadPendingPosts(const Defaults& defaults, const QString& key);
void savePendingPosts(Defaults& defaults, const QString& key, const QList<ChatPendingPost>& posts);
} // namespace chatthreadmap

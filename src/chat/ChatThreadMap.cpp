/*
 * Converts chat state between Qt containers and the variant maps and lists held in Defaults. Each
 * save builds the complete value and replaces what was under the key, so a caller passes its full
 * set and not a change to it. The loads differ in how strict they are: a bad task cursor or
 * pending post is dropped alone, while one bad channel cursor rejects the whole dictionary.
 * Nothing is kept between calls.
 */
#include "chat/ChatThreadMap.h"

#include "platform/Defaults.h"
#include "platform/JsonCoding.h"

#include <QVariantMap>

namespace chatthreadmap {

QHash<QUuid, QString> load(const Defaults& defaults, const QString& key)
{
    QHash<QUuid, QString> map;
    const QVariantMap stored = defaults.map(key);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const auto id = json::parseUuid(it.key());
        // The stored type is tested because toString() would also turn a number into text: a
        // stored 42 would pass as the cursor "42".
        if (id && it.value().metaType().id() == QMetaType::QString)
            map.insert(*id, it.value().toString());
    }
    return map;
}

void save(Defaults& defaults, const QString& key, const QHash<QUuid, QString>& map)
{
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(json::uuidText(it.key()), it.value());
    defaults.set(key, stored);
}

std::optional<QHash<QString, QString>> loadChannelCursors(const Defaults& defaults, const QString& key)
{
    QHash<QString, QString> cursors;
    const QVariantMap stored = defaults.map(key);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // One wrong value gives up the cursors already read too. An empty dictionary still returns
        // an empty hash, so a caller can tell "nothing stored" from "unreadable".
        if (it.value().metaType().id() != QMetaType::QString)
            return std::nullopt;
        cursors.insert(it.key(), it.value().toString());
    }
    return cursors;
}

void saveChannelCursors(Defaults& defaults, const QString& key, const QHash<QString, QString>& cursors)
{
    QVariantMap stored;
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it)
        stored.insert(it.key(), it.value());
    defaults.set(key, stored);
}

QList<ChatPendingPost> loadPendingPosts(const Defaults& defaults, const QString& key)
{
    QList<ChatPendingPost> posts;
    for (const QVariant& element : defaults.array(key)) {
        // An element that is no dictionary becomes an empty map here, so its four fields come out
        // missing and it is skipped below.
        const QVariantMap entry = element.toMap();
        // Reads one required field. A missing name yields an invalid variant, which fails the type
        // test just as a number does, and empty text counts as missing.
        const auto text = [&](const char* name) -> std::optional<QString> {
            const QVariant value = entry.value(QString::fromLatin1(name));
            if (value.metaType().id() != QMetaType::QString || value.toString().isEmpty())
                return std::nullopt;
            return value.toString();
        };
        const auto kind = text("kind");
        const auto channel = text("channel");
        const auto message = text("message");
        const auto body = text("text");
        // The kind has to be checked here, since the choice below treats whatever is not "reply"
        // as a reaction.
        if (!kind || !channel || !message || !body
            || (*kind != QLatin1String("reaction") && *kind != QLatin1String("reply")))
            continue;
        posts << ChatPendingPost { *kind == QLatin1String("reply") ? ChatPendingPost::Kind::reply
                                                                   : ChatPendingPost::Kind::reaction,
            *channel, *message, *body };
    }
    return posts;
}

void savePendingPosts(Defaults& defaults, const QString& key, const QList<ChatPendingPost>& posts)
{
    if (posts.isEmpty()) {
        defaults.remove(key);
        return;
    }
    // List order is kept both ways. A post with an empty channel, message or text is written as it
    // stands, but loadPendingPosts() leaves it out.
    QVariantList stored;
    for (const ChatPendingPost& post : posts)
        stored << QVariantMap { { QStringLiteral("kind"),
                                    post.kind == ChatPendingPost::Kind::reply ? QStringLiteral("reply")
                                                                              : QStringLiteral("reaction") },
            { QStringLiteral("channel"), post.channel }, { QStringLiteral("message"), post.message },
            { QStringLiteral("text"), post.text } };
    defaults.set(key, stored);
}

} // namespace chatthreadmap

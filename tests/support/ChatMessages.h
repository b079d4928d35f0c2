#pragma once

// Messages as the fake chat services keep them, for the chat tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// A Discord message by user 101 in `channelID`, every field Discord's
// description asks for; `replyTo` makes it a reply (type 19).
inline QJsonObject discordMessage(
    const QString& id, const QString& channelID, const QString& content, const QString& replyTo = {}, int type = 0)
{
    const QJsonObject author { { "id", "101" }, { "username", "charles" }, { "avatar", QJsonValue() },
        { "discriminator", "0" }, { "public_flags", 0 }, { "flags", 0 }, { "global_name", "charles" },
        { "primary_guild", QJsonValue() } };
    QJsonObject m { { "type", replyTo.isEmpty() ? type : 19 }, { "content", content }, { "mentions", QJsonArray() },
        { "mention_roles", QJsonArray() }, { "attachments", QJsonArray() }, { "embeds", QJsonArray() },
        { "timestamp", "2026-03-02T08:00:00.000000+00:00" }, { "edited_timestamp", QJsonValue() }, { "flags", 0 },
        { "components", QJsonArray() }, { "id", id }, { "channel_id", channelID }, { "author", author },
        { "pinned", false }, { "mention_everyone", false }, { "tts", false } };
    if (!replyTo.isEmpty())
        m.insert(
            "message_reference", QJsonObject { { "type", 0 }, { "channel_id", channelID }, { "message_id", replyTo } });
    return m;
}

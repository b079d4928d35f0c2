#pragma once

#include "chat/ChatThreadClient.h"

// The Discord client. Sign-in and the API requests come with the Discord
// connection work; until then the client is never connected.
class DiscordManager : public ChatThreadClient {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "discordThreadLastID";
    static constexpr auto completionReaction = "✅";

    DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    ~DiscordManager() override;

    static DiscordManager& shared();

    // Per task, the message id that is the next cursor of its replies.
    const QHash<QUuid, QString>& threadLastMessageID() const { return threadMap(); }
};

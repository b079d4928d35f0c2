#pragma once

#include "chat/ChatThreadClient.h"

// The Slack client. Sign-in and the Web API requests come with the Slack
// connection work; until then the client is never connected.
class SlackManager : public ChatThreadClient {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "slackThreadLastTS";
    static constexpr auto completionReaction = "white_check_mark";

    SlackManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    ~SlackManager() override;

    static SlackManager& shared();

    // Per task, the newest reply already read in its thread.
    const QHash<QUuid, QString>& threadLastTS() const { return threadMap(); }
};

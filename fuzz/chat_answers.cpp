// Answers of the chat services: Slack (auth.test, conversations.list,
// history and replies) and Discord (the user, servers, channels, messages and
// replies). Slack's lists are read wherever they are nested; Discord's
// answers are top-level lists.
#include "FuzzSupport.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    (void)SlackManager::errorMessage(input);
    (void)DiscordManager::errorMessage(input);

    int budget = 2000;
    fuzz::walk(
        fuzz::json(input),
        [&](const QJsonValue& v) {
            if (!v.isArray())
                return;
            const QJsonArray list = v.toArray();
            int skipped = 0;
            (void)SlackManager::parseChannels(list, skipped);
            (void)SlackManager::readableMessages(list, skipped);
            (void)SlackManager::threadReplies(list, QStringLiteral("1765800000.000100"), QString());
            (void)SlackManager::threadReplies(
                list, QStringLiteral("1765800000.000100"), QStringLiteral("1765800000.000100"));
        },
        budget);

    for (const QString& cursor : { QString(), QStringLiteral("400"), QStringLiteral("18446744073709551615") }) {
        int skipped = 0;
        QString newest = cursor;
        (void)DiscordManager::parseMessages(200, input, cursor, skipped);
        (void)DiscordManager::parseReplies(200, input, cursor, newest);
    }
    int skipped = 0;
    (void)DiscordManager::parseGuilds(200, input, skipped);
    (void)DiscordManager::parseChannels(200, input, QStringLiteral("200"), skipped);
    return 0;
}

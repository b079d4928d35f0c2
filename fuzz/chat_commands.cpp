// A chat message addressed to the user in Slack or Discord: read as a create
// command, as a question about the day's tasks, and for its first date.
#include "FuzzSupport.h"
#include "chat/ChatCommandParser.h"

#include <QTimeZone>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const ChatCommandParser parser(
        data[0] % 2 ? ChatCommandParser::Service::discord : ChatCommandParser::Service::slack);
    const QString message = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 15), QTimeZone("Europe/Berlin"));
    Task running;
    running.id = QUuid(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    running.title = QStringLiteral("Standup");
    running.startTime = now.addSecs(-600);
    running.endTime = now.addSecs(1200);
    running.notes = QStringLiteral("Agenda");
    Task next = running;
    next.id = QUuid(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3302"));
    next.startTime = now.addSecs(3600);
    next.endTime = now.addSecs(7200);
    (void)parser.parseCreateCommand(message, 30, now);
    (void)parser.answerQuery(message, { running, next }, now);
    (void)parser.withoutMentions(message);
    (void)ChatCommandParser::detectDate(message, now);
    (void)ChatCommandParser::trimSpaces(message);
    return 0;
}

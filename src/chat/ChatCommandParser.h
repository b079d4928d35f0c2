#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// The grammar of chat messages addressed to the user, shared by Slack and
// Discord: create commands ("add task Standup at 9am for 30m") and the
// "current", "next" and "notes" questions. Pure functions of the message,
// the current moment and a snapshot of the tasks; no state, any thread.
class ChatCommandParser {
public:
    enum class Service { slack, discord };

    struct ParsedCommand {
        QString title;
        QDateTime startTime;
        qint64 durationMinutes = 0;
    };

    // A date or time written in a message, as the parser's detector reads it.
    struct DateExpression {
        qsizetype position = 0;
        qsizetype length = 0;
        QDateTime date;
    };

    explicit ChatCommandParser(Service service);

    // Nothing when the message does not begin (after the mentions) with a
    // create verb, or leaves no title.
    std::optional<ParsedCommand> parseCreateCommand(
        const QString& message, qint64 defaultDuration, const QDateTime& now) const;

    // The reply to a question, or nothing when the message is none.
    std::optional<QString> answerQuery(
        const QString& message, const QList<Task>& tasks, const QDateTime& now, const QLocale& locale = {}) const;

    // The message without the user mentions of the service.
    QString withoutMentions(const QString& message) const;

    // The first date or time expression of the text ("tomorrow at 2pm",
    // "9:30", "friday"), read relative to `now` in its time zone. A day alone
    // gives that day at 00:00.
    static std::optional<DateExpression> detectDate(const QString& text, const QDateTime& now);

    // Where a command's task goes: the first free quarter-hour at or after the
    // requested start on its day, else the first free one of the next seven
    // days, else the requested start itself.
    struct Placement {
        QDateTime start;
        // The task landed on a later day than asked for.
        bool movedDay = false;
    };
    static Placement placeTask(
        const QList<Task>& tasks, const QList<GoogleCalendarEvent>& events, qint64 minutes, const QDateTime& requested);

    // What the requester is told when the task moved to a later day.
    QString noSlotReplyText(
        const QString& title, const QDateTime& start, const QString& requesterID, const QDateTime& now) const;

    // Spaces, tabs and other space separators off both ends; line breaks stay.
    static QString trimSpaces(const QString& text);

private:
    Service m_service;
};

struct SlackCommandParser : ChatCommandParser {
    SlackCommandParser()
        : ChatCommandParser(Service::slack)
    {
    }
};

struct DiscordCommandParser : ChatCommandParser {
    DiscordCommandParser()
        : ChatCommandParser(Service::discord)
    {
    }
};

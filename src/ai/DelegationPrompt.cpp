#include "ai/DelegationPrompt.h"

#include "model/Task.h"

#include <QLocale>
#include <QTextBoundaryFinder>

QString delegationmode::rawValue(DelegationMode mode)
{
    switch (mode) {
    case DelegationMode::cli:
        return QStringLiteral("cli");
    case DelegationMode::api:
        return QStringLiteral("api");
    case DelegationMode::codexCLI:
        return QStringLiteral("codex");
    case DelegationMode::openaiAPI:
        return QStringLiteral("openai");
    }
    return {};
}

std::optional<DelegationMode> delegationmode::fromRaw(const QString& raw)
{
    for (DelegationMode mode :
        { DelegationMode::cli, DelegationMode::api, DelegationMode::codexCLI, DelegationMode::openaiAPI })
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

namespace {

QString promptDate(const QDateTime& when)
{
    // The user's locale and time zone.
    return QLocale().toString(when.toLocalTime(), QStringLiteral("h:mm AP, MMM d yyyy"));
}

// The first `limit` grapheme clusters of `text`, or nothing when it has no more.
std::optional<QString> cutToGraphemes(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return std::nullopt; // never more clusters than code units
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype position = 0;
    while (count < limit) {
        position = finder.toNextBoundary();
        if (position < 0)
            return std::nullopt;
        ++count;
    }
    if (position >= text.size())
        return std::nullopt;
    return text.left(position);
}

} // namespace

QString delegationprompt::buildPrompt(const Task& task)
{
    QStringList lines;
    lines << QStringLiteral("You are delegated to complete the following task from the Quorent time-blocking "
                            "productivity app.")
          << QStringLiteral("The user has asked you to handle this task autonomously. Use your tools freely.")
          << QString() << QStringLiteral("# Task") << QStringLiteral("Title: ") + task.emoji + u' ' + task.title;
    if (task.startTime && task.endTime)
        lines << QStringLiteral("Scheduled: ") + promptDate(*task.startTime) + QStringLiteral(" \u2013 ")
                + promptDate(*task.endTime);
    if (task.notes && !task.notes->isEmpty())
        lines << QString() << QStringLiteral("# Notes") << *task.notes;
    if (task.jiraIssueKey) {
        lines << QString() << QStringLiteral("# JIRA Issue") << QStringLiteral("Key: ") + *task.jiraIssueKey;
        if (task.codeReviewURL && task.codeReviewURL->contains(QLatin1String("jira")))
            lines << QStringLiteral("URL: ") + *task.codeReviewURL;
    }
    if (task.codeReviewURL) {
        const QString& url = *task.codeReviewURL;
        const QString section = url.contains(QLatin1String("github")) ? QStringLiteral("GitHub Pull Request")
            : url.contains(QLatin1String("gitlab"))                   ? QStringLiteral("GitLab Merge Request")
                                                                      : QStringLiteral("Code Review");
        lines << QString() << QStringLiteral("# ") + section << QStringLiteral("URL: ") + url;
    }
    if (task.notionPageID)
        lines << QString() << QStringLiteral("# Notion") << QStringLiteral("Page ID: ") + *task.notionPageID;
    if (task.slackChannel)
        lines << QString() << QStringLiteral("# Slack") << QStringLiteral("Channel: ") + *task.slackChannel;
    if (task.transcript && !task.transcript->isEmpty()) {
        QString transcript = *task.transcript;
        if (const auto cut = cutToGraphemes(transcript, transcriptLimit))
            transcript = *cut + QStringLiteral("\n\n[...transcript truncated...]");
        lines << QString() << QStringLiteral("# Transcript") << transcript;
    }
    lines << QString() << QStringLiteral("# Your Goal")
          << QStringLiteral("Based on the task and linked resources above, do the following:") << QString()
          << QStringLiteral("- If there is a GitHub/GitLab URL: open it, read the diff, and provide a thorough code "
                            "review")
          << QStringLiteral("  with specific feedback on logic, security, edge cases, and style.")
          << QStringLiteral("- If there is a JIRA issue key: research the problem, write or outline a solution, or "
                            "draft code.")
          << QStringLiteral("- For any task title describing code work: implement or help with the described change.")
          << QStringLiteral("- For general tasks: make meaningful progress or provide a clear actionable plan.")
          << QString() << QStringLiteral("When complete, end with a short '## Summary' section covering:")
          << QStringLiteral("1. What was accomplished") << QStringLiteral("2. Any action items remaining for the user");
    return lines.join(u'\n');
}

const QStringList& delegationprompt::needsInputPhrases()
{
    static const QStringList phrases { QStringLiteral("i need you to"), QStringLiteral("could you please"),
        QStringLiteral("i would need"), QStringLiteral("i'm unable to complete"), QStringLiteral("i cannot access"),
        QStringLiteral("i don't have access"), QStringLiteral("please provide"),
        QStringLiteral("i need more information"), QStringLiteral("requires your input"), QStringLiteral("i need your"),
        QStringLiteral("you will need to"), QStringLiteral("you'll need to"), QStringLiteral("i was unable to"),
        QStringLiteral("i wasn't able to") };
    return phrases;
}

DelegationStatus delegationprompt::classifyOutput(const QString& output)
{
    const QString lower = output.toLower();
    for (const QString& phrase : needsInputPhrases())
        if (lower.contains(phrase))
            return DelegationStatus::needsInput(output);
    return DelegationStatus::completed(output);
}

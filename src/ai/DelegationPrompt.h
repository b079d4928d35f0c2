#pragma once

#include "ai/DelegationTypes.h"

#include <QStringList>

struct Task;

// The one text every route hands the assistant, and how its final answer is
// read. Pure functions; any thread.
namespace delegationprompt {

// Longest transcript sent whole, in user-perceived characters.
inline constexpr qsizetype transcriptLimit = 15000;

QString buildPrompt(const Task& task);

// Lower-case phrases that mark an answer asking the user for something.
const QStringList& needsInputPhrases();

// needsInput when the lower-cased text holds one of the phrases, else
// completed; both carry the text as given.
DelegationStatus classifyOutput(const QString& output);

} // namespace delegationprompt

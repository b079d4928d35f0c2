#pragma once

#include "model/Task.h"

#include <QList>
#include <QString>
#include <optional>

// What the task editor reads from the typed title: whether there is one,
// and the "Last time took" hint of a finished timer block with a similar
// title.
namespace editortitle {

// Whether a title has more than horizontal white space.
bool hasTitle(const QString& text);

// The latest completed timer task whose title and the typed one contain
// each other, once at least three characters are typed.
std::optional<Task> lastMatchingTask(const QList<Task>& tasks, const QString& inputText);
bool titleMatches(const Task& task, const QString& query);
// "1h 30m": the task's length, at least a minute; empty without both ends.
QString tookText(const Task& task);
// The line under the title, or empty when nothing matches.
QString lastTimeTookLine(const QList<Task>& tasks, const QString& inputText);

} // namespace editortitle

#pragma once

#include "model/Task.h"
#include "todos/TodoManager.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class DateFormat;

// What the logbook lists and how its rows read, worked out from the stores'
// records and the time. Plain functions, so every rule is checked without a
// widget; the logbook views only lay these out.
namespace logbook {

// Which completed blocks the task list keeps, in chip order.
enum class FilterMode { all, timer, scheduled };
// Which list the logbook shows, in switch order.
enum class Source { tasks, lists };

const QList<FilterMode>& allFilterModes();
const QList<Source>& allSources();
QString title(FilterMode mode);
QString title(Source source);

// The search text with tabs and space separators cut from both ends (line
// breaks stay) and lower-cased; empty filters nothing.
QString searchQuery(const QString& searchText);
// Whether `field`, lower-cased, holds the query; canonically equivalent
// spellings (a precomposed or a decomposed accent) match each other.
bool fieldMatches(const QString& field, const QString& query);

// Completed blocks that have an end, kept by mode and search (title, notes,
// transcript, delegation log), the latest end first; equal ends keep store order.
QList<Task> filteredTasks(const QList<Task>& tasks, FilterMode mode, const QString& searchText);
// Ticked-off items (already newest first) kept by search on title, list
// name and group name, in the order given.
QList<TodoManager::CompletedTodo> filteredTodos(
    const QList<TodoManager::CompletedTodo>& todos, const QString& searchText);

// The header's count line for the shown source.
QString countText(Source source, qsizetype count);
// The empty list's text: nothing completed yet, or no match for the search
// text as typed.
QString emptyText(Source source, const QString& searchText);
QString searchPrompt(Source source);

// When a thing was finished, against `now` in local time: "Today",
// "Yesterday", whole days up to 6 ("3d ago"), whole weeks up to 29 days
// ("2w ago"), then the "MMM d" date. A finish after today (another machine's
// clock) shows its date rather than a negative count.
QString relativeTime(const QDateTime& finished, const QDateTime& now);
// The shared "MMM d" formatter of the logbook rows, made on first use.
const DateFormat& logbookDateFormatter();

// The block's length from start to end ("45m", "1h", "1h 30m", never under
// 1m); none without both times.
std::optional<QString> durationText(const Task& task);
QString relativeTime(const Task& task, const QDateTime& now);

// Notes, transcript or delegation log present (an empty text counts).
bool hasDetails(const Task& task);

// One outside item a completed block is linked to; shown, never opened.
struct LinkItem {
    QString icon;
    QString label;
    std::optional<QString> value;
    friend bool operator==(const LinkItem&, const LinkItem&) = default;
};
// In a fixed order: Slack, Discord, Notion, Jira, PR / MR, Asana, Trello, Todoist.
QList<LinkItem> links(const Task& task);

// A detail text folds when it has more than 300 characters (grapheme
// clusters) or more than 5 lines (pieces between line feeds).
inline constexpr qsizetype foldCharacters = 300;
inline constexpr qsizetype foldLines = 5;
bool needsTruncation(const QString& content);
// The preview: the first 300 characters plus "…" when longer; otherwise the
// first 5 lines plus "…" when that cut anything; otherwise the whole text.
QString truncatedContent(const QString& content);

// "Group · List", or the list name alone.
QString placeText(const TodoManager::CompletedTodo& todo);

} // namespace logbook

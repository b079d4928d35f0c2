#include "analytics/logbook/Logbook.h"

#include "model/Formatters.h"
#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace logbook {

namespace {

    bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

    // Positions after each grapheme cluster, up to `limit` clusters.
    QList<qsizetype> clusterEnds(const QString& text, qsizetype limit)
    {
        QList<qsizetype> ends;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.toStart();
        while (ends.size() < limit) {
            const qsizetype next = finder.toNextBoundary();
            if (next < 0)
                break;
            ends.append(next);
        }
        return ends;
    }

    qsizetype clusterCount(const QString& text, qsizetype atLeast) { return clusterEnds(text, atLeast).size(); }

} // namespace

const QList<FilterMode>& allFilterModes()
{
    static const QList<FilterMode> modes { FilterMode::all, FilterMode::timer, FilterMode::scheduled };
    return modes;
}

const QList<Source>& allSources()
{
    static const QList<Source> sources { Source::tasks, Source::lists };
    return sources;
}

QString title(FilterMode mode)
{
    switch (mode) {
    case FilterMode::timer:
        //: Logbook chip: only blocks run with a timer
        return QCoreApplication::translate("Logbook", "Timer");
    case FilterMode::scheduled:
        //: Logbook chip: only blocks planned at a time of day
        return QCoreApplication::translate("Logbook", "Scheduled");
    case FilterMode::all:
        break;
    }
    //: Logbook chip: every completed block
    return QCoreApplication::translate("Logbook", "All");
}

QString title(Source source)
{
    if (source == Source::lists)
        //: Logbook switch: ticked-off items of the to-do lists
        return QCoreApplication::translate("Logbook", "Lists");
    //: Logbook switch: completed time blocks
    return QCoreApplication::translate("Logbook", "Tasks");
}

QString searchQuery(const QString& searchText)
{
    qsizetype begin = 0;
    qsizetype end = searchText.size();
    while (begin < end && isHorizontalSpace(searchText.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(searchText.at(end - 1)))
        --end;
    return searchText.mid(begin, end - begin).toLower().normalized(QString::NormalizationForm_C);
}

bool fieldMatches(const QString& field, const QString& query)
{
    // Plain ASCII lower-cases to ASCII and is its own normal form: compared
    // as it stands, without two copies per field and keystroke.
    if (QtPrivate::isAscii(QStringView(field))) {
        if (!QtPrivate::isAscii(QStringView(query)))
            return false;
        return QStringView(field).contains(query, Qt::CaseInsensitive);
    }
    return field.toLower().normalized(QString::NormalizationForm_C).contains(query);
}

QList<Task> filteredTasks(const QList<Task>& tasks, FilterMode mode, const QString& searchText)
{
    const QString query = searchQuery(searchText);
    const auto optionalMatches
        = [&query](const std::optional<QString>& field) { return field && fieldMatches(*field, query); };
    QList<Task> kept;
    for (const Task& task : tasks) {
        if (!task.isCompleted || !task.endTime)
            continue;
        if ((mode == FilterMode::timer && !task.isTimerTask) || (mode == FilterMode::scheduled && task.isTimerTask))
            continue;
        if (!query.isEmpty() && !fieldMatches(task.title, query) && !optionalMatches(task.notes)
            && !optionalMatches(task.transcript) && !optionalMatches(task.delegationLog))
            continue;
        kept.append(task);
    }
    // Compared in UTC milliseconds: equal instants in other zones stay in order.
    std::stable_sort(kept.begin(), kept.end(),
        [](const Task& a, const Task& b) { return a.endTime->toMSecsSinceEpoch() > b.endTime->toMSecsSinceEpoch(); });
    return kept;
}

QList<TodoManager::CompletedTodo> filteredTodos(
    const QList<TodoManager::CompletedTodo>& todos, const QString& searchText)
{
    const QString query = searchQuery(searchText);
    if (query.isEmpty())
        return todos;
    QList<TodoManager::CompletedTodo> kept;
    for (const auto& todo : todos) {
        if (fieldMatches(todo.item.title, query) || fieldMatches(todo.listName, query)
            || (todo.groupName && fieldMatches(*todo.groupName, query)))
            kept.append(todo);
    }
    return kept;
}

QString countText(Source source, qsizetype count)
{
    const int n = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
    if (source == Source::lists)
        //: Logbook header under the title: how many ticked-off to-do items are listed
        return QCoreApplication::translate("Logbook", "%n completed items", nullptr, n);
    //: Logbook header under the title: how many completed blocks are listed
    return QCoreApplication::translate("Logbook", "%n completed tasks", nullptr, n);
}

QString emptyText(Source source, const QString& searchText)
{
    if (!searchText.isEmpty())
        //: Logbook, nothing found; %1 is the search text as typed
        return QCoreApplication::translate("Logbook", "No matches for \"%1\"").arg(searchText);
    if (source == Source::lists)
        //: Logbook, Lists source with no ticked-off item
        return QCoreApplication::translate("Logbook", "No completed list items yet");
    //: Logbook, Tasks source with no completed block
    return QCoreApplication::translate("Logbook", "No completed tasks yet");
}

QString searchPrompt(Source source)
{
    if (source == Source::lists)
        //: Placeholder of the logbook's search field over to-do items
        return QCoreApplication::translate("Logbook", "Search items, lists…");
    //: Placeholder of the logbook's search field over completed blocks
    return QCoreApplication::translate("Logbook", "Search tasks, notes, logs…");
}

const DateFormat& logbookDateFormatter()
{
    static const DateFormat format = DateFormat::withPattern(QStringLiteral("MMM d"));
    return format;
}

QString relativeTime(const QDateTime& finished, const QDateTime& now)
{
    const QDateTime end = finished.toLocalTime();
    const QDateTime here = now.toLocalTime();
    const QDate today = here.date();
    if (end.date() == today)
        //: Logbook row: finished today
        return QCoreApplication::translate("Logbook", "Today");
    if (end.date() == today.addDays(-1))
        //: Logbook row: finished yesterday
        return QCoreApplication::translate("Logbook", "Yesterday");
    if (end.date() > today)
        return logbookDateFormatter().format(end);
    // Whole days as the calendar counts them: 33 hours are one day.
    qint64 days = end.date().daysTo(today);
    if (end.addDays(days) > here)
        --days;
    if (days <= 6)
        //: Logbook row: finished this many days ago (d = days)
        return QCoreApplication::translate("Logbook", "%1d ago").arg(days);
    if (days <= 29)
        //: Logbook row: finished this many weeks ago (w = weeks)
        return QCoreApplication::translate("Logbook", "%1w ago").arg(days / 7);
    return logbookDateFormatter().format(end);
}

std::optional<QString> durationText(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return std::nullopt;
    const qint64 minutes = task.startTime->secsTo(*task.endTime) / 60;
    return formatDurationShort(std::max<qint64>(minutes, 1));
}

QString relativeTime(const Task& task, const QDateTime& now)
{
    return task.endTime ? relativeTime(*task.endTime, now) : QString();
}

bool hasDetails(const Task& task) { return task.notes || task.transcript || task.delegationLog; }

QList<LinkItem> links(const Task& task)
{
    QList<LinkItem> items;
    const auto add = [&items](const std::optional<QString>& field, const char* icon, const char* label,
                         const QString& prefix = QString()) {
        if (field)
            items.append({ QString::fromLatin1(icon), QString::fromLatin1(label), prefix + *field });
    };
    add(task.slackChannel, "message", "Slack", QStringLiteral("#"));
    add(task.discordChannel, "ellipsis.bubble", "Discord", QStringLiteral("#"));
    add(task.notionPageID, "doc.text", "Notion");
    add(task.jiraIssueKey, "ticket", "Jira");
    add(task.codeReviewURL, "arrow.triangle.pull", "PR / MR");
    add(task.asanaTaskGID, "checkmark.circle", "Asana");
    add(task.trelloCardID, "squareshape.split.2x2", "Trello");
    add(task.todoistTaskID, "checklist", "Todoist");
    return items;
}

bool needsTruncation(const QString& content)
{
    return clusterCount(content, foldCharacters + 1) > foldCharacters || content.count(u'\n') + 1 > foldLines;
}

QString truncatedContent(const QString& content)
{
    const QList<qsizetype> ends = clusterEnds(content, foldCharacters + 1);
    if (ends.size() > foldCharacters)
        return content.left(ends.at(foldCharacters - 1)) + u'…';
    const QStringList lines = content.split(u'\n');
    if (lines.size() <= foldLines)
        return content;
    return lines.mid(0, foldLines).join(u'\n') + u'…';
}

QString placeText(const TodoManager::CompletedTodo& todo)
{
    if (todo.groupName)
        return *todo.groupName + QStringLiteral(" · ") + todo.listName;
    return todo.listName;
}

} // namespace logbook
